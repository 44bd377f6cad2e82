#include "aggregation/sets_checks.h"
