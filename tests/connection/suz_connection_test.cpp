/*
 * Checks the order-station connection from the click on the check button to what is stored
 * afterwards. Each test starts the program against a fake service, scripts its replies, fills the
 * connection fields and calls btnProverkaClick; the requests received, the dialogs shown, the
 * field colours and the settings are then compared. The click may go through several steps: the
 * connection id, the omsId from the profile, a client token from the sign-in, then the ping.
 * Replies are scripted after StartWith, because it clears the fake.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/sign_state.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "orders/order_station_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/exchange_log.h"
#include "services/sign_in.h"
#include "support/program_test.h"
#include "support/settings_value.h"
#include "support/test_text.h"
#include "widgets/required_field.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

const QString kSuzInn = QStringLiteral("7701234567");
// Has 36 characters, 32 digits and letters plus 4 hyphens, so the question about an unusual length
// doesn't come up in tests that use it.
const QString kConnId = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
const QString kPing = QStringLiteral("/api/v3/ping");
const QString kProfile = QStringLiteral("/api/v3/integration/profile");
// The connection id is the last part of the path, so a sign-in with another id wouldn't be
// counted. Constants in one file are initialised in order, so this one has to stay below kConnId.
const QString kSuzSignIn = QStringLiteral("/api/v3/true-api/auth/simpleSignIn/") + kConnId;

// What PaintedColor is compared with: kChecked after an accepted ping, kRedText after a refused
// one, kPink when the user answers No to the length question.
const QColor kChecked(192, 220, 192);
const QColor kRedText(255, 0, 0);
const QColor kPink(255, 221, 221);

} // namespace

class SuzConnectionTest : public ProgramTest
{
protected:
    FakeService fake;
    // The certificate's INN is kSuzInn with two leading zeros.
    SignerStore store{{{"CN", "ООО \"Ромашка\""}, {"INN", "007701234567"}, {"SN", "Иванов"}, {"GN", "Иван"}}};

    // Both globals outlive a test. A token left over would let a later sign-in look done, and a
    // log left on would go on writing, so they are reset before and after.
    void SetUp() override
    {
        ProgramTest::SetUp();
        CurrentToken.clear();
        ExchangeLogOn = false;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
        ExchangeLogOn = false;
    }

    // The order station on the fake too (or on a port nobody answers).
    void StartWith(const QString &suzHost = QString())
    {
        // The Suz line is put right under the [Hosts] header by text replacement, so it relies on
        // store.Settings writing that header exactly so, with a line feed after it.
        QString settings = store.Settings(fake);
        settings.replace(QStringLiteral("[Hosts]\n"), QStringLiteral("[Hosts]\nSuz=")
                                                          + (suzHost.isEmpty() ? fake.Host() : suzHost)
                                                          + QStringLiteral("\n"));
        WriteSettings(settings);
        Start();
        // Drops what the program sent while starting, so that the counts in the tests cover only
        // the click. The token and the certificate are set after Start for the same clean
        // beginning.
        fake.Clear();
        CurrentToken = QStringLiteral("true-api-token");
        ChooseCertificate();
    }

    void ChooseCertificate() { ChooseSignerCertificate(store); }

    // Writes the values as given, spaces included, so that the tests can see the trimming done by
    // the program.
    void Connection(const QString &id, const QString &omsId, const QString &token)
    {
        SUZ_Form->tsSUZ->edIdConnect->setText(id);
        SUZ_Form->tsSUZ->edOMS_ID->setText(omsId);
        SUZ_Form->tsSUZ->edToken->setText(token);
    }

    // Asks the fake again at each call; a list taken before a click doesn't grow with it.
    QList<FakeService::Request> Pings() const { return fake.Received(kGet, kPing); }
};

// The road of the check: one ping with a token the station takes; one renewal
// and one more ping when it doesn't; never a third ping.
TEST_F(SuzConnectionTest, PingRenewalAndSecondPing)
{
    // The expected message joins both parts: the fieldError text comes first, and globalErrors
    // follows as a JSON array, brackets and quotes included.
    const QByteArray refusal = R"({"fieldErrors":[{"fieldError":"omsId не найден"}],"globalErrors":["Нет доступа"]})";
    struct Case {
        const char *name;
        QList<FakeService::Reply> pings; // in order; the last one repeats
        int signIns;
        QStringList tokensSent;
        bool ok;
        QString lbErr;
    };
    // "refused twice" lists one reply for two pings because the last reply repeats. The single
    // renewal swaps tok-1 for tok-2, and the second refusal ends the check. An unreadable body
    // still gives the status code, with an empty description.
    const Case cases[] = {
        {"accepted", {Json(200, "{}")}, 0, {"tok-1"}, true, QString()},
        {"renewed", {Json(401, "{}"), Json(200, "{}")}, 1, {"tok-1", "tok-2"}, true, QString()},
        {"refused twice",
         {Json(403, refusal)},
         1,
         {"tok-1", "tok-2"},
         false,
         QStringLiteral("Ошибка проверки (403) Описание: omsId не найден[\"Нет доступа\"]")},
        {"unreadable refusal",
         {Json(500, "<html/>")},
         1,
         {"tok-1", "tok-2"},
         false,
         QStringLiteral("Ошибка проверки (500) Описание: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs the program anew from an empty home folder; Stop at the end of the loop
        // pairs with StartWith.
        ClearProgramHome();
        StartWith();
        Markirovka->INN_CZ->setText(kSuzInn);
        // Without this a token stored by an accepted row could still be there when a refused row
        // expects none.
        DeleteSecret(SuzTokenSecretName(kSuzInn));
        // All replies but the last are used once, and the last one stands. For "renewed" that
        // means 401 for the first ping and 200 for whatever follows.
        for (int i = 0; i + 1 < c.pings.size(); ++i)
            fake.AnswerOnce(kGet, kPing, c.pings[i]);
        fake.Answer(kGet, kPing, c.pings.last());
        AnswerSignIn(fake, QStringLiteral("tok-2"));
        Connection(kConnId, QStringLiteral(" oms-1 "), QStringLiteral("tok-1"));
        // The button starts in the state opposite to the expected one, so a check that left it
        // alone would fail.
        SUZ_Form->tsSUZ->btnStatus->setEnabled(!c.ok);

        SUZ_Form->btnProverkaClick();

        const auto pings = Pings();
        // Must stop the test on a mismatch, since the loop below uses the ping's number as an
        // index into tokensSent.
        ASSERT_EQ(pings.size(), c.tokensSent.size());
        for (int i = 0; i < pings.size(); ++i) {
            EXPECT_EQ(pings[i].query, QStringLiteral("omsId=oms-1"));
            EXPECT_EQ(pings[i].headers.value(QStringLiteral("clienttoken")), c.tokensSent[i]);
            EXPECT_EQ(pings[i].headers.value(QStringLiteral("keep-alive")), QStringLiteral("100"));
        }
        EXPECT_EQ(fake.Received(kPost, kSuzSignIn).size(), c.signIns);
        // The omsId field was filled, so the profile isn't needed and must not be asked.
        EXPECT_TRUE(fake.Received(kGet, kProfile).isEmpty());
        EXPECT_EQ(SUZ_Form->lbErr->text(), c.lbErr);
        EXPECT_EQ(SUZ_Form->tsSUZ->btnStatus->isEnabled(), c.ok);
        EXPECT_EQ(PaintedColor(SUZ_Form->tsSUZ->edIdConnect), c.ok ? kChecked : kRedText);
        if (c.ok) {
            EXPECT_EQ(PaintedColor(SUZ_Form->tsSUZ->edOMS_ID), kChecked);
            // The settings section is named after the INN, and the omsId is stored without the
            // spaces it was typed with.
            EXPECT_EQ(IniValue(kSuzInn, QStringLiteral("OMS_ID")), QStringLiteral(" oms-1 ").trimmed());
            EXPECT_EQ(IniValue(kSuzInn, QStringLiteral("IdConnect")), kConnId);
            EXPECT_EQ(IniValue(kSuzInn, QStringLiteral("TokDate")), QStringLiteral("15.03.2026 20:20:00"));
            // The client token lives in the secret store only.
            EXPECT_EQ(LoadSecret(SuzTokenSecretName(kSuzInn)), c.tokensSent.last());
            EXPECT_FALSE(Settings().contains(c.tokensSent.last()));
            EXPECT_EQ(IniValue(kSuzInn, QStringLiteral("Token")), QStringLiteral("<none>"));
        } else {
            EXPECT_EQ(IniValue(kSuzInn, QStringLiteral("OMS_ID")), QStringLiteral("<none>"));
            EXPECT_TRUE(LoadSecret(SuzTokenSecretName(kSuzInn)).isEmpty());
        }
        EXPECT_TRUE(dialogs->Log().isEmpty());
        Stop();
    }
}

TEST_F(SuzConnectionTest, EmptyInnChecksButStoresNothingAndAnOldTokenKeyGoes)
{
    StartWith();
    fake.Answer(kGet, kPing, Json(200, "{}"));
    Connection(kConnId, QStringLiteral("oms-1"), QStringLiteral("tok-1"));
    // The INN names both the settings section and the secret, so without it there is nowhere to
    // store the result. The check itself still succeeds and enables the button.
    Markirovka->INN_CZ->clear();
    SUZ_Form->btnProverkaClick();
    EXPECT_TRUE(SUZ_Form->tsSUZ->btnStatus->isEnabled());
    EXPECT_FALSE(Settings().contains(QStringLiteral("OMS_ID")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokDate")));

    // With an INN, a token left in the settings by an older version is removed.
    const QString settings = Settings() + QStringLiteral("[") + kSuzInn + QStringLiteral("]\nToken=old-clear-token\n");
    // The file is rewritten under the running program. The next click has to do two things: remove
    // the old Token key and put the current token into the secret store.
    WriteSettings(settings);
    Markirovka->INN_CZ->setText(kSuzInn);
    SUZ_Form->btnProverkaClick();
    EXPECT_FALSE(Settings().contains(QStringLiteral("old-clear-token")));
    EXPECT_EQ(LoadSecret(SuzTokenSecretName(kSuzInn)), QStringLiteral("tok-1"));
}

// The missing omsId comes from the station's profile, asked with the
// national-system token and without a client token.
TEST_F(SuzConnectionTest, OmsIdFromTheProfile)
{
    // The message, the page and the number of pings tell the two failures apart: a reply without
    // an omsId moves the user to page 0, while no reply at all leaves page 1 open. Neither gets as
    // far as a ping.
    struct Case {
        const char *name;
        bool reachable;
        FakeService::Reply profile;
        QString omsId;
        QString message;
        int page;
        int pings;
    };
    const Case cases[] = {
        {"found", true, Json(200, R"({"omsId":"oms-9","name":"x"})"), QStringLiteral("oms-9"), QString(), 1, 1},
        {"none", true, Json(200, "{}"), QString(),
         QStringLiteral("Не удалось получить OMS ID. Настройте связь с ГИС МТ"), 0, 0},
        {"no reply", false, Json(200, "{}"), QString(),
         QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет"), 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearProgramHome();
        StartWith(c.reachable ? QString() : QStringLiteral("127.0.0.1:1"));
        fake.Answer(kGet, kProfile, c.profile);
        fake.Answer(kGet, kPing, Json(200, "{}"));
        // Two spaces count as an empty omsId, so the profile is asked.
        Connection(kConnId, QStringLiteral("  "), QStringLiteral("tok-1"));
        // Starts on page 1 so that the move to page 0 in the "none" row can be seen.
        SUZ_Form->PageControl1->setCurrentIndex(1);
        dialogs->Clear();

        SUZ_Form->btnProverkaClick();

        EXPECT_EQ(SUZ_Form->tsSUZ->edOMS_ID->text(), c.omsId);
        EXPECT_EQ(dialogs->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(SUZ_Form->PageControl1->currentIndex(), c.page);
        EXPECT_EQ(Pings().size(), c.pings);
        // With the unreachable host the request doesn't arrive at the fake, so there is nothing to
        // inspect.
        if (c.reachable) {
            const auto profile = fake.Received(kGet, kProfile);
            ASSERT_EQ(profile.size(), 1);
            EXPECT_EQ(profile[0].headers.value(QStringLiteral("authorization")),
                      QStringLiteral("Bearer true-api-token"));
            EXPECT_FALSE(profile[0].headers.contains(QStringLiteral("clienttoken")));
        }
        Stop();
    }
}

TEST_F(SuzConnectionTest, NoClientTokenStopsBeforeThePing)
{
    StartWith();
    // The sign-in refuses the connection id.
    fake.Answer(kGet, QStringLiteral("/api/v3/true-api/auth/key"), Challenge(QStringLiteral("u"), QStringLiteral("d")));
    // This refusal stays in force for both halves of the test: no sign-in for a client token can
    // succeed.
    fake.Answer(kPost, kSuzSignIn, Refusal(400, QStringLiteral("Неверный id")));
    Connection(kConnId, QStringLiteral("oms-1"), QString());
    SUZ_Form->btnProverkaClick();
    EXPECT_EQ(dialogs->Texts(),
              QStringList{QStringLiteral("Не удалось получить динамический токен, попробуйте позже")});
    EXPECT_TRUE(Pings().isEmpty());

    // A refused ping and no new token: the token field is left empty.
    dialogs->Clear();
    // Now there is a token to try, so one ping goes out and is refused; the renewal then fails and
    // no second ping follows. The message differs from the first one by naming СУЗ.
    fake.Answer(kGet, kPing, Json(401, "{}"));
    SUZ_Form->tsSUZ->edToken->setText(QStringLiteral("tok-1"));
    SUZ_Form->btnProverkaClick();
    EXPECT_EQ(dialogs->Texts(),
              QStringList{QStringLiteral("Не удалось получить динамический токен СУЗ, попробуйте позже")});
    EXPECT_EQ(Pings().size(), 1);
    EXPECT_TRUE(SUZ_Form->tsSUZ->edToken->text().isEmpty());
}

// The connection id is trimmed in the field; its length is questioned only
// while the user works in the window itself.
TEST_F(SuzConnectionTest, ConnectionIdTrimmedAndItsLengthQuestionedOnlyInTheActiveWindow)
{
    StartWith();
    fake.Answer(kGet, kPing, Json(200, "{}"));
    // The trimmed id has 8 characters, far from 36, yet no question is asked because the window
    // isn't the active one.
    Connection(QStringLiteral("  short-id  "), QStringLiteral("oms-1"), QStringLiteral("tok-1"));
    SUZ_Form->btnProverkaClick();
    EXPECT_EQ(SUZ_Form->tsSUZ->edIdConnect->text(), QStringLiteral("short-id"));
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_EQ(Pings().size(), 1);

    SUZ_Form->show();
    SUZ_Form->activateWindow();
    // The window system activates a window with a delay. Clicking before that would take the path
    // without the question and fail the test for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(SUZ_Form));
    fake.Clear();
    fake.Answer(kGet, kPing, Json(200, "{}"));
    Connection(QStringLiteral("short-id"), QStringLiteral("oms-1"), QStringLiteral("tok-1"));
    // The answer has to be queued before the click, because the dialog is answered while the click
    // is still being handled.
    dialogs->QueueAnswer(mrNo);
    SUZ_Form->btnProverkaClick();
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Предупреждение о неверной длине Id соединения"));
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Обычно идентификатор соединения состоит из 36 символов\r\n"
                                                     "Вы уверены, что ввели верный Id соединения?"));
    EXPECT_EQ(PaintedColor(SUZ_Form->tsSUZ->edIdConnect), kPink);
    EXPECT_TRUE(Pings().isEmpty());

    dialogs->QueueAnswer(mrYes);
    SUZ_Form->btnProverkaClick();
    // The count starts from the Clear above, and the click answered with No sent nothing, so this
    // is the first ping.
    EXPECT_EQ(Pings().size(), 1);

    // 36 characters: no question.
    dialogs->Clear();
    SUZ_Form->tsSUZ->edIdConnect->setText(kConnId);
    SUZ_Form->btnProverkaClick();
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_EQ(Pings().size(), 2);

    // A key press paints the field back in the window colour.
    PaintColor(SUZ_Form->tsSUZ->edIdConnect, kRedText);
    // End moves the cursor and leaves the text alone, so the key press itself resets the colour,
    // not a change of the id.
    QTest::keyClick(SUZ_Form->tsSUZ->edIdConnect, Qt::Key_End);
    EXPECT_EQ(PaintedColor(SUZ_Form->tsSUZ->edIdConnect),
              QApplication::palette(SUZ_Form->tsSUZ->edIdConnect).color(QPalette::Base));
}

TEST_F(SuzConnectionTest, EmptyConnectionIdShowsTheWindowOnTheOrderStationPage)
{
    StartWith();
    Connection(QStringLiteral("   "), QStringLiteral("oms-1"), QStringLiteral("tok-1"));
    // No page has the index -1, so the value shows whether the timer ever saw the window.
    int pageSeen = -1;
    bool modal = false;
    // The click shows the window modally and doesn't return until it closes. The timer fires
    // inside that wait, notes the page and the modal state, then hides the window to let the click
    // finish; it therefore has to be started first.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!SUZ_Form->isVisible())
            return;
        closer.stop();
        pageSeen = SUZ_Form->PageControl1->currentIndex();
        modal = SUZ_Form->isModal();
        SUZ_Form->hide();
    });
    closer.start();
    SUZ_Form->btnProverkaClick();
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Необходимо заполнить идентификатор соединения")});
    EXPECT_EQ(pageSeen, 1);
    EXPECT_TRUE(modal);
    EXPECT_EQ(SUZ_Form->pGrupp->text().trimmed(), Markirovka->cbGrupp->currentText());
    // The modal state is taken back after closing, so a later show() doesn't block the main
    // window.
    EXPECT_FALSE(SUZ_Form->isModal());
    EXPECT_TRUE(fake.Received().isEmpty());
}

// The client token never reaches the exchange log in the clear.
TEST_F(SuzConnectionTest, ClientTokenMaskedInTheExchangeLog)
{
    StartWith();
    // Switched on after the start, so that the log is about the click; TearDown switches it off
    // again.
    ExchangeLogOn = true;
    fake.Answer(kGet, kPing, Json(200, "{}"));
    Connection(kConnId, QStringLiteral("oms-1"), QStringLiteral("client-token-secret-77"));
    SUZ_Form->btnProverkaClick();
    // The log is written in code page 1251 with CR LF line ends, so it is decoded before the
    // comparison.
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Method: GET\r\nRequest: https://") + fake.Host() + kPing
                             + QStringLiteral("?omsId=oms-1\r\n")));
    // The header's name stays in the log while its value is masked, so a reader can still see that
    // a token was sent.
    EXPECT_TRUE(log.contains(QStringLiteral("clientToken: ")));
    EXPECT_FALSE(log.contains(QStringLiteral("client-token-secret-77")));
}
