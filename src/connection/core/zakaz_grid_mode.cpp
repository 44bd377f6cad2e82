/*
 * The one definition of the shared grid mode; it is empty until set.
 */
#include "connection/core/zakaz_grid_mode.h"

QString ZakazGridMode;
