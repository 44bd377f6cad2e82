#include "info/marketplace_checks.h"
