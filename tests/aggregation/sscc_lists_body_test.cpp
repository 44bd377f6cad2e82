/*
 * Checks the rules behind SSCC codes and packages: which input is accepted, which codes a range
 * yields, how a list is saved, how statuses are judged, and how items are divided, written to a
 * workbook and picked for labels. Tables are StringTable objects whose cells are addressed column
 * first, then row. Once divided, a table holds the item in column 1, its package in column 2 and
 * the tail in column 3, and the workbook step relies on that shape. A check's problem converts to
 * true when the input is refused.
 */
#include "aggregation/aggregation_captions.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/packaging_checks.h"
#include "aggregation/core/sscc.h"
#include "aggregation/core/sscc_lists_body.h"
#include "codes/core/xlsx_reader.h"
#include "codes/workbook_look.h"
#include "core/string_table.h"
#include "support/form_check_expect.h"
#include "support/test_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aggregation;

namespace {

const QString kGcpLength = QStringLiteral("Номер предприятия (GCP) должен содержать от 8 до 10 цифр");
const QString kGcpDigits = QStringLiteral("Номер GCP должен состоять только из цифр");
const QString kStartNeeded = QStringLiteral("Введите номер, с которого пойдет нумерация SSCC");
// One separator opens the tail and another parts its two fields, so the item codes themselves
// carry none.
const QString kTail = kGs + QStringLiteral("91EE10") + kGs + QStringLiteral("92abc=");

// Pads n with zeros to three digits, so item 7 ends in "abc007". The differing endings let a test
// see that each item kept its row.
QString ListItem(int n)
{
    return QStringLiteral("0104600000000015215abc%1").arg(n, 3, 10, QLatin1Char('0'));
}

// `rows` item codes with their tails in column 2, as a code file loads them.
StringTable ListItems(int rows)
{
    StringTable t(3, rows);
    for (int r = 0; r < rows; ++r)
        t.SetRows(r, {QString::number(r + 1), ListItem(r), kTail});
    return t;
}

// One input with its expected outcome. A refused case fills the message and the flags; a passing
// case leaves the message empty and gives the prefix and start number instead.
struct ParamsCase {
    const char *name;
    SsccParamsInput in;
    QString message; // empty: passes
    const char *control = "";
    bool paint = false;
    bool resetNumber = false;
    QString gcp{};
    int start = 0;
};

} // namespace

// The third input field is true for a division and false for a generation. A division trims, so "
// 4607001 " counts as 7 digits and fails on length. A generation does not: "46070012 " has 9
// characters, passes the length test and fails on its blank as a non-digit. An accepted prefix is
// filled up with zeros on the right to ten digits, 46070012 becoming 4607001200.
TEST(SsccParamsCheck, RefusesAPrefixOrStartNumberAndPadsThePrefix)
{
    // A bad prefix asks for paint, a bad start number for a reset. The start number's field is
    // named in a division but not in a generation.
    const ParamsCase cases[] = {
        {"7 digits", {"4607001", "1", false}, kGcpLength, "edGCP", true},
        {"11 digits", {"46070012345", "1", false}, kGcpLength, "edGCP", true},
        {"7 digits between blanks", {" 4607001 ", "1", true}, kGcpLength, "edGCP", true},
        {"letters", {"46070A12", "1", false}, kGcpDigits, "edGCP", true},
        {"generation tests the prefix as typed", {"46070012 ", "1", false}, kGcpDigits, "edGCP", true},
        {"division trims the prefix", {" 46070012 ", "1", true}, {}, "", false, false, "4607001200", 1},
        {"8 digits padded", {"46070012", "41", false}, {}, "", false, false, "4607001200", 41},
        {"10 digits kept", {"4607001234", "7", false}, {}, "", false, false, "4607001234", 7},
        {"start 0 in a generation", {"46070012", "0", false}, kStartNeeded, "", false, true},
        {"empty start in a division", {"46070012", "", true}, kStartNeeded, "edNmSSCC", false, true},
        {"start no number", {"46070012", "4x", true}, kStartNeeded, "edNmSSCC", false, true},
        {"division trims the start", {"46070012", " 12 ", true}, {}, "", false, false, "4607001200", 12},
    };
    for (const ParamsCase &c : cases) {
        const SsccParamsCheck check = CheckSsccParams(c.in);
        // A refused case ends here, as its prefix and start number carry no expectation.
        if (ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop)) {
            EXPECT_EQ(check.paint, c.paint) << c.name;
            EXPECT_EQ(check.resetNumber, c.resetNumber) << c.name;
            continue;
        }
        EXPECT_EQ(check.gcp, c.gcp) << c.name;
        EXPECT_EQ(check.start, c.start) << c.name;
    }
}

TEST(SsccCountChecks, TakePositiveNumbersOnly)
{
    const QString countNeeded = QStringLiteral("Введите количество кодов, которые нужно сгенерировать");
    const QString sizeNeeded = QStringLiteral("Введите количество, которое будет в каждой упаковке");
    struct Case {
        QString typed;
        int count; // 0: refused
    } const cases[] = {{"3", 3}, {"10", 10}, {"0", 0}, {"", 0}, {"x", 0}, {"-2", 0}, {"99999", 99999}};
    for (const Case &c : cases) {
        const CountCheck count = CheckSsccCount(c.typed);
        // The size check is told which field to name in its problem, because sizes are typed in
        // more than one: edDivKitu here, edDivSScc below.
        const CountCheck size = CheckPackageSize(c.typed, "edDivKitu");
        EXPECT_EQ(count.count, c.count) << c.typed.toStdString();
        EXPECT_EQ(size.count, c.count) << c.typed.toStdString();
        if (c.count > 0) {
            EXPECT_FALSE(count.problem);
            EXPECT_FALSE(size.problem);
            continue;
        }
        // Zero, empty, lettered and negative input share one message per check. The count check
        // names no control.
        ExpectFirstProblem(count.problem, "count " + c.typed.toStdString(), countNeeded, "", FormProblem::Kind::Stop);
        ExpectFirstProblem(size.problem, "size " + c.typed.toStdString(), sizeNeeded, "edDivKitu",
                           FormProblem::Kind::Stop);
    }
    // The package size is read trimmed.
    EXPECT_EQ(CheckPackageSize(QStringLiteral(" 10 "), "edDivSScc").count, 10);
}

// The last number is start + count - 1 and may reach 999999: 999990 with 10 codes ends there,
// while 11 codes would end at 1000000. A count of 0 uses no number and passes.
TEST(SsccRangeCheck, RefusesALastNumberBeyondSixDigits)
{
    EXPECT_FALSE(CheckSsccRange(999999, 1));
    EXPECT_FALSE(CheckSsccRange(999990, 10));
    EXPECT_FALSE(CheckSsccRange(1, 0));
    const FormCheck beyond = CheckSsccRange(999990, 11);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->message, kSsccSerialExhausted);
    EXPECT_EQ(beyond->control, QStringLiteral("edNmSSCC"));
    // The start itself is already past six digits, so even a single code is refused.
    EXPECT_TRUE(CheckSsccRange(1000000, 1));
}

// The first 19 characters are "00", extension 3, the padded prefix 4607001200 and the serial in
// six digits, 000041 to 000043, so i + 1 supplies the last serial digit. The twentieth is the
// check digit, which the comparison with ComposeSscc covers.
TEST(SsccList, RunsOverTheRangeWithSixDigitNumbers)
{
    const QStringList codes = SsccRange(3, QStringLiteral("46070012"), 41, 3);
    ASSERT_EQ(codes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(codes[i].size(), 20);
        EXPECT_EQ(codes[i].left(19), QStringLiteral("003460700120000004%1").arg(i + 1)) << i;
        EXPECT_EQ(codes[i], ComposeSscc(3, QStringLiteral("46070012"), 41 + i));
    }
    // The serial starts at index 13, after 2 + 1 + 10 characters, and 999999 fills all six places.
    EXPECT_EQ(SsccRange(0, kGcp, 999999, 1).value(0).mid(13, 6), QStringLiteral("999999"));
}

TEST(SsccList, FileIsNamedByCountAndTimeWithItsLinesEndedByCrLf)
{
    // The moment is passed in instead of read from the clock, which makes the file name
    // predictable and lets two saves share one second.
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(SsccListFileName(3, at), QStringLiteral("SSCC_3шт_04.03.2026_05.06.07.txt"));
    EXPECT_EQ(SsccListText({QStringLiteral("a"), QStringLiteral("b")}), QByteArray("a\r\nb\r\n"));

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("SSCC"));
    const QStringList codes = SsccRange(0, kGcp, 1, 2);
    const SsccListSaved first = SaveSsccList(folder, codes, at);
    // The same code twice keeps the count at 2, and with it the base name, while the text differs
    // from the first list. An overwritten file would therefore show in the comparisons below.
    const SsccListSaved second = SaveSsccList(folder, codes.mid(0, 1) + codes.mid(0, 1), at);
    ASSERT_FALSE(first.path.isEmpty());
    ASSERT_FALSE(second.path.isEmpty());
    // Two lists of one second never share a file.
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("SSCC_2шт_04.03.2026_05.06.07.txt"));
    EXPECT_TRUE(second.path.endsWith(QStringLiteral(".txt")));
    // Whatever makes the name unique must go before the extension, not behind the complete name.
    EXPECT_FALSE(second.path.endsWith(QStringLiteral(".txt.txt")));
    // Read after the second save, so it also shows that the first list was left alone.
    EXPECT_EQ(ReadAll(first.path), SsccListText(codes));
    EXPECT_EQ(ReadAll(second.path), SsccListText(codes.mid(0, 1) + codes.mid(0, 1)));
    EXPECT_EQ(first.message, QStringLiteral("Сгенерированные SSCC-коды успешно сохранены в файл:\r\n") + first.path);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

TEST(SsccList, FolderThatCannotBeMadeIsTold)
{
    QTemporaryDir dir;
    // A file where the folder should be.
    const QString blocked = dir.filePath(QStringLiteral("SSCC"));
    // Opening for writing creates the file, and while it holds the name no directory can be made
    // there.
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const SsccListSaved saved = SaveSsccList(blocked, {QStringLiteral("x")}, QDateTime(QDate(2026, 1, 1), QTime()));
    // An empty path is how the caller learns that nothing was saved.
    EXPECT_TRUE(saved.path.isEmpty());
    EXPECT_EQ(saved.message, QStringLiteral("У Вас не достаточно прав для сохранения кодов в папке с программой\r\n"
                                            "Сохраните их самостоятельно в другом месте"));
}

// A code is free when status and note fit together: "НЕ НАЙДЕН" with the note in column 5, where
// blanks around it do not matter, or "ERROR" with the note in column 4. The same note in the wrong
// column leaves the code used. The return value counts the used codes.
TEST(SsccStatusJudgement, FreesOnlyCodesTheSystemDoesNotKnow)
{
    struct Case {
        const char *name;
        QStringList row; // columns 0 .. 5
        bool used;
        QStringList relabelled; // columns 3 .. 5 after the judgement with relabelling
    } const cases[] = {
        {"not found",
         {"1", "c", "", "НЕ НАЙДЕН", "", " КМ/КИ не найден "},
         false,
         {"СВОБОДЕН", "", "SSCC можно использовать"}},
        {"error not found",
         {"1", "c", "", "ERROR", "КМ/КИ не найден", ""},
         false,
         {"СВОБОДЕН", "SSCC можно использовать", ""}},
        {"not found, note in the other column",
         {"1", "c", "", "НЕ НАЙДЕН", "КМ/КИ не найден", ""},
         true,
         {"НЕ НАЙДЕН", "КМ/КИ не найден", ""}},
        {"error, other note", {"1", "c", "", "ERROR", "Нет доступа", ""}, true, {"ERROR", "Нет доступа", ""}},
        {"applied", {"1", "c", "", "APPLIED", "", ""}, true, {"APPLIED", "", ""}},
    };
    for (const Case &c : cases) {
        // Relabelling must not change the count, only the texts of a free row. Each pass builds
        // its own table, so rewritten texts do not reach the next judgement.
        for (const bool relabel : {false, true}) {
            StringTable t(6, 1);
            t.SetRows(0, c.row);
            EXPECT_EQ(JudgeSsccStatuses(t, relabel), c.used ? 1 : 0) << c.name;
            const QStringList after = t.Rows(0).mid(3);
            EXPECT_EQ(after, relabel ? c.relabelled : c.row.mid(3)) << c.name << " relabel " << relabel;
        }
    }
    EXPECT_EQ(SsccCheckMessage(0), QStringLiteral("Все коды доступны для создания упаковок"));
    EXPECT_EQ(SsccCheckMessage(2), QStringLiteral("В таблице присутствую коды, которые уже использованы\r\n"
                                                  "Всего 2 шт. Удалите эти коды из таблицы и добавьте новые"));
}

// Rows 0 to 9, 10 to 19 and 20 to 24 get the serials 41, 42 and 43. The package code takes column
// 2 and the tail moves from there to column 3, which is why the table grows from three columns to
// four.
TEST(PackageDivision, TwentyFiveItemsByTenMakeThreePackagesTheLastOfFive)
{
    StringTable t = ListItems(25);
    EXPECT_EQ(PackageCount(25, 10), 3);
    const QStringList codes = DivideIntoPackages(t, 10, 0, kGcp, 41);
    EXPECT_EQ(codes, SsccRange(0, kGcp, 41, 3));
    ASSERT_EQ(t.ColCount(), 4);
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(t.Cells(1, r), ListItem(r));
        // Integer division maps a row to its package: row 24 gives 24 / 10 = 2, the last code.
        EXPECT_EQ(t.Cells(2, r), codes[r / 10]) << r;
        EXPECT_EQ(t.Cells(3, r), kTail) << r;
    }
    EXPECT_EQ(t.Cols(2).count(codes[2]), 5);

    // A second division replaces the packages and keeps the tails moved before.
    const QStringList again = DivideIntoPackages(t, 20, 0, kGcp, 44);
    // 25 items by 20 need two packages, of 20 and 5. Column 2 now holds packages, so moving it
    // again would put old package codes over the tails.
    EXPECT_EQ(again, SsccRange(0, kGcp, 44, 2));
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(t.Cells(2, r), again[r / 20]) << r;
        EXPECT_EQ(t.Cells(3, r), kTail) << r;
    }
}

// A started package counts as a whole one: 11 items by 10 give 2, 5 by 100 give 1, and no items
// give 0. These tables have no tails, so column 3 must read empty after the division.
TEST(PackageDivision, ItemsWithoutTailsAndSizesAroundTheRowCount)
{
    struct Case {
        int rows, size;
        qint64 packages;
    } const cases[] = {{1, 1, 1}, {10, 10, 1}, {11, 10, 2}, {3, 1, 3}, {5, 100, 1}};
    for (const Case &c : cases) {
        StringTable t(2, c.rows);
        for (int r = 0; r < c.rows; ++r)
            t.SetRows(r, {QString::number(r + 1), ListItem(r)});
        EXPECT_EQ(PackageCount(c.rows, c.size), c.packages);
        EXPECT_EQ(DivideIntoPackages(t, c.size, 1, kGcp, 1).size(), c.packages) << c.rows << "/" << c.size;
        for (int r = 0; r < c.rows; ++r)
            EXPECT_TRUE(t.Cells(3, r).isEmpty());
    }
    EXPECT_EQ(PackageCount(0, 10), 0);
}

// The workbook takes columns 1 to 3 and leaves out the row number before them, so its first column
// is the item. Three items come back as three rows: there is no heading row.
TEST(PackagingWorkbook, ReadsBackAsItemPackageAndTail)
{
    StringTable t = ListItems(3);
    DivideIntoPackages(t, 2, 0, kGcp, 1);
    t.SetColCount(5); // a status column stays out of the workbook
    t.SetCells(4, 0, QStringLiteral("status"));
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("p.xlsx"));
    QString error;
    ASSERT_TRUE(WritePackagingWorkbook(book, t, 260, 40, &error)) << error.toStdString();

    EXPECT_EQ(ReadXlsxSheetTitles(book).titles, QStringList{QStringLiteral("Описания упаковок")});
    const XlsxReadResult read = ReadXlsxFirstSheet(book);
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    EXPECT_EQ(read.sheet.colCount, 3);
    EXPECT_EQ(read.sheet.rowCount, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(read.sheet.cells.Cells(0, r), ListItem(r));
        EXPECT_EQ(read.sheet.cells.Cells(1, r), t.Cells(2, r));
        // XML 1.0 cannot hold the separator character, so it comes back as the text _x001D_ and is
        // turned into kGs again before the comparison.
        EXPECT_EQ(read.sheet.cells.Cells(2, r).replace(QStringLiteral("_x001D_"), kGs), kTail);
    }
    // The widths passed in were 260 and 40; the second comes out as 100.
    EXPECT_EQ(ColumnPixels(book), (QList<int>{260, 100}));
    // C3 is the last cell of the three by three block, so the borders reach its end.
    EXPECT_EQ(LookOf(book, "C3").thinSides, 4);
    EXPECT_STREQ(WorkbookPart(book, QStringLiteral("docProps/app.xml")).Node("//Company").child_value(), "Korvana");
    const WorkbookPart sheet(book, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("paperSize").value(), "9");
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("orientation").value(), "landscape");
}

// The flag picks the source: true takes the packages of column 2, once each here, and false takes
// a plain list from column 1. Text of another length, such as "0123", is skipped.
TEST(SsccLabelCodes, OneLabelPerPackageOfEighteenOrTwentyCharacters)
{
    const QString a = ComposeSscc(0, kGcp, 1), b = ComposeSscc(0, kGcp, 2);
    StringTable packaging(3, 6);
    const QString column2[] = {a, a, a, b, b, QStringLiteral("0123")};
    for (int r = 0; r < 6; ++r)
        packaging.SetRows(r, {QString::number(r + 1), ListItem(r), column2[r]});
    EXPECT_EQ(SsccLabelCodes(packaging, true), (QStringList{a, b}));
    // Column 1 holds items: nothing to print there.
    EXPECT_TRUE(SsccLabelCodes(packaging, false).isEmpty());

    StringTable list(2, 4);
    list.SetRows(0, {"1", a});
    // Without its "00" this code has 18 digits, and the blanks must be trimmed before its length
    // is judged.
    list.SetRows(1, {"2", QStringLiteral(" ") + b.mid(2) + QStringLiteral(" ")});
    list.SetRows(2, {"3", a});
    // With 19 characters this is one short of a full code and yields no label.
    list.SetRows(3, {"4", b.left(19)});
    // A list prints every code, a repeat too; 18 digits get their "00".
    EXPECT_EQ(SsccLabelCodes(list, false), (QStringList{a, b, a}));
}
