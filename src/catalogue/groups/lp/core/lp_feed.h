#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's feed rules: heads, attributes and their order.
void AddLpFeeds(nk::CardDescriptor &d);
