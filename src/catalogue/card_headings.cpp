// The TN VED heading, the word lists that follow it, the card kind and the name.
#include "catalogue/card_form.h"

void CardForm::ConnectHeadings() { }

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

void CardForm::ApplyTnvedGroup(int)
{
    // LATER(ApplyTnvedGroup)
}

void CardForm::FillKindList(int) { }
void CardForm::FillAccessoryKinds(const QString &) { }
void CardForm::FillAgeGenderLists(bool) { }
void CardForm::cbTip6302Change() { }
void CardForm::ACcbVidSelect() { }
