#pragma once
#include <QImage>
#include <QList>
#include <QString>

// The pages of a PDF file the program printed, drawn as images at `dotsPerMm` pixels per
// millimetre, so the symbols on them can be read. Only filled paths are drawn (what
// symbols, frames and pictures are made of); text and images are left out.
QList<QImage> PdfPageImages(const QString &path, qreal dotsPerMm = 12);
