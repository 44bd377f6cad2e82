#include "app/markirovka.h"
#include "connection/suz_form.h"
#include "services/exchange_log.h"
#include "services/secret_mask.h"
#include "services/token_service.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "platform/cp1251.h"
#include "platform/secret_store.h"
#include "support/program_test.h"

#include <QCryptographicHash>

#include <atomic>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// Secrets of these tests, forgotten after each so they mask nothing elsewhere.
const char *const kTestSecrets[] = {"k+y(1", "plain-secret-77", ".*", "a\\Q)[$", "tok-1", "tok-12345", "abcd", "cdef"};

// Token-sized (real ones run to about 800 characters), each one different.
QString LongToken(int i)
{
    QByteArray body;
    for (int part = 0; body.size() < 780; ++part)
        body += QCryptographicHash::hash(QByteArray::number(i * 1000 + part), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("eyJhbGciOiJHT1NUIn0.") + QString::fromLatin1(body.left(780));
}

class SecretMaskTest : public ProgramTest
{
protected:
    void TearDown() override
    {
        for (const char *s : kTestSecrets)
            ForgetSecret(U(s));
        ForgetSecret(CurrentToken);
        CurrentToken.clear();
        TokenExpiry.clear();
        ProgramTest::TearDown();
    }
};

} // namespace

// Reply and request shapes whose values are masked without being registered.
TEST_F(SecretMaskTest, CredentialShapesAreMaskedByRule)
{
    const struct {
        const char *text;
        const char *masked;
    } cases[] = {
        // Header lines of a reply.
        {"HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc123; Path=/; HttpOnly\r\nContent-Length: 5\r\n",
         "HTTP/1.1 200 OK\r\nSet-Cookie: ***\r\nContent-Length: 5\r\n"},
        {"set-cookie:a=b\r\nCookie: sid=1; lang=ru", "set-cookie:***\r\nCookie: ***"},
        {"X-Auth-Token: abc.def\r\nX-Other: 1", "X-Auth-Token: ***\r\nX-Other: 1"},
        {"Headers: x-access-token: q\r\n", "Headers: x-access-token: ***\r\n"},
        {"X-Token-Type: bearer\r\n", "X-Token-Type: bearer\r\n"},
        // JSON members, any spacing, escaped quotes inside the value.
        {R"({"accessToken":"a.b.c","refresh_token" : "r\"1","expires_in":3600})",
         R"({"accessToken":"***","refresh_token" : "***","expires_in":3600})"},
        {R"({"id_token":"x","tokenType":"Bearer","token_type":"Bearer"})",
         R"({"id_token":"***","tokenType":"Bearer","token_type":"Bearer"})"},
        // JSON inside a JSON string: {"token":"abc\"d","x":1} as a string value.
        {R"({"body":"{\"token\":\"abc\\\"d\",\"x\":1}"})", R"({"body":"{\"token\":\"***\",\"x\":1}"})"},
        {R"("{\"accessToken\" : \"a\\\\b\\nc\"}")", R"("{\"accessToken\" : \"***\"}")"},
        {R"(\"tokenType\":\"Bearer\")", R"(\"tokenType\":\"Bearer\")"},
        {R"({"token":"abc)", R"({"token":"***)"}, // a reply cut short
        {"Proxy-Authorization: Basic dXNlcg==\r\n", "Proxy-Authorization: Basic ***\r\n"},
        {R"({"user":{"password":"p","new_password":"q"}})", R"({"user":{"password":"***","new_password":"***"}})"},
        // Query parameters.
        {"Request: https://h/api/v3/x?token=abc.def&pg=milk", "Request: https://h/api/v3/x?token=***&pg=milk"},
        {"Request: https://h/x?pg=milk&access_token=a-b#top", "Request: https://h/x?pg=milk&access_token=***#top"},
        {"Request: https://h/x?tokenType=bearer&tokens=1", "Request: https://h/x?tokenType=bearer&tokens=1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskSecrets(U(c.text)), U(c.masked)) << c.text;

    // Text that isn't valid UTF-16 is masked all the same.
    const QString broken = QStringLiteral("\uFFFD Authorization: Bearer abc\r\n").replace(0, 1, QChar(0xD800));
    EXPECT_EQ(MaskSecrets(broken), QString(broken).replace(QStringLiteral("abc"), QStringLiteral("***")));
}

// A secret is plain text whatever it holds: characters special to a pattern
// mask themselves and don't switch masking off for the others. Nothing of
// them reaches stderr.
TEST_F(SecretMaskTest, SecretsWithPatternCharactersAreMaskedAndKeepTheOthersMasked)
{
    testing::internal::CaptureStderr();
    for (const char *s : {"plain-secret-77", "k+y(1", ".*", "a\\Q)[$"})
        RegisterSecret(U(s));
    printlog(U("k+y(1 | plain-secret-77 | a\\Q)[$ | kky(1 | .* | Authorization: Bearer zzz"), true);
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());

    const QByteArray log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    EXPECT_TRUE(log.contains("--> *** | *** | *** | kky(1 | *** | Authorization: Bearer ***\r\n")) << log.constData();
    for (const char *s : {"k+y(1", "plain-secret-77", "a\\Q)[$"})
        EXPECT_FALSE(err.contains(U(s))) << err.toStdString();
}

// A secret inside, before or across another is masked whole, whichever came first.
TEST_F(SecretMaskTest, SecretsThatContainOrOverlapOthersAreMaskedWhole)
{
    RegisterSecret(QStringLiteral("tok-1"));
    RegisterSecret(QStringLiteral("tok-12345"));
    RegisterSecret(QStringLiteral("cdef"));
    RegisterSecret(QStringLiteral("abcd"));
    const struct {
        const char *text;
        const char *masked;
    } cases[] = {
        {"tok-12345", "***"},
        {"tok-1", "***"},
        {"tok-1x tok-123 (tok-12345)", "***x ***23 (***)"},
        {"abcdef abcd-cdef", "*** ***-***"},
        {"xtok-1tok-1", "x***"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskSecrets(U(c.text)), U(c.masked)) << c.text;
}

// Tokens renewed for a long run: the current one never stands in the clear in
// GridLog.txt, whatever the reply does with it, and none reaches stderr; a
// renewed token replaces the old one, so the masker doesn't grow with the run.
TEST_F(SecretMaskTest, MaskingHoldsAfterAHundredRenewals)
{
    constexpr int kRenewals = 100;
    FakeService fake;
    SignerStore store{{{"CN", "ООО \"Ромашка\""}, {"INN", "7701234567"}}};
    std::atomic<int> issued{0};
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/auth/key"),
                Challenge(QStringLiteral("uuid-1"), QStringLiteral("challenge-1")));
    fake.Handle(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/auth/simpleSignIn"),
                [&](const FakeService::Request &) { return Token(LongToken(issued++)); });
    // A service that shows the token back where no rule looks for one.
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/echo"), [](const FakeService::Request &r) {
        const QString token = r.headers.value(QStringLiteral("authorization")).mid(7);
        FakeService::Reply reply = Json(200, QByteArray("{\"seen\":\"") + token.toLatin1() + "\"}");
        reply.headers = {{QStringLiteral("X-Echo"), QStringLiteral("you are ") + token}};
        return reply;
    });

    UseMemoryOnlySecrets(true);
    WriteProgramFile(QStringLiteral("GridLog.txt"), QByteArray());
    WriteSettings(store.Settings(fake) + QStringLiteral("[CRPT]\nThumbPrint=") + store.Thumbprint()
                  + QStringLiteral("\n"));
    testing::internal::CaptureStderr();
    Start();
    for (int i = 0; i < kRenewals; ++i) {
        ASSERT_TRUE(GetTokenCRPT(QString())) << i;
        const WebReply echo = SendRequest(TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/echo")));
        ASSERT_EQ(echo.status, 200) << i;
        ASSERT_TRUE(echo.text.contains(CurrentToken)) << i;
    }
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());

    const QString last = CurrentToken;
    ASSERT_EQ(last, LongToken(issued - 1));
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    EXPECT_EQ(log.count(QStringLiteral(" --> Method: GET\r\nRequest: ") + fake.BaseUrl()
                        + QStringLiteral("/api/v3/true-api/echo")),
              kRenewals);
    EXPECT_EQ(log.count(QStringLiteral("{\"seen\":\"***\"}")), kRenewals);
    for (int i = 0; i < issued; ++i) {
        // A piece is enough to tell: no token stands in the log, even in part.
        const QString piece = LongToken(i).mid(20, 64);
        EXPECT_FALSE(log.contains(piece)) << "token " << i << " in clear";
        EXPECT_FALSE(err.contains(piece)) << "token " << i << " on stderr";
    }
    EXPECT_EQ(MaskSecrets(last), QStringLiteral("***"));
    EXPECT_EQ(MaskSecrets(LongToken(0)), LongToken(0)); // replaced long ago: forgotten
}
