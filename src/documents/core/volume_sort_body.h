#pragma once
#include "core/code_views.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class StringTable;

// The volume-sort grid (sgOSU) without its window: how its rows are read by the documents,
// made from the code table, the warehouse balances, the product cards, the GTIN list and a
// workbook. Row 0 holds the titles, column 0 the line numbers, column 1 the quantity and
// column 2 the GTIN; further columns only inform the user.

namespace documents {

constexpr int kOsuQuantityColumn = 1;
constexpr int kOsuGtinColumn = 2;

// One line of the grid as a document sends it.
struct GtinQuantity {
    QString gtin;
    QString quantity;
};

// Rows 1 onward with their GTIN and quantity, trimmed; a row without a quantity is skipped.
std::vector<GtinQuantity> VolumeSortLines(const StringTable &grid);

// One run of codes with the same key: a GTIN (or an SSCC) and how many codes carry it.
using GtinCount = KeyCount;

// The codes of `column` (row 0 on) without "xxxx", sorted byte-wise with repeats dropped; a
// code of 18 or 20 characters (an SSCC) is its own key, any other counts under its
// characters 3 to 16 (the GTIN after "01"). Consecutive codes of one key make one run.
std::vector<GtinCount> CodeGtinCounts(const StringTable &codes, int column);
// The grid of those runs: titles "№", "Количество", "GTIN", the lines numbered.
StringTable CountsGrid(const std::vector<GtinCount> &counts);

// "true" → "ДА", "false" → "НЕТ", any other text unchanged.
QString YesNoText(const QString &text);

// Columns 3 to 17 of a grid filled from the warehouse: the card's key and the column's title.
struct OsuAttributeColumn {
    const char *key;
    QString title;
    bool yesNo; // shown through YesNoText
};
const std::vector<OsuAttributeColumn> &OsuAttributeColumns();
constexpr int kOsuFirstAttributeColumn = 3;
constexpr int kOsuBalanceColumns = 18;

// A warehouse/balance reply as a grid of 18 columns: row 0 empty, then one row per element of
// `balances` with its quantity and GTIN. False when the reply is not an object with an array
// `balances` of objects that each name a GTIN.
bool BalancesGrid(const QString &reply, StringTable &grid);
// The titles the grid gets with two balances or more (columns 0 to 2).
QStringList BalanceTitles();

enum class AttributeFill {
    Filled,      // the rows left carry their cards' attributes
    NoCards,     // the reply names no card: the grid stays as it was
    NoneOfGroup, // no card of the group among the rows: the caller empties the grid
    Unreadable,  // the reply is not an object with an array `results`: the grid stays as it was
};
// Columns 3 to 17 of every row from the cards of `productGroup` in a product/info reply
// whose `gtin` is the row's; then only the rows with a name are kept, renumbered.
AttributeFill FillAttributes(StringTable &grid, const QString &reply, const QString &productGroup);

// The participant's saved GTIN list (its lines split into fields, title line first) as a grid
// of 22 columns: an empty quantity column 1 titled "Количество" before the list's fields.
StringTable GtinListGrid(const QList<QStringList> &lines);

// The first sheet of a workbook, `colCount` x `rowCount` of its cells (at most 30 columns), as
// a grid: a number column "№" before sheet column A, the rows without a GTIN in column B
// dropped (the title row stays), the lines numbered. Fewer than two rows: an empty grid.
StringTable WorkbookGrid(const StringTable &cells, int colCount, int rowCount);

// Numbers column 0 from row 1 on.
void NumberLines(StringTable &grid);
// "”" of the name-like columns 2 and 3 (row 1 on) as a plain double quote.
void PlainQuotes(StringTable &grid);

// The withdrawal reasons offered while volume-sort accounting is on, for a group code.
QStringList VolumeSortReasons(const QString &productGroup);

} // namespace documents
