#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class StringTable;

namespace marketplace {

// One step of a column move over every row of a table.
struct ColumnStep {
    enum Op {
        Copy,     // column `to` <- column `from`
        Keep,     // column `from` put aside
        Clear,    // column `to` emptied
        FromKept, // column `to` <- the column put aside
    };
    Op op;
    int to = -1;
    int from = -1;
};
using ColumnProgram = std::vector<ColumnStep>;

// Runs the steps in order over the cells of one row.
void RunColumnProgram(QStringList &row, const ColumnProgram &program);

// The OZON sales report's layouts, by the sheet's column count.
enum class OzonLayout { Nine, Twelve, Other };
OzonLayout OzonLayoutOf(int sheetColumns);
const ColumnProgram &OzonProgram(OzonLayout layout);

// The Wildberries sales report's layouts, by the sheet's column count and its first cell.
enum class WbLayout { Wide, Task, TenEleven, Eight, Nine, Other };
WbLayout WbLayoutOf(int sheetColumns, const QString &firstCell);
const ColumnProgram &WbProgram(WbLayout layout);

// The marketplace table's width after a read: up to the operation column (9) at least,
// so that a report of 9 columns still carries its operations.
constexpr int kOzonMinColumns = 10;
// A Wildberries sales report always becomes a table of 12 columns.
constexpr int kWbColumns = 12;

// An OZON sales report (the sheet, as read) becomes the marketplace table: blank rows and the
// report's period lines dropped, columns moved by the layout, the titles row and the rows
// without a code dropped, codes, dates, operations and prices rewritten, rows numbered.
// A sheet without codes gives one empty row.
void ReadOzonReport(StringTable &sheet);
// A Wildberries sales report (the sheet, as read; `sheetColumns` its own column count)
// becomes the marketplace table of 12 columns likewise.
void ReadWbSalesReport(StringTable &sheet, int sheetColumns);

// A receipt date that begins yyyy-mm-dd as "dd.mm.yyyy" (the time after it dropped); the
// text as it is when it has no "-".
QString ReceiptDate(const QString &text);
// A report's price as the table shows it: a decimal comma and two decimals ("1500" ->
// "1500,00", "1499.99" -> "1499,99", "12.5" -> "12,50", "12.345" -> "12,35"); a text that is
// no amount gets ",00" unless it has a comma; a blank one stays blank.
QString TablePrice(const QString &text);

} // namespace marketplace
