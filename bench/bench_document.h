#pragma once
// The document of many codes that the signing and sending benchmarks use, their
// signers, and the openssl commands they are measured against.
#include "bench_support.h"
#include "fake/test_ca.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// Codes shaped as tools/gen-codes --kind mix writes them: even ones
// 01 GTIN 21 serial(13) GS 91 key(4) GS 92 signature(44), odd ones
// 01 GTIN 21 serial(13) GS 93 key(4), spread over 50 GTINs.
inline std::string MakeDocument(int count)
{
    static const char kSerial[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"%&'*+-./_,:;=<>?";
    static const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static const char kHex[] = "0123456789ABCDEF";
    std::mt19937 rnd(1);
    auto run = [&rnd](const char *alphabet, size_t size, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[std::uniform_int_distribution<size_t>(0, size - 1)(rnd)];
        return s;
    };
    std::vector<std::string> gtins;
    for (int i = 0; i < 50; ++i) {
        std::string body = "0460" + run("0123456789", 10, 9);
        int sum = 0;
        for (size_t d = 0; d < body.size(); ++d)
            sum += (body[body.size() - 1 - d] - '0') * (d % 2 == 0 ? 3 : 1);
        gtins.push_back(body + char('0' + (10 - sum % 10) % 10));
    }
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        std::string code =
            "01" + gtins[size_t(i) % gtins.size()] + "21" + run(kSerial, sizeof kSerial - 1, 13) + '\x1d';
        if (i % 2)
            code += "93" + run(kBase64, 64, 4);
        else
            code += "91" + run(kHex, 16, 4) + '\x1d' + "92" + run(kBase64, 64, 44);
        products.push_back({{"uit_code", code}});
    }
    nlohmann::ordered_json doc = {
        {"description", {{"participantInn", "7701234567"}}},
        {"doc_id", "bench-0001"},
        {"doc_type", "LP_INTRODUCE_GOODS"},
        {"owner_inn", "7701234567"},
        {"products", products},
    };
    return doc.dump();
}

// KORVANA_BENCH_CODES, or 100 000 codes.
inline int BenchCodeCount()
{
    return BenchCount("KORVANA_BENCH_CODES", 100000);
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The run times of one benchmark's iterations. The comparisons use the median
// of each side: a single run held up by the machine moves it least.
class RunTimes
{
public:
    std::chrono::steady_clock::time_point Start() const { return std::chrono::steady_clock::now(); }
    void Stop(std::chrono::steady_clock::time_point start)
    {
        m_seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    double Median()
    {
        if (m_seconds.empty())
            return 0;
        std::sort(m_seconds.begin(), m_seconds.end());
        const size_t n = m_seconds.size();
        return n % 2 ? m_seconds[n / 2] : (m_seconds[n / 2 - 1] + m_seconds[n / 2]) / 2;
    }

private:
    std::vector<double> m_seconds;
};

// CPU seconds (user and system) of the child processes ended so far.
inline double ChildCpuSeconds()
{
#ifdef Q_OS_UNIX
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
#else
    return 0;
#endif
}

// A signer of the runs: its certificate and key in the program's store, and as
// separate files for the command.
struct BenchSigner {
    QString name; // "rsa", "gost"
    QString thumbprint, certPath, keyPath;
    bool gost = false;
};

// Puts the certificate with its key into the store folder beside the program
// as <name>.pem (the test CA's root beside it, so the chain travels as a real
// one does) and into <home>/<name>.crt and .key for the command.
inline bool AddSigner(const QString &home, const QString &name, const TestCertificate &c, bool gost, BenchSigner &out)
{
    out.name = name;
    out.gost = gost;
    out.thumbprint =
        QString::fromLatin1(QCryptographicHash::hash(c.CertDer(), QCryptographicHash::Sha1).toHex().toUpper());
    out.certPath = home + QLatin1Char('/') + name + QStringLiteral(".crt");
    out.keyPath = home + QLatin1Char('/') + name + QStringLiteral(".key");
    const QString store = home + QStringLiteral("/Certificates/");
    return QDir(home).mkpath(QStringLiteral("Certificates"))
           && WriteFile(store + QStringLiteral("root.cer"), TestCa::Instance().CaPem())
           && WriteFile(store + name + QStringLiteral(".pem"), c.CertPem() + c.KeyPem())
           && WriteFile(out.certPath, c.CertPem()) && WriteFile(out.keyPath, c.KeyPem());
}

// The RSA-2048 and the GOST R 34.10-2012 (256-bit) signers, issued by the test CA.
inline bool AddSigners(const QString &home, BenchSigner &rsa, BenchSigner &gost)
{
    CertificateRequest r;
    r.subject = {{QStringLiteral("CN"), QStringLiteral("Korvana bench RSA")}};
    CertificateRequest g;
    g.subject = {{QStringLiteral("CN"), QStringLiteral("Korvana bench GOST")}};
    return AddSigner(home, QStringLiteral("rsa"), TestCa::Instance().Issue(r), false, rsa)
           && AddSigner(home, QStringLiteral("gost"), TestCa::Instance().IssueGost(g), true, gost);
}

// `openssl cms -sign` of the content file with the signer's key, detached, the
// same certificates and attributes as the program's signature; the GOST key
// through the gost engine.
inline QStringList CmsSignArgs(const BenchSigner &signer, const QString &in, const QString &out)
{
    QStringList args{QStringLiteral("cms"),
                     QStringLiteral("-sign"),
                     QStringLiteral("-binary"),
                     QStringLiteral("-cades"),
                     QStringLiteral("-nosmimecap"),
                     QStringLiteral("-outform"),
                     QStringLiteral("DER"),
                     QStringLiteral("-signer"),
                     signer.certPath,
                     QStringLiteral("-inkey"),
                     signer.keyPath,
                     QStringLiteral("-certfile"),
                     TestCa::Instance().CaPemPath(),
                     QStringLiteral("-in"),
                     in,
                     QStringLiteral("-out"),
                     out};
    if (signer.gost)
        args << QStringLiteral("-engine") << QStringLiteral("gost") << QStringLiteral("-md")
             << QStringLiteral("md_gost12_256");
    return args;
}

// Whether `openssl cms -verify` accepts a detached DER signature of the content
// file, with the test CA as the trust anchor and the CAdES attribute checked.
// The command's output goes to `report`.
inline bool OpensslVerifies(const QString &openssl, const BenchSigner &signer, const QString &signaturePath,
                            const QString &contentPath, QString &report)
{
    QStringList args{QStringLiteral("cms"),      QStringLiteral("-verify"),
                     QStringLiteral("-binary"),  QStringLiteral("-cades"),
                     QStringLiteral("-inform"),  QStringLiteral("DER"),
                     QStringLiteral("-in"),      signaturePath,
                     QStringLiteral("-content"), contentPath,
                     QStringLiteral("-CAfile"),  TestCa::Instance().CaPemPath(),
                     QStringLiteral("-out"),     QProcess::nullDevice()};
    if (signer.gost)
        args << QStringLiteral("-engine") << QStringLiteral("gost");
    QProcess p;
    p.start(openssl, args);
    const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    report = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return ok;
}

} // namespace
