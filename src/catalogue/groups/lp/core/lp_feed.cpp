// What the clothing-and-linen form sends to the catalogue, as data.
#include "catalogue/groups/lp/core/lp_feed.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/lp/core/lp_lists.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using M = FeedMember;
using W = FeedWhen;

// Compared with the row's or the editor's heading as text, while lp_headings.cpp keeps the same
// heading as the number kLinenCode.
const QString kLinen = QStringLiteral("6302");
// The kind list's entry that opens the user's own kind. The rules compare whole text, so it must
// stay identical to ownKindEntry in lp_headings.cpp; if they differ, the name would use the own
// kind but the feed would not send it.
const QString kNotListed = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");

// The heads of the four card kinds; the set's lists its categories only in the table.
QList<FeedHead> Heads(const QStringList &kinds, bool setCategories)
{
    // The editor passes false, so its set sends IsSet, Gtin, Moderation, Tnved, Brand and GoodName
    // in that order. The table passes true and keeps Categories before GoodName.
    QList<M> set{M::IsSet, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName};
    if (!setCategories)
        set.removeAll(M::Categories);
    // The first three heads take their kind names by position in cardKinds. The last has no name
    // and serves the technical card: it sends IsTechGtin and no Gtin.
    return {
        {kinds.value(0), {M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {kinds.value(1), {M::IsKit, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {kinds.value(2), set},
        {QString(), {M::IsTechGtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
    };
}

// Gives the ten-digit code for a heading, here 4304 as 4304000000. Both feeds share it, so the
// table and the editor send the same code.
const QList<QPair<QString, QString>> kFullCodes{{QStringLiteral("4304"), QStringLiteral("4304000000")}};

// A rule that holds for heading 6302 alone and reads its value by the title of the linen layout.
// Without otherLayout, "Состав" would be looked up among the clothing titles, where it belongs to
// another column.
FeedAttrRule Linen(int id, const char *title)
{
    return {.attrId = id, .source = QString::fromUtf8(title), .otherLayout = true, .groups = {kLinen}};
}

// The card table's rows; every value trimmed, the titles of the group's layout.
FeedRules TableRules(const QStringList &kinds)
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    FeedRules r;
    r.groupSource = t("Гр.ТНВЭД");
    lp::SetClothingTableSources(r);
    r.fullCodes = kFullCodes;
    r.tenDigitGroups = {QStringLiteral("6112"), QStringLiteral("6211"), QStringLiteral("4203")};
    r.heads = Heads(kinds, true);
    r.attrs = lp::ClothingTableKindAttrs();
    // The rules come in two halves that exclude each other. Linen() takes only 6302, and the same
    // group with otherGroups = true takes every heading but 6302. Attribute 2483 is therefore
    // listed twice yet goes once per row: a 6302 row takes it from the linen column, a row such as
    // 6112 from the clothing one.
    r.attrs += QList<FeedAttrRule>{
        Linen(557, "Возраст потребителя"),
        Linen(13967, "Тип текстиля"),
        Linen(2483, "Состав"),
        Linen(15435, "Размер изделия"),
        {.attrId = 14013, .source = t("Целевой пол"), .groups = {kLinen}, .otherGroups = true},
        {.attrId = 35,
         .source = t("Размер"),
         .typeSource = t("Тип размера"),
         .emptyType = QStringLiteral("---"),
         .groups = {kLinen},
         .otherGroups = true},
        {.attrId = 2483, .source = t("Состав"), .groups = {kLinen}, .otherGroups = true},
    };
    r.attrs += lp::ClothingTablePermitAttrs();
    // Attribute 557 has its clothing half here, from the age column and only when filled. Linen
    // already sent 557 from "Возраст потребителя", so 6302 is left out to avoid sending it twice.
    r.attrs += QList<FeedAttrRule>{
        {.attrId = 557, .source = t("Возраст"), .when = W::NotEmpty, .groups = {kLinen}, .otherGroups = true},
        {.attrId = 13836, .source = t("Регламент/Стандарт")},
    };
    return r;
}

// The editor's card: values as typed unless trimmed is said.
FeedRules EditorRules(const QStringList &kinds)
{
    // Two basic rules are used below. asTyped sends the control's text untrimmed and sets no
    // condition, while filled keeps the default trimming and sends nothing for an empty control.
    auto asTyped = [](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = QString::fromLatin1(control), .trimmed = false};
    };
    auto filled = [](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = QString::fromLatin1(control), .when = W::NotEmpty};
    };
    // Takes the rule by value and returns the narrowed copy. With onlyLinen true it applies to
    // 6302 alone; with false otherGroups becomes true and it applies to every heading except 6302.
    auto linen = [&](FeedAttrRule r, bool onlyLinen) {
        r.groups = {kLinen};
        r.otherGroups = !onlyLinen;
        return r;
    };
    FeedAttrRule artikul = asTyped(13914, "edArtikul");
    artikul.typeSource = QStringLiteral("cbArtikul");
    FeedAttrRule size = linen(asTyped(35, "ACcbSize"), false);
    size.typeSource = QStringLiteral("acCbSizeType");
    FeedAttrRule tnved = asTyped(13933, "edTNVED");
    tnved.firstChars = 10;
    FeedAttrRule country = filled(2630, "ACcbCountry");
    country.countryCode = true;
    FeedAttrRule ownKind = filled(23828, "ACcbVidMy");
    // Replaces the NotEmpty condition that filled has just set. The own kind goes when ACcbVid
    // holds the "not listed" entry, so text left in the hidden box after choosing a listed kind is
    // not sent.
    ownKind.when = W::Equals;
    ownKind.whenSource = QStringLiteral("ACcbVid");
    ownKind.whenText = kNotListed;

    FeedRules r;
    r.groupSource = QStringLiteral("cbTnved_G");
    r.groupChars = 4;
    r.headTrimmed = false;
    r.kindSource = QStringLiteral("cbTovarGtin");
    r.goodIdSource = QStringLiteral("edGoodId");
    r.gtinSource = QStringLiteral("acGtinBox");
    r.brandSource = QStringLiteral("ACcbBrand");
    r.nameSource = QStringLiteral("mmNK");
    r.categorySource = QStringLiteral("cbKategoriya");
    r.categoryKnownOnly = true;
    r.tnved10Source = QStringLiteral("edTNVED");
    r.fullCodes = kFullCodes;
    r.tenDigitGroups = {QStringLiteral("6112"), QStringLiteral("6210"), QStringLiteral("6211"), QStringLiteral("4203")};
    r.existingCard = ExistingCardHead();
    // Heads and setKind must come from the same list of kinds, because the kind read from
    // cbTovarGtin is compared with these texts.
    r.heads = Heads(kinds, false);
    r.setKind = kinds.value(2);
    // The same controls change meaning with the heading. For 6302, cbPol goes as 557 and ACcbSize
    // as 15435; for other headings they go as 14013 and 35, the latter with its size type. The
    // composition needs one rule only, because here it is read from mmSostav in both layouts,
    // whereas the table keeps it in different columns.
    r.attrs = {
        asTyped(12, "ACcbVid"),
        ownKind,
        artikul,
        asTyped(36, "ACcbColor"),
        linen(asTyped(14013, "cbPol"), false),
        linen(asTyped(557, "cbPol"), true),
        linen(asTyped(13967, "ACcbTextil"), true),
        asTyped(2483, "mmSostav"),
        size,
        linen(asTyped(15435, "ACcbSize"), true),
        tnved,
        country,
    };
    r.attrs += lp::ClothingEditorPermitAttrs();
    r.attrs += QList<FeedAttrRule>{
        linen(filled(557, "cbAge"), false),
        asTyped(13836, "cbStandart"),
    };
    return r;
}

} // namespace

namespace lp {

using namespace nk;

// Fills in only the sources both clothing groups share. groupSource is left untouched, and each
// caller sets its own.
void SetClothingTableSources(FeedRules &r)
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    r.kindSource = t("Признак");
    r.goodIdSource = t("Id в каталоге");
    r.gtinSource = t("ГТИН");
    r.brandSource = t("Товарный знак");
    r.nameSource = t("Наименование товара");
    r.categorySource = t("Категория");
    r.tnved10Source = t("ТН ВЭД 10");
    r.existingCard = ExistingCardHead();
}

// The own kind depends on the text of the kind column, not on its own cell: it goes when "Вид
// изделия" holds the "not listed" entry.
QList<FeedAttrRule> ClothingTableKindAttrs()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    return {
        {.attrId = 13914, .source = t("Артикул"), .typeSource = t("Арт.Тип")},
        {.attrId = 12, .source = t("Вид изделия")},
        {.attrId = 23828,
         .source = t("Вид товара (при отсутствии)"),
         .when = FeedWhen::Equals,
         .whenSource = t("Вид изделия"),
         .whenText = kNotListed},
        {.attrId = 36, .source = t("Цвет")},
    };
}

QList<FeedAttrRule> ClothingTablePermitAttrs()
{
    using W = FeedWhen;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    // Ties the date to its document's rule, so no attribute is sent for a date whose number is
    // empty.
    auto date = [&](int id, const char *title, const char *dateTitle) {
        FeedAttrRule r = filled(id, title);
        r.dateSource = t(dateTitle);
        return r;
    };
    // The country cell holds a code, and only a value of two characters goes. The ten-digit code
    // is sent for rows without a good id, that is, cards the catalogue does not have yet. The
    // refusal needs no suppresses list as in the editor: the form writes the letter and the
    // permits under opposite states of cbNoSert.
    return {
        {.attrId = 2630, .source = t("Страна"), .when = W::TwoCharacters},
        {.attrId = 23300, .source = t("Отказное письмо"), .valueType = QStringLiteral("ДА"), .when = W::NotEmpty},
        filled(23765, "Свидетельство о гос. регистрации"),
        date(23557, "Декларация о соответствии", "Дата ДС"),
        date(23561, "Сертификат соответствия", "Дата СС"),
        {.attrId = 13933, .source = t("ТН ВЭД 10"), .when = W::NoGoodId},
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
        filled(14024, "Рост"),
    };
}

QList<FeedAttrRule> ClothingEditorPermitAttrs()
{
    auto filled = [](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = QString::fromLatin1(control), .when = FeedWhen::NotEmpty};
    };
    // A refusal letter stands for the permits: none of them goes with it.
    FeedAttrRule refusal = filled(23300, "edOtkP");
    // The letter goes by the state of cbNoSert, not by whether edOtkP has text, so the condition
    // from filled is replaced. The three suppressed ids are those of the registration, declaration
    // and certificate returned below; a permit added there must be added to this list as well.
    refusal.valueType = QStringLiteral("ДА");
    refusal.when = FeedWhen::Ticked;
    refusal.whenSource = QStringLiteral("cbNoSert");
    refusal.suppresses = {23765, 23557, 23561};
    FeedAttrRule declaration = filled(23557, "edDS");
    declaration.dateSource = QStringLiteral("tDS");
    FeedAttrRule certificate = filled(23561, "edSS");
    certificate.dateSource = QStringLiteral("tSS");
    return {
        refusal,
        filled(23765, "edSGR"),
        declaration,
        certificate,
        filled(2503, "edProduser"),
        filled(2482, "edImporter"),
        filled(13797, "edKodProd"),
        filled(14024, "edRost"),
    };
}

} // namespace lp

void AddLpFeeds(nk::CardDescriptor &d)
{
    // Both feeds take the kind names from the descriptor, so cardKinds has to be filled before
    // this call. CategoryId is stored as a function, to be called when a category's number is
    // needed.
    d.tableFeed = TableRules(d.cardKinds);
    d.editorFeed = EditorRules(d.cardKinds);
    d.catalogueGroupId = 1;
    d.categoryId = lp::CategoryId;
}
