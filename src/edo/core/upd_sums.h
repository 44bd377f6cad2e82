#pragma once
// The arithmetic of the outgoing УПД's goods grid on its rows (columns: edo/upd_columns.h),
// without a view. Numbers in the cells are written with the system decimal separator:
// SystemDecimalSeparator() of core/text_helpers.h, included here for the callers.
#include "core/text_helpers.h"

#include <QChar>
#include <QString>

#include <optional>

class StringTable;

namespace upd {

// A cell's number: blanks around it ignored, the decimal mark the separator given or a
// point, an exponent allowed; nullopt for anything else (empty text included).
std::optional<long double> ReadAmount(const QString &text, QChar separator);
// Fixed notation with `decimals` decimals after the value is taken to `significant`
// digits, halves rounded away from zero: FormatAmount(x) is the grid's "%.2f".
QString FormatFixed(long double value, int decimals, int significant, QChar separator);
QString FormatAmount(long double value, QChar separator);
// "0" + separator + "00".
QString ZeroAmount(QChar separator);

enum class RowResult {
    Untouched,   // price or quantity empty
    Done,        // price, cost, VAT and amount written
    BadQuantity, // quantity 0 or no number where it is needed: amounts left at 0
};

// Recomputes one goods line: the price rounded, cost = price x quantity, VAT by the rate
// text (20% computed too) on top of the cost, or, when the amounts include VAT (vikupMode
// or the line's kVatIncluded "1"), taken out of the amount with the price without VAT
// worked out from it. Never divides by zero: a quantity of 0 or no number leaves the
// amounts at 0 and the price as it was given (BadQuantity). Recomputing an included line
// again starts from the price with VAT it was given (kPriceWithVat), not from the price
// without VAT written the last time.
RowResult PereshetNDS(StringTable &table, int row, bool vikupMode, QChar separator);

// A filled quantity that is 0 or no number: the window marks the line's quantity cell.
bool BadQuantity(const StringTable &table, int row, QChar separator);

struct Totals {
    QString withVat;    // sum of the amounts with VAT
    QString vat;        // sum of the VAT
    QString withoutVat; // sum of the costs
    int positions = 0;  // goods lines (rows below the title row)
};

// The document's totals over rows 1.. ; empty costs are completed (price x quantity, 0 when
// either is missing or no number). A total cell that is no number adds 0; every line counts.
Totals CalkSumm(StringTable &table, QChar separator);

// Every cell emptied, one row left.
void ClearTab(StringTable &table);

} // namespace upd
