// The code table's sort by the code column and its duplicate scan over a million codes,
// next to `LC_ALL=C sort -u` of the same lines (run from here, output thrown away). The two
// run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio of
// sort plus scan within 1x of sort -u.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "codes/core/duplicates.h"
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

std::optional<double> SortAndDuplicateScan()
{
    StringTable table = LoadTable();
    const auto start = Clock::now();
    table.SortRows(1);
    const auto sorted = Clock::now();
    const RepeatScan scan = FindRepeats(table, 1, false, {});
    const auto scanned = Clock::now();
    benchmark::DoNotOptimize(scan.repeats);
    g_figures.sortSeconds = std::chrono::duration<double>(sorted - start).count();
    g_figures.scanSeconds = std::chrono::duration<double>(scanned - sorted).count();
    g_figures.repeats = scan.repeats;
    return std::chrono::duration<double>(scanned - start).count();
}

std::optional<double> SortU()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return TimedToolRun(QStringLiteral("sort"), {QStringLiteral("-u"), g_codeFile}, QString(), QProcess::nullDevice(),
                        env);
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

    const PairedRuns paired = RunPaired("sort + duplicate scan vs sort -u", SortAndDuplicateScan, SortU);
    ReportGoal(QStringLiteral("%1 codes: sort by code + duplicate scan (%2 repeats) vs LC_ALL=C sort -u")
                   .arg(g_lines.size())
                   .arg(g_figures.repeats)
                   .toStdString(),
               paired, 1.0,
               CommandLine(QStringLiteral("sort"), {QStringLiteral("-u"), g_codeFile}, "LC_ALL=C") + " > /dev/null");
    std::printf("  of the program's last run: sort by code %.0f ms, duplicate scan %.0f ms\n",
                g_figures.sortSeconds * 1e3, g_figures.scanSeconds * 1e3);
    return paired.ok ? 0 : 1;
}
