#include "services/web_request.h"

#include "core/punycode.h"
#include "services/exchange_log.h"
#include "services/secret_mask.h"
#include "fake/fake_services.h"
#include "fake/test_ca.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/program_test.h"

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

QString U(const char *s) { return QString::fromUtf8(s); }

const QByteArray kStamp = "15.03.2026  10:20:30"; // ProgramTest's pinned clock
const QString kLog = QStringLiteral("GridLog.txt");

QByteArray RequestEntry(const QByteArray &text) { return kStamp + " --> " + text + "\r\n" + QByteArray(33, '=') + "\r\n\r\n"; }
QByteArray ReplyEntry(const QByteArray &text) { return kStamp + " <-- " + text + "\r\n" + QByteArray(33, '-') + "\r\n\r\n"; }
QByteArray LogBytes() { return ReadProgramFile(kLog); }

// Points the services at the fakes; the fakes' certificate is trusted through ExtraCA only.
class WebRequestTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ExchangeLogOn = false;
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=%1\nSuz=%2\nExtraCA=%3\n")
                          .arg(fake.Host(), QStringLiteral("127.0.0.1:%1").arg(untrusted.Port()), TestCaPemPath()));
    }

    void TearDown() override
    {
        ExchangeLogOn = false;
        ForgetSecret(QStringLiteral("TOKEN-abc.123"));
        ProgramTest::TearDown();
    }

    QByteArray Url(const char *pathAndQuery) const { return fake.BaseUrl().toUtf8() + pathAndQuery; }

    FakeService fake;
    FakeService untrusted{false};
};

// A server on a thread of its own that answers every request with the same
// bytes: once the whole request is in, or (early) right after its header lines,
// reading on until the client goes as servers do. closeAfter: close once the
// bytes are out.
class RawServer
{
public:
    RawServer(QByteArray reply, bool early, bool closeAfter)
        : m_reply(std::move(reply)), m_early(early), m_closeAfter(closeAfter)
    {
        m_thread.start();
        m_anchor->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_anchor,
            [this] {
                m_server = new QSslServer;
                QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                tls.setLocalCertificate(QSslCertificate(TestCa::Instance().Server().CertPem()));
                tls.setPrivateKey(QSslKey(TestCa::Instance().Server().KeyPem(), QSsl::Rsa));
                m_server->setSslConfiguration(tls);
                QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_server, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        Serve(socket);
                });
                m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~RawServer()
    {
        QMetaObject::invokeMethod(m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_anchor;
    }
    int Port() const { return m_port; }
    qint64 BodyBytesRead() const { return m_bodyBytes; }

private:
    struct Connection {
        QByteArray head;
        qint64 length = 0;
        qint64 bodyBytes = -1; // -1: header lines not in yet
        bool answered = false;
    };

    void Serve(QTcpSocket *socket)
    {
        auto *c = new Connection;
        QObject::connect(socket, &QObject::destroyed, [c] { delete c; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, c] {
            const QByteArray bytes = socket->readAll();
            if (c->bodyBytes < 0) {
                c->head += bytes;
                const qsizetype end = c->head.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                c->bodyBytes = c->head.size() - end - 4;
                for (const QByteArray &line : c->head.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        c->length = line.mid(15).trimmed().toLongLong();
            } else {
                c->bodyBytes += bytes.size();
            }
            m_bodyBytes = c->bodyBytes;
            if (c->answered || (!m_early && c->bodyBytes < c->length))
                return;
            c->answered = true;
            socket->write(m_reply);
            if (m_closeAfter)
                socket->disconnectFromHost();
        });
    }

    QByteArray m_reply;
    bool m_early, m_closeAfter;
    QThread m_thread;
    QObject *m_anchor = new QObject;
    QSslServer *m_server = nullptr;
    int m_port = 0;
    std::atomic<qint64> m_bodyBytes{0};
};

WebRequest Get(const QString &path)
{
    WebRequest r;
    r.method = QStringLiteral("GET");
    r.path = path;
    return r;
}

} // namespace

TEST_F(WebRequestTest, RequestsArriveExactlyAsDescribed)
{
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
        EXPECT_EQ(got[0].query, QString::fromLatin1(c.query).mid(1));
        EXPECT_EQ(got[0].body, c.body) << c.method << c.path;
        EXPECT_EQ(got[0].headers.value("content-type"), QString::fromLatin1(c.contentType));
        EXPECT_EQ(got[0].headers.value("authorization"), QStringLiteral("Bearer TOKEN-abc.123"));
        EXPECT_EQ(got[0].headers.value("x-signature"), QStringLiteral("c2ln"));
        EXPECT_EQ(got[0].headers.value("connection").toLower(), QStringLiteral("keep-alive"));
        EXPECT_EQ(got[0].headers.value("keep-alive"), QStringLiteral("300"));
    }
}

TEST_F(WebRequestTest, LineBreaksInHeaderValuesStartNoHeaderLines)
{
    fake.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    WebRequest r = Get(QStringLiteral("/api/v3/x"));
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
    r.keepAliveOn = false;
    r.keepAlive = 2;
    EXPECT_EQ(SendRequest(r).status, 200);
    const QList<FakeService::Request> got = fake.Received();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value("connection"), QStringLiteral("close"));
    EXPECT_FALSE(got[0].headers.contains("keep-alive"));
    EXPECT_TRUE(LogBytes().startsWith(RequestEntry("Method: GET\r\nRequest: " + Url("/api/v3/true-api/balance") +
                                                   "\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                                   "Connection: keep-alive\r\nHeaders: ")));
}

// The three request entries named for the sign-in road and the document sender,
// and the two reply entries, byte for byte.
TEST_F(WebRequestTest, ExchangeLogEntriesByteForByte)
{
    WriteProgramFile(kLog, {});
    ExchangeLogOn = true;
    fake.Answer("GET", "/api/v3/true-api/auth/key",
                {200, R"({"uuid":"u-1","data":"DATA"})", "application/json; charset=UTF-8", {{"X-Trace", "t1"}}});
    fake.Answer("POST", "/api/v3/true-api/auth/simpleSignIn",
                {200, R"({"token":"TOKEN-abc.123"})", "application/json", {}});
    fake.Answer("POST", "/api/v3/true-api/lk/documents/create", {201, "doc-id-1", "", {}});

    // The challenge: no body type on the client, no headers.
    WebRequest challenge = Get(QStringLiteral("/api/v3/true-api/auth/key"));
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

    QByteArray expected = RequestEntry("Method: GET\r\nRequest: " + Url("/api/v3/true-api/auth/key") +
                                       "\r\nContent-Type: \r\nConnection: keep-alive\r\nHeaders: ") +
                          ReplyEntry(key.headerText.toLatin1()) + ReplyEntry(R"({"uuid":"u-1","data":"DATA"})");
    EXPECT_EQ(LogBytes(), expected);

    // The sign-in: the body right after the empty header list; the token of the reply masked.
    WebRequest signIn;
    signIn.method = QStringLiteral("POST");
    signIn.path = QStringLiteral("/api/v3/true-api/auth/simpleSignIn");
    signIn.body = R"({"uuid":"u-1","data":"SIG"})";
    signIn.keepAlive = 100;
    signIn.log = WebRequest::Log::WhenFileExists;
    signIn.logAfterHeaders = QString::fromLatin1(signIn.body);
    const WebReply token = SendRequest(signIn);
    ASSERT_EQ(token.status, 200);
    EXPECT_EQ(token.text, QStringLiteral(R"({"token":"TOKEN-abc.123"})"));
    expected += RequestEntry("Method: POST\r\nRequest: " + Url("/api/v3/true-api/auth/simpleSignIn") +
                             "\r\nContent-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                             R"(Headers: {"uuid":"u-1","data":"SIG"})") +
                ReplyEntry(token.headerText.toLatin1()) + ReplyEntry(R"({"token":"***"})");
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
    create.logLines = {QStringLiteral("JSON: ") + document};
    create.logAfterHeaders = QStringLiteral("Document: ") + QString::fromLatin1(create.body) + QStringLiteral("\r\n");
    const WebReply created = SendRequest(create);
    ASSERT_EQ(created.status, 201);
    EXPECT_EQ(created.text, QStringLiteral("doc-id-1"));
    expected += RequestEntry("Method: POST\r\nRequest: " + Url("/api/v3/true-api/lk/documents/create?pg=milk") +
                             "\r\nContent-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                             "JSON: " + ToCp1251(document) + "\r\n"
                             "Headers: Authorization: Bearer ***\r\n"
                             R"(Document: {"document_format":"MANUAL"})" "\r\n") +
                ReplyEntry(created.headerText.toLatin1()) + ReplyEntry("doc-id-1");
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
    EXPECT_TRUE(LogBytes().endsWith(ReplyEntry(none.headerText.toLatin1()) + ReplyEntry("")));

    const WebReply bad = SendRequest(Get(QStringLiteral("/api/v3/err")));
    EXPECT_EQ(bad.status, 400);
    EXPECT_FALSE(bad.ok());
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
        int entries; // -1: no file at the end
    } cases[] = {
        {"switch off, file: file policy logs", WebRequest::Log::WhenFileExists, false, true, During::Nothing, 3},
        {"switch off, file: switch policy doesn't", WebRequest::Log::WhileSwitchOn, false, true, During::Nothing, 0},
        {"switch on, no file: switch policy creates it", WebRequest::Log::WhileSwitchOn, true, false, During::Nothing, 3},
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
        FakeService gone;
        closedPort = gone.Port();
    }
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
    EXPECT_TRUE(untrusted.Received().isEmpty());
}

TEST_F(WebRequestTest, TransferTimeOutGivesStatusZero)
{
    fake.Handle("GET", "/slow", [](const FakeService::Request &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return FakeService::Reply{200, "late", {}, {}};
    });
    WebRequest r = Get(QStringLiteral("/slow"));
    r.timeoutMs = 100;
    const WebReply reply = SendRequest(r);
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.text.isEmpty());
}

TEST_F(WebRequestTest, LargeBodiesArriveIntactBothWays)
{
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
        {"refused while the upload runs", "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 3\r\n\r\nbig", true,
         false, 413, "big"},
        {"body to the connection's end", "HTTP/1.1 200 OK\r\n\r\nto the end", false, true, 200, "to the end"},
        {"chunked body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", false,
         false, 200, "abc"},
        {"connection ends inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, true, 0, ""},
        {"not an HTTP reply", "SSH-2.0-OpenSSH\r\n\r\n", false, false, 0, ""},
    };
    for (const auto &c : cases) {
        RawServer server(c.reply, c.early, c.close);
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=127.0.0.1:%1\nExtraCA=%2\n").arg(server.Port()).arg(TestCaPemPath()));
        WebRequest r;
        r.method = QStringLiteral("POST");
        r.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
        r.body = QByteArray(c.early ? 40 * 1024 * 1024 : 100, 'a');
        r.timeoutMs = 20000; // a reader that never finishes fails the case instead of the run
        const WebReply reply = SendRequest(r);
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
    EXPECT_EQ(fake.Received().size(), 1);
}

TEST_F(WebRequestTest, ARequestEntryThatCantBeWrittenStopsTheRequest)
{
    ExchangeLogOn = true;
    ASSERT_TRUE(QDir().mkpath(ProgramFile(kLog)));
    fake.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    EXPECT_THROW(SendRequest(Get(QStringLiteral("/api/v3/x"))), std::runtime_error);
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_FALSE(WebBusy());
}

TEST_F(WebRequestTest, BusyWhileTheReplyIsAwaited)
{
    fake.Answer("GET", "/api/v3/x", {200, "{}", {}, {}});
    std::optional<bool> busyInside;
    QTimer::singleShot(0, [&] { busyInside = WebBusy(); });
    EXPECT_FALSE(WebBusy());
    EXPECT_EQ(SendRequest(Get(QStringLiteral("/api/v3/x"))).status, 200);
    EXPECT_EQ(busyInside, std::optional<bool>(true));
    EXPECT_FALSE(WebBusy());
}

TEST(TrueApiStatusTextTest, Table)
{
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

class ServiceHostTest : public ProgramTest
{
};

TEST_F(ServiceHostTest, DefaultsAndOverrides)
{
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

    WriteSettings(U("[hosts]\ntrueapi=127.0.0.1:8443\nCatalogue=апи.тест.рф:4443\nMaker= example.org \n"
                    "ExtraCA=certs/ca.pem\n"));
    EXPECT_EQ(ServiceHost(Service::TrueApi), QStringLiteral("127.0.0.1:8443"));
    EXPECT_EQ(ServiceHost(Service::Catalogue), DomainToPunycode(U("апи.тест.рф")) + QStringLiteral(":4443"));
    EXPECT_EQ(ServiceHost(Service::Maker), QStringLiteral("example.org"));
    EXPECT_EQ(ServiceHost(Service::Suz), QStringLiteral("suzgrid.crpt.ru"));
    EXPECT_EQ(ServiceUrl(Service::TrueApi, QStringLiteral("/x")), QStringLiteral("https://127.0.0.1:8443/x"));
    EXPECT_EQ(ExtraCaFile(), ProgramFile(QStringLiteral("certs/ca.pem")));
}
