// The contents of 1 000 packages loaded into the code table: one cises/short/list reply of
// 1 000 packages with 100 children each (100 000 children) read with ReadPackContents and
// written into a table of six columns as PackContentsView::LoadPackContents fills the code grid
// (number, member, package, status, extended status, kind), next to `jq -r` listing the
// same children from the same reply file into a file. The two run alternately,
// KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within 0.5x of jq. The members of the
// table and jq's lines must be the same codes.
//
// Reported beside it: the whole of PackContentsView::LoadPackContents from a code table of the
// 1 000 packages, the request to a True API on 127.0.0.1 over HTTPS answering the same
// reply, the reading, the grid's fill and the fitting of its columns.
//
// The codes come from gen-codes (KORVANA_GEN_CODES, else <source dir>/../shared/tools/
// gen-codes), each cut at its first GS. KORVANA_BENCH_PACKAGES and
// KORVANA_BENCH_PER_PACKAGE set other counts (default 1000 and 100).
#include "aggregation/core/pack_contents_reader.h"
#include "aggregation/pack_contents_view.h"
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "widgets/string_grid.h"

#include "bench_document.h"
#include "bench_packages.h"
#include "bench_server.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;

const char kJqProgram[] = ".[].result.children[]";

struct Setup {
    BenchPackages codes;
    QString reply; // as the request hands it over
    QByteArray members;
    QString replyPath, jqOut, jq;
    double window = std::numeric_limits<double>::max();
    // The least CPU seconds of a run of each, the figures to read on a busy machine.
    double oursCpu = std::numeric_limits<double>::max();
    double theirsCpu = std::numeric_limits<double>::max();
    int rows = 0;
    QByteArray oursMembers, theirsMembers; // one code a line
};
Setup g;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The CPU seconds of this thread so far.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The reply to the short list of the packages, as the True API writes it.
bool MakeReply(const QString &genOut)
{
    if (!g.codes.Make(genOut))
        return false;
    static const char *const kStatuses[] = {"INTRODUCED", "APPLIED", "RETIRED"};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int package = 0; package < g.codes.packages; ++package) {
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (int member = 0; member < g.codes.perPackage; ++member) {
            const QByteArray &code = g.codes.Member(package, member);
            children.push_back(code.toStdString());
            g.members += code + '\n';
        }
        nlohmann::ordered_json result = {
            {"cis", g.codes.ssccs[size_t(package)].toStdString()},
            {"status", kStatuses[package % 3]},
            {"statusEx", "EMPTY"},
            {"packageType", package % 2 ? "LEVEL1" : "LEVEL2"},
            {"children", std::move(children)},
        };
        items.push_back({{"result", std::move(result)}});
    }
    const QByteArray reply = QByteArray::fromStdString(items.dump());
    g.reply = QString::fromUtf8(reply);
    QFile out(g.replyPath);
    return out.open(QIODevice::WriteOnly) && out.write(reply) == reply.size();
}

// The code table as PackContentsView::LoadPackContents fills it.
StringTable FillTable(const PackContents &contents)
{
    StringTable t(6, 1);
    FillPackContents(t, contents);
    return t;
}

std::optional<double> ReadAndFill()
{
    const double cpuStart = ThreadCpuSeconds();
    const auto start = Clock::now();
    const PackContents contents = ReadPackContents(200, g.reply);
    StringTable table = FillTable(contents);
    const double seconds = Seconds(Clock::now() - start);
    g.oursCpu = std::min(g.oursCpu, ThreadCpuSeconds() - cpuStart);
    if (!contents.message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(contents.message));
        return std::nullopt;
    }
    g.rows = table.RowCount();
    g.oursMembers.clear();
    table.VisitColumn(1, [](QByteArrayView code) { g.oursMembers.append(code).append('\n'); });
    return seconds;
}

QStringList JqArgs()
{
    return {QStringLiteral("-r"), QString::fromLatin1(kJqProgram), g.replyPath};
}

std::optional<double> JqChildren()
{
    const double cpuStart = ChildCpuSeconds();
    const std::optional<double> seconds = TimedToolRun(g.jq, JqArgs(), QString(), g.jqOut);
    if (!seconds) {
        std::fprintf(stderr, "jq failed\n");
        return std::nullopt;
    }
    g.theirsCpu = std::min(g.theirsCpu, ChildCpuSeconds() - cpuStart);
    QFile out(g.jqOut);
    if (out.open(QIODevice::ReadOnly))
        g.theirsMembers = out.readAll();
    return seconds;
}

// The code table of the packages' codes, as the user has them before "the contents".
void FillPackageCodes()
{
    StringTable table(2, g.codes.packages);
    for (int r = 0; r < g.codes.packages; ++r) {
        const QByteArray number = QByteArray::number(r + 1);
        const QByteArrayView cells[] = {number, g.codes.ssccs[size_t(r)]};
        table.SetRowUtf8(r, cells, 2);
    }
    Markirovka->Codes().Clear();
    Markirovka->sgKod->SetTable(std::move(table));
    Markirovka->Codes().CorrektColumn();
    Markirovka->EnableButton();
}

void BM_LoadPackContents(benchmark::State &state)
{
    const int rows = g.codes.packages * g.codes.perPackage;
    for (auto _ : state) {
        state.PauseTiming();
        FillPackageCodes();
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool loaded = Markirovka->packContents->LoadPackContents();
        const double seconds = Seconds(Clock::now() - start);
        if (!loaded || Markirovka->sgKod->RowCount() != rows) {
            state.SkipWithError("the contents were not loaded");
            return;
        }
        g.window = std::min(g.window, seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-pack-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    KorvanaApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    QTemporaryDir dir;
    g.replyPath = dir.filePath(QStringLiteral("reply.json"));
    g.jqOut = dir.filePath(QStringLiteral("children.txt"));
    g.jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (!dir.isValid() || !MakeReply(dir.filePath(QStringLiteral("gen.csv"))))
        return 1;
    const QByteArray replyBytes = g.reply.toUtf8();
    BenchTlsServer server([&replyBytes](QByteArrayView) {
        return BenchReply{"200 OK", "application/json;charset=UTF-8", replyBytes};
    });
    if (!server.Start(TestCa::Instance().Server())
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("TrueApi"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    CurrentToken = QStringLiteral("bench-token");
    // The first request loads the CA list and the TLS library, as the sign-in has.
    FillPackageCodes();
    if (!Markirovka->packContents->LoadPackContents()) {
        std::fprintf(stderr, "the first load failed\n");
        return 1;
    }

    const double replyMb = double(g.reply.toUtf8().size()) / 1e6;
    if (g.jq.isEmpty()) {
        std::printf("jq not found (scripts/packages.txt installs it): the comparison is skipped\n");
        return 1;
    }
    const PairedRuns paired = RunPaired("ReadPackContents vs jq -r", ReadAndFill, JqChildren, runs);
    const bool same = g.oursMembers == g.members && g.theirsMembers == g.members;
    ReportGoal(QStringLiteral("%1 packages x %2 children (reply %3 MB): ReadPackContents + 6-column table (%4 rows) "
                              "vs jq -r")
                   .arg(g.codes.packages)
                   .arg(g.codes.perPackage)
                   .arg(replyMb, 0, 'f', 1)
                   .arg(g.rows)
                   .toStdString(),
               paired, 0.5, CommandLine(g.jq, JqArgs()) + " > " + ShellCommand({g.jqOut.toStdString()}));
    std::printf("  members %s; least CPU time of a run: ours %.0f ms, jq %.0f ms, %.2fx\n",
                same ? "identical" : "DIFFER", g.oursCpu * 1e3, g.theirsCpu * 1e3, g.oursCpu / g.theirsCpu);

    benchmark::RegisterBenchmark("BM_LoadPackContents", BM_LoadPackContents)
        ->Iterations(runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    SetDialogs(nullptr);
    if (g.window < std::numeric_limits<double>::max())
        std::printf("LoadPackContents through the window (request to 127.0.0.1, reading, grid, columns fitted): "
                    "%.0f ms (best of %d)\n",
                    g.window * 1e3, runs);

    return same && paired.ok ? 0 : 1;
}
