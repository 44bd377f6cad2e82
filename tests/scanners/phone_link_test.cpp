// The phone scanner link: its messages, the pairing window and the socket over 127.0.0.1.
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "platform/gui/key_typing.h"
#include "platform/gui/tray_balloon.h"
#include "scanners/android_form.h"
#include "scanners/code_scanners.h"
#include "scanners/core/phone_messages.h"
#include "scanners/phone_link.h"
#include "scanners/scan_form.h"
#include "scanners_test.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest/QTest>

// This must stand before the ZXing header is read. With it defined, Result::text() gives UTF-8 in
// a std::string, which is what ReadQrCode hands to QString::fromStdString.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace {

using phone::MessageKind;
using phone::PhoneMessage;

// The main window's phone socket, found as the user's tools see it: by its name.
QTcpServer *PhoneSocket(TMarkirovka *m)
{
    // findChild searches the whole tree of children by object name and returns null when nothing
    // matches, so renaming the socket object breaks the tests that call this.
    return m->findChild<QTcpServer *>(QStringLiteral("ServerSocket1"));
}

// ---- Messages ----

QString Describe(const std::vector<PhoneMessage> &messages)
{
    // Each message becomes a word and its value, joined with " | ", so a whole read compares as
    // one string: "AAA\nBBB" gives "code AAA | code BBB". No messages give an empty string, which
    // is how the tables write a read that is refused or holds nothing.
    QStringList out;
    for (const PhoneMessage &m : messages) {
        switch (m.kind) {
        case MessageKind::BatchStart: out << QStringLiteral("start %1").arg(m.batchSize); break;
        case MessageKind::BatchEnd: out << QStringLiteral("end"); break;
        case MessageKind::Code: out << QStringLiteral("code ") + m.text; break;
        case MessageKind::Type:
            // replace() changes the string in place, so it works on a copy of the const message's
            // text. The control characters become visible tags, and a failed comparison shows
            // which of them was kept or lost.
            out << QStringLiteral("type ")
                       + QString(m.text)
                             .replace(QLatin1Char('\r'), QStringLiteral("<CR>"))
                             .replace(QLatin1Char('\n'), QStringLiteral("<LF>"))
                             .replace(QChar(0x1D), QStringLiteral("<GS>"));
            break;
        }
    }
    return out.join(QStringLiteral(" | "));
}

TEST(PhoneMessages, EachReadIsTakenApartAsThePhoneSendsIt)
{
    struct Case {
        QByteArray read;
        bool keyboard;
        const char *expected;
    };
    // Some literals are split because a hex escape in C++ takes every hex digit after it: "\xe8"
    // followed directly by "0104" would be read as one oversized escape. Rows with `keyboard` set
    // show that batch messages are recognised in that mode too, while other text becomes a single
    // "type" message. A batch start without a number counts as 2, and 1000000 is the largest size
    // accepted.
    const Case cases[] = {
        {"TASK_KM_ 12 ", false, "start 12"},
        {"TASK_KM_ 12 \r\n", false, "start 12"},
        {"TASK_KM_X", false, "start 2"},
        {"TASK_KM_", false, "start 2"},
        {"TASK_KM_END", false, "end"},
        {"TASK_KM_ENDING", false, "end"},
        {"TASK_KM_ END", false, "start 2"},
        // A count that is no batch size is refused; the codes around it are not.
        {"TASK_KM_-5", false, ""},
        {"TASK_KM_0", false, ""},
        {"TASK_KM_1000001", false, ""},
        {"TASK_KM_1000000", false, "start 1000000"},
        {"TASK_KM_-5", true, ""},
        {"AAA\r\nTASK_KM_-5\r\nBBB", false, "code AAA | code BBB"},
        {"\x1dTASK_KM_END", false, "end"},
        {"\xe8TASK_KM_ 5", true, "start 5"},
        // Only the first mark goes before the table is read.
        {"\x1d\x1dTASK_KM_END", true, "type <GS>TASK_KM_END"},
        {"xTASK_KM_END", false, "code xTASK_KM_END"},
        // Codes: line ends, GS and 0xE8 go wherever they stand.
        {"0104600000000017215abcde\r\n", false, "code 0104600000000017215abcde"},
        {"\xe8"
         "0104600000000017215abc\x1d"
         "93dGVz",
         false, "code 0104600000000017215abc93dGVz"},
        // Several codes in one read are handled one by one, whatever the line end.
        {"0104600000000017215aaaaa\r\n0104600000000017215bbbbb\r\n", false,
         "code 0104600000000017215aaaaa | code 0104600000000017215bbbbb"},
        {"AAA\nBBB", false, "code AAA | code BBB"},
        {"AAA\rBBB\r", false, "code AAA | code BBB"},
        {"AAA\r\nTASK_KM_END\r\n", false, "code AAA | end"},
        {"\r\n\r\n", false, ""},
        {"", false, ""},
        {"\xe8", true, ""},
        // The keyboard mode types a read whole, line ends included.
        {"AAA\r\nBBB\r\n", true, "type AAA<CR><LF>BBB<CR><LF>"},
        {"\r", true, "type <CR>"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed read
    // and mode tell which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(Describe(phone::ReadPhoneMessages(c.read, c.keyboard)), QString::fromUtf8(c.expected))
            << c.read.toStdString() << (c.keyboard ? " (keyboard)" : "");
}

TEST(PhoneMessages, TypedBytesAreTheCharactersOfTheAnsiCodePage)
{
    // In Windows-1251 the bytes C0, E1 and E2 are the Cyrillic letters А, б and в. Read as Latin-1
    // or UTF-8 they would give other text, so the expected string pins the code page.
    const auto typed = phone::ReadPhoneMessages(QByteArray("\xc0\xe1\xe2"), true);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].text, QStringLiteral("Абв"));
}

TEST(PhoneMessages, PairingTextAndTheAddressTheListSelects)
{
    // The order is port, computer name, address, and the name goes out in lower case: "PC-01"
    // becomes "pc-01". The pairing window test builds its expected text by the same pattern.
    EXPECT_EQ(phone::PairingText(QStringLiteral("7778"), QStringLiteral("PC-01"), QStringLiteral("192.168.1.10")),
              QStringLiteral("_ACS_CFG_ 7778,pc-01,192.168.1.10"));
    struct Case {
        QStringList addresses;
        int selected;
    };
    const Case cases[] = {
        {{QStringLiteral("192.168.0.5"), QStringLiteral("192.168.1.7")}, 1},
        {{QStringLiteral("10.0.0.2")}, 0},
        {{QStringLiteral("192.168.0.5"), QStringLiteral("10.0.0.2")}, 0},
        {{QStringLiteral("10.0.0.2"), QStringLiteral("192.168.0.5"), QStringLiteral("172.16.0.1")}, 1},
        {{QStringLiteral("10.192.168.1")}, 0},
        {{}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(phone::PreferredAddress(c.addresses), c.selected) << c.addresses.join(QLatin1Char(' ')).toStdString();
}

// ---- The link over 127.0.0.1 ----

// A port nobody listens on just now.
quint16 FreePort()
{
    // Port 0 lets the system choose an unused port. The number is read while the probe still
    // listens; the probe then closes as it goes out of scope, which leaves the port free for the
    // program to bind.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Records what the keyboard mode types instead of typing it.
class RecordingTyper : public KeyTyper
{
public:
    // Support follows `result`, so a test changes the whole behaviour of the desktop by setting
    // that one field, even while the program is running.
    bool Supported() override { return result != TypingResult::NotSupported; }
    TypingResult Type(const QString &text) override
    {
        // Attempts are counted whatever their outcome, while `typed` grows on success alone. A
        // test can therefore wait on `calls` to know that a message was handled even when nothing
        // was typed.
        ++calls;
        if (result == TypingResult::Typed)
            typed << text;
        return result;
    }
    TypingResult result = TypingResult::Typed;
    QStringList typed;
    int calls = 0;
};

// A click on the box itself (a box wider than its caption takes no click beside it).
void Tick(QCheckBox *box)
{
    // Six pixels from the left edge at half height lands on the box's indicator rather than on its
    // caption or the empty space beyond it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Decodes the first QR code found in a picture of a widget, or returns a null string when there is
// none, so a comparison with the expected pairing text fails plainly.
QString ReadQrCode(const QImage &image)
{
    // One byte of brightness per pixel is the layout that ImageFormat::Lum describes. The view
    // below borrows these bytes without copying them, so `grey` has to outlive the decoding.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The row stride is passed because QImage pads each row to a multiple of four bytes: a row 101
    // pixels wide takes 104. Without it the rows would be read skewed.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    return r.isValid() ? QString::fromStdString(r.text()) : QString();
}

class PhoneLinkTest : public ProgramTest
{
protected:
    void TearDown() override
    {
        // A test may have installed a typer that lives on its own stack and is already destroyed
        // here, so the pointer is dropped before anything else is taken down.
        SetKeyTyper(nullptr);
        for (QTcpSocket *s : m_phones)
            delete s;
        ProgramTest::TearDown();
        // These two are globals that outlive the program under test. Left set, a batch or the
        // keyboard mode of one test would leak into the next.
        PhoneTaskActive = false;
        PhoneServerMode = false;
    }

    void StartListening(quint16 port, const QString &more = QString())
    {
        // The settings are written before Start, because the link is set up from them at startup.
        // The spaces around the port check that it is still read as a number. `more` lands in the
        // same [Skaner] section, so it must consist of whole lines.
        WriteSettings(QStringLiteral("[Skaner]\nUseAndroid=1\nAndIP=127.0.0.1\nAndPort= %1 \n").arg(port) + more);
        Start();
        m = Markirovka;
    }

    // A phone connected to the program; the program has taken it when `taken`.
    QTcpSocket *Phone(quint16 port)
    {
        // The socket has no parent. It is listed at once so that TearDown deletes it even when the
        // test stops early at a failed ASSERT.
        auto *s = new QTcpSocket;
        m_phones << s;
        s->connectToHost(QHostAddress::LocalHost, port);
        // The system completes a connection for a listening socket before the program accepts it.
        // Success here does not mean the phone is served; tests that depend on this wait until a
        // QTcpSocket appears among the children of `m`.
        EXPECT_TRUE(s->waitForConnected(5000));
        return s;
    }

    // Returns once the bytes are handed to the system, not when the program has read them. Callers
    // wait for a visible effect before sending again, since TCP may join two sends into one read,
    // and a read without line ends is taken as one message.
    static void Send(QTcpSocket *phone, const QByteArray &bytes)
    {
        phone->write(bytes);
        EXPECT_TRUE(phone->waitForBytesWritten(5000));
    }

    StringGrid *Grid() const { return m->Codes().Grid(); }
    // Gives "number code" for each grid row whose code column is filled. Blank rows are skipped,
    // so the size of the list is the number of codes received.
    QStringList Codes() const
    {
        QStringList codes;
        for (int r = 0; r < Grid()->RowCount(); ++r)
            if (!Grid()->Cells(1, r).isEmpty())
                codes << Grid()->Cells(0, r) + QLatin1Char(' ') + Grid()->Cells(1, r);
        return codes;
    }
    // Runs the event loop until at least `n` codes are there or five seconds pass. More than `n`
    // also satisfies it, so tests compare the list itself where the exact content matters.
    bool WaitForCodes(int n) const
    {
        return QTest::qWaitFor([&] { return Codes().size() >= n; }, 5000);
    }

    TMarkirovka *m = nullptr;
    QList<QTcpSocket *> m_phones;
};

TEST_F(PhoneLinkTest, ABatchDrivesTheProgressBarAndEveryCodeOfARead)
{
    const quint16 port = FreePort();
    StartListening(port);
    ASSERT_TRUE(PhoneSocket(m)->isListening());
    EXPECT_EQ(PhoneSocket(m)->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(PhoneSocket(m)->serverPort(), port);

    QTcpSocket *phone = Phone(port);
    Send(phone, "TASK_KM_ 12 ");
    // Waiting here keeps the batch start and the codes that follow in separate reads. The start
    // message ends without a line end, so joined to the codes it would run into the first of them.
    ASSERT_TRUE(QTest::qWaitFor([] { return PhoneTaskActive; }, 5000));
    EXPECT_TRUE(m->ProgressBar1->isVisible());
    EXPECT_EQ(m->ProgressBar1->maximum(), 12);
    EXPECT_EQ(m->ProgressBar1->value(), 1);

    Send(phone, "0104600000000017215aaaaa\r\n0104600000000017215bbbbb\r\n");
    ASSERT_TRUE(WaitForCodes(2));
    EXPECT_EQ(Codes(), (QStringList{QStringLiteral("1 0104600000000017215aaaaa"),
                                    QStringLiteral("2 0104600000000017215bbbbb")}));
    // The bar began at 1 and each of the two codes moved it one step: 1 + 2 = 3. It counts codes,
    // not reads, since both came in a single one.
    EXPECT_EQ(m->ProgressBar1->value(), 3);

    // Without a line end the read is one code.
    Send(phone, "\xe8"
                "0104600000000017215ccccc");
    ASSERT_TRUE(WaitForCodes(3));
    EXPECT_EQ(Codes().last(), QStringLiteral("3 0104600000000017215ccccc"));

    Send(phone, "TASK_KM_END");
    ASSERT_TRUE(QTest::qWaitFor([] { return !PhoneTaskActive; }, 5000));
    EXPECT_FALSE(m->ProgressBar1->isVisible());
    EXPECT_EQ(m->ProgressBar1->value(), 0);
    EXPECT_EQ(Codes().size(), 3);
}

TEST_F(PhoneLinkTest, ThePhonesPairingAnswerAddsNoCode)
{
    const quint16 port = FreePort();
    StartListening(port);
    // Clears the last balloon, so the wait below can be satisfied only by one shown after this
    // point.
    ForgetTrayBalloon();
    Send(Phone(port), "_ACS_CFG_ OK\r\n");
    ASSERT_TRUE(QTest::qWaitFor([] { return !LastTrayBalloon().text.isEmpty(); }, 5000));
    EXPECT_EQ(LastTrayBalloon().text, QStringLiteral("К программе подключен Android сканер"));
    EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(PhoneLinkTest, OnePhoneAtATimeAndAHangUpFreesThePlace)
{
    const quint16 port = FreePort();
    StartListening(port);
    QTcpSocket *first = Phone(port);
    // The sockets the program serves are children of the main window. Waiting for one makes sure
    // the first phone holds the place before the second connects; otherwise the order of the two
    // would be open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->findChildren<QTcpSocket *>().size() == 1; }, 5000));

    // A second phone is turned away while the first is served.
    QTcpSocket *second = Phone(port);
    // The second phone does connect at first, as Phone checks, and is then closed from the
    // program's side. The code sent by the first afterwards shows that its own connection was not
    // disturbed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->state() == QAbstractSocket::UnconnectedState; }, 5000));
    Send(first, "0104600000000017215aaaaa\r\n");
    ASSERT_TRUE(WaitForCodes(1));

    // The first hangs up: no error, the socket still listens, the next phone is served.
    first->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->findChildren<QTcpSocket *>().isEmpty(); }, 5000));
    EXPECT_TRUE(PhoneSocket(m)->isListening());
    QTcpSocket *third = Phone(port);
    Send(third, "0104600000000017215bbbbb");
    ASSERT_TRUE(WaitForCodes(2));
    EXPECT_EQ(Codes().last(), QStringLiteral("2 0104600000000017215bbbbb"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(PhoneLinkTest, AFailedConnectionRestartsTheSocketWhereItListened)
{
    const quint16 port = FreePort();
    StartListening(port);
    QTcpSocket *phone = Phone(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->findChildren<QTcpSocket *>().size() == 1; }, 5000));
    // This is the program's end of the connection, the object the error handler receives; `phone`
    // is the test's end.
    QTcpSocket *served = m->findChildren<QTcpSocket *>().front();

    // The phone hanging up is no failure: nothing restarts.
    m->scanners->ServerSocket1ClientError(served, QAbstractSocket::RemoteHostClosedError);
    EXPECT_EQ(m->findChildren<QTcpSocket *>().size(), 1);

    // The handler is called directly, since a real network error can't be produced on demand over
    // 127.0.0.1. It drops the connection and listens again on the same address and port, so
    // `served` is not used after this call.
    m->scanners->ServerSocket1ClientError(served, QAbstractSocket::NetworkError);
    EXPECT_TRUE(QTest::qWaitFor([&] { return phone->state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(PhoneSocket(m)->isListening());
    EXPECT_EQ(PhoneSocket(m)->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(PhoneSocket(m)->serverPort(), port);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    Send(Phone(port), "0104600000000017215aaaaa");
    ASSERT_TRUE(WaitForCodes(1));
}

TEST_F(PhoneLinkTest, NothingListensUnlessTheUserTurnedTheLinkOn)
{
    struct Case {
        const char *settings;
        bool keyboard;
    };
    const quint16 port = FreePort();
    const QString portText = QString::number(port);
    // `keyboard` is the mode expected after startup. AndServer=1 counts only with the link turned
    // on: the row with UseAndroid=0 expects false, while the row with port 0 expects true although
    // nothing listens.
    const Case cases[] = {
        {"", false},
        {"[Skaner]\nUseAndroid=0\nAndPort=%1\nAndServer=1\n", false},
        {"[Skaner]\nUseAndroid=2\nAndPort=%1\n", false},
        // Turned on, but no port to listen on: port 0 would be any port the system picks.
        {"[Skaner]\nUseAndroid=1\nAndPort=0\nAndServer=1\n", true},
        {"[Skaner]\nUseAndroid=1\nAndPort=77x8\n", false},
        {"[Skaner]\nUseAndroid=1\nAndPort=70000\n", false},
        {"[Skaner]\nUseAndroid=1\nAndIP=no.address\nAndPort=%1\n", false},
    };
    for (const Case &c : cases) {
        // Starting from the opposite of the expected value proves that startup sets the mode
        // itself and does not just leave what was there.
        PhoneServerMode = !c.keyboard;
        // A plain replace suits rows with and without %1; arg() would warn about a missing place
        // marker.
        WriteSettings(QString::fromUtf8(c.settings).replace(QStringLiteral("%1"), portText));
        Start();
        EXPECT_FALSE(PhoneSocket(Markirovka)->isListening()) << c.settings;
        EXPECT_EQ(PhoneServerMode, c.keyboard) << c.settings;
        EXPECT_TRUE(dialogs->Texts().isEmpty());
        Stop();
    }
}

TEST_F(PhoneLinkTest, TheKeyboardModeTypesEachReadAsItCame)
{
    RecordingTyper typer;
    SetKeyTyper(&typer);
    const quint16 port = FreePort();
    StartListening(port, QStringLiteral("AndServer=1\n"));
    EXPECT_TRUE(PhoneServerMode);
    QTcpSocket *phone = Phone(port);

    // The GS at the front is dropped as the leading mark, while the GS before "93dGVz" and the
    // line end are typed as they came. Outside the keyboard mode all three would be removed.
    Send(phone, "\x1d"
                "0104600000000017215aaaaa\x1d"
                "93dGVz\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return typer.typed.size() == 1; }, 5000));
    EXPECT_EQ(typer.typed[0], QStringLiteral("0104600000000017215aaaaa\x1d"
                                             "93dGVz\r\n"));

    // The batch messages still drive the progress bar and are not typed.
    Send(phone, "TASK_KM_ 4");
    ASSERT_TRUE(QTest::qWaitFor([] { return PhoneTaskActive; }, 5000));
    EXPECT_EQ(typer.typed.size(), 1);
    EXPECT_TRUE(Codes().isEmpty());

    // No focused window: the message is dropped. A desktop that can't type says so once.
    // Each read waits for the one before, so the network can't join them.
    typer.result = TypingResult::NoFocus;
    Send(phone, "AAA");
    // The first read made call 1 and the batch start made none, so AAA, BBB and CCC are calls 2, 3
    // and 4.
    ASSERT_TRUE(QTest::qWaitFor([&] { return typer.calls == 2; }, 5000));
    typer.result = TypingResult::NotSupported;
    Send(phone, "BBB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return typer.calls == 3; }, 5000));
    Send(phone, "CCC");
    ASSERT_TRUE(QTest::qWaitFor([&] { return typer.calls == 4; }, 5000));
    // Messages are handled in order, so once the batch has ended CCC is fully dealt with as well.
    // The comparison below can then tell one warning from two.
    Send(phone, "TASK_KM_END");
    ASSERT_TRUE(QTest::qWaitFor([] { return !PhoneTaskActive; }, 5000));
    EXPECT_EQ(dialogs->Texts(), QStringList{KeyTypingNotSupportedText()});
    EXPECT_EQ(typer.typed.size(), 1);
    EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(PhoneLinkTest, PairingShowsTheQrCodeAndThePhonesConnectionClosesIt)
{
    Start();
    m = Markirovka;
    // These variables live outside the window's callback because the connection made during
    // pairing has to survive the window and carry a code afterwards.
    const quint16 port = FreePort();
    QString pairing;
    QString decoded;
    QString caption;
    QTcpSocket phone;
    InScanWindow(m, [&](TfrmSkan *skan) {
        EXPECT_FALSE(PhoneSocket(m)->isListening());
        Tick(skan->cbAndr);
        ASSERT_TRUE(skan->pAndr->isVisible());
        const QStringList addresses = LocalAddresses();
        EXPECT_EQ(skan->cbIpMy->count(), addresses.size());
        // A computer without a network gets the warning but can still go on to pair, so the test
        // passes on such machines too.
        if (addresses.isEmpty()) {
            EXPECT_EQ(dialogs->Texts(),
                      QStringList{QStringLiteral(
                          "Сетевые интерфейсы на компьютере не обнаружены\r\nИпользовать смартфон не получится")});
        }
        ASSERT_TRUE(skan->bbOpenAndro->isVisible());
        EXPECT_FALSE(skan->bbCloseAndro->isVisible());

        skan->edPort->setText(QString::number(port));
        pairing = QStringLiteral("_ACS_CFG_ ") + QString::number(port) + QLatin1Char(',') + ComputerName().toLower()
                  + QLatin1Char(',') + skan->cbIpMy->currentText();
        // The click below returns only when the modal pairing window closes, so the work inside
        // that window is queued first and runs in its event loop. An ASSERT in here leaves just
        // this lambda.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TAndroidFRM *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            caption = w->windowTitle();
            // The code is read back from the widget as painted, which checks its size and contrast
            // on screen as well as its text.
            decoded = ReadQrCode(w->pbPreview->grab().toImage());
            // The phone read the code and connects: the window closes with OK.
            phone.connectToHost(QHostAddress::LocalHost, port);
        });
        QTest::mouseClick(skan->bbOpenAndro, Qt::LeftButton);
        EXPECT_EQ(caption, QStringLiteral("Android сканер штрих-кодов"));
        EXPECT_EQ(decoded, pairing);
        EXPECT_FALSE(AndroidFRM->isVisible());
        EXPECT_TRUE(PhoneSocket(m)->isListening());
        EXPECT_FALSE(skan->isVisible());
        // The scanning window is hidden by now, so isVisible() would be false for both buttons.
        // isVisibleTo(skan) tells whether each would show if the window did.
        EXPECT_TRUE(skan->bbCloseAndro->isVisibleTo(skan));
        EXPECT_FALSE(skan->bbOpenAndro->isVisibleTo(skan));
    });
    const QString settings = Settings();
    EXPECT_TRUE(settings.contains(QStringLiteral("UseAndroid=1\r\n")));
    EXPECT_TRUE(settings.contains(QStringLiteral("AndServer=0\r\n")));
    EXPECT_TRUE(settings.contains(QStringLiteral("AndPort=%1\r\n").arg(port)));
    EXPECT_TRUE(settings.contains(QStringLiteral("AndIP=%1\r\n").arg(frmSkan->cbIpMy->currentText())));
    EXPECT_FALSE(PhoneServerMode);

    ASSERT_TRUE(phone.waitForConnected(5000));
    phone.write("0104600000000017215aaaaa\r\n");
    ASSERT_TRUE(phone.waitForBytesWritten(5000));
    ASSERT_TRUE(WaitForCodes(1));

    // "Отключить" ends the link and the phone's connection.
    InScanWindow(m, [&](TfrmSkan *skan) {
        QTest::mouseClick(skan->bbCloseAndro, Qt::LeftButton);
        EXPECT_FALSE(PhoneSocket(m)->isListening());
        // The wait runs the event loop, without which the phone's socket would not notice that the
        // other end has closed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return phone.state() == QAbstractSocket::UnconnectedState; }, 5000));
        EXPECT_TRUE(skan->bbOpenAndro->isVisible());
    });
}

TEST_F(PhoneLinkTest, CancelledPairingClosesTheSocketAndTurnsTheLinkOff)
{
    // The link and the keyboard mode start as turned on, so the zeros expected in the settings at
    // the end must come from the cancelled pairing. Port 0 keeps the socket closed until the
    // window opens.
    WriteSettings(QStringLiteral("[Skaner]\nUseAndroid=1\nAndServer=1\nAndPort=0\n"));
    Start();
    m = Markirovka;
    InScanWindow(m, [&](TfrmSkan *skan) {
        Tick(skan->cbAndr);
        // Ticking the box may have reported missing network interfaces. Clearing that leaves
        // boxMessages with nothing but what the pairing window itself says.
        dialogs->Clear();
        skan->edPort->setText(QString::number(FreePort()));
        bool listened = false;
        QStringList boxMessages;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TAndroidFRM *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // Recorded while the window is open: the socket listens during the pairing and has to
            // be closed again after the cancel.
            listened = PhoneSocket(m)->isListening();
            // The offscreen desktop types into no other program: the box does not stay ticked.
            Tick(w->cbServer);
            EXPECT_FALSE(w->cbServer->isChecked());
            boxMessages = dialogs->Texts();
            QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(skan->bbOpenAndro, Qt::LeftButton);
        EXPECT_TRUE(listened);
        EXPECT_EQ(boxMessages, QStringList{KeyTypingNotSupportedText()});
        EXPECT_FALSE(PhoneSocket(m)->isListening());
        EXPECT_TRUE(skan->isVisible());
        // The link is off: its panel offers "Подключить" again.
        EXPECT_TRUE(skan->bbOpenAndro->isVisibleTo(skan->pAndr));
        EXPECT_FALSE(skan->bbCloseAndro->isVisibleTo(skan->pAndr));
    });
    const QString settings = Settings();
    EXPECT_TRUE(settings.contains(QStringLiteral("UseAndroid=0\r\n")));
    EXPECT_TRUE(settings.contains(QStringLiteral("AndServer=0\r\n")));
    EXPECT_FALSE(PhoneServerMode);
}

// A port outside 1..65535 is refused before the pairing: its QR code would send the
// phone where nothing listens.
TEST_F(PhoneLinkTest, APortOutOfRangeIsRefused)
{
    Start();
    int pairings = 0;
    QTimer watch;
    // With an interval of 0 this fires on each turn of the event loop. Should a pairing window
    // open by mistake, it is counted and rejected at once, so the click that opened it returns and
    // the test fails instead of hanging.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<TAndroidFRM *>(QApplication::activeModalWidget())) {
            ++pairings;
            w->reject();
        }
    });
    watch.start(0);
    InScanWindow(Markirovka, [&](TfrmSkan *skan) {
        Tick(skan->cbAndr);
        // 65536 is the first number past the range and 0 the one just below it; the empty text
        // stands for no number at all.
        for (const char *port : {"70000", "65536", "0", ""}) {
            dialogs->Clear();
            skan->edPort->setText(QString::fromLatin1(port));
            QTest::mouseClick(skan->bbOpenAndro, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Порт должен быть числом от 1 до 65535")}) << port;
            EXPECT_EQ(skan->focusWidget(), skan->edPort) << port;
        }
        EXPECT_FALSE(PhoneSocket(Markirovka)->isListening());
    });
    watch.stop();
    EXPECT_EQ(pairings, 0);
    // A refused port must leave the settings as they were, without even a UseAndroid line.
    EXPECT_FALSE(Settings().contains(QStringLiteral("UseAndroid")));
}

// The scanning and the pairing windows are wide enough for the title bar to show their
// caption whole, beside the icon and three buttons (squares of the bar's height), and
// for the captions of their rows.
TEST_F(PhoneLinkTest, CaptionsShowWhole)
{
    Start();
    // Measures the caption in bold, followed by a dash and the application's name, then adds four
    // squares for the icon and the buttons. With a font 16 pixels high that is 4 * (16 + 8) = 96
    // pixels beyond the text.
    const auto roomy = [](const QWidget *w) {
        QFont bold = w->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const QString shown = w->windowTitle() + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
        return w->width() >= metrics.horizontalAdvance(shown) + 4 * (metrics.height() + 8);
    };
    bool pairingRoomy = false;
    InScanWindow(Markirovka, [&](TfrmSkan *skan) {
        EXPECT_TRUE(roomy(skan)) << skan->width();
        // The phone's row, shown by its box, widens the window as it needs.
        Tick(skan->cbAndr);
        // Lets the layout take the newly shown row into account before the widths are measured.
        QCoreApplication::processEvents();
        const QWidget *const row[] = {skan->lbIpMy, skan->lbPort, skan->bbOpenAndro};
        for (const QWidget *w : row)
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        skan->edPort->setText(QString::number(FreePort()));
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TAndroidFRM *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // Measured while the window is open and checked after it closes. Should the lambda not
            // get this far, the value stays false and the test fails.
            pairingRoomy = roomy(w);
            w->reject();
        });
        QTest::mouseClick(skan->bbOpenAndro, Qt::LeftButton);
    });
    EXPECT_TRUE(pairingRoomy);
}

TEST_F(PhoneLinkTest, ThePortTakesOnlyDigits)
{
    Start();
    InScanWindow(Markirovka, [&](TfrmSkan *skan) {
        Tick(skan->cbAndr);
        skan->edPort->clear();
        skan->edPort->setFocus();
        // Of the eight keys the letter, the space, the hyphen and the semicolon are dropped,
        // leaving 7, 7, 8, 8. The Backspace below shows that the filter still lets editing keys
        // through.
        QTest::keyClicks(skan->edPort, QStringLiteral("7a 7-8;8"));
        EXPECT_EQ(skan->edPort->text(), QStringLiteral("7788"));
        QTest::keyClick(skan->edPort, Qt::Key_Backspace);
        EXPECT_EQ(skan->edPort->text(), QStringLiteral("778"));
    });
}

TEST_F(PhoneLinkTest, ClosingTheProgramEndsTheLink)
{
    const quint16 port = FreePort();
    StartListening(port);
    QTcpSocket *phone = Phone(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->findChildren<QTcpSocket *>().size() == 1; }, 5000));
    Stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return phone->state() == QAbstractSocket::UnconnectedState; }, 5000));
    // A fresh connection checks the port itself: the first phone being cut off would not prove
    // that nothing listens there any more.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(late.waitForConnected(2000));
}

// Runs where the desktop lets programs type into others (an X server: QT_QPA_PLATFORM=xcb).
TEST(KeyTyping, TheDesktopsTyperTypesIntoTheFocusedControl)
{
    if (!CurrentKeyTyper().Supported())
        GTEST_SKIP() << "this desktop types into no other program";
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    // The typer sends keys to whatever holds the focus on the desktop, so the window has to be
    // active before anything is typed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    // Mixes digits, both letter cases, characters that often need Shift and the Cyrillic Ж, so a
    // typer tied to one keyboard layout would not get through.
    const QString text = QStringLiteral("0104600000000017215aB%(\u0416");
    EXPECT_EQ(CurrentKeyTyper().Type(text), TypingResult::Typed);
    (void)QTest::qWaitFor([&] { return edit.text() == text; }, 5000);
    // The keys may arrive after Type returns, hence the wait above. Its result is dropped because
    // this comparison also shows what text did arrive.
    EXPECT_EQ(edit.text(), text);
}

} // namespace
