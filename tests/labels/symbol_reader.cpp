/*
 * Reads bar codes back out of a rendered QImage with ZXing, so a test can compare what was drawn
 * with what was meant. Every reader goes through Results, which frames the image, turns it grey
 * and keeps the valid hits of one format. ReadSymbols puts the symbology identifier before each
 * text, while ReadGs1Symbol splits the text into bracketed elements.
 */
#include "labels/symbol_reader.h"

#include <QPainter>

// Must stand before the ZXing include: it makes text() a UTF-8 std::string, which fromStdString
// needs.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace {

ZXing::BarcodeFormat FormatOf(SymbolFormat format)
{
    switch (format) {
    case SymbolFormat::DataMatrix: return ZXing::BarcodeFormat::DataMatrix;
    case SymbolFormat::Ean13: return ZXing::BarcodeFormat::EAN13;
    case SymbolFormat::Code39: return ZXing::BarcodeFormat::Code39;
    case SymbolFormat::Code128: return ZXing::BarcodeFormat::Code128;
    }
    return ZXing::BarcodeFormat::None;
}

std::vector<ZXing::Result> Results(const QImage &image, SymbolFormat format)
{
    QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    {
        // The inner scope ends the painter before framed is converted.
        QPainter p(&framed);
        p.drawImage(20, 20, image);
    }
    const QImage grey = framed.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into grey, so grey must outlive the decoding; the stride is passed
    // because QImage pads its rows.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(FormatOf(format));
    hints.setTryHarder(true);
    std::vector<ZXing::Result> valid;
    for (const ZXing::Result &r : ZXing::ReadBarcodes(view, hints))
        if (r.isValid())
            valid.push_back(r);
    return valid;
}

} // namespace

QByteArray ReadGs1Symbol(const QImage &image, SymbolFormat format)
{
    const std::vector<ZXing::Result> all = Results(image, format);
    if (all.size() != 1 || all.front().contentType() != ZXing::ContentType::GS1)
        return QByteArray();
    // The elements of fixed length, then one of variable length up to a GS.
    const QByteArray data = QByteArray::fromStdString(all.front().text());
    QByteArray shown;
    qsizetype at = 0;
    while (at + 2 <= data.size()) {
        const QByteArray ai = data.mid(at, 2);
        const int length = ai == "00" ? 18 : ai == "01" ? 14 : -1;
        // For "0104600000000015" "21abc" GS "93xy", 01 ends at 16, 21 at the GS at 21, and 93
        // finds no GS, so it runs to the end.
        qsizetype end = length < 0 ? data.indexOf('\x1d', at + 2) : at + 2 + length;
        if (end < 0 || end > data.size())
            end = data.size();
        shown += '(' + ai + ')' + data.mid(at + 2, end - at - 2);
        at = end < data.size() && data[end] == '\x1d' ? end + 1 : end;
    }
    return shown;
}

QList<QByteArray> ReadSymbols(const QImage &image, SymbolFormat format)
{
    QList<QByteArray> found;
    for (const ZXing::Result &r : Results(image, format))
        found << QByteArray::fromStdString(r.symbologyIdentifier() + r.text());
    return found;
}

QByteArray ReadSymbol(const QImage &image, SymbolFormat format)
{
    const QList<QByteArray> all = ReadSymbols(image, format);
    return all.size() == 1 ? all.front() : QByteArray();
}
