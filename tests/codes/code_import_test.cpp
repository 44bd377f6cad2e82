/*
 * Checks how lines of marking codes are cut into code and tail, how the kind of a file is told,
 * and how whole files become table rows. The first tests call the splitter and the import
 * functions on bytes in memory. The later ones queue answers for the open dialog, click the
 * tool-bar button and then compare the grid, its title row, the status bar, the edit fields, the
 * settings and the messages. Both groups flatten table rows to text, so one string shows the
 * columns, an empty cell and the place of a GS. Tests of refused files fill the table first, since
 * a refusal has to leave the old rows in place.
 */
#include "codes_test.h"

#include "codes/core/code_import.h"
#include "codes/core/code_splitter.h"
#include "core/shared_state.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "platform/cp1251.h"
#include "support/test_text.h"
#include "widgets/busy.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <string>

namespace {

// 44 characters of a signature ("92" field) and other parts of codes.
const std::string kSig = "Abcdefghijklmnopqrstuvwxyz0123456789+/ABCDEF=";
// "01", a 14-digit GTIN, "21" and a serial of 13 characters: 2 + 14 + 2 + 13 = 31. Keep this
// length, because the expected cuts below count on it.
const std::string kImportCode = "0104601234567890215abcdefghijkl"; // 31 characters
// The string above is 45 characters long with its closing "=", so this drops the "=". The length
// rules need exactly 44: 31 + 6 for "91EE10" + 2 for "92" + 44 = 83.
const std::string kSig44 = kSig.substr(0, 44);

// Reads bytes as cp1251, where one byte is one character, so lengths counted in bytes hold for the
// expected cells too.
QString Q(const std::string &bytes)
{
    return FromCp1251(QByteArray::fromStdString(bytes));
}

// The way back to single bytes. It writes Cyrillic test files in cp1251, and it also serves to
// make lines that are not valid UTF-8.
QByteArray Cp(const QString &text)
{
    return ToCp1251(text);
}

// ---------------------------------------------------------------------------------------------
// The order station's rules on the plain splitter.

struct SplitCase {
    // Printed when a case fails. Positions in these labels count from 1: "93 at 25" means that the
    // "9" has index 24.
    const char *what;
    std::string line;
    // The product group given to the splitter; the same line can be cut under one group and stay
    // whole under another.
    std::string group;
    std::string code;
    // The expected tail with its GS in front, also where the line has no GS and the splitter has
    // to put it in.
    std::string tail;
};

// A GS in the line decides first: the code ends there whatever the length. Without a GS the length
// of the line picks the rule, and for some lengths a field mark such as "93" must also stand at a
// fixed position.
TEST(OrderStationRules, CutLinesAsTheOrderStationWritesThem)
{
    // 2 + 14 + 2 + 6 = 24, so the next field starts at position 25. Adding "93wxyz" gives the
    // 30-character lines, adding "91EE10", "92" and the signature gives 24 + 6 + 2 + 44 = 76.
    const std::string serial24 = "010460123456789021abcdef"; // 24 characters
    // 31 + 6 + 2 + 44 = 83, with "91" at position 32 and "92" at 38. A second signature behind it
    // makes the case of 127.
    const std::string line83 = kImportCode + "91EE10" + "92" + kSig44;
    // Three bytes long, so two of them lengthen the line of 83 to 89. The case with "xyz" in the
    // same places has the same length and is still cut at 31, but its tail comes out unchanged.
    const std::string arrow = "\xE2\x86\x94";
    // At 31 characters the group matters: beer and nabeer cut after 25 characters, lp keeps the
    // line whole. The two cases of 83 show that the cut at 31 comes from the length alone, while
    // the GS marks are put in only when "91" is in its place. Lengths such as 13 or 38 have no
    // rule here and give an empty tail.
    const std::vector<SplitCase> cases = {
        {"GS: split there whatever the length", kImportCode + kGsStd + "91EE10" + kGsStd + "92" + kSig44, "lp",
         kImportCode, kGsStd + "91EE10" + kGsStd + "92" + kSig44},
        {"GS early in a short line", "0104601234567890" + kGsStd + "93dGVz", "lp", "0104601234567890",
         kGsStd + "93dGVz"},
        {"30 with 93 at 25", serial24 + "93wxyz", "lp", serial24, kGsStd + "93wxyz"},
        {"30 without 93 at 25", serial24 + "94wxyz", "lp", serial24 + "94wxyz", ""},
        {"31 with 93 at 26 under beer", serial24 + "g93wxyz", "beer", serial24 + "g", kGsStd + "93wxyz"},
        {"31 with 93 at 26 under nabeer", serial24 + "g93wxyz", "nabeer", serial24 + "g", kGsStd + "93wxyz"},
        {"31 with 93 at 26 under lp", serial24 + "g93wxyz", "lp", serial24 + "g93wxyz", ""},
        {"32 with 93 at 27", serial24 + "gh93wxyz", "lp", serial24 + "gh", kGsStd + "93wxyz"},
        {"37 with 93 at 32", kImportCode + "93wxyz", "lp", kImportCode, kGsStd + "93wxyz"},
        {"37 without 93 at 32", kImportCode + "39wxyz", "lp", kImportCode + "39wxyz", ""},
        {"76 with 91 at 25 and 92 at 31", serial24 + "91EE10" + "92" + kSig44, "lp", serial24,
         kGsStd + "91EE10" + kGsStd + "92" + kSig44},
        {"76 without 92 at 31", serial24 + "91EE10" + "29" + kSig44, "lp", serial24 + "91EE10" + "29" + kSig44, ""},
        {"83 with 91 and 92", line83, "lp", kImportCode, kGsStd + "91EE10" + kGsStd + "92" + kSig44},
        {"83 without 91 at 32", kImportCode + "19EE10" + "92" + kSig44, "lp", kImportCode, "19EE1092" + kSig44},
        {"127 with 91 and 92", line83 + kSig44, "lp", kImportCode, kGsStd + "91EE10" + kGsStd + "92" + kSig44 + kSig44},
        {"89 with arrows for GS", kImportCode + arrow + "91EE10" + arrow + "92" + kSig44, "lp", kImportCode,
         kGsStd + "91EE10" + kGsStd + "92" + kSig44},
        {"89 without arrows", kImportCode + "xyz91EE10xyz92" + kSig44, "lp", kImportCode, "xyz91EE10xyz92" + kSig44},
        {"38 without GS stays whole", kImportCode + "93wxyzA", "lp", kImportCode + "93wxyzA", ""},
        {"13 stays whole", "4601234567893", "lp", "4601234567893", ""},
    };
    // One buffer serves all cases, so the results are copied into strings before the next call can
    // overwrite it.
    std::string scratch;
    for (const SplitCase &c : cases) {
        const splitter::Cut cut = splitter::SplitLine(OrderStationRules(), c.line, c.group, scratch);
        EXPECT_EQ(std::string(cut.code), c.code) << c.what;
        EXPECT_EQ(std::string(cut.tail), c.tail) << c.what;
    }
}

TEST(CountOccurrences, CountsWithoutOverlapFromTheLeft)
{
    // Matches at 0 and 2 use up four characters, and the last "a" is not enough for a third.
    // Counting with overlap would give 4.
    EXPECT_EQ(splitter::CountOccurrences("aa", "aaaaa"), 2);
    EXPECT_EQ(splitter::CountOccurrences("\t", "a\tb\tc"), 2);
    EXPECT_EQ(splitter::CountOccurrences("\\u001d", "x\\u001dy\\u001D"), 1);
    // An empty pattern gives 0 and has to end, though it would match at every position.
    EXPECT_EQ(splitter::CountOccurrences("", "abc"), 0);
    EXPECT_EQ(splitter::CountOccurrences("abc", ""), 0);
}

TEST(DetectContentKind, TellsTheKindByTheLongestLine)
{
    const std::string gtin = "04601234567890";
    const std::string full = "01" + gtin + "215abcdefghijkl" + kGsStd + "91EE10" + kGsStd + "92" + kSig44;
    EXPECT_EQ(DetectContentKind(full), ContentKind::Cz);
    // A cash-register line repeats its GTIN, first bare and then inside the code, and needs both
    // GS marks as well.
    EXPECT_EQ(DetectContentKind(gtin + ";" + full), ContentKind::Atol);
    // One GS after the repeated GTIN is no cash-register line.
    EXPECT_EQ(DetectContentKind(gtin + ";01" + gtin + "21abc" + kGsStd + "93dGVz"), ContentKind::Cz);
    // Two TABs make the three fields of a Kontur line; with the single TAB of the last check below
    // the line still counts as Cz.
    EXPECT_EQ(DetectContentKind(full + "\t" + gtin + "\tname"), ContentKind::Kontur);
    // Same three fields, but the GS marks are written out as lower-case escapes, and two of those
    // turn the kind from Kontur to OneC.
    EXPECT_EQ(DetectContentKind(kImportCode + "\\u001d91EE10\\u001d92" + kSig44 + "\t" + gtin + "\tname"),
              ContentKind::OneC);
    // Upper-case escapes do not count for the kind.
    EXPECT_EQ(DetectContentKind(kImportCode + "\\u001D91EE10\\u001D92" + kSig44 + "\t" + gtin + "\tname"),
              ContentKind::Kontur);
    // Atol wins over the TAB tests.
    EXPECT_EQ(DetectContentKind(gtin + "\t" + full + "\tname"), ContentKind::Atol);
    EXPECT_EQ(DetectContentKind(full + "\t" + gtin), ContentKind::Cz);
}

// Rows of a plain import: "number|code|tail" with GS shown as "~".
QStringList Rows(const StringTable &table)
{
    QStringList rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList cells = table.Rows(r);
        // All columns are joined, so the number of bars tells the width of the table: an empty row
        // shows as "||" with three columns and as "||||" with five.
        rows << cells.join(QLatin1Char('|')).replace(kGs, QStringLiteral("~"));
    }
    return rows;
}

// Hands the bytes over directly, so no file is written. The default group is not one of those that
// get special treatment in these tests, which leaves the general rules.
CodeImport ImportBytes(const QByteArray &bytes, int filter = 1, std::string_view group = "bio")
{
    return ImportCodeFiles({CodeFile{QStringLiteral("/tmp/codes.csv"), bytes}}, filter, group);
}

TEST(ImportCodeFiles, LinesEndAtCrLfLfOrCrAndShortOnesAreDropped)
{
    // The literal is broken after "\x1d" on purpose: a hex escape takes every hex digit that
    // follows, so "\x1d93" in one piece would not be a GS and "93".
    const QByteArray text = QByteArray("\xEF\xBB\xBF")
                            + "0104601234567890215abcdefghijkl\x1d"
                              "93dGVz\r\n"
                              "460123456789\n"  // 12 characters: dropped
                              "4601234567893\r" // 13 characters: kept whole
                              "  0104601234567890215abcdefghijkm  \n\n"
                              "\t\r\n";
    const CodeImport result = ImportBytes(text);
    ASSERT_EQ(result.outcome, CodeImport::Outcome::Filled);
    EXPECT_EQ(result.reading, CodeReading::Cz);
    // Numbers run over the kept lines without gaps. The 12-character line and the blank ones take
    // no number, and the spaces around the last code are trimmed.
    EXPECT_EQ(Rows(result.table),
              (QStringList{QStringLiteral("1|0104601234567890215abcdefghijkl|~93dGVz"),
                           QStringLiteral("2|4601234567893|"), QStringLiteral("3|0104601234567890215abcdefghijkm|")}));
}

TEST(ImportCodeFiles, ByteOrderMarkOnlyCountsAtTheStartOfAFile)
{
    const QByteArray code = "0104601234567890215abcdefghijkl";
    const CodeImport with = ImportBytes("\xEF\xBB\xBF" + code);
    const CodeImport without = ImportBytes(code);
    EXPECT_EQ(Rows(with.table), Rows(without.table));
    // Later in the file the bytes are part of the line.
    const CodeImport inside = ImportBytes(code + "\n\xEF\xBB\xBF" + code);
    // Read as cp1251, the three bytes of the mark become three visible characters in front of the
    // code.
    EXPECT_EQ(inside.table.Cells(1, 1), QStringLiteral("п»ї") + QString::fromLatin1(code));
}

TEST(ImportCodeFiles, LinesAcrossTheReadingBlocksStayWhole)
{
    // Files are read in blocks of 1 MiB: the first line puts a CR LF across the first border,
    // and thousands of lines cross later ones.
    QByteArray text(25575, 'A');
    text += "\r\n";
    const int codes = 70000;
    for (int i = 0; i < codes; ++i)
        text += "0104601234567890215" + QByteArray::number(i).rightJustified(12, '0') + "\r\n";
    // A last line without CR or LF must still give a row.
    text += "0104601234567890215last00000001"; // no line end
    const CodeImport result = ImportBytes(text);
    ASSERT_EQ(result.outcome, CodeImport::Outcome::Filled);
    // The filler line, the numbered codes and the last line without an end. A line end torn apart
    // at the block border must not add a row.
    ASSERT_EQ(result.table.RowCount(), codes + 2);
    EXPECT_EQ(result.table.Cells(1, 0), QString(25575, QLatin1Char('A')));
    // ASSERT stops at the first wrong row; EXPECT could print tens of thousands of failures.
    for (int i = 0; i < codes; ++i)
        ASSERT_EQ(result.table.Cells(1, i + 1),
                  QStringLiteral("0104601234567890215") + QString::number(i).rightJustified(12, QLatin1Char('0')))
            << i;
    EXPECT_EQ(result.table.Cells(1, codes + 1), QStringLiteral("0104601234567890215last00000001"));
    EXPECT_EQ(result.table.Cells(0, codes + 1), QString::number(codes + 2));
}

// The kind is the longest line's, wherever it stands: codes before it are read its way,
// and a longer order-station line after a line of another kind makes the file an
// order-station one again.
TEST(ImportCodeFiles, TheLongestLineDecidesTheKindWhereverItStands)
{
    const QByteArray gtin = "04601234567890";
    const QByteArray tail = "\x1d"
                            "91EE10\x1d"
                            "92"
                            + QByteArray::fromStdString(kSig44);
    // Each case puts the longest line last, so rows read earlier must come out the way that line
    // demands. In the first, 31 and 38 characters come before a Kontur line of 52, and the whole
    // table gets five columns. In the third, a line of 85 overrules a Kontur line of 35, whose
    // TABs then stay in the code cell.
    const struct {
        const char *what;
        QByteArray text;
        CodeReading reading;
        QStringList rows;
    } cases[] = {
        {"kontur line last",
         "0104601234567890215aaaaaaaaaaaa\r\n0104601234567890215bbbbbbbbbbbb\x1d"
         "93wxyz\r\n"
         "0104601234567890215cccccccccccc\t"
             + gtin + "\tWater\r\n",
         CodeReading::Kontur,
         {QStringLiteral("1|0104601234567890215aaaaaaaaaaaa|||"),
          QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|~93wxyz||"),
          QStringLiteral("3|0104601234567890215cccccccccccc||Water|04601234567890")}},
        {"cash register line last",
         "0104601234567890215aaaaaaaaaaaa\r\n" + gtin + "\t01" + gtin + "215abcdefghijkl" + tail + "\r\n",
         CodeReading::Atol,
         {QStringLiteral("1|90215aaaaaaaaaaaa|"), // its first 14 characters taken for a GTIN
          QStringLiteral("2|0104601234567890215abcdefghijkl|~91EE10~92") + Q(kSig44)}},
        {"order-station line after a longer kontur one",
         "0104601234567890215aaaaaaaaaaaa\tG\tN\r\n0104601234567890215bbbbbbbbbbbb" + tail + "\r\n",
         CodeReading::Cz,
         {QStringLiteral("1|0104601234567890215aaaaaaaaaaaa\tG\tN|"),
          QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|~91EE10~92") + Q(kSig44)}},
    };
    for (const auto &c : cases) {
        const CodeImport result = ImportBytes(c.text);
        EXPECT_EQ(result.reading, c.reading) << c.what;
        EXPECT_EQ(Rows(result.table), c.rows) << c.what;
    }
}

TEST(ImportCodeFiles, ShortCodesOfAutofluidsAndToysLoseTheirLeadingZero)
{
    // The text must be cp1251, because the rule goes by length: "04601234567890;Масло" is 14 + 1 +
    // 5 = 20 bytes there, and UTF-8 would double the Cyrillic part.
    const QByteArray text = Cp(QStringLiteral("04601234567890;Масло\n"
                                              "04601234567891 Антифриз\n"
                                              "04601234567892;Масло моторное\n" // 29 characters: left alone
                                              "0460123456789\n"                 // 13 characters: left alone
                                              "046012345678901\n"));            // no separator at 14
    // Both groups drop the leading "0" and take what follows a separator at index 14 as the tail.
    // The 15-character line has a digit at that index, so it loses its zero but is not split.
    for (const char *group : {"autofluids", "toys"}) {
        const CodeImport result = ImportBytes(text, 1, group);
        EXPECT_EQ(Rows(result.table),
                  (QStringList{QStringLiteral("1|4601234567890|Масло"), QStringLiteral("2|4601234567891|Антифриз"),
                               QStringLiteral("3|04601234567892;Масло моторное|"), QStringLiteral("4|0460123456789|"),
                               QStringLiteral("5|46012345678901|")}))
            << group;
    }
    // In another group the same line keeps its zero, and the name stays in the code cell.
    const CodeImport other = ImportBytes(text, 1, "lp");
    EXPECT_EQ(other.table.Cells(1, 0), QStringLiteral("04601234567890;Масло"));
}

// ---------------------------------------------------------------------------------------------
// The command, driven as the user does.

class CodeImportTest : public CodesTest
{
protected:
    // The product group is shared by the whole program. It is saved after the base class has set
    // up and put back before the base class tears down, so a change made during one test does not
    // reach the next.
    void SetUp() override
    {
        CodesTest::SetUp();
        m_group = ProductGroup;
    }
    void TearDown() override
    {
        ProductGroup = m_group;
        CodesTest::TearDown();
    }

    // Chooses the files with the filter in the open dialog and clicks the tool-bar button.
    void Open(const QStringList &paths, int filter)
    {
        // Clearing comes first so that answers and log entries of an earlier call do not mix with
        // this one. The files and the filter must be queued before the click, because the click
        // opens the dialog and runs the import before it returns.
        dialogs->Clear();
        for (const QString &path : paths)
            dialogs->QueueFile(path);
        dialogs->QueueFilterIndex(filter);
        m->sbOpenCsv->click();
    }
    // Writes the file first and returns its full path, which the status bar and some messages are
    // expected to show.
    QString Open(const QString &name, const QByteArray &bytes, int filter)
    {
        const QString path = WriteFile(name, bytes);
        Open(QStringList{path}, filter);
        return path;
    }

    QStringList TitleRow() const { return Titles()->Rows(0); }
    // Some codes already in the table, to see that a refused import leaves them.
    void FillOld() { FillCodes({QStringLiteral("0104601234567890215oldoldoldoldo")}); }
    // Compares the whole list, so a row added by a half-done import fails as well as a lost one.
    void ExpectOldTable()
    {
        EXPECT_EQ(TableRows(), QStringList{QStringLiteral("1|0104601234567890215oldoldoldoldo|")});
    }

    QString m_group;
};

TEST_F(CodeImportTest, OpenDialogOffersTheFileKindsFromTheLastFolder)
{
    WriteSettings(QStringLiteral("[Application]\nPathCIS=/srv/codes\n"));
    // No file was queued for the dialog, which makes this a cancel.
    m->sbOpenCsv->click(); // cancelled
    ASSERT_EQ(dialogs->Log().size(), 1);
    const auto &shown = dialogs->Log().first();
    EXPECT_EQ(shown.kind, QStringLiteral("open-many"));
    EXPECT_EQ(shown.text, QStringLiteral("Файл с кодами маркировки"));
    EXPECT_EQ(shown.dir, QStringLiteral("/srv/codes"));
    EXPECT_EQ(shown.filterIndex, 1);
    // The filter is a list of name and mask pairs, so 14 parts are 7 entries. The index counts
    // from 1: entry n has its name at 2n - 2 and its mask at 2n - 1. Entry 4 is thus the XML one
    // at 6 and entry 7 the JSON one at 12 and 13; the tests below pass these same numbers.
    const QStringList filter = shown.filter.split(QLatin1Char('|'));
    ASSERT_EQ(filter.size(), 14);
    EXPECT_EQ(filter[0], QStringLiteral("Файлы полученные из СУЗ ЧЗ (*.csv, *.txt)"));
    EXPECT_EQ(filter[1], QStringLiteral("*.csv;*.txt"));
    EXPECT_EQ(filter[6], QStringLiteral("Коды из документов \"Честного знака\" или УПД (*.xml)"));
    EXPECT_EQ(filter[12], QStringLiteral("Коды, полученные по API(*.json)"));
    EXPECT_EQ(filter[13], QStringLiteral("*.json"));
    EXPECT_TRUE(Messages().isEmpty());

    // The menu item runs the same command.
    dialogs->Clear();
    // A different mode is set first, so the check below proves that the command itself switches to
    // "CZ", before any file is chosen.
    TableMode = QStringLiteral("Agregat");
    m->nFileOpen->trigger();
    EXPECT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(TableMode, QStringLiteral("CZ")); // also when cancelled
}

TEST_F(CodeImportTest, NothingHappensWhileTheHourglassShows)
{
    // Lives until the end of the test, so the click falls inside the busy state and must not even
    // open the dialog.
    HourglassScope busy;
    m->sbOpenCsv->click();
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(CodeImportTest, OrderStationFileFillsCodeAndTailAndTheStatusBar)
{
    // Any value but 1 will do: the import has to set the first number back to 1.
    m->tsPrint->edFirstNMB->setText(QStringLiteral("7"));
    const QString path = Open(QStringLiteral("in/Коды заказа.v2.csv"),
                              "\xEF\xBB\xBF"
                              "0104601234567890215abcdefghijkl\x1d"
                              "91EE10\x1d"
                              "92" + QByteArray::fromStdString(kSig44)
                                  + "\r\n0104601234567890215abcdefghijkm"
                                    "93wxyz\n"
                                  + "4601234567893\n123456789012\n",
                              1);
    EXPECT_TRUE(Messages().isEmpty());
    // The second code has no GS in the file. Its line is 31 + 6 = 37 characters with "93" at
    // position 32, so the length rule puts one in. The last line has 12 characters and gives no
    // row.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abcdefghijkl|~91EE10~92") + Q(kSig44),
                                        QStringLiteral("2|0104601234567890215abcdefghijkm|~93wxyz"),
                                        QStringLiteral("3|4601234567893|")}));
    EXPECT_EQ(TitleRow(), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                       QStringLiteral("Ключ и код проверки")}));
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(m->sBar->toolTip(), path);
    // The folder and the last extension are cut off, but the dot inside the name stays.
    EXPECT_EQ(m->Labels().LabelPdfFileName, QStringLiteral("Коды заказа.v2"));
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("1"));
    // The number of labels follows the number of rows.
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("3"));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(Grid()->GridLineWidth(), 1);
    // Fitted: both grids aligned column by column.
    for (int c = 0; c < 3; ++c) {
        // The titles are a grid of their own, so their widths have to be set along with those of
        // the codes or the headings drift away from their columns.
        EXPECT_GT(Grid()->ColWidths(c), 0) << c;
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c)) << c;
    }
    // The folder of the chosen file is stored under the same key from which the dialog takes its
    // starting folder.
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathCIS=") + QFileInfo(path).absolutePath()));
    // The table holds codes: the commands that need them are on.
    EXPECT_TRUE(m->tsPrint->sbPrintCsv->isEnabled());
}

TEST_F(CodeImportTest, TwoFilesMakeOneTableInTheirOrder)
{
    const QString first = WriteFile(QStringLiteral("a.csv"), "0104601234567890215aaaaaaaaaaaa\r\n");
    const QString second = WriteFile(QStringLiteral("b.txt"), "0104601234567890215bbbbbbbbbbbb\r\n"
                                                              "0104601234567890215cccccccccccc\r\n");
    // Old text, to see that an import of several files empties the panel.
    m->sBarPanel1->setText(QStringLiteral("old"));
    Open({first, second}, 1);
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215aaaaaaaaaaaa|"),
                                        QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|"),
                                        QStringLiteral("3|0104601234567890215cccccccccccc|")}));
    // Several files have no single name to show, so the panel gives their number, and the file
    // name for the label PDF stays empty as well.
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружено файлов: 2"));
    EXPECT_TRUE(m->sBarPanel1->text().isEmpty());
    EXPECT_TRUE(m->Labels().LabelPdfFileName.isEmpty());
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathCIS=") + QFileInfo(first).absolutePath()));
}

TEST_F(CodeImportTest, CashRegisterLinesGiveTheCodeAfterTheRepeatedGtin)
{
    const QByteArray gtin = "04601234567890";
    const QByteArray sig = QByteArray::fromStdString(kSig44);
    // The three lines cover a TAB as separator, a ";" before a quoted field, and no separator at
    // all. The first is the longest, and with a repeated GTIN and two GS marks it makes the whole
    // file a cash-register one. Inside the quoted field a doubled quote stands for one.
    Open(QStringLiteral("atol.txt"),
         gtin + "\t01" + gtin
             + "215abcdefghijkl\x1d"
               "91EE10\x1d"
               "92"
             + sig
             + "\r\n"
             // a quoted field with a doubled quote in the serial
             + gtin + ";\"01" + gtin
             + "215abc\"\"defghijk\x1d"
               "93wxyz\"\r\n"
             // the GTIN not repeated: the text after it
             + gtin + "01046999999999992100000000000\r\n",
         1);
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abcdefghijkl|~91EE10~92") + Q(kSig44),
                                        QStringLiteral("2|0104601234567890215abc\"defghijk|~93wxyz"),
                                        QStringLiteral("3|01046999999999992100000000000|")}));
    // The tail column has to be visible here, as the tails of the first two rows are filled.
    EXPECT_GT(Grid()->ColWidths(2), 50);
    EXPECT_EQ(Titles()->ColWidths(2), Grid()->ColWidths(2));
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("3"));
}

TEST_F(CodeImportTest, KonturExportFillsGtinAndNameAndSkipsLinesThatAreNotUtf8)
{
    const QByteArray tail = "\x1d"
                            "91EE10\x1d"
                            "92"
                            + QByteArray::fromStdString(kSig44);
    // The file mixes encodings on purpose: Kontur lines are read as UTF-8, and the second and
    // fourth lines are cp1251 bytes that cannot be UTF-8.
    const QByteArray text = "\"0104601234567890215abc\"\"\"\"def" + tail + "\"\t04601234567890\t"
                            + QStringLiteral("Молоко \"Бурёнка\"").toUtf8() + "\r\n"
                            + Cp(QStringLiteral("0104601234567890215bbbbbbbbbbbb\t04601234567890\tСок")) + "\r\n"
                            + "0104601234567890215cccccccccccc" + tail + "\t04601234567891\tWater\r\n"
                            + Cp(QStringLiteral("0104601234567890215dddddddddddd\tне UTF-8")) + "\r\n";
    Open(QStringLiteral("kontur.csv"), text, 1);
    // The code cell takes the first 31 characters, GS included. The four quotes of the first line
    // become two, so 22 + 2 + 3 characters, the GS and "91E" make 31, and "E10" starts the tail.
    // The line that is not UTF-8 leaves a row without even a number, yet the next is numbered 3;
    // the same kind of line at the end leaves nothing.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abc\"\"def~91E|E10~92") + Q(kSig44)
                                            + QStringLiteral("|Молоко \"Бурёнка\"|04601234567890"),
                                        QStringLiteral("||||"),
                                        QStringLiteral("3|0104601234567890215cccccccccccc|~91EE10~92") + Q(kSig44)
                                            + QStringLiteral("|Water|04601234567891")}));
    EXPECT_EQ(TitleRow(), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                       QStringLiteral("Ключ и код проверки"), QStringLiteral("Наименование (Pr3)"),
                                       QStringLiteral("Код товара (GTIN)")}));
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("3"));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c)) << c;
}

TEST_F(CodeImportTest, KonturServiceFileUnquotesEveryRunOfQuotes)
{
    const QByteArray text = "\"0104601234567890215abc\"\"\"\"def\x1d"
                            "93wxyz\"\t04601234567890\tName\r\n";
    // Filter 2 shrinks the run of four quotes to one, where filter 1 left two. The cut at 31
    // therefore falls later: 22 + 1 + 3 + GS + "93wx", and "yz" is left for the tail.
    Open(QStringLiteral("kontur.csv"), text, 2);
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abc\"def~93wx|yz|Name|04601234567890")}));
    EXPECT_EQ(Titles()->Cells(4, 0), QStringLiteral("Код товара (GTIN)"));
}

TEST_F(CodeImportTest, OneCFileTurnsEscapedGsIntoGs)
{
    const QByteArray sig = QByteArray::fromStdString(kSig44);
    // The longest line (the first) has two escapes in lower case; upper case letters in the others are replaced too.
    const QByteArray text = "\"0104601234567890215abcdefghijkl\\u001d91EE10\\u001d92" + sig + "\t04601234567890\t"
                            + QStringLiteral("Сок").toUtf8()
                            + "\r\n"
                            // not UTF-8: no row at all
                            + Cp(QStringLiteral("0104601234567890215aaaaaaaaaaaa\tГТИН\tСок")) + "\r\n"
                            + "0104601234567890215bbbbbbbbbbbb\\u001D91EE11\\u001d92" + sig + "\t04601234567891\tx\r\n"
                            + "0104601234567890215cccccccccccc\\U001d91EE12\\U001D92" + sig + "\t04601234567892\ty\r\n";
    Open(QStringLiteral("1c.csv"), text, 1);
    // Unlike in a Kontur file, the line that is not UTF-8 leaves no gap: the next code gets number
    // 2. All spellings of the escape become one GS, so each code ends after 31 characters with its
    // tail behind it.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abcdefghijkl|~91EE10~92") + Q(kSig44)
                                            + QStringLiteral("|Сок|04601234567890"),
                                        QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|~91EE11~92") + Q(kSig44)
                                            + QStringLiteral("|x|04601234567891"),
                                        QStringLiteral("3|0104601234567890215cccccccccccc|~91EE12~92") + Q(kSig44)
                                            + QStringLiteral("|y|04601234567892")}));
    EXPECT_EQ(Titles()->Cells(3, 0), QStringLiteral("Наименование (Pr3)"));
}

TEST_F(CodeImportTest, OneCFirstLineWithoutZeroLeavesItsRowEmpty)
{
    const QByteArray sig = QByteArray::fromStdString(kSig44);
    // The first line has 26 letters and no "0". It is long enough not to be dropped as a short
    // line, so it keeps a row, but nothing is written there.
    const QByteArray text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n0104601234567890215bbbbbbbbbbbb\\u001d91EE11\\u001d92" + sig
                            + "\t04601234567891\tx\r\n";
    Open(QStringLiteral("1c.csv"), text, 1);
    EXPECT_TRUE(Messages().isEmpty());
    // ASSERT, because the next line takes the first row and the one after reads the second.
    ASSERT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(TableRows().first(), QStringLiteral("||||"));
    EXPECT_EQ(Grid()->Cells(1, 1), QStringLiteral("0104601234567890215bbbbbbbbbbbb"));
}

TEST_F(CodeImportTest, FiscalOperatorFileUnquotesCodesAndNumbersLinesThatAreNotUtf8)
{
    // The four-letter heading is too short to give a row, so numbering starts at the first code.
    // Here a quote inside a code is escaped by a backslash, not doubled.
    const QByteArray text = "Code\r\n"
                            "\"0104601234567890215abc\\\"defghijk\x1d"
                            "93wxyz\"\r\n"
                            + Cp(QStringLiteral("Код маркировки неверный")) + "\r\n"
                            + "\"0104601234567890215cccccccccccc\"\r\n";
    Open(QStringLiteral("ofd.csv"), text, 3);
    // The line that is not UTF-8 keeps its number with empty cells, so row numbers still match the
    // lines under the heading. A Kontur file leaves such a row without a number.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abc\"defghijk|~93wxyz"),
                                        QStringLiteral("2||"), QStringLiteral("3|0104601234567890215cccccccccccc|")}));
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("3"));
}

TEST_F(CodeImportTest, SpreadsheetCodesWithoutTailsHideTheTailColumn)
{
    // The run of four quotes becomes one, and the quotes around the code go.
    const QByteArray text = "\"0104601234567890215abc\"\"\"\"defghij\"\r\n"
                            "0104601234567890215bbbbbbbbbbbb\r\n";
    Open(QStringLiteral("excel.csv"), text, 5);
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abc\"defghij|"),
                                        QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|")}));
    // A width of -1 hides the column. Both grids must hide it, and its title is emptied too,
    // because no row has a tail.
    EXPECT_EQ(Grid()->ColWidths(2), -1);
    EXPECT_EQ(Titles()->ColWidths(2), -1);
    EXPECT_TRUE(Titles()->Cells(2, 0).isEmpty());

    // With tails the column stays with its title.
    Open(QStringLiteral("excel2.csv"),
         "0104601234567890215abcdefghijkl\x1d"
         "93wxyz\r\n",
         5);
    EXPECT_GT(Grid()->ColWidths(2), 50);
    EXPECT_EQ(Titles()->Cells(2, 0), QStringLiteral("Ключ и код проверки"));
}

TEST_F(CodeImportTest, BracketedAisLoseTheirBrackets)
{
    // In the second line the brackets around "21" are the wrong way round, so they are no AI in
    // brackets and must stay.
    const QByteArray text = "(01)04601234567890(21)abcdefghijklm(91)EE10(92)" + QByteArray::fromStdString(kSig44)
                            + "\r\n(01)04601234567890)21(abcdefghijklm\r\n";
    Open(QStringLiteral("brackets.txt"), text, 6);
    // Without "(01)" and "(21)" the first code is 16 + 2 + 13 = 31 characters, and the brackets in
    // the tail are left alone. In the second the stray brackets count as well: 16 + 4 + 11 = 31,
    // which pushes "lm" into the tail.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|010460123456789021abcdefghijklm|(91)EE10(92)") + Q(kSig44),
                                        QStringLiteral("2|0104601234567890)21(abcdefghijk|lm")}));
}

TEST_F(CodeImportTest, AcceptanceFileShowsDescriptionsWhateverFilterWasChosen)
{
    // The heading in the first line makes this an acceptance file, although filter 5 is chosen
    // below. The second code has no third field, and the third has a space where the ";" after the
    // code should be.
    const QByteArray text = Cp(QStringLiteral("Acceptance_Korvana 2024-05-01\r\n"
                                              "0104601234567890215abcdefghijkl;Молоко 3,2%;4601234567893\r\n"
                                              "0104601234567890215bbbbbbbbbbbb;Кефир\r\n"
                                              "0104601234567890215cccccccccccc Кефир;4601234567893\r\n"
                                              "0104601234567890215dddddddddddd;Сок;4601234567894\r\n"));
    const QString path = Open(QStringLiteral("acceptance.txt"), text, 5);
    // A missing third field leaves just the EAN-13 cell empty. The line without its ";" gives a
    // blank row of six cells, and the next row is still numbered 4, as the heading is not counted.
    EXPECT_EQ(TableRows(),
              (QStringList{QStringLiteral("1|0104601234567890215abcdefghijkl|||Молоко 3,2%|4601234567893"),
                           QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|||Кефир|"), QStringLiteral("|||||"),
                           QStringLiteral("4|0104601234567890215dddddddddddd|||Сок|4601234567894")}));
    EXPECT_EQ(TitleRow(), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"), QString(),
                                       QString(), QStringLiteral("Описание товаров"), QStringLiteral("EAN-13")}));
    // Columns 2 and 3 have no data and no titles in this layout, so both are hidden; the
    // description and the EAN-13 stand in columns 4 and 5.
    EXPECT_EQ(Grid()->ColWidths(2), -1);
    EXPECT_EQ(Grid()->ColWidths(3), -1);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c)) << c;
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
}

TEST_F(CodeImportTest, ApiJsonFileGivesOneRowPerCode)
{
    // A raw literal, so the escape reaches the JSON parser as written and becomes a GS there. The
    // codes come from the "sntins" array, and the other key has no effect on the table.
    const QByteArray json = R"({"omsId":"x","sntins":["0104601234567890215abcdefghijkl\u001d93wxyz",
        "0104601234567890215bbbbbbbbbbbb","4601234567893"]})";
    Open(QStringLiteral("codes.json"), json, 7);
    EXPECT_EQ(TableRows(),
              (QStringList{QStringLiteral("1|0104601234567890215abcdefghijkl|~93wxyz"),
                           QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|"), QStringLiteral("3|4601234567893|")}));
    // No fitting: the widths the clearing gives.
    EXPECT_EQ(Grid()->ColWidths(1), 260);
    EXPECT_EQ(Grid()->ColWidths(2), 800);
}

TEST_F(CodeImportTest, JsonThatDoesNotReadLeavesTheTable)
{
    FillOld();
    // A well-formed file with no codes in it gets the same message as one that cannot be parsed.
    const QString empty = Open(QStringLiteral("empty.json"), R"({"sntins":[]})", 7);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось разобрать json в файле ") + empty});
    ExpectOldTable();

    // A code nested 100 000 deep is refused before anything walks down it.
    const QByteArray deep =
        "{\"sntins\":[\"4601234567893\"," + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}";
    // Wrong type of value, wrong top level, cut off in the middle, and an archive. The archive
    // bytes need their length given, since a plain literal would end at the first zero byte.
    for (const QByteArray &bad : {QByteArray("{\"sntins\":\"x\"}"), QByteArray("[1,2]"), QByteArray("{\"sntins\":["),
                                  QByteArray("PK\x03\x04\x00\x00", 6), deep}) {
        const QString path = Open(QStringLiteral("bad.json"), bad, 7);
        // Exactly one message is expected per round. The bytes shown on failure are cut to 40,
        // because the deep case is over 200000 long.
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось разобрать json в файле ") + path})
            << bad.left(40).constData();
        ExpectOldTable();
    }

    const QString good = WriteFile(QStringLiteral("good.json"), R"({"sntins":["4601234567893"]})");
    const QString missing = QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing.json"));
    // One file that cannot be opened refuses the whole choice, so the codes of the good one must
    // not appear either.
    Open({good, missing}, 7);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось открыть файл ") + missing});
    ExpectOldTable();
}

// Both item codes stand before the packages here, which lets the test see the reordering. One
// package has 18 digits in an attribute, the other 20 digits in an element, and one item code
// holds an escaped "<".
const QString kUpd = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                    "<Файл ИдФайл=\"ON_NSCHFDOPPR_1\" ВерсФорм=\"5.01\">\n"
                                    "<Документ КНД=\"1115131\" Функция=\"СЧФДОП\">\n"
                                    "<СведТов НомСтр=\"1\" НаимТов=\"Молоко\">\n"
                                    "<ДопСведТов><НомСредИдентТов><КИЗ>0104601234567890215abc&lt;defghijk</КИЗ>\n"
                                    "<КИЗ>0104601234567890215bbbbbbbbbbbb\x1d"
                                    "93wxyz</КИЗ></НомСредИдентТов>\n"
                                    "<НомСредИдентТов ИдентТрансУпак=\"046012345678901234\"/>\n"
                                    "<НомСредИдентТов><НомУпак>00146012345678901234</НомУпак></НомСредИдентТов>\n"
                                    "</ДопСведТов></СведТов></Документ></Файл>\n");

TEST_F(CodeImportTest, UpdListsPackagesBeforeItsItemCodesInEitherEncoding)
{
    // The 18-digit package number gets "00" in front to make 20 digits; the other starts with "00"
    // already and stays as it is. Packages come first, then the item codes in their own order.
    const QStringList expected = {QStringLiteral("1|00046012345678901234|"), QStringLiteral("2|00146012345678901234|"),
                                  QStringLiteral("3|0104601234567890215abc<defghijk|"),
                                  QStringLiteral("4|0104601234567890215bbbbbbbbbbbb|~93wxyz")};
    const QString path = Open(QStringLiteral("upd.xml"), Cp(kUpd), 4);
    EXPECT_EQ(TableRows(), expected);
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(Grid()->Row(), 0);

    // Written in UTF-8 the marker " КНД" does not match in cp1251: the text is converted first.
    QString utf8 = kUpd;
    // The declaration has to change together with the bytes, or the file would claim an encoding
    // it does not have.
    utf8.replace(QStringLiteral("windows-1251"), QStringLiteral("UTF-8"));
    Open(QStringLiteral("upd8.xml"), utf8.toUtf8(), 4);
    EXPECT_EQ(TableRows(), expected);

    // An act has its own form code.
    QString act = kUpd;
    // Just the form code differs from the first document, so equal rows show that both codes are
    // accepted for the same layout.
    act.replace(QStringLiteral("1115131"), QStringLiteral("1175014"));
    Open(QStringLiteral("act.xml"), Cp(act), 4);
    EXPECT_EQ(TableRows(), expected);
}

TEST_F(CodeImportTest, NationalDocumentGivesWholeCodesFromKiAndCdata)
{
    // Two ways to write special characters in XML: an entity that has to be decoded, and a CDATA
    // section taken as it stands.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<introduce_rf version=\"7\">\n"
                           "  <products_list>\n"
                           "    <product><ki>0104601234567890215abc&amp;defghij</ki></product>\n"
                           "    <product><ki><![CDATA[0104601234567890215bbbbbbbbbbbb\x1d"
                           "93wxyz]]></ki></product>\n"
                           "  </products_list>\n"
                           "</introduce_rf>\n";
    Open(QStringLiteral("doc.xml"), xml, 4);
    // The part from the GS on is not shown for this document, even where the file has it. With no
    // tail in any row the column is hidden.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|0104601234567890215abc&defghij|"),
                                        QStringLiteral("2|0104601234567890215bbbbbbbbbbbb|")}));
    EXPECT_EQ(Grid()->ColWidths(2), -1);
}

TEST_F(CodeImportTest, XmlWithoutCodesEmptiesTheTable)
{
    // Old rows are needed to see the difference from a refused import: here the message comes and
    // the table is emptied too, down to one blank row.
    FillOld();
    Open(QStringLiteral("none.xml"), "<?xml version=\"1.0\"?>\n<root>nothing here at all</root>\n", 4);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В выбранном файле отсутствуют коды маркировки")});
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("||")});
}

TEST_F(CodeImportTest, RefusedImportsLeaveTheTableAsItWas)
{
    const QString missing = QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing.csv"));
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    QByteArray zip("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    zip += QByteArray(2000, 'x') + QByteArray("\n\x00\x01\x02", 4) + QByteArray(100, 'y');
    // One line of 1048576 digits, far above the limit of 65536 that the message names. A good code
    // is put before it to show that earlier lines are not kept when a later one is too long.
    QByteArray longLine(1 << 20, '7');
    longLine.prepend("0104601234567890215abcdefghijkl\r\n");
    const struct {
        const char *what;
        QByteArray bytes; // empty with `useMissing`: the file is not there
        bool useMissing;
        QString message;
    } cases[] = {
        {"missing", {}, true, QStringLiteral("Не удалось открыть файл с кодами маркировки")},
        {"archive", zip, false, QStringLiteral("Не удалось открыть файл с кодами маркировки")},
        {"empty", {}, false, QStringLiteral("Открываемые файлы не содержат кодов маркировки")},
        {"short lines", "123456789012\r\n\r\n  \r\n", false,
         QStringLiteral("Открываемые файлы не содержат кодов маркировки")},
    };
    for (const auto &c : cases) {
        // The same message is expected whichever of these filters is chosen. Filter 7 is not in
        // the list because JSON files have messages of their own, checked above.
        for (const int filter : {1, 2, 3, 4, 5, 6}) {
            // Filled anew in each round, so every refusal starts from the same known row.
            FillOld();
            const QString path = c.useMissing ? missing : WriteFile(QStringLiteral("bad.csv"), c.bytes);
            Open(QStringList{path}, filter);
            EXPECT_EQ(Messages(), QStringList{c.message}) << c.what << " filter " << filter;
            ExpectOldTable();
        }
    }
    // The XML entry, filter 4, is not part of the check for long lines.
    for (const int filter : {1, 2, 3, 5, 6}) {
        FillOld();
        const QString path = Open(QStringLiteral("long.csv"), longLine, filter);
        // ASSERT, because the next lines take the first message and an empty list has none.
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages().first().contains(path)) << Messages().first().toStdString();
        EXPECT_TRUE(Messages().first().contains(QStringLiteral("65536"))) << Messages().first().toStdString();
        ExpectOldTable();
    }
}

TEST_F(CodeImportTest, TextFileLinesThatAllConvertToNothingLeaveOneEmptyRow)
{
    // Both lines are long enough to count as codes, but in cp1251 they are not valid UTF-8, so the
    // Kontur reading of filter 2 can use neither.
    Open(QStringLiteral("cp1251.csv"), Cp(QStringLiteral("Код номер один\tГТИН\tИмя\r\nКод номер два\tГТИН\tИмя\r\n")),
         2);
    EXPECT_TRUE(Messages().isEmpty());
    // This is no refusal: no message appears, and the table takes the five Kontur columns with one
    // blank row. The label count follows that row and shows 1, not 0.
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("||||")});
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("1"));
}

} // namespace
