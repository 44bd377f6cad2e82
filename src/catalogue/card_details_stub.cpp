// The "РЕКВИЗИТЫ" load as the signing run calls it at its end; the load itself comes with
// the details of the listed cards.
#include "catalogue/card_form.h"

void CardForm::LoadCardDetails() { }
