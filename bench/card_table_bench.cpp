// The card table over 100 000 listed cards: a title click on "Наименование" (sort, then
// renumber) next to `LC_ALL=C sort -t<TAB> -k3,3` of the same rows written in cp1251, and the
// "Черновик" status filter next to `LC_ALL=C awk` keeping (and renumbering) the rows whose
// detailed status holds it. The sides run alternately, KORVANA_BENCH_RUNS pairs (at least 5); goal: the
// median paired ratio within 1x of the tool.
//
// KORVANA_BENCH_CARDS sets another count (default 100000).
#include "catalogue/core/card_table_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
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

// The rows (or lines) each side gave in its last run.
struct Side {
    size_t rows = 0;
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

const char kSortCommand[] = "sort -t \"$(printf '\\t')\" -k3,3 \"$ROWS\"";
const char kFilterCommand[] = "awk -f \"$PROGRAM\" \"$ROWS\"";

// A tool over the rows file, timed from its start to its end; the lines it wrote go to `side`.
std::optional<double> RunTool(const char *shellCommand, Side &side)
{
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("ROWS"), g_rowsFile);
    env.insert(QStringLiteral("PROGRAM"), g_awkFile);
    shell.setProcessEnvironment(env);
    const auto start = Clock::now();
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(shellCommand)});
    const bool ok = shell.waitForFinished(-1) && shell.exitCode() == 0;
    const QByteArray out = shell.readAllStandardOutput();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    side.rows = size_t(out.count('\n'));
    if (!ok || side.rows == 0)
        return std::nullopt;
    return seconds;
}

// The tool's command as a reader can run it.
std::string ToolCommand(const char *shellCommand)
{
    return "ROWS=" + ShellCommand({g_rowsFile.toStdString()}) + " PROGRAM=" + ShellCommand({g_awkFile.toStdString()})
           + " LC_ALL=C sh -c " + ShellCommand({shellCommand});
}

std::optional<double> SortByName()
{
    StringTable table = ListedTable();
    const auto start = Clock::now();
    nk::SortCardRows(table, nk::kListNameCol, true);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(table.RowCount());
    g_sort.rows = size_t(table.RowCount() - 1);
    return seconds;
}

std::optional<double> FilterDrafts(const StringTable &shadow)
{
    const StringTable titles(int(Titles().size()), 1);
    const auto start = Clock::now();
    const StringTable shown = nk::FilterListedCards(shadow, titles, kDraft);
    const nk::BulkActions actions = nk::BulkActionsOf(shown);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(actions.moderateAll);
    g_filter.rows = size_t(shown.RowCount() - 1);
    return seconds;
}

void Report(const char *what, const PairedRuns &paired, const Side &ours, const char *tool, const Side &theirs,
            const char *command)
{
    ReportGoal(QStringLiteral("%1 (%2 rows) vs %3 (%4 lines)")
                   .arg(QString::fromUtf8(what))
                   .arg(ours.rows)
                   .arg(QLatin1String(tool))
                   .arg(theirs.rows)
                   .toStdString(),
               paired, 1.0, ToolCommand(command));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    MakeRows(BenchCount("KORVANA_BENCH_CARDS", 100000));
    QTemporaryDir dir;
    g_rowsFile = dir.filePath(QStringLiteral("cards.tsv"));
    g_awkFile = dir.filePath(QStringLiteral("drafts.awk"));
    if (!dir.isValid() || !WriteFiles())
        return 1;

    std::printf("%zu listed cards\n", g_rows.size());
    const PairedRuns sort = RunPaired("sort", SortByName, [] { return RunTool(kSortCommand, g_sortTool); });
    Report("sort by name, renumbered", sort, g_sort, "LC_ALL=C sort -t<TAB> -k3,3", g_sortTool, kSortCommand);
    const StringTable shadow = ListedTable();
    const PairedRuns filter = RunPaired(
        "filter", [&] { return FilterDrafts(shadow); }, [] { return RunTool(kFilterCommand, g_filterTool); });
    Report("\"Черновик\" filter", filter, g_filter, "LC_ALL=C awk index($6)", g_filterTool, kFilterCommand);
    return sort.ok && filter.ok ? 0 : 1;
}
