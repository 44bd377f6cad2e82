// The packaging print run of 1 000 packages of 10 items each (11 000 labels: each
// package's SSCC label before its items' labels of layout 0) prepared by the package
// panel's run and written into one PDF file, next to the zint command line writing the
// same 11 000 DataMatrix symbols as PNG files in one batch run. The two run alternately;
// goal: the median paired ratio within 3x of zint. Also the process's peak memory (VmHWM) before
// and after the runs: the prepared report keeps the labels' data, not their pages.
//
// KORVANA_BENCH_PACKAGES sets another package count (default 1000), KORVANA_BENCH_RUNS the
// pairs (at least 5), KORVANA_ZINT another zint.
#include "aggregation/aggregation_page.h"
#include "aggregation/core/sscc.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "labels/label_pdf.h"
#include "labels/label_print_page.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include "bench_labels.h"
#include "bench_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kItemsPerPackage = 10;

struct Line {
    QString code;
    QString tail;
};
std::vector<Line> g_list; // the print list, packages first
QString g_folder;

struct Figures {
    double prepare = std::numeric_limits<double>::max();
    double peakBeforeMb = 0;
    double peakAfterMb = 0;
    qint64 pdfBytes = 0;
    int pages = 0;
    int pngs = 0;
};
Figures g_figures;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BuildList(int packages)
{
    const std::vector<QString> codes = BenchLabelCodes(packages * kItemsPerPackage);
    g_list.reserve(size_t(packages) * (kItemsPerPackage + 1));
    for (int p = 0; p < packages; ++p) {
        g_list.push_back({ComposeSscc(0, QStringLiteral("4600000000"), p + 1), QString()});
        for (int i = 0; i < kItemsPerPackage; ++i) {
            const QString &c = codes[size_t(p * kItemsPerPackage + i)];
            g_list.push_back({c.left(31), c.mid(31)});
        }
    }
}

// The print list in the code table, as the print order dialog leaves it.
void FillTable()
{
    StringTable t(3, int(g_list.size()));
    for (int r = 0; r < int(g_list.size()); ++r)
        t.SetRows(r, {QString::number(r + 1), g_list[size_t(r)].code, g_list[size_t(r)].tail});
    Markirovka->sgKod->SetTable(std::move(t));
    TableMode = QStringLiteral("AgregatPrint");
}

std::optional<double> PackagingRunPdf()
{
    PrintRunPanel &panel = *Markirovka->TabSheet6->pMassKitu->pParamPrint;
    const QString file = QDir(g_folder).filePath(QStringLiteral("packaging.pdf"));
    const auto start = Clock::now();
    if (!panel.PreparePackageLabels()) {
        std::fprintf(stderr, "the run prepared nothing\n");
        return std::nullopt;
    }
    g_figures.prepare = std::min(g_figures.prepare, Since(start));
    QString error;
    if (!labels::WriteLabelPiecesPdf(file, panel.frxReportAgregat.Pieces(), labels::PdfExportInfo(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return std::nullopt;
    }
    const double seconds = Since(start);
    g_figures.pages = panel.frxReportAgregat.PageCount();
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
    for (const Line &l : g_list) {
        const QString &c = l.code;
        if (c.size() == 20)
            out << "[00]" << c.mid(2) << "\n";
        else
            out << "[01]" << c.mid(2, 14) << "[21]" << c.mid(18, 13) << "[91]" << l.tail.mid(3, 4) << "[92]"
                << l.tail.mid(10) << "\n";
    }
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
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-packaging-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    const int packages = BenchCount("KORVANA_BENCH_PACKAGES", 1000);
    const int runs = PairedRunCount();
    BuildList(packages);
    g_folder = home.path();

    KorvanaApplication app(argc, argv);
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    Markirovka->tsPrint->cbRazm->setCurrentIndex(0);
    BarcodeMode = 0;
    FillTable();

    if (!WriteZintInput())
        return 1;
    g_figures.peakBeforeMb = PeakResidentMb();
    const PairedRuns paired = RunPaired("packaging run vs zint", PackagingRunPdf, ZintPngs, runs);
    g_figures.peakAfterMb = PeakResidentMb();
    ReportGoal(QStringLiteral("packaging run of %1 packages x %2 items (%3 labels, %4 pages) into one PDF (%5 MB) vs "
                              "zint writing the same %6 DataMatrix symbols as PNG files")
                   .arg(packages)
                   .arg(kItemsPerPackage)
                   .arg(packages * (kItemsPerPackage + 1))
                   .arg(g_figures.pages)
                   .arg(double(g_figures.pdfBytes) / 1e6, 0, 'f', 1)
                   .arg(g_figures.pngs)
                   .toStdString(),
               paired, 3.0, ZintCommand(ZintInput(), ZintFolder()));
    std::printf("  preparing the report: best %.0f ms; peak memory (VmHWM) %.0f MB before the runs, %.0f MB after "
                "them\n",
                g_figures.prepare * 1e3, g_figures.peakBeforeMb, g_figures.peakAfterMb);
    return dialogs.shown == 0 && paired.ok ? 0 : 1;
}
