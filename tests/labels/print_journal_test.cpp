// The print journal: its entries as the prints of the print page write them, and the
// entry text and file for the page ranges a printer dialog may give.
#include "labels/core/print_journal.h"
#include "labels/label_print_page.h"
#include "labels/print_test.h"

#include "platform/cp1251.h"
#include "platform/ini_file.h"

#include <QPageRanges>
#include <QPushButton>

using namespace labels;

namespace {

class PrintJournalTest : public PrintTest
{
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        journal = QDir(TempProgramHome::Path()).filePath(QStringLiteral("journal/print.log"));
        QDir().mkpath(QFileInfo(journal).absolutePath());
        AdminPassword = QStringLiteral("secret");
        PrintJournalFile = journal;
    }
    void TearDown() override
    {
        AdminPassword.clear();
        PrintJournalFile.clear();
        PrintTest::TearDown();
    }
    QString Journal() const
    {
        QFile f(journal);
        return f.open(QIODevice::ReadOnly) ? FromCp1251(f.readAll()) : QString();
    }
    static QString Stamp() { return PinnedNow().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }
    // "(№n    ) code" lines.
    static QString Line(int page, const QString &code)
    {
        return QStringLiteral("(№") + QString::number(page).leftJustified(5, QLatin1Char(' ')) + QStringLiteral(") ")
               + code + QStringLiteral("\r\n");
    }

    QString journal;
};

// Three labels without preview from ORDER.csv on printer P.
TEST_F(PrintJournalTest, PrintWithoutPreviewWritesOneEntry)
{
    FillCodes(Codes(4));
    m->sBarPanel1->setText(QStringLiteral("ORDER.csv"));
    m->tsPrint->cbRazm->setCurrentIndex(0);
    PrintTable(QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_EQ(printers.size(), 1);
    EXPECT_EQ(Journal(), QStringLiteral("[") + Stamp() + QStringLiteral("]\r\n")
                             + QStringLiteral("Info=Коды отправлены на печать\r\n"
                                              "Файл: ORDER.csv\r\n"
                                              "Принтер: P Этикетка: ")
                             + m->tsPrint->cbRazm->itemText(0) + QStringLiteral("\r\nДиапазон печати:  1-3\r\n")
                             + Line(1, Code(1)) + Line(2, Code(2)) + Line(3, Code(3)) + QStringLiteral("\r\n"));
    // The settings reader sees one section with the first line of the text.
    TIniFile ini(journal);
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, QStringList{Stamp()});
    EXPECT_EQ(ini.ReadString(Stamp(), QStringLiteral("Info"), QString()), QStringLiteral("Коды отправлены на печать"));
}

// A print from the preview records the copies and pages of the printer dialog; two
// prints in the same second both stay.
TEST_F(PrintJournalTest, PreviewPrintRecordsTheDialogsChoice)
{
    FillCodes(Codes(5));
    m->tsPrint->cbView->setChecked(true);
    m->tsPrint->cbRazm->setCurrentIndex(1);
    QList<QPageRanges> choices;
    QPageRanges twoAndFour;
    twoAndFour.addPage(2);
    twoAndFour.addPage(4);
    choices << twoAndFour << QPageRanges();
    printDialog = [&](QPrinter &printer, QString &) {
        const QPageRanges ranges = choices.takeFirst();
        printer.setPrintRange(ranges.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
        printer.setPageRanges(ranges);
        printer.setCopyCount(2);
        return true;
    };
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) {
                    auto *print = w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint"));
                    QTest::mouseClick(print, Qt::LeftButton);
                    QTest::mouseClick(print, Qt::LeftButton);
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewClose")), Qt::LeftButton);
                });
    const QString head = QStringLiteral("Info=ВНИМАНИЕ! Коды распечатаны в 2 экземплярах\r\n"
                                        "Файл: \r\n"
                                        "Принтер: P Этикетка: ")
                         + m->tsPrint->cbRazm->itemText(1) + QStringLiteral("\r\n");
    QString all;
    for (int copy = 0; copy < 2; ++copy)
        for (int n = 1; n <= 5; ++n)
            all += Line(n, Code(n));
    EXPECT_EQ(Journal(), QStringLiteral("[") + Stamp() + QStringLiteral("]\r\n") + head
                             + QStringLiteral("Диапазон печати:  2,4\r\n") + Line(2, Code(2)) + Line(2, Code(2))
                             + Line(4, Code(4)) + Line(4, Code(4)) + QStringLiteral("\r\n") + QStringLiteral("[")
                             + Stamp() + QStringLiteral(" (2)]\r\n") + head
                             + QStringLiteral("Диапазон печати:  Все страницы\r\n") + all + QStringLiteral("\r\n"));
}

// No administrator password, no journal; a missing folder, no journal; the small
// layouts are not journalled.
TEST_F(PrintJournalTest, NothingIsWrittenWithoutPasswordFolderOrOnSmallLayouts)
{
    FillCodes(Codes(2));
    AdminPassword.clear();
    PrintTable(QStringLiteral("1"), QStringLiteral("2"));
    AdminPassword = QStringLiteral("secret");
    PrintJournalFile = QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing/print.log"));
    PrintTable(QStringLiteral("1"), QStringLiteral("2"));
    PrintJournalFile = journal;
    for (int layout : {7, 8}) {
        m->tsPrint->cbRazm->setCurrentIndex(layout);
        PrintTable(QStringLiteral("1"), QStringLiteral("2"));
    }
    EXPECT_EQ(printers.size(), 4);
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_FALSE(QDir(QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing"))).exists());
}

// A page range that holds no label prints nothing, says so and journals nothing: printed
// without the preview, and chosen in the printer dialog of the preview.
TEST_F(PrintJournalTest, RangeWithoutLabelsIsToldAndNotJournalled)
{
    FillCodes(Codes(5));
    const struct {
        QString from, to;
        QString range; // as the message names it
    } cases[] = {{"7", "9", "7-9"}, {"6", "", "6-"}, {"3", "2", "3-2"}, {"", "0", "-0"}};
    for (const auto &c : cases) {
        dialogs->Clear();
        PrintTable(c.from, c.to);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("В диапазоне печати ") + c.range
                                          + QStringLiteral(" нет ни одной этикетки: всего страниц 5.\r\nЭтикетки не "
                                                           "созданы.")});
    }
    EXPECT_TRUE(printers.isEmpty()) << printers;

    dialogs->Clear();
    m->tsPrint->cbView->setChecked(true);
    printDialog = [](QPrinter &printer, QString &) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("8-9")));
        return true;
    };
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) {
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                });
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В диапазоне печати 8-9 нет ни одной этикетки: всего страниц "
                                                     "5.\r\nЭтикетки не созданы.")});
    // The preview's printer was routed when it opened; nothing was written to it.
    EXPECT_FALSE(QFile::exists(Printed(1)));
    EXPECT_FALSE(QFile::exists(journal));
}

// The one-label print records the row it printed, not row 1 of the table.
TEST_F(PrintJournalTest, OneLabelRecordsThePrintedRow)
{
    FillCodes(Codes(3));
    m->tsPrint->cbView->setChecked(false);
    Grid()->SetRow(2);
    m->N2->trigger();
    EXPECT_TRUE(
        Journal().contains(QStringLiteral("Диапазон печати:  1\r\n") + Line(1, Code(3)) + QStringLiteral("\r\n")))
        << Journal();
}

// The lines of a page range: every page per copy, one page per copy, a span per copy, a
// list whose ranges are skipped; pages beyond the table have no code.
TEST(PrintJournalText, PageRanges)
{
    const struct {
        QString range;
        int copies;
        std::vector<int> pages;
    } cases[] = {
        {"", 1, {1, 2, 3}}, {"", 2, {1, 2, 3, 1, 2, 3}}, {"2", 3, {2, 2, 2}}, {"2-3", 2, {2, 3, 2, 3}},
        {"3-2", 1, {}},     {"2,4", 2, {2, 2, 4, 4}},    {"1-3,5", 1, {5}},   {"x,1", 1, {1}},
        {"3-", 1, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalPages(c.range, 3, c.copies), c.pages) << c.range.toStdString() << " x" << c.copies;

    PrintJournalEntry entry;
    entry.printer = QStringLiteral("P");
    entry.layout = QStringLiteral("L");
    entry.pageRange = QStringLiteral("3,7");
    entry.codes = QStringList{"a", "b", "c"};
    EXPECT_TRUE(JournalText(entry).endsWith(QStringLiteral("(№3    ) c\r\n(№7    ) \r\n"))) << JournalText(entry);
}

// Values from outside can't start lines of their own: CR and LF are taken out.
TEST(PrintJournalText, LineBreaksInValuesAreRemoved)
{
    const QString file =
        QDir::temp().filePath(QStringLiteral("korvana-journal-%1.log").arg(QCoreApplication::applicationPid()));
    QFile::remove(file);
    PrintJournalEntry entry;
    entry.sourceFile = QStringLiteral("a.csv\r\n[01.01.2020 00:00:00]\r\nInfo=fake");
    entry.printer = QStringLiteral("P\nQ");
    entry.layout = QStringLiteral("L\r");
    entry.pageRange = QStringLiteral("1\r\n");
    entry.codes = QStringList{QStringLiteral("code\r\n[x]")};
    const QDateTime when(QDate(2026, 5, 4), QTime(3, 2, 1));
    ASSERT_TRUE(WritePrintJournal(QStringLiteral("pw"), file, when, entry));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromCp1251(f.readAll()), QStringLiteral("[04.05.2026 03:02:01]\r\n"
                                                      "Info=Коды отправлены на печать\r\n"
                                                      "Файл: a.csv[01.01.2020 00:00:00]Info=fake\r\n"
                                                      "Принтер: PQ Этикетка: L\r\n"
                                                      "Диапазон печати:  1\r\n"
                                                      "(№1    ) code[x]\r\n\r\n"));
    f.close();
    QFile::remove(file);
}

} // namespace
