// The dietary-supplement form's own workbook rules.
#include "catalogue/groups/bio/bio_form.h"

#include "catalogue/core/gtin_base_rules.h"
#include "core/shared_state.h"

QString TNC_bio_frm::WorkbookNameGroup() const
{
    return ProductGroup;
}

void TNC_bio_frm::CardSheetOpened(StringTable &table)
{
    // A name on two lines of a workbook cell stays on one line of the card table.
    nk::CellsOnOneLine(table);
}
