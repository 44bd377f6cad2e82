#include "info/ean13_image.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

struct SymbolFree {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

QImage Ean13Image(const QString &digits, QSize size)
{
    if (digits.isEmpty() || size.isEmpty())
        return QImage();
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QImage();

    std::unique_ptr<zint_symbol, SymbolFree> symbol(ZBarcode_Create());
    if (!symbol)
        return QImage();
    symbol->symbology = BARCODE_EANX;
    symbol->show_hrt = 1;
    const QByteArray data = digits.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                              int(data.size()), 0);
    // A warning still draws the symbol; an error (a wrong check digit, too many digits) draws none.
    if (rc >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        return QImage();

    // zint's bitmap is RGB triples, row after row.
    const int w = symbol->bitmap_width;
    const int h = symbol->bitmap_height;
    QImage drawn(w, h, QImage::Format_RGB32);
    const unsigned char *p = symbol->bitmap;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(drawn.scanLine(y));
        for (int x = 0; x < w; ++x, p += 3)
            line[x] = qRgb(p[0], p[1], p[2]);
    }

    // Stretched without smoothing, so every bar keeps sharp edges.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QRect(QPoint(0, 0), size), drawn);
    return image;
}
