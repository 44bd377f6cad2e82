#pragma once
#include "catalogue/core/card_descriptor.h"

// The tyres group's card form ("ШИНЫ И ПОКРЫШКИ") as data.
const nk::CardDescriptor &TiresDescriptor();
