#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's feed rules: heads, attributes and their order.
void AddLpFeeds(nk::CardDescriptor &d);

// What the first-layer clothing form's feed shares with this one.
namespace lp {
// The table feed's sources by column title, but for the group's; a card already in the
// catalogue goes by its good id.
void SetClothingTableSources(nk::FeedRules &r);
// The table feed's article, kind, own kind ("НЕТ В СПРАВОЧНИКЕ") and colour.
QList<nk::FeedAttrRule> ClothingTableKindAttrs();
// The table feed's country, refusal, permits, ten-digit code, participants and height.
QList<nk::FeedAttrRule> ClothingTablePermitAttrs();
} // namespace lp

namespace lp {
// The editor feed's refusal letter (standing for the permits), registration, declaration,
// certificate, participants and height, by control name.
QList<nk::FeedAttrRule> ClothingEditorPermitAttrs();
} // namespace lp
