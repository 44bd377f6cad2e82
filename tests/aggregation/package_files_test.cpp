// Packaging tables built on the page "Формирование упаковки" with the action "Агрегация в
// упаковки любого типа": package-code files divided among the code table's items, data
// terminal exports and aggregation workbooks, as the user opens and divides them.
#include "aggregation/aggregation_captions.h"
#include "aggregation/aggregation_page.h"
#include "aggregation/core/sscc.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "support/qt_printers.h"
#include "support/workbook_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// The caption that cbKillAll must show, ticked, once a packaging table is in the grid, whether it
// came from a division, a terminal file or a workbook.
const QString kKillAll = QStringLiteral("Единый документ на все агрегации");

// Twenty digits with "00" in front; tests that need the 18-digit form cut it with mid(2). The
// check digit is right, since the readers refuse a wrong one in package files and take it for an
// item in terminal files.
QString PackageSscc20(int n)
{
    return ComposeSscc(0, QStringLiteral("4600000000"), n);
}

// A 31-character item code numbered n.
QString PackageItem(int n)
{
    return QStringLiteral("0104600000000017") + QStringLiteral("21%1").arg(n, 13, 10, QLatin1Char('0'));
}

// A 31-character group package code numbered n.
QString Kigu(int n)
{
    // Another GTIN and the P at the head of the serial keep these codes from equalling an item of
    // the same number, so swapped columns fail a comparison. The length is the same as an item's:
    // 16 + 2 + 1 + 12 = 31.
    return QStringLiteral("0104600000000024") + QStringLiteral("21P%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Drives the page through its own controls: a test fills the code table, picks the action, queues
// what the dialogs will answer and clicks. The queueing comes before the click because the dialog
// is asked while the click is still being handled. Then the dialog log, the grid, the package
// table and the files on disk are compared with what is expected.
class PackageFiles : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        page = m->TabSheet6;
        panel = page->pMassKitu;
        QTabBar *bar = m->PageControl1->tabBar();
        // The page is reached by a click on its tab, so whatever the window does on a change of
        // page happens here too. If the assertion after it fails, the test body is not run.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(page)).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
    }
    void TearDown() override
    {
        // A loaded or divided table leaves "Agregat" behind. It is put back to "CZ", the value
        // that the refusal tests expect to find unchanged.
        TableMode = QStringLiteral("CZ");
        CodesTest::TearDown();
    }

    // A failed assertion leaves this helper and not the test, which goes on and is marked as
    // failed. The box has to be shown and enabled, as a user could not choose in it otherwise.
    void Choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        ASSERT_TRUE(box->isVisibleTo(m) && box->isEnabled()) << box->objectName().toStdString();
        box->setCurrentIndex(index);
        // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the signal
        // is emitted by hand to reach the slots tied to it.
        emit box->activated(index);
    }
    void ChooseAnyType() { Choose(page->cbActionSSCC, kAnyType); }
    // isVisibleTo(m) tells whether the widget would be visible if m were shown, so the answer does
    // not depend on the window being on the screen.
    bool Shown(const QWidget *w) const { return w->isVisibleTo(m); }
    void Click(QAbstractButton *button)
    {
        // A disabled button ignores the mouse. Without this assertion the click would do nothing
        // and the test would fail later, at a place that says little about the cause.
        ASSERT_TRUE(Shown(button) && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The items 1 .. count in the code table, each with its tail.
    void FillItems(int count)
    {
        // Item n gets the tail "93t" and n in two digits, so the first one has 93t01. ItemLines
        // writes the same form and has to change together with this.
        QStringList lines;
        for (int n = 1; n <= count; ++n)
            lines << PackageItem(n) + QChar(0x1d) + QStringLiteral("93t%1").arg(n, 2, 10, QLatin1Char('0'));
        FillCodes(lines);
    }
    // A package file with the codes, chosen in the open dialog.
    void OpenPackages(const QByteArray &bytes)
    {
        // The file has the same name each time, so a second opening in one test overwrites the
        // first file, and the expected refusals can name packages.csv.
        dialogs->QueueFile(WriteFile(QStringLiteral("in/packages.csv"), bytes));
        Click(panel->sbOpenUpak);
    }
    static QByteArray PackageLines(int count)
    {
        // Each package has a tail of its own, 93pk1, 93pk2 and so on without padding, which shows
        // whether a tail stayed with its code.
        QByteArray bytes;
        for (int n = 1; n <= count; ++n)
            bytes += Kigu(n).toLatin1() + "\x1d" + "93pk" + QByteArray::number(n) + "\r\n";
        return bytes;
    }
    void Divide(const QString &n)
    {
        // The text goes in as given, so a test can pass blanks around the number, a zero or a
        // letter.
        panel->edDivKitu->setText(n);
        Click(panel->bDivKitu);
    }
    QStringList PackageRows() const
    {
        QStringList rows;
        for (int r = 0; r < panel->sgKitu->RowCount(); ++r)
            rows << panel->sgKitu->Rows(r).join(QLatin1Char('|')).replace(QChar(0x1d), QStringLiteral("~"));
        return rows;
    }
    // The files of the SSCC folder beside the program, name and text.
    static QMap<QString, QByteArray> LeftoverFiles()
    {
        QMap<QString, QByteArray> files;
        // A folder that does not exist lists no files, so this gives an empty map before anything
        // is saved. QMap sorts by name, which fixes the order of keys() in the comparisons.
        const QDir dir(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC")));
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::ReadOnly);
            files.insert(name, f.readAll());
        }
        return files;
    }
    // The file names carry the time of saving; with the clock pinned, a test can work out the same
    // text in advance.
    static QString Stamp() { return PinnedNow().toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")); }
    static QByteArray ItemLines(int from, int to)
    {
        // Both ends are included: ItemLines(21, 25) gives five lines, each with its GS, tail and
        // CR LF, just as a leftover file must hold them.
        QByteArray bytes;
        for (int n = from; n <= to; ++n)
            bytes += PackageItem(n).toLatin1() + "\x1d" + QByteArray("93t")
                     + QByteArray::number(n).rightJustified(2, '0') + "\r\n";
        return bytes;
    }
    QString Header(int col) const { return Titles()->Cells(col, 0); }
    // The questions alone, without messages and file dialogs, so an empty list proves that a
    // division asked nothing.
    QStringList Asked() const { return dialogs->Texts(QStringLiteral("ask")); }

    // Both pointers are set in SetUp, which runs anew for each test on a new fixture object.
    AggregationPage *page = nullptr;
    PackageFilesPanel *panel = nullptr;
};

// Three packages of 10 need 30 items and there are 25. Two whole packages take items 1 to 20;
// package 3 and items 21 to 25 go into two files. The test follows this one division from the open
// dialog to the final state of the panel.
TEST_F(PackageFiles, TooFewItemsKeepWholePackagesAndSaveBothLeftovers)
{
    FillItems(25);
    ChooseAnyType();
    OpenPackages(PackageLines(3));
    EXPECT_EQ(dialogs->Log().last().kind, QStringLiteral("open-many"));
    EXPECT_EQ(dialogs->Log().last().text, QStringLiteral("Файл с кодами маркировки упаковок"));
    EXPECT_EQ(dialogs->Log().last().filter,
              QStringLiteral("Файл полученные из кабинета ЧЗ (*.csv), (*.txt) |*.csv;*.txt"));
    // An opened package file brings up the package table and the division row and takes
    // pOpenXlsTsd away.
    EXPECT_TRUE(Shown(panel->pKituAll));
    EXPECT_TRUE(Shown(panel->pDivKitu));
    EXPECT_FALSE(Shown(panel->pOpenXlsTsd));
    EXPECT_EQ(panel->pColKITU->text(), QStringLiteral("3"));
    EXPECT_EQ(PackageRows().value(2), "3|" + Kigu(3) + "|~93pk3");

    // The answer is queued first because the question comes up during the click in Divide. The
    // blanks around 10 must not turn it into a wrong count.
    dialogs->QueueAnswer(mrOk);
    Divide(QStringLiteral(" 10 "));
    EXPECT_EQ(Asked(),
              QStringList(QStringLiteral("ВНИМАНИЕ!!!\r\nНе хватает 5 кодов вложений для создания 3 упаковок\r\n"
                                         "Создаем 2 упаковок и сохраняем лишние коды упаковок?")));
    const QString packageFile = QStringLiteral("Не использованные коды упаковок_1шт_") + Stamp() + ".txt";
    const QString itemFile = QStringLiteral("Не использованные в упаковках вложения_5шт_") + Stamp() + ".txt";
    // QDir builds paths with forward slashes, while the messages show the platform's own
    // separators; without the conversion the comparison would fail on Windows.
    const QString folder =
        QDir::toNativeSeparators(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC"))) + QDir::separator();
    // The packages are reported before the items, each message with the full path of its file.
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Не использованные коды упаковок сохранены в файл:\r\n") + folder
                                           + packageFile,
                                       QStringLiteral("Не использованные в упаковках вложения сохранены в файл:\r\n")
                                           + folder + itemFile}));
    const QMap<QString, QByteArray> files = LeftoverFiles();
    EXPECT_EQ(files.keys(), QStringList({itemFile, packageFile})); // listed by name
    // A leftover code is saved with its GS and tail, not just the code itself.
    EXPECT_EQ(files.value(packageFile), Kigu(3).toLatin1() + "\x1d" + "93pk3\r\n");
    EXPECT_EQ(files.value(itemFile), ItemLines(21, 25));

    // Items 1-10 into the first package, 11-20 into the second, each keeping its tail.
    ASSERT_EQ(Grid()->RowCount(), 20);
    for (int r = 0; r < 20; ++r) {
        // Integer division: rows 0 to 9 give package 1, rows 10 to 19 package 2.
        const int package = r / 10 + 1;
        EXPECT_EQ(Grid()->Cells(1, r), PackageItem(r + 1));
        EXPECT_EQ(Grid()->Cells(2, r), Kigu(package)) << r;
        EXPECT_EQ(Grid()->Cells(3, r), QChar(0x1d) + QStringLiteral("93t%1").arg(r + 1, 2, 10, QLatin1Char('0')));
        // The package's tail is repeated in every row of that package, in column 4, beside the
        // item's own tail in column 3.
        EXPECT_EQ(Grid()->Cells(4, r), QChar(0x1d) + QStringLiteral("93pk%1").arg(package));
    }
    EXPECT_EQ(Header(1), QStringLiteral("Вложения"));
    EXPECT_EQ(Header(2), QStringLiteral("Упаковки"));
    // Columns 3 and 4 have no width and still hold the tails. Code that reads the grid finds them
    // there although the user does not see them.
    EXPECT_EQ(Grid()->ColWidths(3), 0);
    EXPECT_EQ(Grid()->ColWidths(4), 0);
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
    EXPECT_TRUE(Shown(page->pKillAll));
    EXPECT_EQ(page->cbKillAll->text(), kKillAll);
    EXPECT_TRUE(page->cbKillAll->isChecked());
    // After the division the package table and its count leave the screen and the row for saving a
    // workbook appears.
    EXPECT_FALSE(Shown(panel->pKituAll));
    EXPECT_FALSE(Shown(panel->pColKITU));
    EXPECT_TRUE(Shown(panel->pSaveKiguXls));
}

// Two packages of 10 take 20 items. With 23 the question comes and items 21 to 23 are saved; with
// 20 nothing is asked, reported or written. Both package codes are used either way, so no file of
// packages is expected.
TEST_F(PackageFiles, TooManyItemsOrJustEnough)
{
    struct Case {
        int items;
        QStringList asked;
        QStringList messages;
        QStringList files;
    };
    // The name can be built ahead of the loop because the pinned clock gives the same stamp at the
    // moment of saving.
    const QString itemFile = QStringLiteral("Не использованные в упаковках вложения_3шт_") + Stamp() + ".txt";
    const Case cases[] = {
        {23,
         {QStringLiteral("ВНИМАНИЕ!!!\r\nПри формировании 2 упаковок остаются лишними 3 кодов вложений\r\n"
                         "Создаем 2 упаковок и сохраняем лишние?")},
         {QStringLiteral("Не использованные в упаковках вложения сохранены в файл:\r\n")
          + QDir::toNativeSeparators(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC/") + itemFile))},
         {itemFile}},
        {20, {}, {}, {}},
    };
    for (const Case &c : cases) {
        // The folder of the case before is removed, as its file would be listed again for the 20
        // items, where no file may appear.
        QDir(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC"))).removeRecursively();
        dialogs->Clear();
        FillItems(c.items);
        ChooseAnyType();
        OpenPackages(PackageLines(2));
        // This is queued for the 20 items as well, where no question uses it; Asked() shows that
        // none came.
        dialogs->QueueAnswer(mrOk);
        Divide(QStringLiteral("10"));
        EXPECT_EQ(Asked(), c.asked) << c.items;
        EXPECT_EQ(Messages(), c.messages) << c.items;
        EXPECT_EQ(LeftoverFiles().keys(), c.files) << c.items;
        if (!c.files.isEmpty()) {
            EXPECT_EQ(LeftoverFiles().value(itemFile), ItemLines(21, 23));
        }
        EXPECT_EQ(Grid()->RowCount(), 20) << c.items;
        EXPECT_EQ(Grid()->Cells(2, 19), Kigu(2)) << c.items;
        EXPECT_TRUE(Shown(panel->pSaveKiguXls)) << c.items;
    }
}

// Four attempts that must change nothing. The first, 10 to a package, gets as far as the question
// and is cancelled. 0 and x are no counts, and 26 is more than the 25 items, so these three end in
// a message before any question.
TEST_F(PackageFiles, ACancelOrAWrongCountLeavesBothTables)
{
    FillItems(25);
    ChooseAnyType();
    OpenPackages(PackageLines(3));
    // Both tables are noted after the opening and before the first attempt, as this is the state
    // that each failed division has to leave.
    const QStringList packages = PackageRows();
    const QStringList items = TableRows();

    dialogs->QueueAnswer(mrCancel);
    Divide(QStringLiteral("10"));
    Divide(QStringLiteral("0"));
    Divide(QStringLiteral("x"));
    Divide(QStringLiteral("26"));
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Введите количество, которое будет в каждой упаковке"),
                                       QStringLiteral("Введите количество, которое будет в каждой упаковке"),
                                       QStringLiteral("Количество в одной упаковке не может быть больше количества "
                                                      "кодов вложений")}));
    // The focus is back in the count field, ready for another number.
    EXPECT_EQ(m->focusWidget(), panel->edDivKitu);
    EXPECT_EQ(PackageRows(), packages);
    EXPECT_EQ(TableRows(), items);
    EXPECT_TRUE(LeftoverFiles().isEmpty());
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
}

// A refused file must leave the rows and the package type of the last good one, so the bad files
// are opened one after another over the same table of one group package.
TEST_F(PackageFiles, PackageFilesAreCheckedBeforeThePackageTableChanges)
{
    // This is done without Choose, which demands that the box be shown and enabled. Starting from
    // kKiguType makes the change to kSsccType at the end visible.
    page->cbTypeUpak->setCurrentIndex(page->cbTypeUpak->findText(kKiguType));
    emit page->cbTypeUpak->activated(page->cbTypeUpak->currentIndex());
    FillItems(3);
    ChooseAnyType();
    // An empty first line, a code with GS and tail, a line too short to be a code.
    OpenPackages("\r\n" + Kigu(1).toLatin1() + "\x1d" + "93abcd\r\n12345\r\n");
    EXPECT_EQ(PackageRows(), QStringList("1|" + Kigu(1) + "|~93abcd"));
    EXPECT_EQ(page->cbTypeUpak->currentText(), kKiguType);
    // Nothing was chosen before this first opening, so the dialog gets no starting folder.
    EXPECT_EQ(dialogs->Log().last().dir, QString());

    struct Case {
        QByteArray bytes;
        QString message;
    };
    const QByteArray sscc18 = PackageSscc20(3).mid(2).toLatin1();
    const QString s18 = PackageSscc20(3).mid(2);
    const QString file = QStringLiteral("packages.csv");
    const Case refused[] = {
        {QByteArray("PK\x03\x04\0\0", 6) + Kigu(2).toLatin1(),
         QStringLiteral("Файл packages.csv не является текстовым файлом с кодами упаковок")},
        {QByteArray(), QStringLiteral("Не удалось открыть файл с кодами упаковок")},
        // Blank lines alone hold no codes; a line of a file without codes is named.
        {"\r\n \r\n\r\n", QStringLiteral("В выбранном Вами файле отсутствуют коды упаковок")},
        {"\r\n" + sscc18.left(17), PackageLineRefused(file, 2, s18.left(17), kLineNotSscc)},
        {"short\r\n", PackageLineRefused(file, 1, QStringLiteral("short"), kLineNotPackage)},
        {"\r\n" + sscc18.left(16) + "O", PackageLineRefused(file, 2, s18.left(16) + "O", kLineNotPackage)},
        // SSCC codes: a TAB and a count after one, a digit too few, a wrong check digit.
        {PackageSscc20(1).toLatin1() + "\r\n" + sscc18 + "\t5\r\n",
         PackageLineRefused(file, 2, s18 + " 5", kLineNotSscc)},
        {PackageSscc20(1).toLatin1() + "\r\n\r\n" + sscc18.left(17) + "\r\n",
         PackageLineRefused(file, 3, s18.left(17), kLineNotSscc)},
        {sscc18.left(17) + "3\r\n" + PackageSscc20(1).toLatin1(),
         PackageLineRefused(file, 1, s18.left(17) + "3", kLineWrongCheckDigit)},
    };
    for (const Case &c : refused) {
        // The log is emptied before each opening, so after the loop its first entry is the dialog
        // of the last case.
        dialogs->Clear();
        OpenPackages(c.bytes);
        EXPECT_EQ(Messages(), QStringList(c.message));
        EXPECT_EQ(PackageRows(), QStringList("1|" + Kigu(1) + "|~93abcd"));
        EXPECT_EQ(page->cbTypeUpak->currentText(), kKiguType);
    }
    // The dialog opens where the last file was chosen.
    EXPECT_EQ(QDir(dialogs->Log().first().dir).canonicalPath(),
              QDir(QDir(TempProgramHome::Path()).filePath(QStringLiteral("in"))).canonicalPath());

    // A 20-digit line makes the packages transport packages.
    OpenPackages(PackageSscc20(1).toLatin1() + "\r\n" + PackageSscc20(2).toLatin1());
    // The type follows the content of the file, and the new codes replace the old row instead of
    // being added to it.
    EXPECT_EQ(page->cbTypeUpak->currentText(), kSsccType);
    EXPECT_EQ(PackageRows(), QStringList({"1|" + PackageSscc20(1) + "|", "2|" + PackageSscc20(2) + "|"}));
}

// Item 1 stands above the first SSCC and so has no package; items 2 and 3 follow one SSCC each.
// The SSCCs enter the table as written, one with 20 digits and one with 18. The counts after the
// TAB and the semicolon and the tail of item 2 are dropped.
TEST_F(PackageFiles, ATerminalFileBecomesThePackagingTable)
{
    ChooseAnyType();
    const QString sscc1 = PackageSscc20(1);
    const QString sscc2 = PackageSscc20(2).mid(2);
    const QString path = WriteFile(QStringLiteral("in/tsd.txt"),
                                   "\xEF\xBB\xBF" + PackageItem(1).toLatin1() + "\t1\r\n" + sscc1.toLatin1() + "\r\n"
                                       + PackageItem(2).toLatin1() + "\x1d" + "93abcd\r\n" + sscc2.toLatin1() + ";2\r\n"
                                       + PackageItem(3).toLatin1() + "\r\n");
    dialogs->QueueFile(path);
    Click(panel->sbTsdAgr);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_EQ(TableRows(), QStringList({"1|" + PackageItem(1) + "|", "2|" + PackageItem(2) + "|" + sscc1,
                                        "3|" + PackageItem(3) + "|" + sscc2}));
    EXPECT_EQ(page->cbTypeUpak->currentText(), kSsccType);
    // The packages of a terminal file are SSCCs, so the type is set to kSsccType and the box is
    // locked.
    EXPECT_FALSE(page->cbTypeUpak->isEnabled());
    EXPECT_EQ(Header(2), kSsccType);
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
    EXPECT_TRUE(page->cbKillAll->isChecked());
    EXPECT_EQ(page->cbKillAll->text(), kKillAll);
    // The row with the ways of opening a file goes, but unlike after a workbook the print row does
    // not come.
    EXPECT_FALSE(Shown(panel->pOpenCsvAgr));
    EXPECT_FALSE(Shown(panel->pParamPrint));
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(dialogs->Log().last().text, QStringLiteral("Файл выгрузки из ТСД"));
    // The folder of the chosen file is kept in the settings under PathTSD. Comparing QDir objects
    // overlooks a mere difference in writing, such as a separator at the end.
    EXPECT_EQ(QDir(TIniFile(SettingsFileName())
                       .ReadString(QStringLiteral("Application"), QStringLiteral("PathTSD"), QString())),
              QDir(QFileInfo(path).absolutePath()));
}

// The items in the grid and the mode "CZ" have to survive each refusal, so a file must be judged
// before the grid is touched.
TEST_F(PackageFiles, ATerminalFileThatIsNoPackagingLeavesTheTable)
{
    FillItems(2);
    ChooseAnyType();
    const QStringList items = TableRows();
    struct Case {
        QByteArray bytes;
        QString message;
    };
    // The image bytes come with a length of 11 because their zeros would end a C string. A right
    // SSCC after them does not make the file a text, while a byte-order mark alone is a text
    // without any SSCC.
    const Case cases[] = {
        {"\xEF\xBB\xBF", QStringLiteral("В выбранной выгрузке нет ни одного кода SSCC")},
        {PackageSscc20(1).toLatin1() + "\r\n",
         QStringLiteral("В выбранной выгрузке только SSCC-коды. Не возможно понять, как "
                        "их агрегировать")},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) + PackageSscc20(1).toLatin1(),
         QStringLiteral("Файл tsd.txt не является текстовым файлом выгрузки из ТСД")},
    };
    for (const Case &c : cases) {
        dialogs->Clear();
        dialogs->QueueFile(WriteFile(QStringLiteral("in/tsd.txt"), c.bytes));
        Click(panel->sbTsdAgr);
        EXPECT_EQ(Messages(), QStringList(c.message));
        EXPECT_EQ(TableRows(), items);
        EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    }
}

// A row becomes a member when it has an item code and a package code in its first two cells. The
// title row and the row of item 2, whose second cell is no package code, are passed over, and the
// other three are numbered anew from 1.
TEST_F(PackageFiles, AnAggregationWorkbookLoadsItsMemberRows)
{
    ChooseAnyType();
    const QString sscc = PackageSscc20(7);
    const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("in/agr.xlsx"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // _x001d_ is how a workbook's XML writes the control character GS, and both spellings, with d
    // and with D, must become one. The fourth cell of item 3 lands in the column of the package's
    // tail; item 4 has neither tail and gets two empty cells.
    ASSERT_TRUE(WriteFixtureWorkbook(
        path, {{QStringLiteral("Агрегация"),
                {{QStringLiteral("Код товара"), QStringLiteral("Код упаковки"), QStringLiteral("Хвост")},
                 {PackageItem(1), Kigu(1), QStringLiteral("_x001d_93ab")},
                 {PackageItem(2), QStringLiteral("04600000000000001")},
                 {PackageItem(3), sscc, QStringLiteral("_x001D_93cd"), QStringLiteral("x")},
                 {PackageItem(4), Kigu(1)}}},
               {QStringLiteral("Второй"), {{PackageItem(9), Kigu(9)}}}}));
    dialogs->QueueFile(path);
    Click(panel->sbManyAgr);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_EQ(dialogs->Log().last().text, QStringLiteral("Файл c данными для агрегации"));
    EXPECT_EQ(dialogs->Log().last().filter, QStringLiteral("Файлы с данными для агрегации (*.xlsx)|*.xlsx"));
    EXPECT_EQ(TableRows(), QStringList({"1|" + PackageItem(1) + "|" + Kigu(1) + "|~93ab|",
                                        "2|" + PackageItem(3) + "|" + sscc + "|~93cd|x",
                                        "3|" + PackageItem(4) + "|" + Kigu(1) + "||"}));
    EXPECT_EQ(panel->CBAgr->count(), 2);
    // One SSCC makes the type kSsccType although the first member has a group code. The second
    // sheet holds a group code alone, so choosing it below turns the type to kKiguType.
    EXPECT_EQ(page->cbTypeUpak->currentText(), kSsccType);
    EXPECT_EQ(Header(2), kSsccType);
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
    EXPECT_TRUE(Shown(page->pKillAll));
    EXPECT_EQ(page->cbKillAll->text(), kKillAll);
    EXPECT_TRUE(page->cbKillAll->isChecked());
    // A loaded workbook offers the print row at once, whereas a table divided on the page has to
    // be saved first.
    EXPECT_TRUE(Shown(panel->pParamPrint));
    EXPECT_FALSE(Shown(panel->pOpenCsvAgr));
    EXPECT_EQ(panel->pParamPrint->sbStartPrint->text(), QStringLiteral("Подготовить для распечатки"));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(QDir(TIniFile(SettingsFileName())
                       .ReadString(QStringLiteral("Application"), QStringLiteral("PathAgr"), QString())),
              QDir(QFileInfo(path).absolutePath()));

    // The second sheet chosen from the list.
    panel->CBAgr->setCurrentIndex(1);
    // Setting the index does not send activated, so it is emitted here. The rows of the chosen
    // sheet then replace those of the first, numbered from 1 again.
    emit panel->CBAgr->activated(1);
    EXPECT_EQ(TableRows(), QStringList("1|" + PackageItem(9) + "|" + Kigu(9) + "||"));
    EXPECT_EQ(page->cbTypeUpak->currentText(), kKiguType);
    EXPECT_EQ(Header(2), kKiguType);
}

TEST_F(PackageFiles, AWorkbookThatIsNoAggregationTableLeavesTheTable)
{
    FillItems(2);
    ChooseAnyType();
    const QStringList items = TableRows();
    const QString notAgr = QStringLiteral("Вы открыли таблицу не соответствующую формату для массовой агрегации");

    // The single row has a good package code but "Код" in place of an item code, so the sheet
    // gives no member at all and the table is refused.
    const QString titlesOnly = QDir(TempProgramHome::Path()).filePath(QStringLiteral("titles.xlsx"));
    ASSERT_TRUE(WriteFixtureWorkbook(titlesOnly, {{QStringLiteral("Лист1"), {{QStringLiteral("Код"), Kigu(1)}}}}));
    dialogs->QueueFile(titlesOnly);
    Click(panel->sbManyAgr);
    EXPECT_EQ(Messages(), QStringList(notAgr));
    EXPECT_EQ(TableRows(), items);

    // A damaged workbook: the reader's own reason, nothing else changes.
    dialogs->Clear();
    // The bytes begin like a zip archive, which an .xlsx file is, but no archive follows.
    dialogs->QueueFile(WriteFile(QStringLiteral("damaged.xlsx"), QByteArray("PK\x03\x04 not a workbook")));
    Click(panel->sbManyAgr);
    // The wording of the reason is left open: one message must come and not be empty. It is an
    // assertion because first() needs a list with an element.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_FALSE(Messages().first().isEmpty());
    EXPECT_EQ(TableRows(), items);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(Shown(panel->pOpenCsvAgr));
}

// 20 items fill two packages of 10 exactly, so the division asks nothing and no answer is queued.
TEST_F(PackageFiles, TheDividedTableIsSavedAndReadBackForALaterAggregation)
{
    FillItems(20);
    ChooseAnyType();
    OpenPackages(PackageLines(2));
    Divide(QStringLiteral("10"));
    ASSERT_TRUE(Shown(panel->pSaveKiguXls));
    // Holds the number, item, package and item's tail of each row. The package's tail in column 4
    // is left out here and again when the loaded rows are compared, so the test says nothing about
    // it.
    QStringList divided;
    for (int r = 0; r < Grid()->RowCount(); ++r)
        divided
            << QStringList(Grid()->Rows(r).mid(0, 4)).join(QLatin1Char('|')).replace(QChar(0x1d), QStringLiteral("~"));

    // Cancelled: nothing saved, the print row stays hidden.
    Click(panel->sbSaveKiguXls);
    EXPECT_FALSE(Shown(panel->pParamPrint));

    const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("out/packages.xlsx"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    dialogs->QueueFile(path);
    Click(panel->sbSaveKiguXls);
    ASSERT_TRUE(QFileInfo::exists(path));
    // The print row appears only after a completed save, and the saving row stays for another one.
    EXPECT_TRUE(Shown(panel->pParamPrint));
    EXPECT_TRUE(Shown(panel->pSaveKiguXls));

    // The workbook opened later gives the same members in the same packages.
    FillItems(1);
    // The grid was refilled with a single item before this, so the 20 rows compared below must
    // come from the workbook.
    ChooseAnyType();
    dialogs->QueueFile(path);
    Click(panel->sbManyAgr);
    QStringList loaded;
    // Fields 0 to 3 are the same four columns that were noted after the division.
    for (const QString &row : TableRows())
        loaded << row.section(QLatin1Char('|'), 0, 3);
    EXPECT_EQ(loaded, divided);
    EXPECT_EQ(page->cbTypeUpak->currentText(), kKiguType);
    EXPECT_EQ(Header(2), kKiguType);
}

TEST_F(PackageFiles, LeftoverFilesNeverReplaceOneAnotherNorGoWhereTheyCannot)
{
    // A file of the same name from the same second stays as it was; the new one is numbered.
    const QString packageFile = QStringLiteral("Не использованные коды упаковок_1шт_") + Stamp();
    WriteFile(QStringLiteral("SSCC/") + packageFile + ".txt", "earlier\r\n");
    // 3 × 10 = 30 against 20 items: two packages are filled, the third is left over and no item
    // is. So one file is written and one message comes.
    FillItems(20);
    ChooseAnyType();
    OpenPackages(PackageLines(3));
    dialogs->QueueAnswer(mrOk);
    Divide(QStringLiteral("10"));
    const QMap<QString, QByteArray> files = LeftoverFiles();
    EXPECT_EQ(files.value(packageFile + ".txt"), QByteArray("earlier\r\n"));
    EXPECT_EQ(files.value(packageFile + "(1).txt"), Kigu(3).toLatin1() + "\x1d" + "93pk3\r\n");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().endsWith(packageFile + "(1).txt")) << Messages().first();

    // No folder for the leftovers: both tables stay as they were, so no code is lost.
    QDir(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC"))).removeRecursively();
    // A plain file named SSCC stops a folder of that name from being made. The real folder has to
    // be removed first, or this file could not be written.
    WriteFile(QStringLiteral("SSCC"), "a file where the folder would be");
    dialogs->Clear();
    // 25 items in packages of 10 leave codes of both kinds, so two files would be due. The failure
    // is still reported once, with no message about a saved file.
    FillItems(25);
    ChooseAnyType();
    OpenPackages(PackageLines(3));
    const QStringList packages = PackageRows();
    const QStringList items = TableRows();
    dialogs->QueueAnswer(mrOk);
    Divide(QStringLiteral("10"));
    EXPECT_EQ(Messages(),
              QStringList(QStringLiteral("У Вас не достаточно прав для сохранения кодов в папке с программой"
                                         "\r\nСохраните их самостоятельно в другом месте")));
    // The rows left over may be taken out of the tables only once they are on disk, so a failed
    // save has to stop the division before either table changes.
    EXPECT_EQ(PackageRows(), packages);
    EXPECT_EQ(TableRows(), items);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
}

} // namespace
