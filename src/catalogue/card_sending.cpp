// Sending the card table and one card, GTINs for them, the feed status and the drafts.
#include "catalogue/card_form.h"

void CardForm::ConnectSending() { }

bool CardForm::CheckTableBeforeSend()
{
    return false; // LATER(CheckTableBeforeSend)
}

void CardForm::sbAllModerationClick() { }
void CardForm::sbDraftAllClick() { }
void CardForm::sbSaveOneKardClick() { }
void CardForm::sbModerationOneClick() { }
void CardForm::sbStatusFeedClick() { }
QString CardForm::SaveModerationOneDraft(const QString &)
{
    return {};
}
QString CardForm::SaveModerationDraft()
{
    return {};
}
void CardForm::N2Click() { }
