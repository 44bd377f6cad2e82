// The card table's feed of 10 000 clothing cards sent as 20 feeds of 500 rows, built from
// the card table by the clothing form's feed rules and written as the body that is sent,
// next to `jq -nRc` building the same 20 bodies from the same rows as TSV (run from here,
// output to a file). Each side the best of KORVANA_BENCH_RUNS runs (default 5). Goal:
// within 0.5x of jq. The bodies are compared byte for byte (jq ends each with a line
// break). KORVANA_BENCH_CODES sets another count of cards (default 10000).
#include "catalogue/card_feed.h"
#include "catalogue/groups/lp/lp_descriptor.h"
#include "core/string_table.h"

#include "bench_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPerFeed = 500;

// The TSV's fields, in this order, by the table's titles.
const char *const kFields[] = {
    "Гр.ТНВЭД",    "Наименование товара", "Товарный знак", "Арт.Тип", "Артикул",   "Вид изделия",        "Цвет",
    "Целевой пол", "Тип размера",         "Размер",        "Состав",  "ТН ВЭД 10", "Регламент/Стандарт", "ГТИН",
    "Страна",      "Производитель"};

// The same items as the clothing rules give for these rows: units of 6101 without a
// category or catalogue id; the country and producer only where the rows have them.
const char kJqProgram[] =
    R"([inputs | split("\t")] | _nwise(500) | map({gtin: .[13], moderation: 1, tnved: .[0], brand: .[2], )"
    R"(good_name: .[1], good_attrs: ([{attr_id: 13914, attr_value: .[4], attr_value_type: .[3]}, )"
    R"({attr_id: 12, attr_value: .[5]}, {attr_id: 36, attr_value: .[6]}, {attr_id: 14013, attr_value: .[7]}, )"
    R"({attr_id: 35, attr_value: .[9], attr_value_type: .[8]}, {attr_id: 2483, attr_value: .[10]}] )"
    R"(+ (if (.[14] | length) == 2 then [{attr_id: 2630, attr_value: .[14]}] else [] end) )"
    R"(+ (if .[11] != "" then [{attr_id: 13933, attr_value: .[11]}] else [] end) )"
    R"(+ (if .[15] != "" then [{attr_id: 2503, attr_value: .[15]}] else [] end) )"
    R"(+ [{attr_id: 13836, attr_value: .[12]}])}))";

struct Figures {
    double ours = std::numeric_limits<double>::max();
    double jq = std::numeric_limits<double>::max();
    QByteArray oursBytes;
    QByteArray theirs;
    QString jqPath;
    QString tsv;
    QString jqOut;
};
Figures g;
std::vector<StringTable> g_tables;
int g_cards = 0;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

int Col(const char *title)
{
    const auto &columns = LpDescriptor().columns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].title == QString::fromUtf8(title))
            return c;
    return -1;
}

// The rows: varied names, articles and sizes; every third without a country, every
// other without a producer, one in seven with a name of quotes and a backslash.
bool MakeRows(int count)
{
    const auto &columns = LpDescriptor().columns;
    std::vector<int> cols;
    for (const char *field : kFields)
        cols.push_back(Col(field));
    QByteArray tsv;
    g_tables.clear();
    for (int start = 0; start < count; start += kPerFeed) {
        const int rows = std::min(kPerFeed, count - start);
        StringTable table(int(columns.size()), rows + 1);
        for (int c = 0; c < columns.size(); ++c)
            table.SetCells(c, 0, columns[c].title);
        for (int r = 0; r < rows; ++r) {
            const int n = start + r;
            const QString name = n % 7 == 0 ? QStringLiteral("Куртка \"Зима\" \\ %1").arg(n)
                                            : QStringLiteral("Куртка мужская %1").arg(n);
            const QStringList values{QStringLiteral("6101"),
                                     name,
                                     QStringLiteral("Север"),
                                     QStringLiteral("Артикул"),
                                     QStringLiteral("A-%1").arg(n),
                                     QStringLiteral("КУРТКА"),
                                     QStringLiteral("СИНИЙ"),
                                     QStringLiteral("МУЖСКОЙ"),
                                     QStringLiteral("РОССИЯ"),
                                     QString::number(44 + 2 * (n % 10)),
                                     QStringLiteral("ХЛОПОК 100%"),
                                     QStringLiteral("6101201000"),
                                     QStringLiteral("ТР ТС 017/2011"),
                                     QStringLiteral("46%1").arg(n, 11, 10, QLatin1Char('0')),
                                     n % 3 == 0 ? QString() : QStringLiteral("RU"),
                                     n % 2 == 0 ? QString() : QStringLiteral("ООО \"Фабрика\"")};
            QStringList cells(columns.size());
            for (int i = 0; i < values.size(); ++i)
                cells[cols[size_t(i)]] = values[i];
            cells[Col("Признак")] = QStringLiteral("Единица товара");
            table.SetRows(r + 1, cells);
            tsv += values.join(QLatin1Char('\t')).toUtf8() + '\n';
        }
        g_tables.push_back(std::move(table));
    }
    g_cards = count;
    QFile out(g.tsv);
    return out.open(QIODevice::WriteOnly) && out.write(tsv) == tsv.size();
}

void BM_TableFeeds(benchmark::State &state)
{
    const nk::CardDescriptor &d = LpDescriptor();
    for (auto _ : state) {
        QByteArray bodies;
        const auto start = Clock::now();
        for (StringTable &table : g_tables) {
            const nk::TableFeed feed = nk::BuildTableFeed(d, table, 1);
            bodies += QByteArray::fromStdString(feed.feed.dump());
            bodies += '\n';
        }
        const double seconds = Seconds(Clock::now() - start);
        g.ours = std::min(g.ours, seconds);
        g.oursBytes = std::move(bodies);
    }
    state.counters["cards"] = g_cards;
}

void BM_Jq(benchmark::State &state)
{
    if (g.jqPath.isEmpty()) {
        state.SkipWithError("jq not found: skipped (scripts/packages.txt installs it)");
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds =
            TimedToolRun(g.jqPath, {QStringLiteral("-nRc"), QString::fromLatin1(kJqProgram)}, g.tsv, g.jqOut);
        if (!seconds) {
            state.SkipWithError("jq failed");
            return;
        }
        g.jq = std::min(g.jq, *seconds);
    }
    QFile out(g.jqOut);
    if (out.open(QIODevice::ReadOnly))
        g.theirs = out.readAll();
    state.counters["cards"] = g_cards;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 10000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    QTemporaryDir dir;
    g.tsv = dir.filePath(QStringLiteral("cards.tsv"));
    g.jqOut = dir.filePath(QStringLiteral("jq.json"));
    g.jqPath = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (!dir.isValid() || !MakeRows(count))
        return 1;

    benchmark::RegisterBenchmark("BM_TableFeeds", BM_TableFeeds)
        ->Iterations(runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Jq", BM_Jq)->Iterations(runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int feeds = int(g_tables.size());
    if (g.jqPath.isEmpty()) {
        std::printf("%d cards in %d feeds: table feeds %.1f ms; jq not found, the comparison is skipped\n", g_cards,
                    feeds, g.ours * 1e3);
        return 0;
    }
    const bool same = g.oursBytes == g.theirs;
    const double ratio = g.ours / g.jq;
    std::printf("%d cards in %d feeds: table feeds from the card table %.1f ms, jq -nRc %.1f ms (best of %d each); "
                "%.2fx of jq (goal within 0.5x): %s; bodies %s (%lld bytes)\n",
                g_cards, feeds, g.ours * 1e3, g.jq * 1e3, runs, ratio, ratio <= 0.5 ? "met" : "NOT met",
                same ? "identical" : "DIFFER", static_cast<long long>(g.oursBytes.size()));
    return same ? 0 : 1;
}
