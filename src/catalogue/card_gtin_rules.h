#pragma once
#include "catalogue/card_descriptor.h"

#include <QList>
#include <QString>
#include <QStringList>

class StringTable;

// Which rows of a card form's table lack a GTIN and how GTINs are handed to them, without
// the grid: row 0 holds the titles, data rows start at row 1.
namespace nk {

// Where a table keeps its GTINs: the GTIN column and the column that says whether a row
// needs one. -1: the descriptor has no such column.
struct GtinColumns {
    int gtin = -1;
    int key = -1;
    QStringList keys;    // the key texts of a row that needs a GTIN ...
    bool anyKey = false; // ... or any key that isn't blank
};

// Prepared cards ("TK"): "ГТИН", and "Признак" of a kind that carries a GTIN of its own
// (neither a set nor a technical card).
GtinColumns CardGtinColumns(const CardDescriptor &d);
// Sets ("NABOR"): "ГТИН набора" of a row with a "Название набора".
GtinColumns SetGtinColumns(const CardDescriptor &d);

// The data rows, from the top, that need a GTIN and whose GTIN is blank.
QList<int> RowsWithoutGtin(const StringTable &table, const GtinColumns &c);

// The GTINs written, in order, into the rows without one from the top, until either runs
// out; how many of them were used (the first ones).
int WriteGtins(StringTable &table, const GtinColumns &c, const QStringList &gtins);

// The GTINs that don't already stand (trimmed) in the table's GTIN column, in their order.
QStringList GtinsNotInTable(const QStringList &gtins, const StringTable &table, const GtinColumns &c);

// The sizes of the requests that ask for `missing` new GTINs, at most `batch` each: 250
// gives 100, 100, 50; none gives none.
QList<int> GtinBatches(int missing, int batch = 100);

// The card kind a refused generation turns the editor to: the first without a GTIN; -1
// when every kind has one.
int KindWithoutGtin(const CardKindRules &rules);

} // namespace nk
