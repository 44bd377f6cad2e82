/*
 * Finds rows whose cells repeat in a column and works out which rows their removal takes out.
 * FindRepeats collects row numbers as texts, and RowsOfMarkedNumbers turns such texts into row
 * indexes. Neither changes a table.
 */
#include "codes/core/duplicates.h"

#include "core/string_table.h"

#include <algorithm>
#include <functional>

RepeatScan FindRepeats(const StringTable &table, int column, bool ask, const RepeatQuestion &question)
{
    RepeatScan scan;
    std::vector<char> sameCell;
    const std::vector<int> order = table.SortedRows(column, Qt::DescendingOrder, &sameCell);
    for (size_t k = 1; k < order.size(); ++k) {
        // In a run of equal cells the last one met stays: for a, b, c in walk order, a is marked
        // at b, then b at c. Answering No at b keeps a, yet b can still be marked at c.
        if (sameCell[k]) {
            const QString cell = table.Cells(column, order[k]);
            ++scan.repeats;
            const QString earlier = table.Cells(0, order[k - 1]);
            if (!ask) {
                scan.marked.append(earlier);
                scan.unasked.append(cell);
            } else {
                const RepeatAnswer answer = question(table.Cells(0, order[k]), earlier, cell);
                if (answer == RepeatAnswer::Cancel)
                    break;
                if (answer != RepeatAnswer::No)
                    scan.marked.append(earlier);
                // Repeats after this one are taken without asking.
                ask = answer != RepeatAnswer::YesToAll;
            }
        }
    }
    return scan;
}

std::vector<int> RowsOfMarkedNumbers(const QStringList &marked, int rowCount)
{
    std::vector<int> numbers;
    numbers.reserve(size_t(marked.size()));
    for (const QString &text : marked) {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        if (ok)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());

    // Deleting from the highest number down leaves the rows above untouched, so position
    // p holds the first row at or after p not yet taken; `next` finds it (path halving).
    std::vector<int> next(size_t(rowCount) + 1);
    // The extra slot at rowCount lets the last row point one past itself once it is taken.
    for (int r = 0; r <= rowCount; ++r)
        next[size_t(r)] = r;
    auto firstLeft = [&next](int r) {
        while (next[size_t(r)] != r) {
            next[size_t(r)] = next[size_t(next[size_t(r)])];
            r = next[size_t(r)];
        }
        return r;
    };
    std::vector<int> rows;
    int left = rowCount;
    for (const int number : numbers) {
        const int position = number - 1;
        // With 3 rows, the numbers 3 and 3 take index 2 once: only two rows are left for the
        // second.
        if (position < 0 || position >= left)
            continue;
        // With 5 rows, the numbers 2 and 2 take indexes 1 and 2, as the row below has moved up.
        const int row = firstLeft(position);
        rows.push_back(row);
        next[size_t(row)] = row + 1;
        --left;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
