/*
 * Drives a local HTTPS server with scripted replies, and the test certificate authority behind it,
 * through a real QNetworkAccessManager. Each server test registers routes first, then sends
 * requests one at a time through a blocking helper, and compares both what the client got and what
 * the server recorded. The fixture has the test authority trusted before the first connection and
 * gives each test its own server and client, so routes and records don't carry over. The last test
 * needs no server: it issues certificates and checks them with Qt and OpenSSL.
 */
#include "fake/fake_services.h"
#include "fake/test_ca.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QUrl>
#include <gtest/gtest.h>

#include <openssl/objects.h>
#include <openssl/x509.h>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Holds copies of what a reply carried, so it stays usable after Send has destroyed the reply.
struct Got {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays an invalid QVariant when no HTTP response arrived, which tells a failed connection
    // from an HTTP error such as 404.
    QVariant status;
    QByteArray body;
    Headers headers;

    // Names are compared without regard to case and the first match wins. A missing header gives
    // an empty array, the same as a header with an empty value.
    QByteArray Header(const QByteArray &name) const
    {
        for (const auto &[n, v] : headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
};

Got Send(QNetworkAccessManager &nam, const QByteArray &verb, const QString &url, const QByteArray &body = {},
         const Headers &headers = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(30000); // a guard against a hung server, not a measurement
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // The caller owns the reply, so it is deleted on return, while the manager is still alive.
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, verb, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit the signal again, and the loop would then
    // never quit.
    if (!reply->isFinished())
        loop.exec();
    return Got{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute), reply->readAll(),
               reply->rawHeaderPairs()};
}

class FakeServiceTest : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object of the suite is made.
    static void SetUpTestSuite() { TrustTestCa(); }

    FakeService fake;
    QNetworkAccessManager nam; // declared last: its connections close before the server stops
};

TEST_F(FakeServiceTest, GetAndPostGetScriptedRepliesAndAreRecordedExactly)
{
    fake.Answer("GET", "/api/v3/true-api/cises/list",
                {200, R"({"ok":"да"})", "application/json; charset=UTF-8", {{"X-Request-Id", "r-17"}}});
    fake.Answer("POST", "/api/v3/lk/documents/create", {201, "created", "text/plain", {}});

    // %1D is the GS control character and %D0%90 a Cyrillic letter. The recorded query must keep
    // both percent-encoded, without the leading question mark.
    const Got get = Send(nam, "GET", fake.BaseUrl() + "/api/v3/true-api/cises/list?pg=lp&cis=01%1D21%D0%90", {},
                         {{"Authorization", "Bearer tok"}});
    EXPECT_EQ(get.error, QNetworkReply::NoError);
    EXPECT_EQ(get.status.toInt(), 200);
    EXPECT_EQ(get.body, QByteArray(R"({"ok":"да"})"));
    EXPECT_EQ(get.Header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(get.Header("X-Request-Id"), "r-17");

    // Bytes that a text round trip would spoil: CR LF, GS, NUL, Cyrillic UTF-8.
    QByteArray body = "{\"a\":\"кириллица\"}\r\n";
    // GS and NUL go in as single chars: appending a C string stops at its first NUL, so "end"
    // would be lost from one literal.
    body += '\x1d';
    body += '\0';
    body += "end";
    const Got post = Send(nam, "POST", fake.BaseUrl() + "/api/v3/lk/documents/create?pg=milk", body,
                          {{"Content-Type", "application/json; charset=UTF-8"}, {"X-Signature", "c2ln"}});
    EXPECT_EQ(post.status.toInt(), 201);
    EXPECT_EQ(post.body, "created");
    EXPECT_EQ(post.Header("Content-Type"), "text/plain");

    const QList<FakeService::Request> all = fake.Received();
    // Fatal on a mismatch, because the indexing below needs both entries.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].method, "GET");
    EXPECT_EQ(all[0].path, "/api/v3/true-api/cises/list");
    EXPECT_EQ(all[0].query, "pg=lp&cis=01%1D21%D0%90");
    EXPECT_EQ(all[0].headers.value("authorization"), "Bearer tok");
    EXPECT_EQ(all[0].headers.value("host"), fake.Host());
    EXPECT_TRUE(all[0].body.isEmpty());
    // Recorded names are in lower case however the client wrote them: X-Signature, sent below, is
    // looked up as x-signature.
    for (const QString &name : all[0].headers.keys())
        EXPECT_EQ(name, name.toLower());

    EXPECT_EQ(all[1].method, "POST");
    EXPECT_EQ(all[1].path, "/api/v3/lk/documents/create");
    EXPECT_EQ(all[1].query, "pg=milk");
    EXPECT_EQ(all[1].headers.value("content-type"), "application/json; charset=UTF-8");
    EXPECT_EQ(all[1].headers.value("x-signature"), "c2ln");
    EXPECT_EQ(all[1].body, body);
}

TEST_F(FakeServiceTest, LocalhostNameIsCoveredByTheCertificate)
{
    fake.Answer("GET", "/ping", {200, "pong", "text/plain", {}});
    // The client checks the URL's host name against the certificate, so a request without an error
    // shows that localhost is among its names.
    const Got got = Send(nam, "GET", QStringLiteral("https://localhost:%1/ping").arg(fake.Port()));
    EXPECT_EQ(got.error, QNetworkReply::NoError);
    EXPECT_EQ(got.body, "pong");
}

TEST_F(FakeServiceTest, SelfSignedServerIsRefusedEvenWithTheCaTrusted)
{
    FakeService untrusted(false);
    untrusted.Answer("GET", "/ping", {200, "pong", "text/plain", {}});
    const Got got = Send(nam, "GET", untrusted.BaseUrl() + "/ping");
    EXPECT_EQ(got.error, QNetworkReply::SslHandshakeFailedError);
    // The handshake ends before any HTTP is exchanged: there is no status, toInt() turns that into
    // 0, and the server records nothing although the route exists.
    EXPECT_FALSE(got.status.isValid());
    EXPECT_EQ(got.status.toInt(), 0);
    EXPECT_TRUE(untrusted.Received().isEmpty());
}

TEST_F(FakeServiceTest, OnceRepliesComeInOrderBeforeThePermanentOne)
{
    // Registered first, yet it must answer last: the two single-use replies are taken in their own
    // order, then this one serves the third and fourth requests.
    fake.Answer("GET", "/status", {200, "steady", "text/plain", {}});
    fake.AnswerOnce("GET", "/status", {503, "first", "text/plain", {}});
    fake.AnswerOnce("GET", "/status", {202, "second", "text/plain", {}});

    QList<QPair<int, QByteArray>> seen;
    for (int i = 0; i < 4; ++i) {
        const Got got = Send(nam, "GET", fake.BaseUrl() + "/status");
        seen.append({got.status.toInt(), got.body});
    }
    const QList<QPair<int, QByteArray>> expected{{503, "first"}, {202, "second"}, {200, "steady"}, {200, "steady"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(FakeServiceTest, RoutesMatchByMethodExactPathAndLongestPrefix)
{
    // The slash before the star belongs to the prefix, so /apix doesn't match. /api/v3/exact/more
    // fits both prefixes and gets the longer one.
    fake.Answer("GET", "/api/*", {200, "api", "text/plain", {}});
    fake.Answer("GET", "/api/v3/*", {200, "v3", "text/plain", {}});
    fake.Answer("GET", "/api/v3/exact", {200, "exact", "text/plain", {}});
    fake.AnswerOnce("GET", "/api/v3/once", {200, "once", "text/plain", {}});

    struct Case {
        QByteArray method;
        QString target;
        int status;
        QByteArray body;
    };
    // The order matters: the first request for /api/v3/once uses up its reply, so the same request
    // next falls through to the /api/v3/ prefix.
    const Case cases[] = {
        {"GET", "/api/v3/exact?x=1", 200, "exact"}, // query does not take part
        {"GET", "/api/v3/exact/more", 200, "v3"},
        {"GET", "/api/v3/once", 200, "once"},
        {"GET", "/api/v3/once", 200, "v3"}, // spent: the prefix answers
        {"GET", "/api/v2/x", 200, "api"},
        {"GET", "/apix", 404, ""},
        {"POST", "/api/v3/exact", 404, ""}, // another method
        {"DELETE", "/nowhere", 404, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.method + ' ' + c.target.toUtf8()).toStdString());
        const Got got = Send(nam, c.method, fake.BaseUrl() + c.target);
        EXPECT_EQ(got.status.toInt(), c.status);
        EXPECT_EQ(got.body, c.body);
    }

    const QList<FakeService::Request> all = fake.Received();
    // Requests answered with 404 are recorded too, so the count equals the number of cases.
    ASSERT_EQ(all.size(), int(std::size(cases)));
    EXPECT_EQ(all.last().method, "DELETE");
    EXPECT_EQ(all.last().path, "/nowhere");
    // The filter takes the same prefix form as a route, whichever route answered: exact,
    // exact/more and once twice make 4. The POST to the same prefix is left out by its method.
    EXPECT_EQ(fake.Received("GET", "/api/v3/*").size(), 4);
    EXPECT_EQ(fake.Received("POST", "/api/v3/exact").size(), 1);
    EXPECT_EQ(fake.Received("GET", "/apix").size(), 1);
}

TEST_F(FakeServiceTest, HandlerSeesTheRequestAndClearForgetsEverything)
{
    fake.Handle("POST", "/echo", [this](const FakeService::Request &r) {
        // Recorded before the reply is made.
        const int count = fake.Received("POST", "/echo").size();
        return FakeService::Reply{200, r.body + " #" + QByteArray::number(count), "text/plain", {}};
    });
    EXPECT_EQ(Send(nam, "POST", fake.BaseUrl() + "/echo", "one", {{"Content-Type", "text/plain"}}).body, "one #1");
    EXPECT_EQ(Send(nam, "POST", fake.BaseUrl() + "/echo", "two", {{"Content-Type", "text/plain"}}).body, "two #2");

    fake.Clear();
    EXPECT_TRUE(fake.Received().isEmpty());
    // Both routes and records are gone: the handler no longer answers, and the one record left is
    // this request, not the third.
    const Got got = Send(nam, "POST", fake.BaseUrl() + "/echo", "three", {{"Content-Type", "text/plain"}});
    EXPECT_EQ(got.status.toInt(), 404);
    EXPECT_EQ(fake.Received().size(), 1);
}

TEST(TestCaTest, IssuesLeafCertificatesWithTheGivenSubjectKeyAndValidity)
{
    TestCa &ca = TestCa::Instance();
    // Owns the key that the requests below only point to, so it must outlive them.
    const TestCertificate holder = TestCa::SelfSigned({}); // only for its key
    const QDateTime from = QDateTime::currentDateTimeUtc().addDays(-10);

    struct Case {
        QDateTime notAfter;
        int verifyResult;
    };
    // Counted from ten days ago, 400 days leaves the certificate valid for about 390 more, while 5
    // days makes it expired five days ago.
    const Case cases[] = {{from.addDays(400), X509_V_OK}, {from.addDays(5), X509_V_ERR_CERT_HAS_EXPIRED}};
    for (const Case &c : cases) {
        CertificateRequest request;
        request.subject = {
            {"CN", "ООО «Ромашка»"}, {"SN", "Иванов"}, {"INN", "007701234567"}, {"2.5.4.12", "директор"}};
        request.notBefore = from;
        request.notAfter = c.notAfter;
        request.key = holder.key.get();
        const TestCertificate leaf = ca.Issue(request);

        // A result of 1 means the certificate holds the public half of the key that was given.
        EXPECT_EQ(X509_check_private_key(leaf.cert.get(), holder.key.get()), 1);
        const QSslCertificate qt = QSslCertificate::fromData(leaf.CertPem()).value(0);
        EXPECT_EQ(qt.subjectInfo(QSslCertificate::CommonName).value(0), "ООО «Ромашка»");
        EXPECT_EQ(qt.subjectInfo("SN").value(0), "Иванов");
        EXPECT_EQ(qt.subjectInfo("title").value(0), "директор");
        // Zeroed so that an absent attribute compares as an empty string and not as leftover stack
        // bytes.
        char inn[32] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(leaf.cert.get()), NID_INN, inn, sizeof inn);
        EXPECT_STREQ(inn, "007701234567");
        // Certificate times have whole seconds, while the current time also has milliseconds, so
        // both sides are compared in seconds.
        EXPECT_EQ(qt.effectiveDate().toSecsSinceEpoch(), from.toSecsSinceEpoch());
        EXPECT_EQ(qt.expiryDate().toSecsSinceEpoch(), c.notAfter.toSecsSinceEpoch());
        EXPECT_EQ(qt.issuerInfo(QSslCertificate::CommonName),
                  QSslCertificate::fromData(ca.CaPem()).value(0).subjectInfo(QSslCertificate::CommonName));

        // A store holding just the test authority, so the result doesn't depend on the system's
        // certificates.
        X509_STORE *store = X509_STORE_new();
        X509_STORE_add_cert(store, ca.CaCert());
        X509_STORE_CTX *ctx = X509_STORE_CTX_new();
        X509_STORE_CTX_init(ctx, store, leaf.cert.get(), nullptr);
        X509_verify_cert(ctx);
        // The error code covers both cases, so the return value of the verification isn't needed.
        // A mismatch here is not fatal, and the frees below still run.
        EXPECT_EQ(X509_STORE_CTX_get_error(ctx), c.verifyResult);
        // Freed before the store, which the context refers to without owning it.
        X509_STORE_CTX_free(ctx);
        X509_STORE_free(store);
    }
    CertificateRequest bad;
    bad.subject = {{"NoSuchField", "x"}};
    EXPECT_THROW(ca.Issue(bad), std::runtime_error);
}

} // namespace
