// A card workbook of 10 000 prepared cards (32 columns, the declaration and certificate dates
// as date cells, blank rows between) opened into the card table as the card form opens it: the
// first sheet read with its date cells, then cut to the form's columns, the blank rows dropped
// and the dates written as days. Next to `xlsx2csv` of the same workbook (Debian package
// xlsx2csv), run as a process from here; without it the comparison is skipped with a note.
// The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired
// ratio within 0.5x of xlsx2csv. KORVANA_BENCH_ROWS sets another row count.
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "codes/core/xlsx_reader.h"
#include "core/string_table.h"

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
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

QString g_book;
QString g_csv;

struct CardFigures {
    int tableRows = 0;
    QString firstDate;
};
CardFigures g_cards;

// Cards as the form saves them, with dates as a spreadsheet keeps them after editing: every
// cell a string but the two dates, a blank row after every hundred cards.
bool WriteCardBook(const QString &path, int cards)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Описания товаров");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format_index(date, 14);
    const QList<nk::CardColumn> &columns = LpDescriptor().columns;
    for (int c = 0; c < 32; ++c)
        worksheet_write_string(
            sheet, 0, lxw_col_t(c),
            (c < columns.size() ? columns[c].title : QStringLiteral("Доп. %1").arg(c)).toUtf8().constData(), nullptr);
    lxw_row_t row = 1;
    for (int i = 0; i < cards; ++i, ++row) {
        if (i % 100 == 99)
            ++row; // left blank
        const std::string n = std::to_string(i);
        const std::string cells[] = {"6203",
                                     "Брюки мужские \"Лето\" арт. " + n,
                                     "Север",
                                     "Артикул",
                                     "A-" + n,
                                     "БРЮКИ",
                                     "СИНИЙ",
                                     "МУЖСКОЙ",
                                     "RU",
                                     "48",
                                     "Хлопок 100%",
                                     "6203423100",
                                     "ГОСТ 25295-2003",
                                     "",
                                     "46" + std::string(11 - n.size(), '0') + n,
                                     "Единица товара",
                                     "RU",
                                     "Брюки, бриджи, шорты",
                                     "",
                                     "",
                                     "ЕАЭС N RU Д-RU.РА01.В.12345/22"};
        for (int c = 0; c < 21; ++c)
            if (!cells[c].empty())
                worksheet_write_string(sheet, row, lxw_col_t(c), cells[c].c_str(), nullptr);
        lxw_datetime declared{2022, 1 + i % 12, 1 + i % 28, 0, 0, 0};
        worksheet_write_datetime(sheet, row, 21, &declared, date);
        worksheet_write_string(sheet, row, 22, "RU C-RU.АЯ46.В.00001/23", nullptr);
        lxw_datetime certified{2023, 1 + i % 12, 1 + i % 28, 0, 0, 0};
        worksheet_write_datetime(sheet, row, 23, &certified, date);
        worksheet_write_string(sheet, row, 24, "ООО Швея", nullptr);
        worksheet_write_string(sheet, row, 29, n.c_str(), nullptr);
        worksheet_write_string(sheet, row, 31, "Черновик", nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

std::optional<double> OpenIntoCardTable()
{
    const auto start = Clock::now();
    XlsxReadLimits limits;
    limits.maxColumns = LpDescriptor().workbookColumns;
    limits.datesAsText = true;
    XlsxReadResult read = ReadXlsxFirstSheet(g_book, limits);
    if (read.status != XlsxReadStatus::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return std::nullopt;
    }
    const nk::CardSheet sheet =
        nk::CardTableFromSheet(LpDescriptor(), std::move(read.sheet.cells), read.sheet.colCount, read.sheet.rowCount);
    const auto end = Clock::now();
    g_cards.tableRows = sheet.table.RowCount();
    g_cards.firstDate = sheet.table.Cells(21, 1);
    benchmark::DoNotOptimize(g_cards.tableRows);
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cards = BenchCount("KORVANA_BENCH_ROWS", 10000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_book = dir.filePath(QStringLiteral("cards.xlsx"));
    g_csv = dir.filePath(QStringLiteral("cards.csv"));
    if (!WriteCardBook(g_book, cards))
        return 1;

    const QString xlsx2csv = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
    if (xlsx2csv.isEmpty()) {
        std::printf("xlsx2csv not found (Debian package xlsx2csv): comparison skipped\n");
        return 0;
    }
    const PairedRuns paired = RunPaired(
        "card workbook opened vs xlsx2csv", OpenIntoCardTable,
        [&] {
            return TimedToolRun(xlsx2csv, {g_book, g_csv}, QString(), QProcess::nullDevice());
        },
        runs);
    ReportGoal(QStringLiteral("card workbook of %1 cards (32 columns, 2 date columns): %2 table rows, first date %3 "
                              "vs xlsx2csv")
                   .arg(cards)
                   .arg(g_cards.tableRows)
                   .arg(g_cards.firstDate)
                   .toStdString(),
               paired, 0.5, CommandLine(xlsx2csv, {g_book, g_csv}));
    return paired.ok ? 0 : 1;
}
