// Date cells read as dates when the reader is asked to: the number formats of the cell
// styles decide, the workbook's 1904 switch moves the days.
#include "codes/core/xlsx_reader.h"
#include "zip_parts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A workbook of one sheet whose cells' styles are `xfs` (the numFmtId of each, in order),
// with the custom formats `formats`; `date1904` sets the workbook's switch.
ZipEntries DatedWorkbook(const QByteArray &rows, const QByteArray &formats, const QList<int> &xfs, bool date1904,
                         const QByteArray &shared = QByteArray())
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    ZipEntries e = WorkbookEntries(rows, shared);
    // QByteArray::replace leaves the text alone when the pattern is missing, so both edits depend
    // on the exact spelling WorkbookEntries gives to the opening sheets tag and the closing
    // Relationships tag.
    for (auto &entry : e) {
        if (entry.first == QLatin1String("xl/workbook.xml") && date1904)
            entry.second.replace("<sheets>", "<workbookPr date1904=\"1\"/><sheets>");
        // The target is relative to the xl folder, so it has to name the same part as the
        // xl/styles.xml entry appended further down.
        if (entry.first == QLatin1String("xl/_rels/workbook.xml.rels"))
            entry.second.replace("</Relationships>", "<Relationship Id=\"rId9\" Type=\"" + rel
                                                         + "/styles\" Target=\"styles.xml\"/></Relationships>");
    }
    // A cell's s attribute is a zero-based position in this list, so the order of xfs matters:
    // with 0, 14, 164 a cell of s=2 gets format 164.
    QByteArray cellXfs;
    for (int id : xfs)
        cellXfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\" fontId=\"0\"/>";
    // The single xf of cellStyleXfs is a date format on purpose. A reader that counted it among
    // the cell formats would shift every index by one and turn the General cell E1 into a date.
    e << qMakePair(QStringLiteral("xl/styles.xml"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"" + main + "\"><numFmts>" + formats
                       + "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" + cellXfs
                       + "</cellXfs></styleSheet>");
    return e;
}

TEST(XlsxDateCells, NumbersOfDateFormatsReadAsDatesWhenAsked)
{
    QTemporaryDir dir;
    const QByteArray formats = "<numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot;д.&quot;\"/>"
                               "<numFmt numFmtId=\"166\" formatCode=\"[Red]#,##0\"/>"
                               "<numFmt numFmtId=\"167\" formatCode=\"h:mm\"/>";
    // Styles: 0 General, 1 built-in date, 2 custom date, 3 quoted letters, 4 colour, 5 built-in
    // date-time, 6 custom time.
    const QList<int> xfs{0, 14, 164, 165, 166, 22, 167};
    // Serial 44661 is 2022-04-10. F1 lies less than a tenth of a second before midnight and rounds
    // up to the next day. H1 and I1 stand on both sides of serial 60, the 29 February 1900 that
    // Excel counts though it never existed: 1 is 1900-01-01, 61 is 1900-03-01. K1 names style 9
    // where only 0 to 6 exist and stays a number, and L1 has a date style but no number to
    // convert.
    const QByteArray rows = "<row r=\"1\">"
                            "<c r=\"A1\" s=\"1\"><v>44661</v></c>"
                            "<c r=\"B1\" s=\"2\"><v>44661.5</v></c>"
                            "<c r=\"C1\" s=\"3\"><v>44661</v></c>"
                            "<c r=\"D1\" s=\"4\"><v>44661</v></c>"
                            "<c r=\"E1\" s=\"0\"><v>44661</v></c>"
                            "<c r=\"F1\" s=\"5\"><v>44661.999999</v></c>"
                            "<c r=\"G1\" s=\"6\"><v>0.25</v></c>"
                            "<c r=\"H1\" s=\"1\"><v>1</v></c>"
                            "<c r=\"I1\" s=\"1\"><v>61</v></c>"
                            "<c r=\"J1\" s=\"1\" t=\"s\"><v>0</v></c>"
                            "<c r=\"K1\" s=\"9\"><v>44661</v></c>"
                            "<c r=\"L1\" s=\"1\"><v>дата</v></c>"
                            "</row>";
    // The same digits as a shared string: J1 has a date style, yet text is not converted.
    const QByteArray shared = "<si><t>44661</t></si>";
    const QString path = dir.filePath("dates.xlsx");
    ASSERT_TRUE(WriteZip(path, DatedWorkbook(rows, formats, xfs, false, shared)));

    XlsxReadLimits asked;
    asked.datesAsText = true;
    const XlsxReadResult dated = ReadXlsxFirstSheet(path, asked);
    ASSERT_EQ(dated.status, XlsxReadStatus::Ok) << dated.error.toStdString();
    EXPECT_EQ(
        dated.sheet.cells.Rows(0),
        (QStringList{"2022-04-10 00:00:00", "2022-04-10 12:00:00", "44661", "44661", "44661", "2022-04-11 00:00:00",
                     "1899-12-31 06:00:00", "1900-01-01 00:00:00", "1900-03-01 00:00:00", "44661", "44661", "дата"}));

    const XlsxReadResult plain = ReadXlsxFirstSheet(path);
    ASSERT_EQ(plain.status, XlsxReadStatus::Ok);
    EXPECT_EQ(plain.sheet.cells.Cells(0, 0), QStringLiteral("44661")) << "off unless asked";

    const QString path1904 = dir.filePath("dates1904.xlsx");
    // Day 0 is 1904-01-01 here, 1462 days later than in the other system, so 43199 means the same
    // day as 44661 above (43199 + 1462 = 44661).
    ASSERT_TRUE(WriteZip(path1904, DatedWorkbook("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c>"
                                                 "<c r=\"B1\" s=\"1\"><v>43199</v></c></row>",
                                                 QByteArray(), {0, 14}, true)));
    const XlsxReadResult moved = ReadXlsxFirstSheet(path1904, asked);
    ASSERT_EQ(moved.status, XlsxReadStatus::Ok) << moved.error.toStdString();
    EXPECT_EQ(moved.sheet.cells.Rows(0), (QStringList{"1904-01-01 00:00:00", "2022-04-10 00:00:00"}));
}

} // namespace
