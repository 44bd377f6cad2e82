#include "catalogue/groups/lp/lp_form.h"

#include "catalogue/groups/lp/lp_descriptor.h"

TNC_lp_frm::TNC_lp_frm(QWidget *parent) : CardForm(LpDescriptor(), parent) { }

void TNC_lp_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
}
