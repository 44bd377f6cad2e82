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

// The card table's feed by column title: the group from the first four characters of
// "Код ТНВЭД" (every group of ten digits), "ТН ВЭД 10", the kind, the good id, the GTIN, the
// brand, the name and the category, with the heads of the kinds. The attributes are the group's.
FeedRules PreparedTableFeedSources();
// The editor card's sources by control name: the code "edTNVED" (its group the first four
// characters, every group ten digits), the kind, good id, GTIN, brand, name and a category the
// group knows, the existing card's head and the set kind; no heads of the kinds.
FeedRules EditorFeedSources();

} // namespace nk
