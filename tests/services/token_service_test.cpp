// The token renewal and the order-station token as plain code: inputs go in,
// the outcome and its text come back, and nothing is shown.
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/sign_in.h"
#include "services/token_service.h"
#include "support/program_test.h"
#include "support/test_text.h"

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

const QString kKeyRequestPath = QStringLiteral("/api/v3/true-api/auth/key");
const QString kSignIn = QStringLiteral("/api/v3/true-api/auth/simpleSignIn");
const QString kNoCertificate =
    QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново.");

} // namespace

// Each test runs the renewal code against a fake service and a certificate store holding one
// signer. The token state lives in globals, so it is put back before and after each test.
class TokenServiceTest : public ProgramTest
{
protected:
    FakeService fake;
    SignerStore store{{{"CN", "ООО \"Ромашка\""}, {"INN", "7701234567"}}};

    void SetUp() override
    {
        ProgramTest::SetUp();
        Reset();
    }
    // Settings pointing at the fake, an old token, nothing stored.
    void Reset()
    {
        // Every value a renewal may change gets a known start here, so a test can tell one that
        // was cleared from one that was left alone: after a refusal the token goes from "old" to
        // empty, while the expiry date keeps its text.
        WriteSettings(store.Settings(fake));
        DeleteSecret(QStringLiteral("TokenCRPT"));
        CurrentToken = QStringLiteral("old");
        TokenExpiry = QStringLiteral("01.01.2026 00:00:00");
        MchdInn.clear();
        fake.Clear();
    }
    void TearDown() override
    {
        // The globals outlive the fixture, so a token left here would reach whatever test runs
        // next.
        CurrentToken.clear();
        TokenExpiry.clear();
        MchdInn.clear();
        ProgramTest::TearDown();
    }
    static QString TokenDate()
    {
        return TIniFile(SettingsFileName())
            .ReadString(QStringLiteral("CRPT"), QStringLiteral("TokenDate"), QStringLiteral("<none>"));
    }
};

TEST_F(TokenServiceTest, RenewalOutcomesAndWhatTheyLeave)
{
    using Outcome = TokenRenewal::Outcome;
    const QString notRegistered = QStringLiteral("Организация не зарегистрирована в ГИС МТ");
    struct Case {
        const char *name;
        FakeService::Reply challenge;
        FakeService::Reply signIn;
        bool ownCertificate;
        Outcome outcome;
        QString text;
    };
    // The token "never" marks answers that must not be used: were the sign-in sent after a refused
    // challenge or without a certificate, that text could turn up in CurrentToken. Two rows answer
    // 400 and differ only in the refusal's texts, which is what separates NotRegistered from
    // Refused.
    const Case cases[] = {
        {"renewed", Challenge("u", "d"), Token("new"), true, Outcome::Renewed, QString()},
        {"challenge refused", Json(403, "{}"), Token("never"), true, Outcome::Refused, QString()},
        {"not registered", Challenge("u", "d"), Refusal(400, "x", notRegistered), true, Outcome::NotRegistered,
         QStringLiteral("(400) Организация не зарегистрирована в ГИС МТ")},
        {"other 400", Challenge("u", "d"), Refusal(400, "Неверная подпись"), true, Outcome::Refused, QString()},
        {"no certificate", Challenge("u", "d"), Token("never"), false, Outcome::NoCertificate, kNoCertificate},
    };
    for (const Case &c : cases) {
        // Rows share the fixture, so the state is rebuilt for each; this also empties the fake's
        // list of received requests, which the count below relies on.
        Reset();
        fake.Answer(kGet, kKeyRequestPath, c.challenge);
        fake.Answer(kPost, kSignIn, c.signIn);
        // "00FF" is the thumbprint of no certificate in the store, which leads to the
        // NoCertificate row.
        const TokenRenewal r =
            RenewToken(c.ownCertificate ? store.Thumbprint() : QStringLiteral("00FF"), QStringLiteral("4444444444"));
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        const bool renewed = c.outcome == Outcome::Renewed;
        EXPECT_EQ(CurrentToken, renewed ? QStringLiteral("new") : QString()) << c.name;
        EXPECT_EQ(LoadSecret(QStringLiteral("TokenCRPT")), renewed ? QStringLiteral("new") : QString()) << c.name;
        EXPECT_EQ(TokenDate(), renewed ? TokenEndText() : QString()) << c.name;
        // A refused renewal empties the token, its stored copy and TokenDate, but leaves
        // TokenExpiry at the date Reset gave it.
        EXPECT_EQ(TokenExpiry, renewed ? TokenEndText() : QStringLiteral("01.01.2026 00:00:00")) << c.name;
        const auto signIns = fake.Received(kPost, kSignIn);
        if (c.challenge.status == 200 && c.ownCertificate) {
            ASSERT_EQ(signIns.size(), 1) << c.name;
            EXPECT_EQ(BodyText(signIns[0].body, "inn"), QStringLiteral("4444444444"));
            // The signature has to cover exactly the data handed out by the challenge, here "d".
            EXPECT_EQ(SignedContent(BodyText(signIns[0].body, "data")), QByteArray("d"));
        } else {
            EXPECT_TRUE(signIns.isEmpty()) << c.name;
        }
        // RenewToken reports by its result alone; a message box here would show up in the dialog
        // log.
        EXPECT_TRUE(dialogs->Log().isEmpty()) << c.name;
    }
}

TEST_F(TokenServiceTest, RenewalWithoutConnectionKeepsTheToken)
{
    // Only the host is swapped, so the certificate is still found and the failure can come from
    // the connection alone.
    WriteSettings(store.Settings(fake).replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
    const TokenRenewal r = RenewToken(store.Thumbprint(), QString());
    EXPECT_EQ(r.outcome, TokenRenewal::Outcome::NoConnection);
    EXPECT_EQ(r.text, QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет"));
    // Unlike a refusal, an unreachable service says nothing about the old token, so it stays.
    EXPECT_EQ(CurrentToken, QStringLiteral("old"));
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// What the window shows comes apart: a missing certificate or an unreachable
// True API as a message, everything else on the status label.
TEST_F(TokenServiceTest, OrderStationTokenSaysWhereEachFailureGoes)
{
    fake.Answer(kGet, kKeyRequestPath, Challenge("u", "d"));
    // The connection id is part of the path, so its blank has to travel as %20.
    fake.Answer(kPost, kSignIn + QStringLiteral("/conn%201"), Token("suz"));

    SuzTokenReply r = RequestSuzToken(QStringLiteral("conn 1"), store.Thumbprint(), QStringLiteral("5555555555"));
    EXPECT_EQ(r.token, QStringLiteral("suz"));
    EXPECT_EQ(MchdInn, QStringLiteral("5555555555"));
    ASSERT_EQ(fake.Received(kPost, kSignIn + QStringLiteral("/conn%201")).size(), 1);

    r = RequestSuzToken(QStringLiteral("conn 1"), QStringLiteral("00FF"), QString());
    EXPECT_TRUE(r.token.isEmpty());
    EXPECT_EQ(r.message, kNoCertificate);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.noTrueApi);

    WriteSettings(store.Settings(fake).replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
    r = RequestSuzToken(QStringLiteral("conn 1"), store.Thumbprint(), QString());
    EXPECT_TRUE(r.noTrueApi);
    EXPECT_EQ(r.message, QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет"));
    EXPECT_TRUE(dialogs->Log().isEmpty());
}
