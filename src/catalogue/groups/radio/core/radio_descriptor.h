#pragma once
#include "catalogue/core/card_descriptor.h"

// The radio-electronics group's card form ("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ") as data.
const nk::CardDescriptor &RadioDescriptor();
