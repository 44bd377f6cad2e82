#pragma once
#include "core/string_table.h"

#include <QString>
#include <QStringList>

#include <vector>

// A line of set codes as the sets table holds it: the code proper and its crypto
// tail, which begins with GS (0x1D) and is empty when the code has none.
struct SetCodeParts {
    QString code;
    QString tail;
};

// Cuts a line at its first GS; a line without GS by its length and the application
// identifiers of the tail ("93"; "91" and "92", a GS put before "92"). A 31-character
// code with "93" is cut only for a group whose rules say so (code25BeforeCheck); any
// other line stays whole.
SetCodeParts SplitSetCode(const QString &line, const QString &productGroup);
// As above with the 31-character cut in every group (the print list of built sets).
SetCodeParts SplitSetCodeAnyGroup(const QString &line);

// Set codes read from the chosen files: the lines longer than 23 characters (trimmed, the
// UTF-8 byte-order mark dropped) of every file in file order, one row each with its number,
// code and tail. When `message` is set nothing was read: the user is told it and the
// sets table stays as it was.
struct SetCodeLoad {
    QString message;
    StringTable table{3, 1};
};
SetCodeLoad ReadSetCodeFiles(const QStringList &paths, const QString &productGroup);

// The catalogue knows a set by the 13 digits after "01" and the GTIN's first digit.
QString SetGtinOf(const QString &code);

// Columns 3 onward of one row of the sets table from the catalogue's answer to the row's
// GTIN: the status ("НАБОР" or "ОШИБКА"), the card's name and one cell per unit from
// column 5 on; the table widens as the members need. An answer that can't be read so
// (no JSON, no "result" list, a set without its list, a card of another shape) writes
// "ОШИБКА" and "Не найден" instead and gives false; the other rows are not touched.
bool ReadSetComposition(StringTable &sets, int row, const QString &answer);

// A row of the sets table that holds a set (status "НАБОР" in column 3): its code (column 1),
// its tail (column 2) and its members, the non-empty cells from column 5 on in column order.
struct SetRow {
    int row = 0;
    QString code;
    QString tail;
    QStringList members;
};
std::vector<SetRow> SetRows(const StringTable &sets);
