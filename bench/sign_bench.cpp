// Detached CAdES-BES of a 100 000-code document body (about 8.5 MB of JSON),
// made by CadesSign with an RSA-2048 key and with a GOST R 34.10-2012 (256-bit)
// key, next to openssl commands on the same bytes, each pair run alternately (20 pairs, or
// KORVANA_BENCH_RUNS when more). Goals, held by the median paired ratio:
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

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_document.h"

namespace {

struct Setup {
    QString contentPath, outPath, openssl;
    QByteArray content;
    BenchSigner rsa, gost;
};
Setup g_setup;

std::optional<double> SignOnce(const BenchSigner &signer)
{
    QString signature, error;
    CadesResult r = CadesResult::Ok;
    const std::optional<double> seconds =
        TimedRun([&] { r = CadesSign(signer.thumbprint, g_setup.content, true, QString(), signature, error); });
    if (r != CadesResult::Ok) {
        std::fprintf(stderr, "CadesSign failed: %s\n", qPrintable(error));
        return std::nullopt;
    }
    return seconds;
}

std::optional<double> Openssl(const QStringList &args)
{
    return TimedToolRun(g_setup.openssl, args, QString(), QProcess::nullDevice());
}

// The digest alone, as a command: what a detached signature can't go below.
QStringList DgstArgs()
{
    return {
        QStringLiteral("dgst"),    QStringLiteral("-engine"), QStringLiteral("gost"), QStringLiteral("-md_gost12_256"),
        QStringLiteral("-binary"), QStringLiteral("-out"),    g_setup.outPath,        g_setup.contentPath};
}

// The same digest in this process, with no command to start: the hash itself; median seconds.
double Streebog256(int runs)
{
    QString error;
    const EVP_MD *md = EnsureGostEngine(&error) ? EVP_get_digestbynid(NID_id_GostR3411_2012_256) : nullptr;
    if (!md)
        return 0;
    std::vector<double> times;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    for (int i = 0; i < runs; ++i) {
        times.push_back(*TimedRun([&] {
            EVP_Digest(g_setup.content.constData(), size_t(g_setup.content.size()), digest, &len, md, nullptr);
        }));
        benchmark::DoNotOptimize(digest);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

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

    const int runs = 20;
    const std::string what = QStringLiteral("Detached signature of %1 codes (%2 MB)")
                                 .arg(codes)
                                 .arg(double(g_setup.content.size()) / 1e6, 0, 'f', 1)
                                 .toStdString();
    const QStringList rsaCms = CmsSignArgs(g_setup.rsa, g_setup.contentPath, g_setup.outPath);
    const PairedRuns rsa = RunPaired(
        "RSA CadesSign vs openssl cms -sign", [] { return SignOnce(g_setup.rsa); }, [&] { return Openssl(rsaCms); },
        runs);
    ReportGoal(what + ", RSA-2048: CadesSign vs openssl cms -sign", rsa, 1.5, CommandLine(g_setup.openssl, rsaCms));
    const PairedRuns dgst = RunPaired(
        "GOST CadesSign vs openssl dgst", [] { return SignOnce(g_setup.gost); }, [] { return Openssl(DgstArgs()); },
        runs);
    ReportGoal(what + ", GOST 2012-256: CadesSign vs openssl dgst -md_gost12_256", dgst, 1.1,
               CommandLine(g_setup.openssl, DgstArgs()));
    const QStringList gostCms = CmsSignArgs(g_setup.gost, g_setup.contentPath, g_setup.outPath);
    const PairedRuns gost = RunPaired(
        "GOST CadesSign vs openssl cms -sign", [] { return SignOnce(g_setup.gost); }, [&] { return Openssl(gostCms); },
        runs);
    ReportGoal(what + ", GOST 2012-256: CadesSign vs openssl cms -sign -engine gost", gost, 1.5,
               CommandLine(g_setup.openssl, gostCms));
    const double streebog = Streebog256(runs);
    if (gost.ok && streebog > 0)
        std::printf("Streebog-256 of the same bytes in this process: %.1f ms (median), %.0f%% of CadesSign\n",
                    streebog * 1e3, 100 * streebog / gost.MedianProgram());
    return rsa.ok && dgst.ok && gost.ok ? 0 : 1;
}
