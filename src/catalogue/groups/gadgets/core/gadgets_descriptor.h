#pragma once
#include "catalogue/core/card_descriptor.h"

// The laptops-and-smartphones group's card form ("НОУТБУКИ И СМАРТФОНЫ") as data.
const nk::CardDescriptor &GadgetsDescriptor();
