// 10 000 labels of the built-in layout 0 (58 x 40) written into one PDF file the way
// the print page's PDF button writes them (every symbol checked, then
// labels::WriteLabelsPdf), next to the zint command line writing the same 10 000
// DataMatrix symbols as PNG files (one batch run into a temporary folder). The two run alternately,
// KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within 3x of zint. Also the process's peak
// memory (VmHWM) before and after the PDF, which must not grow with the label count:
// pages are painted and written one after the other.
//
// KORVANA_BENCH_CODES sets another count (default 10000); KORVANA_ZINT another zint.
#include "labels/core/label_layout.h"
#include "labels/core/symbols.h"
#include "labels/label_check.h"
#include "labels/label_pdf.h"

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
    double peakBeforeMb = 0;
    double peakAfterMb = 0;
    qint64 pdfBytes = 0;
    int pngs = 0;
};
Figures g_figures;

// One PDF of every label; the peak memory before and after it is kept from the first run,
// before other runs' peaks mix in.
std::optional<double> LabelsPdf()
{
    const QString file = QDir(g_folder).filePath(QStringLiteral("labels.pdf"));
    labels::LabelLayout layout = labels::BuiltInLayout(0);
    BenchValues values(g_codes);
    QString error;
    std::vector<int> records(g_codes.size());
    std::iota(records.begin(), records.end(), 0);
    const bool first = g_figures.peakBeforeMb == 0;
    if (first)
        g_figures.peakBeforeMb = PeakResidentMb();
    const auto start = Clock::now();
    // The button checks every symbol before it writes a page.
    const labels::SymbolFaults faults = labels::FindSymbolFaults(
        records, [&](int record) { return QByteArrayList{labels::kFnc1First + g_codes[size_t(record)].toLatin1()}; });
    g_figures.check = std::chrono::duration<double>(Clock::now() - start).count();
    const bool ok =
        faults.records.empty()
        && labels::WriteLabelsPdf(file, layout, values, 0, int(g_codes.size()) - 1, labels::PdfExportInfo(), &error);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!faults.records.empty())
        error = faults.reason;
    if (first)
        g_figures.peakAfterMb = PeakResidentMb();
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return std::nullopt;
    }
    g_figures.pdfBytes = QFileInfo(file).size();
    return seconds;
}

// The same data in zint's GS1 form: AIs in brackets, GS separators asked for.
QString ZintInput()
{
    return ZintInputFile(g_folder);
}
QString ZintFolder()
{
    return ZintPngFolder(g_folder);
}

bool WriteZintInput()
{
    QFile f(ZintInput());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&f);
    for (const QString &c : g_codes)
        out << "[01]" << c.mid(2, 14) << "[21]" << c.mid(18, 13) << "[91]" << c.mid(34, 4) << "[92]" << c.mid(41)
            << "\n";
    return true;
}

std::optional<double> ZintPngs()
{
    return RunZintPngs(ZintInput(), ZintFolder(), &g_figures.pngs);
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);

    const int count = BenchCount("KORVANA_BENCH_CODES", 10000);
    g_codes = BenchLabelCodes(count);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_folder = dir.path();

    if (!WriteZintInput())
        return 1;
    const PairedRuns paired = RunPaired("labels PDF vs zint", LabelsPdf, ZintPngs);
    ReportGoal(QStringLiteral("%1 labels of layout 0 into one PDF (%2 MB) vs zint writing the same %3 DataMatrix "
                              "symbols as PNG files")
                   .arg(g_codes.size())
                   .arg(double(g_figures.pdfBytes) / 1e6, 0, 'f', 1)
                   .arg(g_figures.pngs)
                   .toStdString(),
               paired, 3.0, ZintCommand(ZintInput(), ZintFolder()));
    std::printf("  of the PDF's last run %.0f ms the symbol check before the file; peak memory (VmHWM) %.0f MB before "
                "the first PDF, %.0f MB after it\n",
                g_figures.check * 1e3, g_figures.peakBeforeMb, g_figures.peakAfterMb);
    return paired.ok ? 0 : 1;
}
