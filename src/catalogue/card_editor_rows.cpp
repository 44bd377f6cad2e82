// The card editor's rows: the check, adding a card, correcting a row, loading a row.
#include "catalogue/card_form.h"

#include <QPushButton>

void CardForm::ConnectEditorRows()
{
    if (auto *reference = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("SpeedButton3"))))
        connect(reference, &QPushButton::clicked, this, &CardForm::SpeedButton3Click);
}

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
void CardForm::SpeedButton3Click()
{
    ShowDescriptionForm();
}
void CardForm::ShowDescriptionForm() { }
