#include "edo/core/upd_reader.h"

#include "edo/core/edo_texts.h"
#include "edo/core/upd_columns.h"
#include "edo/core/vat_rates.h"
#include "support/test_text.h"
#include "upd_fixtures.h"
#include "upd_schema.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace upd;
using namespace upd_fixtures;

namespace {

QStringList ReadRow(const UpdDocument &doc, int row)
{
    return doc.goods.Rows(row);
}

// Wraps goods lines into the smallest text the reader takes.
QString Table(const QString &lines)
{
    return U("<Файл ВерсФорм=\"5.01\"><Документ><ТаблСчФакт>") + lines + U("</ТаблСчФакт></Документ></Файл>");
}

bool WellFormed(const QString &text)
{
    pugi::xml_document doc;
    const QByteArray utf8 = text.toUtf8();
    return bool(doc.load_buffer(utf8.constData(), size_t(utf8.size())));
}

} // namespace

TEST(UpdReader, Format501SchfdopReadsHeaderPartiesGoodsAndBasis)
{
    const QString text = ReadFixture("upd_501_schfdop.xml");
    ASSERT_FALSE(text.isEmpty());
    const UpdDocument doc = ReadUpd(text, kComma);

    EXPECT_EQ(doc.version, U("5.01"));
    EXPECT_FALSE(doc.format503);
    EXPECT_FALSE(doc.fileId.has_value());
    EXPECT_EQ(doc.FinalKind(), 0);
    EXPECT_EQ(doc.turnoverIndex, 0);
    EXPECT_EQ(doc.turnoverEnabled, false);
    EXPECT_EQ(doc.senderId, U("2BM-7701234567-770101001"));
    EXPECT_EQ(doc.receiverId, U("2BM-7709876543-770901001"));
    EXPECT_EQ(doc.number, U("A-17"));
    EXPECT_EQ(doc.date, QDate(2024, 1, 15));

    // A person: the 12 digits, the KPP hidden, the name in three parts; the address from parts.
    ASSERT_TRUE(doc.seller.has_value());
    EXPECT_EQ(doc.seller->inn, U("500100732259"));
    EXPECT_EQ(doc.seller->kppVisible, false);
    EXPECT_EQ(doc.seller->name, U("Иванов Иван Иванович"));
    EXPECT_EQ(doc.seller->address, edo::KodRegion(77) + U(", 101000, Москва, ул. Тверская, д.1"));
    ASSERT_TRUE(doc.buyer.has_value());
    EXPECT_EQ(doc.buyer->inn, U("7709876543"));
    EXPECT_EQ(doc.buyer->kpp, U("770901001"));
    EXPECT_EQ(doc.buyer->kppVisible, true);
    EXPECT_EQ(doc.buyer->name, U("ООО \"Ромашка\""));
    EXPECT_EQ(doc.buyer->address, U("г. Москва, ул. Лесная, д. 5"));

    EXPECT_EQ(doc.basis.number, U("12/3"));
    EXPECT_EQ(doc.basis.date, QDate(2023, 12, 1));
    EXPECT_EQ(doc.basis.name, U("Договор поставки"));

    ASSERT_EQ(doc.goods.RowCount(), 3);
    EXPECT_EQ(ReadRow(doc, 0), QStringList(kColumnCount, QString()));
    QStringList first(kColumnCount);
    first[kNo] = U("1");
    first[kName] = U("Кроссовки \"Бег\"");
    first[kQuantity] = U("4");
    first[kUnit] = U("796");
    first[kPrice] = U("   100,50");
    first[kCost] = U("   402,00");
    first[kRate] = U("20%");
    first[kVat] = U("    80,40");
    first[kAmount] = U("   482,40");
    first[kCodes] = U("4");
    first[kOzonId] = U("OZ-555");
    first[kProductCode] = U("A-100");
    EXPECT_EQ(ReadRow(doc, 1), first);
    // Without VAT 0,00; the product id written value-first is not taken; no codes, no count.
    QStringList second(kColumnCount);
    second[kNo] = U("2");
    second[kName] = U("Носки");
    second[kQuantity] = U("2,5");
    second[kUnit] = U("796");
    second[kPrice] = U("    10,00");
    second[kCost] = U("    25,00");
    second[kRate] = U("без НДС");
    second[kVat] = U("0,00");
    second[kAmount] = U("    25,00");
    EXPECT_EQ(ReadRow(doc, 2), second);

    // The codes first, the package after them; a quote of a code as "&quot;".
    const QString tail = U(";;\"Кроссовки &quot;Бег&quot;\";\"   100,50\";1");
    EXPECT_EQ(doc.codes,
              QStringList({U("1;\"0104600000000011215ABC&quot;1\"") + tail, U("1;\"0104600000000011215ABC2\"") + tail,
                           U("1;\"0104600000000011215ABC3\"") + tail, U("1;\"PKG0001\"") + tail}));
}

TEST(UpdReader, TurnoverAndKindFollowTheFormAndTheCircumstance)
{
    struct Case {
        const char *file;
        bool format503;
        int kind;
        int turnover;
        bool enabled;
    } cases[] = {
        // ОбстФормСЧФ 5: a primary document, "Возврат от агента".
        {"upd_501_obst5.xml", false, 1, 2, true},
        // СпОбстФДОП 00030 without ОбстФормСЧФ: "Передача на хранение", not to be chosen.
        {"upd_503_00030.xml", true, 0, 4, false},
        {"upd_502.xml", true, 0, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const UpdDocument doc = ReadUpd(ReadFixture(c.file), kComma);
        EXPECT_EQ(doc.format503, c.format503);
        EXPECT_EQ(doc.FinalKind(), c.kind);
        EXPECT_EQ(doc.turnoverIndex, c.turnover);
        EXPECT_EQ(doc.turnoverEnabled, c.enabled);
    }
}

TEST(UpdReader, Format503ReadsTheFileIdTheSignerAndItsBasis)
{
    const UpdDocument doc = ReadUpd(ReadFixture("upd_503_00030.xml"), kComma);
    EXPECT_EQ(doc.version, U("5.03"));
    EXPECT_EQ(doc.number, U("B-5"));
    EXPECT_EQ(doc.date, QDate(2024, 1, 16));
    ASSERT_TRUE(doc.fileId.has_value());
    EXPECT_EQ(doc.fileId->nameUpd, U("ON_NSCHFDOPPR"));
    EXPECT_EQ(doc.fileId->receiver, U("2BM-7709876543-770901001"));
    EXPECT_EQ(doc.fileId->sender, U("2BM-7701234567-770101001"));
    EXPECT_EQ(doc.fileId->date, U("20240115"));
    EXPECT_EQ(doc.fileId->uid, U("3f2504e0-4f89-41d3-9a0c-0305e82c3301"));
    EXPECT_EQ(doc.fileId->flags, U("0_1_0_0_0_00"));
    EXPECT_EQ(doc.fileId->surname, U("Петров"));
    EXPECT_EQ(doc.fileId->name, U("Пётр"));
    EXPECT_EQ(doc.fileId->patronymic, U("Петрович"));
    EXPECT_FALSE(doc.senderId.has_value());
    EXPECT_EQ(doc.basis.number, U("X-9"));
    EXPECT_EQ(doc.basis.date, QDate(2024, 1, 10));
    EXPECT_EQ(doc.basis.name, U("Договор хранения"));
    ASSERT_TRUE(doc.seller.has_value());
    EXPECT_EQ(doc.seller->name, U("ООО \"Вега\""));
    EXPECT_EQ(doc.seller->kpp, U("770101001"));
    EXPECT_EQ(doc.seller->address, U("г. Москва, ул. Полевая, д. 3"));
    ASSERT_EQ(doc.goods.RowCount(), 2);
    EXPECT_EQ(doc.goods.Cells(kArticle, 1), U("ART-1"));
    EXPECT_EQ(doc.goods.Cells(kVat, 1), U("    66,00"));
    EXPECT_EQ(doc.goods.Cells(kCodes, 1), U("3"));
    EXPECT_EQ(doc.codes.size(), 3);
}

TEST(UpdReader, Format502IsReadAs503AndTheExchangeIdsWin)
{
    const UpdDocument doc = ReadUpd(ReadFixture("upd_502.xml"), kComma);
    EXPECT_EQ(doc.version, U("5.02"));
    EXPECT_TRUE(doc.format503);
    ASSERT_TRUE(doc.fileId.has_value());
    EXPECT_EQ(doc.fileId->receiver, U("2BM-7709876543-770901001"));
    EXPECT_EQ(doc.senderId, U("2BM-SENDER"));
    EXPECT_EQ(doc.receiverId, U("2BM-RECEIVER"));
    EXPECT_EQ(doc.number, U("B-5"));
    EXPECT_EQ(doc.basis.number, U("X-9"));
}

TEST(UpdReader, WithoutVersionTheDocumentIsA503AndItsWholeTextTheFileId)
{
    const UpdDocument doc = ReadUpd(U("<Файл><Документ Функция=\"ДОП\"><СвСчФакт НомерДок=\"7\" ДатаДок=\"31.02.2024\">"
                                      "</СвСчФакт></Документ></Файл>"),
                                    kComma);
    EXPECT_FALSE(doc.version.has_value());
    EXPECT_TRUE(doc.format503);
    EXPECT_EQ(doc.kind, 1);
    EXPECT_EQ(doc.FinalKind(), 0); // the header without ОбстФормСЧФ sets the first kind
    EXPECT_EQ(doc.number, U("7"));
    ASSERT_TRUE(doc.date.has_value());
    EXPECT_FALSE(doc.date->isValid()); // a date that does not read: the current one
    ASSERT_TRUE(doc.fileId.has_value());
    EXPECT_TRUE(doc.fileId->nameUpd.isEmpty());
    EXPECT_FALSE(doc.fileId->receiver.has_value());
    EXPECT_EQ(doc.goods.RowCount(), 1);
    EXPECT_TRUE(doc.codes.isEmpty());
    // No header at all: the kind follows Функция only and the turnover stays.
    const UpdDocument bare = ReadUpd(U("<Файл ВерсФорм=\"5.01\"><Документ Функция=\"ДОП\"/></Файл>"), kComma);
    EXPECT_EQ(bare.FinalKind(), 1);
    EXPECT_FALSE(bare.turnoverIndex.has_value());
}

TEST(UpdReader, AddressFromParts)
{
    struct Case {
        const char *attributes;
        QString address;
    } cases[] = {
        {"КодРегион=\"77\" Индекс=\"101000\" Город=\"Москва\" Улица=\"Тверская\" Дом=\"1\"",
         edo::KodRegion(77) + U(", 101000, Москва, ул. Тверская, д.1")},
        // The index comes first in the text: the order of the address stays.
        {"Индекс=\"101000\" КодРегион=\"77\" Дом=\"1\"", edo::KodRegion(77) + U(", 101000, д.1")},
        // No region: the leading ", " stays.
        {"Индекс=\"101000\" Кварт=\"12\"", U(", 101000, к.12")},
        // A region code that is not a number names an unknown region and the reading goes on.
        {"КодРегион=\"7A\" Город=\"Тверь\"", edo::KodRegion(-1) + U(", Тверь")},
        {"", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(AdrRFText(U("<АдрРФ ") + U(c.attributes) + U("/>")), c.address);
    }
}

TEST(UpdReader, GoodsLineEdges)
{
    const UpdDocument doc = ReadUpd(
        Table(U("<СведТов НомСтр=\"1\" НаимТов=\"A &amp; B\" КолТов=\"1.5\" ЦенаТов=\"abc\">"
                "<СумНал><СумНал>1.005</СумНал></СумНал><НомУпак>P1</НомУпак><КИЗ>K1</КИЗ></СведТов>"
                // No НомСтр: the previous row goes on and its count grows.
                "<СведТов НаимТов=\"C\"><ДопСведТов><НомСредИдентТов ИдентТрансУпак=\"T1\"/></ДопСведТов></СведТов>"
                // No price, no VAT: zeros; no closing tag of a code: not a code.
                "<СведТов НомСтр=\"3\"><КИЗ>K2</СведТов>")),
        kComma);
    ASSERT_EQ(doc.goods.RowCount(), 3);
    EXPECT_EQ(doc.goods.Cells(kName, 1), U("C"));
    EXPECT_EQ(doc.goods.Cells(kQuantity, 1), U("1,5"));
    // The continuing line has no price of its own: the row's price becomes the plain zero.
    EXPECT_EQ(doc.goods.Cells(kPrice, 1), U("0,00"));
    EXPECT_EQ(doc.goods.Cells(kCodes, 1), U("3"));
    EXPECT_EQ(doc.goods.Cells(kNo, 2), U("3"));
    EXPECT_EQ(doc.goods.Cells(kPrice, 2), U("0,00"));
    EXPECT_EQ(doc.goods.Cells(kVat, 2), U("0,00"));
    EXPECT_EQ(doc.goods.Cells(kCodes, 2), QString());
    ASSERT_EQ(doc.codes.size(), 3);
    EXPECT_EQ(doc.codes.at(0), U("1;\"K1\";;\"A & B\";\"     0,00\";1"));
    EXPECT_EQ(doc.codes.at(1), U("1;\"P1\";;\"A & B\";\"     0,00\";1"));
    EXPECT_EQ(doc.codes.at(2), U("1;\"T1\";;\"C\";\"0,00\";1"));
}

TEST(UpdReader, GoodsLineMarkersAreTheirFirstPlaceInTheLine)
{
    // Each value is the text after the first place its name, '=' and '"' stand in the line,
    // within a longer name too; each package attribute in turn, and a code's quote as an entity.
    const UpdDocument doc =
        ReadUpd(Table(U("<СведТов НомСтр=\"7\" ДопКодТов=\"first\" КодТов=\"second\" НаимТов=\"N\" "
                        "НаимТов=\"M\" ЦенаТов=\"12,5\">"
                        "<КИЗ>a\"b</КИЗ><X ИдентТрансУпак=\"T1\"/><X ИдентТрансУпак=\"T2\"/><НомУпак>P1</НомУпак>"
                        "<ИнфПолФХЖ2 Идентиф=\"ID товара\" Значен=\"oz1\"/></СведТов>"
                        // The last value of a line without its closing quote runs to the line's end.
                        "<СведТов НомСтр=\"8\" НаимТов=\"open</СведТов>")),
                kComma);
    ASSERT_EQ(doc.goods.RowCount(), 3);
    EXPECT_EQ(doc.goods.Cells(kProductCode, 1), U("first"));
    EXPECT_EQ(doc.goods.Cells(kName, 1), U("N"));
    EXPECT_EQ(doc.goods.Cells(kPrice, 1), U("    12,50"));
    EXPECT_EQ(doc.goods.Cells(kOzonId, 1), U("oz1"));
    EXPECT_EQ(doc.goods.Cells(kCodes, 1), U("4"));
    EXPECT_EQ(doc.goods.Cells(kName, 2), U("open</СведТов>"));
    const QString rest = U("\";;\"N\";\"    12,50\";7");
    EXPECT_EQ(doc.codes,
              (QStringList{U("7;\"a&quot;b") + rest, U("7;\"P1") + rest, U("7;\"T1") + rest, U("7;\"T2") + rest}));
}

TEST(UpdReader, PointSeparatorKeepsThePoint)
{
    const UpdDocument doc = ReadUpd(
        Table(U("<СведТов НомСтр=\"1\" КолТов=\"2.5\" ЦенаТов=\"100.5\" СтТовБезНДС=\"1,5\"/></СведТов>")), u'.');
    EXPECT_EQ(doc.goods.Cells(kQuantity, 1), U("2.5"));
    EXPECT_EQ(doc.goods.Cells(kPrice, 1), U("   100.50"));
    EXPECT_EQ(doc.goods.Cells(kCost, 1), U("     0.00"));
}

// --- Prices written back ---

namespace {

// The text with the values the rewrite may change blanked, to compare the rest byte for byte.
QString Masked(QString text)
{
    static const QRegularExpression values(
        QStringLiteral("(НалСт|ЦенаТов|СтТовБезНДС|СтТовУчНал|СтТовБезНДСВсего|СтТовУчНалВсего)=\"[^\"]*\""));
    static const QRegularExpression vat(QStringLiteral("<СумНал>\\s*(<СумНал>[^<]*</СумНал>|<БезНДС>[^<]*</БезНДС>)"));
    static const QRegularExpression total(
        QStringLiteral("<СумНалВсего>\\s*(<СумНал>[^<]*</СумНал>|<БезНДС>[^<]*</БезНДС>)"));
    text.replace(values, QStringLiteral("\\1=\"#\""));
    text.replace(vat, QStringLiteral("<СумНал>#"));
    text.replace(total, QStringLiteral("<СумНалВсего>#"));
    return text;
}

// The code field of each line of the code list (the price field follows the grid).
QStringList CodesOnly(const QStringList &lines)
{
    QStringList codes;
    for (const QString &line : lines)
        codes << line.section(u';', 1, 1);
    return codes;
}

// Sets every row's rate, price, cost, VAT and amount as the grid would hold them.
void SetRow(StringTable &grid, int row, const char *rate, const char *price, const char *cost, const char *vat,
            const char *amount)
{
    grid.SetCells(kRate, row, U(rate));
    grid.SetCells(kPrice, row, U(price));
    grid.SetCells(kCost, row, U(cost));
    grid.SetCells(kVat, row, U(vat));
    grid.SetCells(kAmount, row, U(amount));
}

} // namespace

TEST(UpdRewrite, RoundTripOnEveryFormatKeepsTheRestAndValidates)
{
    struct Case {
        const char *file;
        const char *schema; // nullptr: well-formed only
    } cases[] = {
        {"upd_501_schfdop.xml", kSchema501},
        {"upd_501_obst5.xml", kSchema501},
        {"upd_502.xml", nullptr},
        {"upd_503_00030.xml", kSchema503},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString text = ReadFixture(c.file);
        UpdDocument doc = ReadUpd(text, kComma);
        ASSERT_GE(doc.goods.RowCount(), 2);
        // Row 1 at 10% (a rate every format carries), the price kept with its leading blanks.
        SetRow(doc.goods, 1, "10%", "   100,50", "301,50", "30,15", "331,65");
        if (doc.goods.RowCount() > 2) // the line without VAT gets a rate
            SetRow(doc.goods, 2, "10%", "10,00", "25,00", "2,50", "27,50");
        const UpdRewrite rewrite =
            RewriteUpdPrices(text, doc.goods, {U("326,50"), U("32,65"), U("359,15"), false}, kComma);
        ASSERT_EQ(rewrite.rowOutsideFormat, 0);
        EXPECT_NE(rewrite.text, text);
        EXPECT_TRUE(WellFormed(rewrite.text));
        EXPECT_EQ(Masked(rewrite.text), Masked(text));
        if (c.schema) {
            EXPECT_EQ(ValidateUpdAgainstSchema(ToCp1251(rewrite.text)), QString());
        }

        // The values land where they belong, in the format's number form.
        const QString line = rewrite.text.mid(rewrite.text.indexOf(U("<СведТов")));
        EXPECT_TRUE(line.contains(U("ЦенаТов=\"100.50\"")));
        EXPECT_TRUE(line.contains(U("СтТовБезНДС=\"301.50\"")));
        EXPECT_TRUE(line.contains(U("НалСт=\"10%\"")));
        EXPECT_TRUE(line.contains(U("СтТовУчНал=\"331.65\"")));
        EXPECT_TRUE(rewrite.text.contains(U("СтТовБезНДСВсего=\"326.50\"")));
        EXPECT_TRUE(rewrite.text.contains(U("СтТовУчНалВсего=\"359.15\"")));
        const UpdDocument again = ReadUpd(rewrite.text, kComma);
        EXPECT_EQ(again.goods.Cells(kVat, 1), U("    30,15"));
        if (doc.goods.RowCount() > 2) {
            EXPECT_EQ(again.goods.Cells(kVat, 2), U("     2,50"));
        }
        EXPECT_EQ(CodesOnly(again.codes), CodesOnly(doc.codes));
    }
}

TEST(UpdRewrite, VatFormFollowsTheRate)
{
    const QString text = ReadFixture("upd_501_schfdop.xml");
    UpdDocument doc = ReadUpd(text, kComma);
    // The other way round: the taxed line now without VAT, the line without VAT taxed.
    SetRow(doc.goods, 1, "без НДС", "100,50", "402,00", "0,00", "402,00");
    SetRow(doc.goods, 2, "20%", "10,00", "25,00", "5,00", "30,00");
    const UpdRewrite rewrite = RewriteUpdPrices(text, doc.goods, {U("427,00"), U("5,00"), U("432,00")}, kComma);
    EXPECT_EQ(ValidateUpdAgainstSchema(ToCp1251(rewrite.text)), QString());
    const UpdDocument again = ReadUpd(rewrite.text, kComma);
    EXPECT_EQ(again.goods.Cells(kVat, 1), U("0,00"));
    EXPECT_EQ(again.goods.Cells(kVat, 2), U("     5,00"));
    EXPECT_EQ(again.goods.Cells(kRate, 1), U("без НДС"));

    // Every row without VAT: so is the total.
    SetRow(doc.goods, 2, "без НДС", "10,00", "25,00", "0,00", "25,00");
    const UpdRewrite none = RewriteUpdPrices(text, doc.goods, {U("427,00"), U("0,00"), U("427,00")}, kComma);
    EXPECT_EQ(ValidateUpdAgainstSchema(ToCp1251(none.text)), QString());
    EXPECT_TRUE(none.text.contains(U("<СумНалВсего>\r\n          <БезНДС>без НДС</БезНДС>")));
}

TEST(UpdRewrite, A501DocumentKeepsItsTextWhenARateIsNotOfItsFormat)
{
    const QString text = ReadFixture("upd_501_schfdop.xml");
    UpdDocument doc = ReadUpd(text, kComma);
    SetRow(doc.goods, 2, "22%", "10,00", "25,00", "5,50", "30,50");
    const UpdRewrite rewrite = RewriteUpdPrices(text, doc.goods, {U("427,00"), U("85,90"), U("512,90")}, kComma);
    EXPECT_EQ(rewrite.rowOutsideFormat, 2);
    EXPECT_EQ(rewrite.text, text);
    EXPECT_FALSE(RateAllowed(U("5%"), false));
    EXPECT_TRUE(RateAllowed(U("без НДС"), false));
}

TEST(UpdRewrite, LineWithoutNumberOrWithEmptyCellsStays)
{
    const QString line = U("<СведТов НаимТов=\"X\" ЦенаТов=\"1.00\"></СведТов>");
    EXPECT_EQ(RewriteGoodsLinePrices(line, {U("10%"), U("2,00"), {}, {}, {}}, kComma), line);
    const QString numbered = U("<СведТов НомСтр=\"1\" ЦенаТов=\"1.00\" НалСт=\"20%\"></СведТов>");
    EXPECT_EQ(RewriteGoodsLinePrices(numbered, {U("10%"), {}, {}, {}, {}}, kComma),
              U("<СведТов НомСтр=\"1\" ЦенаТов=\"1.00\" НалСт=\"10%\"></СведТов>"));
    EXPECT_EQ(GoodsLineNumber(U("<СведТов НомСтр=\"x\">")), 0);
}
