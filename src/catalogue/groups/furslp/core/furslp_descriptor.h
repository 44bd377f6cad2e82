#pragma once
#include "catalogue/core/card_descriptor.h"

// The natural-fur group's card form ("НАТУРАЛЬНЫЙ МЕХ") as data.
const nk::CardDescriptor &FurslpDescriptor();
