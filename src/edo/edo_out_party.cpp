// Seller and buyer of the outgoing УПД: look-ups by INN and the counterparty cache.
#include "edo/edo_out_form.h"

bool TEDO_OutForm::FindPartyByInn(const QString &, bool)
{
    return false;
}

bool TEDO_OutForm::SuggestAddress(const QString &, bool)
{
    return false;
}

QString TEDO_OutForm::GetEdoIdByInn(const QString &)
{
    return QString();
}

void TEDO_OutForm::bbInfoClientClick() { }

void TEDO_OutForm::bbInfoSellerClick() { }

void TEDO_OutForm::sbIdEdoClick() { }

void TEDO_OutForm::sbIdEdoBClick() { }

void TEDO_OutForm::ReadPartyCache(bool) { }

void TEDO_OutForm::WritePartyCache(bool) { }
