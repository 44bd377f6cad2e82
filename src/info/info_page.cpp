/*
 * Lays out and paints the one-page A4 report, for a print device or into an image. Both routes end
 * in PaintInfoPage(), which places everything in millimetres from the printable corner and turns
 * them into device pixels with a single scale factor. The device route gets its corner from the
 * page margins, while the image route shifts the painter itself.
 */
#include "info/info_page.h"

#include "info/ean13_image.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// Printable corner of the sheet, in millimetres.
constexpr double kLeftMm = 10;
constexpr double kTopMm = 10;
// Leaves 297 - 10 - 20 = 267 mm of height; the text box ends at 44 + 203 = 247 mm.
constexpr double kBottomMm = 20;
// The report's text is drawn at height -13 of a 96-dpi screen: 9.75 points.
constexpr double kTextPoints = 9.75;

QPageLayout InfoPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kLeftMm, kTopMm, 0, kBottomMm),
                       QPageLayout::Millimeter);
}

QRectF Mm(double x, double y, double w, double h, double dotsPerMm)
{
    return QRectF(x * dotsPerMm, y * dotsPerMm, w * dotsPerMm, h * dotsPerMm);
}

} // namespace

QFont ReportFont(double pointSize)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(pointSize);
    // QFontInfo describes the font really matched, so this catches a system that substitutes a
    // proportional face and would break the report's columns.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(pointSize);
    }
    return font;
}

void PaintInfoPage(QPainter &painter, double dotsPerMm, const InfoPage &page)
{
    painter.save();
    if (!page.dataMatrix.isNull()) {
        const QRectF box = Mm(1, 1, 39, 31, dotsPerMm);
        // A square picture becomes 31 x 31 mm and is centred with (39 - 31) / 2 = 4 mm free on
        // either side.
        QSizeF fit = QSizeF(page.dataMatrix.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF at(box.topLeft() + QPointF((box.width() - fit.width()) / 2, (box.height() - fit.height()) / 2),
                        fit);
        painter.drawImage(at, page.dataMatrix);
    }

    const QRectF eanBox = Mm(152, 1, 38.4, 25, dotsPerMm);
    const QImage ean = Ean13Image(page.eanDigits, eanBox.size().toSize());
    if (!ean.isNull())
        painter.drawImage(eanBox.topLeft(), ean);

    painter.setFont(ReportFont(kTextPoints));
    painter.setPen(Qt::black);
    painter.drawText(Mm(0, 44, 190, 203, dotsPerMm), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, page.text);
    painter.restore();
}

bool PrintInfoPage(QPagedPaintDevice &device, const InfoPage &page)
{
    // Set before begin(), so that the painter starts with these margins.
    device.setPageLayout(InfoPageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter starts at the printable corner of the page.
    PaintInfoPage(painter, device.logicalDpiX() / 25.4, page);
    return painter.end();
}

QImage InfoPageImage(const InfoPage &page, double dotsPerMm)
{
    const QSizeF sheet = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // At 10 dots per millimetre the sheet is 2100 x 2970 pixels.
    QImage image(int(std::lround(sheet.width() * dotsPerMm)), int(std::lround(sheet.height() * dotsPerMm)),
                 QImage::Format_RGB32);
    // The resolution gives the fonts their size in points.
    image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(kLeftMm * dotsPerMm, kTopMm * dotsPerMm);
    PaintInfoPage(painter, dotsPerMm, page);
    return image;
}
