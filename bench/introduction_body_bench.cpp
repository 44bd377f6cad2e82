// The body of an introduction of leftovers ("Маркировка остатков", LP_INTRODUCE_OST) of a
// million codes, built from the code table as the send builds it, next to
// `jq -Rsc` building the same body from the same code list (one code a line, run from
// here, output to a file). The two run alternately, KORVANA_BENCH_RUNS pairs (at least
// 5). Goal: the median paired ratio within 0.5x of jq. The two bodies are compared byte for byte (jq ends its
// output with a line break).
//
// The codes come from gen-codes (KORVANA_GEN_CODES, else
// <source dir>/../shared/tools/gen-codes), each line cut at its first GS: codes of 31
// characters. KORVANA_BENCH_CODES sets another count (default 1000000).
#include "core/string_table.h"
#include "documents/core/introduction_body.h"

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

namespace {

using Clock = std::chrono::steady_clock;

// The same document as jq's program below: the codes under their keys, then the participant.
const char kJqProgram[] = R"(split("\n") | map(select(length > 0)) | )"
                          R"({products_list: map(if length == 18 then {kitu: .} else {ki: .} end), )"
                          R"(trade_participant_inn: "7707083893"})";

struct Figures {
    QByteArray ours;
    QByteArray theirs;
    QString jqPath;
    QString codeList;
    QString jqOut;
};
Figures g;
StringTable g_table;
int g_codes = 0;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The code list (one code a line, LF) and the code table, column 1 the codes.
bool MakeCodes(const QString &genOut, int count)
{
    if (!RunGenCodes(genOut, count))
        return false;
    QFile in(genOut);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = in.readAll();
    QByteArray list;
    list.reserve(all.size());
    std::vector<QByteArray> codes;
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArrayView line(all.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype gs = line.indexOf('\x1d');
        if (gs >= 0)
            line.truncate(gs);
        if (!line.isEmpty()) {
            codes.emplace_back(line.toByteArray());
            list.append(line).append('\n');
        }
        start = end + 1;
    }
    g_codes = int(codes.size());
    g_table = StringTable(2, std::max(g_codes, 1));
    g_table.ReserveRows(g_codes);
    for (int row = 0; row < g_codes; ++row) {
        const QByteArrayView cells[] = {QByteArrayView(), codes[size_t(row)]};
        g_table.SetRowUtf8(row, cells, 2);
    }
    QFile out(g.codeList);
    return g_codes > 0 && out.open(QIODevice::WriteOnly) && out.write(list) == list.size();
}

std::optional<double> IntroduceOstBody()
{
    documents::IntroductionParams p;
    p.kind = documents::IntroductionKind::IntroduceOst;
    p.INN_CZ = QStringLiteral("7707083893");
    p.sgKod = &g_table;
    const auto start = Clock::now();
    QByteArray body = documents::IntroductionBody(p, 0, g_codes - 1);
    const double seconds = Seconds(Clock::now() - start);
    benchmark::DoNotOptimize(body.size());
    g.ours = std::move(body);
    return seconds;
}

QStringList JqArgs()
{
    return {QStringLiteral("-Rsc"), QString::fromLatin1(kJqProgram)};
}

std::optional<double> JqRsc()
{
    const std::optional<double> seconds = TimedToolRun(g.jqPath, JqArgs(), g.codeList, g.jqOut);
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

    const int count = BenchCount("KORVANA_BENCH_CODES", 1000000);
    const int runs = PairedRunCount();
    QTemporaryDir dir;
    g.codeList = dir.filePath(QStringLiteral("codes.txt"));
    g.jqOut = dir.filePath(QStringLiteral("jq.json"));
    g.jqPath = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (!dir.isValid() || !MakeCodes(dir.filePath(QStringLiteral("gen.csv")), count))
        return 1;

    if (g.jqPath.isEmpty()) {
        std::printf("jq not found (scripts/packages.txt installs it): the comparison is skipped\n");
        return 1;
    }
    const PairedRuns paired = RunPaired("LP_INTRODUCE_OST body vs jq -Rsc", IntroduceOstBody, JqRsc, runs);
    if (g.theirs.endsWith('\n'))
        g.theirs.chop(1);
    const bool same = g.ours == g.theirs;
    ReportGoal(
        QStringLiteral("%1 codes: LP_INTRODUCE_OST body from the code table vs jq -Rsc").arg(g_codes).toStdString(),
        paired, 0.5,
        CommandLine(g.jqPath, JqArgs()) + " < " + ShellCommand({g.codeList.toStdString()}) + " > "
            + ShellCommand({g.jqOut.toStdString()}));
    std::printf("  bodies %s (%lld bytes)\n", same ? "identical" : "DIFFER", static_cast<long long>(g.ours.size()));
    return same && paired.ok ? 0 : 1;
}
