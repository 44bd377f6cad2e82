// The marketplaces' sales reports read into the marketplace table, without a window: one
// sheet per layout, compared with the table it must give cell by cell.
#include "core/string_table.h"
#include "info/core/marketplace_reader.h"
#include "info/core/marketplace_texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<QStringList>;

// The sheet as the workbook reader gives it: `columns` wide, whatever the rows hold.
StringTable Sheet(int columns, const Rows &rows)
{
    // The width comes from the caller because sample rows may be shorter than the layout. The
    // readers choose a layout by column count, so a width taken from the rows could select the
    // wrong one.
    StringTable t(columns, int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        t.SetRows(r, rows[r]);
    return t;
}

Rows TableRows(const StringTable &t)
{
    Rows rows;
    for (int r = 0; r < t.RowCount(); ++r)
        rows.push_back(t.Rows(r));
    return rows;
}

void ExpectTable(const StringTable &t, int columns, const Rows &expected, const char *layout)
{
    EXPECT_EQ(t.ColCount(), columns) << layout;
    const Rows got = TableRows(t);
    // The loop below indexes `expected` by the row count of `got`, so a difference in size has to
    // end the helper first. ASSERT returns from this helper only, and the caller goes on to its
    // next layout.
    ASSERT_EQ(got.size(), expected.size()) << layout;
    // Joining the cells with a bar compares whole rows, so a failure prints the full row and a
    // value in the wrong column is easy to see.
    for (size_t r = 0; r < got.size(); ++r)
        EXPECT_EQ(got[r].join(QLatin1Char('|')), expected[r].join(QLatin1Char('|'))) << layout << " row " << r;
}

const QString kW = QStringLiteral("Вывод из оборота");
// A code of 31 characters and one written as the marketplaces write it.
const QString kReaderCode = QStringLiteral("0104601234567893215ABCDEFGHIJKL");
// Both codes share their first 19 characters and differ in the last 12, so rows that were mixed up
// would not pass as equal.
const QString kCode2 = QStringLiteral("0104601234567893215MNOPQRSTUVWX");

// `columns` is the width of the sheet that is read. The width of the result is not part of the
// case; each test passes it to ExpectTable on its own.
struct LayoutCase {
    const char *name;
    int columns;
    Rows sheet;
    Rows table;
};

TEST(MarketplaceReaderTest, EachOzonLayoutMovesItsColumnsAndRewritesItsRows)
{
    const QString period = QStringLiteral("Период формирования отчета: 01.03.2024 - 31.03.2024");
    // In the 9-column case the period, title and blank rows go, and so do the rows with no code or
    // the short code "0104"; the rest are renumbered from 1. A code without its leading 01 gets it
    // back, a backslash becomes a double quote, &#39; becomes an apostrophe, and text past 31
    // characters is cut. An empty operation or "Продажа" becomes the withdrawal, while "Возврат"
    // stays. Dates lose their time and turn to day.month.year, and the price is 0,00 whatever the
    // report held.
    const LayoutCase cases[] = {
        {"9 columns: code 6, receipt 2, date 0, cash register 1",
         9,
         {{period},
          {"Дата", "ККТ", "Чек", "d", "e", "f", "Код", "h", "i"},
          {""},
          {"2024-03-15 10:22:01", "KKT1", "R1", "x3", "x4", "x5", kReaderCode.mid(2, 20) + "\\&#39;", "x7", "12"},
          {" ", "lost"},
          {"15.03.2024", "KKT2", "R2", "y3", "y4", "y5", kCode2 + "EXTRA6", "y7", "y8"},
          {"15.03.2024", "KKT3", "R3", "z3", "z4", "z5", "0104", "z7", "z8"}},
         {{"1", kReaderCode.left(22) + "\"'", "", "", "", "R1", "15.03.2024", "KKT1", "0,00", kW},
          {"2", kCode2, "", "", "", "R2", "15.03.2024", "KKT2", "0,00", kW}}},
        {"12 columns: code 8, receipt 3, date 0, cash register 4, operation 2",
         12,
         {{"Дата", "b", "Операция", "Чек", "ККТ", "f", "g", "h", "Код", "j", "k", "l"},
          {"2024-03-15T10:22:01", "b1", "Возврат", "R1", "K1", "f1", "g1", "h1", kReaderCode + "&#34;&#X27;", "j1",
           "k1", "l1"},
          {"2024-03-16", "b2", "", "R2", "K2", "f2", "g2", "h2", kCode2, "j2", "k2", "l2"},
          {"2024-03-17", "b3", " Продажа ", "R3", "K3", "f3", "g3", "h3", kCode2, "j3", "k3", "l3"}},
         {{"1", kReaderCode, "", "", "", "R1", "15.03.2024", "K1", "0,00", "Возврат", "k1", "l1"},
          {"2", kCode2, "", "", "", "R2", "16.03.2024", "K2", "0,00", kW, "k2", "l2"},
          {"3", kCode2, "", "", "", "R3", "17.03.2024", "K3", "0,00", kW, "k3", "l3"}}},
        {"10 columns stay where they are",
         10,
         {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
          {"n", kReaderCode, "c1", "d1", "e1", "f1", "2024-03-15 10:22:01", "h1", "i1", "Возврат"},
          {"n", "46012345678932155555", "c2", "d2", "e2", "f2", "15.03.2024", "h2", "i2", ""}},
         {{"1", kReaderCode, "c1", "d1", "e1", "f1", "15.03.2024", "h1", "0,00", "Возврат"},
          {"2", "0146012345678932155555", "c2", "d2", "e2", "f2", "15.03.2024", "h2", "0,00", kW}}},
    };
    for (const LayoutCase &c : cases) {
        StringTable t = Sheet(c.columns, c.sheet);
        marketplace::ReadOzonReport(t);
        // A narrow report grows to 10 columns so that price and operation have their places at 8
        // and 9, while a 12-column report keeps its width and its last two columns.
        ExpectTable(t, std::max(c.columns, 10), c.table, c.name);
    }
}

TEST(MarketplaceReaderTest, EachWildberriesLayoutMovesItsColumnsIntoTwelve)
{
    // With 10 or 11 columns this text in the first title cell is what separates a task list from
    // the other layout of the same width.
    const QString task = QStringLiteral("№ задания");
    // The rewriting differs by layout: only the task lists turn "Продажа" into the withdrawal and
    // "Возврат" into "Возврат в оборот"; the wide sheet keeps "Продажа" as it is. Brackets, blanks
    // and the {GS} mark leave the code, so (01)04601234567893(21)5ABCDEFGHIJKL becomes the plain
    // 31 characters. ISO dates pass unchanged, but "10:22:01 15.03.2024" is reduced to its date.
    // Prices get a comma and two decimals.
    const LayoutCase cases[] = {
        {"13 columns: code 3, receipt 7, date 8, price 1, operation 6, 10 and 11 from 0 and 2",
         13,
         {{"Страна", "Цена", "Валюта", "Код", "e", "f", "Операция", "Чек", "Дата", "j", "k", "l", "m"},
          {"РФ", "1500", "RUB", kReaderCode, "e1", "f1", "Продажа", "R1", "2024-03-15", "j1", "k1", "l1", "m1"}},
         {{"1", kReaderCode, "", "", "", "R1", "2024-03-15", "", "1500,00", "Продажа", "РФ", "RUB"}}},
        {"a task list of 10: code 2, receipt 3, date 7, price 4, operation 8",
         10,
         {{task, "b", "Код", "Чек", "Цена", "f", "g", "Дата", "Операция", "j"},
          {"7", "b1", "(01)04601234567893(21)5ABCDEFGHIJKL", "R1", "1499.99", "f1", "g1", "10:22:01 15.03.2024",
           " Продажа", "j1"},
          {"8", "b2", kCode2, "R2", "12.5", "f2", "g2", "2024-03-16", "Возврат", "j2"}},
         {{"1", kReaderCode, "", "", "", "R1", "15.03.2024", "", "1499,99", kW, "", ""},
          {"2", kCode2, "", "", "", "R2", "2024-03-16", "", "12,50", "Возврат в оборот", "", ""}}},
        {"a task list of 11 keeps its column 10",
         11,
         {{task, "b", "Код", "Чек", "Цена", "f", "g", "Дата", "Операция", "j", "k"},
          {"7", "b1", kReaderCode, "R1", "1", "f1", "g1", "2024-03-15", "Возврат", "j1", "k1"}},
         {{"1", kReaderCode, "", "", "", "R1", "2024-03-15", "", "1,00", "Возврат в оборот", "k1", ""}}},
        {"other 10 or 11: code 3, receipt 6, date 7, price 1, operation 5, 10 and 11 from 0 and 2",
         11,
         {{"Страна", "Цена", "Валюта", "Код", "e", "Операция", "Чек", "Дата", "i", "j", "k"},
          {"KZ", "12.345", "KZT", "0104601234567893215ABC DEF{GS}GHIJKL", "e1", "Продажа", "R1", "2024-03-15", "i1",
           "j1", "k1"}},
         {{"1", kReaderCode, "", "", "", "R1", "2024-03-15", "", "12,35", "Продажа", "KZ", "KZT"}}},
        {"8 columns: code 5, receipt 1, date 2, cash register 3, price 6, operation 0",
         8,
         {{"Операция", "Чек", "Дата", "ККТ", "e", "Код", "Цена", "h"},
          {kW, "R1", "2024-03-15", "K1", "e1", kReaderCode, "1 500", "h1"}},
         {{"1", kReaderCode, "", "", "", "R1", "2024-03-15", "K1", "1500,00", kW, "", ""}}},
        {"9 columns: code 6, receipt 2, date 3, cash register 4, price 7, operation 0",
         9,
         {{"Операция", "b", "Чек", "Дата", "ККТ", "f", "Код", "Цена", "i"},
          {kW, "b1", "R1", "2024-03-15", "K1", "f1", kReaderCode, "0", "i1"}},
         {{"1", kReaderCode, "", "", "", "R1", "2024-03-15", "K1", "0,00", kW, "", ""}}},
        {"7 columns stay where they are",
         7,
         {{"a", "b", "c", "d", "e", "f", "g"}, {"n", kReaderCode.mid(2), "c1", "d1", "e1", "f1", "g1"}},
         {{"1", kReaderCode, "c1", "d1", "e1", "f1", "g1", "", "", "", "", ""}}},
    };
    for (const LayoutCase &c : cases) {
        StringTable t = Sheet(c.columns, c.sheet);
        marketplace::ReadWbSalesReport(t, c.columns);
        // Every layout ends at the same width, even the 7-column one whose cells do not move, so
        // later steps can use fixed column numbers.
        ExpectTable(t, marketplace::kWbColumns, c.table, c.name);
    }
}

// A code with its tail: the marks of the group separator go, blanks go, and what lies past
// the 31st character moves to column 2.
TEST(MarketplaceReaderTest, AWildberriesCodeLongerThan31CharactersSplitsItsTail)
{
    // In the 9-column layout the code stands in column 6. The title row has a single cell, which
    // shows that the titles are skipped and not used to find the columns.
    StringTable t = Sheet(
        9, {{"op"}, {kW, "", "R", "2024-03-15", "K", "", kReaderCode + "{GS}91EE10{FNC1}92 ab\\&#39;&#34;", "1", ""}});
    marketplace::ReadWbSalesReport(t, 9);
    EXPECT_EQ(t.Cells(1, 0), kReaderCode);
    // After the 31 characters the tail {GS}91EE10{FNC1}92 ab loses its marks and blank and reads
    // 91EE1092ab. The backslash, &#39; and &#34; that follow become a double quote, an apostrophe
    // and a double quote.
    EXPECT_EQ(t.Cells(2, 0), QStringLiteral("91EE1092ab\"'\""));
}

TEST(MarketplaceReaderTest, AReportWithoutCodeCellsLeavesNoCode)
{
    // "0104" is too short to be a code and the last row has no code cell, so no data row survives.
    StringTable ozon = Sheet(9, {{"titles"}, {"2024-03-15", "K", "R", "", "", "", "0104", "", ""}, {"x"}});
    marketplace::ReadOzonReport(ozon);
    // The table keeps one row even when nothing was read. The joined row must be empty too, so the
    // blank row must not carry the number 1.
    EXPECT_EQ(ozon.RowCount(), 1);
    EXPECT_EQ(ozon.Rows(0).join(QString()), QString());

    StringTable wb = Sheet(13, {{"titles"}, {"", "", "", "0104", "", "", "Продажа"}, {"", "", "", ""}});
    marketplace::ReadWbSalesReport(wb, 13);
    EXPECT_EQ(wb.RowCount(), 1);
    EXPECT_EQ(wb.Rows(0).join(QString()), QString());
}

// The price as the table shows it and as the withdrawal sends it, by its value.
TEST(MarketplaceReaderTest, PricesKeepTheirValueInTheTableAndInKopecks)
{
    // `table` serves twice, as the result expected from the report's text and as the form from
    // which the kopecks are made. The value 12.345 is rounded up to 12,35 and then gives 1235, and
    // 12.5 must give 1250, not 125. Zero gives "000" because the digits are kept as they stand
    // without the comma.
    const struct {
        const char *report, *table, *kopecks;
    } cases[] = {
        {"1500", "1500,00", "150000"}, {"1499.99", "1499,99", "149999"}, {"12.5", "12,50", "1250"},
        {"12.345", "12,35", "1235"},   {"0,00", "0,00", "000"},          {"1 500,5", "1500,50", "150050"},
    };
    for (const auto &c : cases) {
        const QString table = marketplace::TablePrice(QString::fromUtf8(c.report));
        EXPECT_EQ(table, QString::fromUtf8(c.table)) << c.report;
        EXPECT_EQ(marketplace::PriceKopecks(table), QString::fromUtf8(c.kopecks)) << c.report;
    }
    // An empty price stays empty and does not become 0,00. Text that is no number is kept, with
    // the decimals added behind it.
    EXPECT_EQ(marketplace::TablePrice(QString()), QString());
    EXPECT_EQ(marketplace::TablePrice(QStringLiteral("нет")), QStringLiteral("нет,00"));
}

TEST(MarketplaceReaderTest, LayoutsAreToldApartByColumnCountAndFirstCell)
{
    using marketplace::WbLayout;
    // The column count decides first: the task title changes nothing at 13 or 7 columns, only at
    // 10 and 11. A trailing blank in the title is accepted, but another ending of the word is not.
    const struct {
        int columns;
        const char *first;
        WbLayout layout;
    } cases[] = {
        {13, "№ задания", WbLayout::Wide},
        {20, "", WbLayout::Wide},
        {10, "№ задания", WbLayout::Task},
        {11, "№ задания ", WbLayout::Task},
        {10, "№ заданий", WbLayout::TenEleven},
        {11, "", WbLayout::TenEleven},
        {8, "", WbLayout::Eight},
        {9, "", WbLayout::Nine},
        {12, "", WbLayout::Other},
        {7, "№ задания", WbLayout::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(marketplace::WbLayoutOf(c.columns, QString::fromUtf8(c.first)), c.layout) << c.columns << c.first;
    // For OZON the column count alone decides. Twelve columns are a layout of their own here,
    // while the Wildberries reader treats the same count as Other.
    EXPECT_EQ(marketplace::OzonLayoutOf(9), marketplace::OzonLayout::Nine);
    EXPECT_EQ(marketplace::OzonLayoutOf(12), marketplace::OzonLayout::Twelve);
    EXPECT_EQ(marketplace::OzonLayoutOf(10), marketplace::OzonLayout::Other);
}

} // namespace
