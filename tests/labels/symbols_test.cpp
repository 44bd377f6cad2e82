// Symbols as a scanner reads them back.
#include "labels/core/symbols.h"
#include "labels/symbol_reader.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <gtest/gtest.h>
#include <zint.h>

using namespace labels;

namespace {

const QByteArray kGsBytes("\x1d");
const QByteArray kFnc1("\xE8");
// 01 + GTIN + 21 + serial: 31 characters.
const QByteArray kSymbolCode = "0104600000000015"
                               "21"
                               "abcdEFGHijklm";
const QByteArray kTail9192 = kGsBytes
                             + "91"
                               "EE06"
                             + kGsBytes
                             + "92"
                               "dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==";

QByteArray ShownBytes(QByteArray bytes)
{
    return bytes.replace('\x1d', "<GS>");
}

// The modules of a matrix symbol, a row of '#' (dark) and '.' per line.
QStringList Modules(const Symbol &s)
{
    QStringList rows(s.rows, QString(s.columns, QLatin1Char('.')));
    const qreal module = s.size.width() / s.columns;
    for (const QRectF &r : s.bars)
        for (int y = qRound(r.top() / module); y < qRound(r.bottom() / module); ++y)
            for (int x = qRound(r.left() / module); x < qRound(r.right() / module); ++x)
                rows[y][x] = QLatin1Char('#');
    return rows;
}

// The same from zint's own vector output of the text in zint's input form.
QStringList ZintModules(const QByteArray &input, bool gs1)
{
    zint_symbol *z = ZBarcode_Create();
    z->symbology = BARCODE_DATAMATRIX;
    z->option_3 = DM_SQUARE;
    z->input_mode = gs1 ? GS1_MODE : DATA_MODE;
    if (gs1)
        z->output_options |= GS1_GS_SEPARATOR;
    QStringList rows;
    const auto *data = reinterpret_cast<const unsigned char *>(input.constData());
    if (ZBarcode_Encode_and_Buffer_Vector(z, data, int(input.size()), 0) < ZINT_ERROR) {
        rows = QStringList(z->rows, QString(z->width, QLatin1Char('.')));
        const float module = z->vector->width / float(z->width);
        for (const zint_vector_rect *r = z->vector->rectangles; r; r = r->next)
            for (int y = qRound(r->y / module); y < qRound((r->y + r->height) / module); ++y)
                for (int x = qRound(r->x / module); x < qRound((r->x + r->width) / module); ++x)
                    rows[y][x] = QLatin1Char('#');
    }
    ZBarcode_Delete(z);
    return rows;
}

} // namespace

// A leading 0xE8 makes a GS1 DataMatrix: FNC1 first, every GS kept where the text has
// it (none added after fixed-length elements, none dropped after them), square.
TEST(DataMatrixSymbol, ReadsBackAsTheTextWithGs1Framing)
{
    struct Case {
        const char *what;
        QByteArray text;
        QByteArray read;
    };
    const QByteArray special = "0104600000000015"
                               "21"
                               "!\"%&'()*+,-./:;<=>?_";
    const Case cases[] = {
        {"tail 91 and 92", kFnc1 + kSymbolCode + kTail9192, "]d2" + kSymbolCode + kTail9192},
        {"code without tail", kFnc1 + kSymbolCode, "]d2" + kSymbolCode},
        {"short tail 93", kFnc1 + kSymbolCode + kGsBytes + "93AbC1", "]d2" + kSymbolCode + kGsBytes + "93AbC1"},
        {"fixed-length element between separators",
         kFnc1
             + "0104600000000015"
               "21"
               "ser"
             + kGsBytes + "3103000123" + kGsBytes + "93AbC1",
         "]d2"
         "0104600000000015"
         "21"
         "ser"
             + kGsBytes + "3103000123" + kGsBytes + "93AbC1"},
        {"fixed-length element last",
         kFnc1
             + "0104600000000015"
               "21"
               "ser"
             + kGsBytes + "3103000123",
         "]d2"
         "0104600000000015"
         "21"
         "ser"
             + kGsBytes + "3103000123"},
        {"serial of GS1 special characters", kFnc1 + special + kGsBytes + "93AbC1",
         "]d2" + special + kGsBytes + "93AbC1"},
        {"GTIN element followed by a separator", kFnc1 + "0104600000000015" + kGsBytes + "21abc",
         "]d2"
         "0104600000000015"
             + kGsBytes + "21abc"},
        {"SSCC without FNC1",
         "00"
         "046000000000000017",
         "]d1"
         "00"
         "046000000000000017"},
    };
    for (const Case &c : cases) {
        const Symbol s = EncodeDataMatrix(c.text);
        ASSERT_TRUE(s.error.isEmpty()) << c.what << ": " << s.error;
        EXPECT_EQ(s.columns, s.rows) << c.what;
        EXPECT_EQ(ShownBytes(ReadSymbol(MatrixImage(s, 720), SymbolFormat::DataMatrix)), ShownBytes(c.read)) << c.what;
    }
    // Without its tail the same code needs a smaller symbol.
    EXPECT_LT(EncodeDataMatrix(kFnc1 + kSymbolCode).columns, EncodeDataMatrix(kFnc1 + kSymbolCode + kTail9192).columns);
}

// A symbol's rectangles cover exactly the dark modules of the encoder's own drawing: a
// scanner's error correction would still read a symbol with a few modules wrong.
TEST(DataMatrixSymbol, RectanglesCoverExactlyTheEncodersModules)
{
    struct Case {
        QByteArray text;
        QByteArray zintInput;
        bool gs1;
    };
    const Case cases[] = {
        {kFnc1 + kSymbolCode + kTail9192,
         "[01]04600000000015[21]abcdEFGHijklm[91]EE06[92]dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==", true},
        {kFnc1 + kSymbolCode, "[01]04600000000015[21]abcdEFGHijklm", true},
        {"00046000000000000017", "00046000000000000017", false},
    };
    for (const Case &c : cases) {
        const Symbol s = EncodeDataMatrix(c.text);
        ASSERT_TRUE(s.error.isEmpty()) << s.error;
        const QStringList expected = ZintModules(c.zintInput, c.gs1);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Modules(s).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n'))) << ShownBytes(c.text);
        // Runs of equal columns in neighbouring rows are one rectangle.
        const qsizetype runs = (QLatin1Char('.') + expected.join(QLatin1Char('.'))).count(QStringLiteral(".#"));
        EXPECT_LT(s.bars.size(), runs);
    }
}

// What the encoder cannot carry gives a message and no symbol, never a wrong one.
TEST(DataMatrixSymbol, RefusedTextGivesTheEncodersMessage)
{
    const QByteArray refused[] = {
        kFnc1
            + "0104600000000015"
              "21"
              "ser\xC0",                             // a byte above 127
        kFnc1 + kSymbolCode + kGsBytes + "tail\xC0", // the same after a segment that is no element
        kFnc1,                                       // nothing at all
        QByteArray(),
        QByteArray(4000, '7'), // too long for any size
    };
    for (const QByteArray &text : refused) {
        const Symbol s = EncodeDataMatrix(text);
        EXPECT_FALSE(s.error.isEmpty()) << ShownBytes(text);
        EXPECT_TRUE(s.IsEmpty()) << ShownBytes(text);
        EXPECT_TRUE(MatrixImage(s, 720).isNull());
    }
    EXPECT_TRUE(EncodeDataMatrix(kFnc1
                                 + "0104600000000015"
                                   "21"
                                   "ser\xC0")
                    .error.contains(QStringLiteral("250")));
}

// Many texts at once, as a run checks and encodes its labels over the cores: each result
// is the one of its own text, refusals included, in the texts' order.
TEST(DataMatrixSymbol, ManyTextsGiveWhatEachGivesAlone)
{
    std::vector<QByteArray> texts;
    for (int i = 0; i < 300; ++i) {
        const QByteArray serial = QByteArray::number(i).rightJustified(13, 'x');
        switch (i % 5) {
        case 0: texts.push_back(kFnc1 + "0104600000000015" + "21" + serial + kTail9192); break;
        case 1: texts.push_back(kFnc1 + "0104600000000015" + "21" + serial); break;
        case 2: texts.push_back("00" + serial); break;                                    // plain data, no FNC1
        case 3: texts.push_back(kFnc1 + "0104600000000015" + "21" + serial + "À"); break; // refused
        default: texts.push_back(i % 2 ? QByteArray() : QByteArray(4000, '7')); break;    // refused
        }
    }
    const std::vector<Symbol> symbols = EncodeDataMatrices(texts);
    const std::vector<QString> faults = DataMatrixFaults(texts);
    ASSERT_EQ(symbols.size(), texts.size());
    ASSERT_EQ(faults.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const Symbol alone = EncodeDataMatrix(texts[i]);
        EXPECT_EQ(symbols[i].error, alone.error) << i;
        EXPECT_EQ(symbols[i].bars, alone.bars) << i;
        EXPECT_EQ(symbols[i].columns, alone.columns) << i;
        EXPECT_EQ(faults[i], DataMatrixFault(texts[i])) << i;
        EXPECT_EQ(faults[i].isEmpty(), i % 5 < 3) << i;
    }
}

// While a deferral is open, EncodeDataMatrix notes texts and gives placeholders; each
// placeholder is taken as the symbol of its own text once the noted texts are encoded,
// also texts noted after an earlier encoding. Without one, symbols are made at once.
TEST(DataMatrixSymbol, DeferredSymbolsAreTakenForTheirOwnTexts)
{
    std::vector<QByteArray> texts;
    for (int i = 0; i < 100; ++i)
        texts.push_back(kFnc1 + "0104600000000015" + "21" + QByteArray::number(i * 7919).rightJustified(13, '0'));
    texts.push_back(QByteArray()); // refused
    std::vector<Symbol> placeholders;
    {
        DeferredDataMatrices deferred;
        for (size_t i = 0; i < 60; ++i)
            placeholders.push_back(EncodeDataMatrix(texts[i]));
        deferred.EncodeNoted();
        for (size_t i = 60; i < texts.size(); ++i)
            placeholders.push_back(EncodeDataMatrix(texts[i]));
        for (const Symbol &p : placeholders) {
            EXPECT_TRUE(p.IsEmpty());
            EXPECT_GE(p.deferred, 0);
        }
        deferred.EncodeNoted();
        // Taken in another order than noted.
        for (size_t i = texts.size(); i-- > 0;) {
            const Symbol taken = deferred.Take(placeholders[i]);
            const Symbol alone = EncodeDataMatrix(texts[i]);
            EXPECT_GE(alone.deferred, 0) << "still deferred inside the scope";
            EXPECT_EQ(taken.deferred, -1) << i;
            EXPECT_EQ(Modules(taken), Modules(EncodeDataMatrices({texts[i]}).front())) << i;
            EXPECT_EQ(taken.error.isEmpty(), i + 1 < texts.size()) << i;
        }
        // A real symbol passes as it is.
        const Symbol real = EncodeDataMatrices({texts[0]}).front();
        EXPECT_EQ(deferred.Take(real).bars, real.bars);
    }
    const Symbol after = EncodeDataMatrix(texts[0]);
    EXPECT_EQ(after.deferred, -1);
    EXPECT_FALSE(after.IsEmpty());
}

// After 0xE8 only GS1 data makes a symbol: a character outside GS1's set 82 (besides GS),
// or text that is not GS1 elements, is refused, never made a symbol without FNC1.
TEST(DataMatrixSymbol, TextOutsideGs1IsRefused)
{
    const QByteArray serial = "0104600000000015"
                              "21";
    const struct {
        QByteArray text;
        const char *error; // the start of the message
    } cases[] = {
        {serial + "ab[d", "Error: character '[' is not in the GS1 character set"},
        {serial + "ab]d", "Error: character ']' is not in the GS1 character set"},
        {serial + "ab d", "Error: character 0x20 is not in the GS1 character set"},
        {serial + "a\tbd", "Error: character 0x09 is not in the GS1 character set"},
        {serial + "abcd" + kGsBytes + "93a#b", "Error: character '#' is not in the GS1 character set"},
        {serial + "ab@d", "Error: character '@' is not in the GS1 character set"},
        {serial + "ab~\x7f", "Error: character '~' is not in the GS1 character set"},
        {"AAA", "Error: a GS1 data element must start"},
        {kSymbolCode + kGsBytes + "tail", "Error: a GS1 data element must start"},
        {kSymbolCode + kGsBytes, "Error: a GS1 data element must start"},
    };
    for (const auto &c : cases) {
        const Symbol s = EncodeDataMatrix(kFnc1 + c.text);
        EXPECT_TRUE(s.error.startsWith(QString::fromLatin1(c.error))) << ShownBytes(c.text) << ": " << s.error;
        EXPECT_TRUE(s.IsEmpty()) << ShownBytes(c.text);
        // The check without drawing says the same.
        EXPECT_EQ(DataMatrixFault(kFnc1 + c.text), s.error) << ShownBytes(c.text);
    }
    EXPECT_TRUE(DataMatrixFault(kFnc1 + kSymbolCode + kTail9192).isEmpty());
    EXPECT_TRUE(DataMatrixFault("00"
                                "046000000000000017")
                    .isEmpty());
    // Without 0xE8 any ASCII is a plain symbol.
    EXPECT_EQ(ReadSymbol(MatrixImage(EncodeDataMatrix("a[b c"), 720), SymbolFormat::DataMatrix), "]d1a[b c");
}

TEST(DataMatrixSymbol, SymbolBytesKeepTheFnc1MarkerAndRefuseCyrillic)
{
    EXPECT_EQ(SymbolBytes(QChar(0xE8) + QStringLiteral("0104600000000015")), kFnc1 + "0104600000000015");
    EXPECT_EQ(SymbolBytes(QStringLiteral("00123")), QByteArray("00123"));
    EXPECT_FALSE(
        EncodeDataMatrix(SymbolBytes(QChar(0xE8) + QStringLiteral("0104600000000015") + QStringLiteral("21жук")))
            .error.isEmpty());
}

// Linear bar codes carry their digits under the bars and read back when painted into
// any box, also one of another shape (stretched).
TEST(LinearSymbol, Ean13AndCode39ReadBack)
{
    const Symbol ean = EncodeEan13(QStringLiteral("4600000000015"));
    ASSERT_TRUE(ean.error.isEmpty()) << ean.error;
    EXPECT_FALSE(ean.texts.isEmpty());
    const Symbol code39 = EncodeCode39(QStringLiteral("ABC-123"));
    ASSERT_TRUE(code39.error.isEmpty()) << code39.error;
    for (const QSize box : {QSize(600, 300), QSize(400, 400)}) {
        QImage image(box, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        PaintSymbol(p, ean, QRectF(0, 0, box.width(), box.height()), false);
        p.end();
        EXPECT_EQ(ReadSymbol(image, SymbolFormat::Ean13), QByteArray("]E04600000000015"));
        image.fill(Qt::white);
        p.begin(&image);
        PaintSymbol(p, code39, QRectF(0, 0, box.width(), box.height()), false);
        p.end();
        EXPECT_EQ(ReadSymbol(image, SymbolFormat::Code39), QByteArray("]A0ABC-123"));
    }
    // Twelve digits get their check digit; a wrong one and letters are refused.
    EXPECT_TRUE(EncodeEan13(QStringLiteral("460000000001")).error.isEmpty());
    EXPECT_FALSE(EncodeEan13(QStringLiteral("4600000000016")).error.isEmpty());
    EXPECT_FALSE(EncodeEan13(QStringLiteral("46000000000X")).error.isEmpty());
}

// GS1-128 takes GS1 elements as the GS1 DataMatrix does: read back with FNC1 first ("]C1")
// and the AI in brackets under the bars; a text that is not GS1 is refused.
TEST(LinearSymbol, Gs1_128ReadsBackAsGs1)
{
    const struct {
        QByteArray elements;
        QByteArray read; // what the scanner reports
        QString under;   // the text under the bars
    } cases[] = {
        {"00046098765000000018", "]C100046098765000000018", QStringLiteral("(00)046098765000000018")},
        {"0104600000000015"
         "21abc\x1d"
         "93xy",
         "]C10104600000000015"
         "21abc\x1d"
         "93xy",
         QStringLiteral("(01)04600000000015(21)abc(93)xy")},
    };
    for (const auto &c : cases) {
        const Symbol s = EncodeGs1_128(c.elements);
        ASSERT_TRUE(s.error.isEmpty()) << s.error;
        ASSERT_EQ(s.texts.size(), 1);
        EXPECT_EQ(s.texts[0].text, c.under);
        const QImage image = LinearImage(s, QSize(900, 200));
        EXPECT_EQ(ReadSymbol(image, SymbolFormat::Code128), c.read);
    }
    for (const QByteArray &refused :
         {QByteArray("00 04609876500000001"), QByteArray("SSCC"), QByteArray("0004609876500000001\xC0")})
        EXPECT_FALSE(EncodeGs1_128(refused).error.isEmpty()) << ShownBytes(refused);
}

// The picture of a linear symbol keeps every bar on whole pixels at any box width (a
// scan line across the bars is black and white only, each module the same number of
// pixels, the symbol centred), fills the box and reads back. Boxes narrower than the
// symbol's modules get it squeezed.
TEST(LinearSymbol, ImageHasWholePixelsPerModule)
{
    const Symbol ean = EncodeEan13(QStringLiteral("4600000000015"));
    ASSERT_TRUE(ean.error.isEmpty()) << ean.error;
    const int modules = qCeil(ean.size.width());
    for (const QSize box : {QSize(129, 64), QSize(113, 40), QSize(250, 90), QSize(400, 400), QSize(600, 150)}) {
        const QImage image = LinearImage(ean, box);
        ASSERT_EQ(image.size(), box);
        EXPECT_EQ(ReadSymbol(image, SymbolFormat::Ean13), QByteArray("]E04600000000015")) << box.width();
        const int perModule = box.width() / modules;
        const int left = (box.width() - modules * perModule) / 2;
        QString expected(box.width(), QLatin1Char('.'));
        for (const QRectF &bar : ean.bars)
            for (int x = int(bar.left()) * perModule; x < int(bar.right()) * perModule; ++x)
                expected[left + x] = QLatin1Char('#');
        const int y = box.height() / 4;
        QString line;
        for (int x = 0; x < box.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            line += p == qRgb(0, 0, 0)         ? QLatin1Char('#')
                    : p == qRgb(255, 255, 255) ? QLatin1Char('.')
                                               : QLatin1Char('?');
        }
        EXPECT_EQ(line, expected) << box.width();
    }
    const QImage squeezed = LinearImage(ean, QSize(80, 40));
    EXPECT_EQ(squeezed.size(), QSize(80, 40));
    EXPECT_TRUE(LinearImage(Symbol(), QSize(129, 64)).isNull());
    EXPECT_TRUE(LinearImage(ean, QSize()).isNull());
}
