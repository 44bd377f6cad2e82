#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class StringTable;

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

// A row of the sets table that holds a set (status "НАБОР" in column 3): its code (column 1),
// its tail (column 2) and its members, the non-empty cells from column 5 on in column order.
struct SetRow {
    int row = 0;
    QString code;
    QString tail;
    QStringList members;
};
std::vector<SetRow> SetRows(const StringTable &sets);
