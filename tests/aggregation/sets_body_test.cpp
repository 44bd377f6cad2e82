/*
 * Checks how item codes are dealt out to the members of sets, and how the outcome becomes a print
 * list, the bytes of a print file, request batches and set numbers. The helpers build two
 * in-memory tables: the sets, whose member cells hold GTINs or item codes, and the code table of
 * number, code and tail. MatchSets rewrites member and status cells of the sets table in place and
 * returns counts and leftovers; BuildPrintList then reads the same two tables, so members that
 * start as GTINs must be matched before the list is built. Cells and SetCells take the column
 * first and the row second.
 */
#include "aggregation/core/sets_body.h"

#include "core/string_table.h"
#include "support/test_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace sets;

namespace {

// The catalogue's 13 digits of the GTINs 04600000000017 and 04600000000024.
const QString kItemGtinA = QStringLiteral("4600000000017");
const QString kItemGtinB = QStringLiteral("4600000000024");

// Item code number n of a GTIN (13 digits), serial "21" + 7 characters.
QString SetItem(const QString &gtin, int n)
{
    // The leading 0 after 01 makes the 13 digits a 14-digit GTIN, so n = 1 of GTIN A gives
    // 0104600000000017 + 21 + ser0001, 25 characters. Padding n to four digits keeps that length
    // up to 9999.
    return QStringLiteral("010") + gtin + QStringLiteral("21")
           + QStringLiteral("ser%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A sets table: one row per set, status "НАБОР", the members from column 5.
StringTable Sets(const QList<QStringList> &members)
{
    // Starting from the fixed columns keeps the table valid when no set has members; the longest
    // member list then decides the width, and shorter rows end in empty cells.
    int cols = kFirstMember;
    for (const QStringList &m : members)
        cols = std::max(cols, int(kFirstMember + m.size()));
    StringTable table(cols, int(members.size()));
    for (int row = 0; row < members.size(); ++row) {
        // These five cells fill columns 0 to 4, so the members appended to them land at
        // kFirstMember. The set code carries the zero-based row, which keeps it distinct: row 0
        // ends in set0.
        QStringList cells = {QString::number(row + 1), QStringLiteral("0104600000000999215set%1").arg(row),
                             kGsChar + QStringLiteral("93abcd"), kSetStatus, QStringLiteral("Набор")};
        table.SetRows(row, cells + members[row]);
    }
    return table;
}

// A code table of the items: number, code, tail.
StringTable SetItemTable(const QStringList &items, const QStringList &tails = {})
{
    // An empty item list still gives a table of one blank row. Tails may be fewer than items or
    // left out, because value() past the end of a list returns an empty string.
    StringTable table(3, int(std::max<qsizetype>(items.size(), 1)));
    for (int row = 0; row < items.size(); ++row)
        table.SetRows(row, {QString::number(row + 1), items[row], tails.value(row)});
    return table;
}

QStringList Members(const StringTable &table, int row)
{
    // Rows returns the full width of the table, so a row with fewer members than the widest one
    // comes back with trailing empty strings.
    return table.Rows(row).mid(kFirstMember);
}

} // namespace

TEST(SetsMatching, ItemsGoToMembersInTableOrderAndAShortSetIsMarked)
{
    // Three sets of two units of one GTIN and five item codes.
    StringTable table = Sets({{kItemGtinA, kItemGtinA}, {kItemGtinA, kItemGtinA}, {kItemGtinA, kItemGtinA}});
    QStringList items;
    for (int n = 1; n <= 5; ++n)
        items << SetItem(kItemGtinA, n);
    // The sets table is changed by the call: a served member cell goes from GTIN to item code.
    // Rows are filled one after another, so 5 codes for 6 places leave only the last place of the
    // third row unserved.
    const SetMatching got = MatchSets(table, SetItemTable(items));
    EXPECT_EQ(Members(table, 0), QStringList({items[0], items[1]}));
    EXPECT_EQ(Members(table, 1), QStringList({items[2], items[3]}));
    // The failed row keeps the code it did get, and its unserved cell keeps the GTIN, which shows
    // what was lacking.
    EXPECT_EQ(Members(table, 2), QStringList({items[4], kItemGtinA}));
    EXPECT_EQ(table.Cells(kStatusColumn, 0), kSetStatus);
    EXPECT_EQ(table.Cells(kStatusColumn, 1), kSetStatus);
    EXPECT_EQ(table.Cells(kStatusColumn, 2), kFailedStatus);
    EXPECT_EQ(got.complete, 2);
    EXPECT_EQ(got.rows, 3);
    // The fifth code went into the failed set: it is no leftover.
    EXPECT_TRUE(got.leftovers.isEmpty());
}

TEST(SetsMatching, LeftoversKeepTableOrder)
{
    StringTable table = Sets({{kItemGtinA, kItemGtinB}, {kItemGtinA, kItemGtinB}});
    const QStringList items = {SetItem(kItemGtinB, 1),      SetItem(kItemGtinA, 2), SetItem(kItemGtinB, 3),
                               SetItem(kItemGtinB, 4),      SetItem(kItemGtinA, 5), SetItem(kItemGtinA, 6),
                               QStringLiteral("not a code")};
    const SetMatching got = MatchSets(table, SetItemTable(items));
    // Each member takes the first free code of its own GTIN. The first set takes A from items[1]
    // and B from items[0]; the second skips those and takes items[4] and items[2].
    EXPECT_EQ(Members(table, 0), QStringList({items[1], items[0]}));
    EXPECT_EQ(Members(table, 1), QStringList({items[4], items[2]}));
    EXPECT_EQ(got.complete, 2);
    // Text that is no item code can serve no GTIN member, yet it is reported with the other unused
    // rows and not dropped.
    EXPECT_EQ(got.leftovers, QStringList({items[3], items[5], items[6]}));
}

TEST(SetsMatching, TheGtinCountsOnlyAtItsPlace)
{
    // The serial of the first code holds the member's 13 digits; its own GTIN is another.
    const QString serialHolds = QStringLiteral("010") + kItemGtinB + QStringLiteral("21") + kItemGtinA;
    const QString proper = SetItem(kItemGtinA, 1);
    StringTable table = Sets({{kItemGtinA}});
    // The misleading code stands first in the table, so a search for the digits anywhere in the
    // text would take it and leave the proper one over.
    const SetMatching got = MatchSets(table, SetItemTable({serialHolds, proper}));
    EXPECT_EQ(Members(table, 0), QStringList({proper}));
    EXPECT_EQ(got.leftovers, QStringList({serialHolds}));
}

TEST(SetsMatching, WhichItemServesWhichMember)
{
    const QString code = SetItem(kItemGtinA, 1);
    const struct {
        const char *name;
        // A GTIN is read from the 14 characters after 01, so a code needs at least 16. The short
        // case has 3 + 12 = 15 and serves nothing.
        QString item;
        // The length of the member decides the comparison: 13 digits need a GTIN with a 0 in
        // front, 14 digits must equal the whole GTIN, and a full item code must equal the item.
        // Thus 14600000000017 is served as 14 digits, but its last 13 digits alone are not.
        QString member;
        bool serves;
    } cases[] = {
        {"13 digits: the GTIN less its leading zero", code, kItemGtinA, true},
        {"14 digits: the GTIN as it stands", code, QStringLiteral("0") + kItemGtinA, true},
        {"13 digits of a GTIN that does not begin with 0", QStringLiteral("0114600000000017") + QStringLiteral("21x"),
         kItemGtinA, false},
        {"14 digits of such a GTIN", QStringLiteral("0114600000000017") + QStringLiteral("21x"),
         QStringLiteral("14600000000017"), true},
        {"another GTIN", code, kItemGtinB, false},
        {"the digits only inside the code",
         QStringLiteral("01") + QStringLiteral("1") + kItemGtinA + QStringLiteral("21x"), kItemGtinA, false},
        {"a code without 01 first", QStringLiteral("02") + QStringLiteral("0") + kItemGtinA + QStringLiteral("21x"),
         kItemGtinA, false},
        {"a code too short for a GTIN", QStringLiteral("010") + kItemGtinA.left(12), kItemGtinA, false},
        {"12 digits are no GTIN", code, kItemGtinA.left(12), false},
        {"a member holding an item code: that code", code, code, true},
        {"... and no other", SetItem(kItemGtinA, 2), code, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ItemServesMember(c.item, c.member), c.serves) << c.name;
}

TEST(SetsMatching, AnyMemberLeftWithoutItemFailsItsRow)
{
    // A 14-digit member no code serves, and a row the catalogue already failed.
    StringTable table = Sets({{QStringLiteral("0") + kItemGtinB}, {kItemGtinA}, {}});
    // This row has no member that could go unserved, so only its earlier status can keep it
    // failed. The matching must not turn it back into a good set.
    table.SetCells(kStatusColumn, 2, kFailedStatus);
    const SetMatching got = MatchSets(table, SetItemTable({SetItem(kItemGtinA, 1)}));
    EXPECT_EQ(table.Cells(kStatusColumn, 0), kFailedStatus);
    EXPECT_EQ(Members(table, 0), QStringList({QStringLiteral("0") + kItemGtinB}));
    EXPECT_EQ(table.Cells(kStatusColumn, 1), kSetStatus);
    EXPECT_EQ(table.Cells(kStatusColumn, 2), kFailedStatus);
    EXPECT_EQ(got.complete, 1);
    // rows counts the failed rows as well, while complete counts only the good ones; the two
    // together give the "2 of 3" kind of figure.
    EXPECT_EQ(got.rows, 3);
}

TEST(SetsMatching, ASecondBuildTakesTheSameCodesAgain)
{
    StringTable table = Sets({{kItemGtinA, kItemGtinA}});
    const QStringList items = {SetItem(kItemGtinA, 1), SetItem(kItemGtinA, 2)};
    // After this call the member cells hold item codes in place of GTINs, so the next call has to
    // match by whole code. Taking codes in table order again would swap the two members.
    MatchSets(table, SetItemTable(items));
    // The same codes in another order: each member keeps its own.
    const SetMatching again = MatchSets(table, SetItemTable({items[1], items[0]}));
    EXPECT_EQ(Members(table, 0), items);
    EXPECT_EQ(again.complete, 1);
    EXPECT_TRUE(again.leftovers.isEmpty());
}

TEST(SetsMatching, MembersByCodeAndByGtinShareTheItems)
{
    const QString a1 = SetItem(kItemGtinA, 1), a2 = SetItem(kItemGtinA, 2), a3 = SetItem(kItemGtinA, 3);
    // An item code that is a prefix of another, both of GTIN A.
    const QString a1x = a1 + QStringLiteral("x");
    // Members are served in row order, with no earlier pass for those that name a code. In the
    // second case the GTIN in row 0 takes a1 first, so row 1, which names a1, fails and does not
    // fall back on a2. In the first case a2 is already taken by its own member, so the GTINs get
    // a1 and a3.
    const struct {
        const char *name;
        QStringList items;
        QList<QStringList> sets;
        QList<QStringList> members; // after the matching, row by row
        QStringList statuses;
        QStringList leftovers;
    } cases[] = {
        {"a code taken by its own member is passed over by the GTIN",
         {a1, a2, a3},
         {{a2, kItemGtinA, kItemGtinA}},
         {{a2, a1, a3}},
         {kSetStatus},
         {}},
        {"a code already taken by the GTIN serves no member of that code",
         {a1, a2},
         {{kItemGtinA}, {a1}},
         {{a1}, {a1}},
         {kSetStatus, kFailedStatus},
         {a2}},
        {"a code is not served by a longer one",
         {a1x, a1},
         {{a1}, {kItemGtinA}},
         {{a1}, {a1x}},
         {kSetStatus, kSetStatus},
         {}},
        {"a longer code is not served by its prefix", {a1}, {{a1x}}, {{a1x}}, {kFailedStatus}, {a1}},
    };
    for (const auto &c : cases) {
        StringTable table = Sets(c.sets);
        const SetMatching got = MatchSets(table, SetItemTable(c.items));
        for (int row = 0; row < c.members.size(); ++row) {
            // Only the members listed in the case are compared, so padding cells in a wider row
            // would not matter.
            EXPECT_EQ(Members(table, row).mid(0, c.members[row].size()), c.members[row]) << c.name << " row " << row;
            EXPECT_EQ(table.Cells(kStatusColumn, row), c.statuses[row]) << c.name << " row " << row;
        }
        EXPECT_EQ(got.leftovers, c.leftovers) << c.name;
    }
}

TEST(SetsPrintList, AMemberFindsItsOwnCodeNotOneItIsAPrefixOf)
{
    const QString a1 = SetItem(kItemGtinA, 1);
    const QString a1x = a1 + QStringLiteral("x");
    // The longer code stands first, so a lookup by prefix would give a1 the tail 93long instead of
    // 93own1.
    const StringTable codes =
        SetItemTable({a1x, a1}, {kGsChar + QStringLiteral("93long"), kGsChar + QStringLiteral("93own1")});
    const struct {
        QString member;
        QString tail; // "" when no code holds it
    } cases[] = {
        {a1, kGsChar + QStringLiteral("93own1")},
        {a1x, kGsChar + QStringLiteral("93long")},
        {a1.left(a1.size() - 1), QString()},
    };
    for (const auto &c : cases) {
        const SetPrintList list = BuildPrintList(Sets({{c.member}}), codes);
        // The set's own entry is always expected, and the member adds a second one only if a row
        // holds exactly its code. The last case, a1 less one character, is a prefix of both codes
        // and equals neither, so 1 entry remains. The assertion also guards the read of row 1
        // below.
        ASSERT_EQ(list.entries, c.tail.isEmpty() ? 1 : 2) << c.member.toStdString();
        if (!c.tail.isEmpty()) {
            EXPECT_EQ(list.table.Rows(1), QStringList({QStringLiteral("2"), c.member, c.tail}))
                << c.member.toStdString();
        }
    }
}

TEST(SetsMatching, EmptyRowsKeepEveryRowInItsPlace)
{
    // An empty row between two sets, and a row of the code table with a tail only.
    StringTable table = Sets({{kItemGtinA}, {}, {kItemGtinB}});
    // This blanks the number, set code, tail and status too, unlike a set that merely has no
    // members.
    table.SetRows(1, {});
    StringTable codes = SetItemTable({SetItem(kItemGtinB, 1), QString(), SetItem(kItemGtinA, 1)});
    // The code cell of this row stays empty, so it must neither serve a member nor appear among
    // the leftovers, although it has a tail.
    codes.SetCells(2, 1, kGsChar + QStringLiteral("93tail"));
    const SetMatching got = MatchSets(table, codes);
    EXPECT_EQ(Members(table, 0), QStringList({SetItem(kItemGtinA, 1)}));
    EXPECT_EQ(table.Rows(1), QStringList(table.ColCount(), QString()));
    EXPECT_EQ(Members(table, 2), QStringList({SetItem(kItemGtinB, 1)}));
    // The set code of the last row is compared with a freshly built table, to show that the blank
    // row did not shift it.
    EXPECT_EQ(table.Cells(kCodeColumn, 2), Sets({{}, {}, {}}).Cells(kCodeColumn, 2));
    EXPECT_EQ(got.complete, 2);
    EXPECT_TRUE(got.leftovers.isEmpty());
    const SetPrintList list = BuildPrintList(table, codes);
    // Two sets with one member each give 4 entries: set, A item, set, B item. The blank row adds
    // none, so the B item is at index 3.
    ASSERT_EQ(list.entries, 4);
    EXPECT_EQ(list.table.Cells(1, 3), SetItem(kItemGtinB, 1));
}

TEST(SetsStatusRules, DomesticMustCirculateImportedMayBeApplied)
{
    const QString domestic = QStringLiteral("Произведен в РФ");
    const struct {
        QString status;
        QString emission;
        bool allowed;
    } cases[] = {
        {kIntroduced, domestic, true},
        {kApplied, domestic, false},
        {kEmitted, domestic, false},
        {kIntroduced, kImported, true},
        {kApplied, kImported, true},
        {kEmitted, kImported, false},
        {QStringLiteral("ВЫБЫЛ"), kImported, false},
    };
    // The applied status is what separates the two origins: it passes with kImported and is
    // refused with the domestic text. Introduced passes for both, and emitted for neither.
    for (const auto &c : cases)
        EXPECT_EQ(StatusAllowed(c.status, c.emission), c.allowed)
            << c.status.toStdString() << " / " << c.emission.toStdString();
    // Repeats are merged and the result is in alphabetical order, not in the order of the input,
    // so the applied status given twice appears once, in the middle.
    EXPECT_EQ(StatusList({kEmitted, kApplied, QStringLiteral("ВЫБЫЛ"), kApplied}),
              QStringLiteral("ВЫБЫЛ, НАНЕСЕН, ЭМИТИРОВАН"));
}

TEST(SetsPrintList, EachCompleteSetThenItsMembersWithTails)
{
    const QString a1 = SetItem(kItemGtinA, 1), a2 = SetItem(kItemGtinA, 2), b1 = SetItem(kItemGtinB, 1);
    // Four kinds of row: a full set, one marked failed below, one without members, and one with a
    // member that the code table lacks. Only the first and last reach the list, and the missing
    // member is left out while its set stays.
    StringTable sets = Sets({{a1, b1}, {a2}, {}, {a2, QStringLiteral("missing")}});
    sets.SetCells(kStatusColumn, 1, kFailedStatus);
    // A repeat of a code: the first row's tail is taken.
    const StringTable codes =
        SetItemTable({b1, a1, a2, a1}, {kGsChar + QStringLiteral("93bbbb"), kGsChar + QStringLiteral("93aaa1"),
                                        kGsChar + QStringLiteral("93aaa2"), kGsChar + QStringLiteral("93zzzz")});
    const SetPrintList list = BuildPrintList(sets, codes);
    const QString tail = kGsChar + QStringLiteral("93abcd");
    // Numbers run through the list without gaps, whatever rows were skipped, so the set from row 3
    // is number 4.
    const QList<QStringList> rows = {
        {QStringLiteral("1"), sets.Cells(1, 0), tail},
        {QStringLiteral("2"), a1, kGsChar + QStringLiteral("93aaa1")},
        {QStringLiteral("3"), b1, kGsChar + QStringLiteral("93bbbb")},
        {QStringLiteral("4"), sets.Cells(1, 3), tail},
        {QStringLiteral("5"), a2, kGsChar + QStringLiteral("93aaa2")},
    };
    ASSERT_EQ(list.entries, 5);
    ASSERT_EQ(list.table.RowCount(), 5);
    QByteArray file;
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(list.table.Rows(row), rows[row]) << row;
        file += (rows[row][1] + rows[row][2]).toUtf8() + "\r\n";
    }
    EXPECT_EQ(list.file, file);
    // The literal is split after \x1d because a hex escape takes as many hex digits as follow, and
    // 93aaa1 consists of nothing else.
    EXPECT_TRUE(file.contains("\x1d"
                              "93aaa1\r\n"));
}

TEST(SetsPrintList, TheMatchingGivesTheListTheLookupWould)
{
    const QString a1 = SetItem(kItemGtinA, 1), a2 = SetItem(kItemGtinA, 2), b1 = SetItem(kItemGtinB, 1);
    const QString setTail = kGsChar + QStringLiteral("93abcd");
    const auto tail = [](const char *text) { return kGsChar + QLatin1String(text); };
    // The states in which a matching result may be handed on: tables untouched, the code table
    // shifted by a new first row, or the sets matched a second time when their members already
    // hold codes.
    enum class After { Nothing, RowInserted, BuiltAgain };
    const struct {
        const char *name;
        After after;
        QString firstTail; // of a1, whose code rows 1 and 3 both hold
    } cases[] = {
        {"a repeated code takes the first row's tail", After::Nothing, tail("93aaa1")},
        {"a row put into the code table after the matching", After::RowInserted, tail("93new1")},
        {"a second build of the same sets", After::BuiltAgain, tail("93aaa1")},
    };
    for (const auto &c : cases) {
        // The first set takes a1 and b1, the second a2, and the third the repeated a1 from row 3.
        // That row has the tail 93zzzz, but the list is still expected to show the tail of the
        // first row with the code.
        StringTable sets = Sets({{kItemGtinA, kItemGtinB}, {kItemGtinA}, {kItemGtinA}});
        StringTable codes =
            SetItemTable({b1, a1, a2, a1}, {tail("93bbbb"), tail("93aaa1"), tail("93aaa2"), tail("93zzzz")});
        SetMatching matching = MatchSets(sets, codes);
        if (c.after == After::RowInserted) {
            // Rows noted during the matching would now be off by one, and a1 has a new first
            // occurrence. The list must follow the table as it stands and take 93new1.
            codes.InsertRow(0);
            codes.SetRows(0, {QStringLiteral("0"), a1, tail("93new1")});
        }
        // The result is replaced along with the table contents, so the list is built from the
        // latest matching.
        if (c.after == After::BuiltAgain)
            matching = MatchSets(sets, codes);
        const SetPrintList list = BuildPrintList(sets, codes, &matching);
        const QStringList entries = {
            sets.Cells(1, 0) + setTail, a1 + c.firstTail,           b1 + tail("93bbbb"), sets.Cells(1, 1) + setTail,
            a2 + tail("93aaa2"),        sets.Cells(1, 2) + setTail, a1 + c.firstTail};
        EXPECT_EQ(list.entries, entries.size()) << c.name;
        EXPECT_EQ(list.file, LinesFileBytes(entries)) << c.name;
        // Without the matching the list has to find codes in the table by itself; both ways must
        // agree in file bytes and in table rows.
        const SetPrintList looked = BuildPrintList(sets, codes);
        EXPECT_EQ(list.file, looked.file) << c.name;
        for (int row = 0; row < list.entries; ++row)
            EXPECT_EQ(list.table.Rows(row), looked.table.Rows(row)) << c.name << " " << row;
    }
}

TEST(SetsPrintList, EntriesAreCutAsSetCodesInEveryGroup)
{
    // A set code of 31 characters with "93" at 26 and no GS: a 25-character code, whatever the
    // group; an item without a tail of 30 characters with "93" at 25; a plain one.
    const QString code25 = QStringLiteral("0104600000000017215abcdef");
    const QString item24 = SetItem(kItemGtinA, 1).left(24);
    StringTable sets = Sets({{kItemGtinA, kItemGtinB}});
    sets.SetCells(kCodeColumn, 0, code25 + QStringLiteral("93wxyz"));
    sets.SetCells(kTailColumn, 0, QString());
    const QString plain = QStringLiteral("010") + kItemGtinB + QStringLiteral("21plain");
    const StringTable codes = SetItemTable({item24 + QStringLiteral("93ab12"), plain});
    // The members start as GTINs, and BuildPrintList looks for whole codes, so without this call
    // neither item would be found. The uncut item text, tail included, becomes the member.
    MatchSets(sets, codes);
    const SetPrintList list = BuildPrintList(sets, codes);
    ASSERT_EQ(list.table.RowCount(), 3);
    // The cut adds a GS in front of 93 in the table, though the input had none: 25 characters of
    // code, then GS and 93wxyz.
    EXPECT_EQ(list.table.Rows(0), QStringList({QStringLiteral("1"), code25, kGsChar + QStringLiteral("93wxyz")}));
    EXPECT_EQ(list.table.Rows(1), QStringList({QStringLiteral("2"), item24, kGsChar + QStringLiteral("93ab12")}));
    EXPECT_EQ(list.table.Rows(2), QStringList({QStringLiteral("3"), plain, QString()}));
    // The file keeps the entries as they were.
    EXPECT_EQ(list.file, (code25 + QStringLiteral("93wxyz\r\n") + item24 + QStringLiteral("93ab12\r\n") + plain
                          + QStringLiteral("\r\n"))
                             .toUtf8());
    // CRLF ends the last line as well, so it is a terminator and not a separator.
    EXPECT_EQ(LinesFileBytes({plain, code25}),
              (plain + QStringLiteral("\r\n") + code25 + QStringLiteral("\r\n")).toUtf8());
}

TEST(SetsCodeCheck, BatchesOfAThousandRowsWithoutEmptyOnes)
{
    StringTable table(2, 2500);
    for (int row = 0; row < table.RowCount(); ++row)
        table.SetCells(kCodeColumn, row, QStringLiteral("set%1").arg(row));
    // Rows 1000 .. 1999 without codes but one; a code with a quote and a backslash.
    for (int row = 1000; row < 2000; ++row)
        table.SetCells(kCodeColumn, row, QString());
    table.SetCells(kCodeColumn, 1500, QStringLiteral(R"(q"\x)"));
    const QStringList batches = SetCodeBatches(table);
    // Batches are cut by row position, not by the number of codes found: rows 0-999, 1000-1999 and
    // 2000-2499. The middle one therefore holds a single code and is not filled up from the rows
    // after it.
    ASSERT_EQ(batches.size(), 3);
    // Each batch is the text of a JSON array. Parsing it shows that the quote and the backslash
    // were escaped, since a bare one would break the array.
    const auto codes = [&](int i) { return nlohmann::json::parse(batches[i].toStdString()); };
    EXPECT_EQ(codes(0).size(), 1000u);
    EXPECT_EQ(codes(0)[0], "set0");
    EXPECT_EQ(codes(1), nlohmann::json::array({R"(q"\x)"}));
    EXPECT_EQ(codes(2).size(), 500u);
    EXPECT_EQ(codes(2)[499], "set2499");

    for (int row = 1000; row < 2000; ++row)
        table.SetCells(kCodeColumn, row, QString());
    EXPECT_EQ(SetCodeBatches(table).size(), 2) << "a batch without codes sends nothing";
    EXPECT_TRUE(SetCodeBatches(StringTable(2, 1)).isEmpty());
}

TEST(SetsNumbering, SetsCountedMembersWithinTheirSet)
{
    const QString set = kSetPackage, unit = QStringLiteral("Единица товара (UNIT)");
    // Each set row raises the set number and restarts the member count. A unit before the first
    // set falls under set 0 and gives 0/1; after the second set the count begins again at 2/1.
    EXPECT_EQ(SetNumbers({unit, set, unit, unit, set, unit}),
              QStringList({QStringLiteral("0/1"), QStringLiteral("Набор 1"), QStringLiteral("1/1"),
                           QStringLiteral("1/2"), QStringLiteral("Набор 2"), QStringLiteral("2/1")}));
    // The number in the title is the column index less 2, so column 23 gives 21.
    EXPECT_EQ(SetNumberTitle(23), QStringLiteral("[Pr21]"));
}
