// A Lamoda discrepancy act converted into a text file beside it.
#include "info/marketplace_run.h"

void MarketplaceRun::Lamoda1Click() { }
