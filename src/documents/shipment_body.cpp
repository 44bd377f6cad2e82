#include "documents/shipment_body.h"
