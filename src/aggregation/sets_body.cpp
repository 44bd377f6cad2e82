#include "aggregation/sets_body.h"
