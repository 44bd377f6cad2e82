// Marketplace files chosen from the main window: XML files to the outgoing УПД, Wildberries
// workbooks by their sheet, OZON sales reports into the marketplace table.
#include "info/marketplace_run.h"

#include "app/markirovka.h"

MarketplaceRun::MarketplaceRun(TMarkirovka &shell) : QObject(&shell), m(shell) { }

void MarketplaceRun::WildBerriz1Click() { }

void MarketplaceRun::OZON1Click() { }

bool MarketplaceRun::OpenXLSX(const QString &)
{
    return false;
}

void MarketplaceRun::CBListSelect() { }

bool MarketplaceRun::OpenXLSX_Ozon(const QString &)
{
    return false;
}

void MarketplaceRun::SetUpWithdrawal(bool) { }

void MarketplaceRun::ShowColumns(const QStringList &) { }
