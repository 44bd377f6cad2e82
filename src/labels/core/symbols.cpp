#include "labels/core/symbols.h"

#include "platform/cp1251.h"

#include <QFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>
#include <QtMath>

#include <zint.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace labels {
namespace {

struct ZintDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

const QString kEmptySymbol = QStringLiteral("Error: the encoder made an empty symbol");

Symbol Failed(const QString &text)
{
    Symbol s;
    s.error = text;
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int TwoDigits(const QByteArray &s, qsizetype at)
{
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// zint writes no separator after an element whose AI starts with these two digits
// (the GS1 table of element strings with a predefined length).
bool PredefinedLength(int ai)
{
    return (ai >= 0 && ai <= 4) || (ai >= 11 && ai <= 20) || ai == 23 || (ai >= 31 && ai <= 36) || ai == 41;
}

// AI and data length of the predefined elements (0: not known here).
int ElementLength(int ai)
{
    if (ai == 0)
        return 20;
    if (ai >= 1 && ai <= 3)
        return 16;
    if (ai == 4)
        return 18;
    if (ai >= 11 && ai <= 19)
        return 8;
    if (ai == 20)
        return 4;
    if (ai >= 31 && ai <= 36)
        return 10;
    if (ai == 41)
        return 16;
    return 0;
}

// The 82 characters of GS1's encodable set 82, the only ones a GS1 element may hold
// besides the GS that ends it.
bool InGs1Set82(char c)
{
    static const QByteArray set = QByteArrayLiteral("!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_"
                                                    "abcdefghijklmnopqrstuvwxyz");
    return set.contains(c);
}

// Whether an element may start at `at`: two digits and at least one data character.
bool ElementStart(const QByteArray &seg, qsizetype at)
{
    return at + 2 < seg.size() && IsDigit(seg[at]) && IsDigit(seg[at + 1]);
}

// The GS-separated segments of a GS1 text in zint's bracketed form, so that zint
// writes a separator exactly where the text has a GS and nowhere else: a segment
// followed by another must end in an element zint separates (an AI without a
// predefined length), every element before it inside the segment must be one zint
// does not separate. AIs are not checked (GS1NOCHECK_MODE), so any split that
// keeps these rules gives the same bytes in the symbol.
bool BracketedGs1(const QByteArray &data, QByteArray &out, QString &error)
{
    const QList<QByteArray> segments = data.split(kGroupSeparator);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QByteArray &seg = segments[i];
        // Bytes above 127 are left to the encoder, whose message names them.
        for (char c : seg) {
            if (uchar(c) < 128 && !InGs1Set82(c)) {
                const QString shown = uchar(c) > ' ' && uchar(c) < 127
                                          ? QStringLiteral("'%1'").arg(QLatin1Char(c))
                                          : QStringLiteral("0x%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
                error = QStringLiteral("Error: character %1 is not in the GS1 character set").arg(shown);
                return false;
            }
        }
        if (!ElementStart(seg, 0)) {
            error = QStringLiteral("Error: a GS1 data element must start with two AI digits and hold data");
            return false;
        }
        const bool last = i + 1 == segments.size();
        if (last || !PredefinedLength(TwoDigits(seg, 0))) {
            out += '[' + seg.left(2) + ']' + seg.mid(2);
            continue;
        }
        // Walk the predefined elements; the rest must start an element zint separates.
        qsizetype split = 0;
        while (ElementStart(seg, split) && PredefinedLength(TwoDigits(seg, split))) {
            const int length = ElementLength(TwoDigits(seg, split));
            if (length == 0)
                break;
            split += length;
        }
        if (split < 3 || !ElementStart(seg, split) || PredefinedLength(TwoDigits(seg, split))) {
            split = -1;
            for (qsizetype p = 3; p < seg.size(); ++p) {
                if (ElementStart(seg, p) && !PredefinedLength(TwoDigits(seg, p))) {
                    split = p;
                    break;
                }
            }
        }
        if (split < 0) {
            error = QStringLiteral("Error: no GS1 element of variable length before a group separator");
            return false;
        }
        out += '[' + seg.left(2) + ']' + seg.mid(2, split - 2) + '[' + seg.mid(split, 2) + ']' + seg.mid(split + 2);
    }
    return true;
}

Symbol Encode(zint_symbol *z, const QByteArray &bytes)
{
    z->scale = 0.5f; // one unit of the vectors per module
    int rc = ZBarcode_Encode(z, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(z, 0);
    if (rc >= ZINT_ERROR || !z->vector)
        return Failed(QString::fromUtf8(z->errtxt));

    Symbol s;
    s.size = QSizeF(z->vector->width, z->vector->height);
    for (const zint_vector_rect *r = z->vector->rectangles; r; r = r->next) {
        // Colour -1 is the foreground; zint paints nothing else for these symbols.
        if (r->colour == -1 || r->colour == 7)
            s.bars.append(QRectF(r->x, r->y, r->width, r->height));
    }
    for (const zint_vector_string *t = z->vector->strings; t; t = t->next) {
        SymbolText text;
        text.pos = QPointF(t->x, t->y);
        text.size = t->fsize;
        text.halign = t->halign;
        text.text = QString::fromUtf8(reinterpret_cast<const char *>(t->text), t->length);
        s.texts.append(text);
    }
    if (s.bars.isEmpty())
        return Failed(kEmptySymbol);
    return s;
}

// The dark modules of an encoded matrix symbol as rectangles in module units, few of
// them: each PDF label carries one "re" per rectangle, and their bytes are most of the
// page the writer compresses. A rectangle starts at a dark module no rectangle covers
// yet, runs right to the end of its row's dark run and down while its whole span stays
// dark; rectangles may overlap (a fill of the same colour), so there is at most one per
// run of a row. The modules are read from the encoder's own rows (one bit a module),
// not drawn first: its bitmap and vector outputs cost more than the rest of a PDF label.
// An empty symbol when the encoder made none.
Symbol MatrixFromModules(zint_symbol *z)
{
    const int columns = z->width;
    const int rows = z->rows;
    constexpr int kMaxRows = int(sizeof z->encoded_data / sizeof z->encoded_data[0]);
    constexpr int kMaxColumns = int(sizeof z->encoded_data[0]) * 8;
    if (columns <= 0 || rows <= 0 || rows > kMaxRows || columns > kMaxColumns)
        return Symbol();
    // 1: dark, 2: dark and covered.
    std::vector<unsigned char> modules(size_t(columns) * size_t(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            modules[size_t(y) * size_t(columns) + size_t(x)] = (z->encoded_data[y][x >> 3] >> (x & 7)) & 1;
    const auto at = [&](int x, int y) -> unsigned char & { return modules[size_t(y) * size_t(columns) + size_t(x)]; };
    Symbol s;
    s.size = QSizeF(columns, rows);
    s.columns = columns;
    s.rows = rows;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (at(x, y) != 1)
                continue;
            int right = x + 1;
            while (right < columns && at(right, y))
                ++right;
            int bottom = y + 1;
            while (bottom < rows) {
                int c = x;
                while (c < right && at(c, bottom))
                    ++c;
                if (c < right)
                    break;
                ++bottom;
            }
            for (int r = y; r < bottom; ++r)
                for (int c = x; c < right; ++c)
                    at(c, r) = 2;
            s.bars.append(QRectF(x, y, right - x, bottom - y));
            x = right - 1;
        }
    }
    return s;
}

// The symbol's texts in its module units, black, in the painter's coordinates: outlines
// of a large font scaled down, exact at any size.
void PaintTexts(QPainter &painter, const Symbol &s)
{
    if (s.texts.isEmpty())
        return;
    constexpr qreal kDesign = 100;
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(kDesign));
    QPainterPath texts;
    for (const SymbolText &t : s.texts) {
        QPainterPath glyphs;
        glyphs.addText(0, 0, font, t.text);
        const qreal k = t.size / kDesign;
        const qreal width = glyphs.boundingRect().right() * k;
        qreal x = t.pos.x();
        if (t.halign == 0)
            x -= width / 2;
        else if (t.halign == 2)
            x -= width;
        QTransform placed;
        placed.translate(x, t.pos.y());
        placed.scale(k, k);
        texts.addPath(placed.map(glyphs));
    }
    painter.fillPath(texts, Qt::black);
}

ZintSymbol NewSymbol(int symbology)
{
    ZintSymbol z(ZBarcode_Create());
    z->symbology = symbology;
    return z;
}

// The DataMatrix of text encoded into z, or the reason it can't be.
QString EncodeDataMatrixInto(zint_symbol *z, const QByteArray &text)
{
    z->symbology = BARCODE_DATAMATRIX;
    z->option_3 = DM_SQUARE;
    z->show_hrt = 0;
    QByteArray bytes = text;
    z->input_mode = DATA_MODE;
    if (text.startsWith(kFnc1First)) {
        // FNC1 first only with GS1 data: a text that is not GS1 is refused, never made a
        // plain symbol a scanner would not take for a marking code.
        bytes.clear();
        QString error;
        if (!BracketedGs1(text.mid(1), bytes, error))
            return error;
        z->input_mode = GS1_MODE | GS1NOCHECK_MODE;
        z->output_options |= GS1_GS_SEPARATOR;
    }
    if (bytes.isEmpty())
        return QStringLiteral("Error: no data to encode");
    if (ZBarcode_Encode(z, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size())) >= ZINT_ERROR)
        return QString::fromUtf8(z->errtxt);
    return QString();
}

// Runs work(i) for i in 0 .. count-1 over the cores; each i once, on any thread. The pool's
// threads stay between calls: a run calls this for every batch of labels, and new threads
// each time would cost the whole machine their stacks' unmapping.
template <typename Work>
void ForEachIndex(size_t count, const Work &work)
{
    // Small counts are not worth a thread: an encoding takes some tens of microseconds.
    constexpr size_t kPerThread = 16;
    QThreadPool &pool = *QThreadPool::globalInstance();
    const size_t helpers = std::min<size_t>(size_t(std::max(0, pool.maxThreadCount() - 1)), count / kPerThread);
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            work(i);
    };
    // Shared: a helper's release may still be in the semaphore when this call returns.
    const auto done = std::make_shared<QSemaphore>();
    int started = 0;
    for (size_t h = 0; h < helpers; ++h) {
        // Only a free thread is taken: this thread does whatever no helper took.
        if (!pool.tryStart([&run, done] {
                run();
                done->release();
            }))
            break;
        ++started;
    }
    run();
    done->acquire(started);
}

thread_local DeferredDataMatrices *t_deferred = nullptr;

Symbol EncodeNow(const QByteArray &text)
{
    ZintSymbol z(ZBarcode_Create());
    if (!z)
        return Failed(QStringLiteral("Error: the encoder could not start"));
    const QString error = EncodeDataMatrixInto(z.get(), text);
    if (!error.isEmpty())
        return Failed(error);
    Symbol s = MatrixFromModules(z.get());
    if (s.IsEmpty())
        return Failed(kEmptySymbol);
    return s;
}

} // namespace

DeferredDataMatrices::DeferredDataMatrices() : m_outer(t_deferred)
{
    t_deferred = this;
}

DeferredDataMatrices::~DeferredDataMatrices()
{
    t_deferred = m_outer;
}

bool DeferredDataMatrices::Note(const QByteArray &text, Symbol &placeholder)
{
    DeferredDataMatrices *open = t_deferred;
    if (!open)
        return false;
    placeholder = Symbol();
    placeholder.deferred = int(open->m_texts.size());
    open->m_texts.push_back(text);
    return true;
}

void DeferredDataMatrices::EncodeNoted()
{
    // Placeholders count on from the symbols encoded before.
    const std::vector<Symbol> more =
        EncodeDataMatrices(std::vector<QByteArray>(m_texts.begin() + std::ptrdiff_t(m_symbols.size()), m_texts.end()));
    m_symbols.insert(m_symbols.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

Symbol DeferredDataMatrices::Take(Symbol s)
{
    if (s.deferred < 0 || size_t(s.deferred) >= m_symbols.size())
        return s;
    return std::move(m_symbols[size_t(s.deferred)]);
}

std::vector<Symbol> EncodeDataMatrices(const std::vector<QByteArray> &texts)
{
    std::vector<Symbol> symbols(texts.size());
    ForEachIndex(texts.size(), [&](size_t i) { symbols[i] = EncodeNow(texts[i]); });
    return symbols;
}

std::vector<QString> DataMatrixFaults(const std::vector<QByteArray> &texts)
{
    std::vector<QString> faults(texts.size());
    ForEachIndex(texts.size(), [&](size_t i) { faults[i] = DataMatrixFault(texts[i]); });
    return faults;
}

QByteArray SymbolBytes(const QString &text)
{
    if (text.startsWith(QChar(0xE8)))
        return kFnc1First + ToCp1251(text.mid(1));
    return ToCp1251(text);
}

bool HoldsNonGs1Characters(const QByteArray &text)
{
    if (!text.startsWith(kFnc1First))
        return false;
    const QByteArrayView data = QByteArrayView(text).sliced(1);
    return std::any_of(data.begin(), data.end(), [](char c) { return c != kGroupSeparator && !InGs1Set82(c); });
}

QString DataMatrixFault(const QByteArray &text)
{
    ZintSymbol z(ZBarcode_Create());
    if (!z)
        return QStringLiteral("Error: the encoder could not start");
    return EncodeDataMatrixInto(z.get(), text);
}

Symbol EncodeDataMatrix(const QByteArray &text)
{
    Symbol placeholder;
    if (DeferredDataMatrices::Note(text, placeholder))
        return placeholder;
    return EncodeNow(text);
}

Symbol EncodeQrCode(const QByteArray &text, int quietZone)
{
    if (text.isEmpty())
        return Failed(QStringLiteral("Error: no data to encode"));
    ZintSymbol z = NewSymbol(BARCODE_QRCODE);
    z->option_1 = 4; // level H
    z->show_hrt = 0;
    z->input_mode = DATA_MODE;
    if (ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char *>(text.constData()), int(text.size()))
        >= ZINT_ERROR)
        return Failed(QString::fromUtf8(z->errtxt));
    Symbol s = MatrixFromModules(z.get());
    if (s.IsEmpty())
        return Failed(kEmptySymbol);
    for (QRectF &r : s.bars)
        r.translate(quietZone, quietZone);
    s.columns += 2 * quietZone;
    s.rows += 2 * quietZone;
    s.size = QSizeF(s.columns, s.rows);
    return s;
}

Symbol EncodeEan13(const QString &digits)
{
    ZintSymbol z = NewSymbol(BARCODE_EANX);
    z->show_hrt = 1;
    return Encode(z.get(), digits.toLatin1());
}

Symbol EncodeCode39(const QString &text)
{
    ZintSymbol z = NewSymbol(BARCODE_CODE39);
    z->show_hrt = 1;
    return Encode(z.get(), text.toLatin1());
}

Symbol EncodeGs1_128(const QByteArray &elements)
{
    QByteArray bracketed;
    QString error;
    if (!BracketedGs1(elements, bracketed, error))
        return Failed(error);
    ZintSymbol z = NewSymbol(BARCODE_GS1_128);
    z->input_mode = GS1_MODE | GS1NOCHECK_MODE;
    z->show_hrt = 1;
    return Encode(z.get(), bracketed);
}

void PaintSymbol(QPainter &painter, const Symbol &s, const QRectF &target, bool keepAspect, Qt::Alignment align)
{
    if (s.IsEmpty() || s.size.width() <= 0 || s.size.height() <= 0 || target.isEmpty())
        return;
    qreal sx = target.width() / s.size.width();
    qreal sy = target.height() / s.size.height();
    QRectF area = target;
    if (keepAspect) {
        sx = sy = std::min(sx, sy);
        area.setSize(QSizeF(s.size.width() * sx, s.size.height() * sy));
        if (align & Qt::AlignHCenter)
            area.moveLeft(target.left() + (target.width() - area.width()) / 2);
        else if (align & Qt::AlignRight)
            area.moveRight(target.right());
        if (align & Qt::AlignVCenter)
            area.moveTop(target.top() + (target.height() - area.height()) / 2);
        else if (align & Qt::AlignBottom)
            area.moveBottom(target.bottom());
    }

    painter.save();
    painter.fillRect(area, Qt::white);
    painter.translate(area.topLeft());
    painter.scale(sx, sy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (painter.paintEngine()->type() == QPaintEngine::Pdf || !painter.testRenderHint(QPainter::Antialiasing)) {
        // Plain rectangles filled at once: a PDF gets one short "re" per rectangle (a path
        // would be five points each), and without antialiasing neighbours meet exactly.
        painter.drawRects(s.bars.constData(), int(s.bars.size()));
    } else {
        // One path for all modules: no antialiased seams between neighbouring rectangles.
        QPainterPath bars;
        bars.setFillRule(Qt::WindingFill);
        for (const QRectF &r : s.bars)
            bars.addRect(r);
        painter.drawPath(bars);
    }

    PaintTexts(painter, s);
    painter.restore();
}

QImage MatrixImage(const Symbol &s, int side)
{
    if (s.IsEmpty() || side <= 0)
        return QImage();
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int modules = std::max({s.columns, s.rows, 1});
    const int perModule = side / modules;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (perModule >= 1 && s.columns > 0) {
        PaintSymbol(painter, s, QRectF(0, 0, s.columns * perModule, s.rows * perModule), true,
                    Qt::AlignLeft | Qt::AlignTop);
    } else {
        PaintSymbol(painter, s, QRectF(0, 0, side, side), true, Qt::AlignLeft | Qt::AlignTop);
    }
    return image;
}

QImage LinearImage(const Symbol &s, QSize size)
{
    if (s.IsEmpty() || size.isEmpty() || s.size.width() <= 0 || s.size.height() <= 0)
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int across = qCeil(s.size.width());
    const int perModule = size.width() / across;
    if (perModule < 1) {
        // Too narrow for a pixel per module: squeezed as it comes.
        PaintSymbol(painter, s, QRectF(QPointF(0, 0), QSizeF(size)), false);
        return image;
    }
    // The bars down to the end of the shortest one take the height the box has beyond
    // the symbol's own proportions (or give up what it lacks); below that line, the
    // longer bars' ends and the texts keep their size.
    qreal stretchEnd = s.size.height();
    for (const QRectF &r : s.bars)
        if (r.bottom() > 0)
            stretchEnd = std::min(stretchEnd, r.bottom());
    const qreal extra = size.height() - s.size.height() * perModule;
    const qreal barScale = std::max<qreal>(perModule / 4.0, (stretchEnd * perModule + extra) / stretchEnd);
    const qreal below = stretchEnd * barScale - stretchEnd * perModule;
    const auto y = [&](qreal at) { return qRound(at <= stretchEnd ? at * barScale : at * perModule + below); };
    const int left = (size.width() - across * perModule) / 2;
    for (const QRectF &r : s.bars) {
        // zint's linear symbols stand on whole modules: each bar is whole pixels wide.
        const int x = left + qRound(r.left() * perModule);
        painter.fillRect(QRect(x, y(r.top()), qRound(r.width() * perModule), y(r.bottom()) - y(r.top())), Qt::black);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(left, below);
    painter.scale(perModule, perModule);
    PaintTexts(painter, s);
    return image;
}

} // namespace labels
