#include "info/marketplace_reader.h"
