// Set codes read from files and cut from their tails, and the composition of a set from the
// catalogue's answer, without the window.
#include "aggregation/core/sets_reader.h"

#include "core/product_groups.h"
#include "core/string_table.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

namespace {

// Counted out: "01", a 14-digit GTIN, "21" and a 13-character serial, 2 + 14 + 2 + 13 = 31.
// Neither code contains "93", so the tests can expect them to stay whole.
const QString kCodeA = QStringLiteral("0104600000000017215aaaaaaaaaaaa"); // 31 characters
const QString kCodeB = QStringLiteral("0104600000000024215bbbbbbbbbbbb");
// 31 characters with "93" at 26: a 25-character code and its key in some groups only.
const QString kCode25Line = QStringLiteral("0104600000000017215abcdef93abcd");
// Members carry the full 14 digits with the leading zero, in the same form as the "gtin" values
// inside "set_gtins", because the cells are compared with the text of the answer.
const QString kGtinA = QStringLiteral("04600000000901");
const QString kGtinB = QStringLiteral("04600000000902");

QStringList RowCells(const StringTable &t, int row)
{
    return t.Rows(row);
}

class SetCodeFiles : public ::testing::Test
{
protected:
    // Returns the path so that a file can be written right inside a list of cases. The table test
    // below writes codes.csv again for every case, so a second call with the same name has to
    // replace the earlier bytes.
    static QString File(const QString &name, const QByteArray &bytes)
    {
        WriteProgramFile(name, bytes);
        return ProgramFile(name);
    }
};

// The lines kept, their order and their numbers do not depend on how the file begins or
// how its lines end.
TEST_F(SetCodeFiles, ByteOrderMarkEmptyFirstLineAndLineEndsGiveTheSameTable)
{
    // The literal is split after \x1d because a hex escape takes every hex digit that follows: in
    // one piece, "93d" would be read as part of the escape and not as the start of the key.
    const QByteArray a = kCodeA.toLatin1()
                         + "\x1d"
                           "93dGVz";
    const QByteArray b = kCodeB.toLatin1();
    // Every entry holds the same two codes, so one set of expectations serves them all. The empty
    // first line must not use up a number: the first code is row "1" in each case.
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"plain", a + "\r\n" + b + "\r\n"},
        {"bom", "\xEF\xBB\xBF" + a + "\r\n" + b},
        {"empty first line", "\r\n" + a + "\r\n" + b + "\r\n"},
        {"bom and empty first line", "\xEF\xBB\xBF\r\n" + a + "\n" + b + "\n"},
        {"lone CR", a + "\r" + b + "\r"},
        {"blanks and tabs around", "  " + a + "\t\r\n\t" + b + " \r\n"},
    };
    for (const auto &f : files) {
        // A fresh load per case; an empty message is the sign of success, and the table is looked
        // at only after that.
        const SetCodeLoad load = ReadSetCodeFiles({File(QStringLiteral("codes.csv"), f.bytes)}, "lp");
        ASSERT_EQ(load.message, QString()) << f.name;
        ASSERT_EQ(load.table.RowCount(), 2) << f.name;
        EXPECT_EQ(load.table.ColCount(), 3) << f.name;
        // The separator is not dropped at the cut: it opens the third cell, in front of "93dGVz".
        // A line without a key, like the second one, still gets that cell, left empty.
        EXPECT_EQ(RowCells(load.table, 0), QStringList({"1", kCodeA, kGs + "93dGVz"})) << f.name;
        EXPECT_EQ(RowCells(load.table, 1), QStringList({"2", kCodeB, QString()})) << f.name;
    }
}

// Only a trimmed line longer than 23 characters is a set code; the files are read one after
// the other and numbered through.
TEST_F(SetCodeFiles, KeepsLinesLongerThan23CharactersOfEveryFileInOrder)
{
    // These two stand on either side of the limit: 18 characters up to and including "21", then 5
    // or 6 of serial, which gives 23 and 24.
    const QString c23 = QStringLiteral("01046000000000172112345");
    const QString c24 = c23 + QStringLiteral("6");
    // With its four blanks the first line is 27 characters long, so it would pass if the length
    // were taken before trimming. It has to be dropped and must leave no gap in the numbers.
    const QString first = File(QStringLiteral("1.txt"), ("  " + c23 + "  \r\n" + c24 + "\r\n").toLatin1());
    const QString second = File(QStringLiteral("2.csv"), (kCodeB + "\r\n" + c23).toLatin1());

    const SetCodeLoad load = ReadSetCodeFiles({first, second}, "lp");
    ASSERT_EQ(load.message, QString());
    ASSERT_EQ(load.table.RowCount(), 2);
    EXPECT_EQ(RowCells(load.table, 0), QStringList({"1", c24, QString()}));
    EXPECT_EQ(RowCells(load.table, 1), QStringList({"2", kCodeB, QString()}));
}

// A file that cannot be read, is empty or is no text stops the whole load, whatever the
// other files hold; so do files without a single code.
TEST_F(SetCodeFiles, RefusesFilesThatHoldNoSetCodes)
{
    const QString good = File(QStringLiteral("good.csv"), kCodeA.toLatin1());
    const QString cannotOpen = QStringLiteral("Не удалось открыть файл с кодами наборов");
    // The length is given because the bytes contain zeros; without it QByteArray would stop at the
    // first one and hold only five bytes.
    QByteArray zip("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    zip += "codes.txt";
    // One line without any line end. It contains nothing but plain letters, so its length is the
    // only thing that can get the file refused as no text.
    const QByteArray longLine(70000, 'x');
    // The good file stands before the bad one in some cases and after it in others, so neither
    // order may rescue the load. In "utf-16" each octal escape ends after three digits, which
    // makes the eight bytes "0104" with a zero after each character. In the last case blank.txt
    // holds only a byte order mark: it does not count as an empty file, so the answer is the
    // message about missing codes.
    const struct {
        const char *name;
        QStringList files;
        QString message;
    } cases[] = {
        {"missing", {good, ProgramFile(QStringLiteral("none.csv"))}, cannotOpen},
        {"empty", {File(QStringLiteral("empty.csv"), QByteArray()), good}, cannotOpen},
        {"zip",
         {good, File(QStringLiteral("codes.zip"), zip)},
         QStringLiteral("Файл codes.zip не является текстовым файлом с кодами наборов")},
        {"utf-16",
         {File(QStringLiteral("wide.txt"), QByteArray("0\0001\0000\0004\0", 8))},
         QStringLiteral("Файл wide.txt не является текстовым файлом с кодами наборов")},
        {"line of 70000 bytes",
         {File(QStringLiteral("long.txt"), longLine)},
         QStringLiteral("Файл long.txt не является текстовым файлом с кодами наборов")},
        {"short lines only",
         {File(QStringLiteral("short.txt"), "0104600000000017211234\r\n\r\n   \r\n"),
          File(QStringLiteral("blank.txt"), "\xEF\xBB\xBF")},
         QStringLiteral("В выбранном Вами файле отсутствуют коды маркировки")},
    };
    for (const auto &c : cases) {
        const SetCodeLoad load = ReadSetCodeFiles(c.files, "lp");
        EXPECT_EQ(load.message, c.message) << c.name;
    }
}

// The 31-character cut follows the group's rules: only where a code of 25 characters is
// told apart before a check; the print list cuts it in every group.
TEST(SetCodeCut, ThirtyOneCharactersAreCutOnlyWhereTheGroupsRulesSaySo)
{
    const QString code25 = kCode25Line.left(25);
    // The line itself has no separator between code and key; the split puts one in, so the tail
    // reads GS and "93abcd", just as if the file had contained it.
    const QString tail25 = kGs + kCode25Line.mid(25);
    // The loop takes its expectation from the same rules that the split uses, so it would still
    // pass if no group had the flag set. This count and the named groups after the loop guard
    // against that.
    int cutGroups = 0;
    for (const GroupRules &rules : AllGroupRules()) {
        const SetCodeParts parts = SplitSetCode(kCode25Line, rules.code);
        const SetCodeParts expected =
            rules.code25BeforeCheck ? SetCodeParts{code25, tail25} : SetCodeParts{kCode25Line, QString()};
        EXPECT_EQ(parts.code, expected.code) << rules.code.toStdString();
        EXPECT_EQ(parts.tail, expected.tail) << rules.code.toStdString();
        cutGroups += rules.code25BeforeCheck ? 1 : 0;
    }
    EXPECT_GE(cutGroups, 2); // beer and nabeer
    EXPECT_EQ(SplitSetCode(kCode25Line, QStringLiteral("beer")).code, code25);
    EXPECT_EQ(SplitSetCode(kCode25Line, QStringLiteral("nabeer")).code, code25);
    EXPECT_EQ(SplitSetCode(kCode25Line, QStringLiteral("lp")).code, kCode25Line);
    // No group is passed here, and the result is the short code, the same as for "beer" and unlike
    // "lp".
    EXPECT_EQ(SplitSetCodeAnyGroup(kCode25Line).code, code25);
    EXPECT_EQ(SplitSetCodeAnyGroup(kCode25Line).tail, tail25);

    // The file reader cuts by the same rule.
    WriteProgramFile(QStringLiteral("beer.csv"), kCode25Line.toLatin1() + "\r\n");
    const QString file = ProgramFile(QStringLiteral("beer.csv"));
    EXPECT_EQ(RowCells(ReadSetCodeFiles({file}, QStringLiteral("beer")).table, 0), QStringList({"1", code25, tail25}));
    EXPECT_EQ(RowCells(ReadSetCodeFiles({file}, QStringLiteral("lp")).table, 0),
              QStringList({"1", kCode25Line, QString()}));
}

// Lines the rules don't know, or that hold what no code page byte stands for, stay whole.
TEST(SetCodeCut, LinesOfOtherLengthsOrMarkersStayWhole)
{
    const QString c24 = QStringLiteral("010460000000001721abcdef");
    // The marker is looked for at a place that depends on the line's length: the first line has 32
    // characters and is cut at 26, the last has 30 and is cut at 24. The third has "93" too, but
    // at 24 + 6 = 30 in a line of 76 characters, and stays whole. Cyrillic letters in the key do
    // not prevent the cut, while U+263A does.
    const struct {
        QString line;
        QString code;
        QString tail;
    } cases[] = {
        {c24 + QStringLiteral("xy93abcd"), c24 + QStringLiteral("xy"), kGs + QStringLiteral("93abcd")},
        {c24 + QStringLiteral("xy94abcd"), c24 + QStringLiteral("xy94abcd"), QString()},
        {c24 + QStringLiteral("91ABCD93") + QString(44, 's'), c24 + QStringLiteral("91ABCD93") + QString(44, 's'),
         QString()},
        {c24 + QStringLiteral("93\u263A\u263Aab"), c24 + QStringLiteral("93\u263A\u263Aab"), QString()},
        {c24 + QStringLiteral("93абвг"), c24, kGs + QStringLiteral("93абвг")},
    };
    for (const auto &c : cases) {
        const SetCodeParts parts = SplitSetCode(c.line, QStringLiteral("lp"));
        EXPECT_EQ(parts.code, c.code) << c.line.toStdString();
        EXPECT_EQ(parts.tail, c.tail) << c.line.toStdString();
    }
}

// ---- The composition of a set ----

struct CompositionCase {
    // Also becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    const char *name;
    QString answer;
    // What ReadSetComposition returns: whether the answer could be understood, not whether the
    // card is a set. A card with "is_set" false gives true here and still marks the row as an
    // error.
    bool read;
    QStringList cells; // columns 3 onward of the row
};

class SetComposition : public ::testing::TestWithParam<CompositionCase>
{
};

// The row between two others: what is written stays in its own row.
TEST_P(SetComposition, FillsItsOwnRowFromColumnThree)
{
    const CompositionCase &c = GetParam();
    // Six columns and three rows. Row 0 is filled to the last column, so anything written into the
    // wrong row shows up there or in the nearly empty row 2.
    StringTable sets(6, 3);
    sets.SetRows(0, {"1", kCodeA, QString(), "НАБОР", "Другой", kGtinB});
    sets.SetRows(1, {"2", kCodeA});
    sets.SetRows(2, {"3", kCodeB});
    EXPECT_EQ(ReadSetComposition(sets, 1, c.answer), c.read);
    const QStringList row = sets.Rows(1);
    EXPECT_EQ(row.mid(0, 3), QStringList({"2", kCodeA, QString()}));
    EXPECT_EQ(row.mid(3, c.cells.size()), c.cells);
    EXPECT_EQ(row.mid(3 + c.cells.size()).join(QString()), QString());
    // The table grows for a long composition and never shrinks for a short one: six cells need 3 +
    // 6 = 9 columns, two cells leave the six that were there.
    EXPECT_EQ(sets.ColCount(), qMax(6, 3 + int(c.cells.size())));
    EXPECT_EQ(sets.Rows(0).mid(0, 6), QStringList({"1", kCodeA, QString(), "НАБОР", "Другой", kGtinB}));
    EXPECT_EQ(sets.Rows(2).mid(0, 2), QStringList({"3", kCodeB}));
    EXPECT_EQ(sets.Rows(2).mid(2).join(QString()), QString());
}

// Both isSet and members are pasted in as raw JSON, so a case can pass a number, a quoted word or
// a wrong shape. A null members leaves "set_gtins" out altogether, which is not the same as "[]":
// the first is refused, the second is a set with no members.
QString Card(const char *isSet, const char *members, const char *name = "Набор")
{
    return QStringLiteral(R"({"result":[{"gtin":"4600000000017","good_name":"%1","is_set":%2%3}]})")
        .arg(QString::fromUtf8(name), QString::fromUtf8(isSet),
             members ? QStringLiteral(R"(,"set_gtins":)") + QString::fromUtf8(members) : QString());
}

// Short names keep the expected rows below readable. They must stay after kGtinA and kGtinB, since
// strings at this level are initialised in the order they are defined.
const QString A = kGtinA;
const QString B = kGtinB;
const QString kError = QStringLiteral("ОШИБКА");
const QString kSetNotFound = QStringLiteral("Не найден");

// In the quantity case "три", 2.5, a missing value, null and 0 each give one column, while the
// text "2" gives two: 1 + 1 + 1 + 1 + 1 + 2 = 7 cells. A blank GTIN takes a single empty column
// even with quantity 5. An empty "result" list counts as read and leaves both cells empty. The
// huge quantity still fits a 32-bit int, so it takes a limit, not a failed conversion, to refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Answers, SetComposition,
    ::testing::Values(
        CompositionCase{
            "ThreeAOneB",
            Card("true", R"([{"gtin":"04600000000901","quantity":3},{"gtin":"04600000000902","quantity":1}])"),
            true,
            {"НАБОР", "Набор", A, A, A, B}},
        CompositionCase{"QuantityNoNumberCountsOne",
                        Card("true",
                             R"([{"gtin":"04600000000901","quantity":"три"},)"
                             R"({"gtin":"04600000000902","quantity":2.5},{"gtin":"04600000000901"},)"
                             R"({"gtin":"04600000000902","quantity":null},{"gtin":"04600000000901","quantity":0},)"
                             R"({"gtin":"04600000000902","quantity":"2"}])"),
                        true,
                        {"НАБОР", "Набор", A, B, A, B, A, B, B}},
        CompositionCase{"EmptyGtinKeepsItsColumnEmpty",
                        Card("true", R"([{"gtin":"04600000000901","quantity":2},{"gtin":"  ","quantity":5},)"
                                     R"({"gtin":"04600000000902"}])"),
                        true,
                        {"НАБОР", "Набор", A, A, QString(), B}},
        CompositionCase{"SetTextTrue", Card(R"("true")", "[]"), true, {"НАБОР", "Набор"}},
        CompositionCase{"NotASet", Card("false", R"([{"gtin":"04600000000901"}])", "Носки"), true, {kError, "Носки"}},
        // The flag is read as text: only "true" makes a set.
        CompositionCase{"FlagOne", Card("1", R"([{"gtin":"04600000000901"}])"), true, {kError, "Набор"}},
        CompositionCase{"NoCard", R"({"result":[]})", true, {QString(), QString()}},
        CompositionCase{"EmptyAnswer", "", false, {kError, kSetNotFound}},
        CompositionCase{"NotJson", "<html>502</html>", false, {kError, kSetNotFound}},
        CompositionCase{"NoResult", "{}", false, {kError, kSetNotFound}},
        CompositionCase{"ResultNoList", R"({"result":{"errors":[{"message":"нет"}]}})", false, {kError, kSetNotFound}},
        CompositionCase{"CardNoObject", R"({"result":["4600000000017"]})", false, {kError, kSetNotFound}},
        CompositionCase{"SetWithoutMembers", Card("true", nullptr), false, {kError, kSetNotFound}},
        CompositionCase{"MembersNoList", Card("true", R"({"gtin":"04600000000901"})"), false, {kError, kSetNotFound}},
        CompositionCase{"MemberNoObject", Card("true", R"(["04600000000901"])"), false, {kError, kSetNotFound}},
        // A quantity no set comes near would widen the table without end.
        CompositionCase{"HugeQuantity",
                        Card("true", R"([{"gtin":"04600000000901","quantity":2000000000}])"),
                        false,
                        {kError, kSetNotFound}}),
    [](const auto &info) { return std::string(info.param.name); });

// Several cards in one answer: each in turn, the later one writing over the earlier.
TEST(SetCompositionCards, LaterCardWritesOverTheEarlier)
{
    StringTable sets(5, 1);
    const QString answer = QStringLiteral(
        R"({"result":[{"good_name":"Первый","is_set":true,"set_gtins":[{"gtin":"04600000000901","quantity":3}]},)"
        R"({"good_name":"Второй","is_set":false}]})");
    EXPECT_TRUE(ReadSetComposition(sets, 0, answer));
    // The first card widens the row to 3 + 2 + 3 = 8 columns. The second is no set and writes only
    // columns 3 and 4, so the three members of the first remain behind its name.
    EXPECT_EQ(sets.Rows(0).mid(3), QStringList({kError, "Второй", A, A, A}));
}

} // namespace
