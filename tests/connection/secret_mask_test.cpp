#include "app/markirovka.h"
#include "connection/suz_form.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "platform/cp1251.h"
#include "platform/secret_store.h"
#include "services/exchange_log.h"
#include "services/secret_mask.h"
#include "services/token_service.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QCryptographicHash>

#include <atomic>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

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

// Each case with the secret registered for it (none: masked by rule alone).
// Ordinary text stays as it is: codes with GS, Russian text, a value that is
// the start of a secret, a per cent sign or backslash that escapes nothing.
TEST_F(SecretMaskTest, SecretsInEveryShapeAndOrdinaryTextLeftAlone)
{
    const struct {
        const char *secret;
        const char *text;
        const char *masked;
    } cases[] = {
        // Members named as a PIN or a secret, numbers too.
        {"", R"({"pin":"1234","n":1})", R"({"pin":"***","n":1})"},
        {"", R"({"userPin": 1234, "client_secret":"s-1", "X-PIN": "9"})",
         R"({"userPin": ***, "client_secret":"***", "X-PIN": "***"})"},
        {"", "Request: https://h/x?pin=12&secret=a", "Request: https://h/x?pin=***&secret=***"},
        // A bearer token quoted in free text.
        {"", "401: Bearer eyJhbGci.x-y_z+/== is not valid", "401: Bearer *** is not valid"},
        {"", R"({"message":"invalid bearer abc.def"})", R"({"message":"invalid bearer ***"})"},
        // XML elements, with a namespace and attributes.
        {"", R"(<auth><token>abc.def</token><ns:Token type="jwt">q</ns:Token><token/></auth>)",
         R"(<auth><token>***</token><ns:Token type="jwt">***</ns:Token><token/></auth>)"},
        // Single-quoted JSON.
        {"", "{'token': 'a\\'b', 'x': 'y', 'pin': \"7\"}", "{'token': '***', 'x': 'y', 'pin': \"***\"}"},
        // Arrays under a credential's name, plural or not, masked whole.
        {"", R"({"tokens":["a.b","c\"]d"],"n":2})", R"({"tokens":[***],"n":2})"},
        {"", R"({"token": ["a", ["b"]], "x": 1})", R"({"token": [***], "x": 1})"},
        {"", R"({"body":"{\"tokens\":[\"a\"]}"})", R"({"body":"{\"tokens\":[***]}"})"},
        // A registered secret as an array element, percent-encoded (either case of
        // hex digits, UTF-8 bytes for Cyrillic) or with JSON escapes.
        {"tok-12345", R"({"cises":["0104600","tok-12345"]})", R"({"cises":["0104600","***"]})"},
        {"k+y/1=", "Request: https://h/x?cis=k%2By%2f1%3D&pg=milk", "Request: https://h/x?cis=***&pg=milk"},
        {"k+y/1=", R"({"seen":"k\u002By\/1\u003d"})", R"({"seen":"***"})"},
        {"ПИН-4321", "x=%D0%9F%D0%98%D0%9D-4321&y", "x=***&y"},
        {"ПИН-4321", R"("\u041f\u0418\u041d-4321")", R"("***")"},
        {"a\"b\\c", R"({"v":"a\"b\\c"})", R"({"v":"***"})"},
        {"tok-12345", R"(C:\tok-12345, %2Ftok-12345)", R"(C:\***, %2F***)"}, // after what reads as an escape
        // Ordinary text.
        {"tok-12345", "0104600000000017215'a%Bc\03593dGVz", "0104600000000017215'a%Bc\03593dGVz"}, // \035: GS
        {"tok-12345", R"({"cis":"0104600000000017215abc\u001d93dGVz"})",
         R"({"cis":"0104600000000017215abc\u001d93dGVz"})"},
        {"tok-12345", "Не авторизован, в запросе отсутствует apikey/token",
         "Не авторизован, в запросе отсутствует apikey/token"},
        {"tok-12345", "tok-1234, tok%2D1234, tok\\u002d1234", "tok-1234, tok%2D1234, tok\\u002d1234"},
        {"tok-12345", "100%25 done, 50% off, C:\\path\\x %zz %C0%80", "100%25 done, 50% off, C:\\path\\x %zz %C0%80"},
        {"", "X-Token-Type: bearer\r\nBearer\r\n{\"tokenType\":\"Bearer\"} Bearer — нет",
         "X-Token-Type: bearer\r\nBearer\r\n{\"tokenType\":\"Bearer\"} Bearer — нет"},
        {"", R"({"spin":"1","shipping":"2","tokens":3,"pinned":"x","tokens":[]})",
         R"({"spin":"1","shipping":"2","tokens":3,"pinned":"x","tokens":[]})"},
    };
    for (const auto &c : cases) {
        RegisterSecret(U(c.secret));
        EXPECT_EQ(MaskSecrets(U(c.text)), U(c.masked)) << c.text;
        ForgetSecret(U(c.secret));
    }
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
        const WebReply echo =
            SendRequest(TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/echo")));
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

} // namespace
