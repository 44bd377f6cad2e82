#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class StringTable;

// The user's answer to one repeated code.
enum class RepeatAnswer { Yes, YesToAll, No, Cancel };

// What a walk over the repeated codes of a table found and chose.
struct RepeatScan {
    // Repeats met (the one answered Cancel included).
    int repeats = 0;
    // Column-0 texts (the row numbers) of the rows to remove, in the order chosen.
    QStringList marked;
    // The repeated codes taken without asking, one per repeat.
    QStringList unasked;
};

// Asked for a repeat: the row numbers (column-0 texts) of the entry met and of the one
// before it in the walk, and the code they share.
using RepeatQuestion =
    std::function<RepeatAnswer(const QString &currentRow, const QString &earlierRow, const QString &code)>;

// Walks the rows in descending key order (the cell of `column`, "@", the row's text; as
// StringTable::SortedRows) and takes each row whose cell equals that of the next one in
// the walk for removal: without asking, or as `question` answers while `ask` holds
// (YesToAll stops the asking, Cancel ends the walk, keeping what was chosen before).
RepeatScan FindRepeats(const StringTable &table, int column, bool ask, const RepeatQuestion &question);

// The rows (indexes, ascending) that deleting the rows numbered `marked` (from 1, highest
// number first, one at a time) takes out of a table of `rowCount` rows. Numbers that do
// not read and rows that are no longer there are passed over.
std::vector<int> RowsOfMarkedNumbers(const QStringList &marked, int rowCount);
