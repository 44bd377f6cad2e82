#include "connection/suz_form.h"

void TSUZ_Form::btnGetMyCISClick()
{
}

void TSUZ_Form::GetMyCisTrueApi()
{
}

void TSUZ_Form::GetOnlyAgregat(int &status, QString &reply)
{
    Q_UNUSED(status);
    reply.clear();
}

void TSUZ_Form::MyCISReturn(const QString &saleKind)
{
    Q_UNUSED(saleKind);
}

void TSUZ_Form::LockCisSearch()
{
}

void TSUZ_Form::UnlockCisSearch()
{
}

void TSUZ_Form::cbDateEmisClick()
{
}
