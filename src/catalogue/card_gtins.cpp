// GTINs for the card editor and the card table: one generated, the available ones, and the
// missing ones of the table before it is sent.
#include "catalogue/card_form.h"

void CardForm::sbGenerateGTINClick() { }
void CardForm::sbMyGtinClick() { }

bool CardForm::FillMissingGtins()
{
    return true; // LATER(FillMissingGtins)
}
