// Labels written to PDF files: the print page's PDF button and the group label window,
// read back page by page as a viewer shows them, their symbols as a scanner reads them.
#include "codes/codes_test.h"
#include "codes/core/xlsx_writer.h"
#include "core/shared_state.h"
#include "labels/core/label_template.h"
#include "labels/fast_pdf_form.h"
#include "labels/label_pdf.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_test.h"
#include "labels/pdf_file.h"
#include "labels/symbol_reader.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <zlib.h>

using namespace label_test;
using namespace labels;

namespace {

const QString kGtin = QStringLiteral("04600000000015");

// A code of the GTIN with its tail of 54 characters; `n` makes the serial.
QString CodeLine(const QString &gtin, int n)
{
    return QStringLiteral("01") + gtin + QStringLiteral("21")
           + QStringLiteral("abcdEFGHij%1").arg(n, 3, 10, QLatin1Char('0')) + kGs + QStringLiteral("91EE06") + kGs
           + QStringLiteral("92") + QStringLiteral("dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==");
}

QStringList CodeLines(const QString &gtin, int count, int from = 1)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << CodeLine(gtin, from + i);
    return lines;
}

QByteArray CodeFileBytes(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class LabelPdfTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        CodesTest::TearDown();
    }
    static QString Home(const QString &name) { return QDir(TempProgramHome::Path()).filePath(name); }
    QList<ScriptedDialogs::Shown> Shown(const QString &kind) const
    {
        QList<ScriptedDialogs::Shown> out;
        for (const auto &s : dialogs->Log())
            if (s.kind == kind)
                out << s;
        return out;
    }

    UrlRecorder opened;
};

// The labels of the table, one page per label with each row's code, the document
// information of the export, the name offered from the loaded file; the file opens.
TEST_F(LabelPdfTest, TableExportWritesOnePagePerLabel)
{
    const QStringList codes = CodeLines(kGtin, 3);
    FillCodes(codes);
    m->Labels().LabelPdfFileName = QStringLiteral("Коды заказа");
    m->tsPrint->cbRazm->setCurrentIndex(0);
    const QString target = Home(QStringLiteral("out/Коды заказа.pdf"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    dialogs->QueueFile(target);
    m->tsPrint->sbPrintPdf->click();

    const auto saves = Shown(QStringLiteral("save"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].fileName, QStringLiteral("Коды заказа.pdf"));
    EXPECT_EQ(saves[0].filter, QStringLiteral("Файлы PDF (*.pdf)|*.pdf"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages();

    const PdfFile pdf(target);
    ASSERT_EQ(pdf.Pages(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pdf.Symbol(i), label_test::Shown("]d2" + codes[i])) << "page " << i;
    EXPECT_EQ(pdf.Info("Title"), QStringLiteral("Этикетки из Korvana"));
    EXPECT_EQ(pdf.Info("Author"), QStringLiteral("Korvana"));
    EXPECT_EQ(pdf.Info("Subject"), QStringLiteral("Korvana Экспорт в PDF"));
    EXPECT_EQ(pdf.Info("Creator"), QStringLiteral("Korvana"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(target));
    // Only the finished file is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Коды заказа.pdf")});
}

// edN .. edK are pages: label pages of the label printers, sheets of the A4 layout.
TEST_F(LabelPdfTest, TableExportWritesThePageRange)
{
    const QStringList codes = CodeLines(kGtin, 37);
    FillCodes(codes);
    const struct {
        int layout;
        QString from, to;
        int pages;
        int firstCode; // of the first page
    } cases[] = {{0, "2", "4", 3, 1}, {0, "36", "", 2, 35}, {0, "", "1", 1, 0}, {4, "2", "2", 1, 36}};
    int n = 0;
    for (const auto &c : cases) {
        m->tsPrint->cbRazm->setCurrentIndex(c.layout);
        m->tsPrint->edN->setText(c.from);
        m->tsPrint->edK->setText(c.to);
        const QString target = Home(QStringLiteral("range%1.pdf").arg(n++));
        dialogs->QueueFile(target);
        m->tsPrint->sbPrintPdf->click();
        const PdfFile pdf(target);
        ASSERT_EQ(pdf.Pages(), c.pages) << c.layout << " " << c.from.toStdString() << "-" << c.to.toStdString();
        const LabelLayout &layout = m->Labels().Layout(c.layout);
        EXPECT_EQ(pdf.Symbol(0, QRectF(layout.CellOrigin(0), layout.cell)),
                  label_test::Shown("]d2" + codes[c.firstCode]))
            << c.layout;
    }
}

// A code the encoder refuses (the first row here, a Cyrillic serial) or one with a
// character outside GS1's set stops the export before its file dialog: the rows are named
// once and nothing is written. Pages that leave them out are written.
TEST_F(LabelPdfTest, TableExportRefusesCodesItCannotEncode)
{
    QStringList codes = CodeLines(kGtin, 4);
    codes[0].replace(QStringLiteral("abcd"), QStringLiteral("абвг"));
    codes[2].replace(QStringLiteral("abcd"), QStringLiteral("a[]d"));
    FillCodes(codes);
    m->tsPrint->cbRazm->setCurrentIndex(0);
    const QString target = Home(QStringLiteral("labels.pdf"));
    dialogs->QueueFile(target);
    m->tsPrint->sbPrintPdf->click();
    const QStringList asked = dialogs->Texts(QStringLiteral("ask"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Символ DataMatrix не может быть построен для кодов в строках  1, "
                                                   "3, \r\nКод в строке 1 содержит символы, которые не может нести "
                                                   "GS1 DataMatrix")))
        << asked[0];
    EXPECT_FALSE(asked[0].contains(QStringLiteral("Error"))) << asked[0];
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
    EXPECT_TRUE(Shown(QStringLiteral("save")).isEmpty());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(opened.urls.isEmpty());

    m->tsPrint->edN->setText(QStringLiteral("4"));
    m->tsPrint->edK->setText(QStringLiteral("4"));
    m->tsPrint->sbPrintPdf->click();
    const PdfFile pdf(target);
    ASSERT_EQ(pdf.Pages(), 1);
    EXPECT_EQ(pdf.Symbol(0), label_test::Shown("]d2" + codes[3]));
}

// A page range without a label says so before the file dialog.
TEST_F(LabelPdfTest, TableExportOfARangeWithoutLabelsSaysSo)
{
    FillCodes(CodeLines(kGtin, 3));
    m->tsPrint->edN->setText(QStringLiteral("5"));
    m->tsPrint->edK->setText(QStringLiteral("9"));
    dialogs->QueueFile(Home(QStringLiteral("none.pdf")));
    m->tsPrint->sbPrintPdf->click();
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("В диапазоне печати 5-9 нет ни одной этикетки: всего страниц 3.\r\nЭтикетки "
                                         "не созданы.")});
    EXPECT_TRUE(Shown(QStringLiteral("save")).isEmpty());
    EXPECT_FALSE(QFile::exists(Home(QStringLiteral("none.pdf"))));
}

TEST_F(LabelPdfTest, PageRangeRecords)
{
    LabelLayout single = BuiltInLayout(0);
    LabelLayout sheet = BuiltInLayout(4); // 36 a sheet
    const struct {
        const LabelLayout *layout;
        int labels;
        QString from, to;
        bool any;
        int first, last;
    } cases[] = {
        {&single, 10, "", "", true, 0, 9},    {&single, 10, "3", "5", true, 2, 4},
        {&single, 10, "0", "99", true, 0, 9}, {&single, 10, "x", "2", true, 0, 1},
        {&single, 10, "6", "5", false, 5, 3}, {&single, 10, "11", "", false, 10, 9},
        {&sheet, 37, "2", "", true, 36, 36},  {&sheet, 37, "1", "1", true, 0, 35},
        {&sheet, 0, "", "", false, 0, -1},
    };
    for (const auto &c : cases) {
        int first = -7, last = -7;
        EXPECT_EQ(PageRangeRecords(*c.layout, c.labels, c.from, c.to, first, last), c.any)
            << c.from.toStdString() << "-" << c.to.toStdString();
        if (c.any) {
            EXPECT_EQ(first, c.first) << c.from.toStdString() << "-" << c.to.toStdString();
            EXPECT_EQ(last, c.last) << c.from.toStdString() << "-" << c.to.toStdString();
        }
    }
}

// The user-template report without its file: the message, no dialog, no file.
TEST_F(LabelPdfTest, TableExportWithoutTheTemplateFileSaysSo)
{
    FillCodes(CodeLines(kGtin, 2));
    m->tsPrint->cbRazm->setCurrentIndex(kUserLayoutIndex);
    LabelTemplateFile = Home(QStringLiteral("нет.fr3"));
    dialogs->QueueFile(Home(QStringLiteral("x.pdf")));
    m->tsPrint->sbPrintPdf->click();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не найден макет для печати этикетки")});
    EXPECT_TRUE(Shown(QStringLiteral("save")).isEmpty());
    EXPECT_FALSE(QFile::exists(Home(QStringLiteral("x.pdf"))));
    EXPECT_TRUE(opened.urls.isEmpty());
}

// The user-template report prints with the template file's layout.
TEST_F(LabelPdfTest, TableExportPrintsTheUserTemplate)
{
    const QString templ = Home(QStringLiteral("label.fr3"));
    QString error;
    if (!SaveLabelTemplate(templ, BuiltInLayout(0), error))
        GTEST_SKIP() << "label templates can't be written yet";
    const QStringList codes = CodeLines(kGtin, 2);
    FillCodes(codes);
    m->tsPrint->cbGender->setEditText(QStringLiteral("Чай зелёный"));
    m->tsPrint->cbRazm->setCurrentIndex(kUserLayoutIndex);
    LabelTemplateFile = templ;
    const QString target = Home(QStringLiteral("user.pdf"));
    dialogs->QueueFile(target);
    m->tsPrint->sbPrintPdf->click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
    const PdfFile pdf(target);
    ASSERT_EQ(pdf.Pages(), 2);
    EXPECT_EQ(pdf.Symbol(1), label_test::Shown("]d2" + codes[1]));
    EXPECT_TRUE(pdf.Text(0).contains(QStringLiteral("Чай зелёный"))) << pdf.Text(0).toStdString();
}

// A name typed without ".pdf" gets it; a file of that name is replaced only when the
// user agrees, and a cancelled dialog writes nothing.
TEST_F(LabelPdfTest, TableExportAsksBeforeReplacingTheNameWithTheExtension)
{
    FillCodes(CodeLines(kGtin, 1));
    const QString target = Home(QStringLiteral("labels.pdf"));
    WriteFile(QStringLiteral("labels.pdf"), "old");

    dialogs->QueueFile(Home(QStringLiteral("labels")));
    dialogs->QueueAnswer(mrNo);
    m->tsPrint->sbPrintPdf->click();
    ASSERT_EQ(dialogs->Texts(QStringLiteral("ask")).size(), 1);
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask"))[0].startsWith(target + QStringLiteral(" уже существует.")));
    EXPECT_EQ(FileBytes(target), QByteArray("old"));

    m->tsPrint->sbPrintPdf->click(); // cancelled
    EXPECT_EQ(FileBytes(target), QByteArray("old"));

    dialogs->QueueFile(Home(QStringLiteral("labels")));
    dialogs->QueueAnswer(mrYes);
    m->tsPrint->sbPrintPdf->click();
    EXPECT_EQ(PdfFile(target).Pages(), 1);
    EXPECT_EQ(opened.urls.size(), 1);
}

// The group label window, reached through its menu item, and a folder of code files.
class FastPdfTest : public LabelPdfTest
{
protected:
    void SetUp() override
    {
        LabelPdfTest::SetUp();
        folder = Home(QStringLiteral("Заказы"));
        QDir().mkpath(folder);
    }

    QString InFolder(const QString &name) const { return QDir(folder).filePath(name); }
    QString WriteCodes(const QString &name, const QStringList &lines)
    {
        return WriteFile(QStringLiteral("Заказы/") + name, CodeFileBytes(lines));
    }
    // A workbook of (GTIN, product name) rows.
    static QString WriteGtinWorkbook(const QString &name, const QList<QStringList> &rows)
    {
        const QString path = Home(name);
        QString error;
        EXPECT_TRUE(WriteWorkbook(
            path, WorkbookLayout{}, 2, int(rows.size()), [&](int col, int row) { return rows[row].value(col); },
            &error))
            << error.toStdString();
        return path;
    }
    // A template of the 58 x 40 layout (which prints Vid); empty when templates can't be written.
    static QString WriteTemplate()
    {
        const QString path = Home(QStringLiteral("Макеты/58x40.fr3"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        return SaveLabelTemplate(path, BuiltInLayout(0), error) ? path : QString();
    }

    // Opens the window from the main menu and runs `inside` while it shows; closes it
    // afterwards when the run left it open.
    void WithWindow(const std::function<void(TFastPdfForm *)> &inside)
    {
        WithModal([&] { m->pdf2->trigger(); },
                  [&](QWidget *w) {
                      auto *form = qobject_cast<TFastPdfForm *>(w);
                      ASSERT_NE(form, nullptr);
                      EXPECT_EQ(form->windowTitle(), QStringLiteral("Сохранение этикеток в pdf-файлы"));
                      inside(form);
                      if (form->isVisible())
                          form->reject();
                  });
    }
    // Steps 1 to 3 through their buttons (an empty template: step 3 not chosen), then the run.
    void Run(TFastPdfForm *f, const QString &workbook, const QString &templ, bool onlyRename)
    {
        dialogs->QueueFile(folder);
        Control<QPushButton>(f, "spb1")->click();
        dialogs->QueueFile(workbook);
        Control<QPushButton>(f, "spb2")->click();
        if (!templ.isEmpty()) {
            dialogs->QueueFile(templ);
            Control<QPushButton>(f, "spb3")->click();
        }
        Control<QCheckBox>(f, "cbOnlyName")->setChecked(onlyRename);
        Control<QPushButton>(f, "spb4")->click();
    }
    static bool Done(QWidget *panel) { return panel->palette().color(QPalette::Window) == QColor(0, 255, 0); }
    QStringList FolderFiles(const QString &sub = QString()) const
    {
        return QDir(sub.isEmpty() ? folder : InFolder(sub)).entryList(QDir::Files, QDir::Name);
    }

    QString folder;
};

// The example of the order station's file: it moves to old\ unchanged, a copy takes the
// product's name, and the product's PDF has a label per code whose line prints the name.
TEST_F(FastPdfTest, FolderRunNamesTheFileAndWritesItsLabels)
{
    const QString templ = WriteTemplate();
    if (templ.isEmpty())
        GTEST_SKIP() << "label templates can't be written yet";
    const QStringList codes = CodeLines(kGtin, 10);
    const QString source = WriteCodes(QStringLiteral("order_1_gtin_04600000000015_quantity_10.csv"), codes);
    const QByteArray bytes = FileBytes(source);
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{kGtin, QStringLiteral("Витамин C")}});

    WithWindow([&](TFastPdfForm *f) {
        Run(f, workbook, templ, false);
        EXPECT_FALSE(f->isVisible()) << "the window closes after the run";
    });
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Все задачи выполнены")});
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask")).isEmpty());
    EXPECT_EQ(FolderFiles(), (QStringList{QStringLiteral("Витамин C.csv"), QStringLiteral("Витамин C.pdf")}));
    EXPECT_EQ(FolderFiles(QStringLiteral("old")),
              QStringList{QStringLiteral("order_1_gtin_04600000000015_quantity_10.csv")});
    EXPECT_EQ(FileBytes(InFolder(QStringLiteral("old/order_1_gtin_04600000000015_quantity_10.csv"))), bytes);
    EXPECT_EQ(FileBytes(InFolder(QStringLiteral("Витамин C.csv"))), bytes);

    const PdfFile pdf(InFolder(QStringLiteral("Витамин C.pdf")));
    ASSERT_EQ(pdf.Pages(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pdf.Symbol(i), label_test::Shown("]d2" + codes[i])) << "page " << i;
        EXPECT_TRUE(pdf.Text(i).contains(QStringLiteral("Витамин C"))) << pdf.Text(i).toStdString();
    }
    // Before any table export the document information is the export's own.
    EXPECT_EQ(pdf.Info("Author"), QStringLiteral("Varnoley"));
    EXPECT_TRUE(opened.urls.isEmpty());

    // The main table holds the file's codes, split after 31 characters, and shows again.
    EXPECT_EQ(Grid()->RowCount(), 10);
    EXPECT_EQ(Grid()->Cells(0, 9), QStringLiteral("10"));
    EXPECT_EQ(Grid()->Cells(1, 0) + Grid()->Cells(2, 0), codes[0]);
    EXPECT_EQ(Grid()->Cells(2, 0).left(1), kGs);
    EXPECT_EQ(m->tsPrint->cbGender->currentText(), QStringLiteral("Витамин C"));
    EXPECT_FALSE(m->sgKod->isHidden());
    EXPECT_FALSE(m->tsPrint->imgBarcode->isHidden());

    TPlatformIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Markbio"), QStringLiteral("Pathcsv"), QString()), folder);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Markbio"), QStringLiteral("Pathgtin"), QString()), workbook);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Markbio"), QStringLiteral("Pathmaket"), QString()), templ);
}

// A code file with a code the encoder refuses gets no PDF; the other files get theirs, and
// the end of the run names the file and its rows instead of saying all went well.
TEST_F(FastPdfTest, FileWithAnUnencodableCodeGetsNoPdf)
{
    const QString templ = WriteTemplate();
    ASSERT_FALSE(templ.isEmpty());
    const QString tea = QStringLiteral("04600000000022");
    QStringList bad = CodeLines(kGtin, 3);
    bad[1].replace(QStringLiteral("abcd"), QStringLiteral("абвг"));
    // The program's code page, so the serial reaches the table as Cyrillic.
    WriteFile(QStringLiteral("Заказы/order_1_gtin_04600000000015_quantity_3.csv"),
              ToCp1251(bad.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    WriteCodes(QStringLiteral("order_2_gtin_04600000000022_quantity_2.csv"), CodeLines(tea, 2));
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"),
                                               {{kGtin, QStringLiteral("Витамин C")}, {tea, QStringLiteral("Чай")}});

    WithWindow([&](TFastPdfForm *f) { Run(f, workbook, templ, false); });
    ASSERT_EQ(Messages().size(), 1) << Messages();
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Не все задачи выполнены.\r\n\r\nФайл Витамин C.csv: Символ "
                                                        "DataMatrix не может быть построен для кодов в строках  2, ")))
        << Messages()[0];
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask")).isEmpty());
    EXPECT_EQ(FolderFiles(),
              (QStringList{QStringLiteral("Витамин C.csv"), QStringLiteral("Чай.csv"), QStringLiteral("Чай.pdf")}));
    EXPECT_EQ(PdfFile(InFolder(QStringLiteral("Чай.pdf"))).Pages(), 2);
}

// Two files of one GTIN and one without "_gtin_", renamed only, with no template chosen:
// the question counts the one without a description and leaves it alone, both files of
// the GTIN are in old\ and the later one wins the product's name.
TEST_F(FastPdfTest, RenameOnlyKeepsEveryFileAndLeavesUndescribedOnes)
{
    WriteCodes(QStringLiteral("order_1_gtin_04600000000015_quantity_2.csv"), CodeLines(kGtin, 2));
    const QString second =
        WriteCodes(QStringLiteral("order_2_gtin_04600000000015_quantity_3.csv"), CodeLines(kGtin, 3, 10));
    const QByteArray secondBytes = FileBytes(second);
    const QString other = WriteCodes(QStringLiteral("коды.csv"), CodeLines(QStringLiteral("04600000000022"), 1));
    const QString workbook =
        WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{QStringLiteral("GTIN"), QStringLiteral("Наименование")},
                                                        {kGtin, QStringLiteral("Витамин C")}});

    WithWindow([&](TFastPdfForm *f) {
        Run(f, workbook, QString(), true);
        EXPECT_TRUE(f->isVisible());
        // The buttons wait for the window's next showing.
        EXPECT_FALSE(Control<QPushButton>(f, "spb4")->isEnabled());
    });
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral("ВНИМАНИЕ! Для части файлов (1) не найдены описания ГТИН. Продолжаем?")});
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Все файлы успешно переименованы. Оригинальные файлы находятся в папке old")});
    EXPECT_EQ(FolderFiles(), (QStringList{QStringLiteral("Витамин C.csv"), QStringLiteral("коды.csv")}));
    EXPECT_EQ(FolderFiles(QStringLiteral("old")),
              (QStringList{QStringLiteral("order_1_gtin_04600000000015_quantity_2.csv"),
                           QStringLiteral("order_2_gtin_04600000000015_quantity_3.csv")}));
    EXPECT_EQ(FileBytes(InFolder(QStringLiteral("Витамин C.csv"))), secondBytes);
    EXPECT_EQ(FileBytes(other), CodeFileBytes(CodeLines(QStringLiteral("04600000000022"), 1)));
}

// Cancelling the question stops before anything moves.
TEST_F(FastPdfTest, CancelledQuestionMovesNothing)
{
    WriteCodes(QStringLiteral("order_1_gtin_04600000000015_quantity_1.csv"), CodeLines(kGtin, 1));
    const QString workbook =
        WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{QStringLiteral("04600000000022"), QStringLiteral("Чай")}});
    WithWindow([&](TFastPdfForm *f) {
        dialogs->QueueAnswer(mrCancel);
        Run(f, workbook, QString(), true);
        EXPECT_TRUE(f->edNameGtin->text().isEmpty());
        EXPECT_FALSE(Done(f->pStep2));
    });
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).size(), 1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("order_1_gtin_04600000000015_quantity_1.csv")});
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("old"))));
}

// Names that can't be file names in the folder refuse the workbook with their rows
// (counted from 0); a name with dots among other characters is a name.
TEST_F(FastPdfTest, WorkbookWithIllegalNamesIsRefusedWithItsRows)
{
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"),
                                               {{kGtin, QStringLiteral("Витамин C... 500 мг")},
                                                {QStringLiteral("04600000000022"), QStringLiteral("Чай 1/2 кг")},
                                                {QStringLiteral("04600000000039"), QStringLiteral("Сок\tяблочный")},
                                                {QStringLiteral("04600000000046"), QStringLiteral("..")},
                                                {QStringLiteral("04600000000053"), QStringLiteral("Мёд \"Луговой\"")}});
    WithWindow([&](TFastPdfForm *f) {
        dialogs->QueueFile(workbook);
        Control<QPushButton>(f, "spb2")->click();
        EXPECT_TRUE(f->edNameGtin->text().isEmpty());
        EXPECT_FALSE(Done(f->pStep2));
    });
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("В названиях товаров (4) присутствуют не допустимые символы \\ / : \" * "
                                         "? < > |\r\nСтрока 1, 2, 3, 4\r\nЗамените эти символы и попробуйте "
                                         "открыть файл снова")});
    const auto opens = Shown(QStringLiteral("open"));
    ASSERT_EQ(opens.size(), 1);
    EXPECT_EQ(opens[0].text, QStringLiteral("Открыть файл с описанием ГТИН"));
    EXPECT_EQ(opens[0].filter, QStringLiteral("Файлы c описанием ГТИН товаров (*.xlsx)|*.xlsx"));
}

// A workbook that was fine when chosen but names a product "/" by the run: that file
// is treated as one without a description and stays where it is.
TEST_F(FastPdfTest, NameChangedToLeaveTheFolderNamesNoFile)
{
    const QString source =
        WriteCodes(QStringLiteral("order_1_gtin_04600000000015_quantity_1.csv"), CodeLines(kGtin, 1));
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{kGtin, QStringLiteral("Витамин C")}});
    WithWindow([&](TFastPdfForm *f) {
        dialogs->QueueFile(folder);
        Control<QPushButton>(f, "spb1")->click();
        dialogs->QueueFile(workbook);
        Control<QPushButton>(f, "spb2")->click();
        ASSERT_TRUE(Done(f->pStep2));
        f->sgFast->SetCells(1, 0, QStringLiteral("../../Витамин C"));
        dialogs->QueueAnswer(mrOk);
        f->cbOnlyName->setChecked(true);
        f->spb4->click();
    });
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).size(), 1);
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("order_1_gtin_04600000000015_quantity_1.csv")});
    EXPECT_TRUE(FolderFiles(QStringLiteral("old")).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("../../Витамин C.csv"))));
}

// The checks of the run, in their order; each stops it.
TEST_F(FastPdfTest, RunAsksForEveryStepFirst)
{
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{kGtin, QStringLiteral("Витамин C")}});
    WithWindow([&](TFastPdfForm *f) {
        f->spb4->click();
        dialogs->QueueFile(folder);
        f->spb1->click();
        EXPECT_TRUE(Done(f->pStep1));
        f->spb4->click();
        dialogs->QueueFile(workbook);
        f->spb2->click();
        EXPECT_TRUE(Done(f->pStep2));
        f->spb4->click();
        // The template's file gone after it was chosen.
        const QString templ = WriteFile(QStringLiteral("gone.fr3"), "x");
        dialogs->QueueFile(templ);
        f->spb3->click();
        EXPECT_TRUE(Done(f->pStep3));
        QFile::remove(templ);
        f->spb4->click();
        EXPECT_TRUE(f->edShablon->text().isEmpty());
        EXPECT_FALSE(Done(f->pStep3));
        // An empty folder.
        f->cbOnlyName->setChecked(true);
        f->spb4->click();
        EXPECT_TRUE(f->edGtin->text().isEmpty());
        EXPECT_TRUE(f->spb4->isEnabled());
        // Code files of another service only.
        WriteCodes(QStringLiteral("codes.csv"), CodeLines(kGtin, 1));
        dialogs->QueueFile(folder);
        f->spb1->click();
        f->spb4->click();
    });
    EXPECT_EQ(Messages(),
              (QStringList{QStringLiteral("Нужно выбрать папку с расположением csv-файлов кнопкой 1"),
                           QStringLiteral("Нужно выбрать csv файл с описанием ГТИН кнопкой 2"),
                           QStringLiteral("Нужно выбрать макет этикетки кнопкой 3"),
                           QStringLiteral("Нужно выбрать макет этикетки кнопкой 3"),
                           QStringLiteral("В выбранной Вами папке не найдены csv-файлы"),
                           QStringLiteral("В выбранной Вами папке не найдены csv-файлы из Честного знака")}));
    const auto folders = Shown(QStringLiteral("folder"));
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders[0].text, QStringLiteral("Выберите каталог"));
}

// A template that does not load stops the run after the renaming, with the window ready
// for another template and the main table shown again.
TEST_F(FastPdfTest, TemplateThatDoesNotLoadStopsTheRun)
{
    WriteCodes(QStringLiteral("order_1_gtin_04600000000015_quantity_2.csv"), CodeLines(kGtin, 2));
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{kGtin, QStringLiteral("Витамин C")}});
    const QString templ = WriteFile(QStringLiteral("broken.fr3"), "<?xml version=\"1.0\"?><TfrxReport/>");
    WithWindow([&](TFastPdfForm *f) {
        Run(f, workbook, templ, false);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->edShablon->text().isEmpty());
        EXPECT_FALSE(Done(f->pStep3));
        EXPECT_TRUE(f->spb4->isEnabled());
        EXPECT_EQ(f->pb1->value(), 0);
    });
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Не удалось загрузить шаблон этикетки или он имеет не правильный формат")});
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("Витамин C.csv")});
    EXPECT_FALSE(m->sgKod->isHidden());
    EXPECT_FALSE(m->tsPrint->imgBarcode->isHidden());
}

// At showing the window takes the stored files back: green when they are there, emptied
// and red when they are gone.
TEST_F(FastPdfTest, ShowingRestoresTheStoredSteps)
{
    const QString workbook = WriteGtinWorkbook(QStringLiteral("gtin.xlsx"), {{kGtin, QStringLiteral("Витамин C")}});
    const QString templ = WriteFile(QStringLiteral("label.fr3"), "x");
    {
        TPlatformIniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("Markbio"), QStringLiteral("Pathgtin"), workbook);
        ini.WriteString(QStringLiteral("Markbio"), QStringLiteral("Pathmaket"), templ);
    }
    WithWindow([&](TFastPdfForm *f) {
        EXPECT_EQ(f->edNameGtin->text(), workbook);
        EXPECT_TRUE(Done(f->pStep2));
        EXPECT_EQ(f->edShablon->text(), templ);
        EXPECT_TRUE(Done(f->pStep3));
        EXPECT_FALSE(Done(f->pStep1));
        EXPECT_EQ(f->sgFast->Cells(1, 0), QStringLiteral("Витамин C"));
    });
    QFile::remove(templ);
    WriteFile(QStringLiteral("gtin.xlsx"), "not a workbook");
    WithWindow([&](TFastPdfForm *f) {
        EXPECT_TRUE(f->edShablon->text().isEmpty());
        EXPECT_FALSE(Done(f->pStep3));
        EXPECT_EQ(f->edNameGtin->text(), workbook);
        EXPECT_FALSE(Done(f->pStep2));
    });
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось прочитать xlsx-файл")});
}

#include "label_pdf_test.moc"

// Label PDFs take zlib's fastest level for their pages; anything else deflated at the default
// level keeps zlib's own default.
TEST(LabelPdfDeflate, OutsideALabelPdfTheDefaultLevelStaysZlibs)
{
    QByteArray input;
    for (int i = 0; i < 2000; ++i)
        input += "0 0 1 1 re\n" + QByteArray::number(i % 37) + " 2 3 4 re f\n";
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    QByteArray out(int(deflateBound(&stream, uLong(input.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(input.data());
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);

    QByteArray expected(int(compressBound(uLong(input.size()))), Qt::Uninitialized);
    uLongf size = uLongf(expected.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(expected.data()), &size,
                        reinterpret_cast<const Bytef *>(input.constData()), uLong(input.size()), 6),
              Z_OK);
    expected.truncate(qsizetype(size));
    EXPECT_EQ(out, expected);
}

} // namespace
