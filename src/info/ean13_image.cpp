#include "info/ean13_image.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

struct SymbolFree {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolFree>;

// zint draws a module 2 * scale pixels wide.
Symbol Encode(const QByteArray &digits, float scale, float height)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        return nullptr;
    symbol->symbology = BARCODE_EANX;
    symbol->show_hrt = 1;
    symbol->scale = scale;
    if (height > 0)
        symbol->height = height;
    const int rc = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char *>(digits.constData()),
                                              int(digits.size()), 0);
    // A warning still draws the symbol; an error (a wrong check digit, too many digits) draws none.
    if (rc >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        return nullptr;
    return symbol;
}

QImage Bitmap(const zint_symbol &symbol)
{
    // RGB triples, row after row.
    const int w = symbol.bitmap_width;
    const int h = symbol.bitmap_height;
    QImage image(w, h, QImage::Format_RGB32);
    const unsigned char *p = symbol.bitmap;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x, p += 3)
            line[x] = qRgb(p[0], p[1], p[2]);
    }
    return image;
}

} // namespace

QImage Ean13Image(const QString &digits, QSize size)
{
    // zint would make an EAN-8 or an add-on of fewer digits.
    if ((digits.size() != 12 && digits.size() != 13) || size.isEmpty())
        return QImage();
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QImage();
    const QByteArray data = digits.toLatin1();

    // The widest whole number of pixels per module that fits, so every bar keeps its
    // width; then the bars are made as tall as the height allows.
    const Symbol narrow = Encode(data, 0.5f, 0);
    if (!narrow)
        return QImage();
    const int module = std::max(1, size.width() / narrow->bitmap_width);
    const float scale = 0.5f * float(module);
    Symbol symbol = Encode(data, scale, 0);
    if (!symbol)
        return QImage();
    const float pixelsPerX = 2 * scale;
    const float barHeight = symbol->height + float(size.height() - symbol->bitmap_height) / pixelsPerX;
    if (barHeight >= 10 && barHeight != symbol->height) {
        if (Symbol taller = Encode(data, scale, barHeight))
            symbol = std::move(taller);
    }

    const QImage drawn = Bitmap(*symbol);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (drawn.width() <= size.width()) {
        // Centred, stretched only in height.
        painter.drawImage(QRect((size.width() - drawn.width()) / 2, 0, drawn.width(), size.height()), drawn);
    } else {
        // Too narrow for a pixel per module: squeezed as it comes.
        painter.drawImage(QRect(QPoint(0, 0), size), drawn);
    }
    return image;
}
