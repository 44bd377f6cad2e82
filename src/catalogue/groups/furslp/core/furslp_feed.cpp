// What the natural-fur form sends to the catalogue, as data.
#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/furslp/core/furslp_parts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using FurW = FeedWhen;
using FurT = FeedTest;

// The fur's set id in the catalogue: a set's only attribute besides its composition.
constexpr int kFurslpCatalogueGroup = 49;

// The card table's rows, by column title. The registration never comes from the table; the
// codes are attached to the permits by the row's own "ДА".
FeedRules FurslpTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto document = [&](int id, const char *title, const char *dateTitle) {
        FeedAttrRule r = filled(id, title);
        r.dateSource = t(dateTitle);
        return r;
    };
    FeedRules r = PreparedTableFeedSources();
    r.categoryKnownOnly = true;
    r.attrs = {
        {.attrId = 13914, .source = t("Артикул"), .typeSource = t("Арт.Тип")},
        {.attrId = 12, .source = t("Вид изделия")},
        {.attrId = 36, .source = t("Цвет")},
        {.attrId = 14013, .source = t("Целевой пол")},
        {.attrId = 35, .source = t("Размер"), .typeSource = t("Тип размера"), .emptyType = QStringLiteral("---")},
        {.attrId = 2483, .source = t("Состав")},
        {.attrId = 15663, .source = t("Крашеный?")},
        {.attrId = 2630, .source = t("Страна"), .when = FurW::TwoCharacters},
        {.attrId = 23300, .source = t("Отказное письмо"), .valueType = FeedYes(), .when = FurW::NotEmpty},
        {.attrId = 23811,
         .source = t("Прикреплять РД к кодам"),
         .when = FurW::Equals,
         .whenSource = t("Прикреплять РД к кодам"),
         .whenText = FeedYes()},
        document(23557, "Декларация о соответствии", "Дата ДС"),
        document(23561, "Сертификат соответствия", "Дата СС"),
        filled(13933, "ТН ВЭД 10"),
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара поставщика"),
        filled(2480, "Наименование поставщика"),
        filled(557, "Возраст"),
        // The fur kind always goes, and last.
        {.attrId = 15659, .source = t("Вид меха")},
    };
    return r;
}

// The editor's card, by control name: the dyed flag always, the fur kind as typed and last;
// neither the registration nor the codes' attachment goes from here.
FeedRules FurslpEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto asTyped = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto filled = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = FurW::NotEmpty};
    };
    const QString code = c("edTNVED");
    FeedAttrRule article{.attrId = 13914, .source = c("edArtikul"), .typeSource = c("cbArtikul")};
    FeedAttrRule dyed{.attrId = 15663, .source = c("cbOkras"), .yesNo = true};
    FeedAttrRule size = asTyped(35, "ACcbSize");
    size.typeSource = c("acCbSizeType");
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    country.conditions = {{FurT::NotEmpty, c("ACcbCountry")}, {FurT::Contains, c("ACcbCountry"), QStringLiteral("|")}};
    // A refusal letter stands for the permits: neither document goes with it.
    FeedAttrRule refusal = filled(23300, "edOtkP");
    refusal.valueType = FeedYes();
    refusal.when = FurW::Ticked;
    refusal.whenSource = c("cbNoSert");
    refusal.suppresses = {23557, 23561};
    FeedAttrRule declaration = filled(23557, "edDS");
    declaration.dateSource = c("tDS");
    FeedAttrRule certificate = filled(23561, "edSS");
    certificate.dateSource = c("tSS");

    FeedRules r = EditorFeedSources();
    r.heads = GtinCardKindHeads(false);
    r.attrs = {
        asTyped(12, "cbVidTovar"),
        article,
        dyed,
        asTyped(36, "ACcbColor"),
        asTyped(14013, "cbPol"),
        {.attrId = 2483, .source = c("mmSostav")},
        size,
        {.attrId = 13933, .source = code, .firstChars = 10},
        country,
        refusal,
        declaration,
        certificate,
        filled(2503, "edProduser"),
        filled(2482, "edImporter"),
        filled(13797, "edKodProd"),
        filled(2480, "edNameProd"),
        filled(557, "cbAge"),
        asTyped(15659, "ACcbVid"),
    };
    return r;
}

} // namespace

void AddFurslpFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = FurslpTableRules();
    d.editorFeed = FurslpEditorFeed();
    // No body type on a request without a body.
    d.calls = nk::FeedKeepAliveCalls() + TypeOnlyWithBody();
    d.sending = nk::UnitOrTechnicalFeedSending();
    // A category without an id goes as an empty list, not refused; listed drafts go as the
    // protective-clothing form sends them.
    d.sending.tableCategoriesChecked = false;
    d.sending.listedDraftsOnly = true;
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = kFurslpCatalogueGroup;
    // The editor's set lists only its complete components; without any it is described by its
    // composition and unit count. A 14-digit GTIN beginning with "0" goes as 13 digits.
    d.sets.bareSetAttrs = true;
    d.sets.dropLeadingZero = true;
    // An accepted sets feed is told as the protective-clothing form tells it.
    nk::ProductCardsSetsWords(d.sets);
}
