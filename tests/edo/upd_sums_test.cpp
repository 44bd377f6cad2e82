// The goods grid's arithmetic on its rows: VAT on top and included, rounding, the quantity
// that cannot divide, recomputing a line again, and the totals.
#include "edo/core/upd_sums.h"

#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

using namespace upd;

namespace {

// Title row + one goods line.
StringTable Line(const char *price, const char *quantity, const char *rate, bool included = false)
{
    StringTable table(kColumnCount, 2);
    table.SetCells(kPrice, 1, U(price));
    table.SetCells(kQuantity, 1, U(quantity));
    table.SetCells(kRate, 1, U(rate));
    table.SetCells(kVatIncluded, 1, included ? QStringLiteral("1") : QStringLiteral("0"));
    return table;
}

// Columns 5, 6, 8, 9 of a line.
QStringList Amounts(const StringTable &table, int row = 1)
{
    return {table.Cells(kPrice, row), table.Cells(kCost, row), table.Cells(kVat, row), table.Cells(kAmount, row)};
}

QStringList Q(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << U(t);
    return list;
}

struct RowCase {
    const char *name;
    const char *price;
    const char *quantity;
    const char *rate;
    bool included;
    bool vikup;
    QStringList expected; // price, cost, VAT, amount
    RowResult result;
};

TEST(UpdSumsTest, PereshetNdsWorksOutALine)
{
    const RowCase cases[] = {
        {"on top 22%", "100", "3", "22%", false, false, Q({"100,00", "300,00", "66,00", "366,00"}), RowResult::Done},
        {"included 22%", "100", "3", "22%", true, false, Q({"81,97", "245,90", "54,10", "300,00"}), RowResult::Done},
        {"buyout mode includes", "100", "3", "22%", false, true, Q({"81,97", "245,90", "54,10", "300,00"}),
         RowResult::Done},
        // The price is rounded before the product: 12,35 x 2, not 12,3456 x 2 = 24,69.
        {"price rounded first", "12,3456", "2", "без НДС", false, false, Q({"12,35", "24,70", "0,00", "24,70"}),
         RowResult::Done},
        {"20% on top", "100", "1", "20%", false, false, Q({"100,00", "100,00", "20,00", "120,00"}), RowResult::Done},
        {"20% included", "120", "1", "20%", true, false, Q({"100,00", "100,00", "20,00", "120,00"}), RowResult::Done},
        {"0% on top", "100", "2", "0%", false, false, Q({"100,00", "200,00", "0,00", "200,00"}), RowResult::Done},
        {"without VAT included", "100", "2", "без НДС", true, false, Q({"100,00", "200,00", "0,00", "200,00"}),
         RowResult::Done},
        {"other rate text", "100", "1", "18 %", false, false, Q({"100,00", "100,00", "0,00", "100,00"}),
         RowResult::Done},
        {"5%", "10", "3", "5%", false, false, Q({"10,00", "30,00", "1,50", "31,50"}), RowResult::Done},
        {"7% included", "107", "1", "7%", true, false, Q({"100,00", "100,00", "7,00", "107,00"}), RowResult::Done},
        {"10%", "0,5", "1,5", "10%", false, false, Q({"0,50", "0,75", "0,08", "0,83"}), RowResult::Done},
        {"point taken as the mark", "2.5", "2", "без НДС", false, false, Q({"2,50", "5,00", "0,00", "5,00"}),
         RowResult::Done},
        {"blanks around", " 100 ", " 3 ", "22%", false, false, Q({"100,00", "300,00", "66,00", "366,00"}),
         RowResult::Done},
        {"price no number", "abc", "3", "22%", false, false, Q({"0,00", "0,00", "0,00", "0,00"}), RowResult::Done},
        // A quantity that cannot divide: amounts 0, the price as given, never a division.
        {"quantity 0 included", "100", "0", "22%", true, false, Q({"100,00", "0,00", "0,00", "0,00"}),
         RowResult::BadQuantity},
        {"quantity 0 buyout", "100", "0", "22%", false, true, Q({"100,00", "0,00", "0,00", "0,00"}),
         RowResult::BadQuantity},
        {"quantity no number included", "100", "3x", "22%", true, false, Q({"100,00", "0,00", "0,00", "0,00"}),
         RowResult::BadQuantity},
        {"quantity no number on top", "100", "x", "22%", false, false, Q({"100,00", "0,00", "0,00", "0,00"}),
         RowResult::BadQuantity},
    };
    for (const RowCase &c : cases) {
        StringTable table = Line(c.price, c.quantity, c.rate, c.included);
        EXPECT_EQ(PereshetNDS(table, 1, c.vikup, kComma), c.result) << c.name;
        EXPECT_EQ(Amounts(table), c.expected) << c.name;
        EXPECT_EQ(BadQuantity(table, 1, kComma), c.result == RowResult::BadQuantity) << c.name;
    }
}

TEST(UpdSumsTest, AnEmptyPriceOrQuantityLeavesTheLineAlone)
{
    for (const auto &[price, quantity] : {std::pair{"", "3"}, std::pair{"100", "  "}}) {
        StringTable table = Line(price, quantity, "22%");
        table.SetCells(kCost, 1, QStringLiteral("7"));
        EXPECT_EQ(PereshetNDS(table, 1, true, kComma), RowResult::Untouched);
        EXPECT_EQ(Amounts(table), QStringList({U(price), QStringLiteral("7"), QString(), QString()}));
    }
}

// A line whose amounts include VAT keeps its amount however often it is worked out again,
// and takes a new price or quantity as given.
TEST(UpdSumsTest, RecomputingAnIncludedLineKeepsItsAmount)
{
    StringTable table = Line("100", "3", "22%", true);
    PereshetNDS(table, 1, false, kComma);
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"81,97", "245,90", "54,10", "300,00"}));

    table.SetCells(kRate, 1, QStringLiteral("10%"));
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"90,91", "272,73", "27,27", "300,00"}));

    table.SetCells(kQuantity, 1, QStringLiteral("4"));
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"90,91", "363,64", "36,36", "400,00"}));

    // A new price is a price with VAT again, even without the keepers emptied.
    table.SetCells(kPrice, 1, QStringLiteral("55"));
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"50,00", "200,00", "20,00", "220,00"}));

    // A quantity of 0 forgets the worked-out price: the price with VAT stays in the line.
    table.SetCells(kQuantity, 1, QStringLiteral("0"));
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"55,00", "0,00", "0,00", "0,00"}));
    table.SetCells(kQuantity, 1, QStringLiteral("2"));
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"50,00", "100,00", "10,00", "110,00"}));

    // Turned to VAT on top, the price without VAT is the line's price.
    table.SetCells(kVatIncluded, 1, QStringLiteral("0"));
    PereshetNDS(table, 1, false, kComma);
    EXPECT_EQ(Amounts(table), Q({"50,00", "100,00", "10,00", "110,00"}));
}

TEST(UpdSumsTest, AmountsAreWrittenAsTheGridWritesThem)
{
    const struct {
        long double value;
        int significant;
        const char *text;
    } cases[] = {
        {0, 18, "0,00"},
        {12.3456L, 15, "12,35"},
        {0.125L, 18, "0,13"}, // halves away from zero
        {-0.125L, 18, "-0,13"},
        {-0.001L, 18, "0,00"},
        {99.995L, 18, "100,00"},
        {1234567.891L, 18, "1234567,89"},
        // The double 1.005 lies just below 1.005: 15 digits make it 1.005, 18 keep it below.
        {static_cast<long double>(1.005), 15, "1,01"},
        {static_cast<long double>(1.005), 18, "1,00"},
        {0.004L, 18, "0,00"},
        {0.005L, 18, "0,01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFixed(c.value, 2, c.significant, kComma), U(c.text)) << c.text;
    EXPECT_EQ(FormatAmount(366, QLatin1Char('.')), QStringLiteral("366.00"));
}

TEST(UpdSumsTest, NumbersAreReadWithTheSeparatorOrAPoint)
{
    EXPECT_EQ(ReadAmount(QStringLiteral("5,75"), kComma), 5.75L);
    EXPECT_EQ(ReadAmount(QStringLiteral("5.75"), kComma), 5.75L);
    EXPECT_EQ(ReadAmount(QStringLiteral(" -2 "), kComma), -2.0L);
    EXPECT_EQ(ReadAmount(QStringLiteral("1e3"), kComma), 1000.0L);
    for (const char *bad : {"", " ", "1,2,3", "1 000", "abc", "5%", "nan", "inf", "0x10", "1,5"})
        EXPECT_FALSE(ReadAmount(U(bad), bad == std::string("1,5") ? QChar(QLatin1Char('.')) : kComma)) << bad;
}

// Title row + rows of (price, quantity, cost, VAT, amount).
StringTable Document(const std::vector<QStringList> &rows)
{
    StringTable table(kColumnCount, int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        table.SetCells(kPrice, row, rows[i][0]);
        table.SetCells(kQuantity, row, rows[i][1]);
        table.SetCells(kCost, row, rows[i][2]);
        table.SetCells(kVat, row, rows[i][3]);
        table.SetCells(kAmount, row, rows[i][4]);
    }
    return table;
}

TEST(UpdSumsTest, CalkSummAddsTheLinesAndCompletesTheirCosts)
{
    StringTable table = Document({Q({"100,00", "3", "300,00", "66,00", "366,00"}),
                                  Q({"12,5", "2", "", "", "25,00"}), // cost from price x quantity
                                  Q({"", "2", "", "", ""}),          // no price: cost 0,00
                                  Q({"x", "2", "", "", ""})});       // price no number: 0,00
    const Totals totals = CalkSumm(table, kComma);
    EXPECT_EQ(totals.withVat, QStringLiteral("391,00"));
    EXPECT_EQ(totals.vat, QStringLiteral("66,00"));
    EXPECT_EQ(totals.withoutVat, QStringLiteral("325,00"));
    EXPECT_EQ(totals.positions, 4);
    EXPECT_EQ(table.Cols(kCost), Q({"", "300,00", "25,00", "0,00", "0,00"}));

    StringTable empty(kColumnCount, 1);
    const Totals none = CalkSumm(empty, kComma);
    EXPECT_EQ(QStringList({none.withVat, none.vat, none.withoutVat}), Q({"0,00", "0,00", "0,00"}));
    EXPECT_EQ(none.positions, 0);
}

// A total cell that is no number adds nothing, and the lines after it still count: one letter
// in the amount, the VAT or the cost of row 2 never drops rows 3 and 4 from the totals.
TEST(UpdSumsTest, CalkSummCountsEveryLinePastATotalThatIsNoNumber)
{
    const struct {
        const char *what;
        int column;
        const char *text;
        QStringList totals; // with VAT, VAT, without VAT
    } cases[] = {
        {"amount", kAmount, "abc", Q({"77,00", "7,00", "70,00"})},
        {"VAT", kVat, "Б", Q({"99,00", "5,00", "70,00"})},
        {"cost", kCost, "?", Q({"99,00", "7,00", "50,00"})},
        {"amount of blanks and a letter", kAmount, " 1 2 ", Q({"77,00", "7,00", "70,00"})},
    };
    for (const auto &c : cases) {
        StringTable table = Document({Q({"", "", "10,00", "1,00", "11,00"}), Q({"", "", "20,00", "2,00", "22,00"}),
                                      Q({"", "", "30,00", "3,00", "33,00"}), Q({"5", "2", "", "1,00", "33,00"})});
        table.SetCells(c.column, 2, U(c.text));
        const Totals totals = CalkSumm(table, kComma);
        EXPECT_EQ(QStringList({totals.withVat, totals.vat, totals.withoutVat}), c.totals) << c.what;
        EXPECT_EQ(totals.positions, 4) << c.what;
        // The empty cost of the last line is completed all the same, the bad cell left as it was.
        EXPECT_EQ(table.Cells(kCost, 4), QStringLiteral("10,00")) << c.what;
        EXPECT_EQ(table.Cells(c.column, 2), U(c.text)) << c.what;
    }
}

TEST(UpdSumsTest, ClearTabLeavesOneEmptyRow)
{
    StringTable table = Line("1", "1", "5%");
    ClearTab(table);
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Rows(0).join(QString()), QString());
}

} // namespace
