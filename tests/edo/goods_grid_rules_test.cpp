// The goods grid's rules without the window: the keys each column takes, amounts written
// with two decimals, the sort by a column's bytes and the renumbering after it.
#include "edo/core/goods_grid_rules.h"

#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

namespace {

// Digits, backspace and one decimal separator pass in the money and quantity columns, the columns
// filled by other means refuse the keys tried here, and text columns take theirs unchanged.
TEST(GoodsGridRules, EachColumnTakesItsKeys)
{
    const QChar comma(u',');
    const QChar point(u'.');
    const struct {
        int col;
        char16_t key;
        const char *cell;
        // The decimal sign the grid writes. Either "." or "," typed in a number column comes back
        // as this one, so "." after "12" gives ",".
        QChar separator;
        // nullopt means the key is refused. A value is the character that goes into the cell,
        // which may differ from the key pressed.
        std::optional<char16_t> taken;
    } cases[] = {
        {upd::kPrice, u'7', "", comma, u'7'},
        {upd::kPrice, u'\b', "1,5", comma, u'\b'},
        {upd::kPrice, u'.', "12", comma, u','},
        {upd::kPrice, u',', "12", point, u'.'},
        {upd::kPrice, u',', "1,2", comma, std::nullopt},
        {upd::kPrice, u'.', "1.2", point, std::nullopt},
        {upd::kPrice, u',', "1.2", comma, u','}, // a point in the cell is not the separator
        {upd::kQuantity, u'-', "", comma, std::nullopt},
        {upd::kCost, u'e', "", comma, std::nullopt},
        {upd::kVat, u' ', "", comma, std::nullopt},
        {upd::kAmount, u'0', "", comma, u'0'},
        {upd::kNo, u'1', "", comma, std::nullopt},
        {upd::kGtin, u'4', "", comma, std::nullopt},
        {upd::kRate, u'5', "", comma, std::nullopt},
        {upd::kCodes, u'2', "", comma, std::nullopt},
        {upd::kName, u'@', "", comma, u'@'},
        {upd::kUnit, u'.', "шт", comma, u'.'},
        {upd::kArticle, u';', "", comma, u';'},
    };
    for (const auto &c : cases) {
        // The key is judged together with the cell's present text: "1,2" already holds its
        // separator, so a second one is refused.
        const std::optional<QChar> got = upd::GoodsGridKey(c.col, QChar(c.key), U(c.cell), c.separator);
        SCOPED_TRACE(testing::Message() << "col " << c.col << " key " << int(c.key));
        // The assertion comes before the dereference: once both sides agree on having a value,
        // *c.taken is valid whenever got is.
        ASSERT_EQ(got.has_value(), c.taken.has_value());
        if (got) {
            EXPECT_EQ(*got, QChar(*c.taken));
        }
    }
}

TEST(GoodsGridRules, NumbersAreWrittenWithTwoDecimals)
{
    // Text that does not read as a number with the given separator comes back untouched, so "12.5"
    // with a comma stays "12.5" and an empty cell stays empty. Spaces around a number are dropped,
    // and 0,125 rounds up to 0,13.
    const struct {
        const char *text;
        char16_t separator;
        const char *written;
    } cases[] = {
        {"12", u',', "12,00"},    {"12,5", u',', "12,50"},  {"0,125", u',', "0,13"}, {"12.5", u'.', "12.50"},
        {" 7 ", u',', "7,00"},    {"12.5", u',', "12.5"},   {"abc", u',', "abc"},    {"", u',', ""},
        {"1e3", u',', "1000,00"}, {"1 000", u',', "1 000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(upd::FixedTwoDecimals(U(c.text), QChar(c.separator)), U(c.written)) << c.text;
}

StringTable GoodsTable(const QList<QStringList> &rows)
{
    // One row more than the data, because row 0 holds the titles and must stay out of sorting and
    // numbering.
    StringTable table(upd::kColumnCount, int(rows.size()) + 1);
    table.SetRows(0, {U("№"), U("GTIN"), U("Наименование")});
    for (int i = 0; i < rows.size(); ++i)
        table.SetRows(i + 1, rows[i]);
    return table;
}

QList<QStringList> DataRows(const StringTable &table)
{
    QList<QStringList> rows;
    for (int r = 1; r < table.RowCount(); ++r)
        rows << table.Rows(r).mid(0, 4);
    return rows;
}

TEST(GoodsGridRules, SortMovesWholeRowsByTheBytesOfTheColumn)
{
    const QStringList a = {U("1"), U("g1"), U("b@c"), U("5")};
    const QStringList b = {U("2"), U("g2"), U("b"), U("6")};
    const QStringList c = {U("3"), U("g3"), U("Ёж\r\nx@"), U("7")};
    // The line break and the "@" inside this name must come through the sort unchanged, since the
    // row moves whole.
    const QStringList d = {U("4"), U("g4"), U("ель"), U("8")};
    const QStringList e = {U("5"), U("g5"), U("B"), U("9")};
    const QStringList f = {U("10"), U("g6"), U("b"), U("1")};
    const auto pad = [](QStringList row) {
        while (row.size() < upd::kColumnCount)
            row << QString();
        return row.mid(0, 4);
    };
    StringTable table = GoodsTable({a, b, c, d, e, f});
    // Order 1 is ascending. Rows of equal name are ordered by their number as text, so 10 comes
    // before 2.
    upd::SortGoodsRows(table, upd::kName, 1);
    // "B" < "b" ("b@" + "10" before "b@" + "2") < "b@c" < "Ёж" (0xA8) < "ель" (0xE5).
    EXPECT_EQ(DataRows(table), (QList<QStringList>{pad(e), pad(f), pad(b), pad(a), pad(c), pad(d)}));
    EXPECT_EQ(table.Cells(upd::kName, 0), U("Наименование"));
    // Order 2 is descending and gives the exact reverse, the tied "b" rows included.
    upd::SortGoodsRows(table, upd::kName, 2);
    EXPECT_EQ(DataRows(table), (QList<QStringList>{pad(d), pad(c), pad(a), pad(b), pad(f), pad(e)}));

    // Sorting carries the old numbers along with their rows; renumbering then writes 1 to 6 in the
    // present order and moves nothing.
    upd::RenumberGoodsRows(table);
    EXPECT_EQ(table.Cols(upd::kNo), (QStringList{U("№"), "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(table.Cells(upd::kName, 1), U("ель"));
}

} // namespace
