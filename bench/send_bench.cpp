// Filing a document of 100 000 codes (about 8.5 MB of JSON) with the True API
// through TSUZ_Form::NewDocTrueApi: detached signature, Base64 envelope and the
// HTTPS POST to a local server, against `openssl cms -sign` of the same bytes,
// measured in the same run; once signed with an RSA-2048 key, once with a
// GOST R 34.10-2012 (256-bit) key and `openssl cms -sign -engine gost`.
// Goal for each: the whole send within 1.5x of the command.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "services/true_api_document.h"
#include "services/web_request.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

#include "bench_document.h"
#include "bench_server.h"

namespace {

// The True API's document creation on 127.0.0.1: reads the whole request and
// answers 201 with a new id.
class CreateServer
{
public:
    bool Start(const TestCertificate &certificate) { return m_server.Start(certificate); }
    quint16 Port() const { return m_server.Port(); }
    qint64 LastBodySize() const { return m_lastBody; }

private:
    std::atomic<int> m_count{0};
    std::atomic<qint64> m_lastBody{0};
    // Last, so it stops before the counters it writes go.
    BenchTlsServer m_server{[this](QByteArrayView body) {
        m_lastBody = body.size();
        return BenchReply{"201 Created", "text/plain", "doc-" + QByteArray::number(++m_count)};
    }};
};

struct Setup {
    QString document;
    QString contentPath, outPath, openssl;
    qint64 bytes = 0;
    BenchSigner rsa, gost;
    TSUZ_Form *form = nullptr;
    CreateServer *server = nullptr;
};
Setup g_setup;

// Median seconds per run.
struct Medians {
    double ours = 0, cms = 0;
};
Medians g_rsa, g_gost;

Medians &MediansOf(const BenchSigner *signer)
{
    return signer->gost ? g_gost : g_rsa;
}

// The certificate chosen in the window's hidden list signs what it sends, so
// each run picks its signer there and puts back the one from the settings.
class UseSigner
{
public:
    explicit UseSigner(const BenchSigner *signer) : m_saved(g_setup.form->TabSheet2->cmbThumbprint->currentText())
    {
        g_setup.form->TabSheet2->cmbThumbprint->setEditText(signer->thumbprint);
    }
    ~UseSigner() { g_setup.form->TabSheet2->cmbThumbprint->setEditText(m_saved); }

private:
    QString m_saved;
};

void BM_NewDocTrueApi(benchmark::State &state, const BenchSigner *signer)
{
    const UseSigner use(signer);
    RunTimes times;
    for (auto _ : state) {
        QString answer;
        int status = 0;
        const auto start = times.Start();
        g_setup.form->NewDocTrueApi(g_setup.document, QStringLiteral("LP_INTRODUCE_GOODS"), answer, status,
                                    QStringLiteral("lp"));
        times.Stop(start);
        if (status != 201) {
            state.SkipWithError(answer.toUtf8().constData());
            return;
        }
    }
    MediansOf(signer).ours = times.Median();
    state.counters["MB"] = double(g_setup.bytes) / 1e6;
    state.counters["envelopeMB"] = double(g_setup.server->LastBodySize()) / 1e6;
}

// The parts of the send: encoding, signature and envelope; then the POST alone.
void BM_SignAndWrap(benchmark::State &state, const BenchSigner *signer)
{
    const UseSigner use(signer);
    for (auto _ : state) {
        const QByteArray bytes = g_setup.document.toUtf8();
        const QByteArray envelope =
            TrueApiDocument(bytes, CreateSignOfBytes(*g_setup.form, bytes), QStringLiteral("LP_INTRODUCE_GOODS"));
        benchmark::DoNotOptimize(envelope.constData());
    }
}

void BM_PostEnvelope(benchmark::State &state)
{
    const QByteArray bytes = g_setup.document.toUtf8();
    WebRequest r;
    r.method = QStringLiteral("POST");
    r.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
    r.query = QStringLiteral("?pg=lp");
    r.keepAlive = 100;
    r.body = TrueApiDocument(bytes, CreateSignOfBytes(*g_setup.form, bytes), QStringLiteral("LP_INTRODUCE_GOODS"));
    for (auto _ : state) {
        if (SendRequest(r).status != 201) {
            state.SkipWithError("no 201");
            return;
        }
    }
}

void BM_OpensslCmsSign(benchmark::State &state, const BenchSigner *signer)
{
    MediansOf(signer).cms = TimeOpensslCmsSign(state, g_setup.openssl, *signer, g_setup.contentPath, g_setup.outPath);
}

BENCHMARK_CAPTURE(BM_NewDocTrueApi, rsa, &g_setup.rsa)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SignAndWrap, rsa, &g_setup.rsa)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostEnvelope)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpensslCmsSign, rsa, &g_setup.rsa)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_NewDocTrueApi, gost, &g_setup.gost)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SignAndWrap, gost, &g_setup.gost)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpensslCmsSign, gost, &g_setup.gost)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-send-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int codes = BenchCodeCount();
    const QByteArray content = QByteArray::fromStdString(MakeDocument(codes));
    g_setup.document = QString::fromUtf8(content);
    g_setup.bytes = content.size();
    g_setup.contentPath = home.filePath(QStringLiteral("body.json"));
    g_setup.outPath = home.filePath(QStringLiteral("body.sig"));
    g_setup.openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));

    // The server shows the test CA's certificate for 127.0.0.1; the settings trust that CA.
    CreateServer server;
    if (!AddSigners(home.path(), g_setup.rsa, g_setup.gost) || !WriteFile(g_setup.contentPath, content)
        || !server.Start(TestCa::Instance().Server())
        || !WriteFile(home.filePath(QStringLiteral("Korvana.ini")),
                      QStringLiteral("[Hosts]\r\nTrueApi=127.0.0.1:%1\r\nExtraCA=%2\r\n[CRPT]\r\nThumbPrint=%3\r\n")
                          .arg(server.Port())
                          .arg(QDir::toNativeSeparators(TestCa::Instance().CaPemPath()))
                          .arg(g_setup.rsa.thumbprint)
                          .toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    CurrentToken = QStringLiteral("bench-token");
    TSUZ_Form form;
    g_setup.form = &form;
    g_setup.server = &server;

    // A document is only ever sent after the sign-in, whose exchanges have
    // loaded the system CA list and the TLS library: one untimed send with
    // each key stands for it (and loads the gost engine).
    for (const BenchSigner *signer : {&g_setup.rsa, &g_setup.gost}) {
        const UseSigner use(signer);
        QString answer;
        int status = 0;
        form.NewDocTrueApi(g_setup.document, QStringLiteral("LP_INTRODUCE_GOODS"), answer, status,
                           QStringLiteral("lp"));
        if (status != 201) {
            std::fprintf(stderr, "the first send failed: %s\n", qPrintable(answer));
            return 1;
        }
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const QByteArray what = QStringLiteral("Document of %1 codes (%2 MB) signed and sent")
                                .arg(codes)
                                .arg(double(g_setup.bytes) / 1e6, 0, 'f', 1)
                                .toUtf8();
    PrintRatio((what + ", RSA-2048").constData(), "NewDocTrueApi", g_rsa.ours, g_rsa.cms);
    PrintGoal((what + ", GOST 2012-256").constData(), "NewDocTrueApi", g_gost.ours, "openssl cms -sign -engine gost",
              g_gost.cms, 1.5);
    return 0;
}
