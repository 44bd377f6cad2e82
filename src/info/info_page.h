#pragma once
#include <QFont>
#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The printed page of the code-information window: one A4 page (margins left 10,
// top 10, bottom 20 mm) with the code's DataMatrix picture, its EAN-13 and the
// report's text.
struct InfoPage {
    QImage dataMatrix; // drawn at 1, 1 mm into 39 x 31 mm, proportions kept
    QString eanDigits; // EAN-13 at 152, 1 mm, 38.4 x 25 mm; none when empty
    QString text;      // at 0, 44 mm, 190 x 203 mm, black Courier New
};

// The report's monospaced font: Courier New, else the system's fixed font.
QFont ReportFont(double pointSize);

// Paints the page with `painter`, whose origin is the page's printable corner and
// which draws `dotsPerMm` device pixels per millimetre.
void PaintInfoPage(QPainter &painter, double dotsPerMm, const InfoPage &page);
// Lays the device out as the page (A4 with the margins) and paints the page on it;
// false when the device can't be painted.
bool PrintInfoPage(QPagedPaintDevice &device, const InfoPage &page);
// The whole A4 sheet, margins included, on white at `dotsPerMm`.
QImage InfoPageImage(const InfoPage &page, double dotsPerMm);
