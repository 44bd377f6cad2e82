// The card table's feed of 10 000 clothing cards sent as 20 feeds of 500 rows, built from
// the card table by the clothing form's feed rules and written as the body that is sent,
// next to `jq -nRc` building the same 20 bodies from the same rows as TSV (run from here,
// output to a file). The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal:
// the median paired ratio within 0.5x of jq. The bodies are compared byte for byte (jq ends each with a line
// break). KORVANA_BENCH_CODES sets another count of cards (default 10000).
#include "catalogue/core/card_feed.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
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

std::optional<double> TableFeeds()
{
    const nk::CardDescriptor &d = LpDescriptor();
    QByteArray bodies;
    const auto start = Clock::now();
    for (StringTable &table : g_tables) {
        const nk::TableFeed feed = nk::BuildTableFeed(d, table, 1);
        bodies += QByteArray::fromStdString(feed.feed.dump());
        bodies += '\n';
    }
    const double seconds = Seconds(Clock::now() - start);
    g.oursBytes = std::move(bodies);
    return seconds;
}

QStringList JqArgs()
{
    return {QStringLiteral("-nRc"), QString::fromLatin1(kJqProgram)};
}

std::optional<double> Jq()
{
    const std::optional<double> seconds = TimedToolRun(g.jqPath, JqArgs(), g.tsv, g.jqOut);
    if (!seconds) {
        std::fprintf(stderr, "jq failed\n");
        return std::nullopt;
    }
    QFile out(g.jqOut);
    if (out.open(QIODevice::ReadOnly))
        g.theirs = out.readAll();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 10000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    QTemporaryDir dir;
    g.tsv = dir.filePath(QStringLiteral("cards.tsv"));
    g.jqOut = dir.filePath(QStringLiteral("jq.json"));
    g.jqPath = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (!dir.isValid() || !MakeRows(count))
        return 1;

    const int feeds = int(g_tables.size());
    if (g.jqPath.isEmpty()) {
        std::printf("jq not found (scripts/packages.txt installs it): the comparison is skipped\n");
        return 1;
    }
    const PairedRuns paired = RunPaired("table feeds vs jq -nRc", TableFeeds, Jq, runs);
    const bool same = g.oursBytes == g.theirs;
    ReportGoal(QStringLiteral("%1 cards in %2 feeds: table feeds from the card table vs jq -nRc")
                   .arg(g_cards)
                   .arg(feeds)
                   .toStdString(),
               paired, 0.5,
               CommandLine(g.jqPath, JqArgs()) + " < " + ShellCommand({g.tsv.toStdString()}) + " > "
                   + ShellCommand({g.jqOut.toStdString()}));
    std::printf("  bodies %s (%lld bytes)\n", same ? "identical" : "DIFFER",
                static_cast<long long>(g.oursBytes.size()));
    return same && paired.ok ? 0 : 1;
}
