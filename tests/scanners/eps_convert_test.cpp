// "Преобразовать eps в pdf и csv": the bounding-box fix, the work files, and EPS files of
// DataMatrix labels converted by the system's GhostScript and read into the code table.
#include "codes/codes_test.h"
#include "labels/core/symbols.h"
#include "platform/ini_file.h"
#include "scanners/convert_form.h"
#include "scanners/core/pdf_codes.h"
#include "scanners/eps_convert.h"
#include "scanners/pdf_test.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using namespace pdf_test;

namespace {

// An EPS of one GS1 DataMatrix of `code` inside the bounding box 10 20 110 220, as the web
// account's files place their drawing away from the origin; bare LF line ends.
QByteArray SymbolEps(const QString &code)
{
    const labels::Symbol s = labels::EncodeDataMatrix(labels::kFnc1First + code.toLatin1());
    EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    const double module = 90.0 / s.size.width();
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 110 220\n%%EndComments\n0 setgray\n";
    for (const QRectF &bar : s.bars) {
        const double x = 15 + bar.x() * module;
        const double y = 20 + 150 - (bar.y() + bar.height()) * module;
        eps += QByteArray::number(x, 'f', 3) + ' ' + QByteArray::number(y, 'f', 3) + ' '
               + QByteArray::number(bar.width() * module, 'f', 3) + ' '
               + QByteArray::number(bar.height() * module, 'f', 3) + " rectfill\n";
    }
    eps += "showpage\n%%EOF\n";
    return eps;
}

class EpsConvertTest : public CodesTest
{
protected:
    static QString Home(const QString &name) { return QDir(TempProgramHome::Path()).filePath(name); }

    // Chooses the files in the dialog, runs the menu item and waits for the worker's end.
    void Convert(const QStringList &files)
    {
        for (const QString &file : files)
            dialogs->QueueFile(file);
        Control<QAction>(m, "epspdf1")->trigger();
        WaitForEnd();
    }
    static void WaitForEnd()
    {
        QElapsedTimer t;
        t.start();
        while (ConvertForm->Running() && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_FALSE(ConvertForm->Running());
    }
    QStringList Boxes() const { return dialogs->Texts(QStringLiteral("ask")); }
};

TEST(EpsConvert, BoundingBoxMovesThePageToTheOrigin)
{
    const QByteArray head = "%!PS-Adobe-3.0 EPSF-3.0\r\n";
    const QByteArray tail = "%%EndComments\r\nshowpage\r\n";
    const struct {
        QByteArray line;
        int error;
        QByteArray fixed;
    } cases[] = {
        {"%%BoundingBox: 10 20 110 220\r\n", kEpsOk,
         "%%BoundingBox: 0 0 100 200\r\n<< /PageSize [100 200] >> setpagedevice\r\ngsave -10 -20 translate\r\n\r\n"},
        {"%%boundingbox:   110  220 10 20   \r\n", kEpsOk,
         "%%BoundingBox: 0 0 100 200\r\n<< /PageSize [100 200] >> setpagedevice\r\ngsave -110 -220 translate\r\n\r\n"},
        {"%%BoundingBox: 0 0 50 60 \r\n", kEpsOk,
         "%%BoundingBox: 0 0 50 60\r\n<< /PageSize [50 60] >> setpagedevice\r\ngsave 0 0 translate\r\n\r\n"},
        {"%%BoundingBox: (atend)\r\n", kEpsBadBoundingBox, ""},
        {"%%BoundingBox: 0 0 50\r\n", kEpsBadBoundingBox, ""},
        {"%%BoundingBox: 0 0 5.5 60\r\n", kEpsBadBoundingBox, ""},
        {"%%Bounding: 0 0 50 60\r\n", kEpsNoBoundingBox, ""},
    };
    for (const auto &c : cases) {
        QByteArray fixed;
        EXPECT_EQ(FixBoundingBox(head + c.line + tail, fixed), c.error) << c.line.constData();
        if (c.error == kEpsOk) {
            EXPECT_EQ(fixed, head + c.fixed + tail) << c.line.constData();
        }
    }
}

TEST(EpsConvert, LineBreaksBecomeCrLfAcrossBlocks)
{
    EXPECT_EQ(NormaliseLineBreaks("a\nb\r\nc\rd\n\n"), QByteArray("a\r\nb\r\nc\r\nd\r\n\r\n"));
    bool pending = false;
    QByteArray both = NormaliseLineBreaks("a\r", &pending);
    EXPECT_TRUE(pending);
    both += NormaliseLineBreaks("\nb", &pending);
    EXPECT_EQ(both, QByteArray("a\r\nb"));
}

// Up to 1 MiB the whole file is searched for the bounding box; above it the first block
// only. The source is never written.
TEST_F(EpsConvertTest, WholeFileUpTo1MiBBlocksAbove)
{
    const QByteArray head = "%!PS-Adobe-3.0 EPSF-3.0\r\n%" + QByteArray(1100, 'c') + "\r\n";
    const QByteArray box = "%%BoundingBox: 10 20 110 220\r\n";
    const std::atomic<bool> cancel{false};
    const struct {
        qint64 size;
        int error;
    } cases[] = {{kEpsWholeFileLimit, kEpsOk}, {kEpsWholeFileLimit + 1, kEpsNoBoundingBox}};
    for (const auto &c : cases) {
        QByteArray bytes = head + box;
        bytes += QByteArray(c.size - bytes.size() - 2, 'x') + "\r\n";
        ASSERT_EQ(bytes.size(), c.size);
        const QString source = WriteFile(QStringLiteral("src%1.eps").arg(c.size), bytes);
        const QString temp = Home(QStringLiteral("tmp%1").arg(c.size));
        EXPECT_EQ(WriteFixedEps(source, temp, cancel), c.error) << c.size;
        EXPECT_EQ(FileBytes(source), bytes);
        if (c.error == kEpsOk) {
            EXPECT_TRUE(FileBytes(temp).endsWith("x\r\ngrestore\r\n"));
        }
    }
    // Above 1 MiB with the box in the first block: copied block by block, a CR LF split
    // between two blocks stays one line break.
    QByteArray bytes = "%!PS\n" + box;
    bytes += QByteArray(kEpsBlock - bytes.size() - 1, 'y') + "\r\n";
    bytes += QByteArray(kEpsWholeFileLimit, 'z') + "\n";
    const QString source = WriteFile(QStringLiteral("large.eps"), bytes);
    const QString temp = Home(QStringLiteral("large.tmp"));
    ASSERT_EQ(WriteFixedEps(source, temp, cancel), kEpsOk);
    const QByteArray written = FileBytes(temp);
    EXPECT_TRUE(written.contains("y\r\nzzz"));
    EXPECT_FALSE(written.contains("\r\n\r\nzzz"));
    EXPECT_TRUE(written.endsWith("z\r\ngrestore\r\n"));
    EXPECT_EQ(WriteFixedEps(Home(QStringLiteral("none.eps")), temp, cancel), kEpsCannotOpen);
}

TEST(EpsConvert, NamesAndMessages)
{
    const EpsNames names = EpsFileNames(QStringLiteral("/data/my dir/My File 50%.eps"), QStringLiteral("/tmp/w"), 3);
    EXPECT_EQ(names.target, QStringLiteral("/data/my dir/My File 50%.pdf"));
    EXPECT_EQ(names.gsOutput, QStringLiteral("/tmp/w/eps3.pdf"));
    EXPECT_EQ(names.tempEps, QStringLiteral("/tmp/w/eps3.eps2pdf.tmp-of-eps"));
    EXPECT_EQ(BuildGhostScriptArgs().join(QLatin1Char(' ')),
              QStringLiteral("-q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -dPDFSETTINGS=/default -r600 "
                             "-dProcessColorModel=/DeviceRGB -dCompatibilityLevel=1.3 -dDOINTERPOLATE "
                             "-dUseFlateCompression=true -dAutoRotatePages=/None"));
    EXPECT_EQ(EpsErrorMessage(kEpsBadBoundingBox, "S", "T"),
              QStringLiteral("Поврежденная ограничивающая рамка в файле:\r\rS"));
    EXPECT_EQ(EpsErrorMessage(kEpsCannotCreate, "S", "T"), QStringLiteral("Не удалось создать временный файл:\r\rT"));
    EXPECT_EQ(EpsErrorMessage(-9, "S", "T"), QStringLiteral("Недокументированная ошибка"));
    // -1 names what went wrong.
    EXPECT_TRUE(EpsErrorMessage(kEpsOther, "S", "T", "disk full").endsWith("disk full"));
}

TEST(EpsConvert, ConvertedCodesSplitAfterTheirFirstCharacter)
{
    const QString c31 = QStringLiteral("0104600000000015") + QStringLiteral("21abcdEFGHijklm");
    const struct {
        QString text, first, second;
    } cases[] = {
        {GS + c31 + GS + "91EE06", c31, GS + "91EE06"},
        {c31, c31, ""},                            // 31 without GS: whole
        {"X" + c31 + "12345678", c31, "12345678"}, // 40: 31 and 8
        {GS + c31, c31, ""},
    };
    for (const auto &c : cases) {
        const auto [first, second] = SplitConvertedCode(c.text);
        EXPECT_EQ(first, c.first) << c.text.toStdString();
        EXPECT_EQ(second, c.second) << c.text.toStdString();
    }
}

// Two labels, one in a folder with blanks, converted by the real GhostScript: the PDFs lie
// beside their sources (an older PDF of the name stays, the new one takes "(1)"), the codes
// reach the table, the sources are untouched.
TEST_F(EpsConvertTest, EpsLabelsBecomePdfAndCodes)
{
    const QString code1 = CodeLine(1);
    const QString code2 = CodeLine(2);
    const QByteArray eps1 = SymbolEps(code1);
    const QByteArray eps2 = SymbolEps(code2);
    const QString first = WriteFile(QStringLiteral("my labels/My File.eps"), eps1);
    const QString second = WriteFile(QStringLiteral("second.eps"), eps2);
    const QString older = WriteFile(QStringLiteral("second.pdf"), "older");
    FillCodes({CodeLine(9)});

    Convert({first, second});

    EXPECT_EQ(Messages().value(0), QStringLiteral("2 файл(ов) cконвертировано из 2"));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('|').toStdString();
    EXPECT_EQ(Column(0), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(1), (QStringList{code1.left(31), code2.left(31)}));
    EXPECT_EQ(Column(2), (QStringList{code1.mid(31), code2.mid(31)}));
    EXPECT_EQ(FileBytes(first), eps1);
    EXPECT_EQ(FileBytes(second), eps2);
    EXPECT_EQ(FileBytes(older), QByteArray("older"));
    EXPECT_TRUE(FileBytes(Home(QStringLiteral("my labels/My File.pdf"))).startsWith("%PDF"));
    EXPECT_TRUE(FileBytes(Home(QStringLiteral("second(1).pdf"))).startsWith("%PDF"));
    // The new PDF's page is the bounding box's size.
    const PdfSymbols read = ReadPdfSymbols(Home(QStringLiteral("second(1).pdf")), 200);
    EXPECT_EQ(read.texts, QStringList{GS + code2});
    EXPECT_FALSE(ConvertForm->isVisible());
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Application"), QStringLiteral("PathEPS"), QString()),
              QFileInfo(first).absolutePath());
}

// A "%" in a file's name is no page template to GhostScript: the files are converted
// under their own names.
TEST_F(EpsConvertTest, NamesWithPercentAreConverted)
{
    const QString half = WriteFile(QStringLiteral("codes 50%.eps"), SymbolEps(CodeLine(5)));
    const QString full = WriteFile(QStringLiteral("codes 100%d.eps"), SymbolEps(CodeLine(6)));
    Convert({half, full});
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('|').toStdString();
    EXPECT_EQ(Messages().value(0), QStringLiteral("2 файл(ов) cконвертировано из 2"));
    EXPECT_EQ(Column(1), (QStringList{CodeLine(5).left(31), CodeLine(6).left(31)}));
    EXPECT_TRUE(FileBytes(Home(QStringLiteral("codes 50%.pdf"))).startsWith("%PDF"));
    EXPECT_TRUE(FileBytes(Home(QStringLiteral("codes 100%d.pdf"))).startsWith("%PDF"));
    EXPECT_EQ(QDir(TempProgramHome::Path()).entryList({QStringLiteral("*.pdf")}),
              (QStringList{QStringLiteral("codes 100%d.pdf"), QStringLiteral("codes 50%.pdf")}));
}

// A damaged bounding box: its message, GhostScript's, and the next file goes on.
TEST_F(EpsConvertTest, DamagedBoundingBoxIsReported)
{
    QByteArray bad = SymbolEps(CodeLine(3));
    bad.replace("%%BoundingBox: 10 20 110 220", "%%BoundingBox: (atend)");
    const QString broken = WriteFile(QStringLiteral("broken.eps"), bad);
    const QString good = WriteFile(QStringLiteral("good.eps"), SymbolEps(CodeLine(4)));
    Convert({broken, good});
    EXPECT_EQ(Boxes(),
              (QStringList{QStringLiteral("Поврежденная ограничивающая рамка в файле:\r\r") + broken,
                           QStringLiteral("Произошла ошибка в GhostScript!\r\rпри конвертации файла:\r\r") + broken}));
    EXPECT_EQ(Messages().value(0), QStringLiteral("1 файл(ов) cконвертировано из 2"));
    EXPECT_EQ(Column(1), QStringList{CodeLine(4).left(31)});
    EXPECT_FALSE(QFile::exists(Home(QStringLiteral("broken.pdf"))));
}

// Closing the window while it works stops the worker; it ends normally and nothing is
// freed under it. A second start meanwhile is refused.
TEST_F(EpsConvertTest, ClosingWhileRunningCancels)
{
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << WriteFile(QStringLiteral("many%1.eps").arg(i), SymbolEps(CodeLine(10 + i)));
    FillCodes({CodeLine(9)});
    for (const QString &file : files)
        dialogs->QueueFile(file);
    Control<QAction>(m, "epspdf1")->trigger();
    ASSERT_TRUE(ConvertForm->Running());
    EXPECT_TRUE(ConvertForm->isVisible());

    dialogs->QueueFile(files.front());
    Control<QAction>(m, "epspdf1")->trigger();
    EXPECT_EQ(Messages().value(0),
              QStringLiteral("Конвертация уже выполняется. Дождитесь ее окончания или нажмите \"Отменить\""));

    ConvertForm->close();
    EXPECT_TRUE(ConvertForm->CancelRequested());
    WaitForEnd();
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Messages()[1].endsWith(QStringLiteral(" файл(ов) cконвертировано из 6")));
    EXPECT_FALSE(Messages()[1].startsWith(QStringLiteral("6 ")));
    // Whatever was read before the stop is in the table, else the table is as it was.
    EXPECT_GE(Grid()->RowCount(), 1);
}

// Without GhostScript the conversion says so and opens nothing.
TEST_F(EpsConvertTest, MissingGhostScriptIsReported)
{
    const QString eps = WriteFile(QStringLiteral("a.eps"), SymbolEps(CodeLine(1)));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    dialogs->QueueFile(eps);
    Control<QAction>(m, "epspdf1")->trigger();
    qputenv("PATH", path);
    const QStringList boxes = dialogs->Texts(QStringLiteral("box"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("ОШИБКА!!!  Невозможно распознать eps!\r\n"
                                                   "На вашем компьютере отсутствует программа GhostScript")));
    EXPECT_FALSE(ConvertForm->isVisible());
    EXPECT_FALSE(ConvertForm->Running());
}

} // namespace
