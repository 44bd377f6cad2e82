/*
 * Checks the balance look-up, the EDO id look-up, the invoice request and the browser sign-in,
 * along with the small text helpers behind them. The fixture tests go through StartWith, which
 * writes settings naming the API host, starts the program and then sets the token and INN that the
 * requests carry. A test prepares a reply on the fake service, calls a handler or clicks a button,
 * and compares both the widgets and the requests the fake received. The helper tests at the top
 * call their functions directly and need no running program.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/schet_form.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/product_groups.h"
#include "edo/edo_page.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "orders/order_station_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "services/exchange_log.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QDesktopServices>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

const QString kInn = QStringLiteral("7701234567");
const QString kBalance = QStringLiteral("/api/v3/true-api/elk/product-groups/balance");
const QString kInvoice = QStringLiteral("/api/v3/true-api/elk/crm-api/prequests");
const QString kEdo = QStringLiteral("/api/v4/true-api/edo/inn/");
// This wording belongs to the error label of the main window; the invoice window words a lost
// connection differently and shows it as a message.
const QString kNoConnectionQuoted = QStringLiteral("Сервер \"Честного знака\" не доступен или отсутствует интернет");

} // namespace

// Records the addresses handed to the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by name through the meta-object system, so it has to remain a
    // slot with this name and a QUrl parameter.
    void open(const QUrl &url) { urls << url; }
};

class AccountTest : public ProgramTest
{
protected:
    FakeService fake;

    void SetUp() override
    {
        ProgramTest::SetUp();
        ExchangeLogOn = false;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // The token and the log switch are globals that outlive the fixture, so they are reset
        // here for whichever test runs next.
        CurrentToken.clear();
        ExchangeLogOn = false;
    }

    void StartWith(const QString &host = QString())
    {
        // An empty host means the fake. The settings are written before Start so that the program
        // comes up with them, and the Clear after it drops what start-up itself sent, so that
        // later request counts cover the test's own actions.
        const QString h = host.isEmpty() ? fake.Host() : host;
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=") + h + QStringLiteral("\nExtraCA=") + TestCaPemPath()
                      + QStringLiteral("\n"));
        Start();
        fake.Clear();
        CurrentToken = QStringLiteral("bearer-1");
        Markirovka->INN_CZ->setText(kInn);
    }

    // Runs act once the modal window shows.
    static void OnShown(QWidget *window, std::function<void()> act)
    {
        // The call that opens a modal window blocks its caller, so the action has to be armed
        // beforehand and run from a timer inside the window's event loop. The window is both
        // parent and context, so the timer cannot outlive it.
        auto *timer = new QTimer(window);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, window, [window, act, timer] {
            if (!window->isVisible())
                return;
            // Stopped before act runs, because act may enter another event loop, in which a
            // running timer would fire again.
            timer->stop();
            timer->deleteLater();
            act();
        });
        timer->start();
    }
};

TEST(AccountTexts, BalanceAndAmounts)
{
    // The amount comes in kopecks: 150 becomes 1.5 roubles. Blanks around it are ignored, and an
    // empty or unreadable text counts as zero.
    EXPECT_EQ(BalanceRoubles(QStringLiteral(" 150 ")), 1.5);
    EXPECT_EQ(BalanceRoubles(QString()), 0.0);
    EXPECT_EQ(BalanceRoubles(QStringLiteral("12a")), 0.0);
    EXPECT_EQ(MoneyText(1234.5), QStringLiteral("1234,50"));
    // The first comma becomes a point and the second stays, so the helper converts one separator
    // and does not tidy up the rest.
    EXPECT_EQ(InvoiceAmount(QStringLiteral("1,5,")), QStringLiteral("1.5,"));
    // A start value that the expected result differs from, so the check of 122.0 proves that
    // ReadMoney wrote to it.
    double v = -1;
    EXPECT_TRUE(ReadMoney(QStringLiteral("122.00"), v));
    EXPECT_EQ(v, 122.0);
    EXPECT_FALSE(ReadMoney(QStringLiteral("1,2.3"), v));
    EXPECT_FALSE(ReadMoney(QStringLiteral("1 000"), v));
    // Values are escaped, keys keep their order.
    EXPECT_EQ(InvoiceBody(QStringLiteral("LS\"1"), QStringLiteral("a@b.ru"), QStringLiteral("1.5")),
              QByteArray("{\"contractId\":\"LS\\\"1\",\"sendto\":\"a@b.ru\",\"amount\":\"1.5\"}"));
}

TEST(AccountTexts, ReplyValues)
{
    EXPECT_EQ(AccountReplyValue(QStringLiteral("{\"balance\":15000,\"contractId\":\"LS-1\"}"), "balance"),
              QStringLiteral("15000"));
    EXPECT_EQ(AccountReplyValue(QStringLiteral("{\"contractId\":\"LS-1\"}"), "contractId"), QStringLiteral("LS-1"));
    EXPECT_EQ(AccountReplyValue(QStringLiteral("{\"contractId\":null}"), "contractId"), QString());
    EXPECT_EQ(AccountReplyValue(QStringLiteral("not json"), "balance"), QString());
    // A reply nested far deeper than any real one reads as one without values
    // instead of exhausting the stack.
    const int depth = 100000;
    const QString deep =
        QStringLiteral("{\"balance\":") + QString(depth, u'[') + QString(depth, u']') + QStringLiteral("}");
    EXPECT_EQ(AccountReplyValue(deep, "balance"), QString());
}

TEST_F(AccountTest, BalanceShowsAmountAndColour)
{
    struct Case {
        FakeService::Reply reply;
        QString text;
        QColor colour;
    };
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    // The balance may arrive as a string or as a number. The colour turns at one rouble: 100
    // kopecks are green, 99 are red, and an empty or unreadable balance shows as 0,00 in red.
    const Case cases[] = {
        {Json(200, R"({"contractId":"LS-7","balance":"150"})"), QStringLiteral("Баланс: 1,50 руб."), green},
        {Json(200, R"({"contractId":"LS-7","balance":150})"), QStringLiteral("Баланс: 1,50 руб."), green},
        {Json(200, R"({"contractId":"LS-7","balance":"100"})"), QStringLiteral("Баланс: 1,00 руб."), green},
        {Json(200, R"({"contractId":"LS-7","balance":"99"})"), QStringLiteral("Баланс: 0,99 руб."), red},
        {Json(200, R"({"contractId":"LS-7","balance":""})"), QStringLiteral("Баланс: 0,00 руб."), red},
        {Json(200, R"({"contractId":"LS-7","balance":"n/a"})"), QStringLiteral("Баланс: 0,00 руб."), red},
    };
    StartWith();
    TSUZ_Form *f = SUZ_Form;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.reply.body.toStdString());
        fake.Clear();
        fake.Answer(kGet, kBalance, c.reply);
        // Hidden first, so that finding the panel shown afterwards is the click's doing.
        f->tsSUZ->pBalans->hide();
        f->sbBalansClick();
        EXPECT_EQ(f->tsSUZ->edLS->text(), QStringLiteral("LS-7"));
        EXPECT_EQ(f->tsSUZ->lbBalans->text(), c.text);
        EXPECT_EQ(f->tsSUZ->lbBalans->palette().color(QPalette::WindowText), c.colour);
        EXPECT_FALSE(f->tsSUZ->pBalans->isHidden());
    }
    // The fake is cleared on each pass of the loop, so this holds the last case's request alone:
    // one click, one request.
    const auto sent = fake.Received(kGet, kBalance);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(QStringLiteral("?") + sent[0].query, ProductGroupQueryOf(ProductGroup));
    EXPECT_EQ(sent[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer bearer-1"));
    EXPECT_EQ(sent[0].headers.value(QStringLiteral("connection")), QStringLiteral("close"));

    // The loop left the account, the amount and the panel filled in. A refusal has to empty and
    // hide them again and give its reason in the label, without a dialog.
    fake.Answer(kGet, kBalance, Refusal(403, QStringLiteral("Нет доступа")));
    f->sbBalansClick();
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Ошибка (403) Нет доступа"));
    EXPECT_TRUE(f->tsSUZ->pBalans->isHidden());
    EXPECT_TRUE(f->tsSUZ->edLS->text().isEmpty());
    EXPECT_TRUE(f->tsSUZ->lbBalans->text().isEmpty());
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(AccountTest, NoConnectionTextForBalanceAndEdoId)
{
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
    // without any real network being involved.
    StartWith(QStringLiteral("127.0.0.1:1"));
    TSUZ_Form *f = SUZ_Form;
    f->tsSUZ->pBalans->show();
    f->sbBalansClick();
    EXPECT_EQ(f->lbErr->text(), kNoConnectionQuoted);
    EXPECT_TRUE(f->tsSUZ->pBalans->isHidden());
    // Emptied so that the second check cannot pass on the text left by the first.
    f->lbErr->clear();
    f->TabSheet3->pEDO->show();
    f->btnEDOClick();
    EXPECT_EQ(f->lbErr->text(), kNoConnectionQuoted);
    EXPECT_TRUE(f->TabSheet3->pEDO->isHidden());
}

TEST_F(AccountTest, EdoIdShownAndStoredOnlyWhenItIsALiteId)
{
    struct Case {
        FakeService::Reply reply;
        QString id; // empty: nothing shown or stored
    };
    // The id has to begin with 2LT- and come from a successful reply. The last case carries the
    // same prefix inside an error message, which a search through the raw body would wrongly
    // accept.
    const Case cases[] = {
        {Json(200, R"({"id":"2LT-0011223344","inn":"7701234567"})"), QStringLiteral("2LT-0011223344")},
        {Json(200, R"({"id":"2BM-0011223344"})"), QString()},
        {Json(404, R"({"error_message":"2LT- not found"})"), QString()},
    };
    StartWith();
    // The log is switched on, or the check after the loop that the look-up is missing from it
    // would prove nothing.
    ExchangeLogOn = true;
    TSUZ_Form *f = SUZ_Form;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.body.toStdString());
        fake.Clear();
        fake.Answer(kGet, kEdo + kInn, c.reply);
        // Writing the settings anew drops the EDO_ID that the first case stored under the INN;
        // otherwise the cases that store nothing would still find it.
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=") + fake.Host() + QStringLiteral("\nExtraCA=") + TestCaPemPath()
                      + QStringLiteral("\n"));
        f->TabSheet3->edEDO->clear();
        f->lbErr->clear();
        f->btnEDOClick();
        EXPECT_EQ(f->TabSheet3->pEDO->isHidden(), c.id.isEmpty());
        EXPECT_EQ(f->TabSheet3->edEDO->text(), c.id);
        EXPECT_EQ(TIniFile(SettingsFileName()).ReadString(kInn, QStringLiteral("EDO_ID"), QString()), c.id);
        EXPECT_TRUE(f->lbErr->text().isEmpty());
        const auto sent = fake.Received(kGet, kEdo + kInn);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer bearer-1"));
    }
    // The look-up never goes to the exchange log.
    EXPECT_FALSE(FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt"))).contains(QStringLiteral("edo/inn")));
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// The invoice window: its checks, the exact body, and where the answer shows.
TEST_F(AccountTest, InvoiceRequest)
{
    StartWith();
    TfrmSchet *s = frmSchet;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Пополнение лицевого счета"));
    EXPECT_EQ(s->edSumm->text(), QStringLiteral("122.00"));
    // Both values are set before the window is shown, because the checks after the show expect it
    // to have taken them over, leading blanks of the group included.
    SUZ_Form->tsSUZ->edLS->setText(QStringLiteral("LS-42"));
    SUZ_Form->pGrupp->setText(QStringLiteral("   БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"));

    struct Check {
        QString email;
        QString account;
        QString message;
        QLineEdit *focus;
    };
    s->show();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(s->edLS->text(), QStringLiteral("LS-42"));
    EXPECT_EQ(s->pGrupp->text(), SUZ_Form->pGrupp->text());
    // Blanks alone count as a missing address. The next two addresses lack the dot and the @ sign
    // in turn, and the last case has a good address but no account. Each refusal must leave the
    // window open with the focus in the field at fault.
    const Check checks[] = {
        {QStringLiteral("  "), QStringLiteral("LS-42"),
         QStringLiteral("Необходимо ввести E-Mail, на который будет отправлен счет!"), s->edEMail},
        {QStringLiteral("buh@mail"), QStringLiteral("LS-42"),
         QStringLiteral("Необходимо ввести корректный E-Mail, на который будет отправлен счет!"), s->edEMail},
        {QStringLiteral("buh.mail.ru"), QStringLiteral("LS-42"),
         QStringLiteral("Необходимо ввести корректный E-Mail, на который будет отправлен счет!"), s->edEMail},
        {QStringLiteral("buh@mail.ru"), QString(),
         QStringLiteral("Необходимо ввести лицевой счет, который будет пополнен!"), s->edLS},
    };
    for (const Check &c : checks) {
        dialogs->Clear();
        s->edEMail->setText(c.email);
        s->edLS->setText(c.account);
        s->SpeedButton1Click();
        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->focusWidget(), c.focus) << c.message.toStdString();
    }
    EXPECT_TRUE(fake.Received().isEmpty());
    // Hidden again, because OnShown acts as soon as the window is visible and bbSchetClick has to
    // open it itself.
    s->hide();

    // The road through the window: the amount typed with a comma goes with a point.
    fake.Answer(kPost, kInvoice, Json(200, R"({"status":"OK"})"));
    SUZ_Form->lbErr->setText(QStringLiteral("old"));
    OnShown(s, [s] {
        s->edEMail->setText(QStringLiteral("buh@mail.ru"));
        s->edSumm->setText(QStringLiteral("1500,50"));
        QTest::mouseClick(s->SpeedButton1, Qt::LeftButton);
    });
    SUZ_Form->bbSchetClick();
    EXPECT_FALSE(s->isVisible());
    const auto sent = fake.Received(kPost, kInvoice);
    ASSERT_EQ(sent.size(), 1);
    // The last refused check left the account field empty, so LS-42 here shows that opening the
    // window copied the account from the main form again. The amount goes out with a point, while
    // the label below keeps the comma.
    EXPECT_EQ(sent[0].body, QByteArray(R"({"contractId":"LS-42","sendto":"buh@mail.ru","amount":"1500.50"})"));
    EXPECT_EQ(sent[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer bearer-1"));
    EXPECT_EQ(SUZ_Form->lbErr->text(), QStringLiteral("Счет на сумму 1500,50 руб. отправлен на E-Mail buh@mail.ru"));
}

TEST_F(AccountTest, InvoiceAnswersCloseTheWindowNoAnswerKeepsItOpen)
{
    struct Case {
        bool reachable;
        FakeService::Reply reply;
        QString lbErr;
        QStringList messages;
        bool open;
    };
    // A refusal is still an answer: the window closes and the error goes to the main form's label.
    // Without an answer a message appears, the window stays open for another try and the old label
    // text is cleared.
    const Case cases[] = {
        {true,
         Refusal(400, QStringLiteral("Неверная сумма")),
         QStringLiteral("Ошибка (400) Неверная сумма"),
         {},
         false},
        {false,
         Json(200, "{}"),
         QString(),
         {QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")},
         true},
    };
    for (const Case &c : cases) {
        ClearProgramHome();
        StartWith(c.reachable ? QString() : QStringLiteral("127.0.0.1:1"));
        fake.Answer(kPost, kInvoice, c.reply);
        TfrmSchet *s = frmSchet;
        SUZ_Form->tsSUZ->edLS->setText(QStringLiteral("LS-1"));
        SUZ_Form->lbErr->setText(QStringLiteral("old"));
        bool stillOpen = false;
        OnShown(s, [&] {
            s->edEMail->setText(QStringLiteral("a@b.ru"));
            s->SpeedButton1Click();
            stillOpen = s->isVisible();
            // Closes the window where it is still open; otherwise bbSchetClick would not return in
            // the second case. The visibility is therefore read before this call.
            s->SpeedButton2Click();
        });
        SUZ_Form->bbSchetClick();
        EXPECT_EQ(stillOpen, c.open);
        EXPECT_EQ(SUZ_Form->lbErr->text(), c.lbErr);
        EXPECT_EQ(dialogs->Texts(), c.messages);
        Stop();
    }
}

TEST_F(AccountTest, AmountFieldTakesDigitsAndOneDecimalComma)
{
    StartWith();
    TfrmSchet *s = frmSchet;
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    struct Case {
        QString start;
        QString typed;
        QString shown;
        QString afterExit;
    };
    // A typed point turns into a comma and a second separator is dropped, so "12.5,7" becomes
    // "12,57". Leaving the field rewrites the amount with two decimals, and a text that is no
    // number, such as "1.2.3", becomes "0,00".
    const Case cases[] = {
        {QString(), QStringLiteral("12.5,7"), QStringLiteral("12,57"), QStringLiteral("12,57")},
        {QString(), QStringLiteral("1a-b5"), QStringLiteral("15"), QStringLiteral("15,00")},
        // The starting text holds a point already.
        {QStringLiteral("122.00"), QStringLiteral(","), QStringLiteral("122.00"), QStringLiteral("122,00")},
        {QStringLiteral("1.2.3"), QString(), QStringLiteral("1.2.3"), QStringLiteral("0,00")},
    };
    for (const Case &c : cases) {
        s->edSumm->setText(c.start);
        s->edSumm->setFocus();
        QTest::keyClicks(s->edSumm, c.typed);
        EXPECT_EQ(s->edSumm->text(), c.shown) << c.typed.toStdString();
        // The event is sent straight to the field, so its formatting on leaving runs without
        // another widget having to take the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(s->edSumm, &out);
        EXPECT_EQ(s->edSumm->text(), c.afterExit) << c.typed.toStdString();
    }
    // Backspace arrives as a key press too, so the filter on typed characters must let it through.
    s->edSumm->setText(QStringLiteral("123"));
    s->edSumm->setCursorPosition(3);
    QTest::keyClick(s->edSumm, Qt::Key_Backspace);
    EXPECT_EQ(s->edSumm->text(), QStringLiteral("12"));
}

TEST_F(AccountTest, WebAccountOpensTheQualifiedSignatureSignIn)
{
    StartWith();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    SUZ_Form->TabSheet2->SpeedButton1->click();
    // Unregistered before the first assertion can leave the test, since the recorder is a local
    // object and the handler would otherwise outlive it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("https://") + fake.Host() + QStringLiteral("/login-kep")));
}

#include "account_test.moc"
