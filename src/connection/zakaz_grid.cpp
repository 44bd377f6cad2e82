// The order grids of the national-system window sorted and copied.
#include "connection/zakaz_grid.h"

#include "connection/core/suz_text.h"
#include "core/text_helpers.h"
#include "widgets/string_grid.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <vector>

void SortZakazRows(StringGrid *grid, int column, int mode)
{
    // Row 0 is the heading and stays in place. With fewer than three rows there is at most one row
    // to sort.
    if (!grid || grid->RowCount() < 3)
        return;
    struct Item {
        QString text; // key + "@" + the cells joined by CR LF
        QStringList cells;
    };
    std::vector<Item> items;
    items.reserve(size_t(grid->RowCount() - 1));
    const bool byColumn = column != 0 && mode != 0;
    for (int row = 1; row < grid->RowCount(); ++row) {
        Item item;
        item.cells = grid->Rows(row);
        // The padding makes numbers sort by value as text: "7" becomes "00000007" and comes before
        // "00000012", whereas plain "12" would come before "7".
        const QString key =
            byColumn ? grid->Cells(column, row) : grid->Cells(0, row).rightJustified(8, QLatin1Char('0'));
        item.text = key + QLatin1Char('@') + item.cells.join(kCrLf);
        items.push_back(std::move(item));
    }

    // The byte order of modes 1 and 2 decides every pair of different items, so the
    // locale order before it would change nothing.
    if (mode == 1) {
        std::stable_sort(items.begin(), items.end(),
                         [](const Item &x, const Item &y) { return CompareTextAscending(x.text, y.text) < 0; });
    } else if (mode == 2) {
        std::stable_sort(items.begin(), items.end(),
                         [](const Item &x, const Item &y) { return CompareTextDescending(x.text, y.text) < 0; });
    } else {
        // Ignoring case can make different rows equal; the stable sort then keeps them in their
        // present order.
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(items.begin(), items.end(),
                         [&collator](const Item &x, const Item &y) { return collator.compare(x.text, y.text) < 0; });
    }

    // The cells were copied into items first, so writing a row here can't destroy one still to be
    // placed. Item 0 goes to row 1, below the heading.
    grid->BeginUpdate();
    for (size_t i = 0; i < items.size(); ++i)
        grid->SetRows(int(i) + 1, items[i].cells);
    grid->EndUpdate();
}

void CopyGrid(const StringGrid &from, StringGrid &to)
{
    to.BeginUpdate();
    // The size is set before the rows are filled. The copy starts at row 0 and so includes the
    // heading.
    to.SetRowCount(from.RowCount());
    to.SetColCount(from.ColCount());
    for (int r = 0; r < from.RowCount(); ++r)
        to.SetRows(r, from.Rows(r));
    to.EndUpdate();
}
