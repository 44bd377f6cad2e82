// Sorting the code table by a column, the duplicate walk and the text search.
#include "codes/table_sort.h"

#include "codes/code_table.h"
#include "codes/core/duplicates.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QLineEdit>

namespace {

// Writes each row's 1-based position into column 0 as text. Column 0 is derived from the order of
// the rows, so it goes stale after a sort or a deletion and is rewritten inside the same table
// edit.
void RenumberRows(StringTable &table)
{
    for (int row = 0; row < table.RowCount(); ++row)
        table.SetCells(0, row, QString::number(row + 1));
}

QString RepeatQuestionText(const QString &currentRow, const QString &earlierRow, const QString &code)
{
    return QStringLiteral("ВНИМАНИЕ!!!") + kCrLf + kCrLf + QStringLiteral("В строках ") + currentRow
           + QStringLiteral(" и ") + earlierRow + QStringLiteral(" обнаружен идентичный") + kCrLf
           + QStringLiteral("код     ") + code + kCrLf + QStringLiteral("Одну из строк необходимо удалить, иначе")
           + kCrLf + QStringLiteral("документ будет отменен в ГИС МТ") + kCrLf + kCrLf
           + QStringLiteral("Удалить повторяющуюся строку?");
}

} // namespace

// Column 0 is not renumbered here, unlike in sgKodZMouseUp, so whatever it holds moves along with
// its row.
void SortGridRows(StringGrid *grid, int column)
{
    grid->EditTable([column](StringTable &table) { table.SortRows(column); });
}

void CodeTable::sgKodZMouseUp(int column)
{
    // The package and set tables keep their own order.
    if (TableMode == QLatin1String("NABOR") || TableMode == QLatin1String("Agregat")
        || TableMode == QLatin1String("AgregatPrint"))
        return;
    // Column 0 holds the row numbers that RenumberRows rewrites, so it is no sort key; a negative
    // column is turned away too.
    if (column < 1)
        return;
    HourglassScope hourglass;
    m_codes->EditTable([column](StringTable &table) {
        // The sort comes first: numbering before it would scatter the numbers along with the rows.
        table.SortRows(column);
        RenumberRows(table);
    });
}

// Nothing is reordered here: repeats in the column are looked for and the marked rows are deleted.
// The number of repeats is added to `count`, so the caller sets it to zero beforehand.
void CodeTable::SortKode(StringGrid *grid, int column, bool ask, int &count)
{
    // The order matters: the switch below reads the answer as an index into this list.
    const QStringList buttons{QStringLiteral("ДА"), QStringLiteral("ДА для всех"), QStringLiteral("НЕТ"),
                              QStringLiteral("ОТМЕНА")};
    // The scan ends before any row is deleted, so the row numbers shown in the questions still
    // match the grid.
    const RepeatScan scan = FindRepeats(
        grid->Table(), column, ask, [&buttons](const QString &current, const QString &earlier, const QString &code) {
            switch (CurrentDialogs().ChooseButton(QStringLiteral("Обнаружены дубли кодов маркировки"),
                                                  RepeatQuestionText(current, earlier, code), buttons)) {
            case 0: return RepeatAnswer::Yes;
            case 1: return RepeatAnswer::YesToAll;
            case 2: return RepeatAnswer::No;
            default:
                // Closing the question is its cancel.
                return RepeatAnswer::Cancel;
            }
        });
    count += scan.repeats;
    if (!scan.unasked.isEmpty())
        emit repeatsUnasked(scan.unasked.join(QLatin1Char('\n')));

    // The marked rows leave in one pass over the table, not row by row.
    const std::vector<int> rows = RowsOfMarkedNumbers(scan.marked, grid->RowCount());
    grid->EditTable([&rows](StringTable &table) {
        table.DeleteRows(rows);
        RenumberRows(table);
    });
    m_ctx.ControlsChanged();
}

void CodeTable::nDubleClickClick()
{
    int count = 0;
    SortKode(m_codes, 1, true, count);
    if (count == 0)
        ShowMessage(QStringLiteral("Повторов не обнаружено"));
}

// Each click selects the next matching row, with SearchStartRow carrying the place between clicks.
// With five rows and matches in rows 1 and 4, the first click selects row 1 and stores 2, the
// second selects row 4 and stores 0, and the third finds row 1 again.
void CodeTable::sbSearchClick()
{
    StringGrid *sgKod = m_codes;
    const QString text = m_search->text();
    // Only the blank test uses the trimmed text; the search itself takes the text as typed.
    if (TrimControls(text).isEmpty())
        return;
    const int rows = sgKod->RowCount();
    // The table may have shrunk since the last search. This click then only resets the start row
    // and selects nothing.
    if (SearchStartRow >= rows) {
        SearchStartRow = 0;
        return;
    }
    const StringTable &table = sgKod->Table();
    const int cols = table.ColCount();
    for (int row = std::max(SearchStartRow, 0); row < rows; ++row) {
        bool found = false;
        // Column 0 is left out, so a search for "5" does not stop at row number 5.
        for (int col = 1; col < cols && !found; ++col)
            found = TextContains(table.Cells(col, row), text);
        if (found) {
            SearchStartRow = row + 1;
            sgKod->SetRow(row);
            // Without this wrap the next click would start past the end and be spent on the reset
            // above.
            if (row == rows - 1)
                SearchStartRow = 0;
            return;
        }
    }
    // Nothing below: the next search starts at the top.
    SearchStartRow = 0;
}
