// The card form's check of its card table before the send, over 10 000 clothing cards held as
// 20 tables of 500 rows (one feed may carry no more, so each table passes the count check
// honestly): count, card kinds, categories, ten-digit codes, the kind, colour and gender
// upper-cased and trimmed, own kinds, every cell cleaned, then the unlisted colours and the
// questions. Next to it `gawk` cleaning the same rows written as TSV (run from here, output
// to a file): the same three columns, found by their titles, trimmed and upper-cased, and
// in every cell a backslash made "/" and a line break a blank. gawk runs with
// LC_ALL=C.UTF-8, where its toupper() upper-cases Cyrillic as the program does (mawk
// doesn't). The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the
// median paired ratio within 1x of awk. Both cleaned tables are compared as text, byte for
// byte. KORVANA_BENCH_CODES sets another count of cards (default 10000).
#include "catalogue/core/card_send_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/gs1_check_digit.h"
#include "core/string_table.h"

#include "bench_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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

constexpr int kPerTable = nk::kMaxFeedCards;

// In the TSV a backslash in a cell is written "\\", a line feed "\n" and a carriage return
// "\r" (as PostgreSQL's text format does), so a row stays one line. awk undoes it together
// with the cleaning: the doubled backslashes, taken leftmost first, become "/"; every
// backslash left then starts "\n" or "\r", which become a blank. Both before upper case, so
// that toupper() never meets an escape.
const char kAwkProgram[] = R"(BEGIN { FS = OFS = "\t" }
{ gsub(/\\\\/, "/"); gsub(/\\[nr]/, " ") }
NR == 1 { for (i = 1; i <= NF; i++) if ($i == kind || $i == colour || $i == gender) up[i] = 1; print; next }
{ for (i in up) { v = toupper($i); gsub(/^[ \t]+|[ \t]+$/, "", v); $i = v } print })";

struct Figures {
    QByteArray oursText;
    QByteArray theirs;
    QString awkPath;
    QString tsv;
    QString awkOut;
    QString failure; // what stopped the program's check, when it did
};
Figures g;
QStringList g_titles;
std::vector<QStringList> g_rows;
int g_cards = 0;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

int Col(const char *title)
{
    return int(g_titles.indexOf(QString::fromUtf8(title)));
}

QByteArray TsvCell(QString cell)
{
    cell.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    cell.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    cell.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return cell.toUtf8();
}

// The rows: all pass the check, with kinds, colours and genders in mixed case (some padded
// with blanks), names, articles and compositions with backslashes and line breaks, a
// declaration with a readable date on every other row.
bool MakeRows(int count)
{
    const auto &columns = LpDescriptor().columns;
    g_titles.clear();
    for (const auto &column : columns)
        g_titles << column.title;
    const QStringList kinds{QStringLiteral("КУРТКА"), QStringLiteral("куртка"), QStringLiteral(" Пальто "),
                            QStringLiteral("КУРТКА")};
    const QStringList colours{QStringLiteral("СИНИЙ"), QStringLiteral("синий"), QStringLiteral("Зелёный"),
                              QStringLiteral("КРАСНЫЙ"), QStringLiteral("черный ")};
    const QStringList genders{QStringLiteral("МУЖСКОЙ"), QStringLiteral("мужской"), QStringLiteral("Женский")};
    const QStringList categories{QStringLiteral("Куртки, ветровки, штормовки"),
                                 QStringLiteral("Пальто, полупальто, накидки, плащи")};
    QByteArray tsv;
    for (int c = 0; c < g_titles.size(); ++c)
        tsv += (c ? "\t" : "") + TsvCell(g_titles[c]);
    tsv += '\n';
    g_rows.clear();
    for (int n = 0; n < count; ++n) {
        QStringList cells(g_titles.size());
        auto set = [&](const char *title, const QString &value) { cells[Col(title)] = value; };
        set("Гр.ТНВЭД", QStringLiteral("6101"));
        set("Наименование товара", n % 7 == 0   ? QStringLiteral("Куртка \"Зима\" \\ %1").arg(n)
                                   : n % 5 == 0 ? QStringLiteral("Куртка\nмужская %1").arg(n)
                                   : n % 11 == 0 ? QStringLiteral("Куртка\r\nзимняя\\осенняя %1").arg(n)
                                                 : QStringLiteral("Куртка мужская %1").arg(n));
        set("Товарный знак", QStringLiteral("Север"));
        set("Арт.Тип", QStringLiteral("Артикул"));
        set("Артикул", n % 13 == 0 ? QStringLiteral("A\\%1").arg(n) : QStringLiteral("A-%1").arg(n));
        set("Вид изделия", kinds[n % kinds.size()]);
        set("Цвет", colours[n % colours.size()]);
        set("Целевой пол", genders[n % genders.size()]);
        set("Тип размера", QStringLiteral("РОССИЯ"));
        set("Размер", QString::number(44 + 2 * (n % 10)));
        set("Состав", n % 6 == 0 ? QStringLiteral("ХЛОПОК 80%\nПОЛИЭСТЕР 20%") : QStringLiteral("ХЛОПОК 100%"));
        set("ТН ВЭД 10", QStringLiteral("6101201000"));
        set("Регламент/Стандарт", QStringLiteral("ТР ТС 017/2011"));
        const QString gtin = QStringLiteral("46%1").arg(n, 10, 10, QLatin1Char('0'));
        set("ГТИН", gtin + Gs1CheckDigit(gtin, 12));
        set("Признак", QStringLiteral("Единица товара"));
        set("Страна", n % 3 == 0 ? QString() : QStringLiteral("RU"));
        set("Категория", categories[n % categories.size()]);
        if (n % 2) {
            set("Декларация о соответствии", QStringLiteral("ЕАЭС N RU Д-RU.РА01.В.%1").arg(n));
            set("Дата ДС", QStringLiteral("15.03.2024"));
            set("Производитель", QStringLiteral("ООО \"Фабрика\""));
        }
        for (int c = 0; c < cells.size(); ++c)
            tsv += (c ? "\t" : "") + TsvCell(cells[c]);
        tsv += '\n';
        g_rows.push_back(std::move(cells));
    }
    g_cards = count;
    QFile out(g.tsv);
    return out.open(QIODevice::WriteOnly) && out.write(tsv) == tsv.size();
}

// Fresh tables of the rows, as the form holds them before the check.
std::vector<StringTable> MakeTables()
{
    std::vector<StringTable> tables;
    for (int start = 0; start < g_cards; start += kPerTable) {
        const int rows = std::min(kPerTable, g_cards - start);
        StringTable table(int(g_titles.size()), rows + 1);
        table.SetRows(0, g_titles);
        for (int r = 0; r < rows; ++r)
            table.SetRows(r + 1, g_rows[size_t(start + r)]);
        tables.push_back(std::move(table));
    }
    return tables;
}

// The checked tables as awk writes its output: the titles once, then every data row.
QByteArray TablesText(const std::vector<StringTable> &tables)
{
    QByteArray text;
    for (size_t t = 0; t < tables.size(); ++t)
        for (int row = t == 0 ? 0 : 1; row < tables[t].RowCount(); ++row) {
            for (int col = 0; col < tables[t].ColCount(); ++col) {
                if (col)
                    text += '\t';
                text += tables[t].Cells(col, row).toUtf8();
            }
            text += '\n';
        }
    return text;
}

std::optional<double> SendCheck()
{
    const nk::CardDescriptor &d = LpDescriptor();
    std::vector<StringTable> tables = MakeTables();
    QString failure;
    const auto start = Clock::now();
    for (StringTable &table : tables) {
        if (const nk::SendCheck check = nk::CheckTableRows(d, table)) {
            failure = check->message;
            break;
        }
        const QStringList colours = nk::UnlistedColours(d, table);
        const QStringList questions = nk::TableQuestions(d, table);
        if (!colours.isEmpty() || !questions.isEmpty()) {
            failure = questions.value(0);
            break;
        }
    }
    const double seconds = Seconds(Clock::now() - start);
    if (!failure.isEmpty()) {
        g.failure = failure;
        std::fprintf(stderr, "the rows did not pass the check: %s\n", qPrintable(failure));
        return std::nullopt;
    }
    g.oursText = TablesText(tables);
    return seconds;
}

QStringList AwkArgs()
{
    const nk::CardDescriptor &d = LpDescriptor();
    const nk::SendColumns c = nk::SendColumnsOf(d);
    return {QStringLiteral("-v"),
            QStringLiteral("kind=") + d.columns[c.kind].title,
            QStringLiteral("-v"),
            QStringLiteral("colour=") + d.columns[c.colour].title,
            QStringLiteral("-v"),
            QStringLiteral("gender=") + d.columns[c.gender].title,
            QString::fromLatin1(kAwkProgram)};
}

std::optional<double> Awk()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const std::optional<double> seconds = TimedToolRun(g.awkPath, AwkArgs(), g.tsv, g.awkOut, env);
    if (!seconds) {
        std::fprintf(stderr, "gawk failed\n");
        return std::nullopt;
    }
    QFile out(g.awkOut);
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
    g.awkOut = dir.filePath(QStringLiteral("awk.tsv"));
    g.awkPath = QStandardPaths::findExecutable(QStringLiteral("gawk"));
    if (!dir.isValid() || !MakeRows(count))
        return 1;

    if (g.awkPath.isEmpty()) {
        std::printf("gawk not found (scripts/packages.txt installs it): the comparison is skipped\n");
        return 1;
    }
    const PairedRuns paired = RunPaired("send check vs gawk", SendCheck, Awk, runs);
    if (!g.failure.isEmpty()) {
        std::printf("the rows did not pass the check: %s\n", qPrintable(g.failure));
        return 1;
    }
    const int tables = (g_cards + kPerTable - 1) / kPerTable;
    const bool same = g.oursText == g.theirs;
    ReportGoal(QStringLiteral("%1 cards in %2 tables: the send check of the card table vs gawk")
                   .arg(g_cards)
                   .arg(tables)
                   .toStdString(),
               paired, 1.0,
               CommandLine(g.awkPath, AwkArgs(), "LC_ALL=C.UTF-8") + " < " + ShellCommand({g.tsv.toStdString()}) + " > "
                   + ShellCommand({g.awkOut.toStdString()}));
    std::printf("  cleaned cells %s (%lld bytes)\n", same ? "identical" : "DIFFER",
                static_cast<long long>(g.oursText.size()));
    return same && paired.ok ? 0 : 1;
}
