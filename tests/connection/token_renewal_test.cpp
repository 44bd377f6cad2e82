// Where the renewal's failures are shown: the national-system window decides,
// the renewal itself only reports them.
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "support/program_test.h"

#include <QLabel>

namespace {

// The refusal's HTTP status in parentheses, a blank and the service's message: status 400 with the
// text that the sign-in reply carries below.
const QString kNotRegistered = QStringLiteral("(400) Организация не зарегистрирована в ГИС МТ");

// Only the entries logged as "message" are returned; a test that must see no dialog of another
// kind either asks for the whole Log() instead.
QStringList Messages(const ScriptedDialogs &dialogs)
{
    return dialogs.Texts(QStringLiteral("message"));
}

} // namespace

class TokenRenewalTest : public ProgramTest
{
protected:
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;

    // The token and its expiry are globals that outlive a test, so they are emptied here; a token
    // left behind could change what the next renewal does.
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
        TokenExpiry.clear();
    }
    // The certificate of the settings, the challenge answered, the sign-in as given.
    void Prepare(const QString &thumbprint, const FakeService::Reply &signIn)
    {
        WriteSettings(TrueApiDocsFake::HostSettings(fake, store.Path()) + QStringLiteral("[CRPT]\nThumbPrint=")
                      + thumbprint + QStringLiteral("\n"));
        fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/auth/key"),
                    TrueApiFake::Challenge(QStringLiteral("u"), QStringLiteral("d")));
        fake.Answer(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/auth/simpleSignIn"), signIn);
    }
};

TEST_F(TokenRenewalTest, AFailedSignatureIsAMessageBeforeTheWindowExistsThenItsStatusLine)
{
    // The sign-in would hand out a token if it were reached, so a false result here comes from the
    // signing step.
    Prepare(store.AddLocked(QStringLiteral("a"), {{"CN", "Под паролем"}}, "secret-pin"),
            TrueApiFake::Token(QStringLiteral("never")));
    // No PIN is given: the key can't sign.
    EXPECT_FALSE(GetTokenCRPT(QString()));
    // An ASSERT, because the next line indexes the first message and must not run on an empty
    // list.
    ASSERT_EQ(Messages(*dialogs).size(), 1);
    EXPECT_FALSE(Messages(*dialogs)[0].isEmpty());

    Start();
    // Dialogs and status text left by the start are dropped, so the checks below see only what the
    // second renewal shows.
    dialogs->Clear();
    SUZ_Form->lbErr->clear();
    EXPECT_FALSE(GetTokenCRPT(QString()));
    EXPECT_TRUE(Messages(*dialogs).isEmpty());
    EXPECT_FALSE(SUZ_Form->lbErr->text().isEmpty());
}

TEST_F(TokenRenewalTest, AnUnregisteredOrganisationIsShownOnlyOnTheStatusLine)
{
    // This certificate is not locked, so signing works and the failure is the service's 400.
    Prepare(store.Add(QStringLiteral("a"), {{"CN", "ООО \"Ромашка\""}}),
            TrueApiFake::Refusal(400, QStringLiteral("x"), QStringLiteral("Организация не зарегистрирована в ГИС МТ")));
    EXPECT_FALSE(GetTokenCRPT(QString()));
    EXPECT_TRUE(dialogs->Log().isEmpty());

    Start();
    dialogs->Clear();
    SUZ_Form->lbErr->clear();
    EXPECT_FALSE(GetTokenCRPT(QString()));
    EXPECT_EQ(SUZ_Form->lbErr->text(), kNotRegistered);
    EXPECT_TRUE(Messages(*dialogs).isEmpty());
}

TEST_F(TokenRenewalTest, AMissingCertificateIsAMessage)
{
    // Nothing was added to the store, so no certificate can match this thumbprint.
    Prepare(QStringLiteral("00FF"), TrueApiFake::Token(QStringLiteral("never")));
    EXPECT_FALSE(GetTokenCRPT(QString()));
    EXPECT_EQ(Messages(*dialogs),
              QStringList({QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново.")}));
}
