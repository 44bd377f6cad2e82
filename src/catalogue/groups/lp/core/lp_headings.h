#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's headings, word lists, card kinds and name rule.
void AddLpHeadings(nk::CardDescriptor &d);

namespace lp {
// The editor's name: kind, gender, brand, colour, size, height, composition, article and
// country, declined by the endings of the kind's last letter.
nk::NameRule ClothingName();
} // namespace lp
