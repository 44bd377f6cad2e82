// The workbook reader on the inputs that once made it quadratic: one long cell (a row of
// 4, 16 and 64 MB), one long comment in workbook.xml (4 and 15 MB), and a central directory
// of large extra fields (25, 100 and 400 entries of 64 KiB: 1.6, 6.5 and 26 MB). The largest
// and the smallest input of each kind are read alternately, KORVANA_BENCH_RUNS pairs (at
// least 5). Goal: the median paired ratio of the time per MB of the largest input within
// 1.5x of that of the smallest (linear). For scale, the long cell's part is
// also unpacked alone.
#include "codes/core/xlsx_reader.h"
#include "codes/zip_parts.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir *g_dir = nullptr;
QString Fixture(const std::string &name, const std::function<bool(const QString &)> &write)
{
    const QString path = g_dir->filePath(QString::fromStdString(name) + QStringLiteral(".xlsx"));
    if (!QFile::exists(path) && !write(path))
        return QString();
    return path;
}

QString LongCellBook(int mb)
{
    return Fixture("cell" + std::to_string(mb), [mb](const QString &path) {
        return WriteZip(path, WorkbookEntries("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                                              + QByteArray(qsizetype(mb) << 20, '0')
                                              + "</t></is></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"));
    });
}

QString LongCommentBook(int mb)
{
    return Fixture("comment" + std::to_string(mb), [mb](const QString &path) {
        ZipEntries e = WorkbookEntries("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
        e[1].second.replace("<sheets>", "<!--" + QByteArray(qsizetype(mb) << 20, 'c') + "--><sheets>");
        return WriteZip(path, e);
    });
}

QString WideDirectoryBook(int entries)
{
    return Fixture("directory" + std::to_string(entries), [entries](const QString &path) {
        ZipEntries e = WorkbookEntries("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
        for (int i = int(e.size()); i < entries; ++i)
            e << qMakePair(QStringLiteral("docProps/pad%1.xml").arg(i), QByteArray("p"));
        return WriteZip(path, e, EmptyExtraFields(65532));
    });
}

// One read of the workbook at `path`: its seconds divided by `units` (the input's size).
std::optional<double> ReadPerUnit(const QString &path, double units)
{
    if (path.isEmpty())
        return std::nullopt;
    XlsxReadLimits limits;
    limits.maxElementBytes = qint64(1) << 30;
    const auto start = Clock::now();
    const XlsxReadResult r = ReadXlsxFirstSheet(path, limits);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (r.status != XlsxReadStatus::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return std::nullopt;
    }
    benchmark::DoNotOptimize(r.sheet.rowCount);
    return seconds / units;
}

// One goal line: the time per unit of the largest input against that of the smallest, the
// two read alternately.
void LinearLine(const char *what, const QString &small, const QString &large, double smallUnits, double largeUnits,
                const char *unit)
{
    const PairedRuns paired = RunPaired(
        what, [&] { return ReadPerUnit(large, largeUnits); }, [&] { return ReadPerUnit(small, smallUnits); });
    ReportGoal(QStringLiteral("%1: time per %2 of %3 %2 vs of %4 %2 (linear)")
                   .arg(QLatin1String(what))
                   .arg(QLatin1String(unit))
                   .arg(largeUnits, 0, 'f', 1)
                   .arg(smallUnits, 0, 'f', 1)
                   .toStdString(),
               paired, 1.5, "the same reader on " + small.toStdString());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_dir = &dir;

    LinearLine("one long cell", LongCellBook(4), LongCellBook(64), 4, 64, "MB");
    LinearLine("one long comment in workbook.xml", LongCommentBook(4), LongCommentBook(15), 4, 15, "MB");
    LinearLine("central directory of 64 KiB extra fields", WideDirectoryBook(25), WideDirectoryBook(400),
               25 * 65536.0 / (1 << 20), 400 * 65536.0 / (1 << 20), "MB");
    // For scale: the long cell's part unpacked alone, paired with its read.
    const QString path = LongCellBook(64);
    const PairedRuns unpack = RunPaired(
        "read vs unpack", [&] { return ReadPerUnit(path, 1); },
        [&] {
            return TimedRun([&] {
                const QByteArray sheet = ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
                benchmark::DoNotOptimize(sheet.size());
            });
        });
    if (unpack.ok)
        std::printf("one long cell of 64 MB: read into the table %.0f ms, its part unpacked alone %.0f ms (%.2fx, "
                    "median paired)\n",
                    unpack.MedianProgram() * 1e3, unpack.MedianReference() * 1e3, unpack.MedianRatio());
    return 0;
}
