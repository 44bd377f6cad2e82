/*
 * Checks how bytes from a COM-port scanner are cut into codes, and what the running program then
 * does with each code. The framing function is tested directly on a table of cases. The other
 * tests, built only where pty.h is present, put a pseudo-terminal in the scanner's place: the
 * fixture creates the device, the settings or the scanning window name its path, and bytes written
 * to the far end arrive as scans. Results come through the event loop, so a test has to wait for a
 * table, message or balloon change before it compares anything.
 */
#include "labels/label_print_page.h"
#include "scanners_test.h"

#include "core/shared_state.h"
#include "scanners/core/com_framing.h"
#include "scanners/pdf_test.h"
#include "scanners/scan_codes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>

#if __has_include(<pty.h>)
#include <pty.h>
#include <unistd.h>
#define KORVANA_HAS_PTY 1
#endif

namespace {

// One call of the framing function. `pending` is the text left over from earlier chunks and
// `pendingAfter` what must remain once the complete codes are cut off.
struct FramingCase {
    const char *what;
    QString pending;
    QByteArray chunk;
    QStringList codes;
    QString pendingAfter;
    bool overflow = false;
};

TEST(ComScannerFraming, CutsTheStreamAtEveryLineEnd)
{
    // In the row of dropped bytes the literals are split because a hex escape swallows hex digits
    // that follow it: "\xE8a" would be a single escape. The length 9 is given because the array
    // holds a NUL, at which a plain literal would end. The overflow rows show that a run over the
    // limit is flagged but kept: 200 pending plus "y" leaves all 201 characters.
    const std::vector<FramingCase> cases = {
        {"CR LF", {}, "abc\r\n", {"abc"}, {}},
        {"LF CR", {}, "abc\n\r", {"abc"}, {}},
        {"lone CR", {}, "abc\r", {"abc"}, {}},
        {"lone LF", {}, "abc\n", {"abc"}, {}},
        {"empty lines do nothing", {}, "\r\n\r\n\n", {}, {}},
        {"a code from two chunks", "ab", "c\r\nde", {"abc"}, "de"},
        {"two codes in one chunk", {}, "abc\r\ndef\r\n", {"abc", "def"}, {}},
        {"NUL, STX, ETX and 0xE8 dropped anywhere",
         {},
         QByteArray("\x02\xE8"
                    "a\x00"
                    "b\x03\x1D"
                    "c\r",
                    9),
         {QStringLiteral("ab\x1D"
                         "c")},
         {}},
        {"cp1251 bytes", {}, "\xC0\xFF\n", {QStringLiteral("Ая")}, {}},
        {"200 pending are accepted", {}, QByteArray(200, 'x'), {}, QString(200, QLatin1Char('x'))},
        {"201 pending are not", QString(200, QLatin1Char('x')), "y", {}, QString(200, QLatin1Char('x')) + "y", true},
        {"codes before a long run still come out",
         {},
         "abc\n" + QByteArray(201, 'x'),
         {"abc"},
         QString(201, QLatin1Char('x')),
         true},
    };
    for (const FramingCase &c : cases) {
        // A copy, because the call changes its first argument in place and the case is const.
        QString pending = c.pending;
        const FramedChunk framed = ComScannerFraming(pending, c.chunk);
        EXPECT_EQ(framed.codes, c.codes) << c.what;
        EXPECT_EQ(pending, c.pendingAfter) << c.what;
        EXPECT_EQ(framed.overflow, c.overflow) << c.what;
    }
}

#ifdef KORVANA_HAS_PTY

// A scanner on the other end of a pseudo-terminal pair.
class ComScannerTest : public ScannersTest
{
protected:
    void SetUp() override
    {
        ScannersTest::SetUp();
        // The device has to exist before StartWithPort can write its path into the settings.
        m_path = Plug(m_master);
    }

    void TearDown() override
    {
        ScannersTest::TearDown();
        // A descriptor of -1 is skipped: `m_other` keeps that value in tests with one scanner, and
        // the test that pulls the scanner out sets `m_master` back to it, so no descriptor is
        // closed twice.
        for (int fd : {m_master, m_other})
            if (fd >= 0)
                ::close(fd);
    }

    // A scanner plugged in: the device path of a new pseudo-terminal, `master` its far end.
    static QString Plug(int &master)
    {
        int slave = -1;
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            // ASSERT macros need a function returning void, so the failure is recorded here and an
            // empty path returned.
            ADD_FAILURE() << "no pseudo-terminal";
            return {};
        }
        // The program opens the device by its path; this end is not needed.
        ::close(slave);
        return QString::fromLocal8Bit(name);
    }

    void StartWithPort(const QString &extra = QString())
    {
        // The COM value is the path, a blank and a description; only the path names the port.
        // `extra` follows a line end, so its lines still belong to the [Skaner] section.
        Restart(QStringLiteral("[Skaner]\nUseCOMSkaner=1\nCOM=") + m_path + QStringLiteral(" pseudo terminal\n")
                + extra);
        ASSERT_TRUE(ComScannerActive);
    }

    void Send(const QByteArray &bytes, int master = -1)
    {
        // A default argument can't name a member, so -1 stands for the first scanner.
        master = master < 0 ? m_master : master;
        ASSERT_EQ(::write(master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }

    // Waits until the program has taken what was sent (the condition holds).
    static bool Until(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }

    int m_master = -1;
    int m_other = -1; // a second scanner
    QString m_path;
};

TEST_F(ComScannerTest, OpensAtStartAndTakesEveryCode)
{
    StartWithPort();
    Send(kCode31.toLatin1() + "\r\n");
    ASSERT_TRUE(Until([&] { return Grid()->Cells(1, 0) == kCode31; }));
    // Two codes in one write, and a third split over two writes.
    Send(kCode31b.toLatin1() + "\n\r" + kCode31c.toLatin1() + "\r" + "0104601234567890215ddd");
    // The 22 characters left without a line end join these 15 to make one code of 37.
    Send("ddddddddd93wxyz\n");
    ASSERT_TRUE(Until([&] { return Grid()->RowCount() == 4; }));
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|") + kCode31 + QStringLiteral("|"),
                                        QStringLiteral("2|") + kCode31b + QStringLiteral("|"),
                                        QStringLiteral("3|") + kCode31c + QStringLiteral("|"),
                                        // 37 characters stay whole here.
                                        QStringLiteral("4|0104601234567890215dddddddddddd93wxyz|")}));
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("4"));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ComScannerTest, ScannerWithoutLineEndIsReported)
{
    StartWithPort();
    const QString setUp = QStringLiteral(
        "Ошибка! Сканер не настроен. Установите суффикс перевода строки сканированием настроечных кодов");
    // Exactly the limit: 200 characters may wait for their line end without a message.
    Send(QByteArray(200, 'a'));
    Send("\r\n");
    ASSERT_TRUE(Until([&] { return Grid()->Cells(1, 0).size() == 200; }));
    EXPECT_TRUE(Messages().isEmpty());

    Send(QByteArray(201, 'b'));
    ASSERT_TRUE(Until([&] { return Messages().size() == 1; }));
    // The run is still pending, so a further chunk is reported again: 201 characters gave the
    // first message, 202 give the second.
    Send("c");
    ASSERT_TRUE(Until([&] { return Messages().size() == 2; }));
    EXPECT_EQ(Messages(), (QStringList{setUp, setUp}));
    // The line end releases the overlong run as one code of 202 characters, and no third message
    // follows.
    Send("\n");
    ASSERT_TRUE(Until([&] { return Grid()->RowCount() == 2; }));
    EXPECT_EQ(Grid()->Cells(1, 1), QString(201, QLatin1Char('b')) + QLatin1Char('c'));
    EXPECT_EQ(Messages().size(), 2);
}

TEST_F(ComScannerTest, DuplicatesAndEansAreWarnedOf)
{
    StartWithPort();
    FillCodes({kCode31, kCode31b, kCode31c});
    // Framing keeps 0x1D, as its table of cases shows, yet the code must still match row 3, which
    // holds it without that character.
    Send("\x1D" + kCode31c.toLatin1() + "\r\n");
    ASSERT_TRUE(Until([&] { return !Balloon().isEmpty(); }));
    EXPECT_EQ(Balloon(), QStringLiteral("Код уже присутствует в таблице (строка 3), он не будет добавлен"));
    // Without this the next wait would end at once on the balloon of the duplicate.
    ForgetTrayBalloon();
    Send("4601234567893\r\n");
    ASSERT_TRUE(Until([&] { return !Balloon().isEmpty(); }));
    EXPECT_EQ(Balloon(), QStringLiteral("Вы отсканировали EAN, вместо DataMatrix"));
    EXPECT_EQ(LastTrayBalloon().msecs, 5000);
    EXPECT_EQ(Grid()->RowCount(), 3);
}

TEST_F(ComScannerTest, ModeComesFromTheSettings)
{
    StartWithPort(QStringLiteral("SkanerMode=2\n"));
    EXPECT_EQ(ScannerMode, 2);
    FillCodes({kCode31, kCode31b});
    Send(kCode31.toLatin1() + "\r\n");
    // Mode 2 takes the scanned code out of the table; the remaining row is renumbered from 2 to 1.
    ASSERT_TRUE(Until([&] { return Grid()->RowCount() == 1; }));
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("1|") + kCode31b + QStringLiteral("|")});

    // Verify: the status column is made when the table has lost it.
    ScannerMode = 1;
    FillCodes({kCode31, kCode31b});
    Send(kCode31b.toLatin1() + "\r\n" + kCode31c.toLatin1() + "\r\n");
    // The message belongs to the second code sent, so by then the first has been handled too and
    // its status can be checked.
    ASSERT_TRUE(Until([&] { return Messages().size() == 1; }));
    EXPECT_EQ(Grid()->Cells(3, 1), QStringLiteral("НАЙДЕН"));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Считанный код не найден в таблице. Попробуйте отсканировать его снова")});
}

TEST_F(ComScannerTest, UnknownPortAtStartStaysClosedQuietly)
{
    Restart(QStringLiteral("[Skaner]\nUseCOMSkaner=1\nCOM=/dev/no-such-scanner x\n"));
    EXPECT_FALSE(ComScannerActive);
    // At start a missing port brings up no dialog, whereas connecting to the same path from the
    // window does.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(ComScannerTest, ConnectAndDisconnectFromTheWindow)
{
    InScanWindow([&](TfrmSkan *w) {
        w->UseCOMSkan->click();
        EXPECT_TRUE(w->Panel2->isVisible());
        EXPECT_TRUE(w->bbOpen->isVisible());
        w->SkanerCOM->setEditText(QString());
        w->bbOpen->click();
        w->SkanerCOM->setEditText(QStringLiteral("/dev/no-such-scanner"));
        w->bbOpen->click();
        // The two failed attempts in order: an empty port name, then a path that doesn't exist.
        EXPECT_EQ(dialogs->Texts(), (QStringList{QStringLiteral("Вы не выбрали порт подключения сканера ШК"),
                                                 QStringLiteral("Порта /dev/no-such-scanner не существует")}));
        w->SkanerCOM->setEditText(m_path);
        w->bbOpen->click();
    });
    EXPECT_TRUE(ComScannerActive);
    EXPECT_TRUE(Settings().contains(QStringLiteral("UseCOMSkaner=1")));
    EXPECT_TRUE(Settings().contains(QStringLiteral("COM=") + m_path));
    // Stops the test before the next line would dereference a null port.
    ASSERT_TRUE(ScannerPort);
    EXPECT_TRUE(ScannerPort->IsOpen());
    Send(kCode31.toLatin1() + "\n");
    ASSERT_TRUE(Until([&] { return Grid()->Cells(1, 0) == kCode31; }));

    // Opened again, the window has to show the connection made earlier: the box checked, the port
    // locked and the closing button offered.
    InScanWindow([&](TfrmSkan *w) {
        EXPECT_TRUE(w->UseCOMSkan->isChecked());
        EXPECT_TRUE(w->bbClose->isVisible());
        EXPECT_FALSE(w->SkanerCOM->isEnabled());
        EXPECT_EQ(w->SkanerCOM->currentText(), m_path);
        w->bbClose->click();
        EXPECT_FALSE(ComScannerActive);
        EXPECT_TRUE(w->bbOpen->isVisible());
        // Saving with the box cleared forgets the port.
        w->UseCOMSkan->click();
        w->BitBtn1->click();
    });
    EXPECT_TRUE(Settings().contains(QStringLiteral("UseCOMSkaner=0")));
    // The text "UseCOMSkaner=0" doesn't contain "COM=", so this search can only meet the port's
    // own key.
    EXPECT_FALSE(Settings().contains(QStringLiteral("COM=")));
}

// A scanner pulled out while the scanning window shows: the port is closed, the status
// bar says so once, the window offers "Подключить" again and another scanner connects.
TEST_F(ComScannerTest, ScannerPulledOutIsClosedAndCanBeConnectedAgain)
{
    StartWithPort();
    QStringList shown;
    // Clearing the status bar also emits the signal, with an empty text; those are left out so
    // that `shown` counts real messages only.
    QObject::connect(m->sBar, &QStatusBar::messageChanged, m, [&](const QString &text) {
        if (!text.isEmpty())
            shown << text;
    });
    // Created while the first pair is still open, so the two device paths are sure to differ.
    const QString other = Plug(m_other);
    InScanWindow([&](TfrmSkan *w) {
        ASSERT_TRUE(w->bbClose->isVisible());
        ::close(m_master);
        // Tells TearDown that this descriptor is already closed.
        m_master = -1;
        ASSERT_TRUE(Until([&] { return !ComScannerActive; }));
        EXPECT_TRUE(ScannerPort.isNull());
        // Whatever the port still reports now finds nothing to tell.
        QTest::qWait(100);
        EXPECT_EQ(shown, QStringList{QStringLiteral("Сканер на порту ") + m_path + QStringLiteral(" отключен")});
        EXPECT_TRUE(w->bbOpen->isVisible());
        EXPECT_FALSE(w->bbClose->isVisible());
        EXPECT_TRUE(w->SkanerCOM->isEnabled());
        w->SkanerCOM->setEditText(other);
        w->bbOpen->click();
    });
    EXPECT_TRUE(ComScannerActive);
    EXPECT_TRUE(m->sBar->currentMessage().isEmpty());
    Send(kCode31.toLatin1() + "\r\n", m_other);
    ASSERT_TRUE(Until([&] { return Grid()->Cells(1, 0) == kCode31; }));
    // Connecting the second scanner cleared the status bar and added no text, so the notice of the
    // disconnection is still the only one.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(Messages().isEmpty());
}

// A code scanned while a PDF import runs waits for it, then joins the imported codes.
TEST_F(ComScannerTest, ScanDuringAPdfImportJoinsTheImportedCodes)
{
    StartWithPort();
    const QString pdf = QDir(TempProgramHome::Path()).filePath(QStringLiteral("sheets.pdf"));
    // 40 pages of 4 symbols, 160 codes, keep the import busy long enough for a scan to arrive in
    // the middle.
    const QStringList codes = pdf_test::SymbolsPdf(pdf, std::vector<pdf_test::SymbolPage>(40, {4, 20, 5, 2}));
    // The scanner log shows that the code was taken from the port, which the table can't show
    // until the import has ended.
    const auto logged = [] {
        QFile log(ScannerLogPath(PinnedNow().date()));
        return log.open(QIODevice::ReadOnly) && log.readAll().contains(kCode31.toLatin1());
    };
    bool scanned = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (scanned || !dialog || dialog->objectName() != QLatin1String("pdfProgress"))
            return;
        // Set before the wait below, which runs the event loop and lets this timer fire again;
        // otherwise the code would be sent repeatedly.
        scanned = true;
        Send(kCode31.toLatin1() + "\r\n");
        // Taken from the port while the import still runs.
        EXPECT_TRUE(Until(logged));
    });
    // Started before the import, because the trigger returns only when the import is over and the
    // timer is what acts meanwhile.
    poll.start(5);
    dialogs->QueueFile(pdf);
    Control<QAction>(m, "pdf1")->trigger();
    poll.stop();
    // Fails when the import ended before its progress dialog was seen, since nothing would have
    // been tested then.
    ASSERT_TRUE(scanned);
    QStringList expected;
    // Column 1 holds the first 31 characters of an imported code.
    for (const QString &code : codes)
        expected << code.left(31);
    EXPECT_EQ(Column(1).join('\n').toStdString(), (expected + QStringList{kCode31}).join('\n').toStdString());
    // The scanned code comes after the 160 imported ones, so its row number is 161.
    EXPECT_EQ(Column(0).last(), QString::number(codes.size() + 1));
}

#endif // KORVANA_HAS_PTY

} // namespace
