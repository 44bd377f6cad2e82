// A УПД of format 5.03 with 1 000 goods lines and 100 000 marking codes built as the
// outgoing-УПД window builds it (codes attached by GTIN from the code table, the text written
// and turned into cp1251), next to `xmllint --noout --schema` validating the file built, in
// the same run. The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the
// median paired ratio within 0.5x of xmllint; xmllint must also find the file valid.
//
// The codes come from the project's generator (KORVANA_GEN_CODES, else
// <source dir>/../shared/tools/gen-codes). KORVANA_BENCH_CODES and KORVANA_BENCH_LINES set
// other counts (default 100000 and 1000).
#include "core/string_table.h"
#include "edo/core/upd_body.h"
#include "platform/clock.h"

#include "bench_support.h"
#include "bench_upd.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

StringTable g_codes(2, 1);
upd::UpdParams g_params;
QString g_file;
QString g_schema;
QString g_xmllint;
qint64 g_bytes = 0;

std::optional<double> Build()
{
    const auto start = Clock::now();
    const upd::UpdFile doc = upd::TextXmlEdo503(g_params);
    const auto end = Clock::now();
    if (!doc.Ok()) {
        std::fprintf(stderr, "no document: %s\n", qPrintable(doc.error));
        return std::nullopt;
    }
    if (g_bytes == 0) {
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly) || file.write(doc.bytes) != doc.bytes.size())
            return std::nullopt;
        g_bytes = doc.bytes.size();
    }
    benchmark::DoNotOptimize(doc.bytes.size());
    return std::chrono::duration<double>(end - start).count();
}

QStringList XmllintArgs()
{
    return {QStringLiteral("--noout"), QStringLiteral("--schema"), g_schema, g_file};
}

std::optional<double> Validate()
{
    const std::optional<double> seconds = TimedToolRun(g_xmllint, XmllintArgs(), QString(), QProcess::nullDevice());
    if (!seconds)
        std::fprintf(stderr, "xmllint found the document invalid, or failed\n");
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = BenchCount("KORVANA_BENCH_CODES", 100000);
    const int lines = BenchCount("KORVANA_BENCH_LINES", 1000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    QTemporaryDir dir;
    if (!dir.isValid() || !LoadUpdCodes(dir.filePath(QStringLiteral("codes.csv")), count, lines, g_codes, g_params))
        return 1;
    FillUpdHeader(g_params, g_codes);
    g_file = dir.filePath(QStringLiteral("upd.xml"));
    g_schema =
        QString::fromUtf8(BenchSourceDir()) + QStringLiteral("/tests/data/upd/ON_NSCHFDOPPR_1_997_01_05_03_05.xsd");
    g_xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (g_xmllint.isEmpty()) {
        std::printf("xmllint not found (libxml2-utils): the comparison is skipped\n");
        return 1;
    }
    PinClock(QDateTime(QDate(2026, 1, 16), QTime(10, 0, 0)));
    if (!Build()) // writes the file xmllint validates
        return 1;
    const PairedRuns paired = RunPaired("TextXmlEdo503 vs xmllint --schema", Build, Validate, runs);
    ReportGoal(QStringLiteral("УПД 5.03 of %1 MB: %2 goods lines, %3 codes built vs xmllint --noout --schema")
                   .arg(double(g_bytes) / (1 << 20), 0, 'f', 1)
                   .arg(g_params.goods.size())
                   .arg(g_codes.RowCount())
                   .toStdString(),
               paired, 0.5, CommandLine(g_xmllint, XmllintArgs()));
    return paired.ok ? 0 : 1;
}
