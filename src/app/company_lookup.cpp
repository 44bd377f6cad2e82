// The participant's company name by INN from the suggestion service.
#include "app/markirovka.h"

QString TMarkirovka::SearchNameFromINN(const QString &inn)
{
    // The look-up lands with the suggestion service.
    Q_UNUSED(inn);
    return QString();
}

void TMarkirovka::INN_CZExit()
{
}

void TMarkirovka::BitBtn6Click()
{
}
