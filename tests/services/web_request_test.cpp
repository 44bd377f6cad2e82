/*
 * Drives SendRequest over TLS connections to local servers and checks what arrives there, what
 * comes back and what the logs hold. FakeService answers like a normal HTTPS service and records
 * requests; RawServer sends given bytes, for replies that are broken, slow or cut short. The
 * fixture writes host addresses and the CA file into the settings, which the requests read, so a
 * test redirects a service by rewriting the settings first. Both logs are steered by globals that
 * TearDown puts back. The last tests cover status texts and the choice of hosts, without a
 * network.
 */
#include "services/web_request.h"

#include "core/program_log.h"
#include "core/punycode.h"
#include "fake/fake_services.h"
#include "fake/raw_server.h"
#include "fake/test_ca.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "services/exchange_log.h"
#include "services/secret_mask.h"
#include "services/service_texts.h"
#include "services/token_guard.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QThread>
#include <QTimer>

#include <optional>
#include <stdexcept>
#include <thread>

namespace {

const QByteArray kPinnedStamp = "15.03.2026  10:20:30"; // ProgramTest's pinned clock
const QString kLog = QStringLiteral("GridLog.txt");

// An entry is the stamp, an arrow, the text, a rule of 33 signs and a blank line. Requests have
// "=" in the rule and replies "-", and the log tests count the arrows to tell how many entries of
// each kind there are.
QByteArray RequestEntry(const QByteArray &text)
{
    return kPinnedStamp + " --> " + text + "\r\n" + QByteArray(33, '=') + "\r\n\r\n";
}
QByteArray ReplyEntry(const QByteArray &text)
{
    return kPinnedStamp + " <-- " + text + "\r\n" + QByteArray(33, '-') + "\r\n\r\n";
}
QByteArray LogBytes()
{
    return ReadProgramFile(kLog);
}

// Points the services at the fakes; the fakes' certificate is trusted through ExtraCA only.
class WebRequestTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ExchangeLogOn = false;
        // Two services get different fakes: TrueApi the one whose certificate ExtraCA vouches for,
        // Suz the one it doesn't. A test picks the failing handshake just by setting the request's
        // service.
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=%1\nSuz=%2\nExtraCA=%3\n")
                          .arg(fake.Host(), QStringLiteral("127.0.0.1:%1").arg(untrusted.Port()), TestCaPemPath()));
    }

    void TearDown() override
    {
        // These are process-wide, and a registered secret would go on being masked in later tests.
        ExchangeLogOn = false;
        LogEnabled = false;
        LogFileName.clear();
        ForgetSecret(QStringLiteral("TOKEN-abc.123"));
        ProgramTest::TearDown();
    }

    QByteArray Url(const char *pathAndQuery) const { return fake.BaseUrl().toUtf8() + pathAndQuery; }

    // The True API at host ("127.0.0.1:<port>"), trusted through ExtraCA.
    static void TrueApiAt(const QString &host)
    {
        // No Suz host is given here, so tests that call this keep to TrueApi, the service Get
        // leaves in place.
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=%1\nExtraCA=%2\n").arg(host, TestCaPemPath()));
    }
    static void TrueApiAt(const RawServer &server) { TrueApiAt(QStringLiteral("127.0.0.1:%1").arg(server.Port())); }

    FakeService fake;
    // Built with false, this server has a certificate that the CA in ExtraCA does not vouch for.
    FakeService untrusted{false};
};

// Service, time-outs, log policy and the rest stay at WebRequest's defaults: the request goes to
// TrueApi and is logged while ExchangeLogOn is set.
WebRequest Get(const QString &path)
{
    WebRequest r;
    r.method = QStringLiteral("GET");
    r.path = path;
    return r;
}

TEST_F(WebRequestTest, RequestsArriveExactlyAsDescribed)
{
    // The body mixes Cyrillic, a line end, the control byte 0x1D and a zero byte, so treating it
    // as text or as a C string anywhere on the way would change or shorten it.
    QByteArray bytes = U("{\"a\":\"кириллица\"}\r\n").toUtf8();
    bytes += '\x1d';
    bytes += '\0';
    const struct {
        const char *method;
        const char *path;
        const char *query;
        QByteArray body;
        const char *contentType;
    } cases[] = {
        {"GET", "/api/v3/true-api/cises/list", "?pg=lp&cis=01%1D21%D0%90", {}, "application/json; charset=UTF-8"},
        {"POST", "/api/v3/true-api/lk/documents/create", "?pg=milk", bytes, "application/json; charset=UTF-8"},
        {"PUT", "/api/v3/order", "", "<a>1</a>", "application/xml"},
        {"DELETE", "/api/v3/feed/7", "?x=%20y", {}, ""},
        {"DELETE", "/api/v3/feed/8", "", "[1,2]", "application/json"},
    };
    for (const auto &c : cases) {
        fake.Clear();
        // The fake answers any path for this method, so a wrong path fails in the checks below and
        // not as an unanswered request.
        fake.Answer(c.method, "*", {200, "ok", {}, {}});
        WebRequest r;
        r.method = QString::fromLatin1(c.method);
        r.path = QString::fromLatin1(c.path);
        r.query = QString::fromLatin1(c.query);
        r.body = c.body;
        r.contentType = QString::fromLatin1(c.contentType);
        r.headers = {{"Authorization", "Bearer TOKEN-abc.123"}, {"X-Signature", "c2ln"}};
        const WebReply reply = SendRequest(r);
        EXPECT_EQ(reply.status, 200) << c.method << c.path;
        EXPECT_EQ(reply.text, QStringLiteral("ok"));

        const QList<FakeService::Request> got = fake.Received();
        ASSERT_EQ(got.size(), 1) << c.method << c.path;
        EXPECT_EQ(got[0].method, QString::fromLatin1(c.method));
        EXPECT_EQ(got[0].path, QString::fromLatin1(c.path));
        // The fake gives the query without its question mark, so the mark is dropped from the
        // expected text; for an empty query mid(1) is empty too.
        EXPECT_EQ(got[0].query, QString::fromLatin1(c.query).mid(1));
        EXPECT_EQ(got[0].body, c.body) << c.method << c.path;
        EXPECT_EQ(got[0].headers.value("content-type"), QString::fromLatin1(c.contentType));
        EXPECT_EQ(got[0].headers.value("authorization"), QStringLiteral("Bearer TOKEN-abc.123"));
        EXPECT_EQ(got[0].headers.value("x-signature"), QStringLiteral("c2ln"));
        // Neither header is among those set above: SendRequest adds them, with 300 as the default.
        EXPECT_EQ(got[0].headers.value("connection").toLower(), QStringLiteral("keep-alive"));
        EXPECT_EQ(got[0].headers.value("keep-alive"), QStringLiteral("300"));
    }
}

// A request that sends its type only with a body: without one no Content-Type goes at all, not
// even the form type a bodiless POST with a query would get; with one its own type goes.
TEST_F(WebRequestTest, TypeOnlyWithABody)
{
    const struct {
        const char *method;
        const char *query;
        QByteArray body;
        bool typeWithoutBody;
        const char *sent; // null: no Content-Type line
    } cases[] = {
        {"POST", "?quantity=1", {}, false, nullptr},
        {"POST", "", {}, false, nullptr},
        {"GET", "?good_id=11", {}, false, nullptr},
        {"POST", "", "[1]", false, "application/json; charset=UTF-8"},
        {"GET", "?good_id=11", {}, true, "application/json; charset=UTF-8"},
        {"POST", "?quantity=1", {}, true, "application/json; charset=UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.method) + c.query + " body " + c.body.toStdString());
        fake.Clear();
        fake.Answer(c.method, "*", {200, "ok", {}, {}});
        WebRequest r;
        r.method = QString::fromLatin1(c.method);
        r.path = QStringLiteral("/v3/generate-gtins");
        r.query = QString::fromLatin1(c.query);
        r.body = c.body;
        r.typeWithoutBody = c.typeWithoutBody;
        EXPECT_EQ(SendRequest(r).status, 200);
        const QList<FakeService::Request> got = fake.Received();
        ASSERT_EQ(got.size(), 1);
        // Presence is checked apart from the value, since an absent header and an empty one both
        // read as an empty string.
        EXPECT_EQ(got[0].headers.contains("content-type"), c.sent != nullptr);
        if (c.sent) {
            EXPECT_EQ(got[0].headers.value("content-type"), QString::fromLatin1(c.sent));
        }
    }
}

// A bearer line without a token is never sent: the request ends in SignInNeeded, whose text
// sends the user to set up the exchange, and the service hears nothing. Other lines pass.
TEST_F(WebRequestTest, EmptyBearerTokenSendsNothing)
{
    // The check reads the value, not just the header's presence: the scheme is matched without
    // regard to case or outer blanks, and the request is stopped when nothing follows "Bearer". An
    // empty clientToken goes out, because the rule is about the Authorization line alone.
    const struct {
        const char *name;
        QList<QPair<QString, QString>> headers;
        bool sent;
    } cases[] = {
        {"empty token", {{"Authorization", "Bearer "}}, false},
        {"bare scheme", {{"Authorization", "Bearer"}}, false},
        {"blank token", {{"authorization", "  bearer   "}}, false},
        {"after another line", {{"X-Signature", "c2ln"}, {"Authorization", "Bearer "}}, false},
        {"token", {{"Authorization", "Bearer TOKEN-abc.123"}}, true},
        {"a key, not a token", {{"Authorization", "Basic a2V5"}}, true},
        {"no Authorization", {{"X-Signature", "c2ln"}}, true},
        {"client token", {{"clientToken", ""}}, true},
    };
    for (const auto &c : cases) {
        fake.Clear();
        fake.Answer("GET", "*", {200, "ok", {}, {}});
        WebRequest r = Get(QStringLiteral("/api/v3/true-api/cises/list"));
        r.headers = c.headers;
        if (c.sent) {
            EXPECT_EQ(SendRequest(r).status, 200) << c.name;
            EXPECT_EQ(fake.Received().size(), 1) << c.name;
            continue;
        }
        try {
            // Reaching the statement after the call means the request went out, so the test is
            // failed there by hand.
            SendRequest(r);
            ADD_FAILURE() << c.name << ": sent";
        } catch (const SignInNeeded &e) {
            EXPECT_EQ(QString::fromStdString(e.what()), kSetUpExchange) << c.name;
        }
        EXPECT_TRUE(fake.Received().isEmpty()) << c.name;
    }
}

TEST_F(WebRequestTest, LineBreaksInHeaderValuesStartNoHeaderLines)
{
    fake.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    WebRequest r = Get(QStringLiteral("/api/v3/x"));
    // Were the CR and LF passed on as they are, the server would read a second header, X-Injected.
    // The test leaves open what they become; it asks only that the value still starts with the
    // token.
    r.headers = {{"Authorization", "Bearer abc\r\nX-Injected: 1"}};
    EXPECT_EQ(SendRequest(r).status, 200);
    const QList<FakeService::Request> got = fake.Received();
    ASSERT_EQ(got.size(), 1);
    EXPECT_FALSE(got[0].headers.contains("x-injected"));
    EXPECT_TRUE(got[0].headers.value("authorization").startsWith(QStringLiteral("Bearer abc")));
}

TEST_F(WebRequestTest, KeepAliveOffSendsCloseButTheLogStillSaysKeepAlive)
{
    fake.Answer("GET", "/api/v3/true-api/balance", {200, "{}", {}, {}});
    ExchangeLogOn = true;
    WebRequest r = Get(QStringLiteral("/api/v3/true-api/balance"));
    // keepAlive is set as well to show that it has no effect on the wire once keepAliveOn is
    // false.
    r.keepAliveOn = false;
    r.keepAlive = 2;
    EXPECT_EQ(SendRequest(r).status, 200);
    const QList<FakeService::Request> got = fake.Received();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value("connection"), QStringLiteral("close"));
    EXPECT_FALSE(got[0].headers.contains("keep-alive"));
    // Only the start is compared, since the reply's entries follow in the same file and are of no
    // interest here.
    EXPECT_TRUE(LogBytes().startsWith(RequestEntry("Method: GET\r\nRequest: " + Url("/api/v3/true-api/balance")
                                                   + "\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                                     "Connection: keep-alive\r\nHeaders: ")));
}

// The three request entries named for the sign-in road and the document sender,
// and the two reply entries, byte for byte.
TEST_F(WebRequestTest, ExchangeLogEntriesByteForByte)
{
    // The first two requests log only when the file exists, so an empty one is laid down first.
    // The switch is for the third, which keeps the default policy.
    WriteProgramFile(kLog, {});
    ExchangeLogOn = true;
    fake.Answer("GET", "/api/v3/true-api/auth/key",
                {200, R"({"uuid":"u-1","data":"DATA"})", "application/json; charset=UTF-8", {{"X-Trace", "t1"}}});
    fake.Answer("POST", "/api/v3/true-api/auth/simpleSignIn",
                {200, R"({"token":"TOKEN-abc.123"})", "application/json", {}});
    fake.Answer("POST", "/api/v3/true-api/lk/documents/create", {201, "doc-id-1", "", {}});

    // The challenge: no body type on the client, no headers.
    WebRequest challenge = Get(QStringLiteral("/api/v3/true-api/auth/key"));
    // An empty type still gives a "Content-Type: " line in the log, with nothing after the blank.
    challenge.contentType.clear();
    challenge.keepAlive = 100;
    challenge.log = WebRequest::Log::WhenFileExists;
    const WebReply key = SendRequest(challenge);
    ASSERT_EQ(key.status, 200);
    EXPECT_EQ(key.text, QStringLiteral(R"({"uuid":"u-1","data":"DATA"})"));
    EXPECT_TRUE(key.headerText.startsWith(QStringLiteral("HTTP/1.1 200 OK\r\n"))) << key.headerText.toStdString();
    EXPECT_TRUE(key.headerText.contains(QStringLiteral("\r\nX-Trace: t1\r\n")));
    EXPECT_TRUE(key.headerText.contains(QStringLiteral("\r\nContent-Type: application/json; charset=UTF-8\r\n")));
    EXPECT_TRUE(key.headerText.endsWith(QStringLiteral("\r\n")));

    // A served request leaves three entries: the request, the reply's headers and the reply's
    // body. expected grows with each request and is compared with the whole file, so nothing may
    // slip in between.
    QByteArray expected = RequestEntry("Method: GET\r\nRequest: " + Url("/api/v3/true-api/auth/key")
                                       + "\r\nContent-Type: \r\nConnection: keep-alive\r\nHeaders: ")
                          + ReplyEntry(key.headerText.toLatin1()) + ReplyEntry(R"({"uuid":"u-1","data":"DATA"})");
    EXPECT_EQ(LogBytes(), expected);

    // The sign-in: the body right after the empty header list; the token of the reply masked.
    WebRequest signIn;
    signIn.method = QStringLiteral("POST");
    signIn.path = QStringLiteral("/api/v3/true-api/auth/simpleSignIn");
    signIn.body = R"({"uuid":"u-1","data":"SIG"})";
    signIn.keepAlive = 100;
    signIn.log = WebRequest::Log::WhenFileExists;
    // With no headers, this text follows "Headers: " straight away on the same line.
    signIn.logAfterHeaders = QString::fromLatin1(signIn.body);
    const WebReply token = SendRequest(signIn);
    ASSERT_EQ(token.status, 200);
    EXPECT_EQ(token.text, QStringLiteral(R"({"token":"TOKEN-abc.123"})"));
    // The test has not registered the token yet, so the *** here can only come from the sending
    // code itself.
    expected += RequestEntry("Method: POST\r\nRequest: " + Url("/api/v3/true-api/auth/simpleSignIn")
                             + "\r\nContent-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                               R"(Headers: {"uuid":"u-1","data":"SIG"})")
                + ReplyEntry(token.headerText.toLatin1()) + ReplyEntry(R"({"token":"***"})");
    EXPECT_EQ(LogBytes(), expected);

    // The document create: "JSON: " before the header list, the envelope after it;
    // the bearer token masked, Cyrillic in cp1251.
    RegisterSecret(QStringLiteral("TOKEN-abc.123"));
    const QString document = U(R"({"name":"Молоко"})");
    WebRequest create;
    create.method = QStringLiteral("POST");
    create.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
    create.query = QStringLiteral("?pg=milk");
    create.keepAlive = 100;
    create.headers = {{"Authorization", "Bearer TOKEN-abc.123"}};
    create.body = R"({"document_format":"MANUAL"})";
    // A logLines entry gets its own line ahead of the headers, ended by the log. logAfterHeaders
    // is written as given, which is why it carries its own CRLF.
    create.logLines = {QStringLiteral("JSON: ") + document};
    create.logAfterHeaders = QStringLiteral("Document: ") + QString::fromLatin1(create.body) + QStringLiteral("\r\n");
    const WebReply created = SendRequest(create);
    ASSERT_EQ(created.status, 201);
    EXPECT_EQ(created.text, QStringLiteral("doc-id-1"));
    expected += RequestEntry("Method: POST\r\nRequest: " + Url("/api/v3/true-api/lk/documents/create?pg=milk")
                             + "\r\nContent-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                               "JSON: "
                             + ToCp1251(document)
                             + "\r\n"
                               "Headers: Authorization: Bearer ***\r\n"
                               R"(Document: {"document_format":"MANUAL"})"
                               "\r\n")
                + ReplyEntry(created.headerText.toLatin1()) + ReplyEntry("doc-id-1");
    EXPECT_EQ(LogBytes(), expected);
    EXPECT_FALSE(LogBytes().contains("TOKEN-abc"));
}

TEST_F(WebRequestTest, ReplyWithEmptyBodyAndCyrillicText)
{
    ExchangeLogOn = true;
    fake.Answer("DELETE", "/api/v3/feed/1", {204, {}, "", {}});
    fake.Answer("GET", "/api/v3/err", {400, U(R"({"error_message":"Ошибка ё"})").toUtf8(), "application/json", {}});

    WebRequest del = Get(QStringLiteral("/api/v3/feed/1"));
    del.method = QStringLiteral("DELETE");
    const WebReply none = SendRequest(del);
    EXPECT_EQ(none.status, 204);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_TRUE(none.headerText.startsWith(QStringLiteral("HTTP/1.1 204 No Content\r\n")));
    // An empty body still gets its entry, so a 204 leaves as many entries as any other reply.
    EXPECT_TRUE(LogBytes().endsWith(ReplyEntry(none.headerText.toLatin1()) + ReplyEntry("")));

    const WebReply bad = SendRequest(Get(QStringLiteral("/api/v3/err")));
    EXPECT_EQ(bad.status, 400);
    // ok() is false for a 400, so a caller can tell a refusal without looking at the number.
    EXPECT_FALSE(bad.ok());
    // text is the body decoded from UTF-8, body the raw bytes; the log turns the text into cp1251.
    EXPECT_EQ(bad.text, U(R"({"error_message":"Ошибка ё"})"));
    EXPECT_EQ(bad.body, U(R"({"error_message":"Ошибка ё"})").toUtf8());
    EXPECT_TRUE(bad.headerText.startsWith(QStringLiteral("HTTP/1.1 400 Bad Request\r\n")));
    EXPECT_TRUE(LogBytes().endsWith(ReplyEntry(ToCp1251(bad.text))));
}

// Which entries each policy writes, with the switch and the file as they stand;
// the file may appear or vanish while the request runs.
TEST_F(WebRequestTest, LogPolicies)
{
    enum class During { Nothing, CreateFile, DeleteFile };
    const struct {
        const char *name;
        WebRequest::Log policy;
        bool switchOn;
        bool fileBefore;
        During during;
        // 3 is a request and two reply entries, 2 the replies alone, 0 an empty file.
        int entries; // -1: no file at the end
    } cases[] = {
        {"switch off, file: file policy logs", WebRequest::Log::WhenFileExists, false, true, During::Nothing, 3},
        {"switch off, file: switch policy doesn't", WebRequest::Log::WhileSwitchOn, false, true, During::Nothing, 0},
        {"switch on, no file: switch policy creates it", WebRequest::Log::WhileSwitchOn, true, false, During::Nothing,
         3},
        {"no file: file policy writes nothing", WebRequest::Log::WhenFileExists, true, false, During::Nothing, -1},
        {"no file: switch off writes nothing", WebRequest::Log::WhileSwitchOn, false, false, During::Nothing, -1},
        {"never, switch on and file", WebRequest::Log::Never, true, true, During::Nothing, 0},
        {"file created during the request: replies logged", WebRequest::Log::WhenFileExists, false, false,
         During::CreateFile, 2},
        {"file deleted during the request: replies not logged", WebRequest::Log::WhenFileExists, false, true,
         During::DeleteFile, -1},
        {"switch policy ignores the file's going", WebRequest::Log::WhileSwitchOn, true, true, During::DeleteFile, 2},
    };
    for (const auto &c : cases) {
        QFile::remove(ProgramFile(kLog));
        if (c.fileBefore)
            WriteProgramFile(kLog, {});
        ExchangeLogOn = c.switchOn;
        const During during = c.during;
        fake.Clear();
        // The handler runs when the request has reached the server, so after the request entry was
        // written and before the two reply entries. Changing the file there shows that the file
        // policy looks again when the reply comes.
        fake.Handle("GET", "/api/v3/x", [during](const FakeService::Request &) {
            if (during == During::CreateFile)
                WriteProgramFile(kLog, {});
            else if (during == During::DeleteFile)
                QFile::remove(ProgramFile(kLog));
            return FakeService::Reply{200, "{}", {}, {}};
        });
        EXPECT_EQ(SendRequest([&] {
                      WebRequest r = Get(QStringLiteral("/api/v3/x"));
                      r.log = c.policy;
                      return r;
                  }())
                      .status,
                  200)
            << c.name;
        const bool exists = QFile::exists(ProgramFile(kLog));
        // In the row where the switch is on and the file goes, the request entry is deleted with
        // it and the replies then make a new file: no "-->", two "<--", so 2.
        const int entries = exists ? int(LogBytes().count(" --> ") + LogBytes().count(" <-- ")) : -1;
        EXPECT_EQ(entries, c.entries) << c.name;
        if (c.entries == 2) {
            EXPECT_FALSE(LogBytes().contains(" --> ")) << c.name;
        }
    }
}

TEST_F(WebRequestTest, NoConnectionGivesStatusZeroAndOnlyTheRequestEntry)
{
    int closedPort = 0;
    {
        // A port that was just in use, and is closed again when gone leaves its block, is one that
        // nothing answers on.
        FakeService gone;
        closedPort = gone.Port();
    }
    // The number is filled in first, and the two-string call then fills %2 and %3 in one go, so a
    // percent sign in either text isn't taken for a place to fill.
    WriteSettings(QStringLiteral("[Hosts]\nTrueApi=127.0.0.1:%1\nSuz=%2\nExtraCA=%3\n")
                      .arg(closedPort)
                      .arg(QStringLiteral("127.0.0.1:%1").arg(untrusted.Port()), TestCaPemPath()));
    ExchangeLogOn = true;

    struct Case {
        const char *name;
        Service service;
    };
    // A refused port; a server whose certificate nobody trusts.
    for (const Case &c : {Case{"refused", Service::TrueApi}, Case{"untrusted", Service::Suz}}) {
        QFile::remove(ProgramFile(kLog));
        WebRequest r = Get(QStringLiteral("/api/v3/ping"));
        r.service = c.service;
        const WebReply reply = SendRequest(r);
        EXPECT_EQ(reply.status, 0) << c.name;
        EXPECT_TRUE(reply.text.isEmpty()) << c.name;
        EXPECT_TRUE(reply.body.isEmpty()) << c.name;
        const QByteArray log = LogBytes();
        EXPECT_EQ(log.count(" --> "), 1) << c.name;
        EXPECT_EQ(log.count(" <-- "), 0) << c.name;
    }
    // The handshake fails before any HTTP is sent, so the request, headers included, does not
    // reach this server.
    EXPECT_TRUE(untrusted.Received().isEmpty());
}

TEST_F(WebRequestTest, TransferTimeOutGivesStatusZero)
{
    fake.Handle("GET", "/slow", [](const FakeService::Request &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return FakeService::Reply{200, "late", {}, {}};
    });
    WebRequest r = Get(QStringLiteral("/slow"));
    // The server answers after 1000 ms, ten times the wait allowed here.
    r.timeoutMs = 100;
    const WebReply reply = SendRequest(r);
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.text.isEmpty());
}

TEST_F(WebRequestTest, LargeBodiesArriveIntactBothWays)
{
    // The odd 5 and 3 bytes on top of whole megabytes keep the sizes off any block boundary, and
    // the constant seed makes a failure repeatable.
    QByteArray body(12 * 1024 * 1024 + 5, Qt::Uninitialized); // a document of many codes
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32 *>(body.data()), body.size() / 4);
    const QByteArray report = body.left(5 * 1024 * 1024 + 3);
    fake.Answer("POST", "/api/v3/true-api/lk/documents/create", {201, "doc-1", {}, {}});
    fake.Answer("GET", "/report", {200, report, "application/octet-stream", {}});

    WebRequest post;
    post.method = QStringLiteral("POST");
    post.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
    post.body = body;
    const WebReply created = SendRequest(post);
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.text, QStringLiteral("doc-1"));
    const WebReply got = SendRequest(Get(QStringLiteral("/report")));
    EXPECT_EQ(got.status, 200);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of bytes.
    EXPECT_TRUE(got.body == report) << got.body.size();

    const QList<FakeService::Request> received = fake.Received();
    ASSERT_EQ(received.size(), 2);
    EXPECT_TRUE(received[0].body == body) << received[0].body.size();
    EXPECT_EQ(received[0].headers.value("content-length"), QString::number(body.size()));
}

TEST_F(WebRequestTest, ServersThatAnswerEarlyOrBreakOff)
{
    const struct {
        const char *name;
        QByteArray reply;
        bool early;
        bool close;
        int status;
        QByteArray body;
    } cases[] = {
        {"refused while the upload runs", "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 3\r\n\r\nbig", true, false,
         413, "big"},
        {"body to the connection's end", "HTTP/1.1 200 OK\r\n\r\nto the end", false, true, 200, "to the end"},
        {"chunked body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", false, false,
         200, "abc"},
        {"connection ends inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, true, 0, ""},
        {"not an HTTP reply", "SSH-2.0-OpenSSH\r\n\r\n", false, false, 0, ""},
    };
    for (const auto &c : cases) {
        RawServer server(c.reply, c.early, c.close);
        WriteSettings(
            QStringLiteral("[Hosts]\nTrueApi=127.0.0.1:%1\nExtraCA=%2\n").arg(server.Port()).arg(TestCaPemPath()));
        WebRequest r;
        r.method = QStringLiteral("POST");
        r.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
        // The early case needs an upload too large to be taken up by socket buffers, so that it is
        // still running when the 413 comes. 100 bytes do for the rest.
        r.body = QByteArray(c.early ? 40 * 1024 * 1024 : 100, 'a');
        r.timeoutMs = 20000; // a reader that never finishes fails the case instead of the run
        const WebReply reply = SendRequest(r);
        // A body shorter than its announced length counts as no reply at all: status 0 and no
        // bytes, not the three that came.
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, c.body) << c.name;
    }
}

TEST_F(WebRequestTest, RedirectsAreNotFollowed)
{
    fake.Answer("GET", "/old", {302, {}, "", {{"Location", "/new"}}});
    fake.Answer("GET", "/new", {200, "moved", {}, {}});
    const WebReply reply = SendRequest(Get(QStringLiteral("/old")));
    EXPECT_EQ(reply.status, 302);
    EXPECT_TRUE(reply.headerText.contains(QStringLiteral("\r\nLocation: /new\r\n")));
    // One request means /new was not asked for; the caller gets the 302 and its Location to deal
    // with.
    EXPECT_EQ(fake.Received().size(), 1);
}

TEST_F(WebRequestTest, ARequestEntryThatCantBeWrittenStopsTheRequest)
{
    ExchangeLogOn = true;
    // A folder under the log's name makes opening it for writing fail. The request entry is
    // written before anything is sent, so the failure comes out as an exception with the server
    // untouched. The busy flag must be off again, or it would claim a request that no longer runs.
    ASSERT_TRUE(QDir().mkpath(ProgramFile(kLog)));
    fake.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    EXPECT_THROW(SendRequest(Get(QStringLiteral("/api/v3/x"))), std::runtime_error);
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_FALSE(WebBusy());
}

TEST_F(WebRequestTest, BusyWhileTheReplyIsAwaited)
{
    // The reply waits a little, so the event loop of the request surely runs first.
    fake.Handle("GET", "/api/v3/x", [](const FakeService::Request &) {
        QThread::msleep(100);
        return FakeService::Reply{200, "{}", {}, {}};
    });
    // Left empty if the timer didn't run during the call, so the check below tells "not busy" from
    // "never looked".
    std::optional<bool> busyInside;
    QObject scope; // a timer that has not fired by the end goes with it
    // A zero timer fires on the next turn of an event loop; the one that runs here is
    // SendRequest's own, which makes this a look from inside the wait.
    QTimer::singleShot(0, &scope, [&] { busyInside = WebBusy(); });
    EXPECT_FALSE(WebBusy());
    EXPECT_EQ(SendRequest(Get(QStringLiteral("/api/v3/x"))).status, 200);
    EXPECT_EQ(busyInside, std::optional<bool>(true));
    EXPECT_FALSE(WebBusy());
}

// Replies as servers send them, whole and trickled a byte at a time: what the
// request takes from each, and which ones it refuses.
TEST_F(WebRequestTest, RepliesAsServersSendThem)
{
    // Forty chunks of 70000 bytes, each size written in hex as 11170, make a body of 2800000
    // bytes.
    QByteArray manyChunks = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray piece(70000, 'q');
    for (int i = 0; i < 40; ++i)
        manyChunks += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    manyChunks += "0\r\n\r\n";

    const struct {
        const char *name;
        QByteArray reply;
        bool close;
        int status;
        // Where the body ends depends on the framing: chunks go before Content-Length, a length
        // before the connection's end, and 204 and 304 have no body at all. In the chunked row "5"
        // takes "hello" and "6;e=1" takes " world", with the extension ignored, the zero chunk
        // ending the body and the trailer dropped.
        QByteArray body;
        // headerText isn't the server's bytes but a rebuilt list: the version reads HTTP/1.1 even
        // for a 1.0 reply, line ends become CRLF, folds are joined, and repeated names merge.
        // "X-A: 1" and "x-a: 2" give "x-a: 1, 2", under the later spelling; Set-Cookie values are
        // joined by a line feed, and of two Location lines the last stays.
        QList<const char *> inHeader;
        // Text that must not be in headerText, or null for no such check.
        const char *notInHeader;
        // BadReply is for bytes that can't be read as HTTP, CutOff for a reply that began well but
        // whose connection ended too soon. Two unequal lengths and a chunk size beyond 64 bits are
        // BadReply; the same length given twice is accepted.
        WebFailure failure;
        bool large;
    } cases[] = {
        {"length",
         "HTTP/1.1 201 Created\r\nContent-Length: 5\r\n\r\ndoc-1",
         false,
         201,
         "doc-1",
         {"HTTP/1.1 201 Created\r\nContent-Length: 5\r\n"},
         nullptr,
         WebFailure::None,
         false},
        {"bytes after the body are not the body",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokXX",
         false,
         200,
         "ok",
         {},
         nullptr,
         WebFailure::None,
         false},
        {"chunked, extension, trailer, repeated names",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-A: 1\r\nSet-Cookie: a=1\r\nx-a: 2\r\nSet-Cookie: "
         "b=2\r\n\r\n"
         "5\r\nhello\r\n6;e=1\r\n world\r\n0\r\nT: x\r\n\r\n",
         false,
         200,
         "hello world",
         {"\r\nx-a: 1, 2\r\n", "\r\nSet-Cookie: a=1\nb=2\r\n"},
         "T: x",
         WebFailure::None,
         false},
        {"chunks win over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
         false,
         200,
         "ab",
         {},
         nullptr,
         WebFailure::None,
         false},
        {"interim reply skipped",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         false,
         201,
         "ok",
         {"HTTP/1.1 201 Created\r\n"},
         "100",
         WebFailure::None,
         false},
        {"body to the connection's end",
         "HTTP/1.0 200 OK\r\nX-B: y\r\n\r\nuntil close",
         true,
         200,
         "until close",
         {"HTTP/1.1 200 OK\r\n", "\r\nX-B: y\r\n"},
         nullptr,
         WebFailure::None,
         false},
        {"line ends without CR, folded line",
         "HTTP/1.1 404 Not Found\nX-F: a\n b\nContent-Length: 3\n\nnop",
         false,
         404,
         "nop",
         {"HTTP/1.1 404 Not Found\r\n", "\r\nX-F: a b\r\n"},
         nullptr,
         WebFailure::None,
         false},
        {"no reason phrase",
         "HTTP/1.1 500\r\nContent-Length: 0\r\n\r\n",
         false,
         500,
         "",
         {"HTTP/1.1 500\r\n"},
         nullptr,
         WebFailure::None,
         false},
        {"the last Location wins",
         "HTTP/1.1 302 Found\r\nLocation: /a\r\nLocation: /b\r\nContent-Length: 0\r\n\r\n",
         false,
         302,
         "",
         {"\r\nLocation: /b\r\n"},
         "/a",
         WebFailure::None,
         false},
        {"204 has no body",
         "HTTP/1.1 204 No Content\r\nX-C: z\r\n\r\n",
         false,
         204,
         "",
         {},
         nullptr,
         WebFailure::None,
         false},
        {"304 has no body",
         "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n",
         false,
         304,
         "",
         {},
         nullptr,
         WebFailure::None,
         false},
        {"large chunked body", manyChunks, false, 200, piece.repeated(40), {}, nullptr, WebFailure::None, true},
        {"body cut short",
         "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
         true,
         0,
         "",
         {},
         nullptr,
         WebFailure::CutOff,
         false},
        {"chunks cut short",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
         true,
         0,
         "",
         {},
         nullptr,
         WebFailure::CutOff,
         false},
        {"headers cut short", "HTTP/1.1 200 OK\r\nContent-Le", true, 0, "", {}, nullptr, WebFailure::CutOff, false},
        {"not HTTP", "nonsense\r\n\r\n", false, 0, "", {}, nullptr, WebFailure::BadReply, false},
        {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, 0, "", {}, nullptr, WebFailure::BadReply, false},
        {"four-digit status",
         "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n",
         false,
         0,
         "",
         {},
         nullptr,
         WebFailure::BadReply,
         false},
        {"bad chunk size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         false,
         0,
         "",
         {},
         nullptr,
         WebFailure::BadReply,
         false},
        {"chunk size past any length",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffffffff\r\n",
         false,
         0,
         "",
         {},
         nullptr,
         WebFailure::BadReply,
         false},
        {"two different lengths",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc",
         false,
         0,
         "",
         {},
         nullptr,
         WebFailure::BadReply,
         false},
        {"a length given twice alike",
         "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc",
         false,
         200,
         "abc",
         {"\r\nContent-Length: 3, 3\r\n"},
         nullptr,
         WebFailure::None,
         false},
        {"header line without a colon",
         "HTTP/1.1 200 OK\r\nbroken\r\n\r\n",
         false,
         0,
         "",
         {},
         nullptr,
         WebFailure::BadReply,
         false},
    };
    for (const auto &c : cases) {
        // A byte at a time puts a read boundary at each place of the reply: inside a CRLF, a chunk
        // size, a header name. A parser that expects a whole line per read could pass the first
        // round and would fail the second.
        for (int trickleMs : {0, 1}) {
            // At one byte a millisecond the 2.8 MB reply would need over 45 minutes.
            if (trickleMs && c.large)
                continue;
            const std::string name = std::string(c.name) + (trickleMs ? " (a byte at a time)" : " (whole)");
            // The options are, in order, no early answer, whether to close after the reply, and
            // the pause per byte.
            RawServer server(c.reply, RawServer::Options{false, c.close, trickleMs, nullptr});
            TrueApiAt(server);
            WebRequest r = Get(QStringLiteral("/api/v3/x"));
            r.timeoutMs = 20000; // a reply never taken as complete fails the case instead of the run
            const WebReply reply = SendRequest(r);
            EXPECT_EQ(reply.status, c.status) << name << ": " << reply.failureText.toStdString();
            EXPECT_EQ(reply.failure, c.failure) << name << ": " << reply.failureText.toStdString();
            EXPECT_TRUE(reply.body == c.body) << name << ": " << reply.body.size() << " bytes";
            for (const char *h : c.inHeader)
                EXPECT_TRUE(reply.headerText.contains(QString::fromLatin1(h)))
                    << name << ": " << reply.headerText.toStdString();
            if (c.notInHeader) {
                EXPECT_FALSE(reply.headerText.contains(QString::fromLatin1(c.notInHeader))) << name;
            }
            if (c.status) {
                EXPECT_TRUE(reply.headerText.endsWith(QStringLiteral("\r\n"))) << name;
            } else {
                EXPECT_TRUE(reply.headerText.isEmpty()) << name;
            }
        }
    }
}

TEST_F(WebRequestTest, ReplyToHeadHasNoBody)
{
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n", false, false);
    TrueApiAt(server);
    WebRequest r = Get(QStringLiteral("/api/v3/x"));
    r.method = QStringLiteral("HEAD");
    // A reader that waited for the announced 1234 bytes would sit here until this time-out and end
    // with status 0.
    r.timeoutMs = 20000;
    const WebReply reply = SendRequest(r);
    EXPECT_EQ(reply.status, 200) << reply.failureText.toStdString();
    EXPECT_TRUE(reply.body.isEmpty());
    // The announced length is still shown to the caller, though no body goes with it.
    EXPECT_TRUE(reply.headerText.contains(QStringLiteral("\r\nContent-Length: 1234\r\n")));
}

// A server that trickles its reply a byte at a time, never idle for long, is
// cut off at the request's deadline; the window goes on meanwhile.
TEST_F(WebRequestTest, ADeadlineEndsATricklingReply)
{
    const QByteArray slow = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n" + QByteArray(20, 'x'); // 60 bytes: 15 s
    RawServer server(slow, RawServer::Options{false, true, 250, nullptr});
    TrueApiAt(server);
    ExchangeLogOn = true;
    int ticks = 0;
    // The ticks can only be counted if SendRequest runs an event loop while it waits, which is
    // what keeps the window alive.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);

    WebRequest r = Get(QStringLiteral("/api/v3/x"));
    // timeoutMs limits the silence between bytes, and with one every 250 ms it is not reached.
    // deadlineMs limits the whole request: it strikes after about six of the 60 bytes, still
    // inside the status line.
    r.timeoutMs = 5000;
    r.deadlineMs = 1500;
    const WebReply reply = SendRequest(r);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.failure, WebFailure::TimedOut) << reply.failureText.toStdString();
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(LogBytes().count(" --> "), 1);
    // The request's entry was written before the wait; a reply that was cut off leaves no entry,
    // not even for the bytes received.
    EXPECT_EQ(LogBytes().count(" <-- "), 0);
}

// The reply body may reach the request's cap and not pass it, whether its
// length is announced, comes in chunks or runs to the connection's end.
TEST_F(WebRequestTest, RepliesPastTheSizeCapAreRefused)
{
    const QByteArray body(1000, 'b');
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // 64 is hex for 100, so ten chunks make the same 1000 bytes that the other two servers send.
    for (int i = 0; i < 10; ++i)
        chunked += "64\r\n" + body.left(100) + "\r\n";
    chunked += "0\r\n\r\n";
    const struct {
        const char *name;
        QByteArray reply;
        bool close;
    } servers[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + body, false},
        {"chunked", chunked, false},
        {"to the connection's end", "HTTP/1.1 200 OK\r\n\r\n" + body, true},
    };
    for (const auto &s : servers) {
        // The cap is inclusive: 1000 bytes pass at 1000 and fail at 999. A refused reply hands
        // over none of the bytes already read.
        for (const qint64 cap : {qint64(1000), qint64(999)}) {
            RawServer server(s.reply, false, s.close);
            TrueApiAt(server);
            WebRequest r = Get(QStringLiteral("/api/v3/x"));
            r.maxReplyBytes = cap;
            r.timeoutMs = 20000;
            const WebReply reply = SendRequest(r);
            if (cap == body.size()) {
                EXPECT_EQ(reply.status, 200) << s.name << ": " << reply.failureText.toStdString();
                EXPECT_EQ(reply.body, body) << s.name;
            } else {
                EXPECT_EQ(reply.status, 0) << s.name;
                EXPECT_EQ(reply.failure, WebFailure::TooLarge) << s.name;
                EXPECT_TRUE(reply.body.isEmpty()) << s.name;
            }
        }
    }

    // By default the cap stands at 64 MB, and an announced length past it is
    // refused before a byte of the body comes.
    for (const qint64 length : {qint64(64) << 20, (qint64(64) << 20) + 1}) {
        // Just three bytes follow and the connection closes. At 67108864 the length is allowed, so
        // the reply fails as cut off; at 67108865 it is refused by the number alone, as TooLarge,
        // without waiting for the body.
        RawServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\nabc", false,
                         true);
        TrueApiAt(server);
        const WebReply reply = SendRequest(Get(QStringLiteral("/api/v3/x")));
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.failure, length > (qint64(64) << 20) ? WebFailure::TooLarge : WebFailure::CutOff) << length;
    }
}

// Thousands of header lines are read and merged in one pass; past 256 KB of
// them the reply is refused.
TEST_F(WebRequestTest, ManyHeaderLines)
{
    // These lines come to about 228 KB, under the limit of 256 KB: 10000 names of their own, each
    // followed by the same name X-R, the case in which copying the merged value for each new line
    // would be slow.
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
    for (int i = 0; i < 10000; ++i)
        head += "X-H" + QByteArray::number(i) + ": " + QByteArray::number(i) + "\r\nX-R: " + QByteArray::number(i % 3)
                + "\r\n";
    RawServer many(head + "\r\nok", false, false);
    TrueApiAt(many);
    WebRequest r = Get(QStringLiteral("/api/v3/x"));
    r.timeoutMs = 60000;
    const WebReply reply = SendRequest(r);
    ASSERT_EQ(reply.status, 200) << reply.failureText.toStdString();
    EXPECT_EQ(reply.body, "ok");
    // 10003 line ends: the status line, Content-Length, the X-H lines and a single X-R, into which
    // 10000 values were joined.
    EXPECT_EQ(reply.headerText.count(QStringLiteral("\r\n")), 1 + 1 + 10000 + 1);
    EXPECT_TRUE(reply.headerText.contains(QStringLiteral("\r\nX-H0: 0\r\nX-H1: 1\r\n")));
    QString joined;
    for (int i = 0; i < 10000; ++i)
        joined += (i ? QStringLiteral(", ") : QString()) + QString::number(i % 3);
    // The merged header stands where its last line stood, after X-H9999, with the values in the
    // order they came: 0, 1, 2, 0 and so on.
    EXPECT_TRUE(
        reply.headerText.endsWith(QStringLiteral("\r\nX-H9999: 9999\r\nX-R: ") + joined + QStringLiteral("\r\n")));

    // About 1.3 MB of header lines, nearly five times the limit.
    QByteArray flood = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
    for (int i = 0; i < 100000; ++i)
        flood += "X-H" + QByteArray::number(i) + ": v\r\n";
    RawServer hostile(flood + "\r\nok", false, false);
    TrueApiAt(hostile);
    const WebReply refused = SendRequest(r);
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.failure, WebFailure::TooLarge) << refused.failureText.toStdString();
}

// The peer's name must be in the certificate's subjectAltName: one named only
// in its subject's CN is refused, by address and by host name alike.
TEST_F(WebRequestTest, ACertificateNamedOnlyInItsCommonNameIsRefused)
{
    // The third row shows that localhost itself can be reached with a certificate naming it
    // properly, so the first two fail for the name and not for the host.
    const struct {
        const char *name;
        TestCertificate cert;
        const char *host;
        int status;
    } cases[] = {
        {"address in the CN only", TestCa::Instance().CnOnlyServer(QStringLiteral("127.0.0.1")), "127.0.0.1", 0},
        {"host name in the CN only", TestCa::Instance().CnOnlyServer(QStringLiteral("localhost")), "localhost", 0},
        {"host name in subjectAltName", TestCa::Instance().Server(), "localhost", 200},
    };
    for (const auto &c : cases) {
        FakeService server(c.cert);
        server.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
        TrueApiAt(QStringLiteral("%1:%2").arg(QLatin1String(c.host)).arg(server.Port()));
        const WebReply reply = SendRequest(Get(QStringLiteral("/api/v3/x")));
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.failureText.toStdString();
        EXPECT_EQ(server.Received().size(), c.status ? 1 : 0) << c.name;
        if (!c.status) {
            // Tls and not NoConnection: the server was reached and was turned down during the
            // handshake.
            EXPECT_EQ(reply.failure, WebFailure::Tls) << c.name;
        }
    }
}

// What the requests trust is kept between them, with the TLS session of each host, and
// both follow ExtraCA: once the CA goes out of it, the next request to a host the CA
// vouched for is refused, though a session with that host from a moment ago could
// still be resumed; with the CA back, the host is served again.
TEST_F(WebRequestTest, TrustKeptBetweenRequestsFollowsExtraCa)
{
    const QString caFile = ProgramFile(QStringLiteral("ca.pem"));
    const struct {
        const char *name;
        QString trusting;    // ExtraCA, and the bytes its file holds
        QString distrusting; // the same after the change
        // Null leaves ca.pem as it is, while QByteArray("") is empty but not null and so empties
        // the file; isNull below depends on that difference.
        QByteArray distrustingBytes;
    } cases[] = {
        {"ExtraCA names another file", TestCaPemPath(), TestCa::Instance().UntrustedCertPath(), {}},
        {"ExtraCA's file is rewritten", caFile, caFile, TestCa::Instance().Untrusted().CertPem()},
        {"ExtraCA's file is emptied", caFile, caFile, QByteArray("")},
        {"ExtraCA is taken out", TestCaPemPath(), QString(), {}},
    };
    fake.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    // Writes the same host each time, so between two requests nothing but the trust changes.
    const auto trueApiTrusting = [this](const QString &extraCa) {
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=%1\nExtraCA=%2\n").arg(fake.Host(), extraCa));
    };
    for (const auto &c : cases) {
        WriteProgramFile(QStringLiteral("ca.pem"), TestCa::Instance().CaPem());
        trueApiTrusting(c.trusting);
        // The second request gives the client the chance to resume the first one's session, the
        // state in which a changed CA could be overlooked.
        for (int i = 0; i < 2; ++i) {
            const WebReply served = SendRequest(Get(QStringLiteral("/api/v3/x")));
            EXPECT_EQ(served.status, 200) << c.name << ": " << served.failureText.toStdString();
        }
        // Counted before the change, so that the refused request can be shown not to have reached
        // the server.
        const qsizetype received = fake.Received().size();

        // In the two rows that rewrite the file, the path in the settings stays the same, so trust
        // kept by file name alone would miss the change; the file's content has to count.
        if (!c.distrustingBytes.isNull())
            WriteProgramFile(QStringLiteral("ca.pem"), c.distrustingBytes);
        trueApiTrusting(c.distrusting);
        const WebReply refused = SendRequest(Get(QStringLiteral("/api/v3/x")));
        EXPECT_EQ(refused.status, 0) << c.name;
        EXPECT_EQ(refused.failure, WebFailure::Tls) << c.name << ": " << refused.failureText.toStdString();
        EXPECT_EQ(fake.Received().size(), received) << c.name;

        // Putting the CA back shows that the refusal wasn't kept, and leaves the next row a
        // working start.
        WriteProgramFile(QStringLiteral("ca.pem"), TestCa::Instance().CaPem());
        trueApiTrusting(c.trusting);
        const WebReply again = SendRequest(Get(QStringLiteral("/api/v3/x")));
        EXPECT_EQ(again.status, 200) << c.name << ": " << again.failureText.toStdString();
    }
}

// A session with a server under one name is not resumed under another name of the same
// server: the certificate must name what the request names.
TEST_F(WebRequestTest, ASessionIsNotResumedUnderAnotherName)
{
    // The certificate names the address and not localhost, so the one server is valid under the
    // first name only. Both names lead to the same port, which is what could make a kept session
    // look reusable.
    CertificateRequest onlyAddress;
    onlyAddress.subject = {{QStringLiteral("CN"), QStringLiteral("127.0.0.1")}};
    onlyAddress.extensions = {{QStringLiteral("keyUsage"), QStringLiteral("critical,digitalSignature,keyEncipherment")},
                              {QStringLiteral("extendedKeyUsage"), QStringLiteral("serverAuth")},
                              {QStringLiteral("subjectAltName"), QStringLiteral("IP:127.0.0.1")}};
    FakeService server(TestCa::Instance().Issue(onlyAddress));
    server.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    TrueApiAt(QStringLiteral("127.0.0.1:%1").arg(server.Port()));
    for (int i = 0; i < 2; ++i) {
        const WebReply served = SendRequest(Get(QStringLiteral("/api/v3/x")));
        EXPECT_EQ(served.status, 200) << served.failureText.toStdString();
    }
    TrueApiAt(QStringLiteral("localhost:%1").arg(server.Port()));
    const WebReply refused = SendRequest(Get(QStringLiteral("/api/v3/x")));
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.failure, WebFailure::Tls) << refused.failureText.toStdString();
    // Still two: the request under the other name ended in the handshake.
    EXPECT_EQ(server.Received().size(), 2);
}

// A request without a reply keeps its cause for the caller and writes it,
// secrets masked, to the program log; the exchange log holds the request alone.
TEST_F(WebRequestTest, TheCauseOfAMissingReplyIsKeptAndLogged)
{
    int closedPort = 0;
    {
        FakeService gone;
        closedPort = gone.Port();
    }
    fake.Handle("GET", "/slow", [](const FakeService::Request &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return FakeService::Reply{200, "late", {}, {}};
    });
    fake.Answer("GET", "/big", {200, QByteArray(2000, 'x'), {}, {}});
    // Ten bytes are announced, three sent, then the connection is closed.
    RawServer cut("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, true);
    RawServer ssh("SSH-2.0-OpenSSH\r\n", false, false);

    ExchangeLogOn = true;
    LogEnabled = true;
    LogFileName = ProgramFile(QStringLiteral("Korvana.log"));
    const struct {
        const char *name;
        QString host;
        const char *path;
        WebFailure failure;
        // The words that the program log must use for this cause; they differ per row, so a wrong
        // cause can't pass.
        const char *words;
    } cases[] = {
        {"refused", QStringLiteral("127.0.0.1:%1").arg(closedPort), "/api", WebFailure::NoConnection, "нет соединения"},
        {"untrusted", untrusted.Host(), "/api", WebFailure::Tls, "ошибка TLS"},
        {"time-out", fake.Host(), "/slow", WebFailure::TimedOut, "время ожидания истекло"},
        {"cut off", QStringLiteral("127.0.0.1:%1").arg(cut.Port()), "/api", WebFailure::CutOff,
         "соединение оборвалось"},
        {"too large", fake.Host(), "/big", WebFailure::TooLarge, "ответ слишком велик"},
        {"not HTTP", QStringLiteral("127.0.0.1:%1").arg(ssh.Port()), "/api", WebFailure::BadReply,
         "ответ не по протоколу HTTP"},
    };
    for (const auto &c : cases) {
        TrueApiAt(c.host);
        // Both logs start afresh for each row, so the counts below speak of this request alone.
        QFile::remove(ProgramFile(kLog));
        QFile::remove(LogFileName);
        WebRequest r = Get(QString::fromLatin1(c.path));
        // A key in the query would land in the program log with the address unless masked there.
        r.query = QStringLiteral("?apikey=KEY-777&a=1");
        // The time-out row waits 300 ms for a reply that takes 1000 ms; the others get long enough
        // for their own failure to come first.
        r.timeoutMs = c.failure == WebFailure::TimedOut ? 300 : 20000;
        // Only /big, with 2000 bytes, goes past this cap.
        r.maxReplyBytes = 1000;
        const WebReply reply = SendRequest(r);
        EXPECT_EQ(reply.status, 0) << c.name;
        EXPECT_EQ(reply.failure, c.failure) << c.name << ": " << reply.failureText.toStdString();
        EXPECT_FALSE(reply.failureText.isEmpty()) << c.name;
        EXPECT_TRUE(reply.text.isEmpty() && reply.body.isEmpty() && reply.headerText.isEmpty()) << c.name;
        EXPECT_EQ(LogBytes().count(" --> "), 1) << c.name;
        EXPECT_EQ(LogBytes().count(" <-- "), 0) << c.name;

        const QString programLog = FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log")));
        // One line end means one line: the cause is logged once, not at each step that fails.
        EXPECT_EQ(programLog.count(QStringLiteral("\r\n")), 1) << c.name;
        EXPECT_TRUE(programLog.contains(QStringLiteral("Нет ответа на GET https://") + c.host + QLatin1String(c.path)))
            << c.name << ": " << programLog.toStdString();
        EXPECT_TRUE(programLog.contains(U(c.words))) << c.name << ": " << programLog.toStdString();
        EXPECT_FALSE(programLog.contains(QStringLiteral("KEY-777"))) << c.name << ": " << programLog.toStdString();
    }
    LogEnabled = false;
    LogFileName.clear();
}

// The update download's way: from a worker thread, progress as the body comes,
// nothing in the exchange log, the window's busy flag untouched.
TEST_F(WebRequestTest, AWorkerThreadFetchesWithProgressAndNoLog)
{
    QByteArray file(3 * 1024 * 1024 + 11, Qt::Uninitialized);
    QRandomGenerator random(3);
    random.fillRange(reinterpret_cast<quint32 *>(file.data()), file.size() / 4);
    fake.Answer("GET", "/files/korvana", {200, file, "application/octet-stream", {}});
    ExchangeLogOn = true;

    WebRequest r = Get(QStringLiteral("/files/korvana"));
    r.service = Service::TrueApi;
    QList<QPair<qint64, qint64>> progress;
    WebReply got;
    bool busy = false;
    std::thread worker([&] {
        // progress and busy are written while this thread waits in join and read here only after
        // it, so they need no lock.
        got = SendRequestOnWorker(r, [&](qint64 received, qint64 total) {
            progress.append({received, total});
            // Kept once true, so a single busy moment in any call is enough to fail the check.
            busy = busy || WebBusy();
        });
    });
    worker.join();
    EXPECT_EQ(got.status, 200) << got.failureText.toStdString();
    EXPECT_TRUE(got.body == file);
    ASSERT_FALSE(progress.isEmpty());
    // The last call reports the full size for both numbers, so a progress bar ends at its end.
    EXPECT_EQ(progress.last(), (QPair<qint64, qint64>(file.size(), file.size())));
    EXPECT_FALSE(busy);
    // The switch is on and the request has the default policy, so the absent file shows that the
    // worker's way skips the exchange log by itself.
    EXPECT_FALSE(QFile::exists(ProgramFile(kLog)));

    // A failure's cause reaches the program log through the window thread.
    LogEnabled = true;
    LogFileName = ProgramFile(QStringLiteral("Korvana.log"));
    RawServer cut("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, true);
    TrueApiAt(cut);
    // r still asks for TrueApi, which the settings now point at the server that breaks off.
    std::thread failing([&] { got = SendRequestOnWorker(r); });
    failing.join();
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.failure, WebFailure::CutOff);
    // The worker only queues the line for the program log; it is written when this thread handles
    // its events, so without this call the log would still be lacking it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log"))).contains(U("соединение оборвалось")));
    LogEnabled = false;
    LogFileName.clear();
}

TEST(TrueApiStatusTextTest, Table)
{
    // Codes outside the list share one text, among them 0 for no reply, 200 and 502.
    const struct {
        int status;
        const char *text;
    } cases[] = {
        {400, "Ошибка в параметрах запроса"},
        {401, "Не авторизован, в запросе отсутствует apikey/token"},
        {403, "Нет доступа к запрашиваемой информации"},
        {404, "Запрашиваемая информация не найдена"},
        {413, "Размер запроса превышает лимит"},
        {429, "Превышен лимит запросов к API"},
        {500, "Внутренняя ошибка сервера"},
        {501, "Метод не существует"},
        {503, "Сервис недоступен, техническое обслуживание"},
        {0, "Неизвестный ответ"},
        {200, "Неизвестный ответ"},
        {502, "Неизвестный ответ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrueApiStatusText(c.status), U(c.text)) << c.status;
}

// A suite of its own on the bare ProgramTest: without WebRequestTest's settings the built-in hosts
// are seen.
class ServiceHostTest : public ProgramTest
{
};

TEST_F(ServiceHostTest, DefaultsAndOverrides)
{
    // The host is compared in its ASCII form; the check on "xn--" guards against a conversion that
    // hands the name back unchanged, with which the comparison below would prove little.
    const QString catalogue = DomainToPunycode(U("апи.национальный-каталог.рф"));
    ASSERT_TRUE(catalogue.startsWith(QStringLiteral("xn--")));
    const struct {
        Service service;
        QString host;
    } defaults[] = {
        {Service::TrueApi, QStringLiteral("markirovka.crpt.ru")},
        {Service::Suz, QStringLiteral("suzgrid.crpt.ru")},
        {Service::Catalogue, catalogue},
        {Service::EdoLite, QStringLiteral("elk.edo.crpt.tech")},
        {Service::Suggestion, QStringLiteral("suggestions.dadata.ru")},
        {Service::Registry, QStringLiteral("roszdravnadzor.gov.ru")},
        {Service::TimeStamp, QStringLiteral("testca2012.cryptopro.ru")},
        {Service::Maker, QStringLiteral("korvana.ru")},
    };
    for (const auto &d : defaults)
        EXPECT_EQ(ServiceHost(d.service), d.host) << ServiceKey(d.service).toStdString();
    EXPECT_EQ(ServiceUrl(Service::TrueApi, QStringLiteral("/api/v3/true-api/auth/key?a=b")),
              QStringLiteral("https://markirovka.crpt.ru/api/v3/true-api/auth/key?a=b"));
    EXPECT_TRUE(ExtraCaFile().isEmpty());

    // The section and the first key differ in case from the spelling used by the other tests, to
    // show that case is ignored. Maker's outer blanks are trimmed, and Catalogue's port is kept
    // apart from the name while that is turned into punycode.
    WriteSettings(U("[hosts]\ntrueapi=127.0.0.1:8443\nCatalogue=апи.тест.рф:4443\nMaker= example.org \n"
                    "ExtraCA=certs/ca.pem\n"));
    EXPECT_EQ(ServiceHost(Service::TrueApi), QStringLiteral("127.0.0.1:8443"));
    EXPECT_EQ(ServiceHost(Service::Catalogue), DomainToPunycode(U("апи.тест.рф")) + QStringLiteral(":4443"));
    EXPECT_EQ(ServiceHost(Service::Maker), QStringLiteral("example.org"));
    // A service without a key keeps its default when others are overridden.
    EXPECT_EQ(ServiceHost(Service::Suz), QStringLiteral("suzgrid.crpt.ru"));
    EXPECT_EQ(ServiceUrl(Service::TrueApi, QStringLiteral("/x")), QStringLiteral("https://127.0.0.1:8443/x"));
    // A relative path is taken from the program's folder, not from the current one.
    EXPECT_EQ(ExtraCaFile(), ProgramFile(QStringLiteral("certs/ca.pem")));
}

} // namespace
