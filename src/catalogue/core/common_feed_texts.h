// The feeds' refusals that several card groups word the same.
#pragma once

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_feed_rules.h"

#include <QString>

namespace nk {

// A table row of a kind other than a unit or a technical card: %1 the row, %2 its kind.
QString UnitOrTechnicalOnlyRefusal();
// More cards than one request takes: %1 the most.
QString TooManyCardsInFeed();

// The sending words of a form whose table takes only units and technical cards: its refusal,
// the most cards, the catalogue out of reach; polls 5 s apart, a row's 3 s.
FeedSending UnitOrTechnicalFeedSending();

// An accepted sets feed told as product cards sent ("Карточки товаров ...", "Черновики карточек
// товаров ..."), where the engine speaks of set cards.
void ProductCardsSetsWords(SetRules &sets);

} // namespace nk
