#pragma once
#include "catalogue/core/card_descriptor.h"

// The protective-clothing group's card form.
const nk::CardDescriptor &Lp4vDescriptor();
