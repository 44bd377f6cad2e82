// Loading a УПД without the window: the text handed over, the codes the OZON check
// rejects and their removal, the counts by GTIN and the code lines of the document.
#include "edo/core/edo_load.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_schema.h"

#include "platform/cp1251.h"

#include <gtest/gtest.h>

using namespace edo;

namespace {

const QString kOwn = QStringLiteral("7701234567");
const QString kOther = QStringLiteral("5009876543");
// Statuses are compared as these Russian texts, so the spelling matters.
const QString kIntroduced = QStringLiteral("В ОБОРОТЕ");
const QString kRetired = QStringLiteral("ВЫБЫЛ");
const QString kEmitted = QStringLiteral("ЭМИТИРОВАН");

// A goods line with its codes: each list of codes stands in a НомСредИдентТов of its own.
QString GoodsLine(int number, const QList<QStringList> &lists, const QString &eol = QStringLiteral("\r\n"))
{
    // The number fills both НомСтр and the goods name. НомСтр is what RemoveCodes reports its
    // counts under.
    QString text =
        QStringLiteral("    <СведТов НомСтр=\"%1\" НаимТов=\"Товар %1\" ОКЕИ_Тов=\"796\">").arg(number) + eol;
    text += QStringLiteral("      <Акциз><БезАкциз>без акциза</БезАкциз></Акциз>") + eol;
    text += QStringLiteral("      <ДопСведТов ПрТовРаб=\"1\">") + eol;
    for (const QStringList &codes : lists) {
        text += QStringLiteral("        <НомСредИдентТов>") + eol;
        // Codes go in unescaped, so a code with a character special to XML has to be passed with
        // its entities already written.
        for (const QString &code : codes)
            text += QStringLiteral("          <КИЗ>%1</КИЗ>").arg(code) + eol;
        text += QStringLiteral("        </НомСредИдентТов>") + eol;
    }
    text += QStringLiteral("      </ДопСведТов>") + eol;
    text += QStringLiteral("    </СведТов>") + eol;
    return text;
}

// Wraps goods lines in the smallest document these tests need, including the ВерсФорм attribute.
// Pass the same eol here and to GoodsLine, or the line ends will be mixed. Empty lines give a
// table that holds only ВсегоОпл.
QString Upd(const QString &lines, const QString &eol = QStringLiteral("\r\n"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>") + eol
           + QStringLiteral("<Файл ИдФайл=\"ON_NSCHFDOPPR_1\" ВерсФорм=\"5.01\" ВерсПрог=\"Korvana\">") + eol
           + QStringLiteral("  <Документ КНД=\"1115131\">") + eol + QStringLiteral("   <ТаблСчФакт>") + eol + lines
           + QStringLiteral("    <ВсегоОпл СтТовБезНДСВсего=\"0.00\"/>") + eol + QStringLiteral("   </ТаблСчФакт>")
           + eol + QStringLiteral("  </Документ>") + eol + QStringLiteral("</Файл>") + eol;
}

// Builds a code of 31 characters: 01, a 14-digit GTIN, 21 and a 13-character serial ending in n
// padded to nine digits. Code(1) ends in ABC000000001. It needs no escaping, so the same text
// serves in the document and in the list of codes to remove.
QString Code(int n)
{
    return QStringLiteral("0104600000000017215ABC%1").arg(n, 9, 10, QLatin1Char('0'));
}

} // namespace

TEST(EdoLoad, TextHandedOverIsReadAsCp1251OrAsUtf8)
{
    const QString upd = QStringLiteral("<Файл ВерсФорм=\"5.03\"><СвПрод НаимОрг=\"ИП Иванов И.И.\"/></Файл>");
    // As cp1251: taken as it is.
    EXPECT_EQ(UpdTextOf(upd), upd);
    // UTF-8 bytes read as cp1251: "И" is D0 98 in UTF-8, and 0x98 has no cp1251 letter.
    const QString asCp1251 = FromCp1251(upd.toUtf8());
    // Makes sure that the misread text does not show the marker, so the next check can pass only
    // by way of the UTF-8 reading. That reading must get back the byte 0x98 as well, or the "И"
    // would be lost.
    ASSERT_FALSE(asCp1251.contains(kVersionMarker));
    EXPECT_EQ(UpdTextOf(asCp1251), upd);
    // With a byte-order mark, which does not stay in the text.
    EXPECT_EQ(UpdTextOf(FromCp1251(QByteArray("\xEF\xBB\xBF") + upd.toUtf8())), upd);
    // Neither carries the marker: a binary file, another XML.
    EXPECT_TRUE(UpdTextOf(FromCp1251(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16))).isNull());
    // A similar attribute name does not count as the marker. Failure is a null string, which
    // callers can tell from a text.
    EXPECT_TRUE(UpdTextOf(QStringLiteral("<Файл ВерсияФормата=\"5.03\"/>")).isNull());
    EXPECT_TRUE(UpdTextOf(QString()).isNull());
}

TEST(EdoLoad, WellFormedness)
{
    // The prolog names windows-1251 although the text is already a QString; that must not make the
    // check fail.
    const QString upd = Upd(GoodsLine(1, {{Code(1)}}));
    EXPECT_TRUE(IsWellFormedXml(upd));
    // Each text breaks one rule: elements must be closed and properly nested, and there must be
    // exactly one root. The last two have no root element at all.
    const struct {
        const char *what;
        QString text;
    } broken[] = {
        {"cut off", upd.left(upd.size() / 2)},
        {"cut off after the root", upd.left(upd.indexOf(QStringLiteral("<Документ")))},
        {"a tag left open", QStringLiteral("<Файл ВерсФорм=\"5.01\"><Документ></Файл>")},
        {"a second root", upd + QStringLiteral("<Файл/>")},
        {"text only", QStringLiteral("ВерсФорм=\"5.01\"")},
        {"empty", QString()},
    };
    for (const auto &c : broken)
        EXPECT_FALSE(IsWellFormedXml(c.text)) << c.what;
}

TEST(EdoLoad, RejectedCodesFollowOwnerStatusAndTheUsersBoxes)
{
    // A owned by OZON, B by another participant, C in a status the document cannot carry,
    // D retired, E the participant's own in circulation; F owned by OZON and retired.
    const QList<CheckedCode> codes = {
        {QStringLiteral("A"), kIntroduced, kOzonInn}, {QStringLiteral("B"), kIntroduced, kOther},
        {QStringLiteral("C"), kEmitted, kOwn},        {QStringLiteral("D"), kRetired, kOwn},
        {QStringLiteral("E"), kIntroduced, kOwn},     {QStringLiteral("F"), kRetired, kOzonInn},
        {QStringLiteral("A"), kIntroduced, kOzonInn},
    };
    // A, C and F go whatever the boxes say, because OZON's ownership and an unsuitable status are
    // not optional. D follows the retired box and B the other-owner box. F shows that clearing the
    // retired box does not save a retired code owned by OZON. The result keeps the order of the
    // input and names the repeated A once. The INN is passed with spaces around it, which must not
    // turn the participant's own codes into another owner's.
    const struct {
        bool retired, otherOwner;
        QStringList removed;
    } cases[] = {
        {true, true, {"A", "B", "C", "D", "F"}},
        {false, true, {"A", "B", "C", "F"}},
        {true, false, {"A", "C", "D", "F"}},
        {false, false, {"A", "C", "F"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RejectedCodes(codes, QStringLiteral(" 7701234567 "), c.retired, c.otherOwner), c.removed)
            << "retired " << c.retired << ", other owner " << c.otherOwner;

    // Unlike the removal list, the counts take every entry: the repeated A and F make three for
    // OZON. One code may fall under two reasons, as F is also among the two retired, so the sum of
    // the counts is not the number of codes to remove.
    const RejectedCounts counts = CountRejected(codes, kOwn);
    EXPECT_EQ(counts.ozon, 3);
    EXPECT_EQ(counts.otherOwner, 1);
    EXPECT_EQ(counts.badStatus, 1);
    EXPECT_EQ(counts.retired, 2);
    EXPECT_TRUE(counts.Any());
    // The participant's own code in circulation gives no reason for rejection.
    EXPECT_FALSE(CountRejected({{QStringLiteral("E"), kIntroduced, kOwn}}, kOwn).Any());
}

TEST(EdoLoad, RemovalTakesOutTheCodesAndLeavesTheRestAsItWas)
{
    const QString before = Upd(GoodsLine(1, {{Code(1), Code(2), Code(3)}}) + GoodsLine(2, {{Code(4)}, {Code(5)}})
                               + GoodsLine(3, {{Code(6)}}));
    // Code 4 empties its list, which goes too; code 9 is not in the document.
    const CodeRemoval r = RemoveCodes(before, {Code(2), Code(4), Code(9)});
    ASSERT_EQ(r.outcome, CodeRemoval::Outcome::Done);
    // Counts the codes taken out, not those asked for: three were passed, and the absent one is
    // skipped without an error.
    EXPECT_EQ(r.removed, 2);
    EXPECT_EQ(r.perLine, (QMap<QString, int>{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}}));
    // The expected text is built afresh and compared whole, so the indentation and line end of a
    // removed element must go with it. A blank line left behind would fail here.
    const QString expected =
        Upd(GoodsLine(1, {{Code(1), Code(3)}}) + GoodsLine(2, {{Code(5)}}) + GoodsLine(3, {{Code(6)}}));
    EXPECT_EQ(r.xml, expected);
    EXPECT_TRUE(IsWellFormedXml(r.xml));

    // LF line ends stay LF.
    const QString lf = QStringLiteral("\n");
    const CodeRemoval unix = RemoveCodes(Upd(GoodsLine(1, {{Code(1), Code(2)}}, lf), lf), {Code(1)});
    EXPECT_EQ(unix.xml, Upd(GoodsLine(1, {{Code(2)}}, lf), lf));
}

TEST(EdoLoad, RemovalTakesACodeListedOnceOutOnce)
{
    // The document holds the same code twice and the list names it once. Each entry in the list
    // takes out one occurrence, so one must remain.
    const QString before = Upd(GoodsLine(1, {{Code(1), Code(1)}}));
    const CodeRemoval r = RemoveCodes(before, {Code(1)});
    EXPECT_EQ(r.removed, 1);
    EXPECT_EQ(r.xml, Upd(GoodsLine(1, {{Code(1)}})));
}

TEST(EdoLoad, RemovalReadsCodesWithTheirEntitiesDecoded)
{
    // The code is passed as plain characters while the document spells three of them as entities.
    // A plain text search for the code would not find it.
    const QString code = QStringLiteral("0104600000000017215a<b&c\"d");
    const QString before = Upd(GoodsLine(1, {{QStringLiteral("0104600000000017215a&lt;b&amp;c&quot;d"), Code(2)}}));
    const CodeRemoval r = RemoveCodes(before, {code});
    EXPECT_EQ(r.removed, 1);
    EXPECT_EQ(r.xml, Upd(GoodsLine(1, {{Code(2)}})));
}

TEST(EdoLoad, RemovalRefusesWhatItCannotRead)
{
    // The first text has the version marker but leaves its elements open. It fails as XML before
    // any table is looked for.
    EXPECT_EQ(RemoveCodes(QStringLiteral("<Файл ВерсФорм=\"5.01\"><Документ>"), {Code(1)}).outcome,
              CodeRemoval::Outcome::NotParsed);
    EXPECT_EQ(RemoveCodes(QString(), {Code(1)}).outcome, CodeRemoval::Outcome::NotParsed);
    // The replaced text must match the line written by Upd exactly, indentation and CRLF included,
    // or nothing is cut. What remains is a ТаблСчФакт with no elements, which is reported like a
    // missing table.
    const QString noGoods =
        Upd(QString()).replace(QStringLiteral("    <ВсегоОпл СтТовБезНДСВсего=\"0.00\"/>\r\n"), QString());
    EXPECT_EQ(RemoveCodes(noGoods, {Code(1)}).outcome, CodeRemoval::Outcome::NoTable);
    EXPECT_EQ(RemoveCodes(QStringLiteral("<Файл><Документ/></Файл>"), {Code(1)}).outcome,
              CodeRemoval::Outcome::NoTable);
}

TEST(EdoLoad, CodesPerGtin)
{
    // The GTIN is the 14 characters after the leading 01. A code cut short counts under what is
    // left, so 01046 gives 046, and an empty one is not counted.
    const QStringList codes = {QStringLiteral("0104600000000017215AAAAAAAAAAAAA"),
                               QStringLiteral("0104600000000024215BBBBBBBBBBBBB"),
                               QStringLiteral("0104600000000017215CCCCCCCCCCCCC"), QStringLiteral("01046"), QString()};
    EXPECT_EQ(CodesPerGtin(codes), (QMap<QString, int>{{QStringLiteral("04600000000017"), 2},
                                                       {QStringLiteral("04600000000024"), 1},
                                                       {QStringLiteral("046"), 1}}));
}

TEST(EdoLoad, CodeLinesOfTheDocument)
{
    // Fields are split at semicolons outside quotes, and a doubled quote inside a quoted field
    // stands for one. The third field is empty here and the name comes after it. Entities in the
    // code and the spaces before the price are kept as they are, so any decoding is left to the
    // caller.
    const EdoCodeLine line = SplitEdoCodeLine(
        QStringLiteral("12;\"0104600000000017215a&quot;b\";;\"Платье \"\"Лето\"\"; синее\";\"   100,50\";12"));
    EXPECT_EQ(line.line, QStringLiteral("12"));
    EXPECT_EQ(line.code, QStringLiteral("0104600000000017215a&quot;b"));
    EXPECT_EQ(line.name, QStringLiteral("Платье \"Лето\"; синее"));
    EXPECT_EQ(line.price, QStringLiteral("   100,50"));
    // A line with too few fields gives empty texts for the missing ones.
    EXPECT_EQ(SplitEdoCodeLine(QStringLiteral("1")).code, QString());
}

TEST(EdoLoad, LongCodesKeepTheirTailApart)
{
    const QString code = QStringLiteral("0104600000000017215ABCDEFGHIJKL"); // 31 characters
    // The GS1 group separator, a control character that cannot be seen in printed output.
    const QChar gs(0x1D);
    // The first 31 characters are the code and the rest is the tail; a shorter text stays whole
    // with an empty tail. A tail of six characters is returned unchanged. The long tail, 8 + 44
    // characters, gets a separator before 91 and another before 92, though the input had none.
    const struct {
        QString code, first, tail;
    } cases[] = {
        {code, code, QString()},
        {code.left(25), code.left(25), QString()},
        {code + QStringLiteral("91EE11"), code, QStringLiteral("91EE11")},
        {code + QStringLiteral("91EE1192") + QString(44, QLatin1Char('x')), code,
         gs + QStringLiteral("91EE11") + gs + QStringLiteral("92") + QString(44, QLatin1Char('x'))},
    };
    for (const auto &c : cases) {
        const auto [first, tail] = CodeAndTail(c.code);
        EXPECT_EQ(first, c.first) << c.code.toStdString();
        EXPECT_EQ(tail, c.tail) << c.code.toStdString();
    }
}

// The removal of rejected codes changes a real document only where codes go: the 5.01
// document without a package and two codes still validates against the tax service's
// schema, and so does the 5.03 one without a code.
TEST(EdoLoad, RemovalKeepsTheDocumentValidAgainstItsSchema)
{
    struct Case {
        const char *file;
        const char *schema;
        QStringList codes;
        int removed;
    };
    const Case cases[] = {
        {"upd_501_schfdop.xml",
         upd_fixtures::kSchema501,
         {QStringLiteral("PKG0001"), QStringLiteral("0104600000000011215ABC\"1"),
          QStringLiteral("0104600000000011215ABC3")},
         3},
        {"upd_503_00030.xml", upd_fixtures::kSchema503, {QStringLiteral("0104600000000028215QWE2")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString before = upd_fixtures::ReadFixture(c.file);
        // An unreadable fixture ends the test here, before its empty text could be checked as a
        // document.
        ASSERT_FALSE(before.isEmpty());
        // An empty result means that the document is valid. Checking it before the removal ensures
        // that a later schema error comes from the removal. The validator gets cp1251 bytes, not
        // the QString.
        ASSERT_EQ(ValidateUpdAgainstSchema(ToCp1251(before)), QString());
        const CodeRemoval r = RemoveCodes(before, c.codes);
        ASSERT_EQ(r.outcome, CodeRemoval::Outcome::Done);
        EXPECT_EQ(r.removed, c.removed);
        for (const QString &code : c.codes)
            EXPECT_FALSE(r.xml.contains(code)) << code.toStdString();
        // The result is encoded again for the schema check, which would notice an element left
        // without content it requires.
        EXPECT_EQ(ValidateUpdAgainstSchema(ToCp1251(r.xml)), QString());
    }
}
