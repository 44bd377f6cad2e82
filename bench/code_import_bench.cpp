// Opening a code file of a million codes with tails, as the user does: the command
// "Открыть файл с кодами маркировки" of the main window reads the file, cuts every line
// into code and tail, and shows the table in the code grid with its columns fitted.
// Measured next to `awk -F'\x1d' '{print $1}'` of the same file (output to /dev/null),
// run from this program. The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal:
// the median paired ratio of the command within 1x of awk.
//
// Also the reader alone (file to finished table, no window), the process's peak memory
// (VmHWM) with the million codes shown in the grid, and what a million row records would cost
// as a million heap blocks taken fresh and written once. awk keeps one line at a time; the
// table keeps every row, and where the system's page faults are dear (a virtual machine)
// a million blocks alone can pass the goal: the table takes rows read whole in large blocks
// instead (see StringTable).
//
// The file is written once by gen-codes (KORVANA_GEN_CODES, else
// <source dir>/../shared/tools/gen-codes) into a temporary folder;
// KORVANA_BENCH_CODES sets another count (default 1000000); KORVANA_BENCH_FILE names a
// code file made before, used instead.
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "codes/core/code_import.h"
#include "core/string_table.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include "bench_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

QString g_file;
int g_codes = 1000000;

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Figures {
    double reader = 0;
    double floor = 0;
    double peakMb = 0;
    int rows = 0;
    double fit[24] = {}; // CorrektColumn by column count
};
Figures g_figures;

// Freed memory goes back to the system before every timed run, so each run pays for the
// memory it takes as the first open of a file in a session does.
void ColdHeap()
{
    malloc_trim(0);
}

QStringList AwkArgs()
{
    return {QStringLiteral("-F"), QStringLiteral("\\x1d"), QStringLiteral("{print $1}"), g_file};
}

std::optional<double> AwkFirstField()
{
    return TimedToolRun(QStringLiteral("awk"), AwkArgs(), QString(), QProcess::nullDevice());
}

// The reader alone: the file's bytes to the finished table.
void BM_ReaderOnly(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ColdHeap();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        CodeImport result = ImportCodeFiles({CodeFile{g_file, std::nullopt}}, 1, "bio");
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(result.table.RowCount());
        g_figures.reader = g_figures.reader > 0 ? std::min(g_figures.reader, seconds) : seconds;
        state.PauseTiming();
        result = CodeImport();
        state.ResumeTiming();
    }
}

// A block per row: as many blocks as the table has rows, each of a row record's mean size,
// taken from the system and written once. What taking fresh memory a row at a time costs
// here is in this figure; a reader that did so could not go below it.
void BM_RowMemoryFloor(benchmark::State &state)
{
    const size_t rows = size_t(std::max(g_figures.rows, 1));
    // A record holds the row's texts (the line less its line end, plus the row number) and
    // a byte of length per cell.
    const size_t size = size_t(QFileInfo(g_file).size()) / rows - 2 + 7 + 4;
    std::vector<void *> blocks(rows);
    for (auto _ : state) {
        state.PauseTiming();
        ColdHeap();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (void *&block : blocks) {
            block = std::malloc(size);
            std::memset(block, 1, size);
        }
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        g_figures.floor = g_figures.floor > 0 ? std::min(g_figures.floor, seconds) : seconds;
        state.PauseTiming();
        for (void *block : blocks)
            std::free(block);
        state.ResumeTiming();
    }
    state.counters["block_bytes"] = double(size);
}

// The command as the tool-bar button runs it, the grid emptied before each run.
std::optional<double> OpenFileCommand()
{
    TMarkirovka *m = Markirovka;
    m->Codes().Clear();
    QApplication::processEvents();
    ColdHeap();
    const auto start = std::chrono::steady_clock::now();
    m->OpenFile->trigger();
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    g_figures.rows = m->sgKod->RowCount();
    if (m->sgKod->Cells(1, 0).size() != 31 || m->sgKod->Cells(2, 0).isEmpty()) {
        std::fprintf(stderr, "the table does not hold the codes\n");
        return std::nullopt;
    }
    return seconds;
}

// A million rows shown in the code grid, then its columns fitted as every filling routine
// fits them (CorrektColumn): the 3 columns of a code file, and the 23 of a status check,
// whose texts (statuses, names, owners, documents) are mostly Cyrillic and repeat.
StringTable FitTable(int cols, int rows)
{
    const QStringList statuses = {QStringLiteral("В обороте"), QStringLiteral("Выбыл"), QStringLiteral("Нанесён"),
                                  QStringLiteral("Эмитирован. Выпущен")};
    const QStringList names = {QStringLiteral("Молоко питьевое ультрапастеризованное 3,2 %1 л"),
                               QStringLiteral("Кефир 1 бутылка %1"), QStringLiteral("Сыр «Российский» %1 г")};
    const QStringList owners = {QStringLiteral("ООО \"Ромашка\""), QStringLiteral("АО «Молочный комбинат №1»"),
                                QStringLiteral("ИП Иванов Иван Иванович")};
    StringTable table(cols, rows);
    table.ReserveRows(rows);
    std::vector<QByteArray> cells{size_t(cols), QByteArray()};
    std::vector<QByteArrayView> views{size_t(cols), QByteArrayView()};
    for (int r = 0; r < rows; ++r) {
        const int product = (r * 7919) % 300;
        const QByteArray gtin = QByteArray::number(4601234500000LL + product).rightJustified(14, '0');
        cells[0] = QByteArray::number(r + 1);
        cells[1] = "01" + gtin + "21" + QByteArray::number(1000000000LL + r * 7919LL % 8999999999LL) + "abc";
        cells[2] = "\x1d"
                   "91EE10\x1d"
                   "92"
                   + QByteArray::number(r * 104729LL).rightJustified(44, 'Z');
        if (cols > 3) {
            cells[3] = statuses[r % statuses.size()].toUtf8();
            cells[4] = r % 50 == 0 ? QByteArray("Ожидает подтверждения") : QByteArray();
            cells[5] = names[product % names.size()].arg(product).toUtf8();
            cells[6] = QStringLiteral("Бренд %1").arg(product % 20).toUtf8();
            cells[7] = gtin;
            cells[8] = QStringLiteral("Производство в РФ").toUtf8();
            cells[9] = QStringLiteral("Продажа").toUtf8();
            cells[10] = QStringLiteral("Единица товара").toUtf8();
            cells[11] = owners[product % owners.size()].toUtf8();
            cells[12] = QByteArray::number(7701000000LL + product % 3);
            cells[13] = owners[(product + 1) % owners.size()].toUtf8();
            cells[14] = QByteArray::number(7702000000LL + product % 3);
            cells[15] =
                "2024-05-" + QByteArray::number(10 + r % 19) + "T10:" + QByteArray::number(10 + r % 50) + ":00Z";
            cells[16] = "04012" + QByteArray::number(10000 + product % 90);
            cells[17] = QStringLiteral("Декларация о соответствии").toUtf8();
            cells[18] = QStringLiteral("ЕАЭС N RU Д-RU.РА01.В.%1/24").arg(10000 + product % 40).toUtf8();
            cells[19] = QByteArray::number(10 + product % 19) + ".02.2024";
            cells[20] = "milk";
            cells[21] = "2024-06-" + QByteArray::number(10 + r % 19);
            cells[22] = QByteArray::number(r % 3);
        }
        for (int c = 0; c < cols; ++c)
            views[size_t(c)] = QByteArrayView(cells[size_t(c)]);
        table.SetRowUtf8(r, views.data(), cols);
    }
    return table;
}

void BM_CorrektColumn(benchmark::State &state)
{
    TMarkirovka *m = Markirovka;
    const int cols = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        m->Codes().Clear();
        m->sgKod->SetTable(FitTable(cols, g_codes));
        QApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        m->Codes().CorrektColumn();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        double &best = g_figures.fit[cols];
        best = best > 0 ? std::min(best, seconds) : seconds;
    }
    int shown = 0;
    for (int c = 0; c < cols; ++c)
        shown += m->sgKod->ColWidths(c) > 0;
    state.counters["columns_shown"] = shown;
    state.counters["rows"] = m->sgKod->RowCount();
    m->Codes().Clear();
}

BENCHMARK(BM_ReaderOnly)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowMemoryFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrektColumn)->Arg(3)->Arg(23)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    g_codes = BenchCount("KORVANA_BENCH_CODES", g_codes);

    // The program in a folder of its own, every service host on this machine.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    {
        QFile ini(home.filePath(QStringLiteral("Korvana.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write((QStringLiteral("[Hosts]\r\n") + BenchHostLines()).toUtf8());
    }

    // The code file, written once (KORVANA_BENCH_FILE names one made before).
    g_file = qEnvironmentVariable("KORVANA_BENCH_FILE");
    if (g_file.isEmpty()) {
        g_file = home.filePath(QStringLiteral("codes.csv"));
        if (!RunGenCodes(g_file, g_codes, {QStringLiteral("--kind"), QStringLiteral("mix")}))
            return 1;
    }

    KorvanaApplication app(argc, argv);
    BenchDialogs dialogs;
    dialogs.file = g_file;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    // The code grid's font is "Courier New" bold 13 px; where the window does not set it yet,
    // the benchmark does, so the columns are fitted as the program fits them.
    if (!QFontInfo(Markirovka->sgKod->font()).fixedPitch()) {
        QFont font(QStringLiteral("Courier New"));
        font.setBold(true);
        font.setPixelSize(13);
        Markirovka->sgKod->setFont(font);
        std::printf("the code grid got its font from the benchmark\n");
    }

    // The command first: its peak memory is read before the other runs add theirs.
    const PairedRuns paired = RunPaired("open file vs awk", OpenFileCommand, AwkFirstField);
    g_figures.peakMb = PeakResidentMb();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const QFontInfo font(Markirovka->sgKod->font());
    std::printf("code grid font: %s %dpx%s\n", qPrintable(font.family()), font.pixelSize(),
                font.fixedPitch() ? " (fixed pitch)" : "");
    ReportGoal(QStringLiteral("open %1 codes into the code grid vs awk -F'\\x1d' '{print $1}'")
                   .arg(g_figures.rows)
                   .toStdString(),
               paired, 1.0, CommandLine(QStringLiteral("awk"), AwkArgs()) + " > /dev/null");
    std::printf("  reader alone %.0f ms; fresh memory for the rows as a block each %.0f ms (best runs); peak memory "
                "(VmHWM) %.0f MB with %d rows shown\n",
                g_figures.reader * 1e3, g_figures.floor * 1e3, g_figures.peakMb, g_figures.rows);
    if (g_figures.fit[3] > 0 && g_figures.fit[23] > 0)
        std::printf("columns fitted (CorrektColumn) on %d rows: 3 columns %.0f ms, 23 columns %.0f ms\n", g_codes,
                    g_figures.fit[3] * 1e3, g_figures.fit[23] * 1e3);
    DestroyWindows();
    SetDialogs(nullptr);
    return paired.ok ? 0 : 1;
}
