// Prices of the outgoing УПД's goods rows: the changes to all rows, the price files and the
// template, without the window.
#include "edo/price_reader_test.h"
#include "edo/core/price_reader.h"
#include "support/test_text.h"

#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "codes/workbook_look.h"
#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace upd;

namespace {

// Leaves out the title cell, so entry 0 of the list is row 1 of the grid.
QStringList PriceColumn(const StringTable &t, int col)
{
    return t.Cols(col).mid(1);
}

QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    // EXPECT does not end the function, so a failed open is reported here and the path is still
    // returned.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The file object goes out of scope on return, which flushes and closes it before the caller
    // reads the path.
    return path;
}

TEST(PriceReader, ZeroPricesAndTheTwoDecimalForm)
{
    // A text comparison, not a numeric one: only "0.00" and "0", separator, "00" count as a zero
    // price. "0", "0,0" or a leading space do not, and neither does an empty cell.
    for (const char *zero : {"0.00", "0,00"})
        EXPECT_TRUE(IsZeroPrice(U(zero), kComma)) << zero;
    EXPECT_TRUE(IsZeroPrice(QStringLiteral("0;00"), QLatin1Char(';')));
    for (const char *other : {"", "0", "0,0", " 0,00", "0,01"})
        EXPECT_FALSE(IsZeroPrice(U(other), kComma)) << other;

    // Either sign is read as the decimal one, but "1.234,5" has both and is no number. What cannot
    // be read becomes 0,00, and so does "inf", which a plain conversion to double would accept.
    const std::pair<const char *, const char *> cases[] = {
        {"12.5", "12,50"}, {"12,3456", "12,35"}, {" 7 ", "7,00"},     {"100", "100,00"},
        {"", "0,00"},      {"abc", "0,00"},      {"1.234,5", "0,00"}, {"inf", "0,00"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(PriceText(U(text), kComma), U(expected)) << text;
    // With "." as the system's separator a comma becomes it just the same.
    EXPECT_EQ(PriceText(QStringLiteral("12,5"), QLatin1Char('.')), QStringLiteral("12.50"));
}

TEST(PriceReader, OnlyRowsWithAZeroPriceTakeTheSinglePriceNotEmptyOnes)
{
    // The three values of a row are its GTIN, quantity and price.
    StringTable t = PriceGoods({{"1", "1", "0,00"}, {"2", "1", ""}, {"3", "1", "12,00"}, {"4", "1", "0.00"}});
    // With true, only zero prices are replaced. The empty price of row 2 is not a zero price and
    // stays empty.
    SetPriceOfRows(t, QStringLiteral("5,00"), true, kComma);
    EXPECT_EQ(PriceColumn(t, kPrice), (QStringList{"5,00", "", "12,00", "5,00"}));
    // With false, each data row takes the price, the empty one included.
    SetPriceOfRows(t, QStringLiteral("7,00"), false, kComma);
    EXPECT_EQ(PriceColumn(t, kPrice), (QStringList{"7,00", "7,00", "7,00", "7,00"}));
    EXPECT_EQ(t.Cells(kPrice, 0), QString()); // the title row stays
}

TEST(PriceReader, APercentageLowersPricesAboveZeroOnly)
{
    StringTable t =
        PriceGoods({{"1", "1", "100,00"}, {"2", "1", "0,00"}, {"3", "1", ""}, {"4", "1", "x"}, {"5", "1", "250"}});
    // 10% off 250 gives 225,00, with the two decimals added on the way. Zero, empty and unreadable
    // prices keep their text exactly.
    LowerPrices(t, 10, kComma);
    EXPECT_EQ(PriceColumn(t, kPrice), (QStringList{"90,00", "0,00", "", "x", "225,00"}));
    // A cut of 0 must leave the price as it is.
    LowerPrices(t, 0, kComma);
    EXPECT_EQ(t.Cells(kPrice, 1), QStringLiteral("90,00"));
}

TEST(PriceReader, ACutOfALineWithVatIncludedLowersItsAmountsByThePercentage)
{
    StringTable t = PriceGoods({{"1", "1", "100,00"}});
    t.SetCells(kRate, 1, QStringLiteral("22%"));
    // "1" marks the entered price as one with VAT in it; the recalculation then replaces it by the
    // price without VAT.
    t.SetCells(kVatIncluded, 1, QStringLiteral("1"));
    PereshetNDS(t, 1, false, kComma);
    // 100 / 1,22 = 81,97. From here the price cell shows the net price, although the line was
    // entered with VAT.
    ASSERT_EQ(t.Cells(kPrice, 1), QStringLiteral("81,97"));
    LowerPrices(t, 10, kComma);
    // The recalculation must not take the net price for a new one with VAT. The cut works out as
    // 90,00 with VAT and 90 / 1,22 = 73,77 without; taking the VAT off 73,77 once more would give
    // 60,47.
    PereshetNDS(t, 1, false, kComma);
    EXPECT_EQ(t.Cells(kAmount, 1), QStringLiteral("90,00"));
    EXPECT_EQ(t.Cells(kPrice, 1), QStringLiteral("73,77"));
    // A price from a file is a new price with VAT, not the one the line was given before.
    PriceRow(t, 1, QStringLiteral("73.77"), kComma);
    // The new price has the same digits as the net price already shown, so comparing the texts
    // could not tell them apart. The amount has to become 73,77 and not return to 90,00.
    PereshetNDS(t, 1, false, kComma);
    EXPECT_EQ(t.Cells(kAmount, 1), QStringLiteral("73,77"));
}

TEST(PriceReader, TheRateGoesIntoEveryRowWithItsIncludedFlag)
{
    StringTable t = PriceGoods({{"1", "1", "1"}, {"2", "1", "1"}});
    // The flag is stored as "1" or "0" beside the rate and is rewritten on each call, so an
    // earlier "1" does not survive a change to a rate without VAT.
    SetRateOfRows(t, QStringLiteral("22%"), true);
    EXPECT_EQ(PriceColumn(t, kRate), (QStringList{"22%", "22%"}));
    EXPECT_EQ(PriceColumn(t, kVatIncluded), (QStringList{"1", "1"}));
    SetRateOfRows(t, U("без НДС"), false);
    EXPECT_EQ(PriceColumn(t, kVatIncluded), (QStringList{"0", "0"}));
}

TEST(PriceReader, TheFirstTextLineWithAPriceWinsWithOrWithoutTheLeadingZero)
{
    const QStringList lines = {
        QStringLiteral("04607000000011;"),        // the GTIN, but nothing after ";"
        QStringLiteral("GTIN;Price"),             // a title line
        QStringLiteral("04607000000011;  12.5 "), // the price
        QStringLiteral("04607000000011;99"),      // too late
        QStringLiteral("4607000000028;3,4"),      // written without its "0"
        QStringLiteral("04607000000035 7"),       // no ";"
    };
    // The first line of this GTIN has nothing after its ";" and is passed over; the next one with
    // text there wins, its spaces trimmed, and the 99 after it is not reached.
    EXPECT_EQ(FindLinePrice(lines, QStringLiteral("04607000000011")), QStringLiteral("12.5"));
    EXPECT_EQ(FindLinePrice(lines, QStringLiteral("04607000000028")), QStringLiteral("3,4"));
    // The leading zero is dropped on both sides before comparing, so it may be missing in the file
    // or in the grid.
    EXPECT_EQ(FindLinePrice(lines, QStringLiteral("4607000000011")), QStringLiteral("12.5"));
    EXPECT_EQ(FindLinePrice(lines, QStringLiteral("04607000000035")), std::nullopt);
    // An empty GTIN finds no price, so grid rows without one stay as they are.
    EXPECT_EQ(FindLinePrice(lines, QString()), std::nullopt);
    EXPECT_EQ(PriceLineKey(QStringLiteral("0460")), QStringLiteral("460"));
    EXPECT_EQ(PriceLineKey(QStringLiteral("460")), QStringLiteral("460"));

    StringTable t =
        PriceGoods({{"04607000000011", "3", "1,00"}, {"04607000000028", "", ""}, {"04607000000035", "2", "9,99"}});
    // Returns the grid rows that took a price, which tells the caller which ones changed. Row 3
    // has no ";" in its line, so it is neither listed nor touched.
    EXPECT_EQ(ApplyLinePrices(t, lines, kComma), (std::vector<int>{1, 2}));
    EXPECT_EQ(PriceColumn(t, kPrice), (QStringList{"12,50", "3,40", "9,99"}));
    // An empty quantity counts 1; price x quantity is the cost and the amount until recomputed.
    EXPECT_EQ(PriceColumn(t, kQuantity), (QStringList{"3", "1", "2"}));
    // 3 x 12,50 = 37,50 and 1 x 3,40 = 3,40. The untouched row keeps its empty cost.
    EXPECT_EQ(PriceColumn(t, kCost), (QStringList{"37,50", "3,40", ""}));
    EXPECT_EQ(PriceColumn(t, kAmount), (QStringList{"37,50", "3,40", ""}));
}

TEST(PriceReader, APriceThatIsNoNumberOrAQuantityThatIsNoneGiveZero)
{
    // A quantity of "x" is treated differently from an empty one, which counts as 1.
    StringTable t = PriceGoods({{"1", "2", ""}, {"2", "x", ""}});
    ApplyLinePrices(t, {QStringLiteral("1;abc"), QStringLiteral("2;5")}, kComma);
    // The second line offers a good price of 5, yet it becomes 0,00 too: an unreadable quantity
    // zeroes the price along with the cost.
    EXPECT_EQ(PriceColumn(t, kPrice), (QStringList{"0,00", "0,00"}));
    EXPECT_EQ(PriceColumn(t, kCost), (QStringList{"0,00", "0,00"}));
}

TEST(PriceReader, AFileThatIsNoTextIsNoPriceFile)
{
    QTemporaryDir dir;
    // The four high bytes are "Цена" in Windows-1251, so the file is not read as UTF-8. Lines may
    // end in CR LF, in LF or in a lone CR at the end of the file, and no CR may stay in the text.
    const QString text = WriteFile(dir, "prices.txt", "04607000000011;12\r\n\xd6\xe5\xed\xe0;1\n4607;3\r");
    EXPECT_EQ(ReadPriceFileLines(text),
              (QStringList{QStringLiteral("04607000000011;12"), U("Цена;1"), QStringLiteral("4607;3")}));
    // The length is given explicitly because the bytes hold zeros, at which a plain C string would
    // end. This is how a zip container such as an xlsx begins, whatever the file's extension says.
    EXPECT_EQ(ReadPriceFileLines(WriteFile(dir, "book.txt", QByteArray("PK\x03\x04\0\0", 6))), std::nullopt);
    // A file that cannot be opened gives nullopt as well, which differs from an empty list of
    // lines.
    EXPECT_EQ(ReadPriceFileLines(dir.filePath(QStringLiteral("missing.txt"))), std::nullopt);
}

// The template of a grid whose columns have these widths (hidden: -1).
std::vector<int> Widths(int gtin, int name, int code, int article, int ozon)
{
    // The columns not named in the parameters get 50; the vector is indexed by the grid's column
    // numbers.
    std::vector<int> w(kColumnCount, 50);
    w[kGtin] = gtin;
    w[kName] = name;
    w[kProductCode] = code;
    w[kArticle] = article;
    w[kOzonId] = ozon;
    return w;
}

TEST(PriceReader, TemplateTitlesAndWidthsFollowTheGridColumns)
{
    // Each width here is large enough to be taken over from the grid. The price column comes first
    // and is 80 wide in both layouts.
    WorkbookLayout wide = PriceTemplateLayout(QStringLiteral("GTIN"), Widths(120, 300, 60, 100, 95));
    EXPECT_EQ(wide.sheetName, U("Цены на товары"));
    EXPECT_EQ(wide.titles,
              (QStringList{U("Цена без НДС"), "GTIN", U("Наименование"), U("Код товара"), U("Артикул"), U("Id Озон")}));
    EXPECT_EQ(wide.columnPixels, (std::vector<int>{80, 120, 300, 60, 100, 95}));
    EXPECT_EQ(wide.company, QStringLiteral("Korvana"));

    // Narrow or hidden columns: the GTIN titled "ГТИН", the fallbacks and the least widths.
    WorkbookLayout narrow = PriceTemplateLayout(QStringLiteral("GTIN"), Widths(-1, 100, 39, -1, 20));
    // The grid's own title is used only when its column is wide enough to be read; at 39 it still
    // gives way to "ГТИН".
    EXPECT_EQ(narrow.titles.at(1), U("ГТИН"));
    // Hidden and too narrow columns are raised: GTIN from -1 to 80, name from 100 to 160, code
    // from 39 to 80, article from -1 and id from 20 to 90.
    EXPECT_EQ(narrow.columnPixels, (std::vector<int>{80, 80, 160, 80, 90, 90}));
    EXPECT_EQ(PriceTemplateLayout(QStringLiteral("GTIN"), Widths(39, 0, 40, 0, 0)).titles.at(1), U("ГТИН"));
    // 40 is the limit for the code column: at 40 the width is kept, at 39 it is replaced by 80.
    EXPECT_EQ(PriceTemplateLayout(QStringLiteral("GTIN"), Widths(40, 0, 40, 0, 0)).columnPixels.at(3), 40);
}

TEST(PriceReader, TheTemplateIsWrittenAndItsFilledRowsReadBack)
{
    StringTable t = PriceGoods({{"04607000000011", "3", ""}, {"04607000000028", "1", "5,00"}});
    t.SetCells(kName, 1, U("Платье \"Лето\""));
    t.SetCells(kProductCode, 1, QStringLiteral("A-1"));
    t.SetCells(kArticle, 1, QStringLiteral("ART1"));
    t.SetCells(kOzonId, 1, QStringLiteral("123456"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("template.xlsx"));
    const WorkbookLayout layout = PriceTemplateLayout(QStringLiteral("GTIN"), Widths(120, 200, 80, 100, 100));
    // The writer counts data rows from 0 below the titles, the grid counts its title row as 0,
    // hence RowCount() - 1 rows and row + 1 in the callback.
    ASSERT_TRUE(WriteWorkbook(file, layout, 6, t.RowCount() - 1,
                              [&](int col, int row) { return PriceTemplateCellText(t, col, row + 1); }));

    const XlsxReadResult read = ReadXlsxFirstSheet(file);
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    EXPECT_EQ(read.sheet.cells.Rows(0).mid(0, 6), layout.titles);
    EXPECT_EQ(read.sheet.cells.Rows(1).mid(0, 6),
              (QStringList{"", "04607000000011", U("Платье \"Лето\""), "A-1", "ART1", "123456"}));
    // The price cell is empty although this row has 5,00 in the grid: the column is left for the
    // user to fill.
    EXPECT_EQ(read.sheet.cells.Rows(2).mid(0, 2), (QStringList{"", "04607000000028"}));
    EXPECT_EQ(ColumnPixels(file), (QList<int>{80, 120, 200, 80, 100, 100}));
    const CellLook title = LookOf(file, "B1");
    EXPECT_TRUE(title.bold && title.centred);
    EXPECT_EQ(title.thinSides, 4);
    // A3 is the empty price cell of the second data row, so the borders must be drawn around blank
    // cells too.
    EXPECT_EQ(LookOf(file, "A3").thinSides, 4);
    const WorkbookPart core(file, QStringLiteral("docProps/app.xml"));
    EXPECT_STREQ(core.Node("//Company").child_value(), "Korvana");
    const WorkbookPart sheet(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("orientation").value(), "landscape");

    // The user fills column A; the workbook's rows go back into the grid.
    const QString filled = dir.filePath(QStringLiteral("filled.xlsx"));
    // Column 0 plays the user's part, with a price in the first row and nothing in the second; the
    // other columns are written as in the template.
    ASSERT_TRUE(WriteWorkbook(filled, layout, 6, 2, [&](int col, int row) {
        return col == 0 ? QStringList{QStringLiteral("100.5"), QString()}.at(row)
                        : PriceTemplateCellText(t, col, row + 1);
    }));
    const XlsxReadResult back = ReadXlsxFirstSheet(filled);
    ASSERT_EQ(back.status, XlsxReadStatus::Ok);
    StringTable grid = PriceGoods({{"04607000000011", "3", ""}, {"04607000000028", "1", "5"}});
    // Both rows are reported, although the second one brings no new price: its GTIN matches, and
    // its old price is written anew.
    EXPECT_EQ(ApplyWorkbookRows(grid, PriceWorkbookRows(back.sheet), kComma), (std::vector<int>{1, 2}));
    EXPECT_EQ(PriceColumn(grid, kPrice), (QStringList{"100,50", "5,00"}));
    // 3 x 100,5 = 301,50, and the kept price of 5 gives 1 x 5 = 5,00.
    EXPECT_EQ(PriceColumn(grid, kCost), (QStringList{"301,50", "5,00"}));
    EXPECT_EQ(grid.Cells(kName, 1), U("Платье \"Лето\""));
    EXPECT_EQ(grid.Cells(kOzonId, 1), QStringLiteral("123456"));
    EXPECT_EQ(grid.Cells(kProductCode, 1), QStringLiteral("A-1"));
    EXPECT_EQ(grid.Cells(kArticle, 1), QStringLiteral("ART1"));
    EXPECT_EQ(grid.Cells(kName, 2), QString()); // an empty cell changes nothing

    // The text form has a line per row with the GTIN and an open ";" for the price. There is no
    // title line, and the 5,00 of the second row is not written.
    EXPECT_EQ(PriceTextTemplate(t), QByteArray("04607000000011;\r\n04607000000028;\r\n"));
}

TEST(PriceReader, AWorkbookTitleRowIsNoDataAndGtinsMatchExactly)
{
    XlsxSheet sheet;
    // Six columns, as in the template, with only three in use; colCount and rowCount below state
    // the filled part, and the title row is included in the count.
    sheet.cells = StringTable(6, 4);
    sheet.cells.SetRows(0, {QStringLiteral("9"), QStringLiteral("04607000000011")});
    sheet.cells.SetRows(1, {QStringLiteral("12"), QStringLiteral("4607000000011"), U("без нуля")});
    sheet.cells.SetRows(2, {QStringLiteral("7"), QString(), U("без GTIN")});
    sheet.cells.SetRows(3, {QString(), QStringLiteral("04607000000028"), U("Имя")});
    sheet.colCount = 3;
    sheet.rowCount = 4;
    const std::vector<PriceWorkbookRow> rows = PriceWorkbookRows(sheet);
    // Of the four rows, the first is skipped as the title even though it looks like data, and the
    // third because its GTIN is empty.
    ASSERT_EQ(rows.size(), 2u);
    // The GTIN is taken as the cell has it, without adding the zero. Matching is therefore
    // stricter here than for the text price files, which ignore that zero.
    EXPECT_EQ(rows[0].gtin, QStringLiteral("4607000000011"));

    StringTable grid =
        PriceGoods({{"04607000000011", "1", "3,00"}, {"04607000000028", "2", "4"}, {"04607000000028", "1", ""}});
    // Row 3 has the same GTIN as row 2 but is not reported, as each workbook row fills only the
    // first match.
    EXPECT_EQ(ApplyWorkbookRows(grid, rows, kComma), (std::vector<int>{2}));
    // Neither the title's 9 nor the GTIN without its "0" reach row 1; only the first row of a
    // GTIN is filled, its price kept and brought to two decimals.
    EXPECT_EQ(PriceColumn(grid, kPrice), (QStringList{"3,00", "4,00", ""}));
    EXPECT_EQ(PriceColumn(grid, kName), (QStringList{"", U("Имя"), ""}));
}

TEST(PriceReader, OzonIdsAreKeptPerGtinWhenTheyAreThere)
{
    // The spaces around the first GTIN and its id must be trimmed, since the GTIN becomes the
    // section name in the file.
    StringTable t = PriceGoods({{" 04607000000011 ", "1", ""}, {"04607000000028", "1", ""}, {"", "1", ""}});
    t.SetCells(kOzonId, 1, QStringLiteral(" 111 "));
    t.SetCells(kProductCode, 2, QStringLiteral("ART-2"));
    t.SetCells(kOzonId, 3, QStringLiteral("333"));
    const std::vector<OzonIds> ids = OzonIdsOfRows(t);
    // The third row has an id but no GTIN to keep it under, so it is left out.
    ASSERT_EQ(ids.size(), 2u);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ozon.ini"));
    WriteOzonIds(ids, ini);
    TPlatformIniFile file(ini);
    EXPECT_EQ(file.ReadString(QStringLiteral("04607000000011"), QStringLiteral("OzonId"), QStringLiteral("-")),
              QStringLiteral("111"));
    // The default comes back, which shows that the key was not written at all; an empty value in
    // the file would read as an empty text.
    EXPECT_EQ(file.ReadString(QStringLiteral("04607000000011"), QStringLiteral("OzonArt"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(file.ReadString(QStringLiteral("04607000000028"), QStringLiteral("OzonArt"), QString()),
              QStringLiteral("ART-2"));
    // The taxpayer number is trimmed before it goes into the file name, so each one has its own
    // file of ids.
    EXPECT_TRUE(OzonIdIniFile(QStringLiteral(" 7707083893 ")).endsWith(QStringLiteral("/!OZON!_7707083893.ini")));
}

} // namespace
