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

} // namespace nk
