// A Wildberries sales report of 200 000 rows (the layout of 13 columns) read into the
// marketplace table as the program reads it: the workbook's sheet read, copied into the table,
// its columns moved and its rows compacted and rewritten. Next to `xlsx2csv` of the same
// workbook (Debian package xlsx2csv), run as a process from here; without it the comparison is
// skipped with a note. The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal:
// the median paired ratio within 0.5x of xlsx2csv. KORVANA_BENCH_ROWS sets another row count.
#include "codes/core/xlsx_reader.h"
#include "core/string_table.h"
#include "info/core/marketplace_reader.h"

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
    int tableRows = 0;
};
Figures g_figures;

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

std::optional<double> ReadIntoMarketplaceTable()
{
    const auto start = Clock::now();
    XlsxReadResult read = ReadXlsxSheet(g_book, 0);
    if (read.status != XlsxReadStatus::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return std::nullopt;
    }
    marketplace::ReadWbSalesReport(read.sheet.cells, read.sheet.colCount);
    const auto end = Clock::now();
    g_figures.tableRows = read.sheet.cells.RowCount();
    benchmark::DoNotOptimize(g_figures.tableRows);
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_rows = BenchCount("KORVANA_BENCH_ROWS", 200000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_book = dir.filePath(QStringLiteral("report.xlsx"));
    g_csv = dir.filePath(QStringLiteral("report.csv"));
    if (!WriteReport(g_book, g_rows))
        return 1;

    const QString xlsx2csv = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
    if (xlsx2csv.isEmpty()) {
        std::printf("xlsx2csv not found (Debian package xlsx2csv): comparison skipped\n");
        return 0;
    }
    const PairedRuns paired = RunPaired(
        "marketplace read vs xlsx2csv", ReadIntoMarketplaceTable,
        [&] {
            return TimedToolRun(xlsx2csv, {g_book, g_csv}, QString(), QProcess::nullDevice());
        },
        runs);
    ReportGoal(
        QStringLiteral("Wildberries report of %1 rows (13 columns): %2 rows in the marketplace table vs xlsx2csv")
            .arg(g_rows)
            .arg(g_figures.tableRows)
            .toStdString(),
        paired, 0.5, CommandLine(xlsx2csv, {g_book, g_csv}));
    return paired.ok ? 0 : 1;
}
