// Detached CAdES-BES of a 100 000-code document body (about 8.5 MB of JSON),
// made by CadesSign with an RSA-2048 key and with a GOST R 34.10-2012 (256-bit)
// key, next to openssl commands on the same bytes in the same run. Goals:
//   RSA:  CadesSign within 1.5x of `openssl cms -sign`;
//   GOST: CadesSign within 1.1x of `openssl dgst -engine gost -md_gost12_256`
//         alone: hashing the content is the floor of a detached signature.
// `openssl cms -sign -engine gost` and the Streebog hash in this process are
// shown beside them. Before timing, `openssl cms -verify` checks one signature
// of each key.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "platform/cades.h"
#include "platform/cert_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/objects.h>

#include <cstdio>

#include "bench_document.h"

namespace {

struct Setup {
    QString contentPath, outPath, openssl;
    QByteArray content;
    BenchSigner rsa, gost;
};
Setup g_setup;

// Median seconds per run.
struct Medians {
    double ours = 0, cms = 0;
};
Medians g_rsa, g_gost;
double g_dgst = 0, g_streebog = 0;

Medians &MediansOf(const BenchSigner *signer)
{
    return signer->gost ? g_gost : g_rsa;
}

void BM_CadesSign(benchmark::State &state, const BenchSigner *signer)
{
    QString signature, error;
    RunTimes times;
    for (auto _ : state) {
        const auto start = times.Start();
        const CadesResult r = CadesSign(signer->thumbprint, g_setup.content, true, QString(), signature, error);
        times.Stop(start);
        if (r != CadesResult::Ok) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    MediansOf(signer).ours = times.Median();
    state.counters["MB"] = g_setup.content.size() / 1e6;
}

void BM_OpensslCmsSign(benchmark::State &state, const BenchSigner *signer)
{
    MediansOf(signer).cms = TimeOpensslCmsSign(state, g_setup.openssl, *signer, g_setup.contentPath, g_setup.outPath);
}

// The digest alone, as a command: what a detached signature can't go below.
void BM_OpensslDgstGost(benchmark::State &state)
{
    g_dgst = TimeOpenssl(state, g_setup.openssl,
                         {QStringLiteral("dgst"), QStringLiteral("-engine"), QStringLiteral("gost"),
                          QStringLiteral("-md_gost12_256"), QStringLiteral("-binary"), QStringLiteral("-out"),
                          g_setup.outPath, g_setup.contentPath});
}

// The same digest in this process, with no command to start: the hash itself.
void BM_Streebog256(benchmark::State &state)
{
    QString error;
    const EVP_MD *md = EnsureGostEngine(&error) ? EVP_get_digestbynid(NID_id_GostR3411_2012_256) : nullptr;
    if (!md) {
        state.SkipWithError("no GOST R 34.11-2012 digest");
        return;
    }
    RunTimes times;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    for (auto _ : state) {
        const auto start = times.Start();
        EVP_Digest(g_setup.content.constData(), size_t(g_setup.content.size()), digest, &len, md, nullptr);
        times.Stop(start);
        benchmark::DoNotOptimize(digest);
    }
    g_streebog = times.Median();
}

BENCHMARK_CAPTURE(BM_CadesSign, rsa, &g_setup.rsa)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpensslCmsSign, rsa, &g_setup.rsa)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CadesSign, gost, &g_setup.gost)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpensslCmsSign, gost, &g_setup.gost)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpensslDgstGost)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Streebog256)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// One signature of the signer, checked by `openssl cms -verify` against the content file.
bool SignatureVerifies(const QString &home, const BenchSigner &signer)
{
    QString signature, error, report;
    const QString path = home + QStringLiteral("/check-") + signer.name + QStringLiteral(".sig");
    const bool ok = CadesSign(signer.thumbprint, g_setup.content, true, QString(), signature, error) == CadesResult::Ok
                    && WriteFile(path, QByteArray::fromBase64(signature.toLatin1()))
                    && OpensslVerifies(g_setup.openssl, signer, path, g_setup.contentPath, report);
    std::printf("openssl cms -verify of CadesSign's %s signature: %s\n", qPrintable(signer.name),
                ok ? "ok" : qPrintable(QStringLiteral("FAILED ") + error + QLatin1Char(' ') + report));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-sign-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int codes = BenchCodeCount();
    g_setup.content = QByteArray::fromStdString(MakeDocument(codes));
    g_setup.contentPath = home.filePath(QStringLiteral("body.json"));
    g_setup.outPath = home.filePath(QStringLiteral("body.sig"));
    g_setup.openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (!AddSigners(home.path(), g_setup.rsa, g_setup.gost) || !WriteFile(g_setup.contentPath, g_setup.content)) {
        std::fprintf(stderr, "cannot set up the signers\n");
        return 1;
    }
    if (!SignatureVerifies(home.path(), g_setup.rsa) || !SignatureVerifies(home.path(), g_setup.gost))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const QByteArray what = QStringLiteral("Detached signature of %1 codes (%2 MB)")
                                .arg(codes)
                                .arg(double(g_setup.content.size()) / 1e6, 0, 'f', 1)
                                .toUtf8();
    PrintRatio((what + ", RSA-2048").constData(), "CadesSign", g_rsa.ours, g_rsa.cms);
    PrintGoal((what + ", GOST 2012-256").constData(), "CadesSign", g_gost.ours, "openssl dgst -md_gost12_256", g_dgst,
              1.1);
    PrintGoal((what + ", GOST 2012-256").constData(), "CadesSign", g_gost.ours, "openssl cms -sign -engine gost",
              g_gost.cms, 1.5);
    if (g_gost.ours > 0 && g_streebog > 0)
        std::printf("Streebog-256 of the same bytes in this process: %.1f ms (median), %.0f%% of CadesSign\n",
                    g_streebog * 1e3, 100 * g_streebog / g_gost.ours);
    return 0;
}
