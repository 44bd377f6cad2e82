#pragma once
#include "catalogue/core/card_descriptor.h"

// The first-layer and children's clothing group's card form.
const nk::CardDescriptor &Lp3vDescriptor();
