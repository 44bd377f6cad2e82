// Repairs of mistyped codes.
#include "codes/code_table.h"

#include "codes/core/code_repair.h"
#include "core/string_table.h"
#include "widgets/string_grid.h"

// Rewrites columns 1 and 2 of every row in a single EditTable pass, leaving the row number in
// column 0 alone; a cell is written back only if the repair changed it.
void CodeTable::nRegisterClick()
{
    m_codes->EditTable([](StringTable &table) {
        for (int row = 0; row < table.RowCount(); ++row)
            for (int col : {1, 2}) {
                const QString text = table.Cells(col, row);
                const QString inverted = InvertCase(text);
                if (inverted != text)
                    table.SetCells(col, row, inverted);
            }
    });
}

void CodeTable::nRusEngClick()
{
    m_codes->EditTable([](StringTable &table) {
        for (int row = 0; row < table.RowCount(); ++row)
            for (int col : {1, 2}) {
                // RusToLatin works on this copy in place; its result decides whether the cell is
                // written.
                QString text = table.Cells(col, row);
                if (RusToLatin(text))
                    table.SetCells(col, row, text);
            }
    });
}
