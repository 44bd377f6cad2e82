// The goods grid of the outgoing УПД: titles, widths, per-row VAT and the totals.
#include "edo/edo_out_form.h"

#include "widgets/string_grid.h"

void TEDO_OutForm::ClearTabEDO_OUT() { }

void TEDO_OutForm::AutoSizeEDOGridColumn(StringGrid *, int) { }

void TEDO_OutForm::TitleSgEDO() { }

void TEDO_OutForm::CalkSumm() { }

void TEDO_OutForm::PereshetNDS(int) { }

void TEDO_OutForm::MinGridColumn(StringGrid *) { }
