#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's settings tab: its keys, the name group's caption and the
// guidance memo.
void AddLpSettings(nk::CardDescriptor &d);
