// The bicycle group: feeds and their sending.
#include "catalogue/groups/bicycle/core/bicycle_lists.h"
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

#include "catalogue/core/common_card_kinds.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using BkM = FeedMember;
using BkW = FeedWhen;
using BkT = FeedTest;

// A set's head names its category in the table's rows only; the editor's set goes without one.
QList<FeedHead> BicycleHeads(bool setCategories)
{
    const QList<BkM> tech{BkM::IsTechGtin, BkM::Moderation, BkM::Tnved, BkM::Brand, BkM::Categories, BkM::GoodName};
    QList<BkM> set{BkM::IsSet, BkM::Gtin, BkM::Moderation, BkM::Tnved, BkM::Brand, BkM::Categories, BkM::GoodName};
    if (!setCategories)
        set.removeAll(BkM::Categories);
    return {
        {UnitCardKind(), {BkM::Gtin, BkM::Moderation, BkM::Tnved, BkM::Brand, BkM::Categories, BkM::GoodName}},
        {SetCardKind(), set},
        {KitCardKind(), {BkM::IsKit, BkM::Gtin, BkM::Moderation, BkM::Tnved, BkM::Brand, BkM::GoodName}},
        {TechCardKind(), tech},
        {QString(), tech},
    };
}

// The card table's rows, by column title. Three columns are titled "ЕИ" and two "Ось": the
// tyre profile's come first, then the rim's, then the engine's unit.
FeedRules BicycleTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto typed = [&](int id, const char *title, const char *type, int typeNth = 0) {
        FeedAttrRule r = filled(id, title);
        r.typeSource = t(type);
        r.typeNth = typeNth;
        return r;
    };
    auto notEmpty = [&](const char *title, int nth = 0) {
        FeedCondition c{.test = BkT::NotEmpty, .source = t(title)};
        c.nth = nth;
        return c;
    };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    // A dimension goes with its unit and its axle, or not at all.
    FeedAttrRule profileUnit = filled(23853, "ЕИ");
    profileUnit.conditions = {notEmpty("Ширина профиля шины"), notEmpty("Ось")};
    FeedAttrRule profile = typed(23854, "Ширина профиля шины", "Ось");
    profile.conditions = {notEmpty("ЕИ"), notEmpty("Ось")};
    FeedAttrRule rimUnit = filled(23851, "ЕИ");
    rimUnit.sourceNth = 1;
    rimUnit.conditions = {notEmpty("Диаметр обода"), notEmpty("Ось", 1)};
    FeedAttrRule rim = typed(23852, "Диаметр обода", "Ось", 1);
    rim.conditions = {notEmpty("ЕИ", 1), notEmpty("Ось", 1)};
    FeedAttrRule brakes = typed(15150, "Тормозная система", "Ось ТС");
    brakes.conditions = {notEmpty("Ось ТС")};
    FeedAttrRule power = typed(15198, "Мощность", "ЕИ", 2);
    power.conditions = {notEmpty("ЕИ", 2)};
    FeedAttrRule refusal = filled(23300, "Отказное письмо");
    refusal.valueType = FeedYes();

    FeedRules r;
    r.groupSource = t("Код ТНВЭД");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    r.tnved10Source = t("ТН ВЭД 10");
    r.kindSource = t("Признак");
    r.goodIdSource = t("ID товара");
    r.gtinSource = t("ГТИН");
    r.brandSource = t("Товарный знак");
    r.nameSource = t("Полное наименование товара");
    r.categorySource = t("Категория");
    r.existingCard = ExistingCardHead();
    r.heads = BicycleHeads(true);
    r.attrs = {
        typed(13914, "Артикул", "Арт.вид"),
        {.attrId = 12, .source = t("Вид товара")},
        filled(15141, "Год модели"),
        typed(15144, "Размер рамы", "ЕИ размера"),
        filled(15147, "Материал рамы"),
        brakes,
        filled(15153, "Передняя вилка"),
        profileUnit,
        profile,
        rimUnit,
        rim,
        filled(14259, "Тип двигателя"),
        power,
        filled(15565, "Масса"),
        filled(21687, "Амортизатор"),
        {.attrId = 13933, .source = t("ТН ВЭД 10")},
        filled(2630, "Страна"),
        filled(23765, "Свидетельство о ГР"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        refusal,
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    return r;
}

// The editor's card, by control name: the group's parts by its code, the common tail always.
FeedRules BicycleEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    const QString code = c("edTNVED");
    const QStringList frames{QString::number(bicycle::kFrames)};
    const FeedCondition notFrame{.test = BkT::CodeNotIn, .source = code, .codes = frames};
    auto asHeld = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto part = [&](int id, const char *control, const char *type = "") {
        FeedAttrRule r = asHeld(id, control);
        r.typeSource = c(type);
        r.conditions = {notFrame};
        return r;
    };
    auto tail = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = BkW::NotEmpty};
    };
    auto dated = [&](int id, const char *control, const char *date) {
        FeedAttrRule r = tail(id, control);
        r.dateSource = c(date);
        return r;
    };
    // A frame describes its article only among the optional attributes.
    FeedAttrRule frameArticle = asHeld(13914, "edArtikul");
    frameArticle.typeSource = c("cbArtikul");
    frameArticle.conditions = {{.test = BkT::CodeIn, .source = code, .codes = frames},
                               {.test = BkT::Ticked, .source = c("cbNotMandat")},
                               {.test = BkT::NotEmpty, .source = c("edArtikul")}};
    // A motor bicycle's engine and power, while the power is given.
    const FeedCondition motor{.test = BkT::CodeIn, .source = code, .codes = {QString::number(bicycle::kMotorBikes)}};
    const FeedCondition powered{.test = BkT::NotEmpty, .source = c("edPover")};
    FeedAttrRule engine = asHeld(14259, "cbDvig");
    engine.conditions = {motor, powered};
    FeedAttrRule power{.attrId = 15198, .source = c("edPover"), .typeSource = c("cbPoverEi")};
    power.conditions = {motor, powered};
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    country.conditions = {{.test = BkT::NotEmpty, .source = c("ACcbCountry")},
                          {.test = BkT::Contains, .source = c("ACcbCountry"), .text = QStringLiteral("|")}};
    FeedAttrRule refusal = tail(23300, "edOtkP");
    refusal.valueType = FeedYes();
    refusal.conditions = {{.test = BkT::Ticked, .source = c("cbNoSert")}};
    FeedAttrRule registration = tail(23765, "edSGR");

    FeedRules r = EditorFeedSources();
    r.heads = BicycleHeads(false);
    r.attrs = {
        asHeld(12, "ACcbVid"),
        asHeld(15147, "cbRama"),
        {.attrId = 15144, .source = c("edRama"), .trimmed = false, .typeSource = c("cbTipRR")},
        asHeld(15565, "edMassa"),
        part(13914, "edArtikul", "cbArtikul"),
        frameArticle,
        part(15141, "acbGod"),
        part(15150, "acbTormoz", "cbTormozTip"),
        part(15153, "cbVilka"),
        part(23853, "cbProfilEi"),
        part(23854, "edProfil", "accbProfilType"),
        part(23851, "cbObodEi"),
        part(23852, "edObod", "acCbObodType"),
        part(21687, "acbAmort"),
        {.attrId = 13933, .source = code, .firstChars = 10},
        engine,
        power,
        country,
        refusal,
        registration,
        dated(23557, "edDS", "tDS"),
        dated(23561, "edSS", "tSS"),
        tail(2503, "edProduser"),
        tail(2482, "edImporter"),
        tail(13797, "edKodProd"),
    };
    // A letter stands for the documents: none of them goes with it.
    r.attrs[18].suppresses = {23765, 23557, 23561};
    return r;
}

// The table's feed with the producer's key where one is set; one card's feed with the token; no
// body type on a request without a body.
NkCallPolicies BicycleCalls()
{
    const NkCallPolicies own{
        {.call = NkCall::SendCardFeed, .auth = NkAuth::KeyOrBearer},
        {.call = NkCall::SendFeed, .auth = NkAuth::Bearer},
    };
    return TypeOnlyWithBody() + own;
}

FeedSending BicycleSending(FeedSending s)
{
    s.tableNoReplyStatus = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    // Three seconds before the status of one card, of the drafts and of a row's pop-up item.
    s.pollWaitMs = 3000;
    s.rowPollWaitMs = 3000;
    // The feed status leaves the GTIN box as it is and is quiet on an answer other than 200.
    s.statusKeepsGtin = true;
    s.statusQuietOnError = true;
    // The table's check has no category step: a category without an id goes as an empty list.
    s.tableCategoriesChecked = false;
    return s;
}

} // namespace

void AddBicycleFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = BicycleTableRules();
    d.editorFeed = BicycleEditorFeed();
    d.calls = BicycleCalls();
    d.sending = BicycleSending(d.sending);
}
