#pragma once
#include "catalogue/card_descriptor.h"

// The clothing-and-linen form's feed rules: heads, attributes and their order.
void AddLpFeeds(nk::CardDescriptor &d);
