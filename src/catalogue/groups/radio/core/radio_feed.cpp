// The radio-electronics group: feeds and their sending.
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_parts.h"

#include "catalogue/core/common_card_kinds.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using RdW = FeedWhen;
using RdT = FeedTest;

// The card table's rows, by column title.
FeedRules RadioTableFeed()
{
    // Titles are Cyrillic literals, so they go through fromUtf8; fromLatin1 would garble them and
    // no column would match.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto always = [&](int id, const char *title) { return TableFeedAttr(id, t(title)); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    FeedAttrRule own = filled(23828, "Собственный вид");
    // The own kind goes out only beside the "НЕТ В СПРАВОЧНИКЕ" entry. The assignment replaces the
    // rule's whole condition list.
    own.conditions = {{RdT::Equals, t("Вид товара"), radio::RadioOwnKindEntry()}};
    const FeedAttrRule article = TableArticleAttr();
    // The cell has to hold a two-character code, such as "RU"; a country's full name doesn't meet
    // the test.
    FeedAttrRule country{.attrId = 2630, .source = t("Страна"), .when = RdW::TwoCharacters};
    // An empty cell also differs from the "none" text, so this test needs hasCharacteristic beside
    // it in pair().
    const FeedCondition characteristic{RdT::Differs, t("Переменная характеристика (ПХ)"), radio::NoCharacteristic()};
    const FeedCondition hasCharacteristic{RdT::NotEmpty, t("Переменная характеристика (ПХ)")};
    // A minimum or nominal needs a real characteristic type and a unit. With "МАССА" and "5" but
    // an empty unit cell, the last condition fails and the attribute stays out.
    auto pair = [&](int id, const char *value, const char *unit) {
        FeedAttrRule r = filled(id, value);
        r.typeSource = t(unit);
        r.conditions = {hasCharacteristic, characteristic, {RdT::NotEmpty, t(unit)}};
        return r;
    };
    const FeedAttrRule refusal = TableRefusalLetter();
    // The value sent is fixed and the cell only decides whether it goes: anything but FeedYes()
    // sends no attribute, not a "no".
    FeedAttrRule autoRd{.attrId = 23811, .fixedValue = FeedYes()};
    autoRd.conditions = {{RdT::Equals, t("Прикреплять РД к кодам"), FeedYes()}};

    // The shared sources come first; the assignments below then replace the members that differ
    // for this group.
    FeedRules r = PreparedTableFeedSources();
    r.kindSource = t("Признак карточки");
    r.heads = MarketplaceCardKindHeads();
    r.attrs = {
        always(12, "Вид товара"),
        own,
        article,
        always(3961, "Код ОКПД2"),
        always(23819, "№ ФНН"),
        always(2463, "№ РРП"),
        always(13933, "ТН ВЭД 10"),
        country,
        filled(24003, "Переменная характеристика (ПХ)"),
        pair(24004, "Минимально ПХ", "ЕИ min"),
        pair(24005, "Номинально (max) ПХ", "ЕИ max"),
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

// The editor's card, by control name.
FeedRules RadioEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto extra = [&](int id, const char *control) { return EditorOptionalAttr(id, c(control)); };
    auto dated = [&](int id, const char *control, const char *date) {
        return EditorOptionalDatedAttr(id, c(control), c(date));
    };
    // One condition serves the characteristic, its minimum and its nominal, so a collapsed panel
    // holds back all three. A set's kind collapses it, see RadioHeadingRules.
    const FeedCondition open{.test = RdT::PanelOpen, .source = c("gbPeremen")};
    FeedAttrRule own{.attrId = 23828, .source = c("ACcbVidMy")};
    own.conditions = {{RdT::Equals, c("ACcbVid"), radio::RadioOwnKindEntry()}};
    FeedAttrRule article{.attrId = 13914, .source = c("edArtikul"), .typeSource = c("cbArtikul")};
    // Only the open panel is asked for here, so the "none" type is itself sent, while pair() drops
    // the minimum and nominal beside it.
    FeedAttrRule characteristic{.attrId = 24003, .source = c("cbVidPX")};
    characteristic.conditions = {open};
    auto pair = [&](int id, const char *value, const char *unit) {
        FeedAttrRule r{.attrId = id, .source = c(value), .typeSource = c(unit), .when = RdW::NotEmpty};
        r.conditions = {open, {RdT::Differs, c("cbVidPX"), radio::NoCharacteristic()}, {RdT::NotEmpty, c(unit)}};
        return r;
    };
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    // A country text without "|" fails the test and isn't sent, whatever was typed.
    country.conditions = {EditorOptionalShown(), {RdT::Contains, c("ACcbCountry"), QStringLiteral("|")}};

    FeedRules r = EditorFeedSources();
    r.heads = MarketplaceCardKindHeads();
    // Only the editor's feed names the marketplace set; the table's check admits no sets.
    r.moreSetKinds = {SimSetCardKind()};
    r.attrs = {
        {.attrId = 12, .source = c("ACcbVid")},
        own,
        article,
        {.attrId = 3961, .source = c("acOKPD"), .firstChars = 12},
        {.attrId = 23819, .source = c("edFNN")},
        {.attrId = 2463, .source = c("edRRPP")},
        {.attrId = 13933, .source = c("edTNVED"), .firstChars = 10},
        characteristic,
        pair(24004, "edMinPX", "cbMinPX"),
        pair(24005, "edMaxPX", "cbMaxPX"),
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

// Replaces both feeds whole, but sets only single members of the sets, sending and tableCheck
// shares, so their other values stay as they were. The table and the editor feed the same kind of
// card from different sources: an attribute added to one usually needs its counterpart in the
// other.
void AddRadioFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = RadioTableFeed();
    d.editorFeed = RadioEditorFeed();
    // A set in the editor sends its components; without any, its composition and unit count.
    d.sets.bareSetAttrs = true;
    FeedSending &s = d.sending;
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
    // The table's check: at most 500 cards, units and marketplace cards only, ten-digit codes, the
    // kinds and the characteristic in upper case, an own kind beside "НЕТ В СПРАВОЧНИКЕ", cells
    // cleaned; missing GTINs generated 100 at a time, five seconds apart.
    TableCheck &check = d.tableCheck;
    check.used = true;
    check.maxCards = 500;
    // The refusal below names these two kinds to the user, so the list and the text change
    // together.
    check.kinds = {UnitCardKind(), SimCardKind()};
    check.kindRefusal = QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                       "Укажите его в колонке \"Признак\" (Единица товара или Карточка ИМ)");
    // The numbers are those of RadioCardRow: 3 is the kind, 4 the own kind, 15 the characteristic.
    // The entries that RadioTableFeed compares with are in upper case too.
    check.upperCase = {3, 4, 15};
    check.ownKinds = true;
    check.checkGtins = false;
    // A full table of 500 cards without GTINs makes five batches, with 20 seconds of pauses
    // between them.
    check.gtinBatch = 100;
    check.batchPauseMs = 5000;
    check.pollWaitMs = 5000;
    check.otherPollWaitMs = 3000;
}
