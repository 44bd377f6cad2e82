// The code table's sort by the code column and its duplicate scan over a million codes,
// next to `LC_ALL=C sort -u` of the same lines (run from here, output thrown away). Goal:
// sort plus scan within 2x of sort -u.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "codes/duplicates.h"
#include "core/string_table.h"

#include "bench_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QString g_codeFile;
std::vector<QByteArray> g_lines;

struct Figures {
    double sortSeconds = 0;
    double scanSeconds = 0;
    double sortUSeconds = 0;
    int repeats = -1;
};
Figures g_figures;

bool MakeCodeFile(const QString &path, int count)
{
    if (!RunGenCodes(path, count))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype stop = end;
        if (stop > start && all[stop - 1] == '\r')
            --stop;
        if (stop > start)
            g_lines.push_back(all.mid(start, stop - start));
        start = end + 1;
    }
    return !g_lines.empty();
}

// As the code import fills the table: the number, the code up to the first GS, the GS
// and the rest.
StringTable LoadTable()
{
    const int n = int(g_lines.size());
    StringTable table(3, n);
    table.ReserveRows(n);
    for (int r = 0; r < n; ++r) {
        const QByteArray &line = g_lines[size_t(r)];
        const qsizetype gs = line.indexOf('\x1d');
        table.SetRows(r, {QString::number(r + 1), QString::fromLatin1(gs < 0 ? line : line.left(gs)),
                          gs < 0 ? QString() : QString::fromLatin1(line.mid(gs))});
    }
    return table;
}

void BM_SortAndDuplicateScan(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        StringTable table = LoadTable();
        state.ResumeTiming();

        const auto start = Clock::now();
        table.SortRows(1);
        const auto sorted = Clock::now();
        const RepeatScan scan = FindRepeats(table, 1, false, {});
        const auto scanned = Clock::now();
        benchmark::DoNotOptimize(scan.repeats);

        g_figures.sortSeconds = std::chrono::duration<double>(sorted - start).count();
        g_figures.scanSeconds = std::chrono::duration<double>(scanned - sorted).count();
        g_figures.repeats = scan.repeats;
    }
    state.counters["codes"] = double(g_lines.size());
    state.counters["sort_ms"] = g_figures.sortSeconds * 1e3;
    state.counters["scan_ms"] = g_figures.scanSeconds * 1e3;
}

void BM_SortU(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess sort;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        sort.setProcessEnvironment(env);
        sort.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        sort.start(QStringLiteral("sort"), {QStringLiteral("-u"), g_codeFile});
        const bool ok = sort.waitForFinished(-1) && sort.exitCode() == 0;
        const auto end = Clock::now();
        if (!ok)
            state.SkipWithError("sort -u failed");
        g_figures.sortUSeconds = std::chrono::duration<double>(end - start).count();
    }
    state.counters["codes"] = double(g_lines.size());
}

BENCHMARK(BM_SortAndDuplicateScan)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortU)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 1000000);
    QTemporaryDir dir;
    g_codeFile = dir.filePath(QStringLiteral("codes.csv"));
    if (!dir.isValid() || !MakeCodeFile(g_codeFile, count))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_figures.sortUSeconds > 0 && g_figures.repeats >= 0) {
        const double ours = g_figures.sortSeconds + g_figures.scanSeconds;
        const double ratio = ours / g_figures.sortUSeconds;
        std::printf("%zu codes: sort by code %.0f ms + duplicate scan %.0f ms (%d repeats) = %.0f ms; "
                    "LC_ALL=C sort -u %.0f ms; %.2fx of sort -u (goal within 2x): %s\n",
                    g_lines.size(), g_figures.sortSeconds * 1e3, g_figures.scanSeconds * 1e3, g_figures.repeats,
                    ours * 1e3, g_figures.sortUSeconds * 1e3, ratio, ratio <= 2.0 ? "met" : "NOT met");
    }
    return 0;
}
