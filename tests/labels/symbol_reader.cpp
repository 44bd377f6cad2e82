#include "labels/symbol_reader.h"

#include <QPainter>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

QList<QByteArray> ReadSymbols(const QImage &image, SymbolFormat format)
{
    QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    {
        QPainter p(&framed);
        p.drawImage(20, 20, image);
    }
    const QImage grey = framed.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format == SymbolFormat::DataMatrix ? ZXing::BarcodeFormat::DataMatrix
                     : format == SymbolFormat::Ean13    ? ZXing::BarcodeFormat::EAN13
                                                        : ZXing::BarcodeFormat::Code39);
    hints.setTryHarder(true);
    QList<QByteArray> found;
    for (const ZXing::Result &r : ZXing::ReadBarcodes(view, hints)) {
        if (r.isValid())
            found << QByteArray::fromStdString(r.symbologyIdentifier() + r.text());
    }
    return found;
}

QByteArray ReadSymbol(const QImage &image, SymbolFormat format)
{
    const QList<QByteArray> all = ReadSymbols(image, format);
    return all.size() == 1 ? all.front() : QByteArray();
}
