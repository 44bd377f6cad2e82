#pragma once
// The document of many codes that the signing and sending benchmarks use.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace {

// Codes shaped as tools/gen-codes --kind mix writes them: even ones
// 01 GTIN 21 serial(13) GS 91 key(4) GS 92 signature(44), odd ones
// 01 GTIN 21 serial(13) GS 93 key(4), spread over 50 GTINs.
inline std::string MakeDocument(int count)
{
    static const char kSerial[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"%&'*+-./_,:;=<>?";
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
        std::string code = "01" + gtins[size_t(i) % gtins.size()] + "21" + run(kSerial, sizeof kSerial - 1, 13) + '\x1d';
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

// Points the program at a fresh folder for this run; false when none could be made.
inline bool UseProgramHome(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    qputenv("KORVANA_HOME", QFile::encodeName(home.path()));
    return true;
}

// KORVANA_BENCH_CODES, or 100 000 codes.
inline int BenchCodeCount()
{
    const char *env = std::getenv("KORVANA_BENCH_CODES");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 100000;
}

// The closing line: the program's median against the command's, and the 1.5x goal.
inline void PrintRatio(const char *what, const char *ours, double oursSeconds, double cliSeconds)
{
    if (oursSeconds <= 0 || cliSeconds <= 0)
        return;
    const double ratio = oursSeconds / cliSeconds;
    std::printf("%s: %s %.1f ms, openssl cms -sign %.1f ms (medians), ratio %.2f (goal <= 1.5): %s\n", what, ours,
                oursSeconds * 1e3, cliSeconds * 1e3, ratio, ratio <= 1.5 ? "met" : "NOT met");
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

// Median seconds of `openssl cms -sign` over the benchmark's iterations: the
// reference the program's own signing is measured against. 0 when it can't run.
inline double TimeOpensslCmsSign(benchmark::State &state, const QString &openssl, const QString &cert,
                                 const QString &key, const QString &in, const QString &out)
{
    if (openssl.isEmpty()) {
        state.SkipWithError("openssl not found");
        return 0;
    }
    const QStringList args{QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"),
                           QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-signer"),
                           cert, QStringLiteral("-inkey"), key, QStringLiteral("-in"), in,
                           QStringLiteral("-out"), out};
    RunTimes times;
    for (auto _ : state) {
        const auto start = times.Start();
        QProcess p;
        p.start(openssl, args);
        const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        times.Stop(start);
        if (!ok) {
            state.SkipWithError(p.readAllStandardError().constData());
            return 0;
        }
    }
    return times.Median();
}

} // namespace
