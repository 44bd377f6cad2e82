// The withdrawal of a marketplace table, one LK_RECEIPT per cash receipt, and the results.
#include "info/marketplace_run.h"

void MarketplaceRun::sbVivodWBClick() { }

QString MarketplaceRun::SendReceiptWithdrawal(const QString &, const QString &)
{
    return QString();
}
