// The EDO journal's incoming list: one reply of 10 000 incoming documents read with
// ReadEdoIncomingList into the 11 columns of the national-system window's grid (types and
// statuses as texts, Moscow dates, amounts) and shown in a StringGrid with its title row,
// next to `jq -r '.items[].id'` listing the ids of the same reply file into a file. The two
// run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within
// 1.5x of jq. The grid's id column and jq's lines must be the same ids.
//
// KORVANA_BENCH_LINES sets another count of documents (default 10 000).
#include "edo/core/edo_lists.h"
#include "widgets/string_grid.h"

#include "bench_support.h"

#include <QApplication>
#include <QByteArray>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using JournalBenchClock = std::chrono::steady_clock;

const char kJournalBenchJq[] = ".items[].id";

struct JournalBenchSetup {
    int documents = 10000;
    QString reply;  // as the list call hands it over
    QByteArray ids; // one id a line
    QString replyPath, jqOut, jq;
    StringGrid *grid = nullptr;
    QByteArray oursIds, theirsIds;
};
JournalBenchSetup g;

// A reply of the service: the document types, statuses and dates vary as a real list's do.
bool MakeJournalReply()
{
    static const int kTypes[] = {502, 500, 504, 520, -10000, 800};
    static const int kStatuses[] = {3, 4, 2, 13, 5, 61};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < g.documents; ++i) {
        const std::string id =
            "2c6f1b9e-" + std::to_string(100000 + i) + "-4a1b-9c3d-7e8f90ab" + std::to_string(i % 97);
        items.push_back({
            {"number", "УПД-" + std::to_string(i + 1)},
            {"total_price", 1234567 + i * 37},
            {"sender", {{"name", "ООО \"Поставщик " + std::to_string(i % 300) + "\""}, {"inn", "7736207543"}}},
            {"type", kTypes[i % 6]},
            {"status", kStatuses[i % 6]},
            {"date", 1704056400 + i * 60},
            {"create_time_stamp", 1704056400 + i * 61},
            {"id", id},
        });
        g.ids += QByteArray::fromStdString(id) + '\n';
    }
    const nlohmann::ordered_json reply = {{"items", std::move(items)}, {"count", g.documents}};
    const QByteArray bytes = QByteArray::fromStdString(reply.dump());
    g.reply = QString::fromUtf8(bytes);
    QFile out(g.replyPath);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

std::optional<double> ReadIntoGrid()
{
    const auto start = JournalBenchClock::now();
    edo::EdoListRead read = edo::ReadEdoIncomingList(g.reply);
    g.grid->SetTable(std::move(read.table));
    g.grid->SetFixedRows(1);
    g.grid->SetFixedCols(1);
    const double seconds = std::chrono::duration<double>(JournalBenchClock::now() - start).count();
    if (!read.Complete() || g.grid->RowCount() != g.documents + 1) {
        std::fprintf(stderr, "the list was not read whole\n");
        return std::nullopt;
    }
    g.oursIds.clear();
    g.grid->Table().VisitColumn(9, [](QByteArrayView id) { g.oursIds.append(id).append('\n'); });
    // The title row's "ID документа" is no id.
    g.oursIds.remove(0, g.oursIds.indexOf('\n') + 1);
    return seconds;
}

QStringList JournalJqArgs()
{
    return {QStringLiteral("-r"), QString::fromLatin1(kJournalBenchJq), g.replyPath};
}

std::optional<double> JqIds()
{
    const std::optional<double> seconds = TimedToolRun(g.jq, JournalJqArgs(), QString(), g.jqOut);
    if (!seconds) {
        std::fprintf(stderr, "jq failed\n");
        return std::nullopt;
    }
    QFile out(g.jqOut);
    if (out.open(QIODevice::ReadOnly))
        g.theirsIds = out.readAll();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    g.documents = BenchCount("KORVANA_BENCH_LINES", 10000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    QTemporaryDir dir;
    g.replyPath = dir.filePath(QStringLiteral("reply.json"));
    g.jqOut = dir.filePath(QStringLiteral("ids.txt"));
    g.jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (!dir.isValid() || !MakeJournalReply())
        return 1;
    if (g.jq.isEmpty()) {
        std::printf("jq not found (scripts/packages.txt installs it): the comparison is skipped\n");
        return 1;
    }
    StringGrid grid;
    g.grid = &grid;

    const PairedRuns paired = RunPaired("ReadEdoIncomingList vs jq -r", ReadIntoGrid, JqIds, runs);
    const bool same = g.oursIds == g.ids && g.theirsIds == g.ids;
    ReportGoal(QStringLiteral("%1 incoming documents (reply %2 MB): ReadEdoIncomingList into the 11-column grid "
                              "vs jq -r")
                   .arg(g.documents)
                   .arg(double(g.reply.toUtf8().size()) / 1e6, 0, 'f', 1)
                   .toStdString(),
               paired, 1.5, CommandLine(g.jq, JournalJqArgs()) + " > " + ShellCommand({g.jqOut.toStdString()}));
    std::printf("  ids %s\n", same ? "identical" : "DIFFER");
    return same && paired.ok ? 0 : 1;
}
