/*
 * Exports the code table to text lists and workbooks, reads workbooks back, and checks the results
 * down to bytes, cell looks and file permissions. The tests queue answers for the scripted
 * dialogs, fire the same menu items and buttons a user would, then compare the files, the grids,
 * the status bar and the logged dialogs. Data goes from the code grid to a file and, in the import
 * tests, from the file back to the grid and its titles. The dialog log is shared by all steps of a
 * test, so it is cleared before a step whose messages or first dialog are checked alone.
 */
#include "codes/code_table.h"
#include "codes_test.h"
#include "labels/label_print_page.h"
#include "support/test_text.h"
#include "workbook_look.h"

#include "codes/core/code_list.h"
#include "codes/core/xlsx_writer.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "platform/ini_file.h"
#include "support/file_size_limit.h"
#include "widgets/busy.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include <filesystem>

namespace {

// The order of the entries matters: the tests pick a format by its place counted from 1, so 1 is
// plain CSV, 2 is text, 3 is the workbook and 4 is the escaped CSV.
const QString kCodeListFilter = QStringLiteral(
    "CSV ( разделители запятые ) (*.csv)|*.csv|Текстовый файл (*.txt)|*.txt|Таблица в формате Exсel (*.xlsx)|*.xlsx|"
    "Экранированный файл для киргизии (*.csv)|*.csv");
// Comes first when the file cannot be read as a workbook, with kNotOpened after it; a readable
// workbook without sheets gives kNotOpened alone.
const QString kBroken = QStringLiteral("Ошибка: файл повреждён или не является книгой Excel (xlsx)");
const QString kNotOpened = QStringLiteral("Ошибка! Не удалось открыть файл с данными Excel");

// Adds an output folder and short forms of the export and import commands to the running program.
// Its Messages() hides the base class's one, since these commands report through another kind of
// dialog.
class TableExportTest : public CodesTest
{
protected:
    // The base SetUp has to come first: it starts the program and sets m, which the last line
    // uses. The number put into INN_CZ reappears in the file names that the save dialogs propose.
    void SetUp() override
    {
        CodesTest::SetUp();
        out = QDir(TempProgramHome::Path()).filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        m->INN_CZ->setText(QStringLiteral("7707083893"));
    }

    QString Out(const QString &name) const { return out + QLatin1Char('/') + name; }

    // The code-list export as the user makes it: Ctrl+S, a file, a format.
    void SaveCodes(const QString &file, int filterIndex)
    {
        // Both answers are queued before the trigger, because the dialog takes them while the
        // action runs. An answer queued later would be left for the next dialog.
        dialogs->QueueFile(file);
        dialogs->QueueFilterIndex(filterIndex);
        m->nSaveKM->trigger();
    }

    void Import(const QString &file)
    {
        dialogs->QueueFile(file);
        m->Excel1->trigger();
    }

    // The result messages (asked through the centred message dialog), without the file dialogs.
    QStringList Messages() const { return dialogs->Texts(QStringLiteral("ask")); }

    // Opens the settings file anew on each call, so it returns what the program has stored by then
    // and not a value kept from before.
    static QString Setting(const SettingKey &key)
    {
        TIniFile ini(SettingsFileName());
        return ReadSetting(ini, key);
    }

    // The full path of the output folder, without a slash at its end. One test compares the whole
    // listing of this folder, so helper files must not be left in it there.
    QString out;
};

// Exports one table five times, changing the format and the cut-tail box, and compares whole files
// byte by byte. An empty code still takes a line of its own, so line n of the file stays row n of
// the table.
TEST_F(TableExportTest, CodeListsHoldOneLinePerRowInEachTextFormat)
{
    // The rows cover a tail, an empty code, a quote, a comma and Cyrillic letters. The last one
    // shows the encoding: "код" is expected as the three bytes EA EE E4, which is Windows-1251 and
    // not UTF-8.
    const QStringList codes = {QStringLiteral("0104600000000000215abc") + kGs + "93dGVz", QString(),
                               QStringLiteral("010460000000000021\"q"),
                               QStringLiteral("0104600000000000215a,b") + kGs + "93zz", QStringLiteral("код")};
    struct Case {
        int filterIndex;
        bool cutTail;
        const char *file;
        QByteArray expected;
    };
    // The literals are split after \x1d because a hex escape in C++ takes every hex digit that
    // follows; "\x1d93d" would be read as one number. Of the two formats with quotes in the data,
    // only index 4 wraps and doubles them: 21"q becomes "21""q".
    const Case cases[] = {
        {1, false, "codes.csv",
         "0104600000000000215abc\x1d"
         "93dGVz\r\n\r\n010460000000000021\"q\r\n0104600000000000215a,b\x1d"
         "93zz\r\n"
         "\xea\xee\xe4\r\n"},
        {2, true, "codes.txt",
         "0104600000000000215abc\r\n\r\n010460000000000021\"q\r\n0104600000000000215a,b\r\n\xea\xee\xe4\r\n"},
        {2, false, "tails.txt",
         "0104600000000000215abc\x1d"
         "93dGVz\r\n\r\n010460000000000021\"q\r\n0104600000000000215a,b\x1d"
         "93zz\r\n"
         "\xea\xee\xe4\r\n"},
        {4, false, "escaped.csv",
         "0104600000000000215abc\x1d"
         "93dGVz\r\n\r\n\"010460000000000021\"\"q\"\r\n"
         "\"0104600000000000215a,b\x1d"
         "93zz\"\r\n\xea\xee\xe4\r\n"},
        {4, true, "escaped-cut.csv",
         "0104600000000000215abc\r\n\r\n\"010460000000000021\"\"q\"\r\n\"0104600000000000215a,b\"\r\n\xea\xee\xe4\r\n"},
    };
    // Written before the first export, so the dialog is expected to open in this folder. The
    // exports also go there, which keeps the expected folder the same for all cases.
    WriteSettings(QStringLiteral("[Application]\nPathSaveCsv=") + out + "\n");
    FillCodes(codes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        dialogs->Clear();
        // With the box checked, the line ends before the first GS: 0104600000000000215abc, without
        // GS and 93dGVz.
        m->tsPrint->cbTail->setChecked(c.cutTail);
        SaveCodes(Out(c.file), c.filterIndex);
        EXPECT_EQ(ReadAll(Out(c.file)), c.expected);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Коды маркировки сохранены в файл  ") + Out(c.file)});
        ASSERT_FALSE(dialogs->Log().isEmpty());
        const ScriptedDialogs::Shown &dialog = dialogs->Log().first();
        EXPECT_EQ(dialog.kind, QStringLiteral("save"));
        EXPECT_EQ(dialog.filter, kCodeListFilter);
        // This is the format the dialog was opened with, not the one picked in it: it stays 1 in
        // the cases that answer 2 or 4.
        EXPECT_EQ(dialog.filterIndex, 1);
        EXPECT_EQ(dialog.dir, out);
        EXPECT_EQ(dialog.fileName, QStringLiteral("Коды маркировки Korvana ИНН 7707083893"));
    }
    // The table stays as it was.
    EXPECT_EQ(Column(1).size(), 5);
    // The last case ran with cut tails, so a tail still present here shows that cutting affects
    // the file and not the grid.
    EXPECT_EQ(Grid()->Cells(2, 0), kGs + "93dGVz");
}

// Gives names without an extension and expects the one of the chosen format: "list" with index 2
// becomes list.txt, "book" with 3 book.xlsx, "plain" with 1 plain.csv. The setting holds the
// folder alone, without the file name.
TEST_F(TableExportTest, TheChosenFolderIsRememberedAndANameWithoutExtensionGetsTheFormats)
{
    FillCodes({QStringLiteral("0104600000000000215abc")});
    const QString sub = Out(QStringLiteral("Папка"));
    QDir().mkpath(sub);
    SaveCodes(sub + QStringLiteral("/list"), 2);
    EXPECT_EQ(ReadAll(sub + QStringLiteral("/list.txt")), QByteArray("0104600000000000215abc\r\n"));
    EXPECT_EQ(Setting(keys::PathSaveCsv), sub);
    SaveCodes(sub + QStringLiteral("/book"), 3);
    EXPECT_TRUE(QFileInfo::exists(sub + QStringLiteral("/book.xlsx")));
    SaveCodes(sub + QStringLiteral("/plain"), 1);
    EXPECT_TRUE(QFileInfo::exists(sub + QStringLiteral("/plain.csv")));
    // The next export starts in that folder.
    dialogs->Clear();
    // An empty file name acts as a dialog closed without a choice. The single log entry is the
    // dialog itself, so no result message followed it.
    SaveCodes(QString(), 1);
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log().first().dir, sub);
}

TEST_F(TableExportTest, TheEscapedListQuotesOnlyWhatNeedsIt)
{
    struct Case {
        QString code;
        QString line;
    };
    // One quote at the start, 149 x, one quote in the middle and 149 y make 300 characters.
    // Escaping doubles the two quotes and adds an outer pair, so the line has 304 characters and
    // begins with three quotes.
    const QString longCode =
        QStringLiteral("\"") + QString(149, QLatin1Char('x')) + "\"" + QString(149, QLatin1Char('y'));
    ASSERT_EQ(longCode.size(), 300);
    const Case cases[] = {
        {QStringLiteral("0104600000000000215abc"), QStringLiteral("0104600000000000215abc")},
        {QStringLiteral("01046000\"00000215"), QStringLiteral("\"01046000\"\"00000215\"")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {longCode,
         QStringLiteral("\"\"\"") + QString(149, QLatin1Char('x')) + "\"\"" + QString(149, QLatin1Char('y')) + "\""},
    };
    QStringList codes;
    QByteArray expected;
    for (const Case &c : cases) {
        codes << c.code;
        expected += c.line.toLatin1() + "\r\n";
    }
    FillCodes(codes);
    SaveCodes(Out(QStringLiteral("kg.csv")), 4);
    EXPECT_EQ(ReadAll(Out(QStringLiteral("kg.csv"))), expected);

    // DoubleQuotes only doubles the quotes and adds no outer pair; the wrapping seen in the file
    // is done elsewhere. The last text has three quotes, so it grows from 5 to 8 characters.
    EXPECT_EQ(DoubleQuotes(QString()), QString());
    EXPECT_EQ(DoubleQuotes(QStringLiteral("\"")), QStringLiteral("\"\""));
    EXPECT_EQ(DoubleQuotes(QStringLiteral("a\"\"b\"")), QStringLiteral("a\"\"\"\"b\"\""));
}

// Makes the write fail halfway in each format and checks that the earlier file survives with its
// content. This needs an old file in place before each export and a listing of the folder after
// it.
TEST_F(TableExportTest, AFailedSaveLeavesTheOldFileAndNoTemporary)
{
    QStringList codes;
    // 300 lines of some 30 bytes or more come to about 9000 bytes, far past the limit of 2048 set
    // below. With only a few codes the text lists would fit and nothing would fail.
    for (int i = 0; i < 300; ++i)
        codes << QStringLiteral("01046000000000002155%1").arg(i, 8, 10, QLatin1Char('0')) + kGs + "93dGVz";
    FillCodes(codes);
    struct Case {
        const char *file;
        int filterIndex; // 0: the table workbook
        QString message;
    };
    // A message that ends in a space is only the beginning of the expected text: the path and the
    // reason are added to it below. The text lists' message is complete as it stands.
    const Case cases[] = {
        {"list.csv", 1, QStringLiteral("Ошибка создания файла")},
        {"list.txt", 2, QStringLiteral("Ошибка создания файла")},
        {"codes.xlsx", 3, QStringLiteral("Не удалось сохранить таблицу в файл ")},
        {"table.xlsx", 0, QStringLiteral("Не удалось сохранить таблицу в файл ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = Out(c.file);
        // The old file is written before the limit is set, and the limit's block ends before the
        // checks, so only the export runs under it.
        WriteFile(QStringLiteral("out/") + c.file, "old");
        dialogs->Clear();
        {
            // A disk that fills up after 2 KiB.
            FileSizeLimit full(2048);
            // Index 0 is no entry of the code-list dialog. It selects the button that saves the
            // whole table, whose dialog is given a file and no format.
            if (c.filterIndex) {
                SaveCodes(file, c.filterIndex);
            } else {
                dialogs->QueueFile(file);
                m->sbSaveXlsx->click();
            }
        }
        // A workbook's failure says why, in the program's words.
        const QString expected = c.message.endsWith(QLatin1Char(' '))
                                     ? c.message + file + QStringLiteral("\r\nНедостаточно места на диске.")
                                     : c.message;
        EXPECT_EQ(Messages(), QStringList{expected});
        EXPECT_EQ(ReadAll(file), QByteArray("old"));
        // Hidden files are listed too, so a leftover temporary with a leading dot would also be
        // noticed.
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(c.file)});
        // The next case expects its own file alone in the folder, so this one has to go.
        QFile::remove(file);
    }
    // A folder that does not exist.
    dialogs->Clear();
    SaveCodes(Out(QStringLiteral("missing/list.csv")), 1);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Ошибка создания файла")});
    // The export must not create the folder on its own: a missing folder is reported as a failure.
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("missing"))));
}

// Saves five rows and gets three back: the code without a tail and the empty one are written as
// cells but skipped by the import, and the remaining rows are numbered again from 1 to 3.
TEST_F(TableExportTest, ACodeWorkbookReadsBackAsTheCodesWithTails)
{
    const QStringList codes = {
        QStringLiteral("0104600000000000215abc") + kGs + "93dGVz",
        QStringLiteral("0104600000000000215abd") + kGs + "91EE11" + kGs + "92tail",
        QStringLiteral("0104600000000000215notail"),
        QString(),
        QStringLiteral("0104600000000000215abe") + kGs + "93zz",
    };
    FillCodes(codes);
    // Code and tail share column A in the workbook, so its width is the sum of both grid columns.
    // It is taken before the import refills the table.
    const int width = Grid()->ColWidths(1) + Grid()->ColWidths(2);
    const QString file = Out(QStringLiteral("codes.xlsx"));
    SaveCodes(file, 3);
    ASSERT_EQ(Messages(), QStringList{QStringLiteral("Коды маркировки сохранены в файл  ") + file});

    // Inside the workbook: one sheet, column A, GS as "_x001D_", bordered cells, A4 landscape.
    const WorkbookPart book(file, QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(book.doc.select_nodes("//sheet").size(), 1u);
    EXPECT_STREQ(book.Node("//sheet").attribute("name").value(), "Коды маркировки");
    const QByteArray sheetXml = ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // XML 1.0 does not allow the character 0x1D, so it is stored as the escape _x001D_, and a raw
    // one must not appear in the sheet.
    EXPECT_TRUE(sheetXml.contains("0104600000000000215abd_x001D_91EE11_x001D_92tail"));
    EXPECT_FALSE(sheetXml.contains('\x1d'));
    const WorkbookPart sheet(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("paperSize").value(), "9");
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("orientation").value(), "landscape");
    EXPECT_EQ(sheet.doc.select_nodes("//c[not(starts-with(@r, 'A'))]").size(), 0u);
    // Five cells for five rows: the empty code has its cell too, and there is no title row.
    EXPECT_EQ(sheet.doc.select_nodes("//c").size(), 5u);
    EXPECT_EQ(ColumnPixels(file), QList<int>{width});
    // A1 is a code and not a title, so it is not bold; A4 is the empty code, which is bordered
    // like the others.
    for (const char *ref : {"A1", "A4"}) {
        const CellLook look = LookOf(file, ref);
        EXPECT_EQ(look.thinSides, 4) << ref;
        EXPECT_FALSE(look.bold) << ref;
    }

    // Empties the table first, so that the rows checked below can only come from the file.
    m->btnClear->click();
    dialogs->Clear();
    // Differs from the folder of the imported file on purpose: the dialog has to open here, and
    // afterwards the setting has to hold the file's folder.
    WriteSettings(QStringLiteral("[Application]\nPathReadXls=") + TempProgramHome::Path() + "\n");
    Import(file);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    ASSERT_FALSE(dialogs->Log().isEmpty());
    const ScriptedDialogs::Shown &dialog = dialogs->Log().first();
    EXPECT_EQ(dialog.kind, QStringLiteral("open"));
    EXPECT_EQ(dialog.text, QStringLiteral("Выбор файла для печати этикеток"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Файлы для печати этикеток из Excel(*.xlsx)|*.xlsx"));
    EXPECT_EQ(dialog.dir, TempProgramHome::Path());
    EXPECT_EQ(Setting(keys::PathReadXls), out);

    EXPECT_EQ(Grid()->ColCount(), 3);
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (QStringList{"0104600000000000215abc", "0104600000000000215abd", "0104600000000000215abe"}));
    // The split is made at the first GS, which stays at the head of the tail; a later GS remains
    // inside it.
    EXPECT_EQ(Column(2), (QStringList{kGs + "93dGVz", kGs + "91EE11" + kGs + "92tail", kGs + "93zz"}));
    EXPECT_EQ(Titles()->Rows(0), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                              QStringLiteral("Ключ и код проверки")}));
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), file);
    EXPECT_EQ(m->sBar->toolTip(), file);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_FALSE(m->btnClear->isHidden());
}

// Shows how the import tells a code workbook from a table: a GS in the third line is too late, one
// in the second is enough. Read as a table, the first line becomes the title and the rest fill
// column 0.
TEST_F(TableExportTest, ACodeWorkbookWhoseFirstCodesHaveNoTailReadsAsATable)
{
    FillCodes({QStringLiteral("0104600000000000215aaa"), QStringLiteral("0104600000000000215bbb"),
               QStringLiteral("0104600000000000215ccc") + kGs + "93zz"});
    const QString file = Out(QStringLiteral("codes.xlsx"));
    // Saved before the box is checked, so this file keeps its one tail; the one saved next has
    // none.
    SaveCodes(file, 3);
    // Cut tails: not one line holds a GS.
    m->tsPrint->cbTail->setChecked(true);
    const QString cut = Out(QStringLiteral("cut.xlsx"));
    SaveCodes(cut, 3);

    Import(file);
    EXPECT_EQ(Titles()->Cells(0, 0), QStringLiteral("0104600000000000215aaa"));
    // In a table the escape is not turned back into GS, so the cell holds the seven characters
    // _x001D_ as text.
    EXPECT_EQ(Column(0), (QStringList{"0104600000000000215bbb", "0104600000000000215ccc_x001D_93zz"}));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));

    Import(cut);
    EXPECT_EQ(Titles()->Cells(0, 0), QStringLiteral("0104600000000000215aaa"));
    EXPECT_EQ(Column(0), (QStringList{"0104600000000000215bbb", "0104600000000000215ccc"}));

    // A tail in the second line is enough for a code workbook.
    m->tsPrint->cbTail->setChecked(false);
    FillCodes({QStringLiteral("0104600000000000215aaa"), QStringLiteral("0104600000000000215bbb") + kGs + "93yy",
               QStringLiteral("0104600000000000215ccc")});
    SaveCodes(file, 3);
    Import(file);
    // As a code workbook the same kind of list keeps only rows with a tail, so one of the three
    // codes is left.
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("0104600000000000215bbb")});
    EXPECT_EQ(Column(2), QStringList{kGs + "93yy"});
}

// Saves a table of five columns with titles, inspects the workbook, and reads it back. Titles and
// cells return as they were, apart from the tail that gets its separators back and the GS in
// column 4 that returns as its escape.
TEST_F(TableExportTest, ATableWorkbookReadsBackWithItsTitlesAndTheTailsSeparators)
{
    FillCodes({QStringLiteral("0104600000000000215abc") + kGs + "93dGVz", QStringLiteral("0104600000000000215abd"),
               QStringLiteral("0104600000000000215abe"), QStringLiteral("0104600000000000215abf")});
    StringGrid *g = Grid();
    g->SetColCount(5);
    g->SetCells(2, 1, QStringLiteral("91EE1192tail")); // a tail that lost its separators
    g->SetCells(2, 2, QStringLiteral("91shorty"));     // 8 characters: left alone
    g->SetCells(4, 0, QStringLiteral("Обувь"));
    g->SetCells(4, 1, QStringLiteral("a") + kGs + "b"); // another column keeps its escape
    Titles()->SetColCount(5);
    const QStringList titles = {QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                QStringLiteral("Ключ и код проверки"), QStringLiteral("Статус"),
                                QStringLiteral("Наименование (Pr3)")};
    for (int c = 0; c < 5; ++c)
        Titles()->SetCells(c, 0, titles[c]);
    m->Codes().CorrektColumn();
    ASSERT_EQ(g->ColWidths(3), -1); // the empty status column is hidden
    QList<int> widths;
    // A hidden column has the width -1 in the grid but is expected as 0 pixels in the workbook, so
    // negative widths are raised to 0.
    for (int c = 0; c < 5; ++c)
        widths << std::max(g->ColWidths(c), 0);
    // A copy of the rows before the export, used as the expected result once the table has been
    // cleared and read again.
    QList<QStringList> rows;
    for (int r = 0; r < g->RowCount(); ++r)
        rows << g->Rows(r);

    // The name has no extension; the program adds .xlsx, as the message and the path below expect.
    const QString file = Out(QStringLiteral("table"));
    dialogs->QueueFile(file);
    m->sbSaveXlsx->click();
    ASSERT_EQ(Messages(), QStringList{QStringLiteral("Таблица сохранена в файл  ") + file + ".xlsx"});
    const ScriptedDialogs::Shown &dialog = dialogs->Log().first();
    EXPECT_EQ(dialog.kind, QStringLiteral("save"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("Описание кодов Korvana ИНН 7707083893"));
    EXPECT_TRUE(dialog.dir.isEmpty());

    const QString book = file + ".xlsx";
    EXPECT_STREQ(WorkbookPart(book, QStringLiteral("xl/workbook.xml")).Node("//sheet").attribute("name").value(),
                 "Описания товаров");
    EXPECT_STREQ(WorkbookPart(book, QStringLiteral("docProps/app.xml")).Node("//Company").child_value(), "Korvana");
    const WorkbookPart sheet(book, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("paperSize").value(), "9");
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("orientation").value(), "landscape");
    // One title row and four data rows of five columns give 25 cells.
    EXPECT_EQ(sheet.doc.select_nodes("//c").size(), 5u * 5u); // every cell, the empty ones too
    EXPECT_EQ(ColumnPixels(book), widths);
    const CellLook title = LookOf(book, "B1");
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.centred);
    EXPECT_EQ(title.thinSides, 0);
    // A cell of the first data row, one of the hidden empty column and the last cell of the table:
    // the borders must cover them all, while the title row has none.
    for (const char *ref : {"C2", "D3", "E5"}) {
        const CellLook look = LookOf(book, ref);
        EXPECT_EQ(look.thinSides, 4) << ref;
        EXPECT_FALSE(look.bold) << ref;
    }
    EXPECT_TRUE(ZipEntry(book, QStringLiteral("xl/worksheets/sheet1.xml")).contains(">a_x001D_b<"));

    // The menu item saves the same table.
    dialogs->Clear();
    dialogs->QueueFile(Out(QStringLiteral("menu.xlsx")));
    m->nSaveCSV->trigger();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Таблица сохранена в файл  ") + Out(QStringLiteral("menu.xlsx"))});

    m->btnClear->click();
    Import(book);
    EXPECT_EQ(Titles()->Rows(0).mid(0, 5), titles);
    EXPECT_EQ(g->RowCount(), 4);
    // Only these cells are set by hand. The 12 characters 91EE1192tail come back as GS, 91EE11,
    // GS, 92tail, whereas 91shorty has 8 and stays as it is in the copy.
    rows[0][2] = kGs + "93dGVz";
    rows[1][2] = kGs + "91EE11" + kGs + "92tail";
    rows[1][4] = QStringLiteral("a_x001D_b");
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(g->Rows(r), rows[r]) << r;
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(m->sBarPanel1->text(), book);
}

// Writes 150 columns straight through the workbook writer and expects columns 0 to 99 in both
// grids, so T99 is the last title. The rows are not affected: both are read.
TEST_F(TableExportTest, ASheetOfManyColumnsGivesTheFirstHundred)
{
    StringTable table(150, 2);
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Лист1");
    for (int c = 0; c < 150; ++c) {
        layout.titles << QStringLiteral("T%1").arg(c);
        table.SetCells(c, 0, QStringLiteral("r0c%1").arg(c));
        table.SetCells(c, 1, QStringLiteral("r1c%1").arg(c));
    }
    const QString file = Out(QStringLiteral("wide.xlsx"));
    ASSERT_TRUE(WriteWorkbook(file, layout, table));
    Import(file);
    EXPECT_EQ(Grid()->ColCount(), 100);
    EXPECT_EQ(Titles()->ColCount(), 100);
    EXPECT_EQ(Titles()->Cells(99, 0), QStringLiteral("T99"));
    EXPECT_EQ(Grid()->Cells(99, 1), QStringLiteral("r1c99"));
    EXPECT_EQ(Grid()->RowCount(), 2);
}

// Tries four files that fail for different reasons and checks that the rows, the file name in the
// status bar and the cursor are as before the import.
TEST_F(TableExportTest, AWorkbookThatDoesNotReadLeavesTheTable)
{
    const QStringList codes = {QStringLiteral("0104600000000000215abc") + kGs + "93dGVz"};
    const QString whole = Out(QStringLiteral("whole.xlsx"));
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Коды маркировки");
    ASSERT_TRUE(WriteWorkbook(whole, layout, 1, 50, [](int, int row) { return QString::number(row); }));
    const QByteArray bytes = ReadAll(whole);
    ZipEntries noSheet = WorkbookEntries(QByteArray());
    // Entry 1 has to be the part that lists the sheets. The replacement does nothing if its text
    // differs by a single character, and the file would then still have a sheet.
    noSheet[1].second.replace("<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>", "<sheets/>");
    ASSERT_TRUE(WriteZip(Out(QStringLiteral("empty.xlsx")), noSheet));
    // 17 << 20 is 17825792 bytes, above the 16 MB (16777216) allowed for a row. The long text is
    // in the second row, so the message must name row 2.
    ASSERT_TRUE(WriteZip(Out(QStringLiteral("long.xlsx")),
                         WorkbookEntries("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" "
                                         "t=\"inlineStr\"><is><t>"
                                         + QByteArray(17 << 20, '0') + "</t></is></c></row>")));
    struct Case {
        QString file;
        QByteArray bytes;
        QStringList messages;
    };
    // A zip archive has its directory at the end, so the first half of the file has lost it. Cases
    // with empty bytes use the files already written above.
    const Case cases[] = {
        {QStringLiteral("cut.xlsx"), bytes.left(bytes.size() / 2), {kBroken, kNotOpened}},
        {QStringLiteral("text.xlsx"), "0104600000000000215abc\r\n", {kBroken, kNotOpened}},
        {QStringLiteral("empty.xlsx"), QByteArray(), {kNotOpened}},
        {QStringLiteral("long.xlsx"),
         QByteArray(),
         {QStringLiteral("Ошибка: строка 2 листа «Лист1» больше 16 МБ: такой файл не читается"), kNotOpened}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        FillCodes(codes);
        // Puts a known name into the status bar; a failed import must not replace it with the name
        // of the file it could not read.
        m->sBarPanel1->setText(QStringLiteral("codes.csv"));
        if (!c.bytes.isEmpty())
            WriteFile(QStringLiteral("out/") + c.file, c.bytes);
        dialogs->Clear();
        Import(Out(c.file));
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Column(1), QStringList{QStringLiteral("0104600000000000215abc")});
        EXPECT_EQ(Column(2), QStringList{kGs + "93dGVz"});
        EXPECT_EQ(m->sBarPanel1->text(), QStringLiteral("codes.csv"));
        EXPECT_FALSE(HourglassShown());
    }
}

// Saves both kinds of workbook over an existing file and as a new one. The result must have the
// old file's permissions, or 0644 where there was none.
TEST_F(TableExportTest, AWorkbookWrittenOverAFileKeepsItsPermissions)
{
    namespace fs = std::filesystem;
    FillCodes({QStringLiteral("0104600000000000215abc") + kGs + "93dGVz"});
    struct Case {
        const char *file;
        int filterIndex;  // 0: the table workbook
        fs::perms before; // none: no file there yet
        fs::perms after;
    };
    // 0660 and 0604 both differ from the 0644 of a new file, so a file replaced without its
    // permissions copied would be noticed.
    const Case cases[] = {
        {"codes.xlsx", 3, fs::perms(0660), fs::perms(0660)},
        {"table.xlsx", 0, fs::perms(0604), fs::perms(0604)},
        {"new-codes.xlsx", 3, fs::perms::none, fs::perms(0644)},
        {"new-table.xlsx", 0, fs::perms::none, fs::perms(0644)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = Out(c.file);
        if (c.before != fs::perms::none) {
            WriteFile(QStringLiteral("out/") + c.file, "old");
            fs::permissions(file.toStdString(), c.before);
        }
        dialogs->Clear();
        if (c.filterIndex) {
            SaveCodes(file, c.filterIndex);
        } else {
            dialogs->QueueFile(file);
            m->sbSaveXlsx->click();
        }
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_FALSE(Messages().first().startsWith(QStringLiteral("Не удалось"))) << Messages().first().toStdString();
        // The mask keeps the nine read, write and execute bits and drops the set-ID and sticky
        // ones.
        EXPECT_EQ(fs::status(file.toStdString()).permissions() & fs::perms::all, c.after);
        // Unchanged permissions prove little if nothing was written, so the content must have
        // changed as well.
        EXPECT_NE(ReadAll(file), QByteArray("old"));
    }
}

TEST_F(TableExportTest, TheWindowThreadRunsItsEventsWhileAWorkbookIsRead)
{
    // A text of 15 MB takes a while to read; the windows are to be painted meanwhile.
    const QString file = Out(QStringLiteral("long.xlsx"));
    // 15 << 20 is 15728640 bytes: long to read, yet under the 16 MB limit for a row, so the import
    // succeeds.
    ASSERT_TRUE(WriteZip(file, WorkbookEntries("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Код</t></is></c></row>"
                                               "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>"
                                               + QByteArray(15 << 20, '0') + "</t></is></c></row>")));
    int ticksWhileBusy = 0;
    QTimer tick;
    // Import returns only when the reading is over, so a tick can arrive before that only if
    // events are handled meanwhile. Ticks without the hourglass, such as those around the file
    // dialog, are not counted.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (HourglassShown())
            ++ticksWhileBusy;
    });
    // An interval of 0 fires on every pass of the event loop, so even a short wait is noticed.
    tick.start(0);
    Import(file);
    tick.stop();
    EXPECT_GT(ticksWhileBusy, 0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    EXPECT_EQ(Titles()->Cells(0, 0), QStringLiteral("Код"));
    EXPECT_EQ(Grid()->Cells(0, 0), QString(15 << 20, QLatin1Char('0')));
}

// Runs both table exports and the import while the hourglass is held. No dialog may open, which
// the empty log shows.
TEST_F(TableExportTest, WhileTheHourglassShowsTheWorkbookCommandsDoNothing)
{
    FillCodes({QStringLiteral("0104600000000000215abc")});
    // The queued answer is meant to stay unused: a save that went ahead would take it and create
    // the file looked for at the end.
    dialogs->QueueFile(Out(QStringLiteral("table.xlsx")));
    {
        HourglassScope busy;
        m->sbSaveXlsx->click();
        m->nSaveCSV->trigger();
        m->Excel1->trigger();
    }
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("table.xlsx"))));
}

} // namespace
