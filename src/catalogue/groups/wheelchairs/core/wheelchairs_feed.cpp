// The medical-device group: feeds and their sending.
#include "catalogue/groups/wheelchairs/core/wheelchairs_parts.h"

#include "catalogue/core/common_card_kinds.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using MdM = FeedMember;
using MdW = FeedWhen;
using MdT = FeedTest;

// The categories whose cards carry "Одноразовый", the size as 15435 and the size as 422.
QStringList MedSingleUseCategories()
{
    return {QStringLiteral("Маски лицевые для защиты дыхательных путей"), QStringLiteral("Пробирки")};
}
QStringList MedSize15435Categories()
{
    return {QStringLiteral("Маски лицевые для защиты дыхательных путей"),
            QStringLiteral("Пеленки впитывающие для взрослых")};
}
QStringList MedSize422Categories()
{
    return {QStringLiteral("Перчатки медицинские пластмассовые"), QStringLiteral("Перчатки хирургические"),
            QStringLiteral("Перчатки стоматологические, ветеринарные, диагностические"),
            QStringLiteral("Перчатки смотровые")};
}

// A unit, a set and a technical card; a set's categories never go.
QList<FeedHead> WheelchairsHeads()
{
    const QList<MdM> tech{MdM::IsTechGtin, MdM::Moderation, MdM::Tnved, MdM::Brand, MdM::Categories, MdM::GoodName};
    return {
        {UnitCardKind(), {MdM::Gtin, MdM::Moderation, MdM::Tnved, MdM::Brand, MdM::Categories, MdM::GoodName}},
        {SetCardKind(), {MdM::IsSet, MdM::Gtin, MdM::Moderation, MdM::Tnved, MdM::Brand, MdM::GoodName}},
        {TechCardKind(), tech},
        {QString(), tech},
    };
}

// The attributes in the catalogue's order, the same for a row and for the editor: `src` names
// each value's source (a column title or a control).
struct MedSources {
    QString kind, quantity, quantityUnit, singleUse, composition, size, usePeriod, certificate, life, lifeUnit, tnved,
        country, category;
    bool singleUseBox = false; // the editor's box, "ДА" / "НЕТ" by its tick
    int countryNth = 0;        // the table's country column is the first untitled one
};

QList<FeedAttrRule> MedAttrs(const MedSources &s, bool editor)
{
    auto ofCategory = [&](FeedAttrRule rule, const QStringList &categories) {
        // One rule a category: its condition holds for one of them at most.
        QList<FeedAttrRule> rules;
        for (const QString &category : categories) {
            FeedAttrRule r = rule;
            r.conditions = {{.test = MdT::Equals, .source = s.category, .text = category}};
            rules << r;
        }
        return rules;
    };
    FeedAttrRule singleUse{.attrId = 676, .source = s.singleUse};
    singleUse.yesNo = s.singleUseBox;
    FeedAttrRule country{.attrId = 2630, .source = s.country, .countryCode = editor, .when = MdW::NotEmpty};
    country.sourceNth = s.countryNth;
    if (editor)
        country.conditions = {{.test = MdT::Contains, .source = s.country, .text = QStringLiteral("|")}};
    QList<FeedAttrRule> attrs{
        {.attrId = 12, .source = s.kind, .trimmed = !editor},
        {.attrId = 25, .source = s.quantity, .typeSource = s.quantityUnit},
    };
    attrs += ofCategory(singleUse, MedSingleUseCategories());
    attrs << FeedAttrRule{.attrId = 2483, .source = s.composition};
    attrs += ofCategory({.attrId = 15435, .source = s.size}, MedSize15435Categories());
    attrs += ofCategory({.attrId = 422, .source = s.size}, MedSize422Categories());
    attrs += QList<FeedAttrRule>{
        {.attrId = 23513, .source = s.usePeriod},
        // As typed; a certificate left empty (prosthesis parts' rows) is left out.
        {.attrId = 23555, .source = s.certificate, .trimmed = !editor, .when = MdW::NotEmpty},
        {.attrId = 23515, .source = s.life, .typeSource = s.lifeUnit},
        {.attrId = 13933, .source = s.tnved, .firstChars = 10},
        country,
    };
    return attrs;
}

FeedRules WheelchairsTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    FeedRules r = PreparedTableFeedSources();
    r.heads = WheelchairsHeads();
    r.categoryKnownOnly = true;
    r.attrs = MedAttrs({.kind = t("Вид товара"),
                        .quantity = t("Количество"),
                        .quantityUnit = t("ЕИ кол-ва"),
                        .singleUse = t("Одноразовый"),
                        .composition = t("Состав"),
                        .size = t("Размер"),
                        .usePeriod = t("Характеристика срока использования"),
                        .certificate = t("Рег. удостоверение"),
                        .life = t("Срок службы"),
                        .lifeUnit = t("ЕИ срока"),
                        .tnved = t("ТН ВЭД 10"),
                        .country = t("Страна"),
                        .category = t("Категория")},
                       false);
    return r;
}

FeedRules WheelchairsEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    FeedRules r = EditorFeedSources();
    r.heads = WheelchairsHeads();
    r.attrs = MedAttrs({.kind = c("ACcbVid"),
                        .quantity = c("edKolUpak"),
                        .quantityUnit = c("cbColUpak"),
                        .singleUse = c("ckOdnoras"),
                        .composition = c("mmSostav"),
                        .size = c("acSize"),
                        .usePeriod = c("cbSrokIsp"),
                        .certificate = c("edRegMed"),
                        .life = c("edSrokSlug"),
                        .lifeUnit = c("cbSrokSlug"),
                        .tnved = c("edTNVED"),
                        .country = c("ACcbCountry"),
                        .category = c("cbKategoriya"),
                        .singleUseBox = true},
                       true);
    return r;
}

} // namespace

void AddWheelchairsFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = WheelchairsTableRules();
    d.editorFeed = WheelchairsEditorFeed();
    // The catalogue's own rows: the table's feed with the producer's key in place of the token
    // where one is set, one card's feed with the token.
    d.calls = {};
}
