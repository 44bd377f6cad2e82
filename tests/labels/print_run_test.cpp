// The label printing run through the print page: the checks before printing, the
// print without preview, the preview and the one-label print of the pop-up menu.
#include "codes/code_table.h"
#include "labels/label_print_page.h"
#include "labels/print_test.h"

#include "codes/diapazon_form.h"
#include "core/program_log.h"
#include "labels/core/label_layout.h"
#include "labels/core/label_template.h"
#include "labels/label_printing.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPageRanges>
#include <QPushButton>
#include <QSpinBox>

using labels::LabelLayout;

namespace {

const QString kLargeTableQuestion =
    QStringLiteral("ВНИМАНИЕ! Количество кодов в таблице %1\r\nРекомендуется распечатывать не более 5000\r\n\r\n     "
                   "Уменьшить количество кодов?");
const QString kPackagingQuestion = QStringLiteral(
    "ВНИМАНИЕ!!!\r\nРаспечатывать более 20000 этикеток не рекомендуется\r\nВы уверены, что хотите распечатать все "
    "количество?");

QString Refusal(const QString &list)
{
    return QStringLiteral("ПЕЧАТЬ НЕ ВОЗМОЖНА!\r\n\r\nВ кодах  ") + list
           + QStringLiteral(" обнаружены ошибки\r\nТакие этикетки не будут соответствовать стандартам GS1 Data "
                            "Matrix\r\nУдалите ошибочные коды (выделены красным цветом в таблице) и попробуйте "
                            "рапечатать этикетки еще раз\r\n\r\n");
}

class PrintRunTest : public PrintTest
{
protected:
    // Codes without their crypto tail, so the check refuses right after the size question
    // in either mode.
    QStringList BrokenCodes(int count)
    {
        QStringList lines;
        lines.reserve(count);
        for (int i = 0; i < count; ++i)
            lines << Code(i);
        return lines;
    }
    QStringList Asked() const { return dialogs->Texts(QStringLiteral("ask")); }
    QStringList Boxes() const { return dialogs->Texts(QStringLiteral("box")); }
};

// 6 000 rows print without a question; 6 001 ask first, and Cancel prints nothing.
TEST_F(PrintRunTest, LargeTableAsksAboveSixThousandRows)
{
    FillCodes(BrokenCodes(6000));
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes();
    ASSERT_EQ(Asked().size(), 1); // the check went on to the tails

    dialogs->Clear();
    FillCodes(BrokenCodes(6001));
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    EXPECT_EQ(Boxes(), QStringList{kLargeTableQuestion.arg(6001)});
    EXPECT_EQ(dialogs->Log().front().caption, QStringLiteral("Предупреждение о большом файле"));
    EXPECT_TRUE(Asked().isEmpty()) << Asked();
    EXPECT_TRUE(printers.isEmpty());

    // A table read from a file offers to split the file instead.
    dialogs->Clear();
    m->sBarPanel1->setText(QStringLiteral("/tmp/ORDER.csv"));
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("ВНИМАНИЕ!!!\r\nВы выбрали файл с 6001 кодами маркировки\r\n"
                                                  "Рекомендуется распечатывать не более 5000 кодов.\r\n"
                                                  "Разделить исходный файл на насколько частей?")});
}

// The range window offered for a large table, confirmed over every row, empties the
// table; the check then finds row 1 without a code.
TEST_F(PrintRunTest, RangeCoveringEveryRowEmptiesTheTable)
{
    FillCodes(Codes(6001));
    dialogs->QueueAnswer(mrYes);
    WithModal([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
              [](QWidget *w) {
                  auto *d = qobject_cast<TDiapazon_frm *>(w);
                  ASSERT_NE(d, nullptr);
                  EXPECT_EQ(d->Edit1->text(), QStringLiteral("5001"));
                  EXPECT_EQ(d->Edit2->text(), QStringLiteral("6001"));
                  d->Edit1->setText(QStringLiteral("1"));
                  QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
              });
    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_EQ(Asked(), QStringList{Refusal(QStringLiteral("1, "))});
    EXPECT_EQ(Grid()->Cells(3, 0), QStringLiteral("ОШИБКА ДЛИНЫ КОДА"));
    EXPECT_TRUE(printers.isEmpty());

    // A part of the table: those rows go and nothing prints.
    FillCodes(Codes(6003));
    dialogs->QueueAnswer(mrYes);
    WithModal([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
              [](QWidget *w) { QTest::mouseClick(qobject_cast<TDiapazon_frm *>(w)->BitBtn2, Qt::LeftButton); });
    EXPECT_EQ(Grid()->RowCount(), 5000);
    EXPECT_EQ(Grid()->Cells(1, 4999), Code(5000));
    EXPECT_TRUE(printers.isEmpty());
}

// In the packaging print mode 25 000 rows need no confirmation, 25 001 do.
TEST_F(PrintRunTest, PackagingModeConfirmsAboveTwentyFiveThousandRows)
{
    QStringList lines = BrokenCodes(25000);
    FillCodes(lines);
    TableMode = QStringLiteral("AgregatPrint"); // the fill set "CZ"
    dialogs->QueueAnswer(mrNo);                 // the large-table question: go on
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    EXPECT_FALSE(Asked().contains(kPackagingQuestion));
    EXPECT_EQ(Asked().size(), 1); // the refusal of the tails

    dialogs->Clear();
    lines << Code(25001);
    FillCodes(lines);
    TableMode = QStringLiteral("AgregatPrint");
    dialogs->QueueAnswer(mrNo);
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    EXPECT_EQ(Asked(), QStringList{kPackagingQuestion});
    TableMode = QStringLiteral("CZ");
}

// Tails of 54, 98 and 7 characters after a GS pass; other lengths and a missing GS are
// marked in column 3 and named in the refusal; an SSCC needs no tail.
TEST_F(PrintRunTest, TailChecksMarkTheRowsAndRefuse)
{
    const QString gs = QStringLiteral("\x1d");
    const QString tail54 = Tail();
    const QString tail98 = gs + QString(97, QLatin1Char('a'));
    const QString tail7 = gs + QStringLiteral("93abcd");
    const QString noGs = tail54.mid(1) + QLatin1Char('='); // 54 characters, begins with "91"
    ASSERT_EQ(noGs.size(), 54);
    const struct {
        QString code, tail, mark;
    } rows[] = {
        {Code(1), tail54, ""},
        {Code(2), tail98, ""},
        {Code(3), tail7, ""},
        {Code(4), tail54.left(53), "ОШИБКА ДЛИНЫ КОДА"},
        {Code(5), QString(), "ОШИБКА ДЛИНЫ КОДА"},
        {Code(6), noGs, "ОШИБКА GS"},
        {QStringLiteral("046000000000000017"), QString(), ""},
        {QStringLiteral("00046000000000000017"), QString(), ""},
    };
    m->Codes().Clear();
    Grid()->SetRowCount(int(std::size(rows)));
    for (int r = 0; r < int(std::size(rows)); ++r) {
        Grid()->SetCells(0, r, QString::number(r + 1));
        Grid()->SetCells(1, r, rows[r].code);
        Grid()->SetCells(2, r, rows[r].tail);
    }
    m->EnableButton();
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    for (int r = 0; r < int(std::size(rows)); ++r)
        EXPECT_EQ(Grid()->Cells(3, r), rows[r].mark) << "row " << r + 1;
    EXPECT_EQ(Asked(), QStringList{Refusal(QStringLiteral("4, 5, 6, "))});
    EXPECT_TRUE(printers.isEmpty());

    // The packaging print mode asks for the crypto tail of a code that should have one,
    // and for the GS, but not for lengths.
    dialogs->Clear();
    TableMode = QStringLiteral("AgregatPrint");
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    const QString expected[] = {"", "", "", "", "ОТСУТСТВУЕТ КРИПТОХВОСТ", "ОШИБКА GS", "", ""};
    for (int r = 0; r < int(std::size(rows)); ++r)
        EXPECT_EQ(Grid()->Cells(3, r), expected[r]) << "row " << r + 1;
    EXPECT_EQ(Asked(), QStringList{Refusal(QStringLiteral("5, 6, "))});
    TableMode = QStringLiteral("CZ");
}

// Twenty faulty rows: the list of their numbers is cut to 49 characters.
TEST_F(PrintRunTest, LongErrorListIsCut)
{
    FillCodes(BrokenCodes(20));
    QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
    QString list;
    for (int r = 1; r <= 20; ++r)
        list += QString::number(r) + QStringLiteral(", ");
    EXPECT_EQ(Asked(), QStringList{Refusal(list.left(49) + QStringLiteral(" ... и других (всего 20)"))});
}

// Without preview, edN 3 and edK 5 print labels 3 to 5 on printer cbPrint, one per page.
TEST_F(PrintRunTest, PrintWithoutPreviewPrintsThePageRange)
{
    const QStringList codes = Codes(6);
    FillCodes(codes);
    m->tsPrint->cbRazm->setCurrentIndex(0);
    PrintTable(QStringLiteral("3"), QStringLiteral("5"));
    EXPECT_EQ(printers, QStringList{QStringLiteral("P")});
    EXPECT_EQ(PrintedSymbols(1), (QStringList{Read(codes[2]), Read(codes[3]), Read(codes[4])}));
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts();
    EXPECT_EQ(printDialogs, 0);
}

// On the A4 sheet a page is a sheet of 36 labels: pages 2 to 3 are labels 37 to 80.
TEST_F(PrintRunTest, SheetLayoutCountsSheets)
{
    const QStringList codes = Codes(80);
    FillCodes(codes);
    m->tsPrint->cbRazm->setCurrentIndex(4);
    PrintTable(QStringLiteral("2"), QStringLiteral("3"));
    constexpr qreal kDots = 8;
    const PdfFile pdf(Printed(1));
    ASSERT_EQ(pdf.Pages(), 2);
    // Each cell of a sheet read on its own, across and then down.
    const LabelLayout &sheet = m->Labels().Layout(4);
    const auto read = [&](const QImage &page) {
        QStringList out;
        for (int i = 0; i < sheet.LabelsPerPage(); ++i) {
            const QRectF cell(sheet.CellOrigin(i) * kDots, sheet.cell * kDots);
            const QByteArray s = ReadSymbol(page.copy(cell.toRect()), SymbolFormat::DataMatrix);
            out << QString::fromLatin1(s).replace(QChar(0x1D), QStringLiteral("<GS>"));
        }
        return out;
    };
    QStringList expected;
    for (int i = 36; i < 72; ++i)
        expected << Read(codes[i]);
    EXPECT_EQ(read(pdf.Page(0, kDots)), expected);
    expected.clear();
    for (int i = 72; i < 108; ++i)
        expected << (i < 80 ? Read(codes[i]) : QString());
    EXPECT_EQ(read(pdf.Page(1, kDots)), expected);
}

// The print renumbers the labels from edFirstNMB; the numbering box shows or hides it.
TEST_F(PrintRunTest, NumberingStartsAtTheFirstNumber)
{
    FillCodes(Codes(3));
    m->tsPrint->edFirstNMB->setText(QStringLiteral("10"));
    PrintTable(QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_EQ(Column(0), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(Titles()->ColWidths(0), Grid()->ColWidths(0));

    // Leaving the field empty makes it 1 and numbers at once.
    m->tsPrint->edFirstNMB->setFocus();
    m->tsPrint->edFirstNMB->clear();
    m->tsPrint->edFirstNMBExit();
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("1"));
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));

    m->tsPrint->cbNom->setChecked(true);
    QTest::mouseClick(m->tsPrint->cbNom, Qt::LeftButton);
    EXPECT_EQ(m->tsPrint->cbNom->text(), QStringLiteral("Печатать номер этикетки"));
    EXPECT_TRUE(m->tsPrint->edFirstNMB->isHidden());
    QTest::mouseClick(m->tsPrint->cbNom, Qt::LeftButton);
    EXPECT_EQ(m->tsPrint->cbNom->text(), QStringLiteral("Нумеровать этикетки начиная с №"));
    EXPECT_FALSE(m->tsPrint->edFirstNMB->isHidden());

    // The number fields take digits only.
    m->tsPrint->edN->clear();
    QTest::keyClicks(m->tsPrint->edN, QStringLiteral("a1-b2 "));
    EXPECT_EQ(m->tsPrint->edN->text(), QStringLiteral("12"));
    QTest::keyClick(m->tsPrint->edN, Qt::Key_Backspace);
    EXPECT_EQ(m->tsPrint->edN->text(), QStringLiteral("1"));
}

// The printer, the range and the PDF button show only while the preview is off.
TEST_F(PrintRunTest, PreviewBoxShowsThePrinterAndRangeWhenOff)
{
    // The start ticks the stored box and lays the page out for it.
    EXPECT_TRUE(m->tsPrint->cbPrint->isHidden());
    EXPECT_TRUE(m->tsPrint->sbPrintPdf->isHidden());
    FillCodes(Codes(1)); // the box is enabled while the table has codes
    m->tsPrint->cbView->setChecked(true);
    QTest::mouseClick(m->tsPrint->cbView, Qt::LeftButton);
    EXPECT_FALSE(m->tsPrint->cbPrint->isHidden());
    EXPECT_FALSE(m->tsPrint->edN->parentWidget()->isHidden());
    EXPECT_FALSE(m->tsPrint->sbPrintPdf->isHidden());
    QTest::mouseClick(m->tsPrint->cbView, Qt::LeftButton);
    EXPECT_TRUE(m->tsPrint->cbPrint->isHidden());
    EXPECT_TRUE(m->tsPrint->edN->parentWidget()->isHidden());
    EXPECT_TRUE(m->tsPrint->sbPrintPdf->isHidden());
    EXPECT_FALSE(m->tsPrint->cbNom->isHidden());
}

// The preview covers the main window; its print button asks the printer dialog and prints
// what was chosen there.
TEST_F(PrintRunTest, PreviewPrintsWhatThePrinterDialogChose)
{
    const QStringList codes = Codes(5);
    FillCodes(codes);
    m->tsPrint->cbView->setChecked(true);
    printDialog = [](QPrinter &printer, QString &name) {
        name = QStringLiteral("Q");
        printer.setPrintRange(QPrinter::PageRange);
        QPageRanges ranges;
        ranges.addPage(2);
        ranges.addPage(4);
        printer.setPageRanges(ranges);
        printer.setCopyCount(2);
        return true;
    };
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) {
                    EXPECT_EQ(w->objectName(), QStringLiteral("LabelPreview"));
                    EXPECT_EQ(w->geometry(), m->geometry());
                    auto *pages = w->findChild<QLabel *>(QStringLiteral("lbPreviewPages"));
                    ASSERT_NE(pages, nullptr);
                    EXPECT_EQ(pages->text(), QStringLiteral("Страниц: 5"));
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewClose")), Qt::LeftButton);
                });
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(printers.last(), QStringLiteral("Q"));
    // A PDF makes no copies of its own: the run is printed twice.
    EXPECT_EQ(PrintedSymbols(printers.size()),
              (QStringList{Read(codes[1]), Read(codes[3]), Read(codes[1]), Read(codes[3])}));
}

// The table's preview is the one label preview window: one page at a time, chosen in its
// page box, each page showing the labels of its rows; the pop-up item's preview is the same.
TEST_F(PrintRunTest, PreviewShowsThePageChosen)
{
    const QStringList codes = Codes(3);
    FillCodes(codes);
    m->tsPrint->cbRazm->setCurrentIndex(0);
    m->tsPrint->cbView->setChecked(true);
    const auto shownPages = [&](QWidget *w) {
        auto *page = w->findChild<QSpinBox *>(QStringLiteral("sePreviewPage"));
        auto *shown = w->findChild<QLabel *>(QStringLiteral("PreviewPage"));
        QStringList read;
        if (!page || !shown)
            return read;
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewZoomIn")), Qt::LeftButton);
        for (int p = page->maximum(); p >= page->minimum(); --p) {
            page->setValue(p);
            read.prepend(label_test::Read(shown->pixmap().toImage()));
        }
        return read;
    };
    QStringList table;
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) { table = shownPages(w); });
    EXPECT_EQ(table, (QStringList{Read(codes[0]), Read(codes[1]), Read(codes[2])}));

    QStringList one;
    Grid()->SetRow(1);
    WithPreview([&] { m->N2->trigger(); }, [&](QWidget *w) { one = shownPages(w); });
    EXPECT_EQ(one, QStringList{Read(codes[1])});
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
}

// A cancelled printer dialog prints nothing.
TEST_F(PrintRunTest, CancelledPrinterDialogPrintsNothing)
{
    FillCodes(Codes(2));
    m->tsPrint->cbView->setChecked(true);
    printDialog = [](QPrinter &, QString &) { return false; };
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) {
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewClose")), Qt::LeftButton);
                });
    // The preview's printer was routed when the preview opened; nothing was written to it.
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(printers, QStringList{QStringLiteral("P")});
    EXPECT_FALSE(QFile::exists(Printed(1)));
}

// The pop-up item prints the current row alone; an SSCC needs no tail; a code whose tail
// has a wrong length is refused.
TEST_F(PrintRunTest, OneLabelPrintsTheCurrentRow)
{
    const QString sscc = QStringLiteral("046000000000000017");
    FillCodes({Code(1) + Tail(), sscc,
               Code(3)
                   + QStringLiteral("\x1d"
                                    "91")});
    m->tsPrint->cbView->setChecked(false);
    m->tsPrint->cbRazm->setCurrentIndex(7);
    Grid()->SetRow(1);
    m->N2->trigger();
    EXPECT_TRUE(SingleLabelMode);
    EXPECT_EQ(PrintedSymbols(1), QStringList{QStringLiteral("]d100") + sscc});

    m->tsPrint->cbRazm->setCurrentIndex(0);
    m->tsPrint->cbTail->setChecked(true);
    Grid()->SetRow(0);
    m->N2->trigger();
    EXPECT_FALSE(m->tsPrint->cbTail->isChecked());
    EXPECT_EQ(PrintedSymbols(2), QStringList{Read(Code(1) + Tail())});

    Grid()->SetRow(2);
    m->N2->trigger();
    EXPECT_EQ(printers.size(), 2);
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("  ОШИБКА !  ПЕЧАТЬ  ЭТИКЕТКИ  НЕ  ВОЗМОЖНА !\r\n\r\nДлина кода не "
                                                  "соответствует стандартам GS1 Data Matrix\r\nПопробуйте  "
                                                  "распечатать  другую  этикетку  из таблицы\r\n")});

    // The next table print leaves single-label mode.
    FillCodes(Codes(1));
    PrintTable(QString(), QString());
    EXPECT_EQ(printers.size(), 3);
    EXPECT_FALSE(SingleLabelMode);
}

// A code the encoder refuses, or one with a character outside GS1's set, is never printed,
// nor made a symbol without FNC1: the run is refused before anything is printed or shown,
// naming the rows once.
TEST_F(PrintRunTest, UnencodableCodesRefuseTheRun)
{
    QStringList lines = Codes(6);
    lines[1] = Code(2).replace(QStringLiteral("abcd"), QStringLiteral("абвг")) + Tail();
    lines[3] = Code(4).replace(QStringLiteral("abcd"), QStringLiteral("ab[d")) + Tail();
    lines[4] = Code(5).replace(QStringLiteral("abcd"), QStringLiteral("ab]d")) + Tail();
    FillCodes(lines);
    m->tsPrint->cbRazm->setCurrentIndex(0);
    const QString head = QStringLiteral("Символ DataMatrix не может быть построен для кодов в строках  2, 4, 5, \r\n");
    // The first of them named in the program's words; the encoder's own only in the log.
    const QString why = QStringLiteral(" содержит символы, которые не может нести GS1 DataMatrix (кириллицу, "
                                       "пробелы или другие знаки): в коде маркировки допустимы только латинские "
                                       "буквы, цифры и знаки ! \" % & ' ( ) * + , - . / : ; < = > ? _\r\n"
                                       "Исправьте или удалите эти коды и попробуйте еще раз.");
    const QString log = QDir(TempProgramHome::Path()).filePath(QStringLiteral("Korvana.log"));
    LogEnabled = true;
    LogFileName = log;
    for (const bool preview : {false, true}) {
        dialogs->Clear();
        m->tsPrint->cbView->setChecked(preview);
        m->tsPrint->edN->clear();
        m->tsPrint->edK->clear();
        EXPECT_FALSE(OpensPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); }));
        ASSERT_EQ(Asked().size(), 1) << preview;
        EXPECT_EQ(Asked().front(),
                  head + QStringLiteral("Код в строке 2") + why + QStringLiteral("\r\n\r\nЭтикетки не созданы."));
        EXPECT_TRUE(Messages().isEmpty()) << Messages();
    }
    LogEnabled = false;
    LogFileName.clear();
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromCp1251(written.readAll())
                  .count(QStringLiteral("(строка 2): Error 250: Extended ASCII characters are not supported by GS1")),
              2);
    EXPECT_TRUE(printers.isEmpty()) << printers;

    // Pages that leave the faulty rows out print.
    dialogs->Clear();
    PrintTable(QStringLiteral("6"), QStringLiteral("6"));
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts();
    EXPECT_EQ(PrintedSymbols(1), QStringList{Read(lines[5])});

    // One label of such a row: refused, naming the row.
    dialogs->Clear();
    for (const bool preview : {false, true}) {
        m->tsPrint->cbView->setChecked(preview);
        Grid()->SetRow(3);
        EXPECT_FALSE(OpensPreview([&] { m->N2->trigger(); }));
    }
    ASSERT_EQ(Asked().size(), 2);
    for (const QString &asked : Asked())
        EXPECT_EQ(asked, QStringLiteral("Символ DataMatrix не может быть построен для кодов в строках  4, \r\nКод в "
                                        "строке 4")
                             + why + QStringLiteral("\r\n\r\nЭтикетки не созданы."));
    EXPECT_EQ(printers.size(), 1);
}

// A template file that does not load, picked when the stored one is missing, is named with
// the loader's reason; nothing is printed or shown and the file is not remembered.
TEST_F(PrintRunTest, PickedTemplateThatDoesNotLoadIsTold)
{
    FillCodes(Codes(2));
    m->tsPrint->cbRazm->setCurrentIndex(labels::kUserLayoutIndex);
    m->tsPrint->cbView->setChecked(true);
    const QString gone = QDir(TempProgramHome::Path()).filePath(QStringLiteral("gone.fr3"));
    LabelTemplateFile = gone;
    const QString fastReport = WriteFile(QStringLiteral("other/fr.fr3"), "<?xml version=\"1.0\"?><TfrxReport/>");
    for (QAction *print : {static_cast<QAction *>(nullptr), m->N2}) {
        dialogs->Clear();
        dialogs->QueueFile(fastReport);
        EXPECT_FALSE(OpensPreview([&] {
            if (print)
                print->trigger();
            else
                QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton);
        }));
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages()[0].startsWith(labels::TemplateLoadFailedText() + QStringLiteral("\r\n")))
            << Messages()[0];
        EXPECT_TRUE(Messages()[0].contains(QStringLiteral("FastReport"))) << Messages()[0];
        EXPECT_EQ(LabelTemplateFile, gone);
    }
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sticker"), QStringLiteral("PathMaket"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));
    EXPECT_TRUE(printers.isEmpty()) << printers;
}

} // namespace
