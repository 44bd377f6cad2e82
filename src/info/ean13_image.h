#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The EAN-13 symbol of `digits` (12 digits, or 13 with a right check digit) with its
// digits shown below the bars, stretched to `size` on white. Empty digits, digits
// that make no EAN-13, or an empty size give an empty (null) image.
QImage Ean13Image(const QString &digits, QSize size);
