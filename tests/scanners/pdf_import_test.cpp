// "Импорт кодов из pdf": PDF files of labels written by the print page read back into the
// code table and into <pdf>.txt; the notices, the faults and the stop of a long read.
#include "codes/codes_test.h"
#include "core/settings_keys.h"
#include "labels/label_print_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "scanners/core/pdf_codes.h"
#include "scanners/pdf_test.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

using namespace pdf_test;

namespace {

// A PDF of `pages` pages of `mm` millimetres square with a line of text each and no symbol.
void TextPdf(const QString &path, int pages, qreal mm)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(mm, mm), QPageSize::Millimeter));
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        p.drawText(QPointF(50, 50), QStringLiteral("page %1, no symbol here").arg(i + 1));
    }
}

class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &) { }
};

class PdfImportTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        // The label export opens the file it wrote; here nothing opens.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        CodesTest::TearDown();
    }
    static QString Home(const QString &name) { return QDir(TempProgramHome::Path()).filePath(name); }

    // The labels of `codes` on built-in layout `layout`, written by the print page's PDF button.
    QString LabelsPdf(const QStringList &codes, int layout, const QString &name)
    {
        FillCodes(codes);
        m->tsPrint->cbRazm->setCurrentIndex(layout);
        m->tsPrint->edN->clear();
        m->tsPrint->edK->clear();
        const QString target = Home(name);
        dialogs->QueueFile(target);
        m->tsPrint->sbPrintPdf->click();
        EXPECT_TRUE(QFile::exists(target));
        dialogs->Clear();
        return target;
    }

    // Chooses the file in the import's dialog and runs the menu item.
    void Import(const QString &pdf)
    {
        dialogs->QueueFile(pdf);
        Control<QAction>(m, "pdf1")->trigger();
    }

    QStringList Codes() const
    {
        QStringList codes;
        for (int r = 0; r < Grid()->RowCount(); ++r)
            codes << Grid()->Cells(1, r) + Grid()->Cells(2, r);
        return codes;
    }

    UrlSink sink;
};

TEST(PdfCodes, SymbolTextsAreCleanedAsTheImportKeepsThem)
{
    const struct {
        QString text, code;
    } cases[] = {
        {GS + "0104600000000015", "0104600000000015"},         // FNC1 as GS goes
        {"X0104600000000015", "0104600000000015"},             // another first character goes
        {"0104600000000015", "0104600000000015"},              // "0" first stays whole
        {"X" + GS + "01046" + GS + "91", "01046" + GS + "91"}, // a GS after it goes too
        {"  0104" + GS + "91EE06  ", "0104" + GS + "91EE06"},  // blanks trimmed, inner GS kept
        {"   ", ""},
        {"X", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanPdfSymbolText(c.text), c.code) << c.text.toStdString();
}

TEST(PdfCodes, CodesSplitAtGsElseByLength)
{
    const QString c31 = QStringLiteral("0104600000000015") + QStringLiteral("21abcdEFGHijklm");
    const QString tail = QString(40, QLatin1Char('t'));
    const struct {
        QString code, first, second;
    } cases[] = {
        {c31, c31, ""},
        {c31 + GS + "91EE06" + GS + "92x", c31, GS + "91EE06" + GS + "92x"},
        {"01" + GS + "a" + GS + "b", "01", GS + "a" + GS + "b"}, // the first GS
        {QString(24, 'a') + QString(54, 'b'), QString(24, 'a'), QString(54, 'b')},
        {c31 + QString(54, 'b'), c31, QString(54, 'b')}, // 85
        {c31 + QString(98, 'b'), c31, QString(98, 'b')}, // 129
        {c31 + tail, c31 + tail, ""},                    // 71: any other length
    };
    for (const auto &c : cases) {
        const auto [first, second] = SplitPdfCode(c.code);
        EXPECT_EQ(first, c.first) << c.code.toStdString();
        EXPECT_EQ(second, c.second) << c.code.toStdString();
    }
}

TEST(PdfCodes, DpiAndErrorTexts)
{
    EXPECT_EQ(PdfDpiValue(QStringLiteral("300")), 300);
    EXPECT_EQ(PdfDpiValue(QStringLiteral("abc")), 200);
    EXPECT_EQ(PdfDpiValue(QString()), 200);
    EXPECT_EQ(PdfDpiValue(QStringLiteral("-5")), 200);
    EXPECT_EQ(PdfReadErrorText(QStringLiteral("Unable to open file for reading")),
              QStringLiteral("Unable to open file for reading\r\n"
                             "Синтаксическая ошибка в имени файла, имени папки или метке тома"));
    EXPECT_EQ(PdfReadErrorText(QStringLiteral("Unable to open file")), QStringLiteral("Unable to open file"));
}

// The notice before the read: size + 2 above 5 000 000 gives an estimate.
TEST_F(PdfImportTest, SizeNoticeTurnsToAnEstimateAbove5000000)
{
    const struct {
        qint64 size;
        QString notice;
    } cases[] = {
        {4999998, QStringLiteral("Обработка pdf файла займет значительное время. Вы можете продолжать работу\r\n"
                                 "Не закрывайте программу, пока не получите сообщение о готовности")},
        {5000000, QStringLiteral("Обработка pdf файла займет приблизительно 50 секунд\r\n"
                                 "По ее окончании Вы получите сообщение")},
    };
    for (const auto &c : cases) {
        const QString name = Home(QStringLiteral("big%1.pdf").arg(c.size));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a pdf");
            ASSERT_TRUE(f.resize(c.size));
        }
        EXPECT_EQ(FileSizePlusTwo(name), c.size + 2);
        dialogs->Clear();
        Import(name);
        ASSERT_FALSE(Messages().isEmpty());
        EXPECT_EQ(Messages().front(), c.notice) << c.size;
    }
    EXPECT_EQ(FileSizePlusTwo(Home(QStringLiteral("none.pdf"))), 0);
}

// One label a page: every code comes back whole with its GS, duplicates kept, in order;
// the text file beside the PDF holds them line by line.
TEST_F(PdfImportTest, LabelsReadBackToTheirCodes)
{
    const QStringList codes = {CodeLine(1), CodeLine(2), CodeLine(1), CodeLine(3)};
    const QString pdf = LabelsPdf(codes, 0, QStringLiteral("этикетки.pdf"));
    {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::PdfDpi, QStringLiteral("abc")); // reads at 200
    }
    // An older text file is replaced.
    const QString txt = pdf + QStringLiteral(".txt");
    {
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(10000, 'x'));
    }
    m->tsPrint->edFirstNMB->setText(QStringLiteral("7"));
    Import(pdf);

    EXPECT_EQ(Codes(), codes);
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(1).front(), codes.front().left(31));
    EXPECT_EQ(ToCp1251(codes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), FileBytes(txt));
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1], QStringLiteral("Коды успешно сохранены в файл\r\n") + txt);
    EXPECT_EQ(m->sBarPanel1->text(), pdf);
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("1"));
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Application"), QStringLiteral("PathPDF"), QString()),
              QFileInfo(pdf).absolutePath());
    EXPECT_EQ(dialogs->Log().front().kind, QStringLiteral("open"));
    EXPECT_EQ(dialogs->Log().front().text, QStringLiteral("Импорт кодов маркировки из pdf"));
    EXPECT_EQ(dialogs->Log().front().filter, QStringLiteral("PDF файлы (*.pdf)|*.pdf"));
}

// Sheets of many labels: the codes of every page in reading order.
TEST_F(PdfImportTest, SheetsOfLabelsReadInOrder)
{
    QStringList codes;
    for (int i = 1; i <= 40; ++i)
        codes << CodeLine(i);
    const QString pdf = LabelsPdf(codes, 4, QStringLiteral("sheets.pdf"));
    Import(pdf);
    EXPECT_EQ(Codes().join('\n').toStdString(), codes.join('\n').toStdString());
}

// Symbols a quiet zone apart are each read, however close: 40 symbols of 20 mm 2 mm
// apart on one page, 1 mm apart on the next.
TEST_F(PdfImportTest, SymbolsCloseTogetherAreEachRead)
{
    const QString pdf = Home(QStringLiteral("dense.pdf"));
    const QStringList codes = SymbolsPdf(pdf, {{40, 20, 2, 5}, {40, 20, 1, 5}});
    Import(pdf);
    EXPECT_EQ(Codes().join('\n').toStdString(), codes.join('\n').toStdString());
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1], QStringLiteral("Коды успешно сохранены в файл\r\n") + pdf + QStringLiteral(".txt"));
}

// A page that gives fewer codes than it seems to hold is named with its counts: a symbol
// that can't be read on the last page, a covered one on a page among pages of four.
TEST_F(PdfImportTest, PagesReadShortAreNamed)
{
    const QString pdf = Home(QStringLiteral("spoiled.pdf"));
    const QStringList codes = SymbolsPdf(
        pdf, {{4, 20, 5, 2}, {4, 20, 5, 2, {{1, Spoil::Covered}}}, {4, 20, 5, 2}, {4, 20, 5, 2, {{2, Spoil::Data}}}});
    Import(pdf);
    EXPECT_EQ(Codes(), codes);
    ASSERT_EQ(Messages().size(), 3);
    EXPECT_EQ(Messages()[2], QStringLiteral("Возможно, прочитаны не все коды:\r\n"
                                            "страница 2: прочитано 3 из 4\r\n"
                                            "страница 4: прочитано 3 из 4"));
}

// A page too large to draw at the resolution asked names the cause and the setting.
TEST_F(PdfImportTest, PageTooLargeToDrawSaysSo)
{
    const QString pdf = Home(QStringLiteral("one.pdf"));
    SymbolsPdf(pdf, {{1, 20, 0, 1}});
    {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::PdfDpi, QStringLiteral("9000"));
    }
    Import(pdf);
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1], QStringLiteral("Не удалось распознать ни одного кода\r\n\r\n"
                                            "Не удалось отрисовать с разрешением 9000 dpi страницы: 1\r\n"
                                            "Уменьшите качество pdf в расширенных настройках приложения "
                                            "([Application] PdfDpi) и повторите импорт"));
}

// However many threads read, the pages drawn at once stay within the pixel budget.
TEST_F(PdfImportTest, PagesDrawnAtOnceStayWithinTheBudget)
{
    const QString pdf = Home(QStringLiteral("eight.pdf"));
    const QStringList codes = SymbolsPdf(pdf, std::vector<SymbolPage>(8, {1, 20, 0, 1}));
    const qint64 page = qint64(std::ceil(210 / 25.4 * 300)) * qint64(std::ceil(297 / 25.4 * 300));
    PdfReadProgress progress;
    const PdfSymbols read = ReadPdfSymbols(pdf, 300, &progress, 8, page * 3 / 2);
    QStringList cleaned;
    for (const QString &text : read.texts)
        cleaned << CleanPdfSymbolText(text);
    EXPECT_EQ(cleaned, codes);
    EXPECT_GT(progress.pixelsPeak, 0);
    EXPECT_LE(progress.pixelsPeak, page * 3 / 2);
}

// What can't be read says why; the text file of an earlier read stays as it was.
TEST_F(PdfImportTest, FilesThatAreNoReadablePdfSayWhy)
{
    const QString garbage = WriteFile(QStringLiteral("bad.pdf"), QByteArray("GIF89a not a pdf at all\n"));
    const QString old = garbage + QStringLiteral(".txt");
    WriteFile(QStringLiteral("bad.pdf.txt"), "01046\r\n");

    // An encrypted PDF, made by GhostScript with a user password.
    const QString ps = WriteFile(QStringLiteral("page.ps"), "%!PS\n/Helvetica findfont 20 scalefont setfont\n"
                                                            "72 72 moveto (secret) show showpage\n");
    const QString locked = Home(QStringLiteral("locked.pdf"));
    QProcess gs;
    gs.start(QStringLiteral("gs"),
             {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-sOwnerPassword=owner",
              "-sUserPassword=user", "-dEncryptionR=3", "-dKeyLength=128", "-sOutputFile=" + locked, ps});
    ASSERT_TRUE(gs.waitForFinished(60000));
    ASSERT_TRUE(QFile::exists(locked));

    const struct {
        QString file, message;
    } cases[] = {
        {garbage, QStringLiteral("Не удалось прочитать pdf-файл: файл не является документом PDF или повреждён")},
        {locked, QStringLiteral("Не удалось прочитать pdf-файл: файл защищён паролем")},
    };
    for (const auto &c : cases) {
        FillCodes({CodeLine(5)});
        dialogs->Clear();
        Import(c.file);
        ASSERT_EQ(Messages().size(), 2) << c.file.toStdString();
        EXPECT_EQ(Messages()[1], c.message);
        EXPECT_EQ(Codes(), QStringList{QString()}); // the table is left cleared
    }
    EXPECT_EQ(FileBytes(old), QByteArray("01046\r\n"));
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral(".txt")));
}

// A PDF without symbols.
TEST_F(PdfImportTest, NoSymbolNoCode)
{
    const QString pdf = Home(QStringLiteral("empty.pdf"));
    TextPdf(pdf, 1, 50);
    Import(pdf);
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1], QStringLiteral("Не удалось распознать ни одного кода"));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".txt")));
}

// 5 000 pages: the progress shows the page count and its button stops the read; nothing
// is written.
TEST_F(PdfImportTest, LongReadShowsItsPagesAndStops)
{
    const QString pdf = Home(QStringLiteral("long.pdf"));
    TextPdf(pdf, 5000, 40);
    QString label;
    bool stopped = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("pdfProgress") || stopped)
            return;
        if (dialog->maximum() != 5000)
            return;
        label = dialog->labelText();
        stopped = true;
        dialog->findChild<QPushButton *>()->click();
    });
    poll.start();
    Import(pdf);
    poll.stop();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(label.endsWith(QStringLiteral(" из 5000"))) << label.toStdString();
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1], QStringLiteral("Чтение pdf-файла остановлено, коды не загружены"));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".txt")));
}

} // namespace

#include "pdf_import_test.moc"
