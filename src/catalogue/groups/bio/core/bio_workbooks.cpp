// The dietary-supplement group: card workbooks.
#include "catalogue/groups/bio/core/bio_parts.h"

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
