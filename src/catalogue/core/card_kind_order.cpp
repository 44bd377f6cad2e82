#include "catalogue/core/card_kind_order.h"

#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/own_card_rules.h"

namespace nk {

namespace {

QString KindOrderSimText(bool set)
{
    return set ? QStringLiteral("Набор ИМ") : QStringLiteral("Карточка ИМ");
}

} // namespace

CardFlags FlagsOfCard(const NkCardObject &card)
{
    return {card.isKit, card.isSet, card.isTechGtin, card.isSim};
}

QString KindOfFlags(KindOrder order, const CardFlags &flags)
{
    switch (order) {
    case KindOrder::LastFlagWins:
        if (flags.tech)
            return TechCardKind();
        if (flags.set)
            return SetCardKind();
        if (flags.kit)
            return KitCardKind();
        return UnitCardKind();
    case KindOrder::OfGroup:
    case KindOrder::KitSetTech:
        if (flags.kit)
            return KitCardKind();
        if (flags.set)
            return SetCardKind();
        if (flags.tech)
            return TechCardKind();
        return UnitCardKind();
    case KindOrder::KitTechSimSet:
        if (flags.kit)
            return KitCardKind();
        if (flags.tech)
            return TechCardKind();
        if (flags.sim)
            return KindOrderSimText(flags.set);
        if (flags.set)
            return SetCardKind();
        return UnitCardKind();
    case KindOrder::TechSimSet:
        if (flags.tech)
            return TechCardKind();
        if (flags.sim)
            return KindOrderSimText(flags.set);
        if (flags.set)
            return SetCardKind();
        return UnitCardKind();
    }
    return UnitCardKind();
}

QString KindOfCard(const CardDescriptor &d, KindOrder order, const NkCardObject &card)
{
    return order == KindOrder::OfGroup ? CardKindOf(d, card) : KindOfFlags(order, FlagsOfCard(card));
}

} // namespace nk
