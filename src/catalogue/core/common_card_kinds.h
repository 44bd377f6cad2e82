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

} // namespace nk
