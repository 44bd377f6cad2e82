// Which rows of the card table and the sets table lack a GTIN, how GTINs are handed to
// them, and the batches new GTINs are asked for in.
#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

using namespace nk;

namespace {

// A prepared-cards table of the descriptor: titles, then one row per (kind, GTIN).
StringTable GtinCards(const CardDescriptor &d, const QList<QPair<QString, QString>> &rows)
{
    const GtinColumns c = CardGtinColumns(d);
    StringTable t(int(d.columns.size()), int(rows.size()) + 1);
    for (int col = 0; col < d.columns.size(); ++col)
        t.SetCells(col, 0, d.columns[col].title);
    for (int r = 0; r < rows.size(); ++r) {
        t.SetCells(c.key, r + 1, rows[r].first);
        t.SetCells(c.gtin, r + 1, rows[r].second);
    }
    return t;
}

QStringList GtinColumn(const StringTable &t, const GtinColumns &c)
{
    QStringList texts;
    for (int r = 1; r < t.RowCount(); ++r)
        texts << t.Cells(c.gtin, r);
    return texts;
}

} // namespace

// The columns are found wherever the group puts them; the kinds that need a
// GTIN are those the kind rules give one of their own.
TEST(CardGtinRules, ColumnsAndKindsComeFromTheDescriptor)
{
    const CardDescriptor &lp = LpDescriptor();
    const GtinColumns cards = CardGtinColumns(lp);
    EXPECT_EQ(cards.gtin, 14);
    EXPECT_EQ(cards.key, 15);
    EXPECT_EQ(cards.keys, QStringList({"Единица товара", "Комплект"}));
    const GtinColumns sets = SetGtinColumns(lp);
    EXPECT_EQ(sets.gtin, 0);
    EXPECT_EQ(sets.key, 1);

    CardDescriptor moved = lp;
    moved.columns.move(14, 0); // "ГТИН" first, "Признак" stays 15th
    const GtinColumns m = CardGtinColumns(moved);
    EXPECT_EQ(m.gtin, 0);
    EXPECT_EQ(m.key, 15);

    CardDescriptor noGtin = lp;
    noGtin.columns.removeAt(14);
    EXPECT_EQ(CardGtinColumns(noGtin).gtin, -1);
    EXPECT_TRUE(RowsWithoutGtin(GtinCards(lp, {{"Единица товара", ""}}), CardGtinColumns(noGtin)).isEmpty());
}

TEST(CardGtinRules, UnitsAndKitsWithABlankGtinAreMissing)
{
    const CardDescriptor &lp = LpDescriptor();
    const StringTable t = GtinCards(lp, {
                                            {"Единица товара", ""},              // 1
                                            {"Комплект", "   "},                 // 2: blank
                                            {"Техническая карточка", ""},        // no GTIN of its own
                                            {"Набор", ""},                       // not a card of this table
                                            {"Единица товара", "4600000000107"}, // has one
                                            {"", ""},                            // no kind
                                            {"единица товара", ""},              // not the kind's text
                                            {"Комплект", ""},                    // 8
                                        });
    EXPECT_EQ(RowsWithoutGtin(t, CardGtinColumns(lp)), QList<int>({1, 2, 8}));
}

// Generated GTINs go to the missing rows from the top; left over ones are not used.
TEST(CardGtinRules, WritesGtinsIntoTheMissingRowsFromTheTop)
{
    const CardDescriptor &lp = LpDescriptor();
    const GtinColumns c = CardGtinColumns(lp);
    const QList<QPair<QString, QString>> rows = {
        {"Единица товара", ""}, {"Техническая карточка", ""}, {"Комплект", "4600000000107"}, {"Комплект", " "}};
    struct Case {
        const char *what;
        QStringList gtins;
        int used;
        QStringList column;
    } cases[] = {
        {"more than rows", {"A1", "A2", "A3"}, 2, {"A1", "", "4600000000107", "A2"}},
        {"fewer than rows", {"A1"}, 1, {"A1", "", "4600000000107", " "}},
        {"none", {}, 0, {"", "", "4600000000107", " "}},
    };
    for (const Case &k : cases) {
        StringTable t = GtinCards(lp, rows);
        EXPECT_EQ(WriteGtins(t, c, k.gtins), k.used) << k.what;
        EXPECT_EQ(GtinColumn(t, c), k.column) << k.what;
    }
}

// Four available GTINs, one of them already in the table: three rows are filled and the
// list is used up.
TEST(CardGtinRules, AvailableGtinsSkipThoseInTheTable)
{
    const CardDescriptor &lp = LpDescriptor();
    const GtinColumns c = CardGtinColumns(lp);
    StringTable t = GtinCards(
        lp, {{"Единица товара", " 4600000000206 "}, {"Единица товара", ""}, {"Комплект", ""}, {"Единица товара", ""}});
    const QStringList available{"4600000000107", "4600000000206", "4600000000305", "4600000000404"};
    const QStringList left = GtinsNotInTable(available, t, c);
    EXPECT_EQ(left, QStringList({"4600000000107", "4600000000305", "4600000000404"}));
    EXPECT_EQ(WriteGtins(t, c, left), 3);
    EXPECT_EQ(GtinColumn(t, c), QStringList({" 4600000000206 ", "4600000000107", "4600000000305", "4600000000404"}));
}

// A set needs its GTIN in the row that names it; the rows of further components don't.
TEST(CardGtinRules, SetsNeedAGtinWhereTheyHaveAName)
{
    const CardDescriptor &lp = LpDescriptor();
    const GtinColumns c = SetGtinColumns(lp);
    StringTable t(7, 6);
    t.SetRows(0, lp.setColumns);
    t.SetRows(1, {"", "Набор носков", "Север", "6115950000", "", "4600000000107", "2"});
    t.SetRows(2, {"", "", "", "", "", "4600000000091", "1"});
    t.SetRows(3, {"4600000000503", "Набор шапок", "Юг", "6505009000", "", "4600000000114", "1"});
    t.SetRows(4, {"", "  ", "", "", "", "4600000000121", "1"});
    t.SetRows(5, {" ", "Набор перчаток", "Юг", "6116990000", "", "4600000000138", "1"});
    EXPECT_EQ(RowsWithoutGtin(t, c), QList<int>({1, 5}));

    const QStringList left = GtinsNotInTable({"4600000000503", "4600000000602", "4600000000701"}, t, c);
    EXPECT_EQ(left, QStringList({"4600000000602", "4600000000701"}));
    EXPECT_EQ(WriteGtins(t, c, left), 2);
    EXPECT_EQ(GtinColumn(t, c), QStringList({"4600000000602", "", "4600000000503", "", "4600000000701"}));
}

TEST(CardGtinRules, BatchesOfAHundredAtMost)
{
    const struct {
        int missing;
        QList<int> batches;
    } cases[] = {
        {0, {}}, {1, {1}}, {100, {100}}, {101, {100, 1}}, {200, {100, 100}}, {250, {100, 100, 50}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GtinBatches(c.missing), c.batches) << c.missing;
}
