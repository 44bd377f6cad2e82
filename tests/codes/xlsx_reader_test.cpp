/*
 * Builds small workbooks part by part in a temporary folder, reads them with ReadXlsxFirstSheet
 * and checks the status, the error text and the cells that come back. Many tests take the list of
 * parts from WorkbookEntries, change some by index (1 the workbook, 2 its relationships, 3 the
 * sheet, 4 the shared strings), pack the list with Zip and read the file. They therefore depend on
 * the order of that list. Cells and CellUtf8 take the column first and then the row, both from
 * zero, while references in the XML count rows from one. Error texts are compared in whole or by
 * their beginning, so rewording a message means changing it here too.
 */
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "zip_parts.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture object for each test, so every test has a folder of its own and
// file names can repeat between tests.
class XlsxReaderTest : public ::testing::Test
{
protected:
    // Packs the entries into the test's folder and returns the path. A second call with the same
    // name in one test writes to the same path, so the earlier file has to be read before that.
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    QString Zip(const ZipEntries &entries, const QString &name = QStringLiteral("book.xlsx"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    }

    static QStringList Row(const XlsxReadResult &r, int row) { return r.sheet.cells.Rows(row); }

    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(XlsxReaderTest, CellsComeFromSharedAndInlineStringsNumbersAndBooleansAtTheirReferences)
{
    // Cells of type s refer to these strings by position from zero. The third one holds an escape
    // sequence of the format, and the test expects it back as written, not turned into a control
    // character.
    const QByteArray shared = "<si><t>plain &amp; simple</t></si>"
                              // Rich text: the runs joined, the phonetic reading left out.
                              "<si><r><rPr><b/></rPr><t>ri</t></r><r><t xml:space=\"preserve\">ch text</t></r>"
                              "<rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh></si>"
                              "<si><t>0104600000000000215abc_x001D_93dGVz</t></si>";
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>inline</t></is></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>4600000000000</v></c><c r=\"B2\"><v>12.0</v></c><c r=\"C2\"><v>1.5</v></c>"
        "<c r=\"D2\"><v>0.30000000000000004</v></c><c r=\"E2\"><v>-7</v></c><c r=\"F2\"><v>1E+20</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c><c r=\"B3\" t=\"b\"><v>0</v></c>"
        "<c r=\"C3\" t=\"str\"><f>A1</f><v>formula result</v></c><c r=\"D3\" t=\"e\"><v>#N/A</v></c></row>"
        // Cells and rows without references follow the ones before them; AB12 is column 27.
        "<row><c t=\"inlineStr\"><is><t>A4</t></is></c><c t=\"inlineStr\"><is><t>B4</t></is></c></row>"
        "<row r=\"12\"><c r=\"AB12\" t=\"inlineStr\"><is><t>far</t></is></c></row>";
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(WorkbookEntries(rows, shared)));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    // The column count comes from the farthest reference: AB is 1 * 26 + 2 = 28, index 27. The row
    // count is 12 though only five rows are written, because the gap between rows 4 and 12 is
    // filled with empty rows.
    EXPECT_EQ(r.sheet.colCount, 28);
    EXPECT_EQ(r.sheet.rowCount, 12);
    EXPECT_EQ(Row(r, 0).mid(0, 4),
              (QStringList{"plain & simple", "rich text", "inline", "0104600000000000215abc_x001D_93dGVz"}));
    // Numbers come back in a short form: 12.0 loses its fraction, 0.30000000000000004 loses the
    // binary rounding error, and a 13-digit number is not put into exponent form.
    EXPECT_EQ(Row(r, 1).mid(0, 6), (QStringList{"4600000000000", "12", "1.5", "0.3", "-7", "1E+20"}));
    EXPECT_EQ(Row(r, 2).mid(0, 4), (QStringList{"TRUE", "FALSE", "formula result", "#N/A"}));
    // The unnumbered row took number 4 from the row before it, and its cells took columns A and B.
    // Column C has no cell and reads as an empty string.
    EXPECT_EQ(Row(r, 3).mid(0, 3), (QStringList{"A4", "B4", ""}));
    EXPECT_EQ(r.sheet.cells.Cells(27, 11), QStringLiteral("far"));
    EXPECT_EQ(r.sheet.cells.Cells(26, 11), QString());
}

TEST_F(XlsxReaderTest, BytesThatAreNoUtf8ReadAsReplacementCharacters)
{
    // Letters beyond ASCII stay; a byte that is no UTF-8 (first, past the first eight bytes,
    // last) becomes U+FFFD, in the table's own bytes too.
    const QByteArray shared = "<si><t>\xD0\x9C\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE</t></si>"
                              "<si><t>abcdefghij\xFF</t></si>";
    // The byte that ends D1 opens a two-byte sequence, but the end of the text follows it. It has
    // to be replaced without taking the next tag along.
    const QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                            "<c r=\"C1\" t=\"inlineStr\"><is><t>\xFFx</t></is></c>"
                            "<c r=\"D1\" t=\"str\"><v>0123456789abcdef\xC3</v></c></row>";
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(WorkbookEntries(rows, shared)));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(Row(r, 0), (QStringList{QStringLiteral("Молоко"), QStringLiteral("abcdefghij\uFFFD"),
                                      QStringLiteral("\uFFFDx"), QStringLiteral("0123456789abcdef\uFFFD")}));
    // The strings above could look right even if bad bytes were kept, since decoding to QString
    // puts in U+FFFD as well. Only the raw bytes show that the table itself holds valid UTF-8.
    EXPECT_EQ(r.sheet.cells.CellUtf8(1, 0), QByteArrayView("abcdefghij\xEF\xBF\xBD"));
    EXPECT_EQ(r.sheet.cells.CellUtf8(2, 0), QByteArrayView("\xEF\xBF\xBDx"));
    EXPECT_EQ(r.sheet.cells.CellUtf8(3, 0), QByteArrayView("0123456789abcdef\xEF\xBF\xBD"));
}

TEST_F(XlsxReaderTest, RowsSpreadOverManyChunksReadWholeWhateverMarkupTheyHold)
{
    // Some hundred KiB of rows and strings, unpacked and parsed in pieces; a CDATA section
    // and a comment hold the end tag the pieces are cut at.
    QByteArray rows;
    QByteArray shared;
    const int count = 3000;
    for (int r = 1; r <= count; ++r) {
        const QByteArray n = QByteArray::number(r);
        // Row 1500 has both end tags inside its CDATA section. A plain search for them would cut
        // the row in two and end the sheet halfway.
        const QByteArray text = r == 1500 ? "<![CDATA[a</row>b</sheetData>]]>" : "row " + n;
        // Each row mixes an inline string with a shared one. Shared strings count from zero, so
        // row r refers to string r - 1.
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>" + "<c r=\"B"
                + n + "\" t=\"s\"><v>" + QByteArray::number(r - 1) + "</v></c></row>";
        if (r == 2000)
            rows += "<!-- </row> -->";
        shared += "<si><t>shared " + n + "</t></si>";
    }
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(WorkbookEntries(rows, shared)));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    ASSERT_EQ(r.sheet.rowCount, count);
    // ASSERT ends the test at the first wrong row, which keeps one shifted row from printing
    // thousands of failures.
    for (int row = 0; row < count; ++row) {
        const QString text =
            row == 1499 ? QStringLiteral("a</row>b</sheetData>") : QStringLiteral("row %1").arg(row + 1);
        ASSERT_EQ(Row(r, row), (QStringList{text, QStringLiteral("shared %1").arg(row + 1)})) << row;
    }
}

TEST_F(XlsxReaderTest, TheEndOfTheSheetIsFoundWhereverTheUnpackedChunksAreCut)
{
    // The part is unpacked in chunks of 64 KiB; "</sheetData>" is put across the first cut.
    for (const int before : {1, 6, 11}) {
        SCOPED_TRACE(before);
        ZipEntries e = WorkbookEntries(QByteArray());
        // Refers to the bytes inside the list, so the insertion below changes the entry that is
        // packed. The list itself must not grow while this reference is in use.
        QByteArray &sheet = e[3].second;
        const qsizetype end = sheet.indexOf("</sheetData>");
        const QByteArray row = "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>";
        // The tag moves from end to end + row.size() + blanks, and the number of blanks is chosen
        // so that this sum is 65536 - before. Blanks between rows carry no data, so the sheet
        // still has one cell.
        sheet.insert(end, row + QByteArray((1 << 16) - before - end - row.size(), ' '));
        // Guards the arithmetic: if the tag stood elsewhere, the read below would pass without
        // testing the cut.
        ASSERT_EQ(sheet.indexOf("</sheetData>"), (1 << 16) - before);
        const XlsxReadResult r = ReadXlsxFirstSheet(Zip(e, QStringLiteral("cut%1.xlsx").arg(before)));
        ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
        EXPECT_EQ(r.sheet.cells.Cells(0, 0), QStringLiteral("7"));
    }
}

TEST_F(XlsxReaderTest, ARowThatComesBackKeepsItsEarlierCells)
{
    struct Case {
        const char *what;
        QByteArray rows;
        QList<QStringList> expected;
    };
    // The text of each cell is its own reference, so a cell that lands in the wrong place shows in
    // the failure message.
    const auto cell = [](const char *ref) {
        return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + ref + "</t></is></c>";
    };
    // Expected rows are as wide as the widest row of the sheet, hence the empty strings after A2.
    // In the last case row 1 comes after rows 2 and 3, and then row 2 comes back with a column
    // left of the one it already has: rows and cells must both end up sorted by reference.
    const Case cases[] = {
        {"after a later row",
         "<row r=\"1\">" + cell("A1") + cell("B1") + "</row><row r=\"2\">" + cell("A2") + "</row><row r=\"1\">"
             + cell("C1") + "</row>",
         {{"A1", "B1", "C1"}, {"A2", "", ""}}},
        {"twice in a row",
         "<row r=\"1\">" + cell("B1") + "</row><row r=\"1\">" + cell("A1") + "</row>",
         {{"A1", "B1"}}},
        {"after two later rows, its cells in another order",
         "<row r=\"2\">" + cell("B2") + "</row><row r=\"3\">" + cell("A3") + "</row><row r=\"1\">" + cell("A1")
             + "</row><row r=\"2\">" + cell("A2") + "</row>",
         {{"A1", ""}, {"A2", "B2"}, {"A3", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const XlsxReadResult r = ReadXlsxFirstSheet(Zip(WorkbookEntries(c.rows)));
        ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
        // Must stop the test on a mismatch, since the loop below asks the table for as many rows
        // as are expected.
        ASSERT_EQ(r.sheet.rowCount, c.expected.size());
        for (int row = 0; row < c.expected.size(); ++row)
            EXPECT_EQ(Row(r, row), c.expected[row]) << row;
    }
}

TEST_F(XlsxReaderTest, OfTwoEntriesOfOneNameTheFirstCounts)
{
    // A spreadsheet program shows the first of them; a crafted workbook must not show other codes here.
    const QByteArray shown = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                             "0104600000000000215shown</t></is></c></row>";
    const QByteArray hidden = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                              "0104600000000000215other</t></is></c></row>";
    const QByteArray sharedShown = "<si><t>0104600000000000215first</t></si>";
    const QByteArray sharedHidden = "<si><t>0104600000000000215later</t></si>";
    // The list already has its sheet and its strings, so an entry appended below is the second of
    // its name in the file.
    const ZipEntries base = WorkbookEntries(shown, sharedShown);
    const QByteArray otherSheet = WorkbookEntries(hidden)[3].second;
    const QByteArray otherStrings = WorkbookEntries(QByteArray(), sharedHidden)[4].second;
    // The second name differs from the sheet's only in case. Part names in a package are compared
    // without regard to case, so it counts as a repeat too.
    const QList<QPair<QString, QByteArray>> later = {
        {QStringLiteral("xl/worksheets/sheet1.xml"), otherSheet},
        {QStringLiteral("XL/Worksheets/Sheet1.xml"), otherSheet},
        {QStringLiteral("xl/sharedStrings.xml"), otherStrings},
    };
    for (const auto &entry : later) {
        SCOPED_TRACE(entry.first.toStdString());
        // Works on a copy of base, so each round adds exactly one repeated entry.
        const XlsxReadResult r = ReadXlsxFirstSheet(Zip(ZipEntries(base) << entry));
        ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
        EXPECT_EQ(Row(r, 0), (QStringList{"0104600000000000215first", "0104600000000000215shown"}));
    }
}

TEST_F(XlsxReaderTest, AWorkbookWithLargeExtraFieldsInItsDirectoryReadsWhole)
{
    // Codes that hardly pack, so that their part spans several blocks of the file; every
    // entry carries 64 KiB of empty extra fields in the central directory.
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A fixed seed gives the same codes, and so the same file layout, in each run.
    QRandomGenerator random(42);
    QStringList codes;
    QByteArray rows;
    QByteArray shared;
    for (int i = 0; i < 20000; ++i) {
        QByteArray code = "0104600000000000215";
        for (int k = 0; k < 12; ++k)
            code += alphabet[random.bounded(int(alphabet.size()))];
        codes << QString::fromLatin1(code);
        const QByteArray n = QByteArray::number(i + 1);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
        shared += "<si><t>" + code + "</t></si>";
    }
    // The eight padding parts are there for their directory records: with the five parts of the
    // workbook, 13 records carry extra fields, over 800 KB in all.
    ZipEntries e = WorkbookEntries(rows, shared);
    for (int i = 0; i < 8; ++i)
        e << qMakePair(QStringLiteral("docProps/pad%1.xml").arg(i), QByteArray(100, 'p'));
    const QString path = dir.filePath(QStringLiteral("extra.xlsx"));
    // The length of an extra field is a 16-bit number, and an empty field takes four bytes for its
    // header. 65532 is the largest multiple of four that fits.
    ASSERT_TRUE(WriteZip(path, e, EmptyExtraFields(65532)));
    // Makes sure the file is as large as the test needs: twelve full sets of extra fields plus 128
    // KiB. Without this check a change in the helpers could leave a small file that proves
    // nothing.
    ASSERT_GT(QFile(path).size(), 12 * 65532 + (128 << 10));
    const XlsxReadResult r = ReadXlsxFirstSheet(path);
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.cells.Cols(0), codes);
}

TEST_F(XlsxReaderTest, ARowOrStringLongerThanTheCapIsRefusedByItsNumber)
{
    const auto text = [](const QByteArray &ref, qsizetype size) {
        return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + QByteArray(size, 'x') + "</t></is></c>";
    };
    // Two ordinary rows before the long one, so that the number in the message cannot be right by
    // chance.
    const QByteArray rows12 = "<row r=\"1\">" + text("A1", 10) + "</row><row r=\"2\">" + text("A2", 10) + "</row>";
    XlsxReadLimits small;
    small.maxElementBytes = 1 << 20;
    struct Case {
        const char *what;
        QByteArray rows;
        QByteArray shared;
        XlsxReadLimits limits;
        QString error;
    };
    // The first case goes over the default cap of 16 MB, the others over 1 MB. In the second, no
    // cell is too long alone, but two of 600 KiB add up past the cap, so the whole row is
    // measured, and its number 3 comes from counting. The endless row is reported by its own r, 9.
    // Shared strings are numbered from one in the message.
    const Case cases[] = {
        {"a cell of 17 MB in row 3", rows12 + "<row r=\"3\">" + text("A3", 17 << 20) + "</row>", QByteArray(),
         XlsxReadLimits(), QStringLiteral("строка 3 листа «Коды» больше 16 МБ: такой файл не читается")},
        {"many cells in a row without a number",
         rows12 + "<row>" + text("A3", 1) + text("B3", 600 << 10) + text("C3", 600 << 10) + "</row>", QByteArray(),
         small, QStringLiteral("строка 3 листа «Коды» больше 1 МБ: такой файл не читается")},
        {"a row that never ends", rows12 + "<row r=\"9\">" + text("A9", 2 << 20), QByteArray(), small,
         QStringLiteral("строка 9 листа «Коды» больше 1 МБ: такой файл не читается")},
        {"the second shared string", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
         "<si><t>short</t></si><si><r><t>" + QByteArray(2 << 20, 'x') + "</t></r></si><si><t>x</t></si>", small,
         QStringLiteral("текст № 2 в общих строках книги больше 1 МБ: такой файл не читается")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZipEntries e = WorkbookEntries(c.rows, c.shared);
        // The message quotes the sheet's name from the workbook part, so a name other than the
        // default shows that it is really looked up.
        e[1].second.replace("name=\"Лист1\"", "name=\"Коды\"");
        const XlsxReadResult r = ReadXlsxFirstSheet(Zip(e), c.limits);
        EXPECT_EQ(r.status, XlsxReadStatus::Error);
        EXPECT_EQ(r.error, c.error);
    }

    // Just under the cap a row reads whole.
    const qsizetype under = (16 << 20) - 200;
    const XlsxReadResult r = ReadXlsxFirstSheet(
        Zip(WorkbookEntries("<row r=\"1\">" + text("A1", under) + "</row><row r=\"2\">" + text("A2", 1) + "</row>")));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.cells.Cells(0, 0), QString(under, QLatin1Char('x')));
}

TEST_F(XlsxReaderTest, LongTextsReadAsShortOnesWhateverSurroundsThemAndWhereverTheChunksAreCut)
{
    // Longer than a long cell that is kept out of the rows while they arrive.
    const qsizetype kLong = 300 << 10;
    const QByteArray x(kLong, 'x');
    const QString xs(kLong, QLatin1Char('x'));
    const auto inlineCell = [](const QByteArray &ref, const QByteArray &text) {
        return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    struct Case {
        const char *what;
        QByteArray row; // "@" stands for the first long run, its end at the cut tried
        QByteArray shared;
        QStringList cells; // "@" as in the row
    };
    // Line ends of both kinds become a single line feed, as XML requires, and the character
    // reference turns into D. Inside CDATA an entity stays as written. The long attribute and the
    // long comment must leave nothing in the cells. In the last case a short text with control
    // characters stands between long cells and has to come back as itself. Its literal is split
    // because the digit 0 would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"entities and line ends", inlineCell("A1", "a&amp;b@&lt;c\r\nd\re&#x44;"), QByteArray(), {"a&b@<c\nd\neD"}},
        {"letters beyond ASCII and a byte that is no UTF-8",
         inlineCell("A1", "\xD0\xB4@\xFF\xD1\x91"),
         QByteArray(),
         {QStringLiteral("д@") + QChar(0xFFFD) + QStringLiteral("ё")}},
        {"a comment with end tags in the text", inlineCell("A1", "@<!-- </t></row> -->" + x), QByteArray(), {"@" + xs}},
        {"a CDATA section in the text",
         inlineCell("A1", "@<![CDATA[</t></row>&amp;]]>y"),
         QByteArray(),
         {"@</t></row>&amp;y"}},
        {"a long attribute value",
         "<c r=\"A1\" t=\"inlineStr\" x=\">@\"><is><t>short</t></is></c>",
         QByteArray(),
         {"short"}},
        {"a long comment between cells",
         inlineCell("A1", "a") + "<!--@-->" + inlineCell("B1", "b"),
         QByteArray(),
         {"a", "b"}},
        {"two long cells, a long shared string and a text like a mark",
         inlineCell("A1", "@") + "<c r=\"B1\" t=\"s\"><v>0</v></c>"
             + inlineCell("C1", "\x01"
                                "0\x02")
             + inlineCell("D1", "z" + x),
         "<si><t>" + x + "s</t></si>",
         {"@", xs + "s",
          QStringLiteral("\x01"
                         "0\x02"),
          "z" + xs}},
    };
    for (const Case &c : cases) {
        // Where the long run ends: just before, at and just after the end of an unpacked chunk.
        for (const int cut : {-9, -2, -1, 0, 1}) {
            SCOPED_TRACE(std::string(c.what) + ", cut " + std::to_string(cut));
            QByteArray row = "<row r=\"1\">" + c.row + "</row><row r=\"2\">" + inlineCell("A2", "next") + "</row>";
            ZipEntries e = WorkbookEntries(row, c.shared);
            // Position in the whole unpacked part, with the XML before the rows included, because
            // chunks are counted from the start of the part.
            const qsizetype at = e[3].second.indexOf('@');
            qsizetype length = kLong;
            // Lengthens the run until its end has the wanted offset in a chunk. Adding 65536 keeps
            // the right side from being negative: cut -9 gives 65527. With the run starting at
            // 1000, 307200 characters end at offset 46056, so 19471 more are added.
            while ((at + length) % 65536 != (65536 + cut) % 65536)
                ++length;
            // Replaces only the one mark, so the second row and the rest of the cell stay as they
            // are.
            e[3].second.replace(at, 1, QByteArray(length, 'x'));
            const XlsxReadResult r = ReadXlsxFirstSheet(Zip(e));
            ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
            // The run's length differs from cut to cut, so the expected texts are filled in anew
            // each time.
            QStringList expected = c.cells;
            for (QString &cell : expected)
                cell.replace(QLatin1Char('@'), QString(length, QLatin1Char('x')));
            EXPECT_EQ(Row(r, 0).mid(0, expected.size()), expected);
            // The row after the long one shows that reading goes on at the right place.
            EXPECT_EQ(Row(r, 1).first(), QStringLiteral("next"));
        }
    }
}

TEST_F(XlsxReaderTest, ElementsWithANamespacePrefixRead)
{
    ZipEntries e = WorkbookEntries(QByteArray(), "<si><t>s</t></si>");
    // Only the sheet uses the prefix. The shared strings keep plain names, so both forms are read
    // in one workbook.
    e[3].second = "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                  "main\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>p</x:t></x:is></x:c>"
                  "<x:c r=\"B1\" t=\"s\"><x:v>0</x:v></x:c></x:row></x:sheetData></x:worksheet>";
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(e));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(Row(r, 0), (QStringList{"p", "s"}));
}

TEST_F(XlsxReaderTest, TheFirstSheetIsFoundThroughTheRelationshipsWhateverItsPartIsCalled)
{
    ZipEntries e = WorkbookEntries("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first</t></is></c></row>");
    // The workbook lists the second sheet part first, by an absolute target.
    e[1].second.replace(
        "<sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/>",
        "<sheet name=\"Б\" sheetId=\"2\" r:id=\"rId9\"/><sheet name=\"А\" sheetId=\"1\" r:id=\"rId1\"/>");
    // The leading slash makes the target count from the root of the package, not from the xl
    // folder. The sheet bound to rId9 also has the higher sheetId, so its place in the list is
    // what makes it the first.
    e[2].second.replace("</Relationships>",
                        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/worksheet\" Target=\"/xl/worksheets/other.xml\"/></Relationships>");
    // The original sheet stays in the file with the text "first", so choosing the wrong part gives
    // a different cell and not an error.
    QByteArray other = e[3].second;
    other.replace(">first<", ">shown first<");
    e << qMakePair(QStringLiteral("xl/worksheets/other.xml"), other);
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(e));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.cells.Cells(0, 0), QStringLiteral("shown first"));
}

TEST_F(XlsxReaderTest, ColumnsAndRowsPastTheLimitsAreDropped)
{
    QByteArray row = "<row r=\"1\">";
    // Writes 156 cells, A1 to EZ1, each holding its own column index. The prefix letter starts at
    // index 26: 26 gives AA, 99 gives CV and 155 gives EZ.
    for (int c = 0; c < 26 * 6; ++c) {
        const QByteArray ref = (c >= 26 ? QByteArray(1, char('A' + c / 26 - 1)) : QByteArray()) + char('A' + c % 26);
        row += "<c r=\"" + ref + "1\"><v>" + QByteArray::number(c) + "</v></c>";
    }
    // Row 2 is missing on purpose. Row 3 is past the limit of two rows, and the expected count is
    // 1: the limit does not add empty rows to reach 2.
    row += "</row><row r=\"3\"><c r=\"A3\"><v>3</v></c></row>";
    XlsxReadLimits limits;
    limits.maxColumns = 100;
    limits.maxRows = 2;
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(WorkbookEntries(row)), limits);
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.colCount, 100);
    EXPECT_EQ(r.sheet.cells.ColCount(), 100);
    EXPECT_EQ(r.sheet.cells.Cells(99, 0), QStringLiteral("99"));
    EXPECT_EQ(r.sheet.rowCount, 1);
    EXPECT_EQ(r.sheet.cells.RowCount(), 1);
}

TEST_F(XlsxReaderTest, AZipBombIsRefusedWithAClearMessage)
{
    // 24 MiB of blanks inside the sheet pack to a few dozen KiB.
    QByteArray rows = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    rows += QByteArray(24 << 20, ' ');
    XlsxReadLimits limits;
    limits.maxSheetBytes = 8 << 20;
    const QString path = Zip(WorkbookEntries(rows));
    // The file on disk is far below the limit, so the refusal can only come from the size after
    // unpacking.
    ASSERT_LT(QFile(path).size(), 1 << 20);
    const XlsxReadResult r = ReadXlsxFirstSheet(path, limits);
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_EQ(
        r.error,
        QStringLiteral("часть книги xl/worksheets/sheet1.xml после распаковки больше 8 МБ: такой файл не читается"));

    // The shared strings have a cap of their own.
    limits = XlsxReadLimits();
    limits.maxSharedStringsBytes = 1 << 20;
    const XlsxReadResult s =
        ReadXlsxFirstSheet(Zip(WorkbookEntries("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                               "<si><t>" + QByteArray(4 << 20, 'x') + "</t></si>"),
                               QStringLiteral("strings.xlsx")),
                           limits);
    EXPECT_EQ(s.status, XlsxReadStatus::Error);
    EXPECT_TRUE(s.error.startsWith(QStringLiteral("часть книги xl/sharedStrings.xml после распаковки больше 1 МБ")))
        << s.error.toStdString();
}

TEST_F(XlsxReaderTest, EntriesOutsideThePackageAreNeverRead)
{
    const QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    // The only shared strings lie under a name that climbs out of the package.
    ZipEntries e = WorkbookEntries(
        rows, QByteArray(),
        {qMakePair(QStringLiteral("../xl/sharedStrings.xml"), QByteArray("<sst><si><t>outside</t></si></sst>"))});
    // The cell asks for string 0 of a table that is not there. That is no error: the book reads,
    // and the cell is empty.
    XlsxReadResult r = ReadXlsxFirstSheet(Zip(e));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    EXPECT_EQ(r.sheet.cells.Cells(0, 0), QString());

    // A sheet relationship that climbs out is not followed, though an entry of that name exists.
    e = WorkbookEntries(rows);
    // From the xl folder the first step up reaches the root of the package and the second leaves
    // it. The result is ../sheet1.xml, exactly the name of the entry added below, so the read
    // fails because of the path and not because nothing is there.
    e[2].second.replace("Target=\"worksheets/sheet1.xml\"", "Target=\"../../sheet1.xml\"");
    e << qMakePair(QStringLiteral("../sheet1.xml"), e[3].second);
    r = ReadXlsxFirstSheet(Zip(e, QStringLiteral("out.xlsx")));
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_EQ(r.error, QStringLiteral("в книге не найден её первый лист"));
}

TEST_F(XlsxReaderTest, BrokenFilesGiveAnErrorText)
{
    const QString broken = QStringLiteral("файл повреждён или не является книгой Excel (xlsx)");
    // Not a zip at all.
    const QString text = dir.filePath(QStringLiteral("text.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0104600000000000215abc\r\n");
    f.close();
    // The same variable is reused below, so each read has to come right before its own checks.
    XlsxReadResult r = ReadXlsxFirstSheet(text);
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_EQ(r.error, broken);

    // A workbook cut off in the middle.
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Коды маркировки");
    const QString whole = dir.filePath(QStringLiteral("whole.xlsx"));
    // A real workbook of one column and 500 rows from the program's own writer, large enough for
    // half of it to hold real data.
    ASSERT_TRUE(WriteWorkbook(whole, layout, 1, 500, [](int, int row) { return QString::number(row); }));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = dir.filePath(QStringLiteral("cut.xlsx"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A zip keeps its directory at the end, so the first half has entries but no list of them.
    out.write(bytes.left(bytes.size() / 2));
    out.close();
    r = ReadXlsxFirstSheet(cut);
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_EQ(r.error, broken);

    // A zip without a workbook, a missing file, a sheet whose XML breaks off.
    r = ReadXlsxFirstSheet(Zip({qMakePair(QStringLiteral("readme.txt"), QByteArray("hi"))}, "plain.zip"));
    EXPECT_EQ(r.error, broken);
    r = ReadXlsxFirstSheet(dir.filePath(QStringLiteral("missing.xlsx")));
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("файл не найден: "))) << r.error.toStdString();
    ZipEntries e = WorkbookEntries("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // The closing tags of the sheet data and the worksheet take 24 bytes together, so cutting 30
    // loses more than both. The zip is intact, and the message therefore names the part.
    e[3].second.chop(30);
    r = ReadXlsxFirstSheet(Zip(e, QStringLiteral("short.xlsx")));
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_EQ(r.error, QStringLiteral("часть книги xl/worksheets/sheet1.xml оборвана"));
    // All the bytes are there this time, but the v element is never closed. Text that ends early
    // and text that is malformed have different messages.
    e = WorkbookEntries("<row r=\"1\"><c r=\"A1\"><v>1</c></row>");
    r = ReadXlsxFirstSheet(Zip(e, QStringLiteral("bad.xlsx")));
    EXPECT_EQ(r.status, XlsxReadStatus::Error);
    EXPECT_EQ(r.error, QStringLiteral("часть книги xl/worksheets/sheet1.xml не читается"));
}

TEST_F(XlsxReaderTest, AWorkbookWithoutSheetsReadsAsNoSheet)
{
    ZipEntries e = WorkbookEntries(QByteArray());
    // The pattern must match the text from WorkbookEntries exactly. If it did not, the sheet would
    // stay in the list and the status would be Ok.
    e[1].second.replace("<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>", "<sheets/>");
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(e));
    // A status of its own, not an error: the error text stays empty, so a caller has to look at
    // the status to notice this case.
    EXPECT_EQ(r.status, XlsxReadStatus::NoSheet);
    EXPECT_TRUE(r.error.isEmpty());
}

TEST_F(XlsxReaderTest, AnEmptySheetReadsAsOneEmptyCell)
{
    const XlsxReadResult r = ReadXlsxFirstSheet(Zip(WorkbookEntries(QByteArray())));
    ASSERT_EQ(r.status, XlsxReadStatus::Ok) << r.error.toStdString();
    // The counts of the sheet and the size of its table differ here: the sheet reports 0 by 0,
    // while the table still has one cell. Code that needs to know whether the sheet is empty has
    // to ask the counts, not the table.
    EXPECT_EQ(r.sheet.colCount, 0);
    EXPECT_EQ(r.sheet.rowCount, 0);
    EXPECT_EQ(r.sheet.cells.ColCount(), 1);
    EXPECT_EQ(r.sheet.cells.RowCount(), 1);
}

} // namespace
