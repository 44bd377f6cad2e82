// The card table over 100 000 listed cards: a title click on "Наименование" (sort, then
// renumber) next to `LC_ALL=C sort -t<TAB> -k3,3` of the same rows written in cp1251, and the
// "Черновик" status filter next to `LC_ALL=C awk` keeping (and renumbering) the rows whose
// detailed status holds it. Each side's best run counts; goal: within 1x of the tool.
//
// KORVANA_BENCH_CARDS sets another count (default 100000).
#include "catalogue/card_table_rules.h"
#include "catalogue/groups/lp/lp_descriptor.h"
#include "core/string_table.h"
#include "platform/cp1251.h"

#include "bench_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

const QString kDraft = QStringLiteral("Черновик");

QString g_rowsFile;
QString g_awkFile;
std::vector<QStringList> g_rows;

struct Side {
    double seconds = 0;
    size_t rows = 0;
    void Keep(double s, size_t n)
    {
        if (seconds == 0 || s < seconds)
            seconds = s;
        rows = n;
    }
};
Side g_sort, g_sortTool, g_filter, g_filterTool;

// The listed cards' titles of the clothing form.
const QStringList &Titles()
{
    return LpDescriptor().listColumns;
}

// Cards as a download lists them: names of clothing words in any order, some quoted.
void MakeRows(int count)
{
    const QStringList kinds{QStringLiteral("Брюки"),    QStringLiteral("Платье"),         QStringLiteral("Куртка"),
                            QStringLiteral("Футболка"), QStringLiteral("Ёлочная пижама"), QStringLiteral("Shirt"),
                            QStringLiteral("Шарф"),     QStringLiteral("Свитер")};
    const QStringList words{QStringLiteral("мужские"),  QStringLiteral("женское"), QStringLiteral("детская"),
                            QStringLiteral("\"Лето\""), QStringLiteral("зимняя"),  QStringLiteral("classic")};
    const QStringList brands{QStringLiteral("Север"), QStringLiteral("Юг"), QStringLiteral("R&D"),
                             QStringLiteral("Мода")};
    const struct {
        QString status;
        QString detail;
    } statuses[] = {
        {QStringLiteral("Опубликована"), QStringLiteral("Опубликована")},
        {kDraft, kDraft},
        {kDraft, QStringLiteral("Черновик, Требует изменений")},
        {QStringLiteral("Требует изменений"), QStringLiteral("Требует изменений")},
        {QStringLiteral("На модерации"), QStringLiteral("На модерации")},
        {QStringLiteral("Ожидает подписания"), QStringLiteral("Ожидает подписания")},
        {QStringLiteral("В архиве"), QStringLiteral("В архиве")},
    };
    std::mt19937 random(33);
    g_rows.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const auto &s = statuses[random() % std::size(statuses)];
        const QString name = kinds[int(random() % kinds.size())] + QLatin1Char(' ')
                             + words[int(random() % words.size())] + QLatin1Char(' ')
                             + QString::number(random() % 5000);
        g_rows.push_back(
            {QString::number(i), QString::number(4600000000000LL + i), name, brands[int(random() % brands.size())],
             s.status, s.detail,
             QStringLiteral("%1-4c1e-9b7a-%2").arg(random(), 8, 16, QLatin1Char('0')).arg(i, 12, 10, QLatin1Char('0')),
             QStringLiteral("%1.11.2026").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
             QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))});
    }
}

StringTable ListedTable()
{
    StringTable table(int(Titles().size()), int(g_rows.size()) + 1);
    table.ReserveRows(table.RowCount());
    table.SetRows(0, Titles());
    for (size_t r = 0; r < g_rows.size(); ++r)
        table.SetRows(int(r) + 1, g_rows[r]);
    return table;
}

bool WriteFiles()
{
    QByteArray text;
    for (const QStringList &row : g_rows)
        text += ToCp1251(row.join(QLatin1Char('\t'))) + '\n';
    QFile rows(g_rowsFile);
    if (!rows.open(QIODevice::WriteOnly) || rows.write(text) != text.size())
        return false;
    // The status as cp1251 bytes inside the program, so awk needs no locale.
    const QByteArray program =
        "BEGIN { FS = OFS = \"\\t\" } index($6, \"" + ToCp1251(kDraft) + "\") { $1 = ++n; print }\n";
    QFile awk(g_awkFile);
    return awk.open(QIODevice::WriteOnly) && awk.write(program) == program.size();
}

// A tool over the rows file, timed from its start to its end; the lines it wrote.
size_t RunTool(const QString &shellCommand, double &seconds)
{
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("ROWS"), g_rowsFile);
    env.insert(QStringLiteral("PROGRAM"), g_awkFile);
    shell.setProcessEnvironment(env);
    const auto start = Clock::now();
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), shellCommand});
    const bool ok = shell.waitForFinished(-1) && shell.exitCode() == 0;
    const QByteArray out = shell.readAllStandardOutput();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ok ? size_t(out.count('\n')) : 0;
}

void BM_SortByName(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        StringTable table = ListedTable();
        state.ResumeTiming();
        const auto start = Clock::now();
        nk::SortCardRows(table, nk::kListNameCol, true);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(table.RowCount());
        g_sort.Keep(seconds, size_t(table.RowCount() - 1));
    }
}

// A tool's runs: each timed from its start to its end, the best kept.
void ToolRuns(benchmark::State &state, const QString &shellCommand, Side &side)
{
    for (auto _ : state) {
        double seconds = 0;
        const size_t lines = RunTool(shellCommand, seconds);
        if (lines == 0)
            state.SkipWithError("the tool failed");
        side.Keep(seconds, lines);
    }
}

void BM_SortTool(benchmark::State &state)
{
    ToolRuns(state, QStringLiteral("sort -t \"$(printf '\\t')\" -k3,3 \"$ROWS\""), g_sortTool);
}

void BM_FilterDrafts(benchmark::State &state)
{
    const StringTable shadow = ListedTable();
    const StringTable titles(int(Titles().size()), 1);
    for (auto _ : state) {
        const auto start = Clock::now();
        const StringTable shown = nk::FilterListedCards(shadow, titles, kDraft);
        const nk::BulkActions actions = nk::BulkActionsOf(shown);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(actions.moderateAll);
        g_filter.Keep(seconds, size_t(shown.RowCount() - 1));
    }
}

void BM_FilterTool(benchmark::State &state)
{
    ToolRuns(state, QStringLiteral("awk -f \"$PROGRAM\" \"$ROWS\""), g_filterTool);
}

BENCHMARK(BM_SortByName)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortTool)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterDrafts)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterTool)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void Report(const char *what, const Side &ours, const char *tool, const Side &theirs)
{
    if (ours.seconds <= 0 || theirs.seconds <= 0)
        return;
    const double ratio = ours.seconds / theirs.seconds;
    std::printf("%s: %.1f ms (%zu rows); %s %.1f ms (%zu lines); %.2fx of the tool (goal within 1x): %s\n", what,
                ours.seconds * 1e3, ours.rows, tool, theirs.seconds * 1e3, theirs.rows, ratio,
                ratio <= 1.0 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    MakeRows(BenchCount("KORVANA_BENCH_CARDS", 100000));
    QTemporaryDir dir;
    g_rowsFile = dir.filePath(QStringLiteral("cards.tsv"));
    g_awkFile = dir.filePath(QStringLiteral("drafts.awk"));
    if (!dir.isValid() || !WriteFiles())
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("%zu listed cards\n", g_rows.size());
    Report("sort by name, renumbered", g_sort, "LC_ALL=C sort -t<TAB> -k3,3", g_sortTool);
    Report("\"Черновик\" filter", g_filter, "LC_ALL=C awk index($6)", g_filterTool);
    return 0;
}
