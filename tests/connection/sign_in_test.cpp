/*
 * Runs the sign-in end to end: clicks on the program's forms send requests to a fake service, and
 * the tests check the request bodies, the global token state, the settings, the secret store and
 * the controls. A set-up fetches a challenge, has it signed and posts it to the certificate
 * sign-in; if that does not settle the organisation, it goes on to the simple sign-in, with an INN
 * where one is needed. The fake's replies must be in place before the click, and so must the
 * handler of a modal dialog, because the click returns only after the dialog has closed. The
 * closing tests use the organisation dialog alone.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/dover_form.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/tokan_form.h"
#include "connection/true_api_page.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

const QString kKey = QStringLiteral("/api/v3/true-api/auth/key");
const QString kSignIn = QStringLiteral("/api/v3/true-api/auth/simpleSignIn");
const QString kCert = QStringLiteral("/api/v3/auth/cert/");

// Acts on a modal dialog once it shows: the dialog runs its own event loop.
class OnShow
{
public:
    // Create it before the call that opens the dialog and keep it alive until that call returns:
    // the timer fires inside the dialog's own event loop, and the lambda holds this and the dialog
    // as plain pointers. Destroying the object destroys the timer and so ends the polling.
    OnShow(QWidget *dialog, std::function<void()> act)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, dialog, act] {
            if (!dialog->isVisible())
                return;
            // Stopped before acting, because act may run events itself or leave the dialog open
            // for a while, and another timeout would then act a second time.
            m_timer.stop();
            m_ran = true;
            act();
        });
        m_timer.start();
    }
    bool Ran() const { return m_ran; }

private:
    QTimer m_timer;
    // Tests assert this after the click. If the dialog never opened, the expectations inside act
    // would be skipped and the test would pass without having checked them.
    bool m_ran = false;
};

} // namespace

class SignInTest : public ProgramTest
{
protected:
    FakeService fake;
    // The subject fields come back in the settings: CN as the user's name, SN and GN joined as the
    // person "Иванов Иван", and INN in its padded 12-digit form.
    SignerStore store{{{"CN", "ООО \"Ромашка\""}, {"INN", "007701234567"}, {"SN", "Иванов"}, {"GN", "Иван"}}};

    // Does not start the program. Each test calls StartWith itself, after it has prepared the
    // replies, files and secrets that must exist by then.
    void SetUp() override
    {
        ProgramTest::SetUp();
        UseMemoryOnlySecrets(true);
        ClearGlobals();
    }
    void TearDown() override
    {
        // The base goes first, so whatever closing the program may still write to the globals is
        // wiped by the clearing that follows.
        ProgramTest::TearDown();
        ClearGlobals();
        UseMemoryOnlySecrets(true);
    }
    // These variables belong to the whole process. A token, signature or INN left by one test
    // would otherwise be taken by the next as its own state.
    static void ClearGlobals()
    {
        CurrentToken.clear();
        TokenExpiry.clear();
        MchdInn.clear();
        SignData.clear();
        SignResult.clear();
        AuthUuid.clear();
        ExchangeLogOn = false;
    }

    void StartWith(const QString &settings = QString())
    {
        // Extra settings are appended to the text of the store, so they have to open with their
        // own section header, as "[CRPT]\n..." does. They are written before Start() so that the
        // program finds them when it starts.
        WriteSettings(store.Settings(fake) + settings);
        Start();
    }

    // The certificate lists as the listing leaves them for the store's certificate.
    void ChooseCertificate() { ChooseSignerCertificate(store); }

    // Looks at the simple sign-in unless told otherwise. The certificate sign-in is kCert, and the
    // order station posts to kSignIn followed by "/" and the connection id.
    QList<FakeService::Request> SignIns(const QString &path = kSignIn) const { return fake.Received(kPost, path); }
};

TEST(SignInBody, KeysInOrderAndValuesEscaped)
{
    struct Case {
        const char *inn;
        QStringList keys;
    };
    // An empty INN must leave the key out altogether, not send it empty. The quote, backslash and
    // line break in the values would break the JSON if they were joined in unescaped.
    for (const Case &c : {Case{"", {"uuid", "data"}}, Case{"7701234567", {"uuid", "data", "inn"}}}) {
        const QString uuid = QStringLiteral("u\"1\\");
        const QByteArray body = SignInBody(uuid, QStringLiteral("sig\n"), QString::fromLatin1(c.inn));
        EXPECT_EQ(BodyKeys(body), c.keys) << body.constData();
        EXPECT_EQ(BodyText(body, "uuid"), uuid);
        EXPECT_EQ(BodyText(body, "data"), QStringLiteral("sig\n"));
    }
    // Compares raw bytes: no blanks between the parts and the keys in a fixed order, which reading
    // the values back through a parser would not show.
    EXPECT_EQ(SignInBody(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("1")),
              QByteArray(R"({"uuid":"a","data":"b","inn":"1"})"));
}

TEST_F(SignInTest, CertificateSignInSetsUpTheExchangeForTheCertificatesOwnOrganisation)
{
    // Two different tokens show which sign-in supplied the result: only the certificate one may be
    // used here.
    AnswerSignIn(fake, QStringLiteral("tok-simple"), QStringLiteral("tok-cert"));
    StartWith();
    ChooseCertificate();
    // Stands for an organisation left from an earlier set-up. If it were not cleared, the exchange
    // would go on under a power of attorney that this certificate does not use.
    MchdInn = QStringLiteral("1111111111");
    SUZ_Form->btnGetTokenClick();

    EXPECT_EQ(CurrentToken, QStringLiteral("tok-cert"));
    EXPECT_EQ(TokenExpiry, QStringLiteral("15.03.2026 20:20:00"));
    EXPECT_TRUE(MchdInn.isEmpty());
    // Must be an ASSERT, since the lines below index the first request.
    ASSERT_EQ(SignIns(kCert).size(), 1);
    EXPECT_TRUE(SignIns().isEmpty());
    const QByteArray body = SignIns(kCert)[0].body;
    EXPECT_EQ(BodyKeys(body), QStringList({"uuid", "data"}));
    EXPECT_EQ(BodyText(body, "uuid"), QStringLiteral("uuid-1"));
    EXPECT_EQ(SignedContent(BodyText(body, "data")), QByteArray("challenge-1"));
    // The signed challenge is what proves the identity here, so no token goes along with it.
    EXPECT_FALSE(SignIns(kCert)[0].headers.contains(QStringLiteral("authorization")));

    // The token is kept in the secret store, never in the settings file.
    EXPECT_EQ(LoadSecret(QStringLiteral("TokenCRPT")), QStringLiteral("tok-cert"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
    EXPECT_EQ(IniValue("CRPT", "TokenDate"), QStringLiteral("15.03.2026 20:20:00"));
    EXPECT_EQ(IniValue("CRPT", "ThumbPrint"), store.Thumbprint());
    EXPECT_EQ(IniValue("CRPT", "MCHdINN"), QString());
    // "00" + 10 digits of the certificate is the 10-digit INN.
    EXPECT_EQ(Markirovka->INN_CZ->text(), QStringLiteral("7701234567"));
    EXPECT_EQ(Markirovka->edPolz->text(), QStringLiteral("ООО \"Ромашка\""));
    EXPECT_EQ(IniValue("Ovner", "INN"), QStringLiteral("7701234567"));
    EXPECT_EQ(IniValue("Ovner", "User"), QStringLiteral("ООО \"Ромашка\""));
    EXPECT_EQ(IniValue("Ovner", "Person"), QStringLiteral("Иванов Иван"));
    // The person is filed twice: under the current owner and under a section named by the INN in
    // its 10-digit form.
    EXPECT_EQ(IniValue("7701234567", "Person"), QStringLiteral("Иванов Иван"));
    EXPECT_EQ(SUZ_Form->pINN->text(), QStringLiteral("7701234567"));
    EXPECT_FALSE(SUZ_Form->TabSheet2->btnToken->isHidden());
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnGetToken->isHidden());
    EXPECT_TRUE(SUZ_Form->tsSUZ->btnProverka->isEnabled());
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(SignInTest, PowerOfAttorneyUserChoosesTheOrganisation)
{
    AnswerSignIn(fake, QString());
    // This reply already holds a token, yet the set-up has to ask for an organisation and sign in
    // again, so "tok-cert" must not become the current token. The list is unsorted and names one
    // organisation twice on purpose.
    fake.Answer(kPost, kCert,
                CertToken(QStringLiteral("tok-cert"), true,
                          {{QStringLiteral("ООО Бета"), QStringLiteral("2222222222")},
                           {QStringLiteral("ООО Альфа"), QStringLiteral("1111111111")},
                           {QStringLiteral("ООО Бета"), QStringLiteral("2222222222")}}));
    // Only the chosen INN earns a token, so "tok-beta" proves that the choice reached the request.
    fake.Handle(kPost, kSignIn, [](const FakeService::Request &r) {
        return BodyText(r.body, "inn") == QLatin1String("2222222222") ? Token(QStringLiteral("tok-beta"))
                                                                      : Refusal(400, QStringLiteral("нет"));
    });
    StartWith();
    ChooseCertificate();

    QStringList items;
    OnShow choose(DoverForm, [&] {
        items = DoverForm->Items();
        EXPECT_EQ(DoverForm->ItemIndex(), 0);
        EXPECT_TRUE(DoverForm->edInnMcd->isHidden());
        EXPECT_EQ(DoverForm->pNameForm->text(),
                  QStringLiteral("Выберите организацию от имени которой будете работать"));
        // The index counts in the sorted list: 1 is "ООО Бета", although the reply names it first.
        DoverForm->SetItemIndex(1);
        DoverForm->Button1->click();
    });
    SUZ_Form->btnGetTokenClick();

    ASSERT_TRUE(choose.Ran());
    // Sorted, the organisation named twice listed once.
    EXPECT_EQ(items, QStringList({"ООО Альфа ИНН 1111111111", "ООО Бета ИНН 2222222222"}));
    EXPECT_EQ(MchdInn, QStringLiteral("2222222222"));
    ASSERT_EQ(SignIns().size(), 1);
    EXPECT_EQ(BodyKeys(SignIns()[0].body), QStringList({"uuid", "data", "inn"}));
    EXPECT_EQ(CurrentToken, QStringLiteral("tok-beta"));
    // The participant is the chosen organisation, not the certificate's.
    EXPECT_EQ(Markirovka->INN_CZ->text(), QStringLiteral("2222222222"));
    EXPECT_EQ(IniValue("Ovner", "INN"), QStringLiteral("2222222222"));
    EXPECT_EQ(IniValue("CRPT", "MCHdINN"), QStringLiteral("2222222222"));
    EXPECT_EQ(SUZ_Form->pINN->text(), QStringLiteral("2222222222"));
}

TEST_F(SignInTest, InnAskedByTheNationalSystemIsTypedIntoTheDialog)
{
    AnswerSignIn(fake, QString());
    fake.Answer(kPost, kCert, Refusal(403, QStringLiteral("Доступ запрещен")));
    // The certificate sign-in is refused with 403, so the set-up tries the simple one without an
    // INN. The 400 whose text asks for an INN opens the dialog, and the typed value goes out in a
    // second simple sign-in. The blanks around the text must not hinder its recognition.
    fake.Handle(kPost, kSignIn, [](const FakeService::Request &r) {
        return BodyText(r.body, "inn") == QLatin1String("3333333333")
                   ? Token(QStringLiteral("tok-inn"))
                   : Refusal(400, QStringLiteral(" Укажите в запросе inn организации "));
    });
    StartWith();
    ChooseCertificate();
    // Leaves an organisation in the dialog, so that the empty list seen below proves that the INN
    // prompt clears what an earlier choice left.
    DoverForm->FillOrganisations({{QStringLiteral("Старая"), QStringLiteral("9999999999")}});

    OnShow type(DoverForm, [&] {
        EXPECT_TRUE(DoverForm->Items().isEmpty());
        EXPECT_EQ(DoverForm->pNameForm->text(),
                  QStringLiteral("Введите ИНН организации, от имени которой будете работать"));
        EXPECT_EQ(DoverForm->height(), 156);
        // Eleven digits lie between the two valid lengths, 10 and 12, so a check for a mere range
        // would let them through.
        DoverForm->edInnMcd->setText(QStringLiteral("33333333333"));
        DoverForm->Button1->click();
        EXPECT_TRUE(DoverForm->isVisible()) << "11 characters are no INN";
        // The surrounding blanks are dropped before the check and before sending: the request
        // below carries the bare 10 digits.
        DoverForm->edInnMcd->setText(QStringLiteral(" 3333333333 "));
        DoverForm->Button1->click();
    });
    SUZ_Form->btnGetTokenClick();

    ASSERT_TRUE(type.Ran());
    EXPECT_FALSE(DoverForm->isVisible());
    ASSERT_EQ(SignIns().size(), 2);
    EXPECT_EQ(BodyKeys(SignIns()[0].body), QStringList({"uuid", "data"}));
    EXPECT_EQ(BodyText(SignIns()[1].body, "inn"), QStringLiteral("3333333333"));
    EXPECT_EQ(CurrentToken, QStringLiteral("tok-inn"));
    EXPECT_EQ(Markirovka->INN_CZ->text(), QStringLiteral("3333333333"));
}

TEST_F(SignInTest, RefusedSetUpForgetsTheStoredCertificateAndToken)
{
    // Planted before the start so that there is something to forget. The token lies in the secret
    // store and the other values in the settings, and the refusal has to clear both places.
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("old-token"));
    AnswerSignIn(fake, QString());
    fake.Answer(kPost, kCert, Refusal(403, QStringLiteral("Доступ запрещен")));
    fake.Answer(kPost, kSignIn, Refusal(401, QStringLiteral(" Сертификат не зарегистрирован ")));
    StartWith(QStringLiteral("[CRPT]\nThumbPrint=OLD\nTokenDate=15.03.2026 12:00:00\nMCHdINN=1111111111\n"));
    ChooseCertificate();
    SUZ_Form->btnGetTokenClick();

    // The text of the reply is trimmed and put after its status: " Сертификат не зарегистрирован "
    // with 401 becomes "Ошибка (401) Сертификат не зарегистрирован".
    EXPECT_EQ(dialogs->Texts(), QStringList({"Ошибка (401) Сертификат не зарегистрирован"}));
    for (const char *key : {"ThumbPrint", "TokenDate", "MCHdINN"})
        EXPECT_EQ(IniValue("CRPT", key), QString()) << key;
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
    EXPECT_TRUE(LoadSecret(QStringLiteral("TokenCRPT")).isEmpty());
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnToken->isHidden());
    EXPECT_FALSE(SUZ_Form->TabSheet2->btnGetToken->isHidden());
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnGetToken->isEnabled());
    EXPECT_TRUE(SUZ_Form->tsSUZ->btnProverka->isEnabled());
}

TEST_F(SignInTest, SetUpThatGetsNoTokenLeavesNoTokenEnd)
{
    AnswerSignIn(fake, QString());
    // The sign-in is answered, not refused, but the token in it is empty. An expiry set without
    // looking at the token would show up in the checks below.
    fake.Answer(kPost, kCert, CertToken(QString(), false));
    StartWith();
    ChooseCertificate();
    SUZ_Form->btnGetTokenClick();

    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_TRUE(TokenExpiry.isEmpty());
    EXPECT_EQ(IniValue("CRPT", "TokenDate"), QStringLiteral("<none>"));
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnGetToken->isEnabled());
}

// A reply nested 100 000 deep is no reply to read, whatever it holds before
// its depth: the set-up ends as one that got no token, and the program goes on.
TEST_F(SignInTest, DeeplyNestedSignInReplyGivesNoToken)
{
    // The brackets are balanced, so the reply is well-formed JSON and depth alone rules it out.
    // The token stands before the deep part, where a reader that keeps what it has parsed so far
    // would pick it up.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    AnswerSignIn(fake, QString());
    fake.Answer(kPost, kCert, Json(200, R"({"token":"tok-deep","mchdUser":false,"tail":)" + deep + "}"));
    StartWith();
    ChooseCertificate();
    SUZ_Form->btnGetTokenClick();

    // One request sent shows that the set-up got as far as this reply, so the missing token comes
    // from reading it and not from an earlier step.
    ASSERT_EQ(SignIns(kCert).size(), 1);
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_TRUE(TokenExpiry.isEmpty());
    EXPECT_EQ(IniValue("CRPT", "TokenDate"), QStringLiteral("<none>"));
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnToken->isHidden());
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnGetToken->isEnabled());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(SignInTest, ChallengeFailureIsReportedOnTheStatusLabel)
{
    fake.Answer(kGet, kKey, Json(503, "{}"));
    StartWith();
    ChooseCertificate();
    SUZ_Form->btnGetTokenClick();
    EXPECT_EQ(
        SUZ_Form->lbErr->text(),
        QStringLiteral("Ошибка (503) при запросе к \"Честному знаку\" Сервис недоступен, техническое обслуживание"));
    // A failed challenge leaves nothing to sign, so no sign-in may follow, and the button must be
    // usable again for another try.
    EXPECT_TRUE(SignIns(kCert).isEmpty());
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnGetToken->isEnabled());
}

TEST_F(SignInTest, ManualSignatureFromTheSigningDialog)
{
    // Empty before the start, so the line looked for below can only have been written by this run.
    WriteProgramFile(QStringLiteral("Korvana.log"), QByteArray());
    AnswerSignIn(fake, QString(), QStringLiteral("tok-manual"));
    StartWith();
    EXPECT_TRUE(FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log")))
                    .contains(QStringLiteral("Создание формы получения токена (пустая)")));
    // With no certificate chosen the set-up cannot sign by itself and opens the dialog for a
    // pasted signature instead.
    SUZ_Form->TabSheet2->cmbThumbprint->setEditText(QString());

    OnShow paste(TokanCRPTForm, [&] {
        EXPECT_EQ(TokanCRPTForm->edStr->text(), QStringLiteral("challenge-1"));
        EXPECT_EQ(TokanCRPTForm->edUIID->text(), QStringLiteral("uuid-1"));
        // Holds both kinds of line break, since pasted Base64 is often wrapped. Both must go:
        // "MIIB", "AAAA" and "BBBB" are sent as one unbroken string.
        TokanCRPTForm->Memo1->setPlainText(QStringLiteral("MIIB\r\nAAAA\nBBBB"));
        TokanCRPTForm->btnSave->click();
    });
    SUZ_Form->btnGetTokenClick();

    ASSERT_TRUE(paste.Ran());
    EXPECT_EQ(SignResult, QStringLiteral("MIIBAAAABBBB"));
    ASSERT_EQ(SignIns(kCert).size(), 1);
    EXPECT_EQ(BodyText(SignIns(kCert)[0].body, "data"), QStringLiteral("MIIBAAAABBBB"));
    EXPECT_EQ(CurrentToken, QStringLiteral("tok-manual"));
}

TEST_F(SignInTest, ManualSigningDialogClosedWithoutSignatureSendsNothing)
{
    AnswerSignIn(fake, QStringLiteral("tok"));
    StartWith();
    SUZ_Form->TabSheet2->cmbThumbprint->setEditText(QString());
    // A signature from an earlier round. Closing the dialog must not let it pass for the answer to
    // the new challenge.
    SignResult = QStringLiteral("stale-signature");
    OnShow close(TokanCRPTForm, [&] { TokanCRPTForm->reject(); });
    SUZ_Form->btnGetTokenClick();
    ASSERT_TRUE(close.Ran());
    EXPECT_TRUE(SignIns(kCert).isEmpty());
    EXPECT_TRUE(SignIns().isEmpty());
    EXPECT_TRUE(SUZ_Form->TabSheet2->btnGetToken->isEnabled());
}

TEST_F(SignInTest, OrderStationTokenReportsOnTheStatusLabel)
{
    struct Case {
        FakeService::Reply challenge;
        FakeService::Reply signIn;
        const char *token;
        const char *lbErr;
    };
    // The rows pin what the label shows: a longer description wins over the short message and gets
    // the status in front, a 400 with a message alone shows it bare, a 500 shows nothing, and a
    // refused challenge shows the body of its reply.
    const Case cases[] = {
        {Challenge("u", "d"), Token("suz-1"), "suz-1", ""},
        {Challenge("u", "d"), Refusal(400, "x", "Организация не зарегистрирована в ГИС МТ"), "",
         "Ошибка (400) Организация не зарегистрирована в ГИС МТ"},
        {Challenge("u", "d"), Refusal(400, "Неверная подпись"), "", "Неверная подпись"},
        {Challenge("u", "d"), Refusal(500, "Сбой"), "", ""},
        {Json(403, "forbidden"), Token("never"), "", "forbidden"},
    };
    // The order station has no dialog to ask for an organisation in this test: the INN in its
    // request comes from this stored value.
    StartWith(QStringLiteral("[CRPT]\nMCHdINN=4444444444\n"));
    ChooseCertificate();
    SUZ_Form->tsSUZ->edIdConnect->setText(QStringLiteral("conn-1"));
    for (const Case &c : cases) {
        // Forgets the requests of the previous row, without which the count of exactly one sign-in
        // would fail from the second row on.
        fake.Clear();
        fake.Answer(kGet, kKey, c.challenge);
        fake.Answer(kPost, kSignIn + QStringLiteral("/conn-1"), c.signIn);
        // Old text shows that the label is rewritten each time, also to empty on success and on
        // the 500.
        SUZ_Form->lbErr->setText(QStringLiteral("old"));
        EXPECT_EQ(SUZ_Form->GetSuzToken(), QString::fromUtf8(c.token)) << c.lbErr;
        EXPECT_EQ(SUZ_Form->lbErr->text(), QString::fromUtf8(c.lbErr));
        const auto posts = SignIns(kSignIn + QStringLiteral("/conn-1"));
        // In the last row the sign-in would give the token "never" if asked, so an empty result
        // and no request together prove that the refused challenge ended the exchange.
        if (c.challenge.status == 200) {
            ASSERT_EQ(posts.size(), 1);
            EXPECT_EQ(BodyText(posts[0].body, "inn"), QStringLiteral("4444444444"));
            EXPECT_EQ(SignedContent(BodyText(posts[0].body, "data")), QByteArray("d"));
        } else {
            EXPECT_TRUE(posts.isEmpty());
        }
    }
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// The challenge and the sign-in are logged whenever GridLog.txt exists; the
// certificate and order-station sign-ins only while the switch is on. None of
// it needs the national-system window.
TEST_F(SignInTest, ExchangeLogPolicyOfTheSignInRequests)
{
    WriteSettings(store.Settings(fake));
    AnswerSignIn(fake, QStringLiteral("secret-token-1"));
    WriteProgramFile(QStringLiteral("GridLog.txt"), QByteArray());
    // Set by hand because the bodies are built from these globals and no signing happens here.
    // GetAuthKey does not replace the uuid with that of its own reply, as the logged "uuid-9"
    // shows.
    AuthUuid = QStringLiteral("uuid-9");
    SignResult = QStringLiteral("SIG");
    const auto all = [&] {
        int status = 0;
        QString reply;
        GetAuthKey(status, reply);
        EXPECT_EQ(status, 200);
        SimpleSignIn(status, QString(), reply);
        AuthCert(QString(), status, reply);
        SuzSignIn(QStringLiteral("conn-7"), QString(), status, reply);
        // The caller gets the real token in the reply; the masking to "***" checked below applies
        // to the log alone.
        EXPECT_EQ(ReplyText(reply, "token"), QStringLiteral("secret-token-1"));
    };

    ExchangeLogOn = false;
    all();
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    const QString base = QStringLiteral("https://") + fake.Host();
    EXPECT_TRUE(log.contains(QStringLiteral("Method: GET\r\nRequest: ") + base + kKey
                             + QStringLiteral("\r\nContent-Type: \r\n"
                                              "Connection: keep-alive\r\nHeaders: ")));
    // The simple sign-in logs its body straight after "Headers: ", whereas the requests governed
    // by the switch put "Body: " in between, as the second round checks.
    EXPECT_TRUE(log.contains(QStringLiteral("Headers: {\"uuid\":\"uuid-9\",\"data\":\"SIG\"}")));
    EXPECT_FALSE(log.contains(kCert));
    // Searched by the connection id, because the order station's path begins with that of the
    // simple sign-in, which is in the log either way.
    EXPECT_FALSE(log.contains(QStringLiteral("conn-7")));
    EXPECT_FALSE(log.contains(QStringLiteral("secret-token-1")));
    EXPECT_TRUE(log.contains(QStringLiteral("\"token\":\"***\"")));

    // Emptied so that what is found next comes from the second round only. The file must stay in
    // place, since its existence is what turns the logging on.
    WriteProgramFile(QStringLiteral("GridLog.txt"), QByteArray());
    ExchangeLogOn = true;
    all();
    const QString on = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    EXPECT_TRUE(on.contains(QStringLiteral("Request: ") + base + kCert));
    EXPECT_TRUE(on.contains(QStringLiteral("Request: ") + base + kSignIn + QStringLiteral("/conn-7")));
    EXPECT_TRUE(on.contains(QStringLiteral("Headers: Body: {\"uuid\":\"uuid-9\",\"data\":\"SIG\"}")));
    EXPECT_FALSE(on.contains(QStringLiteral("secret-token-1")));

    // Covers the requests of both rounds, so the headers may not depend on the log switch.
    for (const FakeService::Request &r : fake.Received()) {
        EXPECT_EQ(r.headers.value(QStringLiteral("keep-alive")), QStringLiteral("100")) << r.path.toStdString();
        EXPECT_FALSE(r.headers.contains(QStringLiteral("authorization")));
    }
}

TEST(DoverForm, SizedByTheNumberOfOrganisations)
{
    struct Case {
        int organisations;
        int dialogHeight;
        int groupHeight;
    };
    // The heights do not simply grow with the list: 25 organisations get a lower dialog, 450, than
    // 20 do, 540, and their group of 475 is taller than the dialog that holds it.
    for (const Case &c : {Case{25, 450, 475}, Case{3, 200, 77}, Case{20, 540, 400}}) {
        TDoverForm form;
        QList<QPair<QString, QString>> list;
        // Numbers padded to two digits keep the names in numeric order when sorted, and each INN
        // is different, so no entry is dropped as a duplicate and the item count equals the input.
        for (int i = 0; i < c.organisations; ++i)
            list.append(
                {QStringLiteral("Организация %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(1000000000 + i)});
        form.FillOrganisations(list);
        form.show();
        // Lets the pending show and layout events run, so that the heights are read after they
        // have settled.
        QApplication::processEvents();
        EXPECT_EQ(form.height(), c.dialogHeight) << c.organisations;
        EXPECT_EQ(form.RRGrupp->height(), c.groupHeight) << c.organisations;
        EXPECT_EQ(form.Items().size(), c.organisations);
    }
}

TEST(DoverForm, TypedInnMustBeTenOrTwelveDigits)
{
    struct Case {
        const char *typed;
        bool accepted;
    };
    // Length alone is not enough: "111111111[" and "12345678a0" have ten characters and
    // "1234567890ab" has twelve, yet all three are refused for a character that is no digit.
    for (const Case &c :
         {Case{"123456789", false}, Case{"1234567890", true}, Case{"12345678901", false}, Case{" 123456789012 ", true},
          Case{"", false}, Case{"111111111[", false}, Case{"12345678a0", false}, Case{"1234567890ab", false}}) {
        TDoverForm form;
        // Puts the dialog into the mode where the button reads the typed INN rather than a choice
        // from the list.
        form.PrepareInnPrompt();
        form.show();
        // A marker that a refused entry must leave untouched; an accepted one replaces it with the
        // trimmed digits.
        MchdInn = QStringLiteral("before");
        form.edInnMcd->setText(QString::fromLatin1(c.typed));
        form.Button1Click();
        EXPECT_EQ(form.isVisible(), !c.accepted) << c.typed;
        EXPECT_EQ(MchdInn, c.accepted ? QString::fromLatin1(c.typed).trimmed() : QStringLiteral("before")) << c.typed;
    }
    // This test has no fixture to clear the globals, so it must not leave its last value to the
    // tests after it.
    MchdInn.clear();
}
