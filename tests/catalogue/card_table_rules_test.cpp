// The card table's rules on its rows: sorting, numbering, search, the status filter, the
// "all cards" buttons and the status colours.
#include "catalogue/core/card_table_rules.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

// Titles in row 0, then the rows given.
StringTable RulesTable(const QStringList &titles, const QList<QStringList> &rows)
{
    // The titles take row 0, so the table is one row taller than the list and rows[r] lands in
    // table row r + 1. The titles also set the column count: a row given with more cells than
    // there are titles has no column for them.
    StringTable t(int(titles.size()), int(rows.size()) + 1);
    t.SetRows(0, titles);
    for (int r = 0; r < rows.size(); ++r)
        t.SetRows(r + 1, rows[r]);
    return t;
}

QStringList TableColumn(const StringTable &t, int col)
{
    // Starts at row 1, so the titles are left out and entry 0 of the result is the first data row.
    QStringList texts;
    for (int r = 1; r < t.RowCount(); ++r)
        texts << t.Cells(col, r);
    return texts;
}

// The order matters, since the tests address columns by index: 0 number, 1 GTIN, 2 name, 3 brand,
// 4 status, 5 detailed status, 6 id. Listed() fills its cells in the same order, and mid(0, 6)
// cuts the list right after the detailed status.
const QStringList kListTitles{"№",         "GTIN", "Наименование", "Товарный знак", "Статус", "Подробный статус",
                              "ID Товара", "Дата", "Время"};

// A listed card: number, GTIN, name, brand, status, detailed status.
QStringList Listed(const QString &n, const QString &gtin, const QString &name, const QString &brand,
                   const QString &status, const QString &detail)
{
    // The id is made from the number, "3" giving "id3", so a row can still be told apart after it
    // has been renumbered. Date and time are the same in all rows.
    return {n, gtin, name, brand, status, detail, "id" + n, "01.12.2026", "10:00"};
}

} // namespace

TEST(CardTableRules, SortOrdersDataRowsByCp1251BytesUnderTheTitles)
{
    struct Case {
        const char *what;
        QStringList cells; // the sort column, top to bottom
        QStringList sorted;
    };
    // The expected orders follow cp1251 byte values, not an alphabet: Ё is 0xA8 and ё 0xB8, both
    // below А at 0xC0, and € at 0x88 comes before them and after z at 0x7A. The emoji, which
    // cp1251 cannot hold, sorts between "?" and "z". Names end exactly on the lengths in question:
    // "Брюки мужские 12" is 16 bytes, "Платье вечернее длинное синее 10" is 32, and the name
    // ending in "с поясом" without a number is 48.
    const Case cases[] = {
        {"numbers as text", {"9", "10", "2", "1"}, {"1", "10", "2", "9"}},
        {"Latin before Cyrillic", {"Я", "Z", "а", "A"}, {"A", "Z", "Я", "а"}},
        {"ё and Ё before А", {"Б", "А", "ё", "Ё"}, {"Ё", "ё", "А", "Б"}},
        {"a prefix first", {"457", "45", "4"}, {"4", "45", "457"}},
        {"cp1251 bytes beyond Latin", {"я", "€", "z", "😀", "?"}, {"?", "😀", "z", "€", "я"}},
        // Names that share their first eight and sixteen bytes part after them; a name that
        // ends there comes before the longer ones.
        {"parting past the eighth and the sixteenth byte",
         {"Брюки мужские 124", "Брюки мужские 1", "Брюки муж", "Брюки мужские 123", "Брюки мужскиe", "Брюки мужские 12",
          "Брюки мужские 02"},
         {"Брюки муж", "Брюки мужскиe", "Брюки мужские 02", "Брюки мужские 1", "Брюки мужские 12", "Брюки мужские 123",
          "Брюки мужские 124"}},
        // Past the thirty-second and forty-eighth byte the same; a name that ends at one of
        // them, or just before, first.
        {"parting past the thirty-second and forty-eighth byte",
         {"Платье вечернее длинное синее 2", "Платье вечернее длинное синее 10", "Платье вечернее длинное синее",
          "Платье вечернее длинное синее в горошек с поясом 7", "Платье вечернее длинное синее в горошек с поясом",
          "Платье вечернее длинное синее в горошек с поясом 10", "Платье вечернее длинное син", "Платье вечернее Б1",
          "Платье вечернее А9"},
         {"Платье вечернее А9", "Платье вечернее Б1", "Платье вечернее длинное син", "Платье вечернее длинное синее",
          "Платье вечернее длинное синее 10", "Платье вечернее длинное синее 2",
          "Платье вечернее длинное синее в горошек с поясом", "Платье вечернее длинное синее в горошек с поясом 10",
          "Платье вечернее длинное синее в горошек с поясом 7"}},
    };
    for (const Case &c : cases) {
        QList<QStringList> rows;
        // The last column repeats the key, so a row whose cells were moved apart by the sort shows
        // up in the check below. The first cell is the same everywhere and cannot decide the
        // order.
        for (const QString &cell : c.cells)
            rows.append({"x", cell, "tail " + cell});
        StringTable t = RulesTable({"№", "Key", "Tail"}, rows);
        nk::SortCardRows(t, 1);
        EXPECT_EQ(t.Rows(0), (QStringList{"№", "Key", "Tail"})) << c.what;
        EXPECT_EQ(TableColumn(t, 1), c.sorted) << c.what;
        // Rows move whole.
        for (int r = 1; r < t.RowCount(); ++r)
            EXPECT_EQ(t.Cells(2, r), "tail " + t.Cells(1, r)) << c.what;
    }
}

TEST(CardTableRules, SortByAnEmptyColumnOrdersByTheRestAndKeepsRowsWhole)
{
    // Column 1 is empty in all three rows, so they tie there and the rest of the row decides, here
    // by the first cell. The quotes and the line break must come through the sort unchanged.
    StringTable t = RulesTable({"a", "b", "c"}, {{"3", "", "tk \"q\""}, {"1", "", "x"}, {"2", "", "b\r\nc"}});
    nk::SortCardRows(t, 1);
    EXPECT_EQ(TableColumn(t, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(t.Rows(2), (QStringList{"2", "", "b\r\nc"}));
    EXPECT_EQ(t.Rows(3), (QStringList{"3", "", "tk \"q\""}));

    // Titles alone, or one row, stay as they are.
    StringTable one = RulesTable({"b", "a"}, {{"z", "y"}});
    nk::SortCardRows(one, 0);
    EXPECT_EQ(one.Rows(0), (QStringList{"b", "a"}));
    EXPECT_EQ(one.Rows(1), (QStringList{"z", "y"}));
}

// Rows alike in the sort column go by their whole row; a text goes before the longer ones
// it begins, whatever follows in them ("@" included).
TEST(CardTableRules, SortTiesGoByTheWholeRow)
{
    // The row with the empty key goes first although its first cell, "9", is the largest. The
    // three "x" rows tie: column 0 puts both "1" rows before "2", then column 2 puts "a" before
    // "z".
    StringTable t = RulesTable({"a", "b", "c"}, {{"2", "x", "b"},
                                                 {"1", "x", "z"},
                                                 {"0", "a@b", ""},
                                                 {"1", "x", "a"},
                                                 {"0", "a@", ""},
                                                 {"0", "a", ""},
                                                 {"9", "", "q"}});
    nk::SortCardRows(t, 1);
    EXPECT_EQ(TableColumn(t, 1), (QStringList{"", "a", "a@", "a@b", "x", "x", "x"}));
    EXPECT_EQ(TableColumn(t, 0), (QStringList{"9", "0", "0", "0", "1", "1", "2"}));
    EXPECT_EQ(TableColumn(t, 2), (QStringList{"q", "", "", "", "a", "z", "b"}));
}

TEST(CardTableRules, SortRenumbersWhenAsked)
{
    StringTable t = RulesTable({"№", "Имя"}, {{"1", "Шарф"}, {"2", "Брюки"}, {"3", "Куртка"}});
    // With the third argument set, column 0 is rewritten after the rows have moved: "Брюки" came
    // in as number 2 and leaves as number 1. Without it the numbers would read 2, 3, 1.
    nk::SortCardRows(t, 1, true);
    EXPECT_EQ(TableColumn(t, 1), (QStringList{"Брюки", "Куртка", "Шарф"}));
    EXPECT_EQ(TableColumn(t, 0), (QStringList{"1", "2", "3"}));
    nk::SortCardRows(t, 1);
    EXPECT_EQ(TableColumn(t, 0), (QStringList{"1", "2", "3"}));
    // Sorting by the new numbers leaves the names where they are, which shows that the numbers now
    // follow the sorted order.
    nk::SortCardRows(t, 0);
    EXPECT_EQ(TableColumn(t, 1), (QStringList{"Брюки", "Куртка", "Шарф"}));
}

TEST(CardTableRules, RenumberingCountsDataRowsFromOne)
{
    StringTable t = RulesTable({"№", "x"}, {{"7", "a"}, {"", "b"}, {"1", "c"}});
    // Renumbering does not sort: whatever column 0 held, be it "7", an empty text or "1", is
    // overwritten in the order the rows already have.
    nk::RenumberCardRows(t);
    EXPECT_EQ(t.Cells(0, 0), "№");
    EXPECT_EQ(TableColumn(t, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(TableColumn(t, 1), (QStringList{"a", "b", "c"}));
}

TEST(CardTableRules, SearchFromTheStartRowWithTitlesAndWrapping)
{
    // "Знак" in column 0 of row 1 is a decoy. A search for it that starts at row 1 has to pass
    // over that row and stop at the brand in row 2.
    const StringTable t =
        RulesTable({"Знак", "Наименование", "Товарный знак"},
                   {{"Знак", "Брюки", "Север"}, {"x", "ПЛАТЬЕ", "Знак качества"}, {"y", "Шарф", "Юг"}});
    struct Case {
        const char *what;
        QString text;
        int start;
        int row;
        int next;
    };
    // A row of -1 means no hit. After a hit the next start is the row below it, or 0 when the hit
    // was on the last row: here there are four rows, so a hit on row 3 gives 0. One call looks
    // downwards only: from row 3 "знак" is not found, although rows 0 and 2 hold it, and the wrap
    // happens with the following call. A blank text returns the start it was given.
    const Case cases[] = {
        {"a title first", "знак", 0, 0, 1},
        {"then the next row holding it", "знак", 1, 2, 3},
        {"nothing below: back to the top", "знак", 3, -1, 0},
        {"column 0 is not searched", "x", 1, -1, 0},
        {"lower case on both sides, Cyrillic too", "плать", 0, 2, 3},
        {"the text is trimmed", "  шарф ", 0, 3, 0},
        {"a hit on the last row ends the round", "юг", 2, 3, 0},
        {"no hit", "зима", 1, -1, 0},
        {"an empty text keeps the start", "   ", 2, -1, 2},
        {"a start past the end", "брюки", 9, -1, 0},
    };
    for (const Case &c : cases) {
        const nk::CardSearchHit hit = nk::SearchCardRows(t, c.text, c.start);
        EXPECT_EQ(hit.row, c.row) << c.what;
        EXPECT_EQ(hit.nextStart, c.next) << c.what;
    }
}

TEST(CardTableRules, FilterKeepsRowsWhoseDetailedStatusContainsTheEntry)
{
    const StringTable shadow =
        RulesTable(kListTitles, {
                                    Listed("1", "461", "Брюки", "Север", "Опубликована", "Опубликована"),
                                    Listed("2", "462", "Платье \"Лето\"", "Мода", "Черновик", "Черновик"),
                                    Listed("3", "463", "Шарф", "Юг", "Черновик", "Черновик, Требует изменений"),
                                    Listed("4", "464", "Куртка", "Юг", "Требует изменений", "Требует изменений"),
                                });
    // Holds titles alone. FilterListedCards takes its rows from the first table, the full list;
    // the second one tells which columns are shown.
    const StringTable shown = RulesTable(kListTitles, {});

    const StringTable drafts = nk::FilterListedCards(shadow, shown, "Черновик");
    EXPECT_EQ(drafts.RowCount(), 3);
    EXPECT_EQ(drafts.ColCount(), 9);
    EXPECT_EQ(drafts.Rows(0), kListTitles);
    EXPECT_EQ(TableColumn(drafts, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(TableColumn(drafts, 1), (QStringList{"462", "463"}));
    // Quotes travel as they are.
    EXPECT_EQ(drafts.Cells(2, 1), "Платье \"Лето\"");
    // The card was number 3 in the full list and is the second one kept, so its number is the one
    // cell that may differ from the original row.
    QStringList joined = Listed("3", "463", "Шарф", "Юг", "Черновик", "Черновик, Требует изменений");
    joined[0] = "2";
    EXPECT_EQ(drafts.Rows(2), joined);

    // Card 463 has "Черновик" as its status and "Требует изменений" only within the detailed one,
    // so keeping it shows that column 5 is the one compared.
    EXPECT_EQ(TableColumn(nk::FilterListedCards(shadow, shown, "Требует изменений"), 1), (QStringList{"463", "464"}));

    // No match still gives a table with its titles row, not one without rows.
    const StringTable none = nk::FilterListedCards(shadow, shown, "В архиве");
    EXPECT_EQ(none.RowCount(), 1);
    EXPECT_EQ(none.Rows(0), kListTitles);

    // "Любой статус": the whole list back, quotes and all.
    const StringTable all = nk::FilterListedCards(shadow, drafts, QString());
    // An ASSERT, because the loop below reads the same row number from both tables.
    ASSERT_EQ(all.RowCount(), shadow.RowCount());
    for (int r = 0; r < all.RowCount(); ++r)
        EXPECT_EQ(all.Rows(r), shadow.Rows(r)) << r;
}

TEST(CardTableRules, FilterRenumbersKeepsTheShownColumnsAndDecodesNameAndBrand)
{
    StringTable shadow =
        RulesTable(kListTitles, {Listed("5", "461", "A &amp; B &quot;C&quot;", "R&amp;D", "Черновик", "Черновик"),
                                 Listed("9", "462", "&lt;x&gt;", "&amp;lt;", "Черновик", "Черновик")});
    // Puts an entity into the id column, which the last check of this test expects to find
    // untouched.
    shadow.SetCells(6, 1, "&amp;");
    // The shown table has the first six titles only, so the result has six columns although the
    // full list has nine. The old numbers 5 and 9 become 1 and 2.
    const StringTable filtered = nk::FilterListedCards(shadow, RulesTable(kListTitles.mid(0, 6), {}), "Черновик");
    EXPECT_EQ(filtered.ColCount(), 6);
    EXPECT_EQ(TableColumn(filtered, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(TableColumn(filtered, 2), (QStringList{"A & B \"C\"", "<x>"}));
    // Each entity once.
    EXPECT_EQ(TableColumn(filtered, 3), (QStringList{"R&D", "&lt;"}));

    // An empty entry brings back all nine columns, even though the shown table passed in has six.
    // The rows are still renumbered.
    const StringTable all = nk::FilterListedCards(shadow, filtered, QString());
    EXPECT_EQ(all.ColCount(), 9);
    EXPECT_EQ(TableColumn(all, 0), (QStringList{"1", "2"}));
    // Only the name and the brand are decoded.
    EXPECT_EQ(all.Cells(6, 1), "&amp;");
}

TEST(CardTableRules, BulkActionsLeaveArchivedCardsOut)
{
    struct Case {
        const char *what;
        QList<QStringList> rows;
        bool signAll;
        bool moderateAll;
    };
    // A row awaiting signature switches signAll on, a draft row moderateAll. The archived card
    // names both in its detailed status and switches on neither. In the mixed table card 2
    // accounts for moderateAll and card 3 for signAll.
    const Case cases[] = {
        {"none", {Listed("1", "1", "a", "b", "Опубликована", "Опубликована")}, false, false},
        {"a draft", {Listed("1", "1", "a", "b", "Черновик", "Черновик, Требует изменений")}, false, true},
        {"awaiting", {Listed("1", "1", "a", "b", "Ожидает подписания", "Ожидает подписания")}, true, false},
        {"archived", {Listed("1", "1", "a", "b", "В архиве", "Черновик, Ожидает подписания, В архиве")}, false, false},
        {"both, one archived",
         {Listed("1", "1", "a", "b", "В архиве", "Черновик"), Listed("2", "2", "a", "b", "Черновик", "Черновик"),
          Listed("3", "3", "a", "b", "Ожидает подписания", "Ожидает подписания")},
         true,
         true},
        {"the titles don't count", {}, false, false},
    };
    for (const Case &c : cases) {
        StringTable t = RulesTable(kListTitles, c.rows);
        // Writes a status into the title cell itself, so code that began reading at row 0 would
        // report a draft here.
        if (c.rows.isEmpty())
            t.SetCells(5, 0, "Черновик");
        const nk::BulkActions a = nk::BulkActionsOf(t);
        EXPECT_EQ(a.signAll, c.signAll) << c.what;
        EXPECT_EQ(a.moderateAll, c.moderateAll) << c.what;
    }
}

TEST(CardTableRules, StatusColourByTheExactDetailedStatus)
{
    using L = nk::CardStatusLook;
    // The whole text has to match, letter case included: "черновик" and the joined "Черновик,
    // Требует изменений" both come out Plain. This differs from the filter, which accepts a
    // detailed status that merely contains the entry.
    const struct {
        QString status;
        L look;
    } cases[] = {
        {"Требует изменений", L::NeedsChanges},
        {"Неизвестный статус", L::NeedsChanges},
        {"В архиве", L::Archived},
        {"Ожидает подписания", L::AwaitsSigning},
        {"Черновик", L::Draft},
        {"На модерации", L::Moderation},
        {"Опубликована", L::Plain},
        {"Черновик, Требует изменений", L::Plain},
        {"черновик", L::Plain},
        {"", L::Plain},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::StatusLookOf(c.status), c.look) << c.status.toStdString();
}
