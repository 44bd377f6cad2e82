// The code check before a УПД to the marketplace: local faults, then status and owner from the national system.
#include "documents/shipment_page.h"

bool ShipmentPage::CheckCodesForShipment()
{
    return false;
}
