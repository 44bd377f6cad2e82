// The volume-sort grid's plain parts: codes to GTIN counts, the balance and card replies, the
// GTIN list and workbook fills, the lines a document reads and the reasons per group.
#include "documents/core/volume_sort_body.h"

#include "core/string_table.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace documents;

namespace {

// A sorts before B; the expected orders below rest on that.
const QString kSortGtinA = QStringLiteral("04600000000011");
const QString kSortGtinB = QStringLiteral("04600000000028");

// Leaves the serial's length to the caller. That length matters: a text of 18 characters in all is
// counted as an SSCC, so a serial here should not be empty.
QString SortCode(const QString &gtin, const QString &serial)
{
    return QStringLiteral("01") + gtin + QStringLiteral("21") + serial;
}

// The codes stand in column 1 from row 0 on, without a title row, so the first code is counted
// too.
StringTable Column1(const QStringList &codes)
{
    StringTable table(3, int(codes.size()));
    for (int r = 0; r < codes.size(); ++r)
        table.SetCells(1, r, codes[r]);
    return table;
}

using Counts = std::vector<std::pair<QString, int>>;

// Pairs can be compared and printed by the test library, and a vector of them checks the order of
// the counts as well as their values.
Counts Flat(const std::vector<GtinCount> &counts)
{
    Counts flat;
    for (const GtinCount &c : counts)
        flat.emplace_back(c.key, c.count);
    return flat;
}

// Takes each row at its full width, so a comparison also catches an extra column or row.
QList<QStringList> RowsOf(const StringTable &t)
{
    QList<QStringList> rows;
    for (int r = 0; r < t.RowCount(); ++r)
        rows << t.Rows(r);
    return rows;
}

} // namespace

TEST(VolumeSortCounts, CodesBecomeGtinCountsInSortedOrder)
{
    // The same SSCC in two spellings: sscc20 is sscc18 with 00 in front. They are not merged; each
    // gives a row under its own full text.
    const QString sscc18 = QStringLiteral("146000000000000017");
    const QString sscc20 = QStringLiteral("00146000000000000017");
    struct Case {
        const char *what;
        QStringList codes;
        // In the order expected from the sorted codes, where one GTIN may appear more than once.
        Counts expected;
    } cases[] = {
        {"two serials of one GTIN", {SortCode(kSortGtinA, "AAA"), SortCode(kSortGtinA, "BBB")}, {{kSortGtinA, 2}}},
        {"the same code twice counts once",
         {SortCode(kSortGtinA, "AAA"), SortCode(kSortGtinA, "AAA")},
         {{kSortGtinA, 1}}},
        {"an SSCC row of its own",
         {SortCode(kSortGtinB, "X"), sscc18, SortCode(kSortGtinA, "Y"), sscc20},
         {{sscc20, 1}, {SortCode(kSortGtinA, "Y").mid(2, 14), 1}, {kSortGtinB, 1}, {sscc18, 1}}},
        {"codes with xxxx are left out", {SortCode(kSortGtinA, "xxxxA"), SortCode(kSortGtinB, "B")}, {{kSortGtinB, 1}}},
        {"empty cells are no codes", {QString(), SortCode(kSortGtinB, "B"), QString()}, {{kSortGtinB, 1}}},
        {"nothing to count", {QString(), SortCode(kSortGtinA, "xxxx")}, {}},
        {"an SSCC amid a GTIN's codes splits its run",
         {QStringLiteral("01") + kSortGtinA + QStringLiteral("23ZZZ"),
          QStringLiteral("01") + kSortGtinA + QStringLiteral("22"), SortCode(kSortGtinA, "AAA")},
         {{kSortGtinA, 1}, {QStringLiteral("01") + kSortGtinA + QStringLiteral("22"), 1}, {kSortGtinA, 1}}},
        {"runs follow the sorted codes",
         {QStringLiteral("02") + kSortGtinA + QStringLiteral("21Y"), SortCode(kSortGtinB, "X"),
          SortCode(kSortGtinA, "X")},
         {{kSortGtinA, 1}, {kSortGtinB, 1}, {kSortGtinA, 1}}},
        {"neighbouring runs of one GTIN join",
         {QStringLiteral("02") + kSortGtinA + QStringLiteral("21Y"), SortCode(kSortGtinA, "X"),
          SortCode(kSortGtinA, "Z")},
         {{kSortGtinA, 3}}},
        // A short text still counts under what it has of the GTIN.
        {"a short code", {QStringLiteral("0104")}, {{QStringLiteral("04"), 1}}},
    };
    // Codes are sorted as text, then neighbours with the same key are joined. The key is the 14
    // characters after the first two, or the whole text for an SSCC. In the case of the split run,
    // the order is 01…21AAA, 01…22, 01…23ZZZ; the middle one has 18 characters, so the GTIN is
    // counted 1, then the SSCC 1, then the GTIN 1 again. With prefixes 01, 01 and 02 in a row and
    // nothing between, the GTIN gets 3.
    for (const Case &c : cases)
        EXPECT_EQ(Flat(CodeGtinCounts(Column1(c.codes), 1)), c.expected) << c.what;
}

TEST(VolumeSortCounts, GridHasTitlesAndNumberedLines)
{
    // B, A, B in the table become A with 1 and B with 2: the line numbers follow the sorted order,
    // not the order of the cells.
    const StringTable grid = CountsGrid(
        CodeGtinCounts(Column1({SortCode(kSortGtinB, "1"), SortCode(kSortGtinA, "1"), SortCode(kSortGtinB, "2")}), 1));
    EXPECT_EQ(RowsOf(grid),
              (QList<QStringList>{{"№", "Количество", "GTIN"}, {"1", "1", kSortGtinA}, {"2", "2", kSortGtinB}}));
}

TEST(VolumeSortLines, RowsWithAQuantityOnly)
{
    // Row 0 stands for the titles; AppendRow adds the lines below it.
    StringTable grid(4, 1);
    grid.AppendRow({"1", " 5 ", " " + kSortGtinA + " ", "name"});
    // A quantity of spaces alone counts as none, so this row is skipped and the next one becomes
    // the second line.
    grid.AppendRow({"2", "  ", kSortGtinB});
    grid.AppendRow({"3", "7", kSortGtinB});
    const auto lines = VolumeSortLines(grid);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].gtin, kSortGtinA);
    EXPECT_EQ(lines[0].quantity, "5");
    EXPECT_EQ(lines[1].gtin, kSortGtinB);
    EXPECT_EQ(lines[1].quantity, "7");
    // The title row is never a line.
    StringTable titled(3, 1);
    // The title cells are not empty and would pass for a quantity and a GTIN; only their place in
    // row 0 keeps them out.
    titled.SetRows(0, {"№", "Количество", "GTIN"});
    EXPECT_TRUE(VolumeSortLines(titled).empty());
}

TEST(VolumeSortBalances, RepliesOfUnexpectedShapeAreRefused)
{
    // From no JSON at all, through a wrong top level or a wrong key, to a list whose entry is no
    // object or has no GTIN.
    const char *bad[] = {
        "",
        "not json",
        "[]",
        R"({"balance": []})",
        R"({"balances": {}})",
        R"({"balances": [1]})",
        R"({"balances": [{"quantity": 3}]})",
    };
    for (const char *reply : bad) {
        StringTable grid(2, 3);
        // A mark to show that a refused reply leaves the caller's grid as it was, with no
        // half-filled rows.
        grid.SetCells(1, 1, "kept");
        EXPECT_FALSE(BalancesGrid(QString::fromUtf8(reply), grid)) << reply;
        EXPECT_EQ(grid.Cells(1, 1), "kept") << reply;
    }
}

TEST(VolumeSortBalances, OneRowPerBalanceBelowAnEmptyRow)
{
    StringTable grid;
    // The two entries differ in the order of their keys and in the type of the quantity, number
    // and string; both must read alike.
    ASSERT_TRUE(BalancesGrid(
        QStringLiteral(R"({"balances": [{"quantity": 12, "gtin": "%1"}, {"gtin": "%2", "quantity": "3"}]})")
            .arg(kSortGtinA, kSortGtinB),
        grid));
    EXPECT_EQ(grid.ColCount(), kOsuBalanceColumns);
    ASSERT_EQ(grid.RowCount(), 3);
    // Row 0 is left free for the titles, so two balances make three rows.
    EXPECT_TRUE(grid.Cells(2, 0).isEmpty());
    EXPECT_EQ(grid.Rows(1).mid(0, 3), (QStringList{"", "12", kSortGtinA}));
    EXPECT_EQ(grid.Rows(2).mid(0, 3), (QStringList{"", "3", kSortGtinB}));

    // The same grid again: an empty list is a valid reply and must clear the earlier balances down
    // to the empty row.
    ASSERT_TRUE(BalancesGrid(QStringLiteral(R"({"balances": []})"), grid));
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColCount(), kOsuBalanceColumns);
}

namespace {

// Builds the grid as a balance reply leaves it: an empty row 0, then quantity and GTIN in columns
// 1 and 2. Column 3 takes the card's name, so "stale" shows whether a fill touched the row.
StringTable Balances(const QStringList &gtins)
{
    StringTable grid(kOsuBalanceColumns, 1);
    for (const QString &g : gtins)
        grid.AppendRow({"", "1", g, "stale"});
    return grid;
}

// `more` goes in just before the closing brace and must therefore begin with a comma when it is
// not empty.
QString SortCard(const QString &group, const QString &gtin, const QString &name, const char *more = "")
{
    return QStringLiteral(R"({"productGroup": "%1", "gtin": "%2", "name": "%3"%4})")
        .arg(group, gtin, name, QString::fromUtf8(more));
}

QString Results(const QStringList &cards)
{
    return QStringLiteral(R"({"results": [)") + cards.join(',') + QStringLiteral("]}");
}

} // namespace

TEST(VolumeSortAttributes, CardsOfTheGroupFillTheRowsOthersAreDropped)
{
    // The GTIN A stands twice, so one card has to fill two rows; the B between them has a card of
    // another group only and must go.
    StringTable grid = Balances({kSortGtinA, kSortGtinB, kSortGtinA});
    const QString reply = Results({
        SortCard("water", kSortGtinB, "Чужая вода"),
        SortCard("softdrinks", kSortGtinA, "Лимонад",
                 R"(, "brand": "Марка", "babyFoodProduct": true, "isTonicDrink": "false", "volumeWeight": 0.5,
               "country": "РОССИЯ", "tnVedCode10": "2202100000", "unknown": "x")"),
    });
    ASSERT_EQ(FillAttributes(grid, reply, "softdrinks"), AttributeFill::Filled);
    // The empty row 0 and the two rows of A.
    ASSERT_EQ(grid.RowCount(), 3);
    for (int r : {1, 2}) {
        // Numbered after the drop: the second A was in row 3 and is now row 2.
        EXPECT_EQ(grid.Cells(0, r), QString::number(r));
        EXPECT_EQ(grid.Cells(2, r), kSortGtinA);
        EXPECT_EQ(grid.Cells(3, r), "Лимонад");
        EXPECT_EQ(grid.Cells(4, r), "Марка");
        EXPECT_EQ(grid.Cells(6, r), "0.5");
        // Truth values turn into ДА and НЕТ, whether the card gives a JSON boolean, as here, or
        // the text "false", as in the next column.
        EXPECT_EQ(grid.Cells(11, r), "ДА");
        EXPECT_EQ(grid.Cells(12, r), "НЕТ");
        EXPECT_EQ(grid.Cells(15, r), "2202100000");
        EXPECT_EQ(grid.Cells(17, r), "РОССИЯ");
        // An attribute the card does not have leaves its cell empty, and the card's "unknown" key
        // finds no column.
        EXPECT_TRUE(grid.Cells(5, r).isEmpty());
    }
    EXPECT_EQ(OsuAttributeColumns().size(), 15u);
    // Attributes start at grid column 3, so index 8 is column 11, where babyFoodProduct gave ДА
    // above.
    EXPECT_EQ(OsuAttributeColumns()[8].title, "Для детского питания");
}

TEST(VolumeSortAttributes, OutcomesOtherThanAFill)
{
    struct Case {
        const char *what;
        QString reply;
        AttributeFill expected;
        // Counts the empty row 0: 3 means that both balances are still there, 1 that they were
        // dropped.
        int rowsAfter;
    } cases[] = {
        {"no card of the group", Results({SortCard("water", kSortGtinA, "x")}), AttributeFill::NoneOfGroup, 1},
        {"a card without a name", Results({SortCard("milk", kSortGtinA, "  ")}), AttributeFill::NoneOfGroup, 1},
        {"no cards at all", QStringLiteral(R"({"results": []})"), AttributeFill::NoCards, 3},
        {"results missing", QStringLiteral(R"({"total": 0})"), AttributeFill::Unreadable, 3},
        {"results no list", QStringLiteral(R"({"results": {}})"), AttributeFill::Unreadable, 3},
        {"not json", QStringLiteral("<html>"), AttributeFill::Unreadable, 3},
    };
    for (const Case &c : cases) {
        // A new grid for each case, because a fill may remove rows.
        StringTable grid = Balances({kSortGtinA, kSortGtinB});
        EXPECT_EQ(FillAttributes(grid, c.reply, "milk"), c.expected) << c.what;
        EXPECT_EQ(grid.RowCount(), c.rowsAfter) << c.what;
        // Cards that were read but do not suit the group empty the grid; a reply without cards or
        // one that cannot be read must not touch it.
        if (c.rowsAfter == 3) {
            EXPECT_EQ(grid.Cells(3, 1), "stale") << c.what << ": the grid stays as it was";
        }
    }
}

TEST(VolumeSortGtinList, QuantityColumnGoesBeforeTheGtin)
{
    // The rows differ in length; the grid pads them to its own width and puts an empty quantity
    // column in second place.
    const StringTable grid = GtinListGrid({{"N", "GTIN", "Наименование"},
                                           {"1", kSortGtinA, "Сок \u201DЯблоко\u201D", "Марка \u201DX\u201D"},
                                           {"2", kSortGtinB}});
    EXPECT_EQ(grid.ColCount(), 22);
    EXPECT_EQ(grid.Rows(0).mid(0, 4), (QStringList{"N", "Количество", "GTIN", "Наименование"}));
    // Curly quotes become plain ones in the name, while the brand next to it keeps its own.
    EXPECT_EQ(grid.Rows(1).mid(0, 5), (QStringList{"1", "", kSortGtinA, "Сок \"Яблоко\"", "Марка \u201DX\u201D"}));
    EXPECT_EQ(grid.Rows(2).mid(0, 3), (QStringList{"2", "", kSortGtinB}));
}

TEST(VolumeSortWorkbook, SheetColumnsMoveRightOfTheNumbers)
{
    // Wider than the grid takes, so that the cut on the right can be seen.
    StringTable sheet(32, 5);
    sheet.SetRows(0, {"Количество", "GTIN", "Наименование"});
    sheet.SetRows(1, {"5", kSortGtinA, "Сок \u201DА\u201D"});
    // A GTIN of spaces drops the row even though it has a quantity; a row with a GTIN but no
    // quantity, like the next one, stays.
    sheet.SetRows(2, {"9", "   ", "без GTIN"});
    sheet.SetRows(3, {"", kSortGtinB});
    sheet.SetCells(29, 3, "AD");
    sheet.SetCells(30, 3, "AE dropped");
    // The number column takes the first of the 31 places, so sheet columns 0 to 29 fit: column 29
    // lands in 30, and column 30 is left out.
    const StringTable grid = WorkbookGrid(sheet, 31, 5);
    EXPECT_EQ(grid.ColCount(), 31);
    EXPECT_EQ(RowsOf(grid).size(), 3);
    EXPECT_EQ(grid.Rows(0).mid(0, 4), (QStringList{"№", "Количество", "GTIN", "Наименование"}));
    EXPECT_EQ(grid.Rows(1).mid(0, 4), (QStringList{"1", "5", kSortGtinA, "Сок \"А\""}));
    // Sheet row 3 gets number 2, as the dropped row uses up none.
    EXPECT_EQ(grid.Rows(2).mid(0, 3), (QStringList{"2", "", kSortGtinB}));
    EXPECT_EQ(grid.Cells(30, 2), "AD");
}

TEST(VolumeSortWorkbook, NoGtinInColumnBGivesAnEmptyGrid)
{
    StringTable sheet(3, 3);
    sheet.SetRows(0, {"Количество", "GTIN", "Наименование"});
    sheet.SetRows(1, {"5", "", "a"});
    sheet.SetRows(2, {"6", " ", "b"});
    const StringTable grid = WorkbookGrid(sheet, 3, 3);
    // One empty cell is left: the titles go as well when no row has a GTIN.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_TRUE(grid.Cells(0, 0).isEmpty());
    // Only the title row: nothing to show either.
    EXPECT_EQ(WorkbookGrid(sheet, 3, 1).RowCount(), 1);
}

// The lists are checked by length, first entry and a few samples. An unlisted group such as shoes
// and an empty group both get the common list of 12.
TEST(VolumeSortReasons, ListPerGroup)
{
    struct Case {
        const char *group;
        int count;
        const char *first;
    } cases[] = {
        {"softdrinks", 14, "Использование для собственных нужд"},
        {"petfood", 14, "Использование для собственных нужд"},
        {"vegetableoil", 14, "Использование для собственных нужд"},
        {"milk", 13, "Использование для собственных нужд"},
        {"chemistry", 13, "Использование для собственных нужд"},
        {"conserve", 13, "Использование для собственных нужд"},
        {"seafood", 13, "Использование для собственных нужд"},
        {"bio", 1, "Корректировка остатков (ОСУ)"},
        {"antiseptic", 1, "Корректировка остатков (ОСУ)"},
        {"shoes", 12, "Использование для собственных нужд"},
        {"", 12, "Использование для собственных нужд"},
    };
    for (const Case &c : cases) {
        const QStringList reasons = VolumeSortReasons(QString::fromUtf8(c.group));
        // Stops the test on a wrong length, because first() below must not be called on an empty
        // list.
        ASSERT_EQ(reasons.size(), c.count) << c.group;
        EXPECT_EQ(reasons.first(), QString::fromUtf8(c.first)) << c.group;
    }
    EXPECT_EQ(VolumeSortReasons("milk").last(), "Истечение срока годности");
    EXPECT_EQ(VolumeSortReasons("shoes").last(), "Утилизация");
    EXPECT_EQ(VolumeSortReasons("shoes")[4], "Продажа по государственному (муниципальному) контракту");
}
