#include "connection/suz_form.h"

void TSUZ_Form::btnInfoOneKMClick()
{
    // LATER(TInfoKM)
}

void TSUZ_Form::PrintInfoOneCisTrueApi(const QString &reply, const QString &code, int mode)
{
    Q_UNUSED(reply);
    Q_UNUSED(code);
    Q_UNUSED(mode);
}

void TSUZ_Form::PrintHistoryCisTrueApi(const QString &reply)
{
    Q_UNUSED(reply);
}
