// "Преобразовать для ОСУ": a million codes of the code table counted per GTIN, next to
// `cut -c3-16 | LC_ALL=C sort | uniq -c` of the same lines (run from here, output kept to
// compare the number of GTINs). Goal: within 1x of the pipeline.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "core/string_table.h"
#include "documents/volume_sort_body.h"

#include "bench_support.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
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
    double oursSeconds = 0;
    double pipelineSeconds = 0;
    size_t ourGtins = 0;
    size_t pipelineGtins = 0;
};
Figures g_figures;

bool MakeCodeFile(const QString &path, int count)
{
    if (!RunGenCodes(path, count))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            g_lines.push_back(line.endsWith('\r') ? line.chopped(1) : line);
    return !g_lines.empty();
}

// The code column as the code import leaves it: each code up to its first GS.
StringTable LoadTable()
{
    const int n = int(g_lines.size());
    StringTable table(2, n);
    table.ReserveRows(n);
    for (int r = 0; r < n; ++r) {
        const QByteArrayView line(g_lines[size_t(r)]);
        const qsizetype gs = line.indexOf('\x1d');
        const QByteArrayView cells[] = {QByteArrayView(), gs < 0 ? line : line.first(gs)};
        table.SetRowUtf8(r, cells, 2);
    }
    return table;
}

void BM_CodesToGtinCounts(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const StringTable table = LoadTable();
        state.ResumeTiming();
        const auto start = Clock::now();
        const std::vector<documents::GtinCount> counts = documents::CodeGtinCounts(table, 1);
        const StringTable grid = documents::CountsGrid(counts);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(grid.RowCount());
        const double seconds = std::chrono::duration<double>(end - start).count();
        if (g_figures.oursSeconds == 0 || seconds < g_figures.oursSeconds)
            g_figures.oursSeconds = seconds;
        g_figures.ourGtins = counts.size();
    }
    state.counters["codes"] = double(g_lines.size());
}

void BM_CutSortUniq(benchmark::State &state)
{
    for (auto _ : state) {
        const CutSortUniqRun run = RunCutSortUniq(g_codeFile);
        if (!run.ok)
            state.SkipWithError("cut | sort | uniq -c failed");
        if (g_figures.pipelineSeconds == 0 || run.seconds < g_figures.pipelineSeconds)
            g_figures.pipelineSeconds = run.seconds;
        g_figures.pipelineGtins = run.lines;
    }
    state.counters["codes"] = double(g_lines.size());
}

BENCHMARK(BM_CodesToGtinCounts)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CutSortUniq)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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

    if (g_figures.pipelineSeconds > 0 && g_figures.oursSeconds > 0) {
        const double ratio = g_figures.oursSeconds / g_figures.pipelineSeconds;
        std::printf("%zu codes: GTIN counts %.0f ms (%zu GTINs); cut | LC_ALL=C sort | uniq -c %.0f ms (%zu GTINs); "
                    "%.2fx of the pipeline (goal within 1x): %s\n",
                    g_lines.size(), g_figures.oursSeconds * 1e3, g_figures.ourGtins, g_figures.pipelineSeconds * 1e3,
                    g_figures.pipelineGtins, ratio, ratio <= 1.0 ? "met" : "NOT met");
    }
    return 0;
}
