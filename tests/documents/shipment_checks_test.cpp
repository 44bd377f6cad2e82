// The code check before a УПД to the marketplace, without the window: marks, summary lines,
// request bodies, replies and the deletion of faulty rows.
#include "documents/core/shipment_checks.h"

#include "core/product_groups.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace documents;

namespace {

// Item uses this as the default owner, so a code is the user's own unless a test says otherwise.
const QString kOwnInn = QStringLiteral("7707083893");
const QString kCrLfText = QStringLiteral("\r\n");

// A unit code of 31 characters.
QString Code(int n)
{
    // 19 characters of prefix and 12 digits. Code(2499) ends in 100000002499, so the length does
    // not change with n.
    return QStringLiteral("0104600000000017215") + QString::number(100000000000LL + n);
}

// Builds the table as it is before a check, with the row number in column 0 and the code in column
// 1. It has only three columns; MarkLocalFaults widens it to take the marks, so reading a mark
// makes sense only after that call.
StringTable TableOf(const QStringList &codes)
{
    StringTable table(3, int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) {
        table.SetCells(0, r, QString::number(r + 1));
        table.SetCells(1, r, codes[r]);
    }
    return table;
}

QString Fault(const StringTable &t, int row)
{
    // The marks met in these tests: 0 no fault, 1 repeat, 2 characters, 3 length, 4 status, 5
    // owner. A row keeps the first fault it gets.
    return t.Cells(kShipFaultColumn, row);
}

// The codes of each request body.
QList<QStringList> CodesOfBatches(const QStringList &bodies)
{
    QList<QStringList> batches;
    for (const QString &body : bodies) {
        QStringList codes;
        // parse throws on a malformed body and get on an item that is not a string, so either one
        // fails the test.
        for (const auto &code : nlohmann::json::parse(body.toStdString()))
            codes << QString::fromStdString(code.get<std::string>());
        batches << codes;
    }
    return batches;
}

// One reply item as the national system writes it.
nlohmann::json Item(const QString &code, const char *status, const QString &ownerInn = kOwnInn,
                    const char *ownerName = "ООО Ромашка")
{
    // The nested braces become JSON objects because their entries are pairs starting with a
    // string. toStdString gives the UTF-8 that dump needs for the Cyrillic texts.
    return {{"cisInfo",
             {{"requestedCis", code.toStdString()},
              {"cis", code.toStdString()},
              {"status", status},
              {"ownerInn", ownerInn.toStdString()},
              {"ownerName", ownerName},
              {"productName", "Платье"}}}};
}

QString Reply(const nlohmann::json &items)
{
    return QString::fromStdString(items.dump());
}

} // namespace

TEST(ShipmentChecks, BatchesHoldAThousandFaultlessRowsEach)
{
    QStringList codes;
    for (int i = 0; i < 2500; ++i)
        codes << Code(i);
    StringTable table = TableOf(codes);
    // Must run before ShipmentBatches, which picks the rows by the marks set here. An empty
    // summary means that no row was marked.
    EXPECT_EQ(MarkLocalFaults(table, FirstRowsOfCodes(table)), QString());
    const QList<QStringList> batches = CodesOfBatches(ShipmentBatches(table));
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].size(), 1000);
    EXPECT_EQ(batches[1].size(), 1000);
    EXPECT_EQ(batches[2].size(), 500);
    // Batches follow the table's order without gaps or overlaps: the second starts at row 1000 and
    // the last ends with the last row.
    EXPECT_EQ(batches[0].first(), Code(0));
    EXPECT_EQ(batches[1].first(), Code(1000));
    EXPECT_EQ(batches[2].last(), Code(2499));

    // A faulty row is not sent and takes no place in a batch.
    codes.insert(10, Code(3));
    // Now 2501 rows, where row 10 repeats row 3. With that row skipped, 2500 codes remain and the
    // sizes stay 1000, 1000 and 500; the first batch simply reaches one row further down. Had the
    // repeat taken a place, the first batch would hold it or come out one short.
    table = TableOf(codes);
    MarkLocalFaults(table, FirstRowsOfCodes(table));
    const QList<QStringList> again = CodesOfBatches(ShipmentBatches(table));
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(again[0].size(), 1000);
    EXPECT_EQ(again[0].count(Code(3)), 1);
    EXPECT_EQ(again[2].size(), 500);
}

TEST(ShipmentChecks, BodyIsAJsonArrayOfTheCodesAsTheyStand)
{
    // The double quote is in the GS1 set, so it ships and is escaped in the body.
    const QString quoted = QStringLiteral("0104600000000017215ab\"cd%&'()*+");
    // The quoted code has 19 + 12 = 31 characters, so it passes the length step and the body can
    // be built from both rows.
    StringTable table = TableOf({quoted, Code(1)});
    EXPECT_EQ(MarkLocalFaults(table, FirstRowsOfCodes(table)), QString());
    const QStringList bodies = ShipmentBatches(table);
    ASSERT_EQ(bodies.size(), 1);
    // Compared as text: no blank after the comma, and the other punctuation stands unescaped.
    EXPECT_EQ(bodies[0],
              QStringLiteral("[\"0104600000000017215ab\\\"cd%&'()*+\",\"") + Code(1) + QStringLiteral("\"]"));
}

TEST(ShipmentChecks, RepeatedCodeMarksTheLaterRowsWithTheFirstRowsNumber)
{
    // Code(2) stands in rows 1, 3 and 5, Code(4) in rows 4 and 6. The summary counts repeated
    // codes, not marked rows, so it says 2 although three rows are marked.
    StringTable table = TableOf({Code(1), Code(2), Code(3), Code(2), Code(4), Code(2), Code(4)});
    const QString summary = MarkLocalFaults(table, FirstRowsOfCodes(table));
    EXPECT_EQ(summary, QStringLiteral("Дубликаты 2 кодов;") + kCrLfText);
    for (const int row : {0, 1, 2, 4})
        EXPECT_EQ(Fault(table, row), QStringLiteral("0")) << row;
    for (const int row : {3, 5}) {
        EXPECT_EQ(Fault(table, row), QStringLiteral("1")) << row;
        // The number in the text counts from 1, so row 1 is named as 2.
        EXPECT_EQ(table.Cells(kShipErrorColumn, row), QStringLiteral("Повторяющийся код из строки 2")) << row;
        EXPECT_EQ(table.Cells(kShipStatusColumn, row), QStringLiteral("ERROR")) << row;
    }
    EXPECT_EQ(table.Cells(kShipErrorColumn, 6), QStringLiteral("Повторяющийся код из строки 5"));

    // Later repeats all point to the first row of the code, not to the one just above: rows 2 and
    // 3 both name row 2 of the user's count.
    StringTable three = TableOf({Code(1), Code(7), Code(7), Code(7)});
    EXPECT_EQ(MarkLocalFaults(three, FirstRowsOfCodes(three)), QStringLiteral("Дубликаты 1 кодов;") + kCrLfText);
    EXPECT_EQ(Fault(three, 1), QStringLiteral("0"));
    EXPECT_EQ(three.Cells(kShipErrorColumn, 2), QStringLiteral("Повторяющийся код из строки 2"));
    EXPECT_EQ(three.Cells(kShipErrorColumn, 3), QStringLiteral("Повторяющийся код из строки 2"));
}

TEST(ShipmentChecks, CharactersAndLengthOfACode)
{
    // The replaced characters go in at index 25 and the text continues from 26, so the length
    // stays 31 and only the character can be at fault. Below 31 characters, 18 is the one accepted
    // length here: 20, 29 and 30 are too short, as is an empty code, while 34 is fine. The group
    // separator 0x1D is refused like a blank.
    const struct {
        QString code;
        const char *fault;
    } cases[] = {
        {Code(0), "0"},
        {QStringLiteral("046000000000000017"), "0"},            // an SSCC of 18
        {QStringLiteral("01046000000000172150000000001"), "3"}, // 29
        {Code(0).left(30), "3"},
        {Code(0).left(20), "3"},
        {QString(), "3"},
        {Code(0) + QStringLiteral("XYZ"), "0"},
        {Code(0).left(25) + QStringLiteral("Ж") + Code(0).mid(26), "2"},
        {Code(0).left(25) + QStringLiteral(" ") + Code(0).mid(26), "2"},
        {Code(0).left(25) + QStringLiteral("#") + Code(0).mid(26), "2"},
        {QStringLiteral("01#"), "2"}, // too short too: the characters come first
        {Code(0).left(25) + QChar(0x1D) + Code(0).mid(26), "2"},
        {QStringLiteral("!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"), "0"},
        {QStringLiteral("0104600000000017215abcdef$12345"), "2"},
        {QStringLiteral("0104600000000017215abcdef@12345"), "2"},
        {QStringLiteral("0104600000000017215abcdef[12345"), "2"},
        {QStringLiteral("0104600000000017215abcdef~12345"), "2"},
    };
    for (const auto &c : cases) {
        // One row per table keeps repeats out of the picture, so the mark comes from the code
        // itself.
        StringTable table = TableOf({c.code});
        const QString summary = MarkLocalFaults(table, FirstRowsOfCodes(table));
        EXPECT_EQ(Fault(table, 0), QString::fromLatin1(c.fault)) << c.code.toStdString();
        const QString fault = QString::fromLatin1(c.fault);
        if (fault == QStringLiteral("2")) {
            // The same text serves for each refused character, be it a Cyrillic letter, a blank,
            // "#" or a control character.
            EXPECT_EQ(table.Cells(kShipErrorColumn, 0), QStringLiteral("Русские символы в коде"));
            EXPECT_EQ(summary, QStringLiteral("Русские символы в кодах. Всего 1 шт.;") + kCrLfText);
        } else if (fault == QStringLiteral("3")) {
            EXPECT_EQ(table.Cells(kShipErrorColumn, 0), QStringLiteral("Длина кода меньше минимального (31)"));
            EXPECT_EQ(summary, QStringLiteral("Длина кода меньше минимальной (31). Всего 1 шт.;") + kCrLfText);
        } else {
            EXPECT_EQ(summary, QString()) << c.code.toStdString();
        }
    }
}

TEST(ShipmentChecks, SummaryCountsEachStepInItsOrder)
{
    // The shortened codes come from Code(20) and Code(30) because the cut removes the last digit:
    // they still differ in the one before, whereas Code(1) and Code(2) cut to 30 would be equal
    // and count as a repeat.
    StringTable table = TableOf({Code(1), QStringLiteral("0104600000000017215абв123456789"), Code(1), Code(20).left(30),
                                 Code(30).left(30), QStringLiteral("01 46")});
    // A faulty row keeps its first fault: the short code with a blank counts as characters.
    EXPECT_EQ(MarkLocalFaults(table, FirstRowsOfCodes(table)),
              QStringLiteral("Дубликаты 1 кодов;\r\nРусские символы в кодах. Всего 2 шт.;\r\n"
                             "Длина кода меньше минимальной (31). Всего 2 шт.;\r\n"));
    // Read with the summary: one row marked 1, two marked 2 and two marked 3. The summary lists
    // the faults in the order of the steps, not of the rows.
    EXPECT_EQ(table.Cols(kShipFaultColumn),
              QStringList({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"),
                           QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(table.ColCount(), kShipColumns);
}

TEST(ShipmentChecks, ReplyFillsTheFirstRowOfItsCodeAndStatusAndOwnerFollow)
{
    const QString other = QStringLiteral("7701234567");
    // Rows: in circulation, in circulation of another owner, applied, left out of the reply,
    // a repeat of the first.
    StringTable table = TableOf({Code(1), Code(2), Code(3), Code(4), Code(1)});
    // Taken once and used for both the marking and the reply. It stays valid because no row is
    // added, moved or deleted in between.
    const CodeFirstRows firstRows = FirstRowsOfCodes(table);
    QString summary = MarkLocalFaults(table, firstRows);
    // Code(4) is left out on purpose, and Code(9) is in no row, so its item must be passed over
    // without failing the reply.
    const nlohmann::json items = {Item(Code(1), "INTRODUCED"), Item(Code(2), "INTRODUCED", other, "ООО Вектор"),
                                  Item(Code(3), "APPLIED"), Item(Code(9), "INTRODUCED")};
    ASSERT_TRUE(ApplyCodeInfoReply(Reply(items), table, firstRows));
    EXPECT_EQ(table.Cells(kShipStatusColumn, 0), QStringLiteral("В ОБОРОТЕ"));
    EXPECT_EQ(table.Cells(kShipOwnerInnColumn, 0), kOwnInn);
    EXPECT_EQ(table.Cells(kShipOwnerNameColumn, 0), QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(table.Cells(kShipProductColumn, 0), QStringLiteral("Платье"));
    EXPECT_EQ(table.Cells(kShipStatusColumn, 2), QStringLiteral("НАНЕСЕН"));
    EXPECT_EQ(table.Cells(kShipStatusColumn, 4), QStringLiteral("ERROR")); // the repeat's own mark
    EXPECT_EQ(table.Cells(kShipOwnerInnColumn, 4), QString());

    // Runs after the reply, since it judges the cells the reply filled. Its lines are added behind
    // the local ones, which gives the order seen in the full summary.
    summary += MarkStatusAndOwner(table, kOwnInn, GroupRulesOf(QStringLiteral("lp")).ownerCheckOnShipment);
    // Two by status: the applied code and the one missing from the reply. The foreign code is in
    // circulation, so it passes that step and is caught by the owner step.
    EXPECT_EQ(summary, QStringLiteral("Дубликаты 1 кодов;\r\nНе допустимый статус кода для отгрузки. Всего 2 шт.;\r\n"
                                      "Вам не принадлежат 1 кодов\r\n"));
    EXPECT_EQ(table.Cols(kShipFaultColumn), QStringList({QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("4"),
                                                         QStringLiteral("4"), QStringLiteral("1")}));
    EXPECT_EQ(table.Cells(kShipStatusColumn, 1), QStringLiteral("ERROR"));
    EXPECT_EQ(table.Cells(kShipErrorColumn, 1), QStringLiteral("Собственник кода ООО Вектор"));
    EXPECT_EQ(table.Cells(kShipStatusColumn, 2), QStringLiteral("ERROR"));
    // The status cell now says ERROR, so the text in brackets is where the user still sees the
    // status that was refused.
    EXPECT_EQ(table.Cells(kShipErrorColumn, 2), QStringLiteral("Не допустимый статус кода (НАНЕСЕН)"));
    // A row without a reply gets its own status word instead of ERROR, and the brackets in its
    // error text stay empty.
    EXPECT_EQ(table.Cells(kShipStatusColumn, 3), QStringLiteral("НЕ НАЙДЕН"));
    EXPECT_EQ(table.Cells(kShipErrorColumn, 3), QStringLiteral("Не допустимый статус кода ()"));
    EXPECT_EQ(table.Cells(kShipErrorColumn, 4), QStringLiteral("Повторяющийся код из строки 1"));
}

TEST(ShipmentChecks, OwnerIsLeftAloneForBiologicallyActiveAdditivesOnly)
{
    // Code, status and foreign owner are the same in each case, so the difference in the mark
    // comes from the group's rule alone.
    const struct {
        const char *group;
        const char *fault;
    } cases[] = {{"bio", "0"}, {"lp", "5"}, {"milk", "5"}, {"", "5"}};
    for (const auto &c : cases) {
        StringTable table = TableOf({Code(1)});
        MarkLocalFaults(table, FirstRowsOfCodes(table));
        // json::array makes certain that the reply is an array of one item; a plain brace list
        // around a single json value may be taken as a copy of that value. Called without first
        // rows, the function still finds the row.
        ASSERT_TRUE(ApplyCodeInfoReply(
            Reply(nlohmann::json::array({Item(Code(1), "INTRODUCED", QStringLiteral("7701234567"))})), table));
        const QString summary =
            MarkStatusAndOwner(table, kOwnInn, GroupRulesOf(QString::fromLatin1(c.group)).ownerCheckOnShipment);
        EXPECT_EQ(Fault(table, 0), QString::fromLatin1(c.fault)) << c.group;
        // The summary has to be empty exactly when the row has no fault. QByteArray compares the
        // characters, where two const char pointers would compare addresses.
        EXPECT_EQ(summary.isEmpty(), QByteArray(c.fault) == "0") << c.group;
    }
}

TEST(ShipmentChecks, ReplyOfAnotherShapeIsRefusedOrPassedOverWithoutHarm)
{
    // A reply counts as read when it is a complete JSON array with at least one item, even if none
    // of its items can be used. An empty array, another JSON type, a text that breaks off or one
    // that goes on after the array is refused. Items without a usable code match no row.
    const struct {
        const char *reply;
        bool read;
    } cases[] = {
        {"", false},
        {"not json", false},
        {"{}", false},
        {"{\"results\":[]}", false},
        {"{\"error_message\":\"Доступ запрещен\"}", false},
        {"[]", false},
        {"[1", false},
        {"null", false},
        {"\"text\"", false},
        {"[] , \"results\":[1]", false},
        {"[1,\"x\",null,[]]", true},
        {"[{\"cisInfo\":\"x\"},{\"cisInfo\":null},{\"cisInfo\":[]}]", true},
        {"[{\"cisInfo\":{\"cis\":5,\"status\":\"INTRODUCED\"}},{\"cisInfo\":{\"status\":\"INTRODUCED\"}}]", true},
        {"[{\"errorMessage\":\"Не найден\"}]", true},
    };
    for (const auto &c : cases) {
        StringTable table = TableOf({Code(1)});
        MarkLocalFaults(table, FirstRowsOfCodes(table));
        EXPECT_EQ(ApplyCodeInfoReply(QString::fromUtf8(c.reply), table), c.read) << c.reply;
        // Refused or read, none of these replies may leave anything in the row.
        EXPECT_EQ(table.Cells(kShipStatusColumn, 0), QString()) << c.reply;
        EXPECT_EQ(table.Cells(kShipOwnerInnColumn, 0), QString()) << c.reply;
    }

    // Members of other types read as their JSON text; the status text only from its table.
    StringTable table = TableOf({Code(1)});
    MarkLocalFaults(table, FirstRowsOfCodes(table));
    // The code matches, so the odd members do reach the row: a null status leaves the cell blank,
    // the number becomes its digits and the array becomes [1].
    const QString odd = QStringLiteral("[{\"cisInfo\":{\"cis\":\"") + Code(1)
                        + QStringLiteral("\",\"status\":null,\"ownerInn\":7707083893,\"ownerName\":[1]}}]");
    ASSERT_TRUE(ApplyCodeInfoReply(odd, table));
    EXPECT_EQ(table.Cells(kShipStatusColumn, 0), QString());
    EXPECT_EQ(table.Cells(kShipOwnerInnColumn, 0), kOwnInn);
    EXPECT_EQ(table.Cells(kShipOwnerNameColumn, 0), QStringLiteral("[1]"));
}

TEST(ShipmentChecks, DeletingFaultyRowsNumbersTheRestOrLeavesNoCode)
{
    // Rows 1 and 2 are faulty, one a repeat and one too short. The first row of the repeated code
    // has no mark and stays.
    StringTable table = TableOf({Code(1), Code(1), QStringLiteral("short"), Code(2), Code(3)});
    MarkLocalFaults(table, FirstRowsOfCodes(table));
    // True means that at least one code is left to ship.
    ASSERT_TRUE(DeleteFaultyRows(table));
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cols(1), QStringList({Code(1), Code(2), Code(3)}));
    EXPECT_EQ(table.Cols(0), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // Both rows are faulty, one by length and one by characters, so nothing survives the deletion.
    StringTable none = TableOf({QStringLiteral("short"), QStringLiteral("код")});
    MarkLocalFaults(none, FirstRowsOfCodes(none));
    EXPECT_FALSE(DeleteFaultyRows(none));
    // The one row left is blank. A caller has to go by the returned false, since the row count
    // never shows an empty table here.
    EXPECT_EQ(none.RowCount(), 1);
    EXPECT_EQ(none.Cells(1, 0), QString());
}

TEST(ShipmentChecks, QuestionNamesTheSummary)
{
    // The summary brings its own line end, and the question adds two more, which leaves two blank
    // lines before the indented last line.
    EXPECT_EQ(DeleteFaultyQuestion(QStringLiteral("Дубликаты 1 кодов;\r\n")),
              QStringLiteral("ВНИМАНИЕ! Обнаружены ошибки и УПД будет отклонен:\r\nДубликаты 1 кодов;\r\n\r\n\r\n"
                             "        УДАЛИТЬ ОШИБОЧНЫЕ КОДЫ?"));
}
