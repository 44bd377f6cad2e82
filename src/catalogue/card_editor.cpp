// The card editor's controls, made from the descriptor's fields.
#include "catalogue/card_form.h"

void CardForm::BuildEditor() { }

void CardForm::cbTovarGtinSelect()
{
    // LATER(cbTovarGtinSelect)
}

void CardForm::cbTnved_GChange()
{
    // LATER(cbTnved_GChange)
}

void CardForm::UpdateMemo()
{
    // LATER(UpdateMemo)
}
