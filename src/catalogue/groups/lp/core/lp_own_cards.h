#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's own cards: the headings its list keeps, where a card's
// attributes go in the editor and in the card row, and the GTIN base line.
void AddLpOwnCards(nk::CardDescriptor &d);
