#pragma once
#include "catalogue/core/card_descriptor.h"

// The footwear group's card form ("ОБУВНЫЕ ТОВАРЫ") as data.
const nk::CardDescriptor &ShoesDescriptor();

namespace shoes {
// The question when the typed code is not in the footwear reference: OK keeps it.
QString UnlistedCodeQuestion(const QString &code);
} // namespace shoes
