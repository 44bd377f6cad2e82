// The workbook reader on the inputs that once made it quadratic: one long cell (a row of
// 4, 16 and 64 MB), one long comment in workbook.xml (4 and 15 MB), and a central directory
// of large extra fields (25, 100 and 400 entries of 64 KiB: 1.6, 6.5 and 26 MB). Each size
// is read five times and the best run counts. Goal: the time per MB of the largest input of
// each kind within 1.5x of that of the smallest (linear). For scale, the long cell's part is
// also unpacked alone.
#include "codes/xlsx_reader.h"
#include "codes/zip_parts.h"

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
// The best time of each run, by "kind/MB".
std::map<std::string, double> g_best;

void Keep(const std::string &key, double seconds)
{
    const auto it = g_best.find(key);
    if (it == g_best.end() || seconds < it->second)
        g_best[key] = seconds;
}

double Best(const std::string &key)
{
    const auto it = g_best.find(key);
    return it == g_best.end() ? 0 : it->second;
}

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

void Read(benchmark::State &state, const std::string &key, const QString &path)
{
    if (path.isEmpty()) {
        state.SkipWithError("no fixture");
        return;
    }
    XlsxReadLimits limits;
    limits.maxElementBytes = qint64(1) << 30;
    for (auto _ : state) {
        const auto start = Clock::now();
        const XlsxReadResult r = ReadXlsxFirstSheet(path, limits);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (r.status != XlsxReadStatus::Ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        benchmark::DoNotOptimize(r.sheet.rowCount);
        state.SetIterationTime(seconds);
        Keep(key, seconds);
    }
}

void BM_LongCell(benchmark::State &state)
{
    const int mb = int(state.range(0));
    Read(state, "cell/" + std::to_string(mb), LongCellBook(mb));
}

// The sheet part of the long-cell workbook unpacked and thrown away: what reading it costs at least.
void BM_UnpackLongCell(benchmark::State &state)
{
    const int mb = int(state.range(0));
    const QString path = LongCellBook(mb);
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray sheet = ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(sheet.size());
        state.SetIterationTime(seconds);
        Keep("unpack/" + std::to_string(mb), seconds);
    }
}

void BM_LongComment(benchmark::State &state)
{
    const int mb = int(state.range(0));
    Read(state, "comment/" + std::to_string(mb), LongCommentBook(mb));
}

void BM_WideDirectory(benchmark::State &state)
{
    const int entries = int(state.range(0));
    Read(state, "directory/" + std::to_string(entries), WideDirectoryBook(entries));
}

BENCHMARK(BM_LongCell)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackLongCell)->Arg(64)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongComment)
    ->Arg(4)
    ->Arg(15)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideDirectory)
    ->Arg(25)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One goal line: the time per unit of the largest input against that of the smallest.
void LinearLine(const char *what, const std::string &kind, int small, int large, double smallUnits, double largeUnits,
                const char *unit)
{
    const double a = Best(kind + "/" + std::to_string(small));
    const double b = Best(kind + "/" + std::to_string(large));
    if (a <= 0 || b <= 0)
        return;
    const double ratio = (b / largeUnits) / (a / smallUnits);
    std::printf("%s: %.0f %s %.1f ms, %.0f %s %.1f ms (best of 5); per %s %.2fx of the smallest "
                "(goal within 1.5x, linear): %s\n",
                what, smallUnits, unit, a * 1e3, largeUnits, unit, b * 1e3, unit, ratio,
                ratio <= 1.5 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_dir = &dir;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    LinearLine("one long cell", "cell", 4, 64, 4, 64, "MB");
    LinearLine("one long comment in workbook.xml", "comment", 4, 15, 4, 15, "MB");
    LinearLine("central directory of 64 KiB extra fields", "directory", 25, 400, 25 * 65536.0 / (1 << 20),
               400 * 65536.0 / (1 << 20), "MB");
    const double read = Best("cell/64");
    const double unpack = Best("unpack/64");
    if (read > 0 && unpack > 0)
        std::printf("one long cell of 64 MB: read into the table %.0f ms, its part unpacked alone %.0f ms (%.2fx)\n",
                    read * 1e3, unpack * 1e3, read / unpack);
    return 0;
}
