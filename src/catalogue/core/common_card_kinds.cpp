#include "catalogue/core/common_card_kinds.h"

namespace nk {

QString UnitCardKind()
{
    return QStringLiteral("Единица товара");
}

QString KitCardKind()
{
    return QStringLiteral("Комплект");
}

QString SetCardKind()
{
    return QStringLiteral("Набор");
}

QString TechCardKind()
{
    return QStringLiteral("Техническая карточка");
}

QString FeedYes()
{
    return QStringLiteral("ДА");
}

FeedHead ExistingCardHead()
{
    return FeedHead{QString(), {FeedMember::GoodId, FeedMember::Moderation, FeedMember::GoodName}};
}

QList<FeedHead> GtinCardKindHeads(bool table)
{
    using M = FeedMember;
    const QList<M> tech{M::IsTechGtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName};
    QList<M> set{M::IsSet, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName};
    if (table)
        set.insert(5, M::Categories);
    return {
        {UnitCardKind(), {M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {KitCardKind(), {M::IsKit, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName}},
        {SetCardKind(), set},
        {TechCardKind(), tech},
        {QString(), tech},
    };
}

} // namespace nk
