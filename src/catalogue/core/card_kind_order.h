#pragma once
#include <QString>

struct NkCardObject;

// The card kind a reader gives a catalogue card from its four flags. The readers of one form
// (the editor, the card rows of "РЕКВИЗИТЫ", the code-table fill) may weigh the flags
// differently; each names its order, and the orders are kept here once.
namespace nk {

struct CardDescriptor;

enum class KindOrder {
    // The group's one reading of a card's kind (CardKindOf); the code-table fill, which reads no
    // descriptor, takes KitSetTech for it.
    OfGroup,
    // "Единица товара", then "Комплект", "Набор", "Техническая карточка" for each flag set in
    // this order: the last flag that is true wins (a technical set is a technical card).
    LastFlagWins,
    // The first flag that is true: "Комплект", "Набор", "Техническая карточка"; else a unit.
    KitSetTech,
    // The first that holds: "Комплект", "Техническая карточка", an industrial-marking card
    // ("Набор ИМ" when it is a set, else "Карточка ИМ"), "Набор"; else a unit.
    KitTechSimSet,
    // The kit flag not read: "Техническая карточка", then an industrial-marking card, then
    // "Набор"; else a unit.
    TechSimSet,
};

struct CardFlags {
    bool kit = false;
    bool set = false;
    bool tech = false;
    bool sim = false;
};

// The kind by an order other than OfGroup (read as KitSetTech here).
QString KindOfFlags(KindOrder order, const CardFlags &flags);
CardFlags FlagsOfCard(const NkCardObject &card);
// The kind of a card read by the order given; OfGroup: the group's own reading.
QString KindOfCard(const CardDescriptor &d, KindOrder order, const NkCardObject &card);

} // namespace nk
