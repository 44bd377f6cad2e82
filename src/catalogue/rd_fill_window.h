#pragma once
#include "catalogue/core/permit_fill.h"

class QProgressBar;

// The fill's hooks for a window: the catalogue request, the error box "Ошибка получения
// реквизитов" and the given progress bar. Both the permit table and the code table fill use them.
RdFillHooks RdFillWindowHooks(QProgressBar *bar);
