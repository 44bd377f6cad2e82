// The card table to and from workbooks through the form's two tool-bar buttons: a table saved
// and opened again, the sets table, the website's template refused, date cells in the date
// columns, the sheet for ordering codes; and the plain rules under them.
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "codes/workbook_look.h"
#include "core/program_log.h"
#include "platform/cp1251.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/settings_value.h"
#include "support/workbook_fixture.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

#include <xlsxwriter.h>

namespace {

const QString kCardFileFilter = QStringLiteral("Файлы шаблонов для Национального каталога(*.xlsx)|*.xlsx");

// One cell of a dated fixture: a text, or a date cell (with the time when given) in the
// built-in date format 14 or the date-time format 22.
struct DatedCell {
    // Cells carry their own column, so a row may be sparse: {{39, "за краем"}} writes one cell at
    // index 39 and leaves the others absent. The rows below rely on the field order col, text,
    // date, isDate.
    int col = 0;
    QString text;
    lxw_datetime date{};
    bool isDate = false;
};

// Writes one sheet with libxlsxwriter, row r of the list going to sheet row r. An empty inner list
// writes nothing but still takes its row, which is how a blank row gets into the middle of a
// sheet. Returns false when closing the workbook reports an error.
bool WriteDatedWorkbook(const QString &path, const QList<QList<DatedCell>> &rows)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *dateFormat = workbook_add_format(book);
    // In an xlsx file a date is a plain number, and only the number format of its cell marks it as
    // a date. Without these two formats the cells would read back as numbers.
    format_set_num_format_index(dateFormat, 14);
    lxw_format *dateTimeFormat = workbook_add_format(book);
    format_set_num_format_index(dateTimeFormat, 22);
    for (int r = 0; r < rows.size(); ++r)
        for (const DatedCell &c : rows[r]) {
            // The hour alone picks the format: 13:45 gets format 22, midnight gets format 14, and
            // so would 00:30. The const_cast is there because the library takes a non-const
            // pointer.
            if (c.isDate)
                worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c.col), const_cast<lxw_datetime *>(&c.date),
                                         c.date.hour ? dateTimeFormat : dateFormat);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c.col), c.text.toUtf8().constData(), nullptr);
        }
    // Closing is what assembles the file, and it also frees the workbook with its sheet and
    // formats, so none of these pointers may be used afterwards.
    return workbook_close(book) == LXW_NO_ERROR;
}

// The base brings the scripted dialogs that Open and Save of the workbook fixture queue their
// files in.
class CardWorkbook : public CardWorkbookFixture<CardFormOpeningTest>
{
};

// A round trip: the rows are taken before the save and again after opening the file. Results are
// copied to locals and checked outside the lambda, because a failed ASSERT inside it would leave
// only the lambda and not the test.
TEST_F(CardWorkbook, PreparedCardsSavedAndOpenedAgainAreTheSameTable)
{
    StartWith(QString());
    const QString path = Path("cards.xlsx");
    QList<QStringList> before;
    QList<QStringList> after;
    QString mode;
    QString count;
    bool own = false;
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, PreparedCardRows());
        // SetCells takes the column first, then the row. The values cover a long number, dates as
        // text in two date columns, and a text with quotes, a semicolon and Cyrillic letters, all
        // of which must come back unchanged.
        f->sgNK->SetCells(20, 1, QStringLiteral("ЕАЭС N RU Д-RU.АБ12.В.00001/22"));
        f->sgNK->SetCells(21, 1, QStringLiteral("10.04.2022"));
        f->sgNK->SetCells(23, 2, QStringLiteral("01.02.2023"));
        f->sgNK->SetCells(24, 3, QStringLiteral("ООО \"Швея\"; цех №2"));
        before = GridRows(f->sgNK);
        Save(f, path);
        // The table is cleared and the box unchecked before opening; otherwise the later checks
        // would hold even if opening the file did nothing.
        f->ClearSgNk();
        qobject_cast<QCheckBox *>(f->FieldByName("ckbMy"))->setChecked(false);
        Open(f, path);
        after = GridRows(f->sgNK);
        mode = f->CardTableMode;
        count = f->lbItog->text();
        own = qobject_cast<QCheckBox *>(f->FieldByName("ckbMy"))->isChecked();
    });
    // The title row and four cards, which is why the total label shows 4. The size check also
    // keeps two empty tables from passing as equal.
    ASSERT_EQ(before.size(), 5);
    EXPECT_EQ(after, before);
    EXPECT_EQ(mode, QStringLiteral("TK"));
    EXPECT_EQ(count, QStringLiteral("4"));
    EXPECT_TRUE(own);

    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    // Guards the indexing below. The save dialog comes first and the open dialog second, in the
    // order of the clicks.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0].kind, QStringLiteral("save"));
    EXPECT_EQ(log[0].fileName, QStringLiteral("Описание товаров для НК Korvana ИНН ") + kInn);
    EXPECT_EQ(log[0].filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(log[1].kind, QStringLiteral("open"));
    EXPECT_EQ(log[1].text, QStringLiteral("Выбор файла шаблона для Национального каталога"));
    EXPECT_EQ(log[1].filter, kCardFileFilter);
    EXPECT_EQ(ReadXlsxSheetTitles(path).titles, QStringList{"Описания товаров"});
    EXPECT_TRUE(LookOf(path, "A1").bold);
    EXPECT_TRUE(LookOf(path, "A1").centred);
    // B2 lies in the first row under the titles, so this checks the borders of the data cells,
    // while A1 stands for the title row.
    EXPECT_EQ(LookOf(path, "B2").thinSides, 4);
    EXPECT_TRUE(ZipEntry(path, "docProps/app.xml").contains("<Company>Korvana</Company>"));
}

// Listed cards are not saved as they stand in the grid: the first column gives way to an empty
// quantity column, and the GTIN and name follow it.
TEST_F(CardWorkbook, ListedCardsAreSavedAsTheGtinsForOrderingCodes)
{
    StartWith(QString());
    // The name is chosen without an extension, and the file is expected on disk with .xlsx added.
    const QString path = Path("gtins");
    int gtinWidth = 0;
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        f->sgNK->SetColWidths(2, -1); // the name hidden
        // The width is read from the live grid, so the check below does not depend on the grid's
        // default column width.
        gtinWidth = f->sgNK->ColWidths(1);
        Save(f, path);
    });
    const QString file = path + QStringLiteral(".xlsx");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(dialogs->Log().value(0).fileName, QStringLiteral("Описание Gtin для заказов Korvana ИНН ") + kInn);
    EXPECT_EQ(ReadXlsxSheetTitles(file).titles, QStringList{"Gtin для заказов"});
    const QList<QStringList> rows = SheetRows(file);
    const QList<QStringList> listed = ListedCardRows();
    ASSERT_EQ(rows.size(), listed.size());
    EXPECT_EQ(rows[0], (QStringList{"Кол-во", "GTIN", "Наименование"}));
    // The quantity stays blank for the user to fill in, and one zero is put in front of the GTIN
    // held in column 1 of the listed rows.
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], (QStringList{"", "0" + listed[r][1], listed[r][2]})) << r;
    // The quantity column is 40 pixels wide whatever the grid shows, the GTIN column keeps its
    // grid width, and the name column, hidden with -1 in the grid, is hidden in the file and reads
    // back as 0.
    EXPECT_EQ(ColumnPixels(file), (QList<int>{40, gtinWidth, 0}));
}

TEST_F(CardWorkbook, TheWebsiteTemplateIsRefusedAndTheTableEmptied)
{
    // The template is known by its first column: "Tnved" with "value" in the next row that isn't
    // blank. The near misses fix the limits of this: "values" is not enough, and neither are the
    // right words in the second column.
    const struct {
        const char *name;
        std::vector<QStringList> rows;
        bool refused;
    } cases[] = {
        {"template with a blank row between",
         {{"Гр.ТНВЭД", "Наименование", "Бренд"}, {"", " ", ""}, {"Tnved", "6203", ""}, {"value", "x", ""}},
         true},
        {"a word that begins like it", {{"Гр.ТНВЭД", "Наименование"}, {"Tnved", "6203"}, {"values", "x"}}, false},
        {"in another column", {{"Гр.ТНВЭД", "Наименование"}, {"6203", "Tnved"}, {"6203", "value"}}, false},
    };
    StartWith(QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are shared by the cases, so the log is emptied to keep an earlier refusal
        // from counting as a message of this one.
        dialogs->Clear();
        const QString path = Path(QString::fromUtf8(c.name) + ".xlsx");
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Лист1"), c.rows}}));
        QList<QStringList> table;
        QString mode;
        WithForm([&](CardForm *f) {
            // Starting from a filled table in mode AL makes both effects visible: the rows must be
            // replaced or emptied, and the mode must move to TK.
            LoadListedCards(f, ListedCardRows());
            Open(f, path);
            table = GridRows(f->sgNK);
            mode = f->CardTableMode;
        });
        const QStringList messages = dialogs->Texts("message");
        if (c.refused) {
            EXPECT_EQ(messages,
                      QStringList{"Вы открыли шаблон, предназначенный для загрузки на сайте честного знака\r\n"
                                  "Работа с этим файлом не поддерживается. Сделайте шаблон из программы"});
            // An emptied table still has one row with one blank cell, not zero rows.
            EXPECT_EQ(table, QList<QStringList>{QStringList{""}});
        } else {
            // The near misses load as ordinary cards, so the first cell under the titles is
            // "Tnved" in one case and "6203" in the other.
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
            EXPECT_EQ(table.value(1).value(0), c.rows[1][0]);
        }
        // Holds for both outcomes: a refused template also leaves the form in card mode, not in
        // the mode it had before.
        EXPECT_EQ(mode, QStringLiteral("TK"));
    }
}

TEST_F(CardWorkbook, ASetsWorkbookOpensAsTheSetsTable)
{
    StartWith(QString());
    const QString path = Path("sets.xlsx");
    // Of the four data rows, the second has a component GTIN of one space and no quantity, so it
    // must be dropped. The third has no set GTIN but names a component, so it stays. The eighth
    // column lies past the seven of a sets table and must be cut off.
    ASSERT_TRUE(WriteFixtureWorkbook(
        path, {{QStringLiteral("Описания наборов"),
                {{"ГТИН набора", "Название набора", "Товарный знак", "ТН ВЭД", "Состав набора", "ГТИН в составе набора",
                  "Количество в наборе", "Лишний"},
                 {"04600000000015", "Набор носков", "Север", "6115", "носки 2 пары", "04600000000022", "2", "x"},
                 {"04600000000015", "Набор носков", "", "", "", " ", ""},
                 {"", "", "", "", "", "04600000000039", "1"},
                 {"04600000000046", "Набор шапок", "Юг", "6505", "шапки", "04600000000053", "3"}}}}));
    QList<QStringList> table;
    QString mode;
    QString count;
    bool sendPanels = false;
    WithForm([&](CardForm *f) {
        Open(f, path);
        table = GridRows(f->sgNK);
        mode = f->CardTableMode;
        count = f->lbItog->text();
        sendPanels = f->pDraft->isVisible() && f->pModerat->isVisible();
    });
    EXPECT_EQ(mode, QStringLiteral("NABOR"));
    ASSERT_EQ(table.size(), 4) << "the row without a component is gone";
    EXPECT_EQ(table[0].size(), 7);
    EXPECT_EQ(table[1],
              (QStringList{"04600000000015", "Набор носков", "Север", "6115", "носки 2 пары", "04600000000022", "2"}));
    EXPECT_EQ(table[2], (QStringList{"", "", "", "", "", "04600000000039", "1"}));
    // Three data rows remain but the total is 2: it matches the rows that carry a set GTIN,
    // 04600000000015 and 04600000000046, and the component row with a blank one adds nothing.
    EXPECT_EQ(count, QStringLiteral("2"));
    EXPECT_TRUE(sendPanels);
}

TEST_F(CardWorkbook, DateCellsOfTheDateColumnsShowAsDaysAndOnlyThe32FirstColumnsLoad)
{
    StartWith(QString());
    const QString path = Path("dated.xlsx");
    // Forty titles numbered by their index, so the last title left in the table tells where the
    // loading stopped.
    QList<DatedCell> titles;
    for (int col = 0; col < 40; ++col)
        titles.append({col, QStringLiteral("Колонка %1").arg(col)});
    // Midnight here gives a cell in the plain date format and 13:45 one in the date-time format;
    // both must end up as a bare day in a date column.
    const lxw_datetime april{2022, 4, 10, 0, 0, 0};
    const lxw_datetime february{2023, 2, 1, 13, 45, 0};
    // Columns 21 and 23 are date columns and 25 is not, so the same April date is shown in two
    // ways. The last row puts plain texts in the date columns, one of them only beginning like a
    // date.
    ASSERT_TRUE(
        WriteDatedWorkbook(path, {titles,
                                  {{0, "6203"},
                                   {1, "Брюки"},
                                   {2, "Север"},
                                   {21, {}, april, true},
                                   {23, {}, february, true},
                                   {25, {}, april, true},
                                   {39, "за краем"}},
                                  {},
                                  {{1, "4600000000107"}},
                                  {{0, "6203"}, {1, "Шорты"}, {21, "10.04.2022"}, {23, "2022-04-10 за 5 мин"}}}));
    QList<QStringList> table;
    WithForm([&](CardForm *f) {
        Open(f, path);
        table = GridRows(f->sgNK);
    });
    ASSERT_EQ(table.size(), 4) << "the blank row is gone, the row of a GTIN alone stays";
    // Columns 0 to 31 are loaded, so "Колонка 31" is the last title and the text in column 39 is
    // lost.
    EXPECT_EQ(table[0].size(), 32);
    EXPECT_EQ(table[0].last(), QStringLiteral("Колонка 31"));
    EXPECT_EQ(table[1][21], QStringLiteral("10.04.2022"));
    EXPECT_EQ(table[1][23], QStringLiteral("01.02.2023"));
    // Outside the date columns the text the reader makes of a date cell stays as it is, time
    // included.
    EXPECT_EQ(table[1][25], QStringLiteral("2022-04-10 00:00:00")) << "not a date column";
    // The GTIN stood in sheet row 3 counted from 0; with the blank row 2 removed it moves up to
    // table row 2.
    EXPECT_EQ(table[2][1], QStringLiteral("4600000000107"));
    EXPECT_EQ(table[3][21], QStringLiteral("10.04.2022"));
    EXPECT_EQ(table[3][23], QStringLiteral("2022-04-10 за 5 мин"));
}

TEST_F(CardWorkbook, TheFolderOfTheLastWorkbookIsOfferedAndAnUnreadableOneChangesNothing)
{
    QDir(dir.path()).mkpath("first");
    QDir(dir.path()).mkpath("second");
    // The settings start with the folder "first", so the first dialog shows what was read from
    // them and the second what the first opening changed.
    StartWith(QStringLiteral("[Application]\nPathNC=%1\n").arg(Path("first")));
    const QString broken = Path("second/broken.xlsx");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a workbook");
    }
    QList<QStringList> before;
    QList<QStringList> after;
    QString mode;
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        before = GridRows(f->sgNK);
        Open(f, broken);
        // No file is queued for this click, so the dialog is cancelled; it is opened only to
        // record which folder it offers.
        Click(f->sbOpenNK); // cancelled
        after = GridRows(f->sgNK);
        mode = f->CardTableMode;
    });
    EXPECT_EQ(after, before);
    // Unlike a refused template, an unreadable file leaves both the rows and the mode AL alone.
    EXPECT_EQ(mode, QStringLiteral("AL"));
    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    // The first open dialog, the message about the broken file, and the second open dialog, in
    // that order.
    ASSERT_EQ(log.size(), 3);
    // Compared as QDir, so that a difference in the spelling of the path, such as a trailing
    // slash, does not matter.
    EXPECT_EQ(QDir(log[0].dir), QDir(Path("first")));
    EXPECT_TRUE(log[1].text.startsWith(QStringLiteral("Не удалось прочитать xlsx-файл"))) << log[1].text.toStdString();
    EXPECT_EQ(QDir(log[2].dir), QDir(Path("second")));
    // The folder is remembered from the choice in the dialog, even though the file chosen there
    // could not be read.
    EXPECT_EQ(QDir(IniValue("Application", "PathNC")), QDir(Path("second")));
}

// A workbook that can't be written says why in the program's words, a file in place of its
// folder and a full disk alike; the library's and the system's own texts go to the log only.
TEST_F(CardWorkbook, AFailedSaveSaysWhyInTheProgramsWords)
{
    WriteProgramFile(QStringLiteral("Korvana.log"), QByteArray()); // logging on
    StartWith(QString());
    // LogEnabled is global and would stay on for later tests. The guard resets it also when an
    // ASSERT ends this test early.
    const auto restoreLog = qScopeGuard([] { LogEnabled = false; });
    {
        // An ordinary file named "plain" makes the path plain/cards.xlsx impossible to create.
        QFile file(Path("plain"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file, not a folder");
    }
    const struct {
        const char *what;
        QString file;
        bool fullDisk;
        QString reason;
        const char *logged; // the library's or the system's text
    } cases[] = {
        {"a file in place of the folder", Path("plain/cards.xlsx"), false,
         QStringLiteral("Папка ") + QDir::toNativeSeparators(Path("plain")) + QStringLiteral(" не найдена."),
         "Not a directory"},
        {"a full disk", Path("full.xlsx"), true, QStringLiteral("Недостаточно места на диске."),
         "while creating the xlsx file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->Clear();
        // The log is written empty again, so the texts looked for below can come only from this
        // case.
        WriteProgramFile(QStringLiteral("Korvana.log"), QByteArray());
        WithForm([&](CardForm *f) {
            LoadPreparedCards(f, PreparedCardRows());
#ifdef Q_OS_UNIX
            // Declared outside the if so that the limit of 2048 bytes lasts through the save; it
            // is lifted when the lambda ends, before the results are checked.
            std::optional<FileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(2048);
#endif
            Save(f, c.file);
        });
        // The message is the fixed text, the file, a line break and the reason, and the comparison
        // is exact, so a library or system text added to it would fail the test.
        EXPECT_EQ(dialogs->Texts("message"), QStringList{kTableNotSaved + c.file + QStringLiteral("\r\n") + c.reason});
        EXPECT_FALSE(QFile::exists(c.file));
        // The listing covers the test's own folder, where the full-disk case tries to write. The
        // file "plain" made above must be the only one left.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plain"}) << "no temporary file is left";
        // The program's log is in code page 1251, so it is decoded before Cyrillic texts are
        // searched for in it.
        const QString log = FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log")));
        EXPECT_TRUE(log.contains(QStringLiteral("Таблица не записана в файл ") + c.file)) << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged))) << log.toStdString();
    }
}

// --- The plain rules ---

TEST(CardWorkbookRules, DateCellsBecomeDaysAndOtherTextsStay)
{
    // Only a complete date and time is rewritten, with blanks around it ignored: " 2023-02-01
    // 13:45:00 " gives 01.02.2023. A date without a time, a fraction of a second or other words
    // after the date leave the text exactly as it was.
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {"2022-04-10 00:00:00", "10.04.2022"},
        {" 2023-02-01 13:45:00 ", "01.02.2023"},
        {"10.04.2022", "10.04.2022"},
        {"2022-04-10", "2022-04-10"},
        {"2022-04-10 00:00:00.5", "2022-04-10 00:00:00.5"},
        {"2022-04-10 за 5 мин", "2022-04-10 за 5 мин"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::WorkbookDateText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST(CardWorkbookRules, SheetOfEachMode)
{
    // Four columns and three rows, the first being the titles. The second GTIN has only eight
    // digits, to show how a short number is treated.
    StringTable table(4, 3);
    table.SetRows(0, {"Гр.ТНВЭД", "GTIN", "Наименование", "Статус"});
    table.SetRows(1, {"6203", "4600000000107", "Брюки", "x"});
    table.SetRows(2, {"6204", "46000019", "Юбка", "y"});
    const std::vector<int> widths{30, -1, 120, 50};
    // TK keeps all columns and widths. AL and NABOR give the same sheet: the first column becomes
    // an empty quantity 40 pixels wide, the status column is left out, and one zero goes in front
    // of the GTIN without padding to a fixed length, so 46000019 becomes 046000019.
    const struct {
        const char *mode;
        const char *name;
        const char *sheet;
        QStringList titles;
        std::vector<int> pixels;
        QStringList secondRow;
    } cases[] = {
        {"TK",
         "Описание товаров для НК Korvana ИНН 7707083893",
         "Описания товаров",
         {"Гр.ТНВЭД", "GTIN", "Наименование", "Статус"},
         widths,
         {"6204", "46000019", "Юбка", "y"}},
        {"AL",
         "Описание Gtin для заказов Korvana ИНН 7707083893",
         "Gtin для заказов",
         {"Кол-во", "GTIN", "Наименование"},
         {40, -1, 120},
         {"", "046000019", "Юбка"}},
        {"NABOR",
         "Описание Gtin для заказов Korvana ИНН 7707083893",
         "Gtin для заказов",
         {"Кол-во", "GTIN", "Наименование"},
         {40, -1, 120},
         {"", "046000019", "Юбка"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        const nk::CardWorkbookSheet sheet =
            nk::CardWorkbookSheetOf(table, QString::fromUtf8(c.mode), QStringLiteral("7707083893"), widths);
        EXPECT_EQ(sheet.proposedName, QString::fromUtf8(c.name));
        EXPECT_EQ(sheet.sheetName, QString::fromUtf8(c.sheet));
        EXPECT_EQ(sheet.titles, c.titles);
        EXPECT_EQ(sheet.columnPixels, c.pixels);
        // Counts the data rows alone; the titles are held apart from them.
        EXPECT_EQ(sheet.rows, 2);
        QStringList second;
        // Cell counts rows from the first data row, so row 1 here is row 2 of the table, the one
        // with 6204.
        for (int col = 0; col < sheet.titles.size(); ++col)
            second << sheet.Cell(table, col, 1);
        EXPECT_EQ(second, c.secondRow);
    }
}

TEST(CardWorkbookRules, SheetsBecomeTablesOfTheirKind)
{
    const nk::CardDescriptor &d = LpDescriptor();
    // A card row goes when its cells hold nothing but blanks and control characters; one filled
    // cell keeps it. A set row goes when component GTIN and quantity are both blank, even if the
    // set is named, so "1", "Набор" is dropped while the row with only the component "2" stays.
    const struct {
        const char *name;
        QList<QStringList> sheet;
        nk::CardSheetKind kind;
        QList<QStringList> table;
    } cases[] = {
        {"cards: blank rows gone, controls count as blank",
         {{"Гр.ТНВЭД", "Наименование", "Бренд"}, {"\t", " ", "\r\n"}, {"", "4600000000107", ""}, {"6203", "", ""}},
         nk::CardSheetKind::Cards,
         {{"Гр.ТНВЭД", "Наименование", "Бренд"}, {"", "4600000000107", ""}, {"6203", "", ""}}},
        {"sets: a component row without GTIN and quantity gone",
         {{"ГТИН набора", "Название набора", "", "", "", "ГТИН в составе", "Количество", "x"},
          {"1", "Набор", "", "", "", "", " ", "y"},
          {"", "", "", "", "", "2", "", "z"}},
         nk::CardSheetKind::Sets,
         {{"ГТИН набора", "Название набора", "", "", "", "ГТИН в составе", "Количество"},
          {"", "", "", "", "", "2", ""}}},
        {"sets title in the second column only is cards",
         {{"x", "Название набора"}, {"6203", "Брюки"}},
         nk::CardSheetKind::Cards,
         {{"x", "Название набора"}, {"6203", "Брюки"}}},
        {"template", {{"a", "b"}, {"Tnved", "c"}, {"value", "d"}}, nk::CardSheetKind::WebsiteTemplate, {{""}}},
        // The writer's escape of a carriage return comes back as the character; other escapes stay.
        {"a carriage return written as its escape",
         {{"Гр.ТНВЭД", "Наименование"}, {"6203", "Брюки_x000D_\nмужские_x000D_"}, {"6204", "_x001D_"}},
         nk::CardSheetKind::Cards,
         {{"Гр.ТНВЭД", "Наименование"}, {"6203", "Брюки\r\nмужские\r"}, {"6204", "_x001D_"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of a case may differ in length, so the table is made as wide as the longest
        // one.
        int cols = 0;
        for (const QStringList &row : c.sheet)
            cols = std::max(cols, int(row.size()));
        StringTable cells(cols, int(c.sheet.size()));
        for (int r = 0; r < c.sheet.size(); ++r)
            cells.SetRows(r, c.sheet[r]);
        // The cells are moved into the call and must not be used after it; the result is read from
        // the returned table.
        const nk::CardSheet sheet = nk::CardTableFromSheet(d, std::move(cells), cols, int(c.sheet.size()));
        EXPECT_EQ(sheet.kind, c.kind);
        QList<QStringList> rows;
        for (int r = 0; r < sheet.table.RowCount(); ++r)
            rows << sheet.table.Rows(r);
        EXPECT_EQ(rows, c.table);
    }
}

} // namespace
