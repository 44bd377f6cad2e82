#pragma once
#include "labels/symbol_reader.h"
#include "support/test_text.h"

#include <QImage>
#include <QRectF>
#include <QString>

// What the label tests share: the example marking code with its tail, symbols read back
// with GS shown as "<GS>", and label images drawn at kDots pixels per millimetre.
namespace label_test {

// 01 + GTIN + 21 + serial: 31 characters.
inline const QString kCode = QStringLiteral("0104600000000015"
                                            "21"
                                            "abcdEFGHijklm");
// GS, 91 + key, GS, 92 + check code: 54 characters.
inline const QString kTail =
    kGs + QStringLiteral("91EE06") + kGs + QStringLiteral("92dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==");
// Pixels per millimetre of the test images (about 300 dpi).
constexpr qreal kDots = 12;

// The text with GS shown as "<GS>", so that a failure reads.
inline QString Shown(QString text)
{
    return text.replace(kGs, QStringLiteral("<GS>"));
}
inline QString Shown(const QByteArray &bytes)
{
    return Shown(QString::fromLatin1(bytes));
}

// What the one symbol of that format in the image reads ("]d2..."), GS shown as "<GS>".
inline QString Read(const QImage &image, SymbolFormat format = SymbolFormat::DataMatrix)
{
    return Shown(ReadSymbol(image, format));
}

// Whether any pixel of the rectangle (mm) of an image drawn at kDots is dark.
inline bool Inked(const QImage &image, const QRectF &mm)
{
    const QRect r = QRectF(mm.topLeft() * kDots, mm.size() * kDots).toRect() & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace label_test
