// The dietary-supplement form's own workbook rules.
#include "catalogue/groups/bio/bio_form.h"

#include "catalogue/groups/bio/core/bio_workbooks.h"
#include "core/shared_state.h"

QString TNC_bio_frm::WorkbookNameGroup() const
{
    return ProductGroup;
}

void TNC_bio_frm::CardSheetOpened(StringTable &table)
{
    BioCellsOnOneLine(table);
}
