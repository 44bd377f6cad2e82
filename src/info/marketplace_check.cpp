// The check of a marketplace table against the national system, with its protocol.
#include "info/marketplace_run.h"

void MarketplaceRun::sbCheckWBClick() { }
