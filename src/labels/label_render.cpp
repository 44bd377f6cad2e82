#include "labels/label_render.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTextOption>

#include <cmath>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace labels {
namespace {

// Text is laid out in tenths of a point, so fonts of any size keep their metrics.
constexpr qreal kTextUnitsPerMm = 720.0 / 25.4;
// The inner gap of a text box as report engines keep it (2 and 1 pixels at 96 dpi).
constexpr qreal kGapX = 2 * 25.4 / 96;
constexpr qreal kGapY = 1 * 25.4 / 96;
constexpr qreal kMmPerPoint = 25.4 / 72;

void PaintText(QPainter &painter, const LabelObject &o, const QString &text)
{
    if (text.isEmpty() || o.rect.isEmpty())
        return;
    painter.save();
    painter.setClipRect(o.rect, Qt::IntersectClip);
    painter.translate(o.rect.center());
    QSizeF box = o.rect.size();
    if (o.rotation == 90 || o.rotation == 270) {
        // 90 reads bottom to top, 270 top to bottom.
        painter.rotate(o.rotation == 90 ? -90 : 90);
        box.transpose();
    }
    painter.scale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm);
    const QSizeF inner(qMax<qreal>(0, box.width() - 2 * kGapX), qMax<qreal>(0, box.height() - 2 * kGapY));
    const QRectF area(-inner.width() * kTextUnitsPerMm / 2, -inner.height() * kTextUnitsPerMm / 2,
                      inner.width() * kTextUnitsPerMm, inner.height() * kTextUnitsPerMm);
    QFont font(o.fontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(o.fontPoints * 10)));
    font.setBold(o.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QTextOption option(o.align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(area, text, option);
    painter.restore();
}

void PaintFrame(QPainter &painter, const LabelObject &o)
{
    QPen pen(Qt::black);
    pen.setWidthF(o.lineWidth * kMmPerPoint);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (o.kind == ObjectKind::Frame)
        painter.drawRect(o.rect);
    else
        painter.drawLine(o.rect.topLeft(), o.rect.bottomRight());
    painter.restore();
}

// What a DataMatrix or bar code encodes instead of the label's code; empty for other kinds.
QString OwnData(const LabelObject &o)
{
    return o.kind == ObjectKind::DataMatrix || o.kind == ObjectKind::BarCode ? o.data : QString();
}

QString FilledText(LabelLayout &layout, LabelValueSource &values, const QString &source, int record)
{
    return SubstituteVariables(source, [&](const QString &name) {
        QString value;
        return values.Variable(layout, record, name, value) ? value : QString();
    });
}

// A GTIN-14 that starts with 0 is the EAN-13 after that 0, so "[GTIN]" fits an EAN-13.
QString BarCodeDigits(const LabelObject &o, const QString &text)
{
    if (o.barCode == BarCodeKind::Ean13 && text.size() == 14 && text.startsWith(QLatin1Char('0')))
        return text.mid(1);
    return text;
}

void PaintBarCode(QPainter &painter, const LabelObject &o, const QString &text)
{
    if (text.isEmpty())
        return;
    Symbol s;
    switch (o.barCode) {
    case BarCodeKind::Ean13: s = EncodeEan13(text); break;
    case BarCodeKind::Code39: s = EncodeCode39(text); break;
    case BarCodeKind::Gs1_128: s = EncodeGs1_128(SymbolBytes(text)); break;
    }
    // A text the bar code can't carry leaves the box empty, as a report engine does.
    PaintSymbol(painter, s, o.rect, false);
}

// The "ЧЕСТНЫЙ ЗНАК" logo in its own design units (314 x 115), made once. It is drawn
// with few operators (a ring of two rounded squares, a stroked tick, two words of text),
// so each label of a PDF file carries a few hundred bytes of it and stays vector.
struct Logo {
    static constexpr QSizeF kDesign{314, 115};
    QPainterPath ring;
    QPolygonF tick;
    QString words[2];
    QTransform wordAt[2]; // each word's baseline origin and scale, fitted to its line

    static QFont Font()
    {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setBold(true);
        font.setPixelSize(100);
        // Outline metrics, as the fitting below measured them, at any scale.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    static const Logo &Get()
    {
        static const Logo logo = [] {
            Logo l;
            // A rounded square frame with a tick in it.
            l.ring.setFillRule(Qt::OddEvenFill);
            l.ring.addRoundedRect(QRectF(6, 8, 99, 99), 20, 20);
            l.ring.addRoundedRect(QRectF(17, 19, 77, 77), 12, 12);
            l.tick << QPointF(31, 58) << QPointF(50, 78) << QPointF(84, 34);
            // Two lines of bold capitals fitted to the right part.
            const QRectF lines[] = {QRectF(120, 10, 188, 44), QRectF(120, 62, 188, 44)};
            l.words[0] = QStringLiteral("ЧЕСТНЫЙ");
            l.words[1] = QStringLiteral("ЗНАК");
            for (int i = 0; i < 2; ++i) {
                QPainterPath word;
                word.addText(0, 0, Font(), l.words[i]);
                const QRectF b = word.boundingRect();
                const qreal k = qMin(lines[i].width() / b.width(), lines[i].height() / b.height());
                l.wordAt[i].translate(lines[i].left() - b.left() * k, lines[i].top() - b.top() * k);
                l.wordAt[i].scale(k, k);
            }
            return l;
        }();
        return logo;
    }

    // Paints the logo with the painter's coordinates in design units.
    void Paint(QPainter &painter) const
    {
        painter.fillPath(ring, Qt::black);
        QPen pen(Qt::black);
        pen.setWidthF(13);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(tick);
        painter.setFont(Font());
        for (int i = 0; i < 2; ++i) {
            painter.save();
            painter.setTransform(wordAt[i], true);
            painter.drawText(QPointF(0, 0), words[i]);
            painter.restore();
        }
    }
};

std::vector<QPainterPath> EacParts(QSizeF &design)
{
    // Three square letters of equal strokes.
    design = QSizeF(34, 24);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QRectF bars[] = {
        // E
        {0, 0, 4, 24},
        {0, 0, 10, 4},
        {0, 10, 9, 4},
        {0, 20, 10, 4},
        // A
        {12, 0, 10, 4},
        {12, 0, 4, 24},
        {18, 0, 4, 24},
        {12, 11, 10, 4},
        // C
        {24, 0, 4, 24},
        {24, 0, 10, 4},
        {24, 20, 10, 4},
    };
    for (const QRectF &r : bars)
        path.addRect(r);
    return {path};
}

// A picture of the user's own, scaled proportionally and centred in rect. The last
// one decoded is kept: a run paints the same picture on every label.
void PaintImage(QPainter &painter, const QByteArray &png, const QRectF &rect)
{
    if (png.isEmpty() || rect.isEmpty())
        return;
    static QByteArray lastData;
    static QImage lastImage;
    if (!png.isSharedWith(lastData) && png != lastData) {
        lastData = png;
        lastImage = QImage::fromData(png);
    }
    if (lastImage.isNull())
        return;
    const QSizeF size = QSizeF(lastImage.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.left() + (rect.width() - size.width()) / 2,
                        rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, lastImage);
    painter.restore();
}

// Qt's PDF writer takes two 16 MB buffers to compress each page. With glibc's adaptive
// limits the freed buffers may end at the top of the heap and be handed back to the
// system after every page, and taken again for the next: page-table work that costs
// more than the label. Fixed limits keep them in the heap; they are never touched
// beyond a page's few kilobytes, so the resident memory stays as it was.
void KeepPdfBuffersInHeap()
{
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20); // the largest glibc accepts; its adaptive limit reaches it too
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

} // namespace

void PaintPicture(QPainter &painter, PictureKind picture, const QRectF &rect)
{
    QSizeF design;
    std::vector<QPainterPath> parts;
    if (picture == PictureKind::HonestSignLogo)
        design = Logo::kDesign;
    else if (picture == PictureKind::EacMark)
        parts = EacParts(design);
    else
        return;
    const qreal k = qMin(rect.width() / design.width(), rect.height() / design.height());
    painter.save();
    painter.translate(rect.left() + (rect.width() - design.width() * k) / 2,
                      rect.top() + (rect.height() - design.height() * k) / 2);
    painter.scale(k, k);
    if (picture == PictureKind::HonestSignLogo)
        Logo::Get().Paint(painter);
    for (const QPainterPath &part : parts)
        painter.fillPath(part, Qt::black);
    painter.restore();
}

QString CodeObjectData(LabelLayout &layout, LabelValueSource &values, const LabelObject &o, int record)
{
    const QString source = OwnData(o);
    return source.isEmpty() ? QString() : FilledText(layout, values, source, record);
}

namespace {

// What one label shows, asked of its value source before anything of it is painted: a run
// asks for many labels first, so their symbols are encoded together.
struct LabelContent {
    std::vector<QString> texts;  // of each object, its [Name]s filled in
    std::vector<Symbol> symbols; // of each DataMatrix object with data of its own
    std::vector<char> shown;     // each object's visibility as the values left it
    Symbol matrix;
    QString barCode;
};

LabelContent AskLabel(LabelLayout &layout, LabelValueSource &values, int record, PaintTarget target)
{
    LabelContent c;
    // Every value first: a value may hide objects of this same label. Codes with data of
    // their own take it with its values too.
    c.texts.resize(layout.objects.size());
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const LabelObject &o = layout.objects[i];
        const QString source = o.kind == ObjectKind::Text ? o.text : OwnData(o);
        if (source.isEmpty())
            continue;
        c.texts[i] = FilledText(layout, values, source, record);
    }
    c.matrix = values.DataMatrix(record);
    c.barCode = values.BarCodeText(record);
    if (LabelObject *logo = layout.Find(QStringLiteral("Picture2")))
        logo->visible = values.LogoVisible(record);
    c.symbols.resize(layout.objects.size());
    c.shown.resize(layout.objects.size());
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const LabelObject &o = layout.objects[i];
        c.shown[i] = o.visible && (target != PaintTarget::Print || o.printable);
        if (c.shown[i] && o.kind == ObjectKind::DataMatrix && !OwnData(o).isEmpty())
            c.symbols[i] = EncodeDataMatrix(SymbolBytes(c.texts[i]));
    }
    return c;
}

// The symbols of a label asked while a DeferredDataMatrices was open, taken from it.
void TakeSymbols(LabelContent &c, DeferredDataMatrices &deferred)
{
    c.matrix = deferred.Take(std::move(c.matrix));
    for (Symbol &s : c.symbols)
        s = deferred.Take(std::move(s));
}

void PaintContent(QPainter &painter, const LabelLayout &layout, const LabelContent &c)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const LabelObject &o = layout.objects[i];
        if (!c.shown[i])
            continue;
        switch (o.kind) {
        case ObjectKind::Text: PaintText(painter, o, c.texts[i]); break;
        case ObjectKind::DataMatrix:
            PaintSymbol(painter, OwnData(o).isEmpty() ? c.matrix : c.symbols[i], o.rect, true,
                        Qt::AlignLeft | Qt::AlignTop);
            break;
        case ObjectKind::BarCode:
            PaintBarCode(painter, o, OwnData(o).isEmpty() ? c.barCode : BarCodeDigits(o, c.texts[i]));
            break;
        case ObjectKind::Picture:
            if (o.picture == PictureKind::None)
                PaintImage(painter, o.pictureData, o.rect);
            else
                PaintPicture(painter, o.picture, o.rect);
            break;
        case ObjectKind::Line:
        case ObjectKind::Frame: PaintFrame(painter, o); break;
        }
    }
    painter.restore();
}

} // namespace

void PaintLabel(QPainter &painter, LabelLayout &layout, LabelValueSource &values, int record, PaintTarget target)
{
    PaintContent(painter, layout, AskLabel(layout, values, record, target));
}

QImage LabelImage(LabelLayout &layout, LabelValueSource &values, int record, qreal dotsPerMm, PaintTarget target)
{
    const QSize size(qMax(1, qRound(layout.cell.width() * dotsPerMm)),
                     qMax(1, qRound(layout.cell.height() * dotsPerMm)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    QPainter painter(&image);
    painter.scale(dotsPerMm, dotsPerMm);
    PaintLabel(painter, layout, values, record, target);
    return image;
}

bool PrintLabels(QPagedPaintDevice &device, LabelLayout &layout, LabelValueSource &values, int first, int last,
                 QString *error, const LabelProgress &progress)
{
    return PrintLabelPieces(device, {LabelPiece{&layout, &values, first, last}}, error, progress);
}

namespace {

// Labels whose values are asked before the first of them is painted: their symbols are
// encoded over the cores at once. Enough to keep the cores busy, few enough that their
// symbols take little memory.
constexpr size_t kAskedAhead = 256;

QPageLayout PageLayoutOf(const LabelLayout &layout)
{
    // Labels wider than high stay so: the page is the layout's page as it stands.
    const QPageSize pageSize(layout.page, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool PrintLabelPieces(QPagedPaintDevice &device, const std::vector<LabelPiece> &pieces, QString *error,
                      const LabelProgress &progress)
{
    std::vector<LabelPiece> some;
    for (const LabelPiece &piece : pieces)
        if (piece.last >= piece.first)
            some.push_back(piece);
    if (some.empty())
        return true;
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(PageLayoutOf(*some.front().layout));
    KeepPdfBuffersInHeap();

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Не удалось начать печать");
        return false;
    }
    const qreal dotsX = device.logicalDpiX() / 25.4;
    const qreal dotsY = device.logicalDpiY() / 25.4;
    const LabelLayout *pageOf = some.front().layout;
    bool firstPage = true;
    // The labels of the run in order, a batch at a time across the pieces (a packaging run
    // has pieces of a few labels): their values asked, then their symbols over the cores.
    struct Asked {
        const LabelPiece *piece;
        int record;
    };
    std::vector<Asked> batch;
    std::vector<LabelContent> contents;
    size_t nextPiece = 0;
    int nextRecord = some.front().first;
    for (;;) {
        batch.clear();
        contents.clear();
        {
            DeferredDataMatrices deferred;
            while (batch.size() < kAskedAhead && nextPiece < some.size()) {
                const LabelPiece &piece = some[nextPiece];
                batch.push_back({&piece, nextRecord});
                contents.push_back(AskLabel(*piece.layout, *piece.values, nextRecord, PaintTarget::Print));
                if (++nextRecord > piece.last && ++nextPiece < some.size())
                    nextRecord = some[nextPiece].first;
            }
            deferred.EncodeNoted();
            for (LabelContent &c : contents)
                TakeSymbols(c, deferred);
        }
        if (batch.empty())
            break;
        for (size_t i = 0; i < batch.size(); ++i) {
            const LabelPiece &piece = *batch[i].piece;
            const int record = batch[i].record;
            LabelLayout &layout = *piece.layout;
            const int index = (record - piece.first) % qMax(1, layout.LabelsPerPage());
            if (index == 0 && !firstPage) {
                // A piece of another layout starts on a page of its own size (PDF writers
                // take it; a system printer keeps the size the job began with).
                if (pageOf != &layout && pageOf->page != layout.page)
                    device.setPageLayout(PageLayoutOf(layout));
                pageOf = &layout;
                if (!device.newPage()) {
                    if (error)
                        *error = QStringLiteral("Не удалось начать новую страницу");
                    painter.end();
                    return false;
                }
            }
            firstPage = false;
            if (progress && !progress(record)) {
                painter.end();
                return true;
            }
            painter.save();
            painter.scale(dotsX, dotsY);
            painter.translate(layout.CellOrigin(index));
            PaintContent(painter, layout, contents[i]);
            painter.restore();
        }
    }
    painter.end();
    return true;
}

} // namespace labels
