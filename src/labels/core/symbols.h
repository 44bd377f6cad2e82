#pragma once
#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <vector>

class QImage;
class QPainter;
class QSize;

// Bar-code symbols made with zint and kept as vectors: black rectangles and the
// human-readable texts in module units, painted black on white into any rectangle.
namespace labels {

// The first byte of a DataMatrix text that asks for FNC1 first (a GS1 DataMatrix).
constexpr char kFnc1First = char(0xE8);
// The group separator, a data character inside a symbol.
constexpr char kGroupSeparator = char(0x1D);

struct SymbolText {
    QPointF pos;    // baseline position (x by halign)
    qreal size = 0; // font height in module units
    int halign = 0; // 0 centre, 1 left, 2 right
    QString text;
};

struct Symbol {
    // The encoder's message when it refused the data; the symbol is then empty.
    QString error;
    // The whole symbol with its texts, in module units.
    QSizeF size;
    QVector<QRectF> bars;
    QVector<SymbolText> texts;
    // Modules across and down of a matrix symbol (0 for linear ones).
    int columns = 0;
    int rows = 0;
    // A placeholder of DeferredDataMatrices: the number of its noted text, -1 for a real symbol.
    int deferred = -1;

    bool IsEmpty() const { return bars.isEmpty(); }
};

// The bytes of a symbol text kept as a QString: a leading U+00E8 is the FNC1-first
// byte, every other character goes as the program's ANSI code page (cp1251), so a
// character outside ASCII reaches the encoder, which refuses it, instead of '?'.
QByteArray SymbolBytes(const QString &text);

// DataMatrix ECC 200, forced square, no text. A leading kFnc1First makes a GS1
// DataMatrix (FNC1 first); every further byte is data and each GS stays the data
// character GS. Without it the bytes make a plain DataMatrix ("00" + SSCC).
// FNC1 first needs the text in GS1 element form (each GS-separated part starting
// with two AI digits, as every marking code is) and of the 82 characters of GS1's
// set 82 besides GS; any other text after 0xE8 is refused, never made a symbol
// without FNC1.
Symbol EncodeDataMatrix(const QByteArray &text);
// The encoder's message for a text EncodeDataMatrix refuses, empty when it makes a
// symbol: the same encoding without drawing it, for checking many texts at once.
QString DataMatrixFault(const QByteArray &text);
// EncodeDataMatrix and DataMatrixFault of many texts, spread over the cores; the results
// are in the texts' order, the same as one by one.
std::vector<Symbol> EncodeDataMatrices(const std::vector<QByteArray> &texts);
std::vector<QString> DataMatrixFaults(const std::vector<QByteArray> &texts);

// While one lives on a thread, EncodeDataMatrix there only notes its text and returns a
// placeholder, so that a run can ask its value sources for many labels first and have
// their symbols encoded over the cores at once (EncodeNoted), then take each (Take).
class DeferredDataMatrices
{
public:
    DeferredDataMatrices();
    ~DeferredDataMatrices();
    DeferredDataMatrices(const DeferredDataMatrices &) = delete;
    DeferredDataMatrices &operator=(const DeferredDataMatrices &) = delete;

    // Encodes the texts noted since the last call; later texts are noted anew.
    void EncodeNoted();
    // The encoded symbol of a placeholder (moved out: each is taken once), any other as it is.
    Symbol Take(Symbol s);

private:
    friend Symbol EncodeDataMatrix(const QByteArray &text);
    // The placeholder of text from the one open on this thread; false when none is.
    static bool Note(const QByteArray &text, Symbol &placeholder);

    std::vector<QByteArray> m_texts;
    std::vector<Symbol> m_symbols;
    DeferredDataMatrices *m_outer = nullptr;
};

// Whether a DataMatrix text asks for GS1 (starts with kFnc1First) and holds a data
// character GS1 does not carry: one outside set 82 and not GS (Cyrillic, a blank, a TAB).
bool HoldsNonGs1Characters(const QByteArray &text);
// QR code of the bytes, encoding chosen by the encoder, with error-correction level H
// and the quiet zone of `quietZone` modules inside the symbol (its columns and rows
// count the zone too), so it paints as a phone camera needs it.
Symbol EncodeQrCode(const QByteArray &text, int quietZone = 4);
// EAN-13 from 12 or 13 digits (the check digit is computed by the encoder and
// checked when given), with the digits under the bars.
Symbol EncodeEan13(const QString &digits);
// Code 39 with the text under the bars.
Symbol EncodeCode39(const QString &text);
// GS1-128 of a text in GS1 element form, as a GS1 DataMatrix takes it after kFnc1First
// (AI digits and their data, a GS after an element of variable length): "00" + SSCC is the
// SSCC with its AI. The elements in brackets, "(00)046...", stand under the bars.
Symbol EncodeGs1_128(const QByteArray &elements);

// Paints s black on white into target, scaled proportionally and centred when
// keepAspect, else stretched. The painter's transform may be anything (PDF
// pages in mm stay vectors).
void PaintSymbol(QPainter &painter, const Symbol &s, const QRectF &target, bool keepAspect = true,
                 Qt::Alignment align = Qt::AlignCenter);

// A white image of side `side` pixels with the matrix symbol drawn at the largest
// whole number of pixels per module from the top-left corner, so every module is
// exact. A null image for an empty symbol.
QImage MatrixImage(const Symbol &s, int side);

// A white image of `size` with the linear symbol centred across at the largest whole
// number of pixels per module, so every bar keeps its width, the bars stretched to the
// height and the texts under them. A box narrower than a pixel per module gets the
// symbol squeezed in. A null image for an empty symbol or size.
QImage LinearImage(const Symbol &s, QSize size);

} // namespace labels
