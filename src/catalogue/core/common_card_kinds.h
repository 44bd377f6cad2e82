// The card kinds, the feeds' "ДА" and the head of an existing card's feed, spelt the same by
// every group that has them.
#pragma once

#include "catalogue/core/card_feed_rules.h"

#include <QString>

namespace nk {

QString UnitCardKind();      // "Единица товара"
QString KitCardKind();       // "Комплект"
QString SetCardKind();       // "Набор"
QString TechCardKind();      // "Техническая карточка"
QString FeedYes();           // "ДА"
FeedHead ExistingCardHead(); // no caption: the good id, its moderation and its name

// The heads of a unit, a kit, a set and a technical card (also any other kind), each led by its
// GTIN mark; a set lists its categories only in the table's feed.
QList<FeedHead> GtinCardKindHeads(bool table);

} // namespace nk
