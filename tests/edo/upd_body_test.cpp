// The outgoing УПД written from its params, without the window: golden files, the edge
// cases of both formats, awkward input, and values that can't be written valid.
#include "edo/core/upd_body.h"

#include "core/string_table.h"
#include "edo/core/upd_texts.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_schema.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "support/test_text.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace upd;

namespace {

// Builds documents from an UpdParams that starts as Base and is changed by one case at a time,
// then judges the resulting bytes. Build lends the fixture's code table when a case has none of
// its own and calls BuildUpd; Valid adds the schema check and decodes the text. The fixture pins
// the clock and the GUID, which otherwise differ from run to run and would make the golden
// comparison impossible. The tests at the end skip the document and call the number conversions
// and AttachCodes directly.
const QString kGuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
const QString kGtinA = QStringLiteral("04600000000028");
const QString kGtinB = QStringLiteral("04600000000011");

// A unit code of 31 characters (a longer serial is kept whole).
QString Unit(const QString &gtin, const char *serial)
{
    // 2 + 14 + 2 + 13 = 31 characters: QWE1 is padded to QWE1000000000. leftJustified doesn't cut,
    // so a serial of 14 characters gives a code of 32.
    return QStringLiteral("01") + gtin + QStringLiteral("21") + QString::fromLatin1(serial).leftJustified(13, u'0');
}

// The main code table: column 1 the code, column 9 a name.
StringTable UpdCodeTable(const QList<QStringList> &rows)
{
    // At least one row even for an empty list; that row then has no code.
    StringTable table(13, std::max<int>(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        // value() yields an empty string for an absent element, so a row may list its code alone
        // and leave the name out.
        table.SetCells(1, r, rows[r].value(0));
        table.SetCells(9, r, rows[r].value(1));
    }
    return table;
}

// Works out cost and amount from the texts given: 2 at 100,00 with a VAT of 40,00 makes a cost of
// 200,00 and an amount of 240,00. The VAT is not derived from the rate, so the caller has to pass
// a pair that agrees.
UpdGoodsRow GoodsRow(const QString &no, const QString &gtin, const QString &name, const QString &quantity,
                     const QString &price, const QString &rate, const QString &vat = QString())
{
    UpdGoodsRow row;
    row.no = no;
    row.gtin = gtin;
    row.name = name;
    row.quantity = quantity;
    row.unit = QStringLiteral("шт");
    row.price = price;
    bool ok = false;
    const double p = QString(price).replace(u',', u'.').toDouble(&ok);
    const double q = QString(quantity).replace(u',', u'.').toDouble();
    const double v = QString(vat).replace(u',', u'.').toDouble();
    row.cost = QString::number(p * q, 'f', 2).replace(u'.', u',');
    row.rate = rate;
    // No VAT text means zero: it adds nothing to the amount and is written out as 0,00.
    row.vat = vat.isEmpty() ? QStringLiteral("0,00") : vat;
    row.amount = QString::number(p * q + v, 'f', 2).replace(u'.', u',');
    return row;
}

// An organisation selling to an organisation; the seller's address in parts, the buyer's as
// one line. One row of two codes and its totals.
UpdParams Base(bool v503)
{
    UpdParams p;
    p.v503 = v503;
    // Both parties' ids become part of the file identifier, the buyer's first and then the
    // seller's.
    p.seller.edoId = QStringLiteral("2LT-7701234567");
    p.seller.inn = QStringLiteral("7701234567");
    p.seller.kpp = QStringLiteral("770101001");
    p.seller.name = U("ООО \"Вега\"");
    p.seller.addressLine = U("г. Москва, ул. Тверская, д. 1");
    p.seller.index = QStringLiteral("101000");
    p.seller.regionCode = QStringLiteral("77");
    p.seller.regionName = U("г. Москва");
    p.seller.city = U("Москва");
    // Street and house decide the form of the address: with both blank the seller is written by
    // addressLine instead of in parts.
    p.seller.street = U("Тверская");
    p.seller.house = QStringLiteral("1");
    p.buyer.edoId = QStringLiteral("2LT-7709876543");
    p.buyer.inn = QStringLiteral("7709876543");
    p.buyer.kpp = QStringLiteral("770901001");
    p.buyer.name = U("ООО Ромашка");
    p.buyer.addressLine = U("г. Москва, ул. Лесная, д. 5");
    p.number = QStringLiteral("A-17");
    // One day before the pinned clock, so a document date can't be mistaken for the moment of
    // building.
    p.date = QDate(2026, 1, 15);
    p.basisName = U("Договор поставки");
    p.basisNumber = QStringLiteral("12/3");
    p.basisDate = QDate(2025, 12, 1);
    p.signerPost = U("Директор");
    p.signerSurname = U("Петров");
    p.signerName = U("Пётр");
    p.signerPatronymic = U("Петрович");
    // A quantity of 2 answers the two codes of the default table. Cases that add a row or change
    // the amounts have to set the totals below themselves, since these are plain texts and not
    // sums of the rows.
    p.goods = {GoodsRow(QStringLiteral("1"), kGtinA, U("Куртка"), QStringLiteral("2"), QStringLiteral("100,00"),
                        QStringLiteral("20%"), QStringLiteral("40,00"))};
    p.totalNoVat = QStringLiteral("200,00");
    p.totalAll = QStringLiteral("240,00");
    p.totalVat = QStringLiteral("40,00");
    return p;
}

// Holds what the documents depend on besides their params: the time, the GUID and a default code
// table. A test may pin either value anew in its body, because TearDown releases both whatever was
// set last.
class UpdBodyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PinClock(QDateTime(QDate(2026, 1, 16), QTime(9, 5, 7)));
        PinUpdGuid(kGuid);
        codes = UpdCodeTable({{Unit(kGtinA, "QWE1")}, {Unit(kGtinA, "QWE2")}});
    }
    void TearDown() override
    {
        // Runs also after the test that has already unpinned the GUID itself, so a second call has
        // to be harmless.
        UnpinUpdGuid();
        UnpinClock();
    }

    // Takes the params by value, so lending the table leaves the caller's copy unchanged.
    UpdFile Build(UpdParams p)
    {
        // Only a pointer is stored. A table set by the test is kept, and it has to live until
        // BuildUpd returns.
        if (!p.codes)
            p.codes = &codes;
        return BuildUpd(p);
    }
    // The document's text, checked against the schema of its version on the way.
    QString Valid(const UpdParams &p)
    {
        // The checks are EXPECT and not ASSERT, since ASSERT can't be used in a function that
        // returns a value. After a failed build the caller still gets a text, which is then empty
        // or of no use to its own checks.
        const UpdFile doc = Build(p);
        EXPECT_EQ(doc.error, QString());
        EXPECT_EQ(ValidateUpdAgainstSchema(doc.bytes), QString()) << FromCp1251(doc.bytes).toStdString();
        return FromCp1251(doc.bytes);
    }

    // Two codes of kGtinA, matching the single goods row of Base.
    StringTable codes;
};

// --- golden files -------------------------------------------------------------------------

struct GoldenCase {
    const char *file;
    // Changes the params and may replace the table's contents. It runs before p.codes is set, so a
    // pointer assigned here would be overwritten.
    std::function<void(UpdParams &, StringTable &)> change;
    // True unless a case says otherwise, so only the 5.01 cases give a third value.
    bool v503 = true;
};

TEST_F(UpdBodyTest, DocumentsEqualTheirGoldenFilesAndTheSchema)
{
    const QList<GoldenCase> cases = {
        {"upd_501_schfdop_org.xml", [](UpdParams &, StringTable &) {}, false},
        {"upd_501_dop_ip_turnover.xml",
         [](UpdParams &p, StringTable &) {
             // Kind 1 is the document with the function ДОП. The turnover item is written for this
             // kind only; the edge cases below show an invoice dropping it.
             p.kind = 1;
             p.turnover = 1;
             // Twelve digits make the seller an entrepreneur, who is written with separate name
             // parts and a 15-digit OGRNIP instead of as an organisation.
             p.seller.inn = QStringLiteral("500100732259");
             p.seller.name = U("ИП Иванов Иван Иванович");
             p.seller.surname = U("Иванов");
             p.seller.firstName = U("Иван");
             p.seller.patronymic = U("Иванович");
             p.ogrn = QStringLiteral("304500116000157");
             p.signerSurname = U("Иванов");
             p.signerName = U("Иван");
             p.signerPatronymic = QString();
         },
         false},
        {"upd_503_schfdop_withdrawal.xml", [](UpdParams &p, StringTable &) { p.withdrawal = 2; }},
        {"upd_503_dop_00030.xml",
         [](UpdParams &p, StringTable &) {
             p.kind = 1;
             p.turnover = 4;
             // An empty number means no basis document at all, although the name and date of one
             // are still set.
             p.basisNumber.clear();
         }},
        {"upd_503_vikupwb.xml",
         [](UpdParams &p, StringTable &) {
             p.mode = QStringLiteral("vikupWB");
             p.goods[0].productCode = QStringLiteral("WB-1");
             p.goods[0].article = QStringLiteral("ART-1");
         }},
        {"upd_503_tobacco.xml", [](UpdParams &p, StringTable &) { p.tobaccoFlag = true; }},
        {"upd_503_package_two.xml",
         [](UpdParams &p, StringTable &t) {
             // In this mode a row takes a package by the goods name instead of codes by GTIN. Two
             // rows of one name meet two packages here, one for each.
             p.packageMode = true;
             p.goods.push_back(p.goods[0]);
             p.goods[1].no = QStringLiteral("2");
             // Twice the totals of Base, for two equal rows: 2 × 200,00, 2 × 240,00 and 2 × 40,00.
             p.totalNoVat = QStringLiteral("400,00");
             p.totalAll = QStringLiteral("480,00");
             p.totalVat = QStringLiteral("80,00");
             t = UpdCodeTable({{QStringLiteral("046000000000000017"), U("Куртка")},
                               {QStringLiteral("046000000000000024"), U("Куртка")}});
         }},
        {"upd_503_package_one.xml",
         [](UpdParams &p, StringTable &t) {
             // The same two rows with a single package, so the first row uses up the only one of
             // that name.
             p.packageMode = true;
             p.goods.push_back(p.goods[0]);
             p.goods[1].no = QStringLiteral("2");
             p.totalNoVat = QStringLiteral("400,00");
             p.totalAll = QStringLiteral("480,00");
             p.totalVat = QStringLiteral("80,00");
             t = UpdCodeTable({{QStringLiteral("046000000000000017"), U("Куртка")}});
         }},
        {"upd_503_by_name.xml",
         [](UpdParams &p, StringTable &t) {
             // Names and GTINs are crossed on purpose: Куртка stands beside a code of kGtinB,
             // while a code with the row's own GTIN is called Брюки. Matching by GTIN would
             // therefore give another document. The third name has blanks around it, and its code
             // is 25 characters long instead of 31.
             p.byName = true;
             t = UpdCodeTable({{Unit(kGtinB, "N1"), U("Куртка")},
                               {Unit(kGtinA, "N2"), U("Брюки")},
                               {QStringLiteral("0104600000000028215AAAAAA"), U(" Куртка ")}});
         }},
        {"upd_503_osu.xml",
         [](UpdParams &p, StringTable &) {
             p.volumeSort = true;
             p.goods[0].quantity = QStringLiteral("2");
         }},
        {"upd_503_ozon_buyer.xml",
         [](UpdParams &p, StringTable &) {
             // The buyer's INN decides whether ozonId is written; the edge cases below show it
             // left out for another buyer.
             p.buyer.inn = QStringLiteral("7704217370");
             p.buyer.name = U("ООО \"Интернет Решения\"");
             p.buyer.kpp = QString();
             p.goods[0].ozonId = QStringLiteral("123456789");
         }},
        {"upd_503_kiz_and_package.xml",
         [](UpdParams &p, StringTable &t) {
             p.goods[0].productCode = QStringLiteral("K-1");
             p.goods[0].article = QStringLiteral("ART-1");
             // Mixes two unit codes of the row with a 25-character code of the same GTIN between
             // them, and adds a code of kGtinB, which no goods row has.
             t = UpdCodeTable({{Unit(kGtinA, "K1")},
                               {QStringLiteral("0104600000000028215PACK01")},
                               {Unit(kGtinA, "K2")},
                               {Unit(kGtinB, "K3")}});
         }},
    };
    const QString dir = upd_fixtures::DataDir() + QStringLiteral("golden/");
    // Being set is enough, even to an empty value. The files are then rewritten from the present
    // output instead of compared, so a changed golden file has to be read through before it is
    // kept.
    const bool write = qEnvironmentVariableIsSet("KORVANA_WRITE_GOLDEN");
    for (const GoldenCase &c : cases) {
        SCOPED_TRACE(c.file);
        UpdParams p = Base(c.v503);
        // A fresh table for each case, alive until the end of the pass, because p.codes merely
        // points at it.
        StringTable table = UpdCodeTable({{Unit(kGtinA, "QWE1")}, {Unit(kGtinA, "QWE2")}});
        c.change(p, table);
        p.codes = &table;
        const UpdFile doc = BuildUpd(p);
        // Stops the test before a failed build could reach a golden file. The schema check after
        // it only reports and lets the case go on, in the writing mode too.
        ASSERT_EQ(doc.error, QString());
        EXPECT_EQ(ValidateUpdAgainstSchema(doc.bytes), QString());
        QFile file(dir + QLatin1String(c.file));
        if (write) {
            QDir().mkpath(dir);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(doc.bytes);
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << c.file;
        // Both sides are decoded first, so a difference is printed as readable text and not as
        // windows-1251 bytes.
        EXPECT_EQ(FromCp1251(doc.bytes).toStdString(), FromCp1251(file.readAll()).toStdString());
        EXPECT_EQ(doc.fileName, doc.fileId + QStringLiteral(".xml"));
        EXPECT_TRUE(doc.fileId.contains(kGuid));
    }
}

// --- the text conventions -------------------------------------------------------------------

TEST_F(UpdBodyTest, LinesEndInLfAndTheLastHasNone)
{
    for (bool v503 : {false, true}) {
        const UpdFile doc = Build(Base(v503));
        ASSERT_TRUE(doc.Ok()) << doc.error.toStdString();
        EXPECT_FALSE(doc.bytes.contains('\r'));
        // The root's closing tag is Cyrillic, so it has to be encoded before it can be compared
        // with the bytes. Matching at the very end also rules out a line feed after it.
        EXPECT_TRUE(doc.bytes.endsWith(ToCp1251(QStringLiteral("\n</Файл>"))));
        EXPECT_TRUE(doc.bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"));
    }
}

TEST_F(UpdBodyTest, FileIdentifiersOfBothVersions)
{
    const UpdFile v501 = Build(Base(false));
    // The identifier holds the buyer's id, the seller's id, the document's own date and the GUID.
    // The date is 20260115, not the 16th of the pinned clock.
    EXPECT_EQ(v501.fileId, QStringLiteral("ON_NSCHFDOPPRMARK_2LT-7709876543_2LT-7701234567_20260115_") + kGuid);
    EXPECT_EQ(v501.guid, kGuid);
    UpdParams p = Base(true);
    // Blanks around the id must not reach the file name.
    p.seller.edoId = QStringLiteral(" 2LT-7701234567 ");
    const UpdFile v503 = Build(p);
    // 5.03 has a shorter prefix than 5.01 and a fixed tail after the GUID. The same text has to
    // stand in ИдФайл, or the file and its contents would name different documents.
    EXPECT_EQ(v503.fileId, QStringLiteral("ON_NSCHFDOPPR_2LT-7709876543_2LT-7701234567_20260115_") + kGuid
                               + QStringLiteral("_0_1_0_0_0_00"));
    EXPECT_EQ(v503.fileName, v503.fileId + QStringLiteral(".xml"));
    EXPECT_TRUE(FromCp1251(v503.bytes).contains(QStringLiteral("ИдФайл=\"") + v503.fileId + u'"'));
}

TEST_F(UpdBodyTest, TheClockGivesTheMomentOfBuilding)
{
    // Replaces the time pinned in SetUp. The single-digit minute and second show that both are
    // padded, and the time is written with dots, not colons.
    PinClock(QDateTime(QDate(2026, 2, 3), QTime(23, 4, 5)));
    for (bool v503 : {false, true})
        EXPECT_TRUE(Valid(Base(v503)).contains(QStringLiteral("ДатаИнфПр=\"03.02.2026\" ВремИнфПр=\"23.04.05\"")));
}

TEST_F(UpdBodyTest, AFailingGuidGeneratorGivesNoDocument)
{
    // An empty pinned value plays the part of a generator that failed. The result then carries
    // only the error, with neither bytes nor a file name.
    PinUpdGuid(QString());
    for (bool v503 : {false, true}) {
        const UpdFile doc = Build(Base(v503));
        EXPECT_EQ(doc.error, U("Не удалось создать GUID документа"));
        EXPECT_TRUE(doc.bytes.isEmpty());
        EXPECT_TRUE(doc.fileName.isEmpty());
    }
}

TEST_F(UpdBodyTest, EveryBuildDrawsANewGuid)
{
    // Lets the real generator run: 32 hexadecimal digits and 4 hyphens make the 36 characters, in
    // lower case.
    UnpinUpdGuid();
    const UpdFile a = Build(Base(true));
    const UpdFile b = Build(Base(true));
    EXPECT_EQ(a.guid.size(), 36);
    EXPECT_EQ(a.guid, a.guid.toLower());
    EXPECT_NE(a.guid, b.guid);
}

// --- edge cases of both formats, one table ----------------------------------------------------

struct EdgeCase {
    const char *name;
    bool v503;
    std::function<void(UpdParams &, StringTable &)> change;
    // Fragments that must stand in the text exactly, line feeds and indentation included, so a
    // change of layout breaks them as well.
    QStringList present;
    // Fragments that must not occur. Many cases pair one with a fragment in `present`, to show
    // that a value moved to another element and isn't written twice.
    QStringList absent;
};

TEST_F(UpdBodyTest, EdgeCasesOfBothFormats)
{
    // Makes a change that sets only the unit. The inner lambda copies the pointer, which stays
    // valid because the words are string literals.
    auto unit = [](const char *word) { return [word](UpdParams &p, StringTable &) { p.goods[0].unit = U(word); }; };
    const QString kg503 = QStringLiteral("ОКЕИ_Тов=\"166\" НаимЕдИзм=\"Килограмм\"");
    // Expected for "шт", and also for "пар" and an empty unit, which fall back to pieces. "кг" is
    // recognised in any of the three spellings tried.
    const QString pcs503 = QStringLiteral("ОКЕИ_Тов=\"796\" НаимЕдИзм=\"шт\"");
    const QString box503 = QStringLiteral("ОКЕИ_Тов=\"8751\" НаимЕдИзм=\"Коробка\"");
    // Zeroes the whole row and the totals together, so the amounts still agree and the price is
    // the one thing under test: 5.03 leaves it out, 5.01 writes 0.00.
    auto zeroPrice = [](UpdParams &p, StringTable &) {
        p.goods[0].price = QStringLiteral("0,00");
        p.goods[0].cost = QStringLiteral("0,00");
        p.goods[0].vat = QStringLiteral("0,00");
        p.goods[0].amount = QStringLiteral("0,00");
        p.totalNoVat = p.totalAll = p.totalVat = QStringLiteral("0,00");
    };
    // Takes the VAT out of row and totals alike: the amount becomes the cost, 200,00, and the
    // total with VAT becomes the one without.
    auto rate = [](const char *text) {
        return [text](UpdParams &p, StringTable &) {
            p.goods[0].rate = U(text);
            p.goods[0].vat = QStringLiteral("0,00");
            p.goods[0].amount = p.goods[0].cost;
            p.totalVat = QStringLiteral("0,00");
            p.totalAll = p.totalNoVat;
        };
    };
    // The code begins like a unit code, 01, kGtinA and 21, but has only 20 characters. 5.03 goes
    // by the length and writes a package number, 5.01 writes it as a marking code.
    auto twentyChars = [](UpdParams &, StringTable &t) {
        t = UpdCodeTable({{QStringLiteral("01046000000000282100")}, {Unit(kGtinA, "X1")}});
    };
    // The signer stays that of Base; only the seller turns into an entrepreneur, and with no
    // OGRNIP the document is still valid in both formats.
    auto person = [](UpdParams &p, StringTable &) {
        p.seller.inn = QStringLiteral("500100732259");
        p.seller.surname = U("Иванов");
        p.seller.firstName = U("Иван");
        p.ogrn = QString();
    };
    // Gives the code alone. 5.03 looks the name up by it, and both formats pad 7 to 07.
    auto region = [](const char *code) {
        return [code](UpdParams &p, StringTable &) {
            p.seller.regionCode = QString::fromLatin1(code);
            p.seller.regionName.clear();
        };
    };
    // A VAT total of zero is written as "без НДС" even when the rate is 0%, although the row
    // itself then shows 0.00.
    const QString noVatTotal = QStringLiteral("<СумНалВсего>\n                    <БезНДС>без НДС</БезНДС>");
    const QList<EdgeCase> cases = {
        {"кг 5.03", true, unit("кг"), {kg503}, {}},
        {"Кг 5.03", true, unit("Кг"), {kg503}, {}},
        {"КГ 5.03", true, unit("КГ"), {kg503}, {}},
        {"шт 5.03", true, unit("шт"), {pcs503}, {}},
        {"пар 5.03", true, unit("пар"), {pcs503}, {}},
        {"empty unit 5.03", true, unit(""), {pcs503}, {}},
        {"кор 5.03", true, unit("кор"), {box503}, {}},
        {"кг 5.01 names its unit too",
         false,
         unit("кг"),
         {QStringLiteral("ОКЕИ_Тов=\"166\""), QStringLiteral("ПрТовРаб=\"1\" НаимЕдИзм=\"Килограмм\"")},
         {}},
        {"price 0,00 in 5.03 left out", true, zeroPrice, {}, {QStringLiteral("ЦенаТов")}},
        {"price 0,00 in 5.01 written", false, zeroPrice, {QStringLiteral("ЦенаТов=\"0.00\"")}, {}},
        {"rate 0% has a VAT of 0.00",
         true,
         rate("0%"),
         {QStringLiteral("НалСт=\"0%\""), QStringLiteral("<СумНал>\n                    <СумНал>0.00</СумНал>")},
         {}},
        {"rate без НДС",
         true,
         rate("без НДС"),
         {QStringLiteral("<БезНДС>без НДС</БезНДС>")},
         {QStringLiteral("<СумНал>0.00</СумНал>")}},
        {"VAT total 0,00 in 5.03", true, rate("0%"), {noVatTotal}, {}},
        {"VAT total 0,00 in 5.01", false, rate("0%"), {noVatTotal}, {}},
        {"20 characters: a package number in 5.03",
         true,
         twentyChars,
         {QStringLiteral("<НомУпак>01046000000000282100</НомУпак>")},
         {QStringLiteral("<КИЗ>01046000000000282100")}},
        {"20 characters: a marking code in 5.01",
         false,
         twentyChars,
         {QStringLiteral("<КИЗ>01046000000000282100</КИЗ>")},
         {QStringLiteral("НомУпак")}},
        {"region name filled from its code",
         true,
         region("7"),
         {QStringLiteral("КодРегион=\"07\" НаимРегион=\"Кабардино-Балкарская Республика\"")},
         {}},
        {"region 7 in 5.01 has two digits",
         false,
         region("7"),
         {QStringLiteral("КодРегион=\"07\"")},
         {QStringLiteral("НаимРегион")}},
        {"ДОП keeps the invoice's name in 5.01",
         false,
         [](UpdParams &p, StringTable &) { p.kind = 1; },
         {QStringLiteral("Функция=\"ДОП\""), QStringLiteral("НаимДокОпр=\"Счет-фактура и документ об отгрузке")},
         {}},
        {"ДОП is named so in 5.03",
         true,
         [](UpdParams &p, StringTable &) { p.kind = 1; },
         {QStringLiteral("Функция=\"ДОП\" ПоФактХЖ=\"Документ об отгрузке"),
          QStringLiteral("НаимДокОпр=\"Документ об отгрузке")},
         {QStringLiteral("Счет-фактура и")}},
        {"entrepreneur seller 5.01 without OGRNIP",
         false,
         person,
         {QStringLiteral("<СвИП ИННФЛ=\"500100732259\">"), QStringLiteral("ОснПолн=\"Должностные обязанности\""),
          QStringLiteral("<ИП ИННФЛ=\"500100732259\">")},
         {QStringLiteral("СвГосРегИП"), QStringLiteral("СвЮЛУч ИННЮЛ=\"500100732259\"")}},
        {"entrepreneur seller 5.03 without OGRNIP",
         true,
         person,
         {QStringLiteral("<СвИП ИННФЛ=\"500100732259\">")},
         {QStringLiteral("ОГРНИП")}},
        {"entrepreneur buyer 5.03",
         true,
         [](UpdParams &p, StringTable &) {
             // Entrepreneur by the twelve digits again; with no patronymic given, the attribute is
             // left out instead of written empty.
             p.buyer.inn = QStringLiteral("500100732259");
             p.buyer.surname = U("Сидоров");
             p.buyer.firstName = U("Сидор");
         },
         {QStringLiteral(
             "<СвИП ИННФЛ=\"500100732259\">\n                        <ФИО Фамилия=\"Сидоров\" Имя=\"Сидор\"/>")},
         {}},
        {"another buyer never gets the OZON id",
         true,
         [](UpdParams &p, StringTable &) { p.goods[0].ozonId = QStringLiteral("123"); },
         {},
         {QStringLiteral("ИнфПолФХЖ2")}},
        {"empty KPP left out",
         true,
         [](UpdParams &p, StringTable &) { p.buyer.kpp = QStringLiteral(" "); },
         {},
         {QStringLiteral("КПП=\"\""), QStringLiteral("КПП=\" \"")}},
        {"empty KPP left out in 5.01",
         false,
         [](UpdParams &p, StringTable &) { p.seller.kpp.clear(); },
         {},
         {QStringLiteral("КПП=\"\"")}},
        {"INN with a trailing blank written trimmed",
         true,
         [](UpdParams &p, StringTable &) { p.buyer.inn = QStringLiteral("7709876543 "); },
         {QStringLiteral("ИННЮЛ=\"7709876543\"")},
         {QStringLiteral("7709876543 ")}},
        {"price 1 234,5 written as a number",
         true,
         [](UpdParams &p, StringTable &) {
             // Thousands may be set apart by a plain blank, as here, or by a no-break space, as in
             // the cost below; both disappear. 2 × 1234,5 = 2469,00.
             p.goods[0].price = QStringLiteral("1 234,5");
             p.goods[0].cost = QString::fromUtf8("2\u00A0469,00");
         },
         {QStringLiteral("ЦенаТов=\"1234.50\" СтТовБезНДС=\"2469.00\"")},
         {}},
        {"quantity as entered",
         true,
         [](UpdParams &p, StringTable &) { p.goods[0].quantity = QStringLiteral("2,500"); },
         {QStringLiteral("КолТов=\"2.500\"")},
         {}},
        {"empty signer post left out in 5.03",
         true,
         [](UpdParams &p, StringTable &) { p.signerPost.clear(); },
         {QStringLiteral("<Подписант ТипПодпис=\"1\" СпосПодтПолном=\"6\">")},
         {QStringLiteral("Должн")}},
        {"no basis document in 5.03",
         true,
         [](UpdParams &p, StringTable &) { p.basisNumber = QStringLiteral(" "); },
         {QStringLiteral("\n                <БезДокОснПер>1</БезДокОснПер>\n")},
         {QStringLiteral("<ОснПер")}},
        {"no basis document in 5.01",
         false,
         [](UpdParams &p, StringTable &) { p.basisNumber.clear(); },
         {QStringLiteral("<ОснПер НаимОсн=\"Без документа-основания\"/>")},
         {}},
        {"turnover item 0 writes none",
         true,
         [](UpdParams &p, StringTable &) {
             // Item 0 is no choice of turnover, so nothing is written even for the kind that could
             // carry one.
             p.kind = 1;
             p.turnover = 0;
         },
         {},
         {QStringLiteral("ДопСвФХЖ1")}},
        {"turnover of an invoice writes none",
         true,
         [](UpdParams &p, StringTable &) { p.turnover = 4; },
         {},
         {QStringLiteral("ДопСвФХЖ1")}},
        {"5.01 turnover 8",
         false,
         [](UpdParams &p, StringTable &) {
             // The value is a position in a list and not the code written: item 5 comes out as 8.
             p.kind = 1;
             p.turnover = 5;
         },
         {QStringLiteral("<ДопСвФХЖ1 ОбстФормСЧФ=\"8\"/>")},
         {}},
        {"address as a line when street and house are empty",
         true,
         [](UpdParams &p, StringTable &) {
             // One blank and one empty text, since both have to count as not filled in before the
             // address line is used.
             p.seller.street = QStringLiteral(" ");
             p.seller.house.clear();
         },
         {QStringLiteral("<АдрИнф НаимСтран=\"РОССИЯ\" КодСтр=\"643\" АдрТекст=\"г. Москва, ул. Тверская, д. 1\"/>")},
         {QStringLiteral("АдрРФ")}},
    };
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        UpdParams p = Base(c.v503);
        StringTable table = UpdCodeTable({{Unit(kGtinA, "QWE1")}, {Unit(kGtinA, "QWE2")}});
        c.change(p, table);
        // Set after the change, so the document is built from the table as the case left it.
        p.codes = &table;
        const QString text = Valid(p);
        for (const QString &s : c.present)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString &s : c.absent)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        // Opening and closing tags must balance. The two elements are added up, as the length of a
        // code and the format decide which of them holds it.
        EXPECT_EQ(text.count(QStringLiteral("<КИЗ>")) + text.count(QStringLiteral("<НомУпак>")),
                  text.count(QStringLiteral("</КИЗ>")) + text.count(QStringLiteral("</НомУпак>")));
    }
}

// The second row's GTIN is found inside the code as well, but a code that begins with 01 and a
// row's GTIN belongs to that row. It must not be written a second time.
TEST_F(UpdBodyTest, ACodeBeginningWithItsGtinGoesToThatRowOnly)
{
    UpdParams p = Base(true);
    p.goods.push_back(p.goods[0]);
    p.goods[1].no = QStringLiteral("2");
    p.goods[1].gtin = QStringLiteral("60000000002821"); // stands inside the first row's codes
    p.totalNoVat = QStringLiteral("400,00");
    p.totalAll = QStringLiteral("480,00");
    p.totalVat = QStringLiteral("80,00");
    StringTable table = UpdCodeTable({{Unit(kGtinA, "ONE")}});
    p.codes = &table;
    const QString text = Valid(p);
    EXPECT_EQ(text.count(QStringLiteral("<КИЗ>")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<СведТов НомСтр=\"2\"")));
    // Looks only at the text after the start of row 2, where the element for codes has to be there
    // but empty.
    EXPECT_TRUE(text.section(QStringLiteral("<СведТов НомСтр=\"2\""), 1)
                    .contains(QStringLiteral("<ДопСведТов ПрТовРаб=\"1\">\n                </ДопСведТов>")));
}

TEST_F(UpdBodyTest, ARegionNameFilledFromItsCodeComesBack)
{
    UpdParams p = Base(true);
    p.seller.regionName.clear();
    p.seller.regionCode = QStringLiteral("7");
    const UpdFile doc = Build(p);
    ASSERT_TRUE(doc.Ok());
    // The name that was looked up is handed back to the caller. The buyer's stays empty, as no
    // region was looked up for that party.
    EXPECT_EQ(doc.sellerRegionName, U("Кабардино-Балкарская Республика"));
    EXPECT_EQ(doc.buyerRegionName, QString());
}

// --- awkward input ---------------------------------------------------------------------------

TEST_F(UpdBodyTest, AwkwardCharactersInEveryTextFieldAreWrittenEscaped)
{
    // The five characters XML reserves, a blank in front, one character that windows-1251 lacks
    // and one beyond the 16-bit range, which QString stores as two units.
    const QString odd = U(" &\"<>'汉😀");
    for (bool v503 : {false, true}) {
        SCOPED_TRACE(v503 ? "5.03" : "5.01");
        UpdParams p = Base(v503);
        for (PartyValues *party : {&p.seller, &p.buyer}) {
            party->name += odd;
            party->addressLine += odd;
            party->regionName += odd;
            party->district = odd;
            party->city += odd;
            party->settlement = odd;
            party->street += odd;
            party->house += odd;
            party->building = odd;
            party->flat = odd;
        }
        // With the seller's address written in parts and the buyer's as a line, one document
        // covers both forms.
        p.buyer.addressAsLine = true;
        p.number += odd;
        p.basisName += odd;
        p.basisNumber += odd;
        p.signerPost += odd;
        p.signerSurname += odd;
        p.signerName += odd;
        p.signerPatronymic += odd;
        p.goods[0].name += odd;
        p.goods[0].article = odd;
        p.goods[0].productCode = odd;
        // This INN is needed for the ozonId below to be written at all.
        p.buyer.inn = QStringLiteral("7704217370");
        p.goods[0].ozonId = odd;
        StringTable table = UpdCodeTable({{Unit(kGtinA, "a&\"<>'b")}});
        p.codes = &table;
        const QString text = Valid(p);
        // 汉 is U+6C49, 27721 in decimal. The emoji has to give the single reference 128512, not
        // one for each half of its surrogate pair.
        EXPECT_TRUE(text.contains(U("&amp;&quot;&lt;&gt;&apos;&#27721;&#128512;")));
        EXPECT_TRUE(text.contains(U("<КИЗ>010460000000002821a&amp;&quot;&lt;&gt;&apos;b")));
        // A question mark would be a character lost in the conversion to windows-1251. The text up
        // to the first "?>" is skipped because the XML declaration has question marks of its own.
        EXPECT_FALSE(text.section(QStringLiteral("?>"), 1).contains(u'?'));
        EXPECT_FALSE(text.contains(U("汉")));
    }
}

TEST_F(UpdBodyTest, TheOperatorsNameStaysAsWritten)
{
    // The quotes in the name have to be escaped exactly once; a second pass would turn &quot; into
    // &amp;quot;.
    EXPECT_TRUE(
        Valid(Base(false))
            .contains(U("<СвОЭДОтпр НаимОрг=\"ООО &quot;Оператор-ЦРПТ&quot;\" ИННЮЛ=\"7731376812\" ИдЭДО=\"2LT\"/>")));
}

// --- values that can't be written valid --------------------------------------------------------

struct RefusedCase {
    const char *name;
    bool v503;
    // Takes the params alone, as these cases are refused with the fixture's default codes in
    // place.
    std::function<void(UpdParams &)> change;
    // The whole message, compared exactly. A case spoils one value only, so it doesn't matter
    // which check runs first.
    const char *error;
};

TEST_F(UpdBodyTest, ValuesThatCantBeWrittenValidGiveNoDocument)
{
    const QList<RefusedCase> cases = {
        {"5% in 5.01", false, [](UpdParams &p) { p.goods[0].rate = QStringLiteral("5%"); },
         "Строка 1: ставка НДС 5% не допускается в формате 5.01, выберите формат 5.03"},
        {"22% in 5.01", false, [](UpdParams &p) { p.goods[0].rate = QStringLiteral("22%"); },
         "Строка 1: ставка НДС 22% не допускается в формате 5.01, выберите формат 5.03"},
        {"unknown rate", true, [](UpdParams &p) { p.goods[0].rate = QStringLiteral("12%"); },
         "Строка 1: неизвестная ставка НДС \"12%\""},
        {"quantity 0 in 5.03", true, [](UpdParams &p) { p.goods[0].quantity = QStringLiteral("0"); },
         "Строка 1, количество должно быть больше нуля"},
        {"quantity no number", true, [](UpdParams &p) { p.goods[0].quantity = QStringLiteral("2 шт"); },
         "Строка 1, количество: \"2 шт\" не число"},
        {"price with two separators", true, [](UpdParams &p) { p.goods[0].price = QStringLiteral("1.234,50"); },
         "Строка 1, цена: \"1.234,50\" не число"},
        {"negative cost", true, [](UpdParams &p) { p.goods[0].cost = QStringLiteral("-5,00"); },
         "Строка 1, стоимость: отрицательное значение \"-5,00\""},
        {"turnover 10 in 5.01", false,
         [](UpdParams &p) {
             // The same kind with item 5 is accepted in 5.01; item 6 has a place in 5.03 only, and
             // the message calls it by its name.
             p.kind = 1;
             p.turnover = 6;
         },
         "Вид оборота \"Расчет по чеку ККТ\" не допускается в формате 5.01, выберите формат 5.03"},
        {"no goods rows", true, [](UpdParams &p) { p.goods.clear(); }, "В документе нет ни одной строки товаров"},
        {"region xx", true, [](UpdParams &p) { p.seller.regionCode = QStringLiteral("xx"); },
         "Неверный код региона \"xx\" в адресе продавца"},
        {"region 100", false, [](UpdParams &p) { p.seller.regionCode = QStringLiteral("100"); },
         "Неверный код региона \"100\" в адресе продавца"},
        {"region not given", true, [](UpdParams &p) { p.seller.regionCode = QStringLiteral(" "); },
         "Не указан код региона в адресе продавца"},
        {"empty address line", true, [](UpdParams &p) { p.buyer.addressLine = QStringLiteral(" "); },
         "Не заполнено: адрес покупателя"},
        {"INN of 11 digits", true, [](UpdParams &p) { p.buyer.inn = QStringLiteral("77098765431"); },
         "ИНН покупателя \"77098765431\" должен состоять из 10 или 12 цифр"},
        {"OGRNIP of 13 digits", true,
         [](UpdParams &p) {
             // The twelve-digit INN comes first: it makes the seller an entrepreneur, whose number
             // must have 15 digits, so the 13 given here are refused.
             p.seller.inn = QStringLiteral("500100732259");
             p.seller.surname = U("Иванов");
             p.seller.firstName = U("Иван");
             p.ogrn = QStringLiteral("1027700132195");
         },
         "ОГРНИП \"1027700132195\" должен состоять из 15 цифр"},
        {"goods name empty", true, [](UpdParams &p) { p.goods[0].name = QStringLiteral(" "); },
         "Не заполнено: наименование товара, строка 1"},
        {"signer without a name", false, [](UpdParams &p) { p.signerName.clear(); }, "Не заполнено: имя подписанта"},
        {"a control character", true, [](UpdParams &p) { p.goods[0].name = QStringLiteral("a\x01z"); },
         "Недопустимый символ в тексте \"a\x01z\""},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        UpdParams p = Base(c.v503);
        c.change(p);
        const UpdFile doc = Build(p);
        EXPECT_EQ(doc.error, U(c.error));
        // A refusal must leave nothing half done: no bytes to save, and no marks that would record
        // packages as used by a document that doesn't exist.
        EXPECT_TRUE(doc.bytes.isEmpty());
        EXPECT_TRUE(doc.marks.empty());
    }
}

// --- numbers -----------------------------------------------------------------------------------

TEST(UpdNumbers, AmountsAndQuantitiesAsTheSchemasTakeThem)
{
    struct Case {
        const char *cell;
        // The decimal separator to expect. A dot is taken as well, as "2548.3" shows, but a cell
        // with both is no number.
        QChar separator;
        bool ok;
        // Two decimals, with halves rounded up: 0,005 gives 0.01, 0,004 gives 0.00 and 99,995
        // carries over to 100.00. A double can't hold 0.005 or 99.995 exactly, so a change to
        // binary rounding may break these cases.
        const char *amount;
        // The digits as entered, not rounded or padded: only blanks go, the separator becomes a
        // dot and ",5" gets its leading zero. A negative number passes here; it is BuildUpd that
        // refuses a negative cost.
        const char *quantity;
    };
    const QList<Case> cases = {
        {"2548,30", u',', true, "2548.30", "2548.30"},
        {"2548.3", u',', true, "2548.30", "2548.3"},
        {"1 234,5", u',', true, "1234.50", "1234.5"},
        {"1\u00A0234,5", u',', true, "1234.50", "1234.5"},
        {"0,005", u',', true, "0.01", "0.005"},
        {"0,004", u',', true, "0.00", "0.004"},
        {"99,995", u',', true, "100.00", "99.995"},
        {"7", u',', true, "7.00", "7"},
        {",5", u',', true, "0.50", "0.5"},
        {"3·5", QChar(0x00B7), true, "3.50", "3.5"},
        {"-2,50", u',', true, "-2.50", "-2.50"},
        {"", u',', false, "", ""},
        {" ", u',', false, "", ""},
        {"1.234,50", u',', false, "", ""},
        {"12a", u',', false, "", ""},
        {"1e3", u',', false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        QString amount, quantity;
        EXPECT_EQ(AmountText(U(c.cell), c.separator, amount), c.ok);
        EXPECT_EQ(QuantityText(U(c.cell), c.separator, quantity), c.ok);
        // The texts are compared only on success; for a refused cell the test says nothing about
        // what they hold.
        if (c.ok) {
            EXPECT_EQ(amount, U(c.amount));
            EXPECT_EQ(quantity, U(c.quantity));
        }
    }
}

// --- codes of the rows -------------------------------------------------------------------------

TEST(UpdCodes, PackageModeTakesTheNextPackageOfTheNameAndReturnsTheMarks)
{
    UpdParams p = Base(true);
    p.packageMode = true;
    // The list copies the rows before the assignment replaces the vector they come from.
    p.goods = {p.goods[0], p.goods[0], p.goods[0]};
    p.goods[2].name = U("Брюки");
    // A unit code of the name is no package; a package of another name is not taken.
    StringTable table = UpdCodeTable({{Unit(kGtinA, "U1"), U("Куртка")},
                                      {QStringLiteral("046000000000000017"), U("Брюки")},
                                      {QStringLiteral("00046000000000000024"), U(" Куртка")},
                                      {QStringLiteral("046000000000000031"), U("Куртка")}});
    p.codes = &table;
    std::vector<PackageMark> marks;
    const std::vector<RowCodes> rows = AttachCodes(p, &marks);
    ASSERT_EQ(rows.size(), 3u);
    // Table row 0 is a unit code and row 1 has another name, so the first Куртка gets row 2, whose
    // name matches once trimmed. The next one goes on to row 3, since a package is given out once.
    EXPECT_EQ(rows[0].package, 2);
    EXPECT_EQ(rows[1].package, 3);
    EXPECT_EQ(rows[2].package, 1);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].tableRow, 2);
    EXPECT_EQ(marks[0].suffix, QStringLiteral("_1"));
    EXPECT_EQ(marks[1].suffix, QStringLiteral("_2"));
    // Suffixes count the goods rows and not the table's: the third row took the package in table
    // row 1, yet its mark is _3.
    EXPECT_EQ(marks[2].suffix, QStringLiteral("_3"));
}

TEST(UpdCodes, ByGtinAttachesACodeOnceAndOthersBySubstring)
{
    UpdParams p = Base(true);
    p.goods = {p.goods[0], p.goods[0], p.goods[0]};
    // Table row 0 contains this text too, but it begins with the GTIN of the first goods row and
    // goes there. What is left for this row is table row 2, where the text stands in the serial.
    p.goods[1].gtin = QStringLiteral("60000000002821"); // a substring of kGtinA's codes
    p.goods[2].gtin = QStringLiteral("046000000000000017");
    // The last row has an empty code, which must not be attached to any goods row.
    StringTable table = UpdCodeTable({{Unit(kGtinA, "A1")},
                                      {QStringLiteral("046000000000000017")},
                                      {Unit(QStringLiteral("99999999999999"), "60000000002821")},
                                      {QString()}});
    p.codes = &table;
    const std::vector<RowCodes> rows = AttachCodes(p);
    EXPECT_EQ(rows[0].tableRows, std::vector<int>({0}));
    EXPECT_EQ(rows[1].tableRows, std::vector<int>({2}));
    // Here the GTIN cell holds a package number, which matches the table's code as a whole.
    EXPECT_EQ(rows[2].tableRows, std::vector<int>({1}));
}

} // namespace
