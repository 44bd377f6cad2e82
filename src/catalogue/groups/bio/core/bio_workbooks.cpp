// The dietary-supplement group: card workbooks.
#include "catalogue/groups/bio/core/bio_workbooks.h"

#include "catalogue/groups/bio/core/bio_parts.h"
#include "core/string_table.h"

void AddBioWorkbooks(nk::CardDescriptor &d)
{
    // Room for the card columns and the catalogue status "РЕКВИЗИТЫ" writes past them.
    d.workbookColumns = 35;
    d.workbookOpenTitle = QStringLiteral("Файл выгрузки из Национального каталога");
    d.workbookOpenFilter = QStringLiteral("Файлы выгрузки из Национального каталога(*.xlsx)|*.xlsx");
    // A row with a name but no TN VED group is still a card.
    d.workbookBlankColumns = 2;
    d.workbookRefusesTemplate = false;
}

void BioCellsOnOneLine(StringTable &table)
{
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col) {
            QString text = table.Cells(col, row);
            if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
                continue;
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            table.SetCells(col, row, text);
        }
}
