// Reading every DataMatrix symbol of the label benchmark's PDF (10 000 labels of the
// built-in layout 0, one a page, written by labels::WriteLabelsPdf) as "Импорт кодов из
// pdf" reads it (ReadPdfSymbols at [Application] PdfDpi 200), next to the command-line
// tools doing the same: pdftoppm drawing the pages at the same resolution and ZXingReader
// reading them, each spread over `nproc` processes with xargs -P, in the same run.
// Goal: within 1.5x of the tools.
//
// KORVANA_BENCH_CODES sets another count (default 10000).
#include "labels/label_layout.h"
#include "labels/label_pdf.h"
#include "labels/symbols.h"
#include "scanners/pdf_codes.h"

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
int g_processes = 1;

struct Figures {
    double ours = 0;
    double render = 0;
    double decode = 0;
    int oursRead = 0;
    bool oursExact = false;
    qint64 pixelsPeak = 0;
    int toolsRead = 0;
};
Figures g_figures;

void BM_ReadPdfSymbols(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        PdfReadProgress progress;
        const PdfSymbols read = ReadPdfSymbols(g_pdf, kDpi, &progress);
        g_figures.ours = std::chrono::duration<double>(Clock::now() - start).count();
        g_figures.pixelsPeak = progress.pixelsPeak;
        g_figures.oursRead = int(read.texts.size());
        bool exact = read.texts.size() == qsizetype(g_codes.size());
        for (size_t i = 0; exact && i < g_codes.size(); ++i)
            exact = CleanPdfSymbolText(read.texts[qsizetype(i)]) == g_codes[i];
        g_figures.oursExact = exact;
        if (read.status != PdfSymbols::Status::Ok)
            state.SkipWithError(read.error.toStdString().c_str());
    }
    state.counters["symbols"] = g_figures.oursRead;
}

// Runs a shell line; false when it fails.
bool Shell(const QString &line, QByteArray *out = nullptr)
{
    QProcess sh;
    sh.setProcessChannelMode(QProcess::SeparateChannels);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    if (!sh.waitForFinished(-1) || sh.exitStatus() != QProcess::NormalExit)
        return false;
    if (out)
        *out = sh.readAllStandardOutput();
    return sh.exitCode() == 0;
}

void BM_PdftoppmAndZXingReader(benchmark::State &state)
{
    const QString pages = QDir(g_folder).filePath(QStringLiteral("pages"));
    const int count = int(g_codes.size());
    // One page range per process.
    const QString ranges = QDir(g_folder).filePath(QStringLiteral("ranges.txt"));
    {
        QFile f(ranges);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the page ranges");
            return;
        }
        QTextStream out(&f);
        const int per = (count + g_processes - 1) / g_processes;
        for (int first = 1; first <= count; first += per)
            out << first << ' ' << std::min(count, first + per - 1) << '\n';
    }
    for (auto _ : state) {
        QDir(pages).removeRecursively();
        QDir().mkpath(pages);
        const QString n = QString::number(g_processes);
        auto start = Clock::now();
        const bool drawn = Shell(QStringLiteral("xargs -P %1 -L 1 sh -c 'pdftoppm -r %2 -gray -f \"$0\" -l \"$1\" "
                                                "\"%3\" \"%4/p$0\"' < \"%5\"")
                                     .arg(n, QString::number(kDpi), g_pdf, pages, ranges));
        g_figures.render = std::chrono::duration<double>(Clock::now() - start).count();
        if (!drawn) {
            state.SkipWithError("pdftoppm failed");
            return;
        }
        QByteArray out;
        start = Clock::now();
        const bool read = Shell(QStringLiteral("cd \"%1\" && ls | xargs -P %2 -n %3 ZXingReader -format DataMatrix -1")
                                    .arg(pages, n, QString::number(std::max(1, count / g_processes / 4))),
                                &out);
        g_figures.decode = std::chrono::duration<double>(Clock::now() - start).count();
        if (!read)
            state.SkipWithError("ZXingReader failed");
        g_figures.toolsRead = int(out.count("0104600000000015"));
    }
    state.counters["symbols"] = g_figures.toolsRead;
}

BENCHMARK(BM_ReadPdfSymbols)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdftoppmAndZXingReader)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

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
        if (!labels::WriteLabelsPdf(g_pdf, layout, values, 0, count - 1, labels::PdfExportInfo(), &error)) {
            std::fprintf(stderr, "cannot write the labels: %s\n", qPrintable(error));
            return 1;
        }
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double tools = g_figures.render + g_figures.decode;
    if (g_figures.ours > 0 && tools > 0) {
        const double ratio = g_figures.ours / tools;
        std::printf("%zu labels of layout 0 in one PDF (%.1f MB) read at %d dpi: %.0f ms, %d symbols (%s), at most "
                    "%.1f Mpixels of pages drawn at once; "
                    "pdftoppm + ZXingReader over %d processes: %.0f ms (%.0f ms drawing, %.0f ms reading), %d "
                    "symbols; %.2fx of the tools (goal within 1.5x): %s\n",
                    g_codes.size(), double(QFileInfo(g_pdf).size()) / 1e6, kDpi, g_figures.ours * 1e3,
                    g_figures.oursRead, g_figures.oursExact ? "every code exact" : "codes NOT exact",
                    double(g_figures.pixelsPeak) / 1e6, g_processes, tools * 1e3, g_figures.render * 1e3,
                    g_figures.decode * 1e3, g_figures.toolsRead, ratio,
                    ratio <= 1.5 && g_figures.oursExact ? "met" : "NOT met");
    }
    return 0;
}
