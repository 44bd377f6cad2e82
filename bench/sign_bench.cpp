// Detached CAdES-BES of a 100 000-code document body (about 8 MB of JSON, RSA-2048
// key): CadesSign against `openssl cms -sign` on the same bytes, run in the same
// process run. Goal: CadesSign within 1.5x of the command.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "platform/cades.h"
#include "platform/cert_store.h"
#include "platform/program_dir.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench_document.h"

namespace {

struct Setup {
    QString certPath, keyPath, contentPath, outPath, thumbprint, openssl;
    QByteArray content;
};
Setup *g_setup = nullptr;

QByteArray Pem(int (*write)(BIO *, const void *), const void *object)
{
    BIO *bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

// A self-signed RSA-2048 signer in the default store beside the program, and the
// same certificate and key as separate files for the command.
bool MakeSigner(const QString &home, Setup &s)
{
    EVP_PKEY *key = EVP_RSA_gen(2048);
    X509 *x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 20240115);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>("Korvana bench"), -1, -1, 0);
    X509_set_issuer_name(x, X509_get_subject_name(x));
    X509_set_pubkey(x, key);
    const bool signedOk = key && X509_sign(x, key, EVP_sha256()) > 0;

    const QByteArray cert = Pem([](BIO *b, const void *o) { return PEM_write_bio_X509(b, static_cast<X509 *>(const_cast<void *>(o))); }, x);
    const QByteArray keyPem = Pem([](BIO *b, const void *o) {
        return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY *>(const_cast<void *>(o)), nullptr, nullptr, 0, nullptr, nullptr);
    }, key);
    unsigned char *der = nullptr;
    const int derLen = i2d_X509(x, &der);
    s.thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(der), derLen), QCryptographicHash::Sha1).toHex().toUpper());
    OPENSSL_free(der);
    X509_free(x);
    EVP_PKEY_free(key);

    s.certPath = home + QStringLiteral("/cert.pem");
    s.keyPath = home + QStringLiteral("/key.pem");
    return signedOk && QDir(home).mkpath(QStringLiteral("Certificates"))
           && WriteFile(home + QStringLiteral("/Certificates/signer.pem"), cert + keyPem)
           && WriteFile(s.certPath, cert) && WriteFile(s.keyPath, keyPem);
}

double g_ours = 0, g_cli = 0; // median seconds per signature

void BM_CadesSign(benchmark::State &state)
{
    QString signature, error;
    RunTimes times;
    for (auto _ : state) {
        const auto start = times.Start();
        const CadesResult r = CadesSign(g_setup->thumbprint, g_setup->content, true, QString(), signature, error);
        times.Stop(start);
        if (r != CadesResult::Ok) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    g_ours = times.Median();
    state.counters["MB"] = g_setup->content.size() / 1e6;
}

void BM_OpensslCmsSign(benchmark::State &state)
{
    g_cli = TimeOpensslCmsSign(state, g_setup->openssl, g_setup->certPath, g_setup->keyPath, g_setup->contentPath,
                               g_setup->outPath);
}

BENCHMARK(BM_CadesSign)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpensslCmsSign)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-sign-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int codes = BenchCodeCount();
    Setup setup;
    setup.content = QByteArray::fromStdString(MakeDocument(codes));
    setup.contentPath = home.filePath(QStringLiteral("body.json"));
    setup.outPath = home.filePath(QStringLiteral("body.sig"));
    setup.openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (!MakeSigner(home.path(), setup) || !WriteFile(setup.contentPath, setup.content)) {
        std::fprintf(stderr, "cannot set up the signer\n");
        return 1;
    }
    g_setup = &setup;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    PrintRatio(QStringLiteral("Detached signature of %1 codes (%2 MB)")
                   .arg(codes)
                   .arg(double(setup.content.size()) / 1e6, 0, 'f', 1)
                   .toUtf8()
                   .constData(),
               "CadesSign", g_ours, g_cli);
    return 0;
}
