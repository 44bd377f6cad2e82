#include "info/ean13_image.h"

#include "labels/core/symbols.h"

QImage Ean13Image(const QString &digits, QSize size)
{
    // The encoder would make an EAN-8 or an add-on of fewer digits.
    if ((digits.size() != 12 && digits.size() != 13) || size.isEmpty())
        return QImage();
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QImage();
    // A wrong check digit gives an empty symbol, and so no image.
    return labels::LinearImage(labels::EncodeEan13(digits), size);
}
