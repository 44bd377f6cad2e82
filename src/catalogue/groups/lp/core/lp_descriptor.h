#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen group's card form.
const nk::CardDescriptor &LpDescriptor();
