// 10 000 labels of the built-in layout 0 (58 x 40) written into one PDF file the way
// the print page's PDF button writes them (every symbol checked, then
// labels::WriteLabelsPdf), next to the zint command line writing the same 10 000
// DataMatrix symbols as PNG files (one batch run into a temporary folder). Goal: the PDF within 3x of zint. Also the process's peak
// memory (VmHWM) before and after the PDF, which must not grow with the label count:
// pages are painted and written one after the other.
//
// KORVANA_BENCH_CODES sets another count (default 10000); KORVANA_ZINT another zint.
#include "labels/label_check.h"
#include "labels/label_layout.h"
#include "labels/label_pdf.h"
#include "labels/symbols.h"

#include "bench_labels.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<QString> g_codes; // code + tail
QString g_folder;

struct Figures {
    double pdf = 0;   // the check of the symbols and the file
    double check = 0; // the check alone
    double zint = 0;
    double peakBeforeMb = 0;
    double peakAfterMb = 0;
    qint64 pdfBytes = 0;
    int pngs = 0;
};
Figures g_figures;

void BM_LabelsPdf(benchmark::State &state)
{
    const QString file = QDir(g_folder).filePath(QStringLiteral("labels.pdf"));
    for (auto _ : state) {
        labels::LabelLayout layout = labels::BuiltInLayout(0);
        BenchValues values(g_codes);
        QString error;
        std::vector<int> records(g_codes.size());
        std::iota(records.begin(), records.end(), 0);
        g_figures.peakBeforeMb = PeakResidentMb();
        const auto start = Clock::now();
        // The button checks every symbol before it writes a page.
        const labels::SymbolFaults faults = labels::FindSymbolFaults(records, [&](int record) {
            return QByteArrayList{labels::kFnc1First + g_codes[size_t(record)].toLatin1()};
        });
        g_figures.check = std::chrono::duration<double>(Clock::now() - start).count();
        const bool ok = faults.records.empty()
                        && labels::WriteLabelsPdf(file, layout, values, 0, int(g_codes.size()) - 1,
                                                  labels::PdfExportInfo(), &error);
        g_figures.pdf = std::chrono::duration<double>(Clock::now() - start).count();
        if (!faults.records.empty())
            error = faults.reason;
        g_figures.peakAfterMb = PeakResidentMb();
        if (!ok)
            state.SkipWithError(error.toStdString().c_str());
        g_figures.pdfBytes = QFileInfo(file).size();
    }
    state.counters["labels"] = double(g_codes.size());
    state.counters["MB"] = double(g_figures.pdfBytes) / 1e6;
}

void BM_ZintPngs(benchmark::State &state)
{
    // The same data in zint's GS1 form: AIs in brackets, GS separators asked for.
    const QString input = QDir(g_folder).filePath(QStringLiteral("zint.txt"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the zint input");
            return;
        }
        QTextStream out(&f);
        for (const QString &c : g_codes)
            out << "[01]" << c.mid(2, 14) << "[21]" << c.mid(18, 13) << "[91]" << c.mid(34, 4) << "[92]" << c.mid(41)
                << "\n";
    }
    const QString pngs = QDir(g_folder).filePath(QStringLiteral("png"));
    for (auto _ : state) {
        const ZintRun run = RunZintPngs(input, pngs);
        g_figures.zint = run.seconds;
        if (!run.ok)
            state.SkipWithError(run.error.toStdString().c_str());
        g_figures.pngs = run.pngs;
    }
    state.counters["symbols"] = double(g_figures.pngs);
}

BENCHMARK(BM_LabelsPdf)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZintPngs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_figures.pdf > 0 && g_figures.zint > 0) {
        const double ratio = g_figures.pdf / g_figures.zint;
        std::printf("%zu labels of layout 0 into one PDF (%.1f MB): %.0f ms, %.0f ms of it the symbol check before "
                    "the file; zint writing the same %d DataMatrix "
                    "symbols as PNG files: %.0f ms; %.2fx of zint (goal within 3x): %s; peak memory (VmHWM) %.0f MB "
                    "before the PDF, %.0f MB after it\n",
                    g_codes.size(), double(g_figures.pdfBytes) / 1e6, g_figures.pdf * 1e3, g_figures.check * 1e3,
                    g_figures.pngs, g_figures.zint * 1e3, ratio, ratio <= 3.0 ? "met" : "NOT met",
                    g_figures.peakBeforeMb, g_figures.peakAfterMb);
    }
    return 0;
}
