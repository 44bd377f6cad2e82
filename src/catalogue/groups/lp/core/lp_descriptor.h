#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen group's card form.
const nk::CardDescriptor &LpDescriptor();

// Builders the first-layer clothing group reuses: its card is this one's with another layout.
namespace lp {
// The typed box from the optional box on: brand, article, size and composition.
QList<nk::EditorField> TypedClothingFields();
// The columns from the name to the colour.
QList<nk::CardColumn> NamedClothingColumns();
// The columns from the refusal letter on: permits, participants, height, age, the catalogue's id and status.
QList<nk::CardColumn> PermitAndConsumerColumns();
// The card check: own kind of a set, name, brand, GTIN, set done, article, size, composition.
QList<nk::CheckStep> ClothingCheck();
// The refusal letter beside the registration, the permit fields and the country button.
void AddClothingPermitRules(nk::CardEditorRules &r);
} // namespace lp
