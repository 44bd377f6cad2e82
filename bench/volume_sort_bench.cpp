// "Преобразовать для ОСУ": a million codes of the code table counted per GTIN, next to
// `cut -c3-16 | LC_ALL=C sort | uniq -c` of the same lines (run from here, output kept to
// compare the number of GTINs). The two run alternately, KORVANA_BENCH_RUNS pairs (at least
// 5). Goal: the median paired ratio within 1x of the pipeline.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "core/string_table.h"
#include "documents/core/volume_sort_body.h"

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

std::optional<double> CodesToGtinCounts()
{
    const StringTable table = LoadTable();
    const auto start = Clock::now();
    const std::vector<documents::GtinCount> counts = documents::CodeGtinCounts(table, 1);
    const StringTable grid = documents::CountsGrid(counts);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(grid.RowCount());
    g_figures.ourGtins = counts.size();
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 1000000);
    QTemporaryDir dir;
    g_codeFile = dir.filePath(QStringLiteral("codes.csv"));
    if (!dir.isValid() || !MakeCodeFile(g_codeFile, count))
        return 1;

    const PairedRuns paired = RunPaired("GTIN counts vs cut | sort | uniq -c", CodesToGtinCounts,
                                        [] { return CutSortUniqSide(g_codeFile, g_figures.pipelineGtins); });
    ReportGoal(QStringLiteral("%1 codes: GTIN counts (%2 GTINs) vs cut | LC_ALL=C sort | uniq -c (%3 GTINs)")
                   .arg(g_lines.size())
                   .arg(g_figures.ourGtins)
                   .arg(g_figures.pipelineGtins)
                   .toStdString(),
               paired, 1.0, CutSortUniqCommand(g_codeFile));
    return paired.ok && g_figures.ourGtins == g_figures.pipelineGtins ? 0 : 1;
}
