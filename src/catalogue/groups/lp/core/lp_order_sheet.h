#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's tools of the card table: a client's order sheet into card
// rows ("1") and the own cards' GTINs by name ("2").
void AddLpOrderSheet(nk::CardDescriptor &d);

// What the first-layer clothing form's tools share with these.
namespace lp {
// The name of an order-sheet row: its pieces read the card row's columns by number; the
// endings, genders and no-brand text are the editor's.
nk::NameRule OrderSheetName(const nk::NameRule &editorName);
// The two tool buttons and the order sheet's columns and texts, but for where the country,
// the moves, the titles and the technical card's text go, which differ by form.
void AddClothingOrderTools(nk::CardDescriptor &d);
} // namespace lp
