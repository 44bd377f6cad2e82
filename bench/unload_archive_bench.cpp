// An unload task's archive holding a CSV of 1 000 000 lines, downloaded over HTTPS from a
// server on 127.0.0.1, unpacked into TASK, shown in the national-system window's grid and
// moved into the code table (UnloadTasksPage::sbGetTaskClick, then sbTask_SgKodClick),
// next to `curl --cacert <test CA> -o archive`, `unzip -p archive file-<id>.csv` and
// `awk -F,` printing the moved columns, doing the same in the same run. The two run alternately,
// KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within 2x.
//
// KORVANA_BENCH_LINES sets another line count (default 1000000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/unload_fake.h"
#include "info/unload_tasks_page.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "bench_document.h"
#include "bench_server.h"

namespace {

// Names the result in the grid, in curl's URL and in the archive's entry; all three must agree.
const QString kResultId = QStringLiteral("b3f1c2d4-0000-4000-8000-bench0000001");

// What main prepares and both sides read. It is global because a BenchSide takes no arguments, so
// it must be filled before RunPaired starts.
struct Setup {
    int lines = 0;
    QString home;
    QString url;
    QByteArray zip;
    qint64 csvBytes = 0;
    QString curl, unzip, awk;
} g;

// Keeps the shortest time seen. The start value is the largest double, so the first Take replaces
// it; Value turns an untouched one into 0 for printing.
struct Best {
    double seconds = std::numeric_limits<double>::max();
    void Take(std::chrono::steady_clock::time_point start)
    {
        seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    double Value() const { return seconds == std::numeric_limits<double>::max() ? 0 : seconds; }
};

Best g_shown, g_moved;
double g_peak = 0;

// A task CSV as the national system writes them: a title line and nine fields a line, the
// receipt id seventh and the code eighth.
QByteArray MakeCsv(int lines)
{
    QByteArray csv = "inn,gtin,status,kind,date,sum,receipt_id,cis,comment\r\n";
    csv.reserve(qsizetype(lines) * 110);
    for (int i = 0; i < lines; ++i) {
        const QByteArray n = QByteArray::number(i);
        csv += "7701234567,0460" + n.rightJustified(10, '0') + ",INTRODUCED,RETAIL,2024-05-06T07:08:09,"
               + QByteArray::number(i % 997) + ".50,rcpt-" + n + ",0104601234567893215" + n.rightJustified(8, 'x')
               + ",ok\r\n";
    }
    return csv;
}

// The listing as the page leaves it, its one available result selected.
void SelectResult()
{
    // Rebuilt before each run, so every run starts from the same listing. Row 0 is the fixed title
    // row, row 1 the result, made current for the download click that follows.
    StringGrid *grid = SUZ_Form->Results().sgZakaz;
    SUZ_Form->tsReport->PageShown();
    grid->SetRowCount(2);
    grid->SetColCount(8);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetRows(1, {QStringLiteral("1"), kResultId, QStringLiteral("AVAILABLE")});
    grid->SetRow(1);
}

// The program's side of a pair. Clearing the code table and restoring the listing happen before
// the clock starts, so only the two clicks are timed: the total covers both, while g_shown and
// g_moved keep the best time of each step.
std::optional<double> ArchiveIntoCodeTable()
{
    Markirovka->Codes().Clear();
    SelectResult();
    const auto start = std::chrono::steady_clock::now();
    SUZ_Form->tsReport->sbGetTaskClick();
    g_shown.Take(start);
    const auto move = std::chrono::steady_clock::now();
    SUZ_Form->tsReport->sbTask_SgKodClick();
    g_moved.Take(move);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Checked after the clock has stopped. The row count must equal the data lines without the
    // title: 1000000 rows for a CSV of 1000001 lines. Cell (9, 0) must hold the receipt id MakeCsv
    // gives its first data line.
    if (Markirovka->sgKod->RowCount() != g.lines || Markirovka->sgKod->Cells(9, 0) != QStringLiteral("rcpt-0")) {
        std::fprintf(stderr, "the table did not arrive\n");
        return std::nullopt;
    }
    return seconds;
}

// The line number and the columns the table takes, as the move places them.
const char kAwkProgram[] = "BEGIN { OFS = \",\" } { print NR - 1, $8, $1, $2, $3, $7, $6 }";

// Used both to run curl and to print the command, so the report shows what was run. --fail turns
// an HTTP error status into a non-zero exit code, which CurlUnzipAwk checks; -sS hides the
// progress meter but keeps error messages.
QStringList CurlArgs(const QString &archive)
{
    return {QStringLiteral("-sS"),
            QStringLiteral("--fail"),
            QStringLiteral("--cacert"),
            TestCa::Instance().CaPemPath(),
            QStringLiteral("-H"),
            QStringLiteral("Accept: application/zip"),
            QStringLiteral("-o"),
            archive,
            g.url};
}

// The entry name must match the one main gives the CSV when it builds the zip. -p sends the
// contents to standard output, for the pipe into awk.
QStringList UnzipArgs(const QString &archive)
{
    return {QStringLiteral("-p"), archive, QStringLiteral("file-") + kResultId + ".csv"};
}

// The reference side: curl saves the whole archive first, then unzip feeds awk through a pipe.
// Each run overwrites the same two files in the home folder.
std::optional<double> CurlUnzipAwk()
{
    const QString archive = g.home + QStringLiteral("/tools.zip");
    const QString out = g.home + QStringLiteral("/tools.csv");
    const auto start = std::chrono::steady_clock::now();
    QProcess curl;
    curl.start(g.curl, CurlArgs(archive));
    // -1 waits without a limit; the default of 30 seconds could cut off a run with a large line
    // count. A tool that fails to start makes the wait return false.
    bool ok = curl.waitForFinished(-1) && curl.exitCode() == 0;
    QProcess unzip;
    QProcess awk;
    // The pipe and the output file have to be set before the processes start.
    unzip.setStandardOutputProcess(&awk);
    awk.setStandardOutputFile(out, QIODevice::Truncate);
    if (ok) {
        awk.start(g.awk, {QStringLiteral("-F,"), QString::fromLatin1(kAwkProgram)});
        unzip.start(g.unzip, UnzipArgs(archive));
        ok = unzip.waitForFinished(-1) && awk.waitForFinished(-1) && unzip.exitCode() == 0 && awk.exitCode() == 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "the tools failed: %s\n", curl.readAllStandardError().constData());
        return std::nullopt;
    }
    return seconds;
}

std::string ToolsCommand()
{
    const QString archive = g.home + QStringLiteral("/tools.zip");
    return CommandLine(g.curl, CurlArgs(archive)) + " && " + CommandLine(g.unzip, UnzipArgs(archive)) + " | "
           + CommandLine(g.awk, {QStringLiteral("-F,"), QString::fromLatin1(kAwkProgram)}) + " > "
           + ShellCommand({(g.home + QStringLiteral("/tools.csv")).toStdString()});
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    // Removed with its contents when main returns, including the archive and CSV the tools leave
    // there.
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-unload-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    g.lines = BenchCount("KORVANA_BENCH_LINES", 1000000);
    g.home = home.path();
    const QByteArray csv = MakeCsv(g.lines);
    g.csvBytes = csv.size();
    // Built once and kept in memory, so making the CSV and packing it are not part of the timed
    // runs.
    g.zip = UnloadFake::ZipBytes({{QStringLiteral("file-") + kResultId + QStringLiteral(".csv"), csv}});
    g.curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    g.unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    g.awk = QStandardPaths::findExecutable(QStringLiteral("awk"));

    KorvanaApplication app(argc, argv);
    // Answers every request with the same archive, whatever was asked for.
    BenchTlsServer server([](QByteArrayView) { return BenchReply{"200 OK", "application/zip", g.zip}; });
    // The order matters: the server has to be started before its port goes into the settings file,
    // and that file is written before the windows are created.
    if (g.zip.isEmpty() || !server.Start(TestCa::Instance().Server())
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("TrueApi"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    g.url = QStringLiteral("https://127.0.0.1:%1/api/v3/true-api/dispenser/results/%2/file")
                .arg(server.Port())
                .arg(kResultId);
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    // The download is made after the sign-in.
    CurrentToken = QStringLiteral("bench-token");

    // findExecutable gives an empty path for a missing tool. The exit status is 1, so a skipped
    // comparison does not pass for a completed one.
    if (g.curl.isEmpty() || g.unzip.isEmpty() || g.awk.isEmpty()) {
        std::printf("curl, unzip or awk not found: the comparison is skipped\n");
        return 1;
    }
    // With the default arguments: one warm-up of each side, then at least five pairs.
    const PairedRuns paired = RunPaired("unload archive vs curl + unzip + awk", ArchiveIntoCodeTable, CurlUnzipAwk);
    g_peak = PeakResidentMb();
    std::printf("archive of %d lines: CSV %.1f MB, zip %.1f MB; peak memory %.0f MB\n", g.lines,
                double(g.csvBytes) / 1e6, double(g.zip.size()) / 1e6, g_peak);
    // The two minimums are taken separately and include the warm-up, so they may come from
    // different runs and need not add up to the median in the goal line.
    std::printf("of which: downloaded, unpacked and shown in the grid %.1f ms; moved into the code table %.1f ms "
                "(best runs)\n",
                g_shown.Value() * 1e3, g_moved.Value() * 1e3);
    ReportGoal("an unload archive into the code table vs curl, unzip -p | awk -F,", paired, 2.0, ToolsCommand());

    DestroyWindows();
    // Unset while dialogs still exists, so no pointer to a destroyed local is left behind.
    SetDialogs(nullptr);
    // Tells whether the runs succeeded, not whether the goal was met; that verdict is only in the
    // printed line.
    return paired.ok ? 0 : 1;
}
