// The form's feeds: the card table or the editor's card, sent to moderation or as drafts.
#include "catalogue/card_form.h"

QString CardForm::SaveModerationAll(int)
{
    return {}; // LATER(SaveModerationAll)
}

QString CardForm::SaveModerationOne(int)
{
    return {}; // LATER(SaveModerationOne)
}
