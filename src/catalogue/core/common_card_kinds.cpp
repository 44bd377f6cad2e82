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

QString SimCardKind()
{
    return QStringLiteral("Карточка ИМ");
}

QString SimSetCardKind()
{
    return QStringLiteral("Набор ИМ");
}

QList<FeedHead> MarketplaceCardKindHeads()
{
    using M = FeedMember;
    const QList<M> tech{M::IsTechGtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName};
    return {
        {UnitCardKind(), {M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {KitCardKind(), {M::IsKit, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {SetCardKind(), {M::IsSet, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName}},
        {SimCardKind(), {M::IsSim, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {SimSetCardKind(), {M::IsSim, M::IsSet, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName}},
        {TechCardKind(), tech},
        {QString(), tech},
    };
}

FeedRules PreparedTableFeedSources()
{
    FeedRules r;
    r.groupSource = QStringLiteral("Код ТНВЭД");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    r.tnved10Source = QStringLiteral("ТН ВЭД 10");
    r.kindSource = QStringLiteral("Признак");
    r.goodIdSource = QStringLiteral("Id в каталоге");
    r.gtinSource = QStringLiteral("ГТИН");
    r.brandSource = QStringLiteral("Товарный знак");
    r.nameSource = QStringLiteral("Наименование товара");
    r.categorySource = QStringLiteral("Категория");
    r.existingCard = ExistingCardHead();
    r.heads = GtinCardKindHeads(true);
    return r;
}

FeedRules EditorFeedSources()
{
    FeedRules r;
    r.groupSource = QStringLiteral("edTNVED");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    r.tnved10Source = QStringLiteral("edTNVED");
    r.kindSource = QStringLiteral("cbTovarGtin");
    r.goodIdSource = QStringLiteral("edGoodId");
    r.gtinSource = QStringLiteral("acGtinBox");
    r.brandSource = QStringLiteral("ACcbBrand");
    r.nameSource = QStringLiteral("mmNK");
    r.categorySource = QStringLiteral("cbKategoriya");
    r.categoryKnownOnly = true;
    r.existingCard = ExistingCardHead();
    r.setKind = SetCardKind();
    return r;
}

} // namespace nk
