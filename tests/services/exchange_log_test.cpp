/*
 * Checks the exchange log byte for byte and the masking of secrets in it. Entries come from direct
 * calls of printlog or from a real sign-in request to a fake service; the tests then read
 * GridLog.txt back and compare it with text built from the pinned clock's stamp and the rule that
 * closes each entry. Registered secrets are held outside the fixture, so it forgets them after
 * each test.
 */
#include "fake/fake_services.h"
#include "fake/test_ca.h"
#include "services/exchange_log.h"
#include "services/secret_mask.h"
#include "services/sign_in.h"
#include "support/test_text.h"

#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/program_test.h"

#include <QDir>

#include <stdexcept>

namespace {

const QByteArray kStamp = "15.03.2026  10:20:30"; // ProgramTest's pinned clock
// Requests, logged with true as the second argument of printlog, close with equals signs, and
// replies with hyphens. The count comes first in this constructor.
const QByteArray kRequestRule = QByteArray(33, '=');
const QByteArray kReplyRule = QByteArray(33, '-');

class ExchangeLogTest : public ProgramTest
{
protected:
    void TearDown() override
    {
        // A text left registered would be masked in later tests too. The list runs after each
        // test, so it also names texts which that test did not register.
        for (const char *s : {"tok-SECRET-123", "tok-SECRET", "apikey-777"})
            ForgetSecret(QString::fromLatin1(s));
        ProgramTest::TearDown();
    }
};

TEST_F(ExchangeLogTest, EntriesAreAppendedInTheirExactFormat)
{
    // The first entry creates the file, so it must not exist before that.
    EXPECT_FALSE(ExchangeLogFileExists());
    printlog(QStringLiteral("Method: GET\r\nHeaders: "), true);
    EXPECT_TRUE(ExchangeLogFileExists());
    printlog(U("Ошибка: «ё»"), false);
    printlog(QString(), false);

    // An entry is the stamp, the arrow, the text, a line end, the rule and an empty line. Line
    // breaks inside the text stay as they are, and an empty text still makes a full entry.
    const QByteArray expected = kStamp + " --> Method: GET\r\nHeaders: \r\n" + kRequestRule + "\r\n\r\n" + kStamp
                                + " <-- " + ToCp1251(U("Ошибка: «ё»")) + "\r\n" + kReplyRule + "\r\n\r\n" + kStamp
                                + " <-- \r\n" + kReplyRule + "\r\n\r\n";
    EXPECT_EQ(ReadProgramFile(QStringLiteral("GridLog.txt")), expected);
    // cp1251 on disk: "О" is one byte 0xCE, "ё" is 0xB8.
    EXPECT_TRUE(expected.contains("\xCE\xF8\xE8\xE1\xEA\xE0"));
    // The expected bytes were made with ToCp1251, so these literal bytes check the encoding
    // independently of that function.
    EXPECT_TRUE(expected.contains('\xB8'));
}

TEST_F(ExchangeLogTest, ExistingContentIsKeptAndSecretsAreMasked)
{
    // Content from before must stay in front of the new entry, so the file has to be opened for
    // appending.
    WriteProgramFile(QStringLiteral("GridLog.txt"), "old\r\n");
    RegisterSecret(QStringLiteral("tok-SECRET-123"));
    // The text ends in a line end of its own and the log adds another, which gives the empty line
    // before the rule.
    printlog(QStringLiteral("Headers: X-Echo: tok-SECRET-123\r\n"), true);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("GridLog.txt")),
              "old\r\n" + kStamp + " --> Headers: X-Echo: ***\r\n\r\n" + kRequestRule + "\r\n\r\n");
}

TEST_F(ExchangeLogTest, AFileThatCantBeWrittenThrows)
{
    // A folder under the log's name makes opening the file fail, even for a user whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(ProgramFile(QStringLiteral("GridLog.txt"))));
    EXPECT_THROW(printlog(QStringLiteral("x"), true), std::runtime_error);
}

TEST_F(ExchangeLogTest, MaskSecretsByRuleAndByRegistration)
{
    // The shorter text is registered first: replacing in order of registration would turn the
    // longer one into ***-123 and leave its tail readable.
    RegisterSecret(QStringLiteral("tok-SECRET"));
    RegisterSecret(QStringLiteral("tok-SECRET-123")); // contains the other: masked whole
    RegisterSecret(QString());                        // ignored, masks nothing
    // A scheme word such as Bearer stays when a token follows it; a lone value is masked whole. A
    // header value runs to the line end, a query value to the next ampersand, and a JSON value to
    // its closing quote, past an escaped one. Names must match whole, so tokenType keeps its
    // value.
    const struct {
        const char *text;
        const char *masked;
    } cases[] = {
        {"Authorization: Bearer eyJhbGciOi.x-y_z\r\nNext: 1", "Authorization: Bearer ***\r\nNext: 1"},
        {"Headers: authorization: Token abc def\r\n", "Headers: authorization: Token ***\r\n"},
        {"Authorization: Basic abc", "Authorization: Basic ***"},
        {"Authorization: rawtoken\r\n", "Authorization: ***\r\n"},
        {"clientToken: 5f0c-11\r\nX-Signature: c2ln", "clientToken: ***\r\nX-Signature: c2ln"},
        {"Request: https://h/v3/feed?apikey=K123&x=1", "Request: https://h/v3/feed?apikey=***&x=1"},
        {"Request: https://h/v3/feed?x=1&apiKey=K123", "Request: https://h/v3/feed?x=1&apiKey=***"},
        {R"({"token":"abc.def","x":1})", R"({"token":"***","x":1})"},
        {R"({"uuid":"u", "access_token" : "a\"b", "clientToken":"c"})",
         R"({"uuid":"u", "access_token" : "***", "clientToken":"***"})"},
        {R"({"apikey":"k","password":"p w","tokenType":"t"})", R"({"apikey":"***","password":"***","tokenType":"t"})"},
        {R"({"token":""})", R"({"token":"***"})"},
        {"echo tok-SECRET-123 and tok-SECRET.", "echo *** and ***."},
        {"no secrets here: token, apikey, password", "no secrets here: token, apikey, password"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskSecrets(U(c.text)), U(c.masked)) << c.text;

    // Forgetting the shorter text leaves the longer one registered, so it is still masked whole.
    ForgetSecret(QStringLiteral("tok-SECRET"));
    EXPECT_EQ(MaskSecrets(QStringLiteral("tok-SECRET tok-SECRET-123")), QStringLiteral("tok-SECRET ***"));
}

// The challenge of the sign-in as the log keeps it, from the request the
// program itself builds: a GET without a body has no body type, so its
// "Content-Type: " line ends there, and none goes on the wire.
TEST_F(ExchangeLogTest, ChallengeEntryOfTheRealRequestByteForByte)
{
    FakeService fake;
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/auth/key"),
                {200, R"({"uuid":"u-1","data":"DATA"})", QStringLiteral("application/json"), {}});
    // Points the program at the fake service and adds the test CA, since the request goes over
    // https.
    WriteSettings(QStringLiteral("[Hosts]\nTrueApi=") + fake.Host() + QStringLiteral("\nExtraCA=") + TestCaPemPath()
                  + QStringLiteral("\n"));
    // Left empty so that the request entry starts at the first byte, as the startsWith check below
    // needs.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = false; // the challenge logs because the file exists

    int status = 0;
    QString reply;
    GetAuthKey(status, reply);
    ASSERT_EQ(status, 200);

    const QByteArray request = kStamp + " --> Method: GET\r\nRequest: https://" + fake.Host().toLatin1()
                               + "/api/v3/true-api/auth/key\r\nContent-Type: \r\nConnection: keep-alive\r\n"
                                 "Headers: \r\n"
                               + kRequestRule + "\r\n\r\n";
    const QByteArray body = kStamp
                            + R"( <-- {"uuid":"u-1","data":"DATA"})"
                              "\r\n"
                            + kReplyRule + "\r\n\r\n";
    const QByteArray log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    EXPECT_TRUE(log.startsWith(request)) << log.toStdString();
    // The middle part is cut out by the lengths of request and body, so it is meaningful only when
    // both ends have matched.
    EXPECT_TRUE(log.endsWith(body)) << log.toStdString();
    // Between them the reply's status and header lines, one entry.
    const QByteArray head = log.mid(request.size(), log.size() - request.size() - body.size());
    EXPECT_TRUE(head.startsWith(kStamp + " <-- HTTP/1.1 200 OK\r\n")) << head.toStdString();
    EXPECT_TRUE(head.endsWith("\r\n\r\n" + kReplyRule + "\r\n\r\n")) << head.toStdString();
    // One closing rule shows that the status and header lines were logged as a single entry.
    EXPECT_EQ(head.count(kReplyRule), 1);

    const QList<FakeService::Request> got = fake.Received();
    // Exactly one request went out, and the check guards the access to the first element below.
    ASSERT_EQ(got.size(), 1);
    EXPECT_FALSE(got[0].headers.contains(QStringLiteral("content-type")));
}

} // namespace
