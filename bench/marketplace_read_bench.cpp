// A Wildberries sales report of 200 000 rows (the layout of 13 columns) read into the
// marketplace table as the program reads it: the workbook's sheet read, copied into the table,
// its columns moved and its rows compacted and rewritten. Next to `xlsx2csv` of the same
// workbook (Debian package xlsx2csv), run as a process from here; without it the comparison is
// skipped with a note. Each side the best of five runs (KORVANA_BENCH_RUNS). Goal: within 0.5x
// of xlsx2csv. KORVANA_BENCH_ROWS sets another row count.
#include "codes/xlsx_reader.h"
#include "core/string_table.h"
#include "info/marketplace_reader.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

QString g_book;
QString g_csv;
int g_rows = 0;

struct Figures {
    double oursSeconds = 0;
    double xlsx2csvSeconds = 0;
    int tableRows = 0;
};
Figures g_figures;

void Keep(double &best, double seconds)
{
    if (best == 0 || seconds < best)
        best = seconds;
}

// The report as Wildberries writes it: every cell a string, one title row.
bool WriteReport(const QString &path, int rows)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Отчет");
    const char *titles[] = {"Страна",     "Цена",      "Валюта", "КИЗ",     "Артикул", "Размер",        "Операция",
                            "Номер чека", "Дата чека", "Баркод", "Предмет", "Бренд",   "Номер поставки"};
    for (int c = 0; c < 13; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c], nullptr);
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        const std::string code = "010460123456789321" + std::string(13 - n.size(), '0') + n + "{GS}91EE10{GS}92abc";
        const std::string cells[] = {"Россия",
                                     std::to_string(100 + r % 5000) + "." + std::to_string(r % 100),
                                     "RUB",
                                     code,
                                     "ART-" + std::to_string(r % 977),
                                     "42",
                                     "Продажа",
                                     std::to_string(1000000 + r / 3),
                                     "2024-03-15T10:22:01",
                                     "46012345678" + std::to_string(10 + r % 89),
                                     "Платье",
                                     "Бренд",
                                     std::to_string(r / 1000)};
        for (int c = 0; c < 13; ++c)
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[c].c_str(), nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

void BM_ReadIntoMarketplaceTable(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        XlsxReadResult read = ReadXlsxSheet(g_book, 0);
        if (read.status != XlsxReadStatus::Ok) {
            state.SkipWithError(qPrintable(read.error));
            return;
        }
        marketplace::ReadWbSalesReport(read.sheet.cells, read.sheet.colCount);
        const auto end = Clock::now();
        g_figures.tableRows = read.sheet.cells.RowCount();
        benchmark::DoNotOptimize(g_figures.tableRows);
        Keep(g_figures.oursSeconds, std::chrono::duration<double>(end - start).count());
    }
}

void BM_Xlsx2csv(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess run;
        const auto start = Clock::now();
        run.start(QStringLiteral("xlsx2csv"), {g_book, g_csv});
        const bool ok = run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
        const auto end = Clock::now();
        if (!ok) {
            state.SkipWithError("xlsx2csv failed");
            return;
        }
        Keep(g_figures.xlsx2csvSeconds, std::chrono::duration<double>(end - start).count());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_rows = BenchCount("KORVANA_BENCH_ROWS", 200000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_book = dir.filePath(QStringLiteral("report.xlsx"));
    g_csv = dir.filePath(QStringLiteral("report.csv"));
    if (!WriteReport(g_book, g_rows))
        return 1;

    benchmark::RegisterBenchmark("ReadIntoMarketplaceTable", BM_ReadIntoMarketplaceTable)
        ->Iterations(runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const bool haveXlsx2csv = !QStandardPaths::findExecutable(QStringLiteral("xlsx2csv")).isEmpty();
    if (haveXlsx2csv)
        benchmark::RegisterBenchmark("Xlsx2csv", BM_Xlsx2csv)
            ->Iterations(runs)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!haveXlsx2csv) {
        std::printf("Wildberries report of %d rows read into the marketplace table in %.0f ms; xlsx2csv not found "
                    "(Debian package xlsx2csv): comparison skipped\n",
                    g_rows, g_figures.oursSeconds * 1e3);
        return 0;
    }
    if (g_figures.oursSeconds > 0 && g_figures.xlsx2csvSeconds > 0) {
        const double ratio = g_figures.oursSeconds / g_figures.xlsx2csvSeconds;
        std::printf("Wildberries report of %d rows (13 columns): %d rows in the marketplace table in %.0f ms; "
                    "xlsx2csv %.0f ms; %.2fx of xlsx2csv (goal within 0.5x): %s\n",
                    g_rows, g_figures.tableRows, g_figures.oursSeconds * 1e3, g_figures.xlsx2csvSeconds * 1e3, ratio,
                    ratio <= 0.5 ? "met" : "NOT met");
    }
    return 0;
}
