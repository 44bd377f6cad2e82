#include "documents/gtin_cancel_body.h"
