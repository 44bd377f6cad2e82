/*
 * Names a card's kind from its kit, set, technical and industrial-marking flags, under one of
 * several priority orders. FlagsOfCard copies the flags, KindOrderFlagsOf picks the priority list,
 * and KindOfFlags walks it to the first flag that is set, or to the unit kind if none is.
 * KindOfCard is the entry for callers with a descriptor and hands OfGroup to CardKindOf instead.
 */
#include "catalogue/core/card_kind_order.h"

#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/own_card_rules.h"

#include <span>

namespace nk {

namespace {

enum class KindOrderFlag { Kit, Set, Tech, Sim };

// Each order's flags in the order they are weighed: the first that is true names the kind.
constexpr KindOrderFlag kKindOrderLastFlagWins[] = {KindOrderFlag::Tech, KindOrderFlag::Set, KindOrderFlag::Kit};
constexpr KindOrderFlag kKindOrderKitSetTech[] = {KindOrderFlag::Kit, KindOrderFlag::Set, KindOrderFlag::Tech};
constexpr KindOrderFlag kKindOrderKitTechSimSet[] = {KindOrderFlag::Kit, KindOrderFlag::Tech, KindOrderFlag::Sim,
                                                     KindOrderFlag::Set};
// With no Kit in this list, a card that has only its kit flag set ends up as a unit.
constexpr KindOrderFlag kKindOrderTechSimSet[] = {KindOrderFlag::Tech, KindOrderFlag::Sim, KindOrderFlag::Set};

std::span<const KindOrderFlag> KindOrderFlagsOf(KindOrder order)
{
    switch (order) {
    // "Last wins" is stored as a reversed list, so the same first-match walk serves this order
    // too.
    case KindOrder::LastFlagWins: return kKindOrderLastFlagWins;
    case KindOrder::OfGroup:
    case KindOrder::KitSetTech: return kKindOrderKitSetTech;
    case KindOrder::KitTechSimSet: return kKindOrderKitTechSimSet;
    case KindOrder::TechSimSet: return kKindOrderTechSimSet;
    }
    // An empty list makes KindOfFlags return the unit kind.
    return {};
}

} // namespace

CardFlags FlagsOfCard(const NkCardObject &card)
{
    // The values are matched by position to kit, set, tech and sim; all are bool, so a swap would
    // still compile.
    return {card.isKit, card.isSet, card.isTechGtin, card.isSim};
}

QString KindOfFlags(KindOrder order, const CardFlags &flags)
{
    // For a card with both set and tech, LastFlagWins meets Tech first and gives the technical
    // kind, while KitSetTech meets Set first and gives the set kind.
    for (const KindOrderFlag flag : KindOrderFlagsOf(order)) {
        switch (flag) {
        case KindOrderFlag::Kit:
            if (flags.kit)
                return KitCardKind();
            break;
        case KindOrderFlag::Set:
            if (flags.set)
                return SetCardKind();
            break;
        case KindOrderFlag::Tech:
            if (flags.tech)
                return TechCardKind();
            break;
        case KindOrderFlag::Sim:
            // An industrial-marking card keeps its set flag in its own words.
            if (flags.sim)
                return flags.set ? QStringLiteral("Набор ИМ") : QStringLiteral("Карточка ИМ");
            break;
        }
    }
    return UnitCardKind();
}

QString KindOfCard(const CardDescriptor &d, KindOrder order, const NkCardObject &card)
{
    return order == KindOrder::OfGroup ? CardKindOf(d, card) : KindOfFlags(order, FlagsOfCard(card));
}

} // namespace nk
