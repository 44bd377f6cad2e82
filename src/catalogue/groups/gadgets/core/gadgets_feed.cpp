// The laptops-and-smartphones group: feeds, their sending and the table's check before them.
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "catalogue/groups/gadgets/core/gadgets_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using GdW = FeedWhen;
using GdT = FeedTest;

// The card table's rows, by column title; the main memory's unit is the second "ЕИ".
FeedRules GadgetsTableFeed()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto always = [&](int id, const char *title) { return TableFeedAttr(id, t(title)); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    // A size with its unit, both filled.
    auto sized = [&](int id, const char *title, int unitNth) {
        FeedAttrRule r = filled(id, title);
        r.typeSource = t("ЕИ");
        r.typeNth = unitNth;
        r.conditions = {{.test = GdT::NotEmpty, .source = t("ЕИ"), .nth = unitNth}};
        return r;
    };
    const FeedAttrRule article = TableArticleAttr();
    const FeedAttrRule refusal = TableRefusalLetter();
    FeedAttrRule autoRd{.attrId = 23811,
                        .source = t("Прикреплять РД к кодам"),
                        .when = GdW::Equals,
                        .whenSource = t("Прикреплять РД к кодам"),
                        .whenText = FeedYes()};

    FeedRules r = PreparedTableFeedSources();
    r.kindSource = t("Признак карточки");
    r.heads = MarketplaceCardKindHeads();
    r.attrs = {
        always(12, "Вид товара"),
        always(36, "Цвет"),
        article,
        always(3961, "Код ОКПД2"),
        always(23819, "№ ФНН"),
        always(2463, "№ РРП"),
        always(13933, "ТН ВЭД 10"),
        {.attrId = 2630, .source = t("Страна"), .when = GdW::TwoCharacters},
        filled(14548, "Размер экрана, дюйм"),
        sized(21639, "Встроенная память", 0),
        sized(21579, "Оперативная память", 1),
        filled(21942, "Производитель процессора"),
        filled(21573, "Модель процессора"),
        refusal,
        filled(23765, "Свидетельство о гос. регистрации"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        autoRd,
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    return r;
}

// The editor's card, by control name. The processor, memories and screen go, even empty, for
// every category but the phones'; the documents, the country and the participants only while
// the optional attributes are described.
FeedRules GadgetsEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto extra = [&](int id, const char *control) { return EditorOptionalAttr(id, c(control)); };
    auto dated = [&](int id, const char *control, const char *date) {
        return EditorOptionalDatedAttr(id, c(control), c(date));
    };
    QList<FeedCondition> withProperties;
    for (const QString &category : gadgets::CategoriesWithoutProperties())
        withProperties << FeedCondition{.test = GdT::Differs, .source = c("cbKategoriya"), .text = category};
    auto property = [&](int id, const char *control, const char *unit = "") {
        FeedAttrRule r{.attrId = id, .source = c(control), .conditions = withProperties};
        if (*unit)
            r.typeSource = c(unit);
        return r;
    };
    FeedAttrRule article{.attrId = 13914, .source = c("edArtikul"), .typeSource = c("cbArtikul")};
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    country.conditions = {EditorOptionalShown(),
                          {.test = GdT::NotEmpty, .source = c("ACcbCountry")},
                          {.test = GdT::Contains, .source = c("ACcbCountry"), .text = QStringLiteral("|")}};

    FeedRules r = EditorFeedSources();
    r.heads = MarketplaceCardKindHeads();
    r.moreSetKinds = {SimSetCardKind()};
    r.attrs = {
        {.attrId = 12, .source = c("ACcbVid")},
        article,
        {.attrId = 36, .source = c("accbColor")},
        {.attrId = 3961, .source = c("acOKPD"), .firstChars = 12},
        {.attrId = 23819, .source = c("edFNN")},
        {.attrId = 2463, .source = c("edRRPP")},
        {.attrId = 13933, .source = c("edTNVED"), .firstChars = 10},
        property(14548, "edDisplay"),
        property(21579, "edOZU", "cbOZU"),
        property(21639, "edPZU", "cbPzu"),
        property(21942, "edCpuProduser"),
        property(21573, "edCpuModel"),
        EditorRefusalLetter(),
        extra(23765, "edSGR"),
        dated(23557, "edDS", "tDS"),
        dated(23561, "edSS", "tSS"),
        EditorAutoRd(),
        country,
        extra(2503, "edProduser"),
        extra(2482, "edImporter"),
        extra(13797, "edKodProd"),
    };
    return r;
}

} // namespace

void AddGadgetsFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = GadgetsTableFeed();
    d.editorFeed = GadgetsEditorFeed();
    // The table feed and new GTINs carry the producer's key instead of the bearer where one is set;
    // one card's feed always goes with the token.
    d.calls = FeedKeepAliveCalls();
    // A set without components is described by its composition and its count.
    d.sets.bareSetAttrs = true;
    // The table's check: at most 500 cards, units and marketplace cards only, ten-digit codes, the
    // kind and the colour upper-cased, every cell cleaned.
    TableCheck &check = d.tableCheck;
    check.used = true;
    check.maxCards = 500;
    check.kinds = {UnitCardKind(), SimCardKind()};
    check.kindRefusal = QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                       "Укажите его в колонке \"Признак\" (Единица товара или Карточка ИМ)");
    check.upperCase = {3, 4};
    check.gtinBatch = 100;
    check.batchPauseMs = 5000;
    FeedSending &s = d.sending;
    s.pollWaitMs = 3000;
    s.tablePollWaitMs = 5000;
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
}
