#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's headings, word lists, card kinds and name rule.
void AddLpHeadings(nk::CardDescriptor &d);
