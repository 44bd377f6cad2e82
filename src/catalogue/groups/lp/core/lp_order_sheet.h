#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's tools of the card table: a client's order sheet into card
// rows ("1") and the own cards' GTINs by name ("2").
void AddLpOrderSheet(nk::CardDescriptor &d);
