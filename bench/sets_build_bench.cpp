// 25 000 sets of 4 members built from 100 000 item codes (the matching, then the print list,
// its code table and its file), next to `LC_ALL=C sort` of the same item codes (a file, run from here,
// output thrown away). Goal: the build within 1x of sort. The two run alternately,
// KORVANA_BENCH_RUNS pairs (at least 5); the median paired ratio holds the goal.
//
// KORVANA_BENCH_SETS sets another count of sets (default 25000).
#include "aggregation/core/sets_body.h"
#include "core/string_table.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMembers = 4;
// Sets of 50 kinds, each of 4 products of their own.
constexpr int kKinds = 50;

QString g_file;
int g_sets = 0;
StringTable g_codes(3, 1); // the code table: number, item code, tail
int g_complete = 0;
qsizetype g_printed = 0;

// The 13 digits the catalogue gives for product p.
QString Gtin(int p)
{
    return QStringLiteral("46%1").arg(p, 11, 10, QLatin1Char('0'));
}

StringTable MakeSets()
{
    StringTable sets(sets::kFirstMember + kMembers, g_sets);
    for (int row = 0; row < g_sets; ++row) {
        QStringList cells = {QString::number(row + 1),
                             QStringLiteral("0104650000000999215%1").arg(row, 6, 10, QLatin1Char('0')),
                             QChar(0x1d) + QStringLiteral("93ab%1").arg(row % 100, 2, 10, QLatin1Char('0')),
                             sets::kSetStatus, QStringLiteral("Набор")};
        for (int m = 0; m < kMembers; ++m)
            cells << Gtin((row % kKinds) * kMembers + m);
        sets.SetRows(row, cells);
    }
    return sets;
}

// The item codes of every member of every set, in shuffled order, into the code table and a file.
bool MakeItems()
{
    QStringList items;
    items.reserve(qsizetype(g_sets) * kMembers);
    for (int row = 0; row < g_sets; ++row)
        for (int m = 0; m < kMembers; ++m)
            items << QStringLiteral("010") + Gtin((row % kKinds) * kMembers + m) + QStringLiteral("215")
                         + QStringLiteral("%1").arg(row * kMembers + m, 12, 36, QLatin1Char('0'));
    std::mt19937 random(7);
    std::shuffle(items.begin(), items.end(), random);
    g_codes = StringTable(3, int(items.size()));
    QByteArray bytes;
    for (int i = 0; i < items.size(); ++i) {
        const QString tail = QChar(0x1d) + QStringLiteral("93") + items[i].right(4);
        g_codes.SetRows(i, {QString::number(i + 1), items[i], tail});
        bytes += (items[i] + tail).toUtf8() + "\r\n";
    }
    QFile f(g_file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One build of the sets and their print list from a fresh set table; its seconds.
std::optional<double> BuildSets()
{
    StringTable sets = MakeSets();
    const auto start = Clock::now();
    const sets::SetMatching matching = sets::MatchSets(sets, g_codes);
    const sets::SetPrintList list = sets::BuildPrintList(sets, g_codes, &matching);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(list.file.data());
    g_complete = matching.complete;
    g_printed = list.entries;
    return seconds;
}

std::optional<double> Sort()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return TimedToolRun(QStringLiteral("sort"), {g_file}, QString(), QProcess::nullDevice(), env);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    g_sets = BenchCount("KORVANA_BENCH_SETS", 25000);
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("items.txt"));
    if (!dir.isValid() || !MakeItems())
        return 1;

    const PairedRuns paired = RunPaired("sets build vs sort", BuildSets, Sort);
    ReportGoal(QStringLiteral("%1 sets of %2 from %3 item codes: %4 complete, %5 print-list lines; MatchSets+"
                              "BuildPrintList vs LC_ALL=C sort")
                   .arg(g_sets)
                   .arg(kMembers)
                   .arg(g_codes.RowCount())
                   .arg(g_complete)
                   .arg(static_cast<long long>(g_printed))
                   .toStdString(),
               paired, 1.0, CommandLine(QStringLiteral("sort"), {g_file}, "LC_ALL=C") + " > /dev/null");
    return paired.ok ? 0 : 1;
}
