// A Wildberries acceptance act becomes a shipment, a buyout notice an outgoing УПД.
#include "info/marketplace_run.h"

#include "info/marketplace_acts_reader.h"

void MarketplaceRun::ActToShipment(const marketplace::SheetKind &) { }

void MarketplaceRun::NoticeToUpd(const marketplace::SheetKind &) { }
