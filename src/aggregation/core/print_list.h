#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class StringTable;

// The print list of a packaging table: every package code with the codes of its items,
// in the order the labels are printed.
namespace aggregation {

enum class PrintOrder {
    PackagesFirst, // each package label before its items' labels
    ItemsFirst,    // each package label after its items' labels
};

// One line per label from the packaging table (column 1 item, 2 package, 3 item tail,
// 4 package tail): the code, then "~" and its tail when it has one. The status texts a
// check leaves in columns 3 and 4 are no tails.
QStringList PrintListLines(const StringTable &packaging, PrintOrder order);

struct PrintListRow {
    QString code;
    QString tail;
};
// A line split at its first "~": the code before it, the tail after it.
PrintListRow SplitPrintLine(const QString &line);

// A package row of the print list: its code is an SSCC of 18 or 20 characters.
bool IsPackageCode(const QString &code);

} // namespace aggregation
