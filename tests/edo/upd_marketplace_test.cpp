// Documents the marketplaces supply and re-rated documents, completed for sending: each
// result keeps the loaded bytes outside what it changes and passes the schema of its
// version; a file without the parts a builder needs is refused with a message.
#include "edo/core/upd_marketplace.h"

#include "core/string_table.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/upd_schema.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "upd_fixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace upd;
using upd_fixtures::ReadFixture;

namespace {

// Fixed so that the tests can spell out whole file ids: it closes a 5.01 id, and in a 5.03 id the
// flags follow it.
const QString kMarketplaceGuid = QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff");
const QString kOzonInn = QStringLiteral("7704217370");

// The baseline the marketplace tests start from; each takes a copy and changes the fields its case
// is about. Version, code count and tobacco flag are left at their defaults here, so a test that
// depends on one sets it itself.
MarketplaceParams Params()
{
    MarketplaceParams p;
    // The trailing blank is deliberate: the expected ids and attributes hold "2LT-1", so a builder
    // that stops trimming fails.
    p.sellerEdo = QStringLiteral("2LT-1 ");
    p.buyerEdo = QStringLiteral("2BM-7704217370");
    // Appears as 20260301 in the file ids built from these parameters.
    p.date = QDate(2026, 3, 1);
    p.sellerInn = QStringLiteral("7701234567");
    // Quotes and the ampersand must come out as entities. The last character has no place in
    // cp1251 and is expected as the numeric reference &#27721; (U+6C49).
    p.sellerName = QStringLiteral("ООО \"Ромашка\" & 汉");
    p.ogrn = QStringLiteral("1027700000001");
    p.post = QStringLiteral("Директор");
    p.surname = QStringLiteral("Иванов");
    p.name = QStringLiteral("Иван");
    p.guid = kMarketplaceGuid;
    return p;
}

// Gives the schema's complaint, or an empty string when the document passes, so tests compare with
// QString() for acceptance and print the reason on failure. The text goes back to cp1251 first
// because the check takes bytes in the encoding the document declares.
QString Valid(const QString &text)
{
    return ValidateUpdAgainstSchema(ToCp1251(text));
}

// The text between two markers, both included: what a builder must leave as it was.
QString Between(const QString &text, const QString &from, const QString &to)
{
    // The end marker is searched from the start marker on, so an earlier one does not count. With
    // a at 10, b at 50 and a 12-character end marker, 52 characters are returned.
    const qsizetype a = text.indexOf(from);
    const qsizetype b = text.indexOf(to, a);
    return a < 0 || b < 0 ? QStringLiteral("<missing>") : text.mid(a, b + to.size() - a);
}

} // namespace

// Pins the flag tail of 5.03 file ids. The first argument sets the second digit, the second
// argument the fourth, and the remaining digits stay zero in these combinations.
TEST(UpdMarketplace, FileIdFlagsNameCodesAndTobacco)
{
    EXPECT_EQ(FileFlags(true, true), QStringLiteral("0_1_0_1_0_00"));
    EXPECT_EQ(FileFlags(true, false), QStringLiteral("0_1_0_0_0_00"));
    EXPECT_EQ(FileFlags(false, false), QStringLiteral("0_0_0_0_0_00"));
}

// Runs a 5.01 document through TextXmlEdoOZ for three kinds of seller. The result is checked in
// three pieces, start, middle and end, because the header and signer are rewritten while
// everything between them must stay as loaded.
TEST(UpdMarketplace, Ozon501DocumentGetsHeaderAndSigner)
{
    const QString loaded = ReadFixture("upd_501_schfdop.xml");
    ASSERT_FALSE(loaded.isEmpty());
    // Taken from the loaded text before any building, as the reference for the part that must come
    // through unchanged.
    const QString rows = Between(loaded, QStringLiteral("<Документ КНД="), QStringLiteral("</СвПродПер>"));
    // The INN decides the kind of signer: 10 digits give ЮЛ with status 1, 12 digits give ИП with
    // status 4. The third case has no OGRN and is still an ИП, so the OGRN is not what decides.
    // For an ИП the OGRN doubles as ОснПолн; when empty, the text "Должностные обязанности" takes
    // its place and СвГосРегИП is left out. The blank after the second INN must be trimmed.
    const struct {
        const char *name;
        QString inn, ogrn;
        QString signer;
    } cases[] = {
        {"organisation", QStringLiteral("7701234567"), QStringLiteral("1027700000001"),
         QStringLiteral("<Подписант ОблПолн=\"3\" Статус=\"1\" ОснПолн=\"Должностные обязанности\"><ЮЛ "
                        "ИННЮЛ=\"7701234567\" НаимОрг=\"ООО &quot;Ромашка&quot; &amp; &#27721;\" Должн=\"Директор\">"
                        "<ФИО Фамилия=\"Иванов\" Имя=\"Иван\"/></ЮЛ></Подписант></Документ></Файл>")},
        {"entrepreneur with OGRNIP", QStringLiteral("500100732259 "), QStringLiteral("304500100000015"),
         QStringLiteral("<Подписант ОблПолн=\"3\" Статус=\"4\" ОснПолн=\"304500100000015\"><ИП ИННФЛ=\"500100732259\" "
                        "СвГосРегИП=\"304500100000015\"><ФИО Фамилия=\"Иванов\" Имя=\"Иван\"/></ИП></Подписант>"
                        "</Документ></Файл>")},
        {"entrepreneur without OGRNIP", QStringLiteral("500100732259"), QString(),
         QStringLiteral("<Подписант ОблПолн=\"3\" Статус=\"4\" ОснПолн=\"Должностные обязанности\"><ИП "
                        "ИННФЛ=\"500100732259\"><ФИО Фамилия=\"Иванов\" Имя=\"Иван\"/></ИП></Подписант></Документ>"
                        "</Файл>")},
    };
    for (const auto &c : cases) {
        MarketplaceParams p = Params();
        p.version = QStringLiteral("5.01");
        p.sellerInn = c.inn;
        p.ogrn = c.ogrn;
        const MarketplaceResult r = TextXmlEdoOZ(loaded, p);
        ASSERT_FALSE(r.Refused()) << c.name << r.message.toStdString();
        // A 5.01 id has the MARK prefix and no flag tail. The buyer's id stands before the
        // seller's, the reverse of the ИдОтпр and ИдПол order in the header below.
        const QString fileId = QStringLiteral("ON_NSCHFDOPPRMARK_2BM-7704217370_2LT-1_20260301_") + kMarketplaceGuid;
        // Compared as one run up to the document element, so anything left of the old header, or a
        // stray break between the operator block and the document, fails the case.
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Файл "
                                                     "ИдФайл=\"")
                                      + fileId
                                      + QStringLiteral("\" ВерсФорм=\"5.01\" ВерсПрог=\"Korvana\"><СвУчДокОбор "
                                                       "ИдОтпр=\"2LT-1\" ИдПол=\"2BM-7704217370\"><СвОЭДОтпр "
                                                       "НаимОрг=\"ООО &quot;Оператор-ЦРПТ&quot;\" "
                                                       "ИННЮЛ=\"7731376812\" ИдЭДО=\"2LT\"/></СвУчДокОбор><Документ "
                                                       "КНД=")))
            << c.name;
        // On failure the last 400 characters are printed, enough to show the signer without the
        // whole document.
        EXPECT_TRUE(r.text.endsWith(c.signer)) << c.name << "\n" << r.text.right(400).toStdString();
        EXPECT_EQ(Between(r.text, QStringLiteral("<Документ КНД="), QStringLiteral("</СвПродПер>")), rows) << c.name;
        EXPECT_EQ(r.fileName, fileId + QStringLiteral(".xml")) << c.name;
        EXPECT_EQ(Valid(r.text), QString()) << c.name;
    }
}

// For 5.03 the loaded file id is taken apart and rebuilt: its prefix, date and identifier stay,
// the two parties and the flags are new. The signer block is rewritten when the signer differs
// from the one in the file.
TEST(UpdMarketplace, Ozon503DocumentKeepsItsIdPartsAndMaybeItsSigner)
{
    const QString loaded = ReadFixture("upd_503_00030.xml");
    ASSERT_FALSE(loaded.isEmpty());
    // The added block breaks lines with a bare \n, although the loaded file uses \r\n. The
    // comparison is exact, so this mix is part of the expected output.
    const QString signer =
        QStringLiteral("\n    <Подписант Должн=\"Директор\" ТипПодпис=\"1\" СпосПодтПолном=\"6\">\n      "
                       "<ФИО Фамилия=\"Иванов\" Имя=\"Иван\" />\n    </Подписант>\n  </Документ>\n"
                       "</Файл>");
    // The first case differs from the file's signer just in letter case and outer blanks, and
    // counts as the same person, so the old block stays. The last two cases cover a code count of
    // "0" and an empty one, which both give all-zero flags.
    const struct {
        const char *name;
        QString codes;
        QString surname, firstName, patronymic;
        QString flags;
        bool newSigner;
    } cases[] = {
        {"same signer in other case", QStringLiteral("3"), QStringLiteral(" петров"), QStringLiteral("ПЁТР"),
         QStringLiteral("петрович "), QStringLiteral("0_1_0_0_0_00"), false},
        {"another signer", QStringLiteral("3"), QStringLiteral("Иванов"), QStringLiteral("Иван"), QString(),
         QStringLiteral("0_1_0_0_0_00"), true},
        {"no codes", QStringLiteral("0"), QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Петрович"),
         QStringLiteral("0_0_0_0_0_00"), false},
        {"count not kept", QString(), QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Петрович"),
         QStringLiteral("0_0_0_0_0_00"), false},
    };
    for (const auto &c : cases) {
        MarketplaceParams p = Params();
        p.version = QStringLiteral("5.03");
        p.codeCount = c.codes;
        p.tobaccoFlags = true; // the code count alone decides here
        // These stand for what was read from the loaded file id. They win over the date and guid
        // of Params(), which is why the expected id below holds 20240115 and not 20260301.
        p.nameUpdFile = QStringLiteral("ON_NSCHFDOPPR");
        p.dateEdoFile = QStringLiteral("20240115");
        p.uidEdoFile = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
        p.surnameFile = QStringLiteral("Петров");
        p.nameFile = QStringLiteral("Пётр");
        p.patronymicFile = QStringLiteral("Петрович");
        p.surname = c.surname;
        p.name = c.firstName;
        p.patronymic = c.patronymic;
        const MarketplaceResult r = TextXmlEdoOZ(loaded, p);
        ASSERT_FALSE(r.Refused()) << c.name;
        const QString fileId = QStringLiteral("ON_NSCHFDOPPR_2BM-7704217370_2LT-1_20240115_3f2504e0-4f89-41d3-9a0c-"
                                              "0305e82c3301_")
                               + c.flags;
        EXPECT_EQ(r.flags, c.flags) << c.name;
        // An empty count is reported back as "0", so a caller can show or store it as a number.
        EXPECT_EQ(r.codeCount, c.codes.isEmpty() ? QStringLiteral("0") : c.codes) << c.name;
        EXPECT_EQ(r.fileName, fileId + QStringLiteral(".xml")) << c.name;
        QString expected = loaded;
        // Swapping the old id for the new one in a copy of the loaded text gives the full
        // expectation: with the signer kept, nothing else may differ.
        expected.replace(QStringLiteral("ON_NSCHFDOPPR_2BM-7709876543-770901001_2BM-7701234567-770101001_20240115_"
                                        "3f2504e0-4f89-41d3-9a0c-0305e82c3301_0_1_0_0_0_00"),
                         fileId);
        // A new signer replaces everything after the transfer element, closing tags included; 12
        // is the length of "</СвПродПер>", which itself stays.
        if (c.newSigner)
            expected = expected.left(expected.indexOf(QStringLiteral("</СвПродПер>")) + 12) + signer;
        // Whole texts are compared, so a change to a line break or blank anywhere in the document
        // is caught as well.
        EXPECT_EQ(r.text, expected) << c.name;
        EXPECT_EQ(Valid(r.text), QString()) << c.name;
    }
}

// Covers TextXmlEdoOZnull, which fills in marking codes from the table. A code reaches its line in
// two steps: the GTIN inside the code is looked up in the OZON file, and the id found there is
// matched with the "ID товара" value of the line.
TEST(UpdMarketplace, OzonDocumentWithoutCodesTakesTheTableCodes)
{
    // Rows 1 and 2 share an OZON id, row 3 has no codes element of its own yet, row 4 reads
    // "0", row 5 has no id.
    const QString row = QStringLiteral(
        "      <СведТов НомСтр=\"%1\" НаимТов=\"Товар %1\" ОКЕИ_Тов=\"796\" НаимЕдИзм=\"шт\" КолТов=\"2\" "
        "ЦенаТов=\"10.00\" СтТовБезНДС=\"20.00\" НалСт=\"без НДС\" СтТовУчНал=\"20.00\">\r\n"
        "        %2\r\n"
        "        <Акциз>\r\n          <БезАкциз>без акциза</БезАкциз>\r\n        </Акциз>\r\n"
        "        <СумНал>\r\n          <БезНДС>без НДС</БезНДС>\r\n        </СумНал>\r\n"
        "        %3\r\n"
        "      </СведТов>\r\n");
    const QString info = QStringLiteral("<ИнфПолФХЖ2 Идентиф=\"ID товара\" Значен=\"%1\"/>");
    QString loaded = ReadFixture("upd_503_00030.xml");
    // The fixture's own goods lines, from the first one up to the totals, are cut out and the five
    // built rows put in their place. The search includes the indent so that the layout around them
    // stays whole.
    const qsizetype from = loaded.indexOf(QStringLiteral("      <СведТов"));
    const qsizetype to = loaded.indexOf(QStringLiteral("      <ВсегоОпл"));
    loaded = loaded.left(from)
             + row.arg(1).arg(QStringLiteral("<ДопСведТов КодТов=\"K-1\">\r\n        </ДопСведТов>"), info.arg(111))
             + row.arg(2).arg(QStringLiteral("<ДопСведТов КодТов=\"K-2\"></ДопСведТов>"), info.arg(111))
             + row.arg(3).arg(QStringLiteral("<ДопСведТов АртикулТов=\"A/3\"/>"), info.arg(333))
             + row.arg(4).arg(QStringLiteral("<ДопСведТов/>"), info.arg(0))
             + row.arg(5).arg(QStringLiteral("<ДопСведТов/>"), QString()) + loaded.mid(to);
    // Checks the assembled input first; otherwise a schema failure at the end could come from
    // these rows and not from the builder.
    ASSERT_EQ(Valid(loaded), QString());

    const QString gtinA = QStringLiteral("04600000000011");
    const QString gtinB = QStringLiteral("04600000000028");
    const QString gtinC = QStringLiteral("04600000000035"); // no id in the OZON file
    // Builds "01", a 14-digit GTIN, "21" and a serial: code(gtinA, 1) is 010460000000001121&0001.
    // The ampersand is there to exercise escaping in the XML.
    const auto code = [](const QString &gtin, int n) {
        return QStringLiteral("01") + gtin + QStringLiteral("21&%1").arg(n, 4, 10, QLatin1Char('0'));
    };
    // The codes of the three GTINs are interleaved to show that they are gathered per GTIN and not
    // by adjacency. The third entry is too short to hold a full GTIN and must appear nowhere in
    // the result.
    const QStringList table = {code(gtinA, 1), code(gtinB, 1), QStringLiteral("0104600000000"),
                               code(gtinA, 2), code(gtinC, 1), code(gtinB, 2)};
    // Declared before the ini object so that the directory outlives it.
    QTemporaryDir dir;
    TIniFile ozon(dir.filePath(QStringLiteral("!OZON!_7701234567.ini")));
    // Ties GTIN A to rows 1 and 2 and GTIN B to row 3. GTIN C gets no entry on purpose, which
    // makes its id "0" and sends its code to row 4.
    ozon.WriteString(gtinA, QStringLiteral("OzonId"), QStringLiteral("111"));
    ozon.WriteString(gtinB, QStringLiteral("OzonId"), QStringLiteral("333"));

    MarketplaceParams p = Params();
    p.codeCount = QStringLiteral("0");
    const MarketplaceResult r = TextXmlEdoOZnull(loaded, p, table, ozon);
    ASSERT_FALSE(r.Refused()) << r.message.toStdString();
    // Unlike the previous test, no date or identifier of the loaded file is passed in, so the id
    // takes both from Params(); the code count "0" gives the zero flags.
    const QString fileId = QStringLiteral("ON_NSCHFDOPPR_2BM-7704217370_2LT-1_20260301_") + kMarketplaceGuid
                           + QStringLiteral("_0_0_0_0_0_00");
    EXPECT_EQ(r.fileName, fileId + QStringLiteral(".xml"));

    // Codes in reverse table order, each once; "&" escaped.
    const auto kiz = [](const QString &c) {
        return QStringLiteral("<КИЗ>") + QString(c).replace(u'&', QStringLiteral("&amp;")) + QStringLiteral("</КИЗ>");
    };
    // The table holds A1, B1, the short entry, A2, C1, B2. Read from the end, GTIN A yields A2 and
    // then A1.
    const QString codesA = QStringLiteral("<НомСредИдентТов>") + kiz(code(gtinA, 2)) + kiz(code(gtinA, 1))
                           + QStringLiteral("</НомСредИдентТов>");
    const QString codesB = QStringLiteral("<НомСредИдентТов>") + kiz(code(gtinB, 2)) + kiz(code(gtinB, 1))
                           + QStringLiteral("</НомСредИдентТов>");
    const QString codesC =
        QStringLiteral("<НомСредИдентТов>") + kiz(code(gtinC, 1)) + QStringLiteral("</НомСредИдентТов>");
    QString expected = loaded;
    expected.replace(QStringLiteral("ON_NSCHFDOPPR_2BM-7709876543-770901001_2BM-7701234567-770101001_20240115_3f2504e0-"
                                    "4f89-41d3-9a0c-0305e82c3301_0_1_0_0_0_00"),
                     fileId);
    // Row 1 receives both codes of GTIN A just before its closing tag. Row 2 has the same OZON id
    // but must stay empty, since a code may be written once in the document.
    expected.replace(QStringLiteral("<ДопСведТов КодТов=\"K-1\">\r\n        </ДопСведТов>"),
                     QStringLiteral("<ДопСведТов КодТов=\"K-1\">\r\n        ") + codesA
                         + QStringLiteral("</ДопСведТов>"));
    // A self-closing element has to be opened to take the codes, and its attributes must survive
    // that.
    expected.replace(QStringLiteral("<ДопСведТов АртикулТов=\"A/3\"/>"),
                     QStringLiteral("<ДопСведТов АртикулТов=\"A/3\">") + codesB + QStringLiteral("</ДопСведТов>"));
    // Row 4's id "0" is the id of a GTIN the OZON file does not know.
    const qsizetype row4 = expected.indexOf(QStringLiteral("НомСтр=\"4\""));
    // Row 5 holds the same empty element, so a plain replace would change both. The search starts
    // at row 4 and replaces just the 13 characters of "<ДопСведТов/>" found there; row 5 stays as
    // loaded.
    expected.replace(expected.indexOf(QStringLiteral("<ДопСведТов/>"), row4), 13,
                     QStringLiteral("<ДопСведТов>") + codesC + QStringLiteral("</ДопСведТов>"));
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(Valid(r.text), QString());

    // With codes counted the flags name marked goods, tobacco ones where the group says so.
    p.codeCount = QStringLiteral("6");
    p.tobaccoFlags = true;
    // Here the tobacco flag does reach the fourth digit, unlike in TextXmlEdoOZ for 5.03, where
    // the same setting is ignored.
    EXPECT_TRUE(TextXmlEdoOZnull(loaded, p, table, ozon).fileName.endsWith(QStringLiteral("_0_1_0_1_0_00.xml")));
}

TEST(UpdMarketplace, WildberriesDocumentInBothFormats)
{
    // 5.03: the file id replaces what the attribute held, the signer follows the transfer.
    {
        QString loaded = ReadFixture("upd_503_00030.xml");
        // A value with none of the usual id parts shows that the whole attribute is replaced,
        // whatever it held.
        loaded.replace(QRegularExpression(QStringLiteral("ИдФайл=\"[^\"]*\"")), QStringLiteral("ИдФайл=\"WB\""));
        // The format is not set, so this relies on the default being 5.03. Without a post the
        // signer has no Должн attribute, and with a patronymic it gains Отчество.
        MarketplaceParams p = Params();
        p.post.clear();
        p.patronymic = QStringLiteral("Иванович");
        const MarketplaceResult r = TextXmlEdoWB(loaded, p);
        ASSERT_FALSE(r.Refused());
        const QString fileId = QStringLiteral("ON_NSCHFDOPPR_2BM-7704217370_2LT-1_20260301_") + kMarketplaceGuid
                               + QStringLiteral("_0_1_0_0_0_00");
        EXPECT_EQ(r.fileName, fileId + QStringLiteral(".xml"));
        QString expected = loaded;
        expected.replace(QStringLiteral("ИдФайл=\"WB\""), QStringLiteral("ИдФайл=\"") + fileId + QLatin1Char('"'));
        // As in the OZON case, the loaded text is kept through the 12 characters of "</СвПродПер>"
        // and the rest is written anew.
        expected = expected.left(expected.indexOf(QStringLiteral("</СвПродПер>")) + 12)
                   + QStringLiteral("\n    <Подписант ТипПодпис=\"1\" СпосПодтПолном=\"6\">\n      <ФИО "
                                    "Фамилия=\"Иванов\" Имя=\"Иван\" Отчество=\"Иванович\" />\n    </Подписант>\n"
                                    "  </Документ>\n</Файл>");
        EXPECT_EQ(r.text, expected);
        EXPECT_EQ(Valid(r.text), QString());
    }
    // 5.01 without an operator or a signer of its own, declared in another encoding.
    {
        QString loaded = ReadFixture("upd_501_schfdop.xml");
        // Removes the operator block, up to the document element, and then the signer, up to the
        // closing tag of the document, so the builder has to insert both rather than replace them.
        const qsizetype op = loaded.indexOf(QStringLiteral("  <СвУчДокОбор"));
        loaded.remove(op, loaded.indexOf(QStringLiteral("  <Документ")) - op);
        const qsizetype signer = loaded.indexOf(QStringLiteral("    <Подписант"));
        loaded.remove(signer, loaded.indexOf(QStringLiteral("  </Документ>")) - signer);
        // The result is sent in cp1251, so a declaration naming another encoding has to be
        // replaced; the count of "<?xml" below makes sure the old one does not stay beside the
        // new.
        loaded.replace(QStringLiteral("encoding=\"windows-1251\""), QStringLiteral("encoding=\"UTF-8\""));
        MarketplaceParams p = Params();
        // TextXmlEdoWB picks the format by this field, whereas the OZON tests choose it through
        // version.
        p.format503 = false;
        p.sellerInn = QStringLiteral("500100732259");
        p.ogrn = QStringLiteral("304500100000015");
        const MarketplaceResult r = TextXmlEdoWB(loaded, p);
        ASSERT_FALSE(r.Refused());
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Файл")));
        EXPECT_EQ(r.text.count(QStringLiteral("<?xml")), 1);
        // The operator block must stand directly before the document element. Its indentation
        // differs from the compact OZON form and is compared exactly.
        EXPECT_TRUE(r.text.contains(QStringLiteral(
            "    <СвУчДокОбор ИдОтпр=\"2LT-1\" ИдПол=\"2BM-7704217370\">\n        <СвОЭДОтпр НаимОрг=\"ООО "
            "&quot;Оператор-ЦРПТ&quot;\" ИННЮЛ=\"7731376812\" ИдЭДО=\"2LT\"/>\n    </СвУчДокОбор>\n<Документ ")));
        // The entrepreneur's signer goes in just before the closing tag of the document, with
        // ОблПолн 5 where the OZON builder writes 3.
        EXPECT_TRUE(r.text.contains(QStringLiteral(
            "        <Подписант ОблПолн=\"5\" Статус=\"4\" ОснПолн=\"304500100000015\">\n            <ИП "
            "ИННФЛ=\"500100732259\" СвГосРегИП=\"304500100000015\">\n                        <ФИО Фамилия=\"Иванов\" "
            "Имя=\"Иван\"/>\n            </ИП>\n        </Подписант>\n</Документ>")));
        EXPECT_EQ(r.fileName, QStringLiteral("ON_NSCHFDOPPRMARK_2BM-7704217370_2LT-1_20260301_") + kMarketplaceGuid
                                  + QStringLiteral(".xml"));
        EXPECT_EQ(Valid(r.text), QString());
    }
}

// Covers TextXmlEdoDM, which takes rates and amounts from the edited goods table and writes them
// into the loaded document, first for 5.03 and then for 5.01.
TEST(UpdMarketplace, ReRatedDocument)
{
    const QString loaded = ReadFixture("upd_503_00030.xml");
    // Row 0 of the table is not a goods line, so one line needs two rows, and the table row equals
    // НомСтр in the document.
    StringTable goods(kColumnCount, 2);
    goods.SetRows(1, {QStringLiteral("1"), QString(), QStringLiteral("Куртка"), QStringLiteral("3"),
                      QStringLiteral("шт"), QStringLiteral("100,00"), QStringLiteral("300,00"), QStringLiteral("10%"),
                      QStringLiteral("30,00"), QStringLiteral("330,00")});
    RateChange change;
    // The change holds a pointer, so the table has to live as long as the change is used.
    change.goods = &goods;
    change.totalWithoutVat = QStringLiteral("300,00");
    change.totalVat = QStringLiteral("30,00");
    change.loadedPath = QStringLiteral("/home/u/upd.xml");
    const MarketplaceResult r = TextXmlEdoDM(loaded, change);
    ASSERT_FALSE(r.Refused()) << r.message.toStdString();
    // The result goes by the path it was loaded from; the file id inside the document is not
    // rebuilt.
    EXPECT_EQ(r.fileName, QStringLiteral("/home/u/upd.xml"));
    QString expected = loaded;
    // The goods cost 300.00: 22% gave 66.00 of VAT and 10% gives 30.00. Amounts are typed with a
    // comma and written with a point.
    expected.replace(QStringLiteral("НалСт=\"22%\""), QStringLiteral("НалСт=\"10%\""));
    // With a single line, its VAT and the total VAT are both 66.00. Including the closing tag that
    // follows tells the two places apart.
    expected.replace(QStringLiteral("<СумНал>66.00</СумНал>\r\n        </СумНал>"),
                     QStringLiteral("<СумНал>30.00</СумНал>\r\n        </СумНал>"));
    expected.replace(QStringLiteral("<СумНал>66.00</СумНал>\r\n        </СумНалВсего>"),
                     QStringLiteral("<СумНал>30.00</СумНал>\r\n        </СумНалВсего>"));
    // The text between the last line and the totals goes: the line runs into the totals.
    expected.replace(QStringLiteral("</СведТов>\r\n      <ВсегоОпл"), QStringLiteral("</СведТов><ВсегоОпл"));
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(Valid(r.text), QString());

    // A 5.01 line without VAT taking 20%, and one leaving it for "без НДС".
    const QString old501 = ReadFixture("upd_501_schfdop.xml");
    StringTable two(kColumnCount, 3);
    // The totals passed below follow from these rows: 402,00 plus 25 is 427,00 without VAT, and
    // just the second line adds VAT, 5 being 20% of 25.
    two.SetRows(1, {QStringLiteral("1"), QString(), QString(), QString(), QString(), QStringLiteral("100,50"),
                    QStringLiteral("402,00"), QStringLiteral("без НДС"), QString(), QStringLiteral("402,00")});
    two.SetRows(2, {QStringLiteral("2"), QString(), QString(), QString(), QString(), QStringLiteral("10"),
                    QStringLiteral("25"), QStringLiteral("20%"), QStringLiteral("5"), QStringLiteral("30,00")});
    change.goods = &two;
    change.totalWithoutVat = QStringLiteral("427,00");
    change.totalVat = QStringLiteral("5,00");
    const MarketplaceResult r501 = TextXmlEdoDM(old501, change);
    ASSERT_FALSE(r501.Refused()) << r501.message.toStdString();
    // Leaving VAT changes the structure too: the amount inside the line's tax element gives way to
    // БезНДС. The second line goes the opposite way and gains an amount.
    EXPECT_TRUE(r501.text.contains(QStringLiteral("НалСт=\"без НДС\" СтТовУчНал=\"482.40\">\r\n        <Акциз>\r\n"
                                                  "          <БезАкциз>без акциза</БезАкциз>\r\n        </Акциз>\r\n"
                                                  "        <СумНал>\r\n          <БезНДС>без НДС</БезНДС>\r\n")));
    // Amounts typed as "10" and "25" are written with two decimals.
    EXPECT_TRUE(r501.text.contains(QStringLiteral("ЦенаТов=\"10.00\" СтТовБезНДС=\"25.00\" НалСт=\"20%\"")));
    EXPECT_TRUE(r501.text.contains(QStringLiteral("<СумНал>\r\n          <СумНал>5.00</СумНал>\r\n")));
    EXPECT_TRUE(r501.text.contains(QStringLiteral("<СумНалВсего>\r\n          <СумНал>5.00</СумНал>")));
    EXPECT_EQ(Valid(r501.text), QString());

    // 5% is not a rate of the 5.01 document.
    two.SetCells(kRate, 2, QStringLiteral("5%"));
    // The refusal names both the line and the format, so the user can find the cell to correct.
    EXPECT_EQ(TextXmlEdoDM(old501, change).message,
              QStringLiteral("Ставка НДС 5% в строке 2 не предусмотрена форматом документа 5.01"));
}

// Gives each builder input that lacks a part it needs and pins the exact message, as the user
// reads it.
TEST(UpdMarketplace, FilesWithoutTheirMarkersRefused)
{
    // Well-formed XML with neither a file id nor a document element. Which message it draws shows
    // what a builder looks for first: the 5.01 OZON path asks for the document, the others for the
    // id.
    const QString notUpd = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Файл><Прочее/></Файл>");
    const QString fileIdMissing =
        QStringLiteral("В загруженном файле отсутствует обязательный реквизит \"ИдФайл\"\r\nПодписать его не возможно");
    StringTable goods(kColumnCount, 1);
    RateChange change;
    change.goods = &goods;
    QTemporaryDir dir;
    TIniFile ozon(dir.filePath(QStringLiteral("oz.ini")));
    // Both version and format503 are set because the OZON builder reads one and the Wildberries
    // builder the other; the same parameters then serve both.
    MarketplaceParams p501 = Params();
    p501.version = QStringLiteral("5.01");
    p501.format503 = false;
    MarketplaceParams p503 = Params();
    p503.version = QStringLiteral("5.03");
    // The builders run while this array is being filled, so every result exists before the first
    // check. In the Wildberries 5.01 case an empty ИдФайл does not draw the file id message; the
    // missing document does.
    const struct {
        const char *name;
        MarketplaceResult result;
        QString message;
    } cases[] = {
        {"OZON 5.01 without a document", TextXmlEdoOZ(notUpd, p501),
         QStringLiteral("В загруженном файле нет элемента \"Документ\": это не УПД. Документ не сформирован")},
        {"OZON 5.01 without a signer",
         TextXmlEdoOZ(QStringLiteral("<Файл><Документ КНД=\"1115131\"></Документ></Файл>"), p501),
         QStringLiteral("В загруженном файле нет элемента \"Подписант\": это не УПД. Документ не сформирован")},
        {"OZON 5.03 without a file id", TextXmlEdoOZ(notUpd, p503), fileIdMissing},
        {"OZON without codes, no XML", TextXmlEdoOZnull(QStringLiteral("<Файл ИдФайл=\"x\">"), p503, {}, ozon),
         QStringLiteral("ОШИБКА!\r\nЗагружен xml-документ с некорректной структурой")},
        {"OZON without codes, no file id", TextXmlEdoOZnull(notUpd, p503, {}, ozon), fileIdMissing},
        {"Wildberries without a file id", TextXmlEdoWB(notUpd, p503), fileIdMissing},
        {"Wildberries 5.01 without a document",
         TextXmlEdoWB(QStringLiteral("<Файл ИдФайл=\"\"><Прочее/></Файл>"), p501),
         QStringLiteral("В загруженном файле нет элемента \"Документ\": это не УПД. Документ не сформирован")},
        {"re-rating without lines", TextXmlEdoDM(notUpd, change),
         QStringLiteral("В загруженном документе нет строк с товарами. Документ не сформирован")},
        {"re-rating without totals",
         TextXmlEdoDM(QStringLiteral("<Файл><СведТов НомСтр=\"1\"></СведТов></Файл>"), change),
         QStringLiteral("В загруженном файле нет элемента \"ВсегоОпл\": это не УПД. Документ не сформирован")},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(c.result.Refused()) << c.name;
        EXPECT_EQ(c.result.message, c.message) << c.name;
    }
}

// The signer the window adds is written as the document's own builder writes it, so a
// signer the schema refuses stops the document there too.
TEST(UpdMarketplace, SignerTheSchemaRefusesStopsTheDocument)
{
    QString loaded503 = ReadFixture("upd_503_00030.xml");
    loaded503.replace(QRegularExpression(QStringLiteral("ИдФайл=\"[^\"]*\"")), QStringLiteral("ИдФайл=\"WB\""));
    const QString loaded501 = ReadFixture("upd_501_schfdop.xml");
    // A post of blanks counts as empty. An organisation's 5.01 signer needs one, while the 5.03
    // signer in the Wildberries test above does without.
    MarketplaceParams noPost501 = Params();
    noPost501.format503 = false;
    noPost501.post = QStringLiteral("  ");
    MarketplaceParams noSurname503 = Params();
    noSurname503.surname.clear();
    // No signer from the file is passed in, so the entered one counts as different and a new block
    // is written; without that the blank name would not be looked at.
    MarketplaceParams noName503 = Params();
    noName503.version = QStringLiteral("5.03");
    noName503.name = QStringLiteral(" ");
    const struct {
        const char *name;
        MarketplaceResult result;
        QString message;
    } cases[] = {
        {"Wildberries 5.01, organisation without a post", TextXmlEdoWB(loaded501, noPost501),
         QStringLiteral("Не заполнено: должность подписанта")},
        {"Wildberries 5.03 without a surname", TextXmlEdoWB(loaded503, noSurname503),
         QStringLiteral("Не заполнено: фамилия подписанта")},
        {"OZON 5.03, another signer without a name", TextXmlEdoOZ(loaded503, noName503),
         QStringLiteral("Не заполнено: имя подписанта")},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(c.result.Refused()) << c.name;
        EXPECT_EQ(c.result.message, c.message) << c.name;
    }
}

// Calls the line replacement on bare fragments, without the surrounding document. A line that has
// no matching table row is returned as it came.
TEST(UpdMarketplace, ReplaceTovarDMLeavesLinesItCannotPlace)
{
    StringTable goods(kColumnCount, 2);
    goods.SetRows(1, {QStringLiteral("1"), QString(), QString(), QString(), QString(), QStringLiteral("1"),
                      QStringLiteral("2"), QStringLiteral("10%"), QStringLiteral("x"), QStringLiteral("2,2")});
    RateChange change;
    change.goods = &goods;
    const QString noNumber = QStringLiteral("<СведТов НаимТов=\"a\"><СумНал><СумНал>1</СумНал></СумНал></СведТов>");
    // Number 0 would point at the table's row 0, which holds no goods, and 7 lies past the last
    // row; both must be rejected before the table is read.
    const QString zero = QStringLiteral("<СведТов НомСтр=\"0\" НалСт=\"20%\"></СведТов>");
    const QString outside = QStringLiteral("<СведТов НомСтр=\"7\" НалСт=\"20%\"></СведТов>");
    for (const QString &f : {noNumber, zero, outside})
        EXPECT_EQ(ReplaceTovarDM(f, change), f) << f.toStdString();
    // An attribute the line lacks is not added; a VAT that is no number refuses.
    QString error;
    // An empty return means refusal, with the reason in error. The price and cost in this row are
    // valid, so the "x" in the VAT column is what stops it.
    EXPECT_EQ(ReplaceTovarDM(QStringLiteral("<СведТов НомСтр=\"1\" НалСт=\"20%\"><СумНал><СумНал>1</СумНал></СумНал>"
                                            "</СведТов>"),
                             change, &error),
              QString());
    EXPECT_EQ(error, QStringLiteral("В строке 1 цена, стоимость или НДС не число. Документ не сформирован"));
    // With a readable VAT the same fragment goes through: "0,2" becomes 0.20 and the rate 10%. The
    // error pointer may be left out. Price and cost are not written, as the fragment has no
    // attributes for them.
    goods.SetCells(kVat, 1, QStringLiteral("0,2"));
    EXPECT_EQ(ReplaceTovarDM(QStringLiteral("<СведТов НомСтр=\"1\" НалСт=\"20%\"><СумНал><СумНал>1</СумНал></СумНал>"
                                            "</СведТов>"),
                             change),
              QStringLiteral("<СведТов НомСтр=\"1\" НалСт=\"10%\"><СумНал><СумНал>0.20</СумНал></СумНал></СведТов>"));
}

// The schema check the tests above lean on: it refuses what the tax service refuses.
TEST(UpdSchema, RefusesWhatTheSchemaRefuses)
{
    const QString valid501 = ReadFixture("upd_501_schfdop.xml");
    const QString valid503 = ReadFixture("upd_503_00030.xml");
    // Both fixtures must pass unchanged first; otherwise the refusals below would prove nothing
    // about the edits made to them.
    EXPECT_EQ(Valid(valid501), QString());
    EXPECT_EQ(Valid(valid503), QString());
    // Each case makes one edit. The QString(...) copies are needed because replace works in place
    // and the fixtures are used again. If a fixture loses the text being replaced, the copy stays
    // valid and its case fails.
    const struct {
        const char *name;
        QString text;
    } refused[] = {
        {"5% in 5.01", QString(valid501).replace(QStringLiteral("НалСт=\"20%\""), QStringLiteral("НалСт=\"5%\""))},
        {"region of one digit",
         QString(valid501).replace(QStringLiteral("КодРегион=\"77\""), QStringLiteral("КодРегион=\"7\""))},
        {"no goods line in 5.03", valid503.left(valid503.indexOf(QStringLiteral("<СведТов")))
                                      + valid503.mid(valid503.indexOf(QStringLiteral("<ВсегоОпл")))},
        {"not well-formed", QString(valid503).replace(QStringLiteral("</Файл>"), QString())},
        {"unknown version",
         QString(valid503).replace(QStringLiteral("ВерсФорм=\"5.03\""), QStringLiteral("ВерсФорм=\"9\""))},
    };
    // Just the presence of a message is checked, so the validator's wording may change.
    for (const auto &c : refused)
        EXPECT_NE(Valid(c.text), QString()) << c.name;
}
