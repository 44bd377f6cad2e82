// The set documents without their window: SETS_AGGREGATION, the sets file, DISAGGREGATION of
// one set and the checks before them.
#include "aggregation/core/sets_documents.h"

#include "core/string_table.h"
#include "support/form_check_expect.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace aggregation;

namespace {

const QString kSetsInn = QStringLiteral("7707083893");
const QString kSetA = QStringLiteral("0104650000000011215AAAAAAAAAAA");
const QString kSetB = QStringLiteral("0104650000000028215BBBBBBBBBBB");
// Holds a quote, angle brackets and an ampersand: JSON must escape only the quote, and CDATA in
// the file takes all of them as they are.
const QString kSetC = QStringLiteral("010465000000003521\"C<&>");
const QString kItem1 = QStringLiteral("0104600000000017215item0001");
const QString kItem2 = QStringLiteral("0104600000000024215item0002");
const QString kQuotedItem = QStringLiteral("0104600000000031215it\"em&<3");

// The sets table as the build leaves it: number, set code, tail, status, name, members.
StringTable SetsTable(const std::vector<QStringList> &rows)
{
    // Five fixed columns leave room for three members, which the longest row in FourRows fills. A
    // longer member list needs a wider table.
    StringTable table(8, int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        table.SetRows(r, rows[size_t(r)]);
    return table;
}

// A set of two members with a blank one between them, a row the catalogue refused, a set
// without members, a set whose code and member hold characters JSON and XML escape.
StringTable FourRows()
{
    // The separator is a string of its own because in a single literal the digits 93 after it
    // would be read as part of the hex escape.
    const QString gs(QChar(0x1d));
    // Rows 2 and 3 share a set code, but only row 3 has the accepted status. A document that lists
    // kSetB without members therefore shows that row 2, which has one, was dropped. The tail in
    // the third column must not turn up in any document.
    return SetsTable({
        {"1", kSetA, gs + "93abcd", "НАБОР", "Набор А", "  " + kItem1 + " ", "   ", kItem2},
        {"2", kSetB, gs + "93efgh", "ОШИБКА", "Не набор", kItem1},
        {"3", kSetB, gs + "93efgh", "НАБОР", "Набор Б"},
        {"4", kSetC, QString(), "НАБОР", "Набор В", kQuotedItem},
    });
}

// Passes the four rows through SetRows, which picks out the sets, and leaves the INN as given so
// that callers can add blanks around it.
SetsParams Params(const QString &inn = kSetsInn)
{
    return {inn, SetRows(FourRows())};
}

} // namespace

TEST(SetsDocuments, AggregationHasAUnitPerSetWithItsTrimmedMembers)
{
    // The blanks around the INN must be gone from the body below.
    const PackageDocument document = SetsAggregationDocument(Params(QStringLiteral(" 7707083893 ")));
    EXPECT_EQ(document.type, QStringLiteral("SETS_AGGREGATION"));
    const std::string unit = R"({"aggregationType":"SETS_AGGREGATION","unitSerialNumber":")";
    // Comparing the dumped text fixes the key order as well: participantId stands before
    // aggregationUnits, which an object with sorted keys would reverse. The first set shows both
    // member rules, as kItem1 loses its blanks and the blank cell beside it yields no entry.
    EXPECT_EQ(document.body.dump(), R"({"participantId":"7707083893","aggregationUnits":[)" + unit + kSetA.toStdString()
                                        + R"(","sntins":[")" + kItem1.toStdString() + R"(",")" + kItem2.toStdString()
                                        + R"("]},)" + unit + kSetB.toStdString() + R"(","sntins":[]},)" + unit
                                        + R"(010465000000003521\"C<&>","sntins":[)"
                                        + R"("0104600000000031215it\"em&<3"]}]})");
}

TEST(SetsDocuments, AggregationOfNoSetsHasNoUnits)
{
    // The only row has the refused status, so no set remains although the row has a code and a
    // member. The array must still be there, empty.
    EXPECT_EQ(
        SetsAggregationDocument({kSetsInn, SetRows(SetsTable({{"1", kSetA, "", "ОШИБКА", "", kItem1}}))}).body.dump(),
        R"({"participantId":"7707083893","aggregationUnits":[]})");
}

TEST(SetsDocuments, DisaggregationNamesTheOneSet)
{
    const PackageDocument document = SetDisaggregationDocument(kSetsInn, kSetC);
    EXPECT_EQ(document.type, QStringLiteral("DISAGGREGATION_DOCUMENT"));
    // The code goes into a products_list of one element; the quote in it is escaped, while the
    // angle brackets and ampersand stay.
    EXPECT_EQ(document.body.dump(),
              R"({"participant_inn":"7707083893","products_list":[{"uitu":"010465000000003521\"C<&>"}]})");
}

// The members stand as the table holds them, a blank one too; only the INN is trimmed.
TEST(SetsDocuments, FileHasAPackContentPerSetInUtf8Escaped)
{
    // Deletes the folder and the written file when the test ends, even if an ASSERT leaves it
    // early.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Наборы.xml"));
    // An empty string means the file was written; otherwise the function returns the error text.
    // The tab after the INN must not reach the LP_TIN attribute.
    ASSERT_EQ(WriteSetsFile(path, Params(QStringLiteral("7707083893\t"))), QString());
    QFile file(path);
    // Opened without the Text flag, so the line ends are read as the bytes on disk.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unlike the JSON document, the file keeps the blanks around kItem1 and writes a cis line for
    // the blank member. A set without members still gets its pack_content, holding the pack_code
    // alone.
    const QByteArray lines[] = {
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        R"(<unit_pack action_id="30" version="1">)",
        "<organisation>",
        "<id_info>",
        R"(<LP_info LP_TIN="7707083893"/>)",
        "</id_info>",
        "</organisation>",
        "<pack_content>",
        "<pack_code><![CDATA[" + kSetA.toUtf8() + "]]></pack_code>",
        "      <cis><![CDATA[  " + kItem1.toUtf8() + " ]]></cis>",
        "      <cis><![CDATA[   ]]></cis>",
        "      <cis><![CDATA[" + kItem2.toUtf8() + "]]></cis>",
        "</pack_content>",
        "<pack_content>",
        "<pack_code><![CDATA[" + kSetB.toUtf8() + "]]></pack_code>",
        "</pack_content>",
        "<pack_content>",
        "<pack_code><![CDATA[" + kSetC.toUtf8() + "]]></pack_code>",
        "      <cis><![CDATA[" + kQuotedItem.toUtf8() + "]]></cis>",
        "</pack_content>",
        "</unit_pack>",
    };
    QByteArray expected;
    // Each line ends in CR LF, the closing unit_pack tag included.
    for (const QByteArray &line : lines)
        expected += line + "\r\n";
    // Compares the whole content, so a byte order mark or any stray byte would fail the test.
    EXPECT_EQ(file.readAll(), expected);
}

TEST(SetsDocuments, AttributeValuesAreEscapedAndAFailedFileLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    // The INN is not validated when the file is written, which lets this value through to the
    // attribute. An empty list of sets also counts as success.
    ASSERT_EQ(WriteSetsFile(path, {QStringLiteral("77\"<&>"), {}}), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An attribute has no CDATA around it, so here the quote, angle brackets and ampersand must
    // become entities.
    EXPECT_TRUE(file.readAll().contains(R"(<LP_info LP_TIN="77&quot;&lt;&amp;&gt;"/>)"));

    // The subfolder is never created, so the file cannot be opened for writing.
    const QString inMissingFolder = dir.filePath(QStringLiteral("нет/b.xml"));
    EXPECT_EQ(WriteSetsFile(inMissingFolder, Params()), QStringLiteral("Ошибка создания файла"));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

TEST(SetsDocuments, FileDialogAndMessage)
{
    // The date is passed in, which keeps the proposed name independent of the day the test runs.
    const FileDialogTexts texts = SetsFileDialog(kSetsInn, QDate(2026, 3, 7));
    EXPECT_EQ(texts.title, QStringLiteral("Сохранение файла формирования наборов"));
    EXPECT_EQ(texts.filter, QStringLiteral("Файл для формирования наборов (*.xml)|*.xml"));
    // Day and month are padded to two digits, and the name carries no extension.
    EXPECT_EQ(texts.proposedName, QStringLiteral("Наборы ИНН7707083893_07.03.2026"));
    // Two spaces stand before the path, and the comparison is exact.
    EXPECT_EQ(SetsFileWritten(QStringLiteral("/tmp/Наборы.xml")),
              QStringLiteral("Документ формирования наборов успешно записан в файл  /tmp/Наборы.xml"));
}

TEST(SetsDocuments, ChecksBeforeTheDocuments)
{
    const QString needed = QStringLiteral("Вы не указали ИНН участника оборота!");
    const QString wrong = QStringLiteral("Введен некорректный ИНН участника оборота");
    const struct {
        const char *name;
        QString inn, code;
        QString message; // empty: passes
        const char *control;
        // True only for an INN that is filled in but wrong; a blank INN or a missing set is
        // reported without painting.
        bool paint;
    } cases[] = {
        {"empty INN", "", kSetA, needed, "INN_CZ", false},
        {"blank INN", " \t", kSetA, needed, "INN_CZ", false},
        {"INN failing its check digits", "7707083894", kSetA, wrong, "INN_CZ", true},
        {"INN of letters", "77070838ab", kSetA, wrong, "INN_CZ", true},
        {"good INN of 10", kSetsInn, kSetA, "", "", false},
        {"good INN of 12", "500100732259", kSetA, "", "", false},
        {"no set in the row", kSetsInn, "", kNoSetToDissolve, "sgNabor", false},
        {"a blank row before a bad INN", "", " ", kNoSetToDissolve, "sgNabor", false},
    };
    for (const auto &c : cases) {
        // The set code is examined before the INN: with both blank, the problem is
        // kNoSetToDissolve on sgNabor. The INN 7707083894 differs from the good one in its last
        // digit alone, so it is the check digit that fails.
        const AtkCheck dissolving = CheckSetDissolving(c.inn, c.code);
        if (!ExpectFirstProblem(dissolving.problem, c.name, c.message, c.control, FormProblem::Kind::Stop))
            continue;
        EXPECT_EQ(dissolving.paint, c.paint) << c.name;
        // The same INN check guards the file and the send.
        if (QString(c.control) == QLatin1String("INN_CZ")) {
            // Given the same INN without a set code, this check must produce the same message,
            // control and paint flag.
            const AtkCheck inn = CheckSetsInn(c.inn);
            ExpectFirstProblem(inn.problem, c.name, c.message, c.control, FormProblem::Kind::Stop);
            EXPECT_EQ(inn.paint, c.paint) << c.name;
        }
    }
    // The loop hands this check only bad INNs, so the passing result is tested here.
    EXPECT_FALSE(CheckSetsInn(kSetsInn).problem);
}
