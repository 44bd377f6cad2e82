#include "documents/shipment_checks.h"
