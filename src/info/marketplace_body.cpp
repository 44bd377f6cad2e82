#include "info/marketplace_body.h"
