// National-system sign-in and token of the national-system window (to be filled in).
#include "connection/suz_form.h"

void TSUZ_Form::GetTokenCRPT(const QString &thumbprint)
{
}

void TSUZ_Form::btnGetTokenClick()
{
}
