// The packaging print run as a user drives it on the page "Формирование упаковки": the
// print order dialog rewriting the table, then every package's SSCC label and its items'
// labels prepared into one report, shown in the preview and printed (routed to PDF files
// whose symbols are read back).
#include "aggregation/aggregation_captions.h"
#include "aggregation/aggregation_page.h"
#include "aggregation/agregat_form.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "codes/code_table.h"
#include "core/program_log.h"
#include "core/shared_state.h"
#include "labels/core/ean13.h"
#include "labels/label_printing.h"
#include "labels/prepared_report.h"
#include "labels/print_test.h"
#include "platform/cp1251.h"

#include <QPageRanges>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

namespace {

// SSCC codes of 18 and 20 digits, a group package code of 31 characters.
const QString kPrintedSscc18 = QStringLiteral("046098765000000018");
const QString kPrintedSscc20 = QStringLiteral("00046098765000000025");
const QString kSscc20b = QStringLiteral("00046098765000000032");
const QString kGroup = QStringLiteral("0104600000000015215GroupPack001");
// The captions of the start button tell which press comes next: Order asserts the "prepare" text
// before it clicks, Run asserts the "print all" text.
const QString kPrintAllLabels = QStringLiteral("Распечатать все этикетки");
const QString kPrepareLabels = QStringLiteral("Подготовить для распечатки");

// One row of the packaging table before the print list is made. The tail has a default, so a row
// written as item and package alone gets an empty tail cell.
struct PrintRow {
    QString item;
    QString package;
    QString itemTail{};
};

// A case calls Open to fill and show the table, then Order for the first press, which turns the
// table into a print list, then Run for the second press, which prepares the labels. The order
// matters, because each of the two presses is checked against the caption the step before it left
// on the button.
class PrintRunTest : public PrintTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the lines below reach the page and its panel
        // through m.
        PrintTest::SetUp();
        page = m->TabSheet6;
        panel = page->pMassKitu->pParamPrint;
        m->tsPrint->cbRazm->setCurrentIndex(0);
        BarcodeMode = 0;
        StopPrinting = false;
    }
    void TearDown() override
    {
        // These globals outlive the fixture. Cases switch the bar code mode, name a template file
        // or turn the journal on, and a value left behind would change how the next case prints.
        TableMode = QStringLiteral("CZ");
        BarcodeMode = 0;
        LabelTemplateFile.clear();
        AdminPassword.clear();
        PrintJournalFile.clear();
        PrintTest::TearDown();
    }

    // Qt emits activated when a user picks an entry, not when setCurrentIndex is called from code.
    // Without the explicit signal, handlers connected to it would not run.
    static void Choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The packaging table in the code table (as the workbook load leaves it), the page
    // opened by its tab with the action of packages of any type.
    void Open(const std::vector<PrintRow> &rows)
    {
        m->Codes().Clear();
        StringGrid *grid = m->sgKod;
        grid->BeginUpdate();
        // Five columns: number, item, package, item tail, package tail. Four values are written
        // per row here; a case that needs something in the last column sets that cell itself after
        // Open.
        grid->SetColCount(5);
        grid->SetRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            grid->SetRows(
                r, {QString::number(r + 1), rows[size_t(r)].item, rows[size_t(r)].package, rows[size_t(r)].itemTail});
        grid->EndUpdate();
        TableMode = QStringLiteral("Agregat");
        m->EnableButton();
        QTabBar *bar = m->PageControl1->tabBar();
        // The tab is clicked at the centre of its rectangle instead of being set by index, so the
        // page opens along the same path as for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(page)).center());
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // errors that follow such a failure may be mere consequences of it.
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
        // findText gives -1 for a text that is not in the box, and index -1 clears the choice. The
        // captions here must therefore match the box entries exactly.
        Choose(page->cbActionSSCC, page->cbActionSSCC->findText(QStringLiteral("Агрегация в упаковки любого типа")));
        Choose(page->cbTypeUpak, page->cbTypeUpak->findText(kSsccType));
        ASSERT_TRUE(page->pMassKitu->isVisible());
        page->pMassKitu->pParamPrint->show();
        // Messages shown while the page was being opened are dropped, so a case that compares
        // Messages() sees what its own presses caused.
        dialogs->Clear();
    }

    // The first press: the print order dialog, answered with the order chosen.
    void Order(bool itemsFirst)
    {
        ASSERT_EQ(panel->sbStartPrint->text(), kPrepareLabels);
        bool seen = false;
        // The dialog is modal, so the click on the start button does not return until the dialog
        // is closed. The answer has to come from a timer that fires inside the dialog's own event
        // loop, and the timer must be running before the click.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *form = qobject_cast<TAgregatForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            // Stopped before the clicks, so that the dialog is answered once even if events are
            // handled while it closes.
            poll.stop();
            seen = true;
            EXPECT_TRUE(form->rbUpakFirst->isChecked() || form->rbItemsFirst->isChecked());
            QTest::mouseClick(itemsFirst ? form->rbItemsFirst : form->rbUpakFirst, Qt::LeftButton);
            QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        });
        poll.start();
        QTest::mouseClick(panel->sbStartPrint, Qt::LeftButton);
        // Stops the timer also when no dialog came up; it would otherwise go on looking for one
        // until it goes out of scope.
        poll.stop();
        EXPECT_TRUE(seen) << "no print order dialog";
    }

    // The second press: the run, its preview handed to `inside`.
    void Run(const std::function<void(QWidget *)> &inside)
    {
        ASSERT_EQ(panel->sbStartPrint->text(), kPrintAllLabels);
        WithPreview([&] { QTest::mouseClick(panel->sbStartPrint, Qt::LeftButton); }, inside);
    }
    static void PrintFrom(QWidget *preview)
    {
        QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
    }
    static QString Pages(QWidget *preview)
    {
        return preview->findChild<QLabel *>(QStringLiteral("lbPreviewPages"))->text();
    }

    // The code table as "code|tail" rows, GS shown as "<GS>".
    QStringList List() const
    {
        // Reads columns 1 and 2, which hold code and tail once the print list is written. A line
        // without a tail ends in a bare bar, which is the form Package builds for comparison.
        QStringList rows;
        for (int r = 0; r < m->sgKod->RowCount(); ++r)
            rows << label_test::Shown(m->sgKod->Cells(1, r) + QLatin1Char('|') + m->sgKod->Cells(2, r));
        return rows;
    }
    static QString Item(int n) { return label_test::Shown(Code(n) + QLatin1Char('|') + Tail()); }
    static QString Package(const QString &code) { return code + QLatin1Char('|'); }
    // What a package label's GS1 DataMatrix reads.
    static QString SsccRead(const QString &code)
    {
        // "]d2" is the symbology identifier a reader reports for a GS1 DataMatrix. The application
        // identifier 00 is put before an 18-digit code, while a 20-digit one already begins with
        // it: 046098765000000018 is expected as ]d200046098765000000018.
        return QStringLiteral("]d2") + (code.size() == 18 ? QStringLiteral("00") + code : code);
    }
    // What the DataMatrix of each page of the n-th print reads: an SSCC label's in its
    // symbol's corner, which the reader finds more surely than the whole page.
    static QString Symbols(int n)
    {
        const PdfFile pdf(Printed(n));
        QStringList out;
        // The page size tells the two kinds of label apart: 100 x 75 mm is a package label, read
        // in its 38 mm corner, and other sizes are read as a whole page. toSize rounds to whole
        // millimetres, so small fractions in the PDF page size do not matter.
        for (int i = 0; i < pdf.Pages(); ++i)
            out << (pdf.PageMm(i).toSize() == QSize(100, 75) ? pdf.Symbol(i, QRectF(0, 0, 38, 38)) : pdf.Symbol(i));
        return out.join(QLatin1Char('\n'));
    }
    static QString Lines(const QStringList &lines) { return lines.join(QLatin1Char('\n')); }
    static PrintRow R(int item, const QString &package) { return {Code(item), package, Tail()}; }

    // Both point into the form m and are taken anew in SetUp; the fixture does not delete them.
    AggregationPage *page = nullptr;
    PrintRunPanel *panel = nullptr;
};

TEST_F(PrintRunTest, OrderDialogWritesThePrintListInEitherOrder)
{
    for (const bool itemsFirst : {false, true}) {
        // The second and third items have no tail, so their lines must end up with an empty tail
        // cell, whereas the first keeps its own.
        Open({R(1, kPrintedSscc18), {Code(2), kPrintedSscc18}, {Code(3), kPrintedSscc20}});
        // Cells are addressed column first, then row: this is the item tail of the third row, and
        // the next line sets its package tail. Both are status texts, so neither may appear in the
        // list as a tail.
        m->sgKod->SetCells(3, 2, QStringLiteral("СВОБОДЕН"));
        m->sgKod->SetCells(4, 2, QStringLiteral("SSCC можно использовать"));
        Order(itemsFirst);
        const QString a = Item(1), b = Code(2) + QLatin1Char('|'), c = Code(3) + QLatin1Char('|');
        if (itemsFirst)
            EXPECT_EQ(Lines(List()), Lines({a, b, Package(kPrintedSscc18), c, Package(kPrintedSscc20)}));
        else
            EXPECT_EQ(Lines(List()), Lines({Package(kPrintedSscc18), a, b, Package(kPrintedSscc20), c}));
        EXPECT_EQ(m->sgKod->ColCount(), 3);
        EXPECT_EQ(m->sgKodZ->ColCount(), 3);
        EXPECT_EQ(m->sgKod->Cols(0), (QStringList{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(TableMode, QStringLiteral("AgregatPrint"));
        EXPECT_EQ(panel->sbStartPrint->text(), kPrintAllLabels);
        EXPECT_TRUE(page->pMassKitu->isVisible());
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
        // The next table starts again with the first press.
        panel->sbStartPrint->setText(kPrepareLabels);
    }
}

TEST_F(PrintRunTest, OrderDialogIsLeftOnlyThroughPrepareAndLogsItsCreation)
{
    const QString log = QDir(TempProgramHome::Path()).filePath(QStringLiteral("Korvana.log"));
    LogEnabled = true;
    // The log is switched on before the press because the entry looked for is written when the
    // dialog is created. It is switched off again before the file is read.
    LogFileName = log;
    Open({R(1, kPrintedSscc20)});
    // The checks inside the timer would be skipped without a trace if no dialog came up; this flag
    // turns that into a failure.
    bool checked = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TAgregatForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        poll.stop();
        EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(form->rbUpakFirst->isChecked());
        // Escape and a close request leave it open.
        QTest::keyClick(form, Qt::Key_Escape);
        form->close();
        EXPECT_TRUE(form->isVisible());
        // The dialog is centred over the main window. One pixel is allowed, counted as horizontal
        // plus vertical distance, because the centre of an even-sized rectangle is rounded.
        EXPECT_LE((form->geometry().center() - m->geometry().center()).manhattanLength(), 1);
        checked = true;
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(panel->sbStartPrint, Qt::LeftButton);
    poll.stop();
    LogEnabled = false;
    LogFileName.clear();
    EXPECT_TRUE(checked);
    EXPECT_EQ(panel->sbStartPrint->text(), kPrintAllLabels);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log holds cp1251 bytes, so the Russian text is converted before it is searched for. A
    // count of exactly one also rules out a second creation of the form.
    EXPECT_EQ(f.readAll().count(ToCp1251(QStringLiteral("Создание формы агрегации (пустая)"))), 1);
}

// One group package code is enough to switch the type, even when an SSCC package stands before it
// in the table.
TEST_F(PrintRunTest, GroupPackageCodeSwitchesToKiguAndClosesThePanel)
{
    Open({R(1, kPrintedSscc18), R(2, kGroup)});
    Order(false);
    EXPECT_EQ(page->cbTypeUpak->currentIndex(), 0);
    EXPECT_EQ(page->cbTypeUpak->currentText(), QStringLiteral("Групповая упаковка (КИГУ)"));
    EXPECT_FALSE(page->pMassKitu->isVisible());
    // isHidden looks at the panel's own state. isVisible would be false here merely because the
    // parent panel is closed, and so would prove nothing about this one.
    EXPECT_TRUE(page->pMassKitu->pParamPrint->isHidden());
    // The print list stays; no run follows.
    EXPECT_EQ(Lines(List()), Lines({Package(kPrintedSscc18), Item(1), Package(kGroup), Item(2)}));
    EXPECT_EQ(panel->sbStartPrint->text(), kPrepareLabels);
    EXPECT_TRUE(printers.isEmpty());
}

TEST_F(PrintRunTest, RunPrintsEveryLabelInTheOrderOfTheList)
{
    // Prints are kept in the print journal.
    const QString journal = QDir(TempProgramHome::Path()).filePath(QStringLiteral("journal.log"));
    AdminPassword = QStringLiteral("admin");
    PrintJournalFile = journal;
    for (const bool itemsFirst : {false, true}) {
        Open({R(1, kPrintedSscc18), R(2, kPrintedSscc18), R(3, kPrintedSscc20)});
        Order(itemsFirst);
        // The list of prints grows across both passes of the loop, so the new print is found by
        // comparing with the count before the run.
        const int printsBefore = int(printers.size());
        Run([&](QWidget *preview) {
            // Three items and two packages make five pages. While the preview is open the run is
            // not over yet, hence the stop panel is shown and the buttons that could start other
            // work are disabled; the same controls are checked again after the preview has closed.
            EXPECT_EQ(Pages(preview), QStringLiteral("Страниц: 5"));
            EXPECT_TRUE(panel->pStopPrint->isVisible());
            EXPECT_FALSE(panel->sbStartPrint->isEnabled());
            EXPECT_FALSE(page->pMassKitu->sbManyAgr->isEnabled());
            PrintFrom(preview);
        });
        ASSERT_EQ(int(printers.size()), printsBefore + 1);
        const QString p1 = SsccRead(kPrintedSscc18), p2 = SsccRead(kPrintedSscc20);
        const QString a = Read(Code(1) + Tail()), b = Read(Code(2) + Tail()), c = Read(Code(3) + Tail());
        EXPECT_EQ(Symbols(int(printers.size())),
                  Lines(itemsFirst ? QStringList{a, b, p1, c, p2} : QStringList{p1, a, b, p2, c}));
        // Package labels on their own template's page, item labels on the layout's.
        const PdfFile pdf(Printed(int(printers.size())));
        // Page indexes from zero. Items first gives a, b, p1, c, p2, so the first package label is
        // page 2 and an item stands on page 0; packages first gives p1 on page 0 and an item on
        // page 1.
        const int sscc = itemsFirst ? 2 : 0, item = itemsFirst ? 0 : 1;
        EXPECT_EQ(pdf.PageMm(sscc).toSize(), QSize(100, 75));
        EXPECT_EQ(pdf.PageMm(item).toSize(), QSize(58, 40));
        // An 18-digit SSCC prints with its "00" in front.
        EXPECT_TRUE(pdf.Text(sscc).contains(QStringLiteral("(00) ") + kPrintedSscc18)) << pdf.Text(sscc).toStdString();
        EXPECT_FALSE(panel->pStopPrint->isVisible());
        EXPECT_TRUE(panel->sbStartPrint->isEnabled());
        EXPECT_TRUE(page->pMassKitu->sbManyAgr->isEnabled());
        EXPECT_EQ(panel->sbStartPrint->text(), kPrintAllLabels);
        // The run leaves the print page's own table with a single empty row and the bar code mode
        // as it was, so nothing of the run shows up in later printing from that page.
        EXPECT_EQ(m->tsPrint->sgKodData->RowCount(), 1);
        EXPECT_TRUE(m->tsPrint->sgKodData->Cells(1, 0).isEmpty());
        EXPECT_EQ(BarcodeMode, 0);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
        // The item layout was saved beside the program in the template format.
        EXPECT_TRUE(QFile::exists(QDir(TempProgramHome::Path()).filePath(QStringLiteral("Temp.fr3"))));
        // Open does not reset the caption, and Order asserts the "prepare" text, so the second
        // pass would fail without this.
        panel->sbStartPrint->setText(kPrepareLabels);
    }
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray entries = f.readAll();
    // Two entries per code, one from the print in each order. The 18-digit SSCC is looked for with
    // its 00 in front, as it stands on the label.
    for (const QString &code : {QStringLiteral("00") + kPrintedSscc18, kPrintedSscc20, Code(1), Code(3)})
        EXPECT_EQ(entries.count(code.toLatin1()), 2) << code.toStdString();
}

// Once the list is written, further presses go straight to the run without asking for the order
// again.
TEST_F(PrintRunTest, SecondPressRunsAgain)
{
    Open({R(1, kPrintedSscc20), R(2, kPrintedSscc20)});
    Order(false);
    for (int run = 1; run <= 2; ++run)
        Run([&](QWidget *preview) { EXPECT_EQ(Pages(preview), QStringLiteral("Страниц: 3")); });
    // One package and two items. Still three after the second run, not six: the report is filled
    // anew and not added to.
    EXPECT_EQ(panel->frxReportAgregat.LabelCount(), 3);
}

TEST_F(PrintRunTest, StopEndsTheRunAtTheNextPackage)
{
    Open({R(1, kPrintedSscc20), R(2, kPrintedSscc20), R(3, kSscc20b), R(4, kPrintedSscc18)});
    Order(false);
    // The user presses the stop button once the first package label is prepared.
    bool pressed = false;
    QTimer watch;
    // An interval of zero fires whenever events are handled, so the press can fall between two
    // labels while the run is still preparing them.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits for a prepared label and a visible stop button, since a press before the run has
        // begun would not test a stop in mid-run. The flag keeps it to one press.
        if (pressed || panel->frxReportAgregat.LabelCount() < 1 || !panel->sbStopPrint->isVisible())
            return;
        pressed = true;
        QTest::mouseClick(panel->sbStopPrint, Qt::LeftButton);
    });
    watch.start();
    Run([&](QWidget *preview) {
        watch.stop();
        // The items of the first package are prepared before the stop is honoured.
        EXPECT_EQ(Pages(preview), QStringLiteral("Страниц: 3"));
        PrintFrom(preview);
    });
    watch.stop();
    EXPECT_TRUE(pressed);
    // The run takes the stop request back itself. If it stayed set, the next run would be stopped
    // as well instead of reaching its seven pages: four items and three packages.
    EXPECT_FALSE(StopPrinting);
    EXPECT_EQ(Symbols(1), Lines({SsccRead(kPrintedSscc20), Read(Code(1) + Tail()), Read(Code(2) + Tail())}));
    EXPECT_FALSE(panel->pStopPrint->isVisible());
    EXPECT_TRUE(panel->sbStartPrint->isEnabled());

    // The next run goes to the end.
    Run([&](QWidget *preview) { EXPECT_EQ(Pages(preview), QStringLiteral("Страниц: 7")); });
}

TEST_F(PrintRunTest, UserLayoutWithoutTemplateOpensThePrintPage)
{
    Open({R(1, kPrintedSscc20)});
    Order(false);
    // Entry 6 is the user's own layout, which needs a template file; with the file name empty the
    // run has to give up before a preview opens.
    m->tsPrint->cbRazm->setCurrentIndex(6);
    LabelTemplateFile.clear();
    EXPECT_FALSE(OpensPreview([&] { QTest::mouseClick(panel->sbStartPrint, Qt::LeftButton); }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Вы не выбрали макет для печати вложений\r\nВыберите  его на "
                                                     "вкладке  \"Печать кодов\"")});
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsPrint);
    EXPECT_TRUE(printers.isEmpty());
    EXPECT_TRUE(panel->sbStartPrint->isEnabled());
    EXPECT_FALSE(panel->pStopPrint->isVisible());

    // A template file that is no template says so as well.
    const QString bad = QDir(TempProgramHome::Path()).filePath(QStringLiteral("bad.fr3"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xml/>");
    // Closed before the press, so that the bytes are on disk when the template is loaded.
    f.close();
    LabelTemplateFile = bad;
    dialogs->Clear();
    // The first refusal moved the user to the print page, so the packaging page is brought back
    // before its button is clicked again. The messages were cleared for the same reason: the first
    // one would still be in the list.
    m->PageControl1->setCurrentWidget(page);
    EXPECT_FALSE(OpensPreview([&] { QTest::mouseClick(panel->sbStartPrint, Qt::LeftButton); }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось загрузить пользовательский макет\r\nВыберите  его на "
                                                     "вкладке  \"Печать кодов\"")});
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsPrint);
}

TEST_F(PrintRunTest, SsccTemplateThatDoesNotLoadEndsTheRun)
{
    QFile f(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a template");
    f.close();
    // A mode other than the default of zero, so that a failed run which lost or reset the mode
    // would be noticed below.
    BarcodeMode = 1;
    Open({R(1, kPrintedSscc20)});
    Order(true);
    EXPECT_FALSE(OpensPreview([&] { QTest::mouseClick(panel->sbStartPrint, Qt::LeftButton); }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось загрузить макет этикетки SSCC")});
    EXPECT_EQ(BarcodeMode, 1);
    EXPECT_TRUE(panel->sbStartPrint->isEnabled());
    EXPECT_FALSE(panel->pStopPrint->isVisible());
    EXPECT_TRUE(printers.isEmpty());
}

// Packages first gives the pages package, item, item, package, item. The number must grow over the
// item labels and pass over the package label between them, so page index 4 carries step 2 and not
// step 3.
TEST_F(PrintRunTest, CountedEanGrowsByOnePerItemLabel)
{
    const QString start = labels::BuildEan13(QStringLiteral("46"), QStringLiteral("100"));
    ASSERT_TRUE(labels::IsEan13(start));
    m->tsPrint->edEan13->setText(start);
    m->tsPrint->cbRazm->setCurrentIndex(5);
    BarcodeMode = 2;
    Open({R(1, kPrintedSscc20), R(2, kPrintedSscc20), R(3, kPrintedSscc18)});
    Order(false);
    Run([&](QWidget *preview) {
        // Pages drawn again and again count nothing more.
        auto *pageBox = preview->findChild<QSpinBox *>(QStringLiteral("sePreviewPage"));
        // The page box counts from one. The jumps go back and forth over item pages, so a number
        // that was counted up while drawing, not fixed by the label's position, would come out
        // wrong in the print.
        for (int p : {3, 2, 3, 5, 2})
            pageBox->setValue(p);
        PrintFrom(preview);
    });
    EXPECT_EQ(BarcodeMode, 2);
    const PdfFile pdf(Printed(1));
    ASSERT_EQ(pdf.Pages(), 5);
    // Read around the layout's bar code.
    constexpr qreal kDots = 24;
    // The bar code's rectangle is widened by 4 on each side to keep the blank margin an EAN reader
    // needs, then scaled by the same factor the page is drawn with, so that the crop matches the
    // image.
    const QRectF box = m->Labels().Layout(5).Find(QStringLiteral("BarCode1"))->rect.adjusted(-4, -4, 4, 4);
    const QRect pixels = QRectF(box.topLeft() * kDots, box.size() * kDots).toRect();
    QStringList eans;
    for (int i : {1, 2, 4})
        eans << QString::fromLatin1(ReadSymbol(pdf.Page(i, kDots).copy(pixels), SymbolFormat::Ean13));
    // "]E0" is the symbology identifier of EAN-13. The step is the number of item labels that came
    // before this one.
    const auto ean = [&](int step) { return QStringLiteral("]E0") + labels::CountedEan13(start, step); };
    EXPECT_EQ(Lines(eans), Lines({ean(0), ean(1), ean(2)}));
    // The package labels keep their SSCC symbols.
    EXPECT_EQ(pdf.Symbol(0, QRectF(0, 0, 38, 38)), SsccRead(kPrintedSscc20));
    EXPECT_EQ(pdf.Symbol(3, QRectF(0, 0, 38, 38)), SsccRead(kPrintedSscc18));
    // The print moves the number on past the last item label.
    EXPECT_EQ(m->tsPrint->edEan13->text(), labels::CountedEan13(start, 3));
}

} // namespace

namespace {

// Values of no interest: the report's page arithmetic is under test.
class NoValues : public labels::LabelValueSource
{
public:
    bool Variable(labels::LabelLayout &, int, const QString &, QString &) override { return false; }
    labels::Symbol DataMatrix(int) override { return {}; }
    QString BarCodeText(int) override { return {}; }
    bool LogoVisible(int) override { return false; }
};

// Builds one part of a report with its own copy of a built-in layout. Label i gets the code name
// plus i, counted from zero, so "a1" is the second label of part a and the expected code lists
// show which labels were picked.
labels::PreparedReport::Part ReportPart(int layoutIndex, int labels, const QString &name)
{
    labels::PreparedReport::Part part;
    part.layout = std::make_shared<labels::LabelLayout>(labels::BuiltInLayout(layoutIndex));
    part.values = std::make_shared<NoValues>();
    part.labels = labels;
    for (int i = 0; i < labels; ++i)
        part.codes << name + QString::number(i);
    return part;
}

TEST(PreparedReport, PagesOfPartsAndThePiecesOfAPageRange)
{
    labels::PreparedReport report;
    report.Append(ReportPart(0, 3, QStringLiteral("a")));
    // A part without labels is not kept: three parts remain of the four appended, and it adds
    // neither a page nor a piece.
    report.Append(ReportPart(0, 0, QStringLiteral("none")));
    // The sheet of 36 labels: 40 labels on two sheets.
    report.Append(ReportPart(4, 40, QStringLiteral("b")));
    report.Append(ReportPart(0, 1, QStringLiteral("c")));
    ASSERT_EQ(report.Parts().size(), 3u);
    // Three single labels, two sheets for the 40 labels and one more single label: 3 + 2 + 1 = 6
    // pages, but 3 + 40 + 1 = 44 labels.
    EXPECT_EQ(report.PageCount(), 6);
    EXPECT_EQ(report.LabelCount(), 44);
    EXPECT_EQ(report.PageSize(2), labels::BuiltInLayout(0).page);
    EXPECT_EQ(report.PageSize(3), labels::BuiltInLayout(4).page);
    EXPECT_EQ(report.PageSize(4), labels::BuiltInLayout(4).page);
    EXPECT_EQ(report.PageSize(5), labels::BuiltInLayout(0).page);
    // Page indexes run from 0 to 5 here. One past the end gives an empty size instead of that of
    // the last page.
    EXPECT_TRUE(report.PageSize(6).isEmpty());

    // Writes a piece as "first-last". Both ends are included and count from zero within the
    // piece's own part, so "0-2" means three labels.
    const auto shown = [&](const std::vector<labels::LabelPiece> &pieces) {
        QStringList out;
        for (const labels::LabelPiece &p : pieces)
            out << QStringLiteral("%1-%2").arg(p.first).arg(p.last);
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(shown(report.Pieces()), "0-2 0-39 0-0");
    // QPageRanges counts pages from one, unlike PageSize. Page 2 is label 1 of part a, page 4 the
    // first sheet of part b with labels 0 to 35, page 6 the single label of part c.
    QPageRanges ranges;
    ranges.addRange(2, 2);
    ranges.addRange(4, 4);
    ranges.addRange(6, 6);
    const std::vector<labels::LabelPiece> some = report.Pieces(&ranges);
    EXPECT_EQ(shown(some), "1-1 0-35 0-0");
    const QStringList codes = report.Codes(some);
    // 1 + 36 + 1 labels: the codes follow the pieces in order, so a1 is followed directly by b0.
    ASSERT_EQ(codes.size(), 38);
    EXPECT_EQ(codes.first(), QStringLiteral("a1"));
    EXPECT_EQ(codes[1], QStringLiteral("b0"));
    EXPECT_EQ(codes.last(), QStringLiteral("c0"));
    // With page 5 both sheets of part b are chosen. Their labels 0 to 35 and 36 to 39 must come
    // out as one piece, not two.
    ranges.addRange(5, 5);
    EXPECT_EQ(shown(report.Pieces(&ranges)), "1-1 0-39 0-0");

    report.Clear();
    EXPECT_EQ(report.PageCount(), 0);
    EXPECT_TRUE(report.Pieces().empty());
}

} // namespace
