/*
 * Reads the DataMatrix symbols of a PDF and prepares their texts for import. ReadPdfSymbols loads
 * the file into memory and lets its threads take page numbers from one shared counter. Each page
 * goes through ReadPage, which draws it, looks for inked places, decodes them and puts the symbols
 * into reading order. The texts of a page land in a slot of their own, so joining the slots keeps
 * the page order whichever thread finishes first. Cleaning, splitting and writing the texts are
 * separate steps without shared state, left to the caller.
 */
#include "scanners/pdf_codes.h"

#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QThread>
#include <QVariant>

// Has to stand before the zxing include: it makes text() return a UTF-8 std::string, which
// SymbolText relies on.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <poppler/qt6/poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QChar kGs(0x1D);
constexpr int kDefaultDpi = 200;
// Symbols drawn up to the page's edge need a quiet zone around them.
constexpr int kBorder = 16;

// Takes poppler's messages and drops them; ReadPdfSymbols installs it.
void Silent(const QString &, const QVariant &) { }

// A found symbol and where it lies on its page.
struct Found {
    // Left edge and top in pixels of the bordered image, not of the area the symbol was read in.
    int x;
    int y;
    // Sets the tolerance, half of it, for sharing a row in ReadPage.
    int height;
    QString text;
};

QString SymbolText(const ZXing::Result &r)
{
    QString text = QString::fromStdString(r.text());
    // A GS1 symbol starts with FNC1, which scanners report as GS.
    if (r.symbologyIdentifier() == "]d2")
        text.prepend(kGs);
    return text;
}

struct Area {
    int x0, y0, x1, y1; // pixels, both ends included
};

// Places of the page that may hold a symbol: clusters of inked cells of about a
// millimetre, at least `minCells` across both ways and not much longer than wide (lines
// of text are left out). The reader looks for a symbol near the middle of its image, so
// each place is read on its own.
std::vector<Area> InkedAreas(const QImage &grey, int cell, int minCells)
{
    // Rounded up, so a partial cell at the right or lower edge still counts.
    const int cols = (grey.width() + cell - 1) / cell;
    const int rows = (grey.height() + cell - 1) / cell;
    std::vector<uint8_t> inked(size_t(cols) * size_t(rows), 0);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        uint8_t *row = inked.data() + size_t(y / cell) * size_t(cols);
        // Counts the dark pixels of each cell and stops at 255, so the byte can't wrap round to 0.
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 128 && row[x / cell] < 255)
                ++row[x / cell];
    }
    // A quarter of the cell's pixels must be dark: a cell of 8 has 64 pixels and needs 16. The cap
    // of 254 keeps the threshold within what the byte counter can reach, which matters from a cell
    // of 32 on (256 becomes 254).
    const int needed = std::max(1, std::min(254, cell * cell / 4));
    for (uint8_t &v : inked)
        v = v >= needed ? 1 : 0;

    std::vector<Area> areas;
    std::vector<int> stack;
    // From here a cell is 0 for blank, 1 for inked and 2 for already taken into a cluster. An
    // explicit stack is used, so a large cluster can't exhaust the thread's call stack.
    for (int start = 0; start < cols * rows; ++start) {
        if (inked[size_t(start)] != 1)
            continue;
        inked[size_t(start)] = 2;
        stack.assign(1, start);
        int cx0 = start % cols, cx1 = cx0, cy0 = start / cols, cy1 = cy0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int cx = at % cols;
            const int cy = at / cols;
            cx0 = std::min(cx0, cx);
            cx1 = std::max(cx1, cx);
            cy0 = std::min(cy0, cy);
            cy1 = std::max(cy1, cy);
            // Diagonal neighbours join too, so modules that touch only at a corner stay in one
            // cluster.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx;
                    const int ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= cols || ny >= rows)
                        continue;
                    const size_t n = size_t(ny) * size_t(cols) + size_t(nx);
                    if (inked[n] == 1) {
                        // Marked when pushed, not when popped, so no cell gets on the stack twice.
                        inked[n] = 2;
                        stack.push_back(int(n));
                    }
                }
        }
        const int w = cx1 - cx0 + 1;
        const int h = cy1 - cy0 + 1;
        // With `minCells` 4, a cluster of 12 by 4 cells stays, while 13 by 4 is too long and 20 by
        // 3 too low.
        if (w < minCells || h < minCells || w > 3 * h || h > 3 * w)
            continue;
        // A quiet zone of a few cells around it.
        const int m = 3;
        // Cells 10 to 15 at a cell size of 8 give the pixels 56 to 151: (10 - 3) * 8 and (15 + 1 +
        // 3) * 8 - 1. The limits keep the area inside the image, as ReadArea addresses the pixels
        // directly.
        areas.push_back({std::max(0, (cx0 - m) * cell), std::max(0, (cy0 - m) * cell),
                         std::min(grey.width() - 1, (cx1 + 1 + m) * cell - 1),
                         std::min(grey.height() - 1, (cy1 + 1 + m) * cell - 1)});
    }
    return areas;
}

// The symbols read in an area of the page, with their place on the page.
void ReadArea(const QImage &grey, const Area &a, std::vector<Found> &found)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    // The view points into `grey` without copying. Adding x0 to the line is right only because the
    // image has one byte a pixel, and bytesPerLine is needed to step over the pixels outside the
    // area.
    const ZXing::ImageView view(grey.constScanLine(a.y0) + a.x0, a.x1 - a.x0 + 1, a.y1 - a.y0 + 1,
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    for (const ZXing::Result &r : ZXing::ReadBarcodes(view, hints)) {
        if (!r.isValid())
            continue;
        const auto &pos = r.position();
        // Positions are relative to the view, so the area's origin is added. A symbol may be
        // turned, so the extremes of all four corners are taken.
        const int top = a.y0 + std::min({pos[0].y, pos[1].y, pos[2].y, pos[3].y});
        const int bottom = a.y0 + std::max({pos[0].y, pos[1].y, pos[2].y, pos[3].y});
        const int left = a.x0 + std::min({pos[0].x, pos[1].x, pos[2].x, pos[3].x});
        const int height = std::max(1, bottom - top);
        // Areas may overlap: a symbol is kept once.
        const bool known = std::any_of(found.begin(), found.end(), [&](const Found &f) {
            // Only the place decides, not the text: a symbol 60 high is known if another lies less
            // than 30 pixels away both ways, while equal codes elsewhere on the page are both
            // kept.
            return std::abs(f.x - left) < height / 2 && std::abs(f.y - top) < height / 2;
        });
        if (!known)
            found.push_back({left, top, height, SymbolText(r)});
    }
}

QStringList ReadPage(const Poppler::Document &doc, int index, int dpi)
{
    const std::unique_ptr<Poppler::Page> page = doc.page(index);
    if (!page)
        return {};
    const QImage drawn = page->renderToImage(dpi, dpi);
    if (drawn.isNull())
        return {};
    // The border lies on all sides, so found positions are shifted by it alike and their order is
    // unaffected.
    QImage grey(drawn.width() + 2 * kBorder, drawn.height() + 2 * kBorder, QImage::Format_Grayscale8);
    grey.fill(255);
    const QImage page8 = drawn.convertToFormat(QImage::Format_Grayscale8);
    // Copied line by line, because the two images differ in width and in bytes per line.
    for (int y = 0; y < page8.height(); ++y)
        std::memcpy(grey.scanLine(y + kBorder) + kBorder, page8.constScanLine(y), size_t(page8.width()));

    std::vector<Found> found;
    // About a millimetre in pixels: 200 / 25.4 is 7.87, so 8. The 4 cells asked for below are then
    // 32 pixels.
    const int cell = std::max(2, int(std::lround(dpi / 25.4)));
    for (const Area &a : InkedAreas(grey, cell, 4))
        ReadArea(grey, a, found);
    // Nothing in the inked places: the page is read whole.
    if (found.empty())
        ReadArea(grey, {0, 0, grey.width() - 1, grey.height() - 1}, found);

    // Reading order: rows of symbols from the top, each row from the left. Symbols whose
    // tops lie within half a symbol of each other share a row.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.y < b.y; });
    // Relies on the sort by top. Each row is measured from its first symbol: with a height of 60,
    // tops of 100, 110 and 125 share a row and 200 starts the next.
    for (size_t i = 0; i < found.size();) {
        size_t j = i + 1;
        while (j < found.size() && found[j].y - found[i].y < found[i].height / 2)
            ++j;
        std::sort(found.begin() + qsizetype(i), found.begin() + qsizetype(j),
                  [](const Found &a, const Found &b) { return a.x < b.x; });
        i = j;
    }
    QStringList texts;
    for (const Found &f : found)
        texts << f.text;
    return texts;
}

} // namespace

// The whole trimmed text must be a number: " 300 " gives 300, but "300 dpi", "0" and "-5" give the
// default.
int PdfDpiValue(const QString &text)
{
    bool ok = false;
    const int dpi = text.trimmed().toInt(&ok);
    return ok && dpi > 0 ? dpi : kDefaultDpi;
}

// An empty file gives 2, so 0 stands for a failed opening alone.
qint64 FileSizePlusTwo(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size() + 2;
}

// The division drops the remainder: 12 345 678 gives 123 seconds.
QString PdfTimeNotice(qint64 sizePlusTwo)
{
    if (sizePlusTwo > 5000000)
        return QStringLiteral("Обработка pdf файла займет приблизительно ") + QString::number(sizePlusTwo / 100000)
               + QStringLiteral(" секунд") + QStringLiteral("\r\n")
               + QStringLiteral("По ее окончании Вы получите сообщение");
    return QStringLiteral("Обработка pdf файла займет значительное время. Вы можете продолжать работу")
           + QStringLiteral("\r\n")
           + QStringLiteral("Не закрывайте программу, пока не получите сообщение о готовности");
}

// After the trimming, "X0104" becomes "0104" and "0104" stays as it is. Any first character but
// "0" goes, so "21ab" becomes "1ab" and a lone "X" ends empty; callers have to test the result.
QString CleanPdfSymbolText(const QString &text)
{
    QString code = TrimControls(FromCp1251(ToCp1251(text)));
    if (code.isEmpty())
        return code;
    if (code.startsWith(kGs))
        code.remove(0, 1);
    if (!code.startsWith(QLatin1Char('0')))
        code.remove(0, 1);
    // Reached when the dropped character stood before a GS.
    if (code.startsWith(kGs))
        code.remove(0, 1);
    return code;
}

// A GS decides before the length does. Code and tail joined always give the whole text again; a GS
// at the very start leaves the code empty.
std::pair<QString, QString> SplitPdfCode(const QString &code)
{
    const qsizetype gs = code.indexOf(kGs);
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
    // The search starts at the second character, so a leading FNC1 reported as GS isn't taken for
    // the separator.
    const qsizetype gs = text.indexOf(kGs, 1);
    if (gs >= 0)
        return {text.mid(1, gs - 1), text.mid(gs)};
    // The text comes back with its first character here. From 32 characters on it is dropped;
    // exactly 32 give a code of 31 and an empty tail.
    if (text.size() < 32)
        return {text, QString()};
    return {text.mid(1, 31), text.mid(32)};
}

QString PdfReadErrorText(const QString &error)
{
    // Must stay the same text as the error ReadPdfSymbols sets for a file it can't open.
    if (error == QLatin1String("Unable to open file for reading"))
        return error + QStringLiteral("\r\n")
               + QStringLiteral("Синтаксическая ошибка в имени файла, имени папки или метке тома");
    return error;
}

bool WriteCodesText(const QString &fileName, const QStringList &codes)
{
    QByteArray bytes;
    for (const QString &code : codes)
        bytes += ToCp1251(code) + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // The new content takes the file's place only here; each return above leaves an existing file
    // as it was.
    return file.commit();
}

// Blocks until all its threads are done. `stop` and `pagesDone` are not reset here, so each read
// needs a fresh progress.
PdfSymbols ReadPdfSymbols(const QString &fileName, int dpi, PdfReadProgress *progress, int threads)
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
    // The signature may stand at the very start or, with its dash, anywhere in the first 1024
    // bytes; other data never reaches poppler.
    if (data.startsWith("%PDF") || data.left(1024).contains("%PDF-"))
        doc = Poppler::Document::loadFromData(data);
    // A locked document skips the page count test, so it is reported as Locked below and not as
    // NotPdf.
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

    // Sized before the threads start and never resized: each thread writes only the slots of the
    // pages it took, so no lock is needed.
    std::vector<QStringList> perPage(static_cast<size_t>(pages));
    std::atomic<int> next{0};
    const auto work = [&](Poppler::Document *mine) {
        std::unique_ptr<Poppler::Document> opened;
        // A helper that can't open its own document just leaves; the calling thread still takes
        // the remaining pages with `doc`.
        if (!mine) {
            opened = Poppler::Document::loadFromData(data);
            mine = opened.get();
            if (!mine)
                return;
        }
        // Each `next++` hands out a page number once. `stop` is looked at between pages, so a page
        // already begun is finished first.
        for (int i = next++; i < pages && !state.stop; i = next++) {
            perPage[size_t(i)] = ReadPage(*mine, i, dpi);
            ++state.pagesDone;
        }
    };
    int count = threads > 0 ? threads : std::max(1, QThread::idealThreadCount());
    // No more threads than pages: 8 processors and 3 pages give two helpers and the calling
    // thread.
    count = std::min(count, pages);
    std::vector<std::thread> helpers;
    for (int t = 1; t < count; ++t)
        helpers.emplace_back(work, nullptr);
    work(doc.get());
    // The helpers use locals of this function by reference, so they must end before the slots are
    // read or the function returns.
    for (std::thread &t : helpers)
        t.join();

    // A stop set after the last page was read still discards the texts.
    if (state.stop) {
        result.status = PdfSymbols::Status::Stopped;
        result.error = QStringLiteral("чтение остановлено");
        return result;
    }
    for (QStringList &texts : perPage)
        result.texts += texts;
    return result;
}
