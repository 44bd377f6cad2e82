#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The EAN-13 symbol of `digits` (12 digits, or 13 with a right check digit) with its
// digits shown below the bars, drawn into `size` on white. Digits that make no
// EAN-13 (none, another count, a wrong check digit) or an empty size give an empty
// (null) image.
QImage Ean13Image(const QString &digits, QSize size);
