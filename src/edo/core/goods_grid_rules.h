#pragma once
#include <QChar>
#include <QString>

#include <optional>

class StringTable;

// What the outgoing УПД's goods grid does with the user's keys and edits, and its sort by
// a column: plain rules on the grid's table, without the window.
namespace upd {

// A character typed into a cell of `col`: the character the cell takes, or none when the
// column swallows it. Numbers take digits and one decimal separator (either mark typed
// becomes `separator`); the number, GTIN, rate and code-count columns take nothing.
std::optional<QChar> GoodsGridKey(int col, QChar key, const QString &cellText, QChar separator);

// A number written with two decimals and `separator`, no thousands separators; any other
// text as it is.
QString FixedTwoDecimals(const QString &text, QChar separator);

// The data rows (from 1) ordered by the bytes of `column`'s text (cp1251, ordinal):
// direction 1 ascending, 2 descending. Rows with equal keys are ordered by the rest of the
// row, column 0 first. Every row moves whole, whatever its cells hold.
void SortGoodsRows(StringTable &table, int column, int direction);

// Column 0 of the data rows numbered 1, 2, 3, ... again.
void RenumberGoodsRows(StringTable &table);

} // namespace upd
