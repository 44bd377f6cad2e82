// A new outgoing УПД from a million codes of the code table: the goods lines per GTIN with
// their quantities, the card settings read and the names taken from the participant's GTIN
// list, next to `cut -c3-16 | LC_ALL=C sort | uniq -c` of the same lines (run from here,
// output kept to compare the number of GTINs). The two run alternately, KORVANA_BENCH_RUNS
// pairs (at least 5). Goal: the median paired ratio within 1x of the pipeline.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "core/string_table.h"
#include "edo/core/new_upd_body.h"
#include "edo/core/upd_columns.h"
#include "platform/ini_file.h"

#include "bench_support.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QString g_codeFile;
QString g_cardFile;
std::vector<QByteArray> g_lines;
QList<QStringList> g_gtinList; // the participant's GTIN list, split: a title line, then one line per GTIN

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
    QSet<QByteArray> gtins;
    for (const QByteArray &line : g_lines)
        gtins.insert(line.mid(2, 14));
    g_gtinList << QStringList{QStringLiteral("№"), QStringLiteral("GTIN"), QStringLiteral("Наименование")};
    for (const QByteArray &gtin : gtins)
        g_gtinList << QStringList{QString::number(g_gtinList.size()), QString::fromLatin1(gtin),
                                  QStringLiteral("Товар \"%1\"").arg(g_gtinList.size())};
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

std::optional<double> NewUpdFromCodes()
{
    const StringTable table = LoadTable();
    const auto start = Clock::now();
    const std::vector<upd::CodeGroup> groups = upd::CodeGroups(table);
    StringTable grid = upd::GroupRows(groups, QLatin1Char(','));
    TIniFile cards(g_cardFile);
    upd::FillFromCardIni(grid, cards, QStringLiteral("без НДС"), false, QLatin1Char(','));
    upd::FillNamesFromGtinList(grid, g_gtinList);
    upd::FinishRows(grid);
    const auto end = Clock::now();
    if (grid.RowCount() > 1 && upd::NameMissing(grid, 1)) {
        std::fprintf(stderr, "a line without a name\n");
        return std::nullopt;
    }
    benchmark::DoNotOptimize(grid.RowCount());
    g_figures.ourGtins = groups.size();
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 1000000);
    QTemporaryDir dir;
    g_codeFile = dir.filePath(QStringLiteral("codes.csv"));
    g_cardFile = dir.filePath(QStringLiteral("Gtin_milk_7700000000.ini"));
    if (!dir.isValid() || !MakeCodeFile(g_codeFile, count))
        return 1;

    const PairedRuns paired = RunPaired("new УПД lines vs cut | sort | uniq -c", NewUpdFromCodes,
                                        [] { return CutSortUniqSide(g_codeFile, g_figures.pipelineGtins); });
    ReportGoal(QStringLiteral("%1 codes: new УПД lines (%2 lines) vs cut | LC_ALL=C sort | uniq -c (%3 GTINs)")
                   .arg(g_lines.size())
                   .arg(g_figures.ourGtins)
                   .arg(g_figures.pipelineGtins)
                   .toStdString(),
               paired, 1.0, CutSortUniqCommand(g_codeFile));
    return paired.ok ? 0 : 1;
}
