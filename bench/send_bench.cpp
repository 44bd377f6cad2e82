// Filing a document of 100 000 codes (about 8 MB of JSON, RSA-2048 key) with the
// True API through TSUZ_Form::NewDocTrueApi: detached signature, Base64 envelope
// and the HTTPS POST to a local server, against `openssl cms -sign` of the same
// bytes, measured in the same run. Goal: the whole send within 1.5x of the command.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "services/true_api_document.h"
#include "services/web_request.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench_document.h"

namespace {


QByteArray CertPem(X509 *x)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

QByteArray KeyPem(EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

// A self-signed RSA-2048 certificate; with an address, one a TLS server can show.
bool MakeCertificate(const char *cn, const char *address, QByteArray &certPem, QByteArray &keyPem,
                     QString &thumbprint)
{
    EVP_PKEY *key = EVP_RSA_gen(2048);
    X509 *x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 20240115);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    X509_set_issuer_name(x, X509_get_subject_name(x));
    X509_set_pubkey(x, key);
    if (address) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        const std::string san = std::string("IP:") + address;
        if (X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, san.c_str())) {
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
    }
    const bool ok = key && X509_sign(x, key, EVP_sha256()) > 0;
    certPem = CertPem(x);
    keyPem = KeyPem(key);
    unsigned char *der = nullptr;
    const int derLen = i2d_X509(x, &der);
    thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(der), derLen), QCryptographicHash::Sha1)
            .toHex()
            .toUpper());
    OPENSSL_free(der);
    X509_free(x);
    EVP_PKEY_free(key);
    return ok;
}

// The True API's document creation on 127.0.0.1: reads the whole request and
// answers 201 with a new id. It runs on a thread of its own, as a remote server
// would, so the window thread only sends.
class CreateServer
{
public:
    ~CreateServer()
    {
        if (m_thread.isRunning()) {
            QMetaObject::invokeMethod(m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
            m_thread.quit();
            m_thread.wait();
        }
        delete m_anchor;
    }

    bool Start(const QByteArray &certPem, const QByteArray &keyPem)
    {
        m_thread.start();
        m_anchor->moveToThread(&m_thread);
        bool ok = false;
        QMetaObject::invokeMethod(
            m_anchor,
            [&] {
                m_server = new QSslServer;
                QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                tls.setLocalCertificate(QSslCertificate(certPem));
                tls.setPrivateKey(QSslKey(keyPem, QSsl::Rsa));
                m_server->setSslConfiguration(tls);
                QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_server, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        Serve(socket);
                });
                ok = m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }
    quint16 Port() const { return m_port; }
    qint64 LastBodySize() const { return m_lastBody; }

private:
    void Serve(QTcpSocket *socket)
    {
        auto *buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype head = buffer->indexOf("\r\n\r\n");
            if (head < 0)
                return;
            qint64 length = 0;
            for (const QByteArray &line : buffer->left(head).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() - head - 4 < length) {
                buffer->reserve(head + 4 + length);
                return;
            }
            m_lastBody = length;
            const QByteArray id = "doc-" + QByteArray::number(++m_count);
            socket->write("HTTP/1.1 201 Created\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(id.size()) + "\r\nConnection: close\r\n\r\n" + id);
            buffer->clear();
            socket->disconnectFromHost();
        });
    }

    QThread m_thread;
    QObject *m_anchor = new QObject;
    QSslServer *m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<int> m_count{0};
    std::atomic<qint64> m_lastBody{0};
};

struct Setup {
    QString document;
    QString contentPath, outPath, certPath, keyPath, openssl;
    qint64 bytes = 0;
    TSUZ_Form *form = nullptr;
    CreateServer *server = nullptr;
};
Setup *g_setup = nullptr;
double g_ours = 0, g_cli = 0; // median seconds per run

void BM_NewDocTrueApi(benchmark::State &state)
{
    RunTimes times;
    for (auto _ : state) {
        QString answer;
        int status = 0;
        const auto start = times.Start();
        g_setup->form->NewDocTrueApi(g_setup->document, QStringLiteral("LP_INTRODUCE_GOODS"), answer, status,
                                     QStringLiteral("lp"));
        times.Stop(start);
        if (status != 201) {
            state.SkipWithError(answer.toUtf8().constData());
            return;
        }
    }
    g_ours = times.Median();
    state.counters["MB"] = double(g_setup->bytes) / 1e6;
    state.counters["envelopeMB"] = double(g_setup->server->LastBodySize()) / 1e6;
}

// The parts of the send: encoding, signature and envelope; then the POST alone.
void BM_SignAndWrap(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray bytes = g_setup->document.toUtf8();
        const QByteArray envelope =
            TrueApiDocument(bytes, CreateSignOfBytes(*g_setup->form, bytes), QStringLiteral("LP_INTRODUCE_GOODS"));
        benchmark::DoNotOptimize(envelope.constData());
    }
}

void BM_PostEnvelope(benchmark::State &state)
{
    const QByteArray bytes = g_setup->document.toUtf8();
    WebRequest r;
    r.method = QStringLiteral("POST");
    r.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
    r.query = QStringLiteral("?pg=lp");
    r.keepAlive = 100;
    r.body = TrueApiDocument(bytes, CreateSignOfBytes(*g_setup->form, bytes), QStringLiteral("LP_INTRODUCE_GOODS"));
    for (auto _ : state) {
        if (SendRequest(r).status != 201) {
            state.SkipWithError("no 201");
            return;
        }
    }
}

void BM_OpensslCmsSign(benchmark::State &state)
{
    g_cli = TimeOpensslCmsSign(state, g_setup->openssl, g_setup->certPath, g_setup->keyPath, g_setup->contentPath,
                               g_setup->outPath);
}

BENCHMARK(BM_NewDocTrueApi)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SignAndWrap)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostEnvelope)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpensslCmsSign)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-send-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int codes = BenchCodeCount();

    Setup setup;
    const QByteArray content = QByteArray::fromStdString(MakeDocument(codes));
    setup.document = QString::fromUtf8(content);
    setup.bytes = content.size();
    setup.contentPath = home.filePath(QStringLiteral("body.json"));
    setup.outPath = home.filePath(QStringLiteral("body.sig"));
    setup.certPath = home.filePath(QStringLiteral("cert.pem"));
    setup.keyPath = home.filePath(QStringLiteral("key.pem"));
    setup.openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));

    QByteArray signerCert, signerKey, serverCert, serverKey;
    QString thumbprint, ignored;
    CreateServer server;
    if (!MakeCertificate("Korvana bench", nullptr, signerCert, signerKey, thumbprint)
        || !MakeCertificate("127.0.0.1", "127.0.0.1", serverCert, serverKey, ignored)
        || !QDir(home.path()).mkpath(QStringLiteral("Certificates"))
        || !WriteFile(home.filePath(QStringLiteral("Certificates/signer.pem")), signerCert + signerKey)
        || !WriteFile(setup.certPath, signerCert) || !WriteFile(setup.keyPath, signerKey)
        || !WriteFile(setup.contentPath, content)
        || !WriteFile(home.filePath(QStringLiteral("server.pem")), serverCert) || !server.Start(serverCert, serverKey)
        || !WriteFile(home.filePath(QStringLiteral("Korvana.ini")),
                      QStringLiteral("[Hosts]\r\nTrueApi=127.0.0.1:%1\r\nExtraCA=server.pem\r\n[CRPT]\r\nThumbPrint=%2\r\n")
                          .arg(server.Port())
                          .arg(thumbprint)
                          .toLatin1())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    CurrentToken = QStringLiteral("bench-token");
    TSUZ_Form form;
    setup.form = &form;
    setup.server = &server;
    g_setup = &setup;

    // A document is only ever sent after the sign-in, whose exchanges have
    // loaded the system CA list and the TLS library: one untimed send stands for it.
    {
        QString answer;
        int status = 0;
        form.NewDocTrueApi(setup.document, QStringLiteral("LP_INTRODUCE_GOODS"), answer, status, QStringLiteral("lp"));
        if (status != 201) {
            std::fprintf(stderr, "the first send failed: %s\n", qPrintable(answer));
            return 1;
        }
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    PrintRatio(QStringLiteral("Document of %1 codes (%2 MB) signed and sent")
                   .arg(codes)
                   .arg(double(setup.bytes) / 1e6, 0, 'f', 1)
                   .toUtf8()
                   .constData(),
               "NewDocTrueApi", g_ours, g_cli);
    return 0;
}
