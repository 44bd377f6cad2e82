#include "info/lamoda_reader.h"
