#pragma once
#include "catalogue/core/card_descriptor.h"

// The cosmetics and household chemistry group's card form ("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ") as data.
const nk::CardDescriptor &ChemistryDescriptor();
