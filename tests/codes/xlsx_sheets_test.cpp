// The sheets of a workbook: their titles in order, and any one of them read by its position.
#include "codes/core/xlsx_reader.h"
#include "support/qt_printers.h"
#include "support/workbook_fixture.h"
#include "zip_parts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XlsxSheetsTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(XlsxSheetsTest, TitlesComeInTheWorkbooksOrderAndEachSheetReadsAtItsPosition)
{
    const QString book = Path(QStringLiteral("три.xlsx"));
    // The second sheet is ragged: rows of one, no and three cells. It must read as 3 columns by 3
    // rows, as wide as its longest row and with the empty row counted. The third title ends in a
    // blank, which has to survive the read.
    ASSERT_TRUE(WriteFixtureWorkbook(book, {{QStringLiteral("Отчет"), {{"a1", "b1"}, {"a2"}}},
                                            {QStringLiteral("Данные"), {{"x"}, {}, {"", "", "z3"}}},
                                            {QStringLiteral("КИЗ "), {{"last"}}}}));
    const XlsxSheetList list = ReadXlsxSheetTitles(book);
    ASSERT_EQ(list.status, XlsxReadStatus::Ok) << list.error.toStdString();
    EXPECT_EQ(list.titles, (QStringList{"Отчет", "Данные", "КИЗ "}));

    const struct {
        int index;
        int cols, rows;
        QStringList column0;
    } cases[] = {
        {0, 2, 2, {"a1", "a2"}},
        {1, 3, 3, {"x", "", ""}},
        {2, 1, 1, {"last"}},
    };
    for (const auto &c : cases) {
        const XlsxReadResult r = ReadXlsxSheet(book, c.index);
        ASSERT_EQ(r.status, XlsxReadStatus::Ok) << c.index << " " << r.error.toStdString();
        EXPECT_EQ(r.sheet.colCount, c.cols) << c.index;
        EXPECT_EQ(r.sheet.rowCount, c.rows) << c.index;
        EXPECT_EQ(r.sheet.cells.Cols(0), c.column0) << c.index;
    }
    // The value sits in the last cell of the last row, so finding it at (2, 2) shows that neither
    // the empty row nor the two empty cells before it were squeezed out.
    EXPECT_EQ(ReadXlsxSheet(book, 1).sheet.cells.Cells(2, 2), QStringLiteral("z3"));
    // The first sheet's own read is the read of position 0.
    EXPECT_EQ(ReadXlsxFirstSheet(book).sheet.cells.Cols(0), (QStringList{"a1", "a2"}));

    for (const int past : {3, -1}) {
        const XlsxReadResult r = ReadXlsxSheet(book, past);
        EXPECT_EQ(r.status, XlsxReadStatus::Error) << past;
        EXPECT_FALSE(r.error.isEmpty()) << past;
    }
}

// The second sheet points out of the package, the third is larger than the caps allow: neither
// is read, while the first still is.
TEST_F(XlsxSheetsTest, EverySheetKeepsInsideThePackageAndUnderTheCaps)
{
    // In the list WorkbookEntries returns, index 1 is xl/workbook.xml, 2 its relationships and 3
    // the sheet part; the edits below depend on that order.
    ZipEntries e = WorkbookEntries("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first</t></is></c></row>");
    e[1].second.replace("</sheets>", "<sheet name=\"Out\" sheetId=\"2\" r:id=\"rId7\"/>"
                                     "<sheet name=\"Big\" sheetId=\"3\" r:id=\"rId8\"/></sheets>");
    // The first target is relative to xl/, so its first ".." reaches the root of the package and
    // the second climbs above it. The new ids must differ from rId1 and rId2, which
    // WorkbookEntries already uses.
    e[2].second.replace("</Relationships>",
                        "<Relationship Id=\"rId7\" Type=\"x/worksheet\" Target=\"../../outside.xml\"/>"
                        "<Relationship Id=\"rId8\" Type=\"x/worksheet\" Target=\"worksheets/sheet3.xml\"/>"
                        "</Relationships>");
    // The part does exist at the root with a readable sheet in it, so a reader that merely dropped
    // the surplus ".." would find it and fail the test.
    e << qMakePair(QStringLiteral("outside.xml"), e[3].second);
    // 4096 equal bytes deflate to far fewer than the 2048 allowed below, so the cap has to be
    // applied to the unpacked size.
    e << qMakePair(QStringLiteral("xl/worksheets/sheet3.xml"),
                   QByteArray(e[3].second).replace("first", QByteArray(4096, 'b')));
    const QString book = Path(QStringLiteral("parts.xlsx"));
    ASSERT_TRUE(WriteZip(book, e));
    XlsxReadLimits limits;
    limits.maxSheetBytes = 2048;

    EXPECT_EQ(ReadXlsxSheetTitles(book).titles, (QStringList{"Лист1", "Out", "Big"}));
    const XlsxReadResult first = ReadXlsxSheet(book, 0, limits);
    ASSERT_EQ(first.status, XlsxReadStatus::Ok) << first.error.toStdString();
    EXPECT_EQ(first.sheet.cells.Cells(0, 0), QStringLiteral("first"));
    const XlsxReadResult out = ReadXlsxSheet(book, 1, limits);
    EXPECT_EQ(out.status, XlsxReadStatus::Error);
    EXPECT_EQ(out.error, QStringLiteral("в книге не найден лист «Out»"));
    const XlsxReadResult big = ReadXlsxSheet(book, 2, limits);
    EXPECT_EQ(big.status, XlsxReadStatus::Error);
    EXPECT_TRUE(big.error.contains(QStringLiteral("больше"))) << big.error.toStdString();
}

TEST_F(XlsxSheetsTest, AFileThatIsNoWorkbookOrHasNoSheetGivesNoTitles)
{
    const QString text = Path(QStringLiteral("report.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip at all");
    f.close();
    const XlsxSheetList broken = ReadXlsxSheetTitles(text);
    EXPECT_EQ(broken.status, XlsxReadStatus::Error);
    EXPECT_FALSE(broken.error.isEmpty());
    EXPECT_TRUE(broken.titles.isEmpty());

    ZipEntries e = WorkbookEntries(QByteArray());
    // The text must match what WorkbookEntries writes to the letter; otherwise nothing is replaced
    // and the book keeps its sheet.
    e[1].second.replace("<sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/>", "");
    const QString empty = Path(QStringLiteral("empty.xlsx"));
    ASSERT_TRUE(WriteZip(empty, e));
    EXPECT_EQ(ReadXlsxSheetTitles(empty).status, XlsxReadStatus::NoSheet);
    // Position 0 of a book without sheets gives NoSheet, not the Error that a position past the
    // end of a filled list gives.
    EXPECT_EQ(ReadXlsxSheet(empty, 0).status, XlsxReadStatus::NoSheet);
}

} // namespace
