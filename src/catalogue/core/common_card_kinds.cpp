/*
 * Builds the feed rules that card groups share, in two families: the table rules name their
 * sources by column title, the editor rules by control name. The heads list, for each card kind,
 * the members that open its feed entry. Attribute rules are layered, each function taking a
 * simpler rule and adding a condition, date or type, so a change to TableFeedAttr or
 * EditorOptionalAttr reaches the rules built on it.
 */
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
    // Bound to no card kind: the good id identifies the card, so GTIN, brand and categories are
    // left out.
    return FeedHead{QString(), {FeedMember::GoodId, FeedMember::Moderation, FeedMember::GoodName}};
}

QList<FeedHead> GtinCardKindHeads(bool table)
{
    using M = FeedMember;
    const QList<M> tech{M::IsTechGtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName};
    QList<M> set{M::IsSet, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName};
    if (table)
        set.insert(5, M::Categories);
    // Only the set depends on `table`; the kit has no categories either way. The empty kind
    // repeats the technical card's members.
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
    // Unlike in GtinCardKindHeads, the kit has categories here and the set never does. IsSim marks
    // both marketplace kinds, and their set adds IsSet and Gtin.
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
    // One control gives both the group, cut to 4 characters, and the full code; the table has a
    // column for each.
    r.tnved10Source = QStringLiteral("edTNVED");
    r.kindSource = QStringLiteral("cbTovarGtin");
    r.goodIdSource = QStringLiteral("edGoodId");
    r.gtinSource = QStringLiteral("acGtinBox");
    r.brandSource = QStringLiteral("ACcbBrand");
    r.nameSource = QStringLiteral("mmNK");
    r.categorySource = QStringLiteral("cbKategoriya");
    r.categoryKnownOnly = true;
    r.existingCard = ExistingCardHead();
    // `heads` is left at its default, unlike in PreparedTableFeedSources, so a group that needs
    // heads by kind adds them to the result.
    r.setKind = SetCardKind();
    return r;
}

FeedAttrRule TableFeedAttr(int id, const QString &title)
{
    FeedAttrRule r;
    r.attrId = id;
    r.source = title;
    return r;
}

FeedAttrRule TableFilledAttr(int id, const QString &title)
{
    FeedAttrRule r = TableFeedAttr(id, title);
    r.when = FeedWhen::NotEmpty;
    return r;
}

FeedAttrRule TableDatedAttr(int id, const QString &title, const QString &date)
{
    FeedAttrRule r = TableFilledAttr(id, title);
    // The condition set by TableFilledAttr stays with the document's column; the date adds none of
    // its own.
    r.dateSource = date;
    return r;
}

FeedAttrRule TableArticleAttr()
{
    FeedAttrRule r = TableFeedAttr(13914, QStringLiteral("Артикул"));
    // The type is read from each row, while the refusal letter below carries a fixed one.
    r.typeSource = QStringLiteral("Арт.Тип");
    return r;
}

FeedAttrRule TableRefusalLetter()
{
    FeedAttrRule r = TableFilledAttr(23300, QStringLiteral("Отказное письмо"));
    r.valueType = FeedYes();
    return r;
}

namespace {

FeedCondition EditorTickedCondition(const QString &control)
{
    FeedCondition c;
    c.test = FeedTest::Ticked;
    c.source = control;
    return c;
}

} // namespace

FeedCondition EditorOptionalShown()
{
    return EditorTickedCondition(QStringLiteral("cbNotMandat"));
}

FeedAttrRule EditorOptionalAttr(int id, const QString &control)
{
    FeedAttrRule r;
    r.attrId = id;
    r.source = control;
    r.when = FeedWhen::NotEmpty;
    // Comes on top of NotEmpty: text left in the control is not enough while "cbNotMandat" is
    // clear.
    r.conditions = {EditorOptionalShown()};
    return r;
}

FeedAttrRule EditorOptionalDatedAttr(int id, const QString &control, const QString &date)
{
    FeedAttrRule r = EditorOptionalAttr(id, control);
    r.dateSource = date;
    return r;
}

FeedAttrRule EditorRefusalLetter()
{
    FeedAttrRule r = EditorOptionalAttr(23300, QStringLiteral("edOtkP"));
    r.valueType = FeedYes();
    // Appended, so the condition from EditorOptionalAttr still holds: both boxes must be ticked
    // and the letter filled in.
    r.conditions << EditorTickedCondition(QStringLiteral("cbNoSert"));
    // The registration, declaration and certificate, then the attribute of EditorAutoRd: none of
    // them goes out together with a refusal letter.
    r.suppresses = {23765, 23557, 23561, 23811};
    return r;
}

FeedAttrRule EditorAutoRd()
{
    FeedAttrRule r;
    r.attrId = 23811;
    r.source = QStringLiteral("cbAutoRD");
    r.yesNo = true;
    // The box is its own condition, so a clear "cbAutoRD" sends no attribute instead of a "no".
    // `r.source` must be set before this line.
    r.conditions = {EditorOptionalShown(), EditorTickedCondition(r.source)};
    return r;
}

} // namespace nk
