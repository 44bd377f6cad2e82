// The card editor's rows: the check, adding a card, correcting a row, loading a row.
#include "catalogue/card_form.h"

void CardForm::ConnectEditorRows() { }

bool CardForm::CheckCard()
{
    // LATER(CheckCard)
    return true;
}

void CardForm::ClearCardPanel()
{
    // LATER(ClearCardPanel)
}

void CardForm::sbSaveGtinClick() { }
void CardForm::sbCorrectClick() { }
void CardForm::LoadRowIntoEditor(int) { }
void CardForm::cbNoSertClick() { }
void CardForm::cbNotMandatClick() { }
void CardForm::cbContryClick() { }
void CardForm::SpeedButton3Click() { }
void CardForm::ShowDescriptionForm() { }
