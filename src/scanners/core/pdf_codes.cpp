#include "scanners/core/pdf_codes.h"

#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QSaveFile>
#include <QThread>
#include <QVariant>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <poppler/qt6/poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kDefaultDpi = 200;
// A pixel darker than this is ink.
constexpr uchar kInk = 128;
// The smallest symbol looked for, in millimetres.
constexpr double kMinSymbolMm = 3.0;

void Silent(const QString &, const QVariant &) { }

// A found symbol and where it lies on its page.
struct Found {
    int x;
    int y;
    int height;
    QString text;
};

QString SymbolText(const ZXing::Result &r)
{
    QString text = QString::fromStdString(r.text());
    // A GS1 symbol starts with FNC1, which scanners report as GS.
    if (r.symbologyIdentifier() == "]d2")
        text.prepend(kGroupSeparator);
    return text;
}

struct Box {
    int x0, y0, x1, y1; // pixels, both ends included
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    qint64 Area() const { return qint64(Width()) * Height(); }
};

// The inked parts of `box`, cut along every white row or column that crosses a part
// whole, again and again, and trimmed to their ink. Symbols stand a light module apart
// at least and no such line crosses a DataMatrix (its solid L stops it), so each symbol
// ends up in a box of its own however close its neighbours. Parts narrower or lower
// than `minSide` are left out.
std::vector<Box> InkBoxes(const QImage &grey, const Box &box, int minSide)
{
    std::vector<Box> boxes;
    std::vector<Box> todo{box};
    std::vector<int> rows;
    std::vector<int> cols;
    // The runs of inked lines of a profile, each at least minSide long.
    const auto runs = [minSide](const std::vector<int> &profile) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < int(profile.size());) {
            if (profile[size_t(i)] == 0) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 < int(profile.size()) && profile[size_t(j + 1)] != 0)
                ++j;
            if (j - i + 1 >= minSide)
                out.emplace_back(i, j);
            i = j + 1;
        }
        return out;
    };
    while (!todo.empty()) {
        const Box b = todo.back();
        todo.pop_back();
        rows.assign(size_t(b.Height()), 0);
        cols.assign(size_t(b.Width()), 0);
        for (int y = b.y0; y <= b.y1; ++y) {
            const uchar *line = grey.constScanLine(y);
            int inked = 0;
            for (int x = b.x0; x <= b.x1; ++x) {
                if (line[x] < kInk) {
                    ++inked;
                    ++cols[size_t(x - b.x0)];
                }
            }
            rows[size_t(y - b.y0)] = inked;
        }
        const auto bands = runs(rows);
        const auto columns = runs(cols);
        if (bands.empty() || columns.empty())
            continue;
        const Box inked{b.x0 + columns.front().first, b.y0 + bands.front().first, b.x0 + columns.back().second,
                        b.y0 + bands.back().second};
        // One run each way with nothing cut off: the part stands alone.
        if (bands.size() == 1 && columns.size() == 1 && inked.x0 == b.x0 && inked.y0 == b.y0 && inked.x1 == b.x1
            && inked.y1 == b.y1) {
            boxes.push_back(b);
            continue;
        }
        if (bands.size() > 1) {
            for (const auto &[from, to] : bands)
                todo.push_back({inked.x0, b.y0 + from, inked.x1, b.y0 + to});
        } else if (columns.size() > 1) {
            for (const auto &[from, to] : columns)
                todo.push_back({b.x0 + from, inked.y0, b.x0 + to, inked.y1});
        } else {
            todo.push_back(inked);
        }
    }
    return boxes;
}

// A box that looks like a DataMatrix: about square, about half inked, with two solid
// sides meeting at a corner (the finder's L).
bool LooksLikeSymbol(const QImage &grey, const Box &b)
{
    const int w = b.Width();
    const int h = b.Height();
    if (std::max(w, h) * 4 > std::min(w, h) * 5)
        return false;
    qint64 inked = 0;
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = b.x0; x <= b.x1; ++x) {
            if (line[x] >= kInk)
                continue;
            ++inked;
            top += y == b.y0;
            bottom += y == b.y1;
            left += x == b.x0;
            right += x == b.x1;
        }
    }
    const double share = double(inked) / double(b.Area());
    if (share < 0.35 || share > 0.75)
        return false;
    const auto solid = [](int n, int of) { return n * 10 >= of * 9; };
    const bool t = solid(top, w), bo = solid(bottom, w), l = solid(left, h), r = solid(right, h);
    return (l && bo) || (bo && r) || (r && t) || (t && l);
}

// Whitens the thin straight lines of a drawn page (label frames, cut lines, rules): at
// least `minLength` long, at most `maxThick` thick, light along both sides. They would
// hold the symbols of a sheet together. A symbol's finder L is no such line: its data
// modules stand along its inner side.
void WhitenLines(QImage &grey, int minLength, int maxThick)
{
    // The runs of ink at least minLength long along the rows and down the columns,
    // both found in one pass down the page.
    struct Run {
        int line, from, to; // `to` not included
    };
    std::vector<Run> across;
    std::vector<Run> down;
    const int width = grey.width();
    const int height = grey.height();
    std::vector<int> columnFrom(size_t(width), -1);
    for (int y = 0; y < height; ++y) {
        const uchar *line = grey.constScanLine(y);
        int from = -1;
        for (int x = 0; x < width; ++x) {
            if (line[x] < kInk) {
                if (from < 0)
                    from = x;
                if (columnFrom[size_t(x)] < 0)
                    columnFrom[size_t(x)] = y;
                continue;
            }
            if (from >= 0 && x - from >= minLength)
                across.push_back({y, from, x});
            from = -1;
            int &top = columnFrom[size_t(x)];
            if (top >= 0 && y - top >= minLength)
                down.push_back({x, top, y});
            top = -1;
        }
        if (from >= 0 && width - from >= minLength)
            across.push_back({y, from, width});
    }
    for (int x = 0; x < width; ++x)
        if (columnFrom[size_t(x)] >= 0 && height - columnFrom[size_t(x)] >= minLength)
            down.push_back({x, columnFrom[size_t(x)], height});
    std::sort(down.begin(), down.end(),
              [](const Run &a, const Run &b) { return a.line != b.line ? a.line < b.line : a.from < b.from; });

    uchar *bits = grey.bits();
    const qsizetype stride = grey.bytesPerLine();
    for (const bool columns : {false, true}) {
        const int lines = columns ? width : height;
        const auto px = [&](int line, int at) -> uchar & {
            return columns ? bits[qsizetype(at) * stride + line] : bits[qsizetype(line) * stride + at];
        };
        // How much of line `line` from `from` to `to` (not included) is ink.
        const auto inked = [&](int line, int from, int to) {
            int n = 0;
            for (int at = from; at < to; ++at)
                n += px(line, at) < kInk;
            return double(n) / (to - from);
        };
        for (const Run &run : columns ? down : across) {
            // Whitened already with the band of an earlier run.
            if (px(run.line, run.from) >= kInk)
                continue;
            int thick = 1;
            while (run.line + thick < lines && thick <= maxThick && inked(run.line + thick, run.from, run.to) >= 0.9)
                ++thick;
            const bool line = thick <= maxThick && (run.line == 0 || inked(run.line - 1, run.from, run.to) <= 0.05)
                              && (run.line + thick == lines || inked(run.line + thick, run.from, run.to) <= 0.05);
            if (!line)
                continue;
            for (int k = 0; k < thick; ++k)
                for (int at = run.from; at < run.to; ++at)
                    px(run.line + k, at) = 255;
        }
    }
}

// Reads the symbols of the parts of an image; `origin` is where the image lies on the
// page. Each part is read on a white margin of its own, so no neighbour stands in a
// symbol's quiet zone. `expected` counts the symbols read and the parts that look like
// a symbol but gave none.
class PartReader
{
public:
    PartReader(int minSide, std::vector<Found> &found, int &expected)
        : m_minSide(minSide),
          m_margin(std::max(16, minSide)),
          m_found(found),
          m_expected(expected)
    {
        m_hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
        m_hints.setTryHarder(true);
    }

    void ReadParts(const QImage &grey)
    {
        for (const Box &b : InkBoxes(grey, {0, 0, grey.width() - 1, grey.height() - 1}, m_minSide))
            ReadPart(grey, b, QPoint(0, 0));
    }

    // The whole image on a white margin, for a page whose parts gave nothing.
    void ReadWhole(const QImage &grey)
    {
        Read(Padded(grey, {0, 0, grey.width() - 1, grey.height() - 1}), QPoint(-m_margin, -m_margin));
    }

private:
    QImage Padded(const QImage &grey, const Box &b) const
    {
        QImage part(b.Width() + 2 * m_margin, b.Height() + 2 * m_margin, QImage::Format_Grayscale8);
        part.fill(255);
        for (int y = b.y0; y <= b.y1; ++y)
            std::memcpy(part.scanLine(y - b.y0 + m_margin) + m_margin, grey.constScanLine(y) + b.x0, size_t(b.Width()));
        return part;
    }

    void ReadPart(const QImage &grey, const Box &b, QPoint origin)
    {
        QImage part = Padded(grey, b);
        const QPoint partOrigin = origin + QPoint(b.x0 - m_margin, b.y0 - m_margin);
        Box rest{m_margin, m_margin, m_margin + b.Width() - 1, m_margin + b.Height() - 1};
        // The reader gives one symbol a read: what is left of the part is read again
        // with the symbols found blanked out, piece by piece once it falls apart.
        for (int round = 0; round < kMaxRounds; ++round) {
            const std::vector<QPolygon> symbols = Read(part, partOrigin);
            if (symbols.empty()) {
                m_expected += LooksLikeSymbol(part, rest) ? 1 : 0;
                return;
            }
            m_expected += int(symbols.size());
            {
                QPainter blank(&part);
                blank.setPen(Qt::NoPen);
                blank.setBrush(Qt::white);
                for (const QPolygon &s : symbols)
                    blank.drawPolygon(Grown(s));
            }
            const std::vector<Box> pieces = InkBoxes(part, rest, m_minSide);
            if (pieces.size() != 1) {
                for (const Box &piece : pieces)
                    ReadPart(part, piece, partOrigin);
                return;
            }
            rest = pieces.front();
        }
    }

    // The new symbols of an image, each kept with its place on the page.
    std::vector<QPolygon> Read(const QImage &image, QPoint origin)
    {
        std::vector<QPolygon> symbols;
        const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                    int(image.bytesPerLine()));
        for (const ZXing::Result &r : ZXing::ReadBarcodes(view, m_hints)) {
            if (!r.isValid())
                continue;
            const auto &pos = r.position();
            QPolygon quad;
            for (int i = 0; i < 4; ++i)
                quad << QPoint(pos[i].x, pos[i].y);
            const QRect at = quad.boundingRect().translated(origin);
            const int height = std::max(1, at.height());
            const bool known = std::any_of(m_found.begin(), m_found.end(), [&](const Found &f) {
                return std::abs(f.x - at.left()) < height / 2 && std::abs(f.y - at.top()) < height / 2;
            });
            if (known)
                continue;
            m_found.push_back({at.left(), at.top(), height, SymbolText(r)});
            symbols.push_back(quad);
        }
        return symbols;
    }

    // A found symbol's outline grown a little, so blanking it leaves none of its edges.
    static QPolygon Grown(const QPolygon &quad)
    {
        const QPointF centre = QRectF(quad.boundingRect()).center();
        QPolygon grown;
        for (const QPoint &p : quad) {
            const QPointF d = QPointF(p) - centre;
            grown << (centre + d * 1.06 + QPointF(d.x() < 0 ? -2 : 2, d.y() < 0 ? -2 : 2)).toPoint();
        }
        return grown;
    }

    // Symbols that the blanking can't take apart stop here.
    static constexpr int kMaxRounds = 500;

    int m_minSide;
    int m_margin;
    std::vector<Found> &m_found;
    int &m_expected;
    ZXing::DecodeHints m_hints;
};

// The pixels of drawn pages held at once by the reading threads.
class PixelBudget
{
public:
    PixelBudget(qint64 total, std::atomic<qint64> &peak) : m_total(std::max<qint64>(1, total)), m_peak(peak) { }

    // Waits until the page's pixels fit; a page larger than the whole budget waits for
    // all the others. What was taken goes back with Give.
    qint64 Take(qint64 pixels)
    {
        const qint64 n = std::clamp<qint64>(pixels, 1, m_total);
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [&] { return m_used + n <= m_total; });
        m_used += n;
        m_peak = std::max<qint64>(m_peak, m_used);
        return n;
    }
    void Give(qint64 n)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_used -= n;
        }
        m_freed.notify_all();
    }

private:
    const qint64 m_total;
    std::atomic<qint64> &m_peak;
    qint64 m_used = 0;
    std::mutex m_mutex;
    std::condition_variable m_freed;
};

struct PageRead {
    QStringList texts;
    int expected = 0; // symbols read plus places that look like one
    bool drawn = true;
};

PageRead ReadPage(const Poppler::Document &doc, int index, int dpi, PixelBudget &budget)
{
    PageRead read;
    const std::unique_ptr<Poppler::Page> page = doc.page(index);
    if (!page)
        return read;
    const QSizeF points = page->pageSizeF();
    const qint64 pixels =
        qint64(std::ceil(points.width() * dpi / 72.0)) * qint64(std::ceil(points.height() * dpi / 72.0));
    const qint64 taken = budget.Take(pixels);
    QImage grey;
    {
        const QImage drawn = page->renderToImage(dpi, dpi);
        // A page poppler can't draw at that size comes back empty or as a dot.
        if (!drawn.isNull() && qint64(drawn.width()) * drawn.height() * 4 >= pixels)
            grey = drawn.convertToFormat(QImage::Format_Grayscale8);
    }
    if (grey.isNull()) {
        budget.Give(taken);
        read.drawn = false;
        return read;
    }

    std::vector<Found> found;
    const double mm = dpi / 25.4;
    const int minSide = std::max(8, int(std::lround(kMinSymbolMm * mm)));
    WhitenLines(grey, std::max(16, int(std::lround(5 * mm))), std::max(2, int(std::lround(mm))));
    PartReader reader(minSide, found, read.expected);
    reader.ReadParts(grey);
    // Nothing in the inked places: the page is read whole.
    if (found.empty()) {
        reader.ReadWhole(grey);
        read.expected = std::max(read.expected, int(found.size()));
    }
    grey = QImage();
    budget.Give(taken);

    // Reading order: rows of symbols from the top, each row from the left. Symbols whose
    // tops lie within half a symbol of each other share a row.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.y < b.y; });
    for (size_t i = 0; i < found.size();) {
        size_t j = i + 1;
        while (j < found.size() && found[j].y - found[i].y < found[i].height / 2)
            ++j;
        std::sort(found.begin() + qsizetype(i), found.begin() + qsizetype(j),
                  [](const Found &a, const Found &b) { return a.x < b.x; });
        i = j;
    }
    for (const Found &f : found)
        read.texts << f.text;
    return read;
}

// The pages that look short: fewer read than their symbol-like places, or, but for the
// last page, than the count most pages read.
QList<PdfShortPage> ShortPages(const std::vector<PageRead> &pages)
{
    std::map<int, int> counts;
    for (const PageRead &p : pages)
        if (p.drawn)
            ++counts[int(p.texts.size())];
    int typical = 0;
    int seen = 0;
    for (const auto &[count, times] : counts) {
        if (times >= seen) {
            typical = count;
            seen = times;
        }
    }
    QList<PdfShortPage> out;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageRead &p = pages[i];
        if (!p.drawn)
            continue;
        const int read = int(p.texts.size());
        int expected = p.expected;
        if (i + 1 < pages.size())
            expected = std::max(expected, typical);
        if (read < expected)
            out.push_back({int(i) + 1, read, expected});
    }
    return out;
}

// The first `shown` items and how many more there are.
QString PageList(const QStringList &items, int shown, const QString &separator)
{
    QString text = items.mid(0, shown).join(separator);
    if (items.size() > shown)
        text += separator + QStringLiteral("и еще ") + QString::number(items.size() - shown);
    return text;
}

} // namespace

int PdfDpiValue(const QString &text)
{
    bool ok = false;
    const int dpi = text.trimmed().toInt(&ok);
    return ok && dpi > 0 ? dpi : kDefaultDpi;
}

qint64 FileSizePlusTwo(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size() + 2;
}

QString PdfTimeNotice(qint64 sizePlusTwo)
{
    if (sizePlusTwo > 5000000)
        return QStringLiteral("Обработка pdf файла займет приблизительно ") + QString::number(sizePlusTwo / 100000)
               + QStringLiteral(" секунд") + kCrLf + QStringLiteral("По ее окончании Вы получите сообщение");
    return QStringLiteral("Обработка pdf файла займет значительное время. Вы можете продолжать работу") + kCrLf
           + QStringLiteral("Не закрывайте программу, пока не получите сообщение о готовности");
}

QString CleanPdfSymbolText(const QString &text)
{
    QString code = TrimControls(FromCp1251(ToCp1251(text)));
    if (code.isEmpty())
        return code;
    if (code.startsWith(kGroupSeparator))
        code.remove(0, 1);
    if (!code.startsWith(QLatin1Char('0')))
        code.remove(0, 1);
    if (code.startsWith(kGroupSeparator))
        code.remove(0, 1);
    return code;
}

std::pair<QString, QString> SplitPdfCode(const QString &code)
{
    const qsizetype gs = code.indexOf(kGroupSeparator);
    if (gs >= 0)
        return {code.left(gs), code.mid(gs)};
    switch (code.size()) {
    case 78: return {code.left(24), code.mid(24)};
    case 85:
    case 129: return {code.left(31), code.mid(31)};
    default: return {code, QString()};
    }
}

std::pair<QString, QString> SplitConvertedCode(const QString &text)
{
    const qsizetype gs = text.indexOf(kGroupSeparator, 1);
    if (gs >= 0)
        return {text.mid(1, gs - 1), text.mid(gs)};
    if (text.size() < 32)
        return {text, QString()};
    return {text.mid(1, 31), text.mid(32)};
}

QString PdfReadErrorText(const QString &error)
{
    if (error == QLatin1String("Unable to open file for reading"))
        return error + kCrLf + QStringLiteral("Синтаксическая ошибка в имени файла, имени папки или метке тома");
    return error;
}

bool WriteCodesText(const QString &fileName, const QStringList &codes)
{
    QByteArray bytes;
    for (const QString &code : codes)
        bytes += ToCp1251(code) + kCrLf;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PdfSymbols ReadPdfSymbols(const QString &fileName, int dpi, PdfReadProgress *progress, int threads, qint64 pixelBudget)
{
    PdfReadProgress own;
    PdfReadProgress &state = progress ? *progress : own;
    PdfSymbols result;
    QByteArray data;
    {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly)) {
            result.status = PdfSymbols::Status::CannotOpen;
            result.error = QStringLiteral("Unable to open file for reading");
            return result;
        }
        data = f.readAll();
    }
    static std::once_flag quiet;
    std::call_once(quiet, [] { Poppler::setDebugErrorFunction(Silent, QVariant()); });

    // poppler's documents are not shared between threads: each thread opens its own.
    std::unique_ptr<Poppler::Document> doc;
    if (data.startsWith("%PDF") || data.left(1024).contains("%PDF-"))
        doc = Poppler::Document::loadFromData(data);
    if (!doc || (!doc->isLocked() && doc->numPages() < 1)) {
        result.status = PdfSymbols::Status::NotPdf;
        result.error = QStringLiteral("файл не является документом PDF или повреждён");
        return result;
    }
    if (doc->isLocked()) {
        result.status = PdfSymbols::Status::Locked;
        result.error = QStringLiteral("файл защищён паролем");
        return result;
    }
    const int pages = doc->numPages();
    result.pages = pages;
    state.pages = pages;

    std::vector<PageRead> perPage(static_cast<size_t>(pages));
    PixelBudget budget(pixelBudget, state.pixelsPeak);
    std::atomic<int> next{0};
    const auto work = [&](Poppler::Document *mine) {
        std::unique_ptr<Poppler::Document> opened;
        if (!mine) {
            opened = Poppler::Document::loadFromData(data);
            mine = opened.get();
            if (!mine)
                return;
        }
        for (int i = next++; i < pages && !state.stop; i = next++) {
            perPage[size_t(i)] = ReadPage(*mine, i, dpi, budget);
            ++state.pagesDone;
        }
    };
    int count = threads > 0 ? threads : std::max(1, QThread::idealThreadCount());
    count = std::min(count, pages);
    std::vector<std::thread> helpers;
    for (int t = 1; t < count; ++t)
        helpers.emplace_back(work, nullptr);
    work(doc.get());
    for (std::thread &t : helpers)
        t.join();

    if (state.stop) {
        result.status = PdfSymbols::Status::Stopped;
        result.error = QStringLiteral("чтение остановлено");
        return result;
    }
    for (size_t i = 0; i < perPage.size(); ++i) {
        result.texts += perPage[i].texts;
        if (!perPage[i].drawn)
            result.notDrawn << int(i) + 1;
    }
    result.shortPages = ShortPages(perPage);
    return result;
}

QString PdfReadNotes(const PdfSymbols &read, int dpi)
{
    QStringList notes;
    if (!read.notDrawn.isEmpty()) {
        QStringList pages;
        for (int page : read.notDrawn)
            pages << QString::number(page);
        notes << QStringLiteral("Не удалось отрисовать с разрешением ") + QString::number(dpi)
                     + QStringLiteral(" dpi страницы: ") + PageList(pages, 20, QStringLiteral(", ")) + kCrLf
                     + QStringLiteral("Уменьшите качество pdf в расширенных настройках приложения ([Application] "
                                      "PdfDpi) и повторите импорт");
    }
    if (!read.shortPages.isEmpty()) {
        QStringList pages;
        for (const PdfShortPage &p : read.shortPages)
            pages << QStringLiteral("страница %1: прочитано %2 из %3").arg(p.page).arg(p.read).arg(p.expected);
        notes << QStringLiteral("Возможно, прочитаны не все коды:\r\n") + PageList(pages, 20, kCrLf);
    }
    return notes.join(QStringLiteral("\r\n\r\n"));
}
