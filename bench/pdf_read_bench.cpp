// Reading every DataMatrix symbol of the label benchmark's PDF (10 000 labels of the
// built-in layout 0, one a page, written by labels::WriteLabelsPdf) as "Импорт кодов из
// pdf" reads it (ReadPdfSymbols at [Application] PdfDpi 200), next to the command-line
// tools doing the same: pdftoppm drawing the pages at the same resolution and ZXingReader
// reading them, each spread over `nproc` processes with xargs -P, in the same run.
// The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired
// ratio within 1.5x of the tools, every code read exactly.
//
// KORVANA_BENCH_CODES sets another count (default 10000).
#include "labels/core/label_layout.h"
#include "labels/core/symbols.h"
#include "labels/label_pdf.h"
#include "scanners/core/pdf_codes.h"

#include "bench_labels.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDpi = 200;

std::vector<QString> g_codes; // code + tail
QString g_folder;
QString g_pdf;
// Divides the work in WriteRanges and ReadLine, so main keeps it at 1 or more even when the thread
// count is unknown.
int g_processes = 1;

// Both sides overwrite these fields on each run, so the report shows the last run of each, while
// the paired ratio comes from the seconds they return.
struct Figures {
    double render = 0;
    double decode = 0;
    int oursRead = 0;
    bool oursExact = false;
    qint64 pixelsPeak = 0;
    int toolsRead = 0;
};
Figures g_figures;

// The clock covers only ReadPdfSymbols; cleaning and comparing the texts come after it stops and
// do not count against the program.
std::optional<double> ReadSymbols()
{
    const auto start = Clock::now();
    PdfReadProgress progress;
    const PdfSymbols read = ReadPdfSymbols(g_pdf, kDpi, &progress);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    g_figures.pixelsPeak = progress.pixelsPeak;
    g_figures.oursRead = int(read.texts.size());
    // The sizes are compared first because exact also guards the loop: with a symbol too few or
    // too many no index is touched. Texts are matched by position, so the right codes in another
    // order are not exact.
    bool exact = read.texts.size() == qsizetype(g_codes.size());
    for (size_t i = 0; exact && i < g_codes.size(); ++i)
        exact = CleanPdfSymbolText(read.texts[qsizetype(i)]) == g_codes[i];
    g_figures.oursExact = exact;
    if (read.status != PdfSymbols::Status::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return std::nullopt;
    }
    return seconds;
}

// Runs a shell line; false when it fails.
bool Shell(const QString &line, QByteArray *out = nullptr)
{
    QProcess sh;
    sh.setProcessChannelMode(QProcess::SeparateChannels);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    // No time limit, since drawing thousands of pages may take long. A shell that cannot be
    // started ends here as false too.
    if (!sh.waitForFinished(-1) || sh.exitStatus() != QProcess::NormalExit)
        return false;
    if (out)
        *out = sh.readAllStandardOutput();
    return sh.exitCode() == 0;
}

QString RangesFile()
{
    return QDir(g_folder).filePath(QStringLiteral("ranges.txt"));
}
QString PagesFolder()
{
    return QDir(g_folder).filePath(QStringLiteral("pages"));
}

// One page range per process.
bool WriteRanges()
{
    const int count = int(g_codes.size());
    QFile f(RangesFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&f);
    // Rounded up so that the ranges never outnumber the processes: 10 codes over 4 processes give
    // 3 a range, that is 1-3, 4-6, 7-9 and 10-10, the last one cut by the min. Pages count from 1,
    // one per code.
    const int per = (count + g_processes - 1) / g_processes;
    for (int first = 1; first <= count; first += per)
        out << first << ' ' << std::min(count, first + per - 1) << '\n';
    return true;
}

QString DrawLine()
{
    // xargs takes one line of the ranges file per call, and sh -c receives its two numbers as $0
    // and $1, the first and last page. The first page is also part of the output prefix, which
    // keeps the files of parallel processes apart.
    return QStringLiteral(
               "xargs -P %1 -L 1 sh -c 'pdftoppm -r %2 -gray -f \"$0\" -l \"$1\" \"%3\" \"%4/p$0\"' < \"%5\"")
        .arg(QString::number(g_processes), QString::number(kDpi), g_pdf, PagesFolder(), RangesFile());
}

QString ReadLine()
{
    const int count = int(g_codes.size());
    // About four batches per process, so that one slow batch does not leave the others idle: 10000
    // codes over 16 processes give 156 files a call. With few codes the division reaches 0, which
    // xargs -n refuses, hence the max.
    return QStringLiteral("cd \"%1\" && ls | xargs -P %2 -n %3 ZXingReader -format DataMatrix -1")
        .arg(PagesFolder(), QString::number(g_processes), QString::number(std::max(1, count / g_processes / 4)));
}

std::optional<double> PdftoppmAndZXingReader()
{
    const QString pages = PagesFolder();
    // Emptied before the clock starts, so that ReadLine lists only this run's pages and the
    // deletion is not timed.
    QDir(pages).removeRecursively();
    QDir().mkpath(pages);
    auto start = Clock::now();
    const bool drawn = Shell(DrawLine());
    g_figures.render = std::chrono::duration<double>(Clock::now() - start).count();
    if (!drawn) {
        std::fprintf(stderr, "pdftoppm failed\n");
        return std::nullopt;
    }
    QByteArray out;
    start = Clock::now();
    const bool read = Shell(ReadLine(), &out);
    g_figures.decode = std::chrono::duration<double>(Clock::now() - start).count();
    if (!read) {
        std::fprintf(stderr, "ZXingReader failed\n");
        return std::nullopt;
    }
    // Counts how often this text occurs in the output without comparing whole codes; the number is
    // only reported.
    g_figures.toolsRead = int(out.count("0104600000000015"));
    return g_figures.render + g_figures.decode;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 10000);
    g_codes = BenchLabelCodes(count);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_folder = dir.path();
    g_processes = std::max(1, QThread::idealThreadCount());
    g_pdf = QDir(g_folder).filePath(QStringLiteral("labels.pdf"));
    {
        labels::LabelLayout layout = labels::BuiltInLayout(0);
        BenchValues values(g_codes);
        QString error;
        // The range is inclusive, hence count - 1.
        if (!labels::WriteLabelsPdf(g_pdf, layout, values, 0, count - 1, labels::PdfExportInfo(), &error)) {
            std::fprintf(stderr, "cannot write the labels: %s\n", qPrintable(error));
            return 1;
        }
    }

    // Needs g_codes and g_processes already set; the file is written once and every run of the
    // tools reads it.
    if (!WriteRanges())
        return 1;
    const PairedRuns paired =
        RunPaired("ReadPdfSymbols vs pdftoppm + ZXingReader", ReadSymbols, PdftoppmAndZXingReader);
    ReportGoal(QStringLiteral("%1 labels of layout 0 in one PDF (%2 MB) read at %3 dpi (%4 symbols, %5) vs pdftoppm + "
                              "ZXingReader over %6 processes (%7 symbols)")
                   .arg(g_codes.size())
                   .arg(double(QFileInfo(g_pdf).size()) / 1e6, 0, 'f', 1)
                   .arg(kDpi)
                   .arg(g_figures.oursRead)
                   .arg(QLatin1String(g_figures.oursExact ? "every code exact" : "codes NOT exact"))
                   .arg(g_processes)
                   .arg(g_figures.toolsRead)
                   .toStdString(),
               paired, 1.5, (DrawLine() + QStringLiteral(" && ") + ReadLine()).toStdString());
    std::printf("  last runs: at most %.1f Mpixels of pages drawn at once by the program; the tools %.0f ms drawing, "
                "%.0f ms reading\n",
                double(g_figures.pixelsPeak) / 1e6, g_figures.render * 1e3, g_figures.decode * 1e3);
    // Exactness is that of the last ReadSymbols run; the tools' symbol count does not affect the
    // exit code.
    return paired.ok && g_figures.oursExact ? 0 : 1;
}
