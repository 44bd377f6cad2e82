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

// --- Attribute rules several groups word alike ---
// The card table's: a column sent as it is, one sent when filled, one with its date column.
FeedAttrRule TableFeedAttr(int id, const QString &title);
FeedAttrRule TableFilledAttr(int id, const QString &title);
FeedAttrRule TableDatedAttr(int id, const QString &title, const QString &date);
// "Артикул" with its type in "Арт.Тип".
FeedAttrRule TableArticleAttr();
// "Отказное письмо" when filled, sent as "ДА".
FeedAttrRule TableRefusalLetter();
// The editor's optional attributes go only while "cbNotMandat" is ticked: a control sent when
// filled, and one with its date control.
FeedCondition EditorOptionalShown();
FeedAttrRule EditorOptionalAttr(int id, const QString &control);
FeedAttrRule EditorOptionalDatedAttr(int id, const QString &control, const QString &date);
// The refusal letter "edOtkP", sent as "ДА" while "cbNoSert" is ticked too: it stands for the
// documents, so none of them (23765, 23557, 23561, 23811) goes with it.
FeedAttrRule EditorRefusalLetter();
// "cbAutoRD" as yes or no while it and "cbNotMandat" are ticked.
FeedAttrRule EditorAutoRd();

// --- Marketplace card kinds ---
QString SimCardKind();    // "Карточка ИМ": a card of industrial marking, without a GTIN
QString SimSetCardKind(); // "Набор ИМ": a set of industrial marking
// The heads of a form that offers the marketplace kinds: a unit, a kit, a technical card and a
// "Карточка ИМ" with their category where the rules' category condition holds; "Набор" and
// "Набор ИМ" never with one; the technical card's head also for any other kind. Only the unit,
// the kit and the two sets carry a GTIN.
QList<FeedHead> MarketplaceCardKindHeads();

} // namespace nk
