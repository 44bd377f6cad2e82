// A cash-register export file of 100 000 receipts read into the documents' text and the
// items sold, next to `od -An -tx1 -v` of the same file (run from here, output thrown
// away). The two run alternately, KORVANA_BENCH_RUNS
// pairs (at least 5). Goal: the median paired ratio of the reading within 1x of od.
//
// KORVANA_BENCH_RECEIPTS sets another count (default 100000).
#include "info/core/crpt_reader.h"
#include "support/crpt_writer.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

using Clock = std::chrono::steady_clock;
using namespace crpt_writer;

QString g_file;
qint64 g_bytes = 0;
size_t g_lines = 0;
size_t g_items = 0;

// A receipt as a register writes it: its header records, one marked item and the totals.
QByteArray MakeReceipt(int i)
{
    QByteArray serial = QByteArray::number(1000000000000LL + i);
    const QByteArray item = Item(QStringLiteral("Молоко пастеризованное 3,2% 900 мл"), 8990,
                                 Record(1023, QByteArray("\x03\xE8\x03", 3)) + Money(1043, 8990) + Integer(1199, 6, 1)
                                     + Integer(1212, 33, 1) + Integer(1214, 4, 1) + ProductCode(4601234567893, serial));
    const QByteArray records = Text(1048, QStringLiteral("ООО \"Ромашка\"")) + Text(1018, QStringLiteral("7701234567"))
                               + Text(1037, QStringLiteral("0001234567012345"))
                               + Text(1021, QStringLiteral("Иванова А.")) + Integer(1042, uint32_t(i % 500 + 1))
                               + Integer(1038, uint32_t(i / 500 + 1)) + Integer(1054, 1, 1) + Integer(1055, 1, 1) + item
                               + Money(1020, 8990) + Money(1031, 0) + Money(1081, 8990)
                               + Record(1077, QByteArray("\x00\x00\x12\x34\x56\x78", 6));
    return Receipt(Utc(2024, 5, 6).addSecs(i * 37), uint32_t(i + 1), records);
}

bool MakeFile(const QString &path, int count)
{
    QList<QByteArray> documents;
    documents.reserve(count);
    for (int i = 0; i < count; ++i)
        documents << MakeReceipt(i);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = File(documents);
    g_bytes = bytes.size();
    return f.write(bytes) == bytes.size();
}

std::optional<double> ReadCrptFile()
{
    const auto start = Clock::now();
    QFile f(g_file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    const CrptReading reading = ReadCrpt(QByteArrayView(bytes), QLatin1Char(','));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(reading.items.data());
    g_lines = size_t(reading.text.size());
    g_items = reading.items.size();
    return seconds;
}

QStringList OdArgs()
{
    return {QStringLiteral("-An"), QStringLiteral("-tx1"), QStringLiteral("-v"), g_file};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const int count = BenchCount("KORVANA_BENCH_RECEIPTS", 100000);
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("receipts.crpt"));
    if (!dir.isValid() || !MakeFile(g_file, count))
        return 1;

    const PairedRuns paired = RunPaired("ReadCrpt vs od", ReadCrptFile, [] {
        return TimedToolRun(QStringLiteral("od"), OdArgs(), QString(), QProcess::nullDevice());
    });
    ReportGoal(QStringLiteral("%1 receipts (%2 bytes): read into %3 lines and %4 items vs od -An -tx1 -v")
                   .arg(count)
                   .arg(static_cast<long long>(g_bytes))
                   .arg(g_lines)
                   .arg(g_items)
                   .toStdString(),
               paired, 1.0, CommandLine(QStringLiteral("od"), OdArgs()) + " > /dev/null");
    return paired.ok ? 0 : 1;
}
