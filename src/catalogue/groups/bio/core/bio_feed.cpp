// The dietary-supplement group: feeds and requests.
#include "catalogue/groups/bio/core/bio_parts.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using BioM = FeedMember;
using BioW = FeedWhen;
using BioT = FeedTest;

// Describes how a card becomes a feed for the catalogue, and how the calls and messages around it
// differ for this group. Two rule sets cover nearly the same attributes from two sources:
// BioTableRules reads a prepared row by column title, BioEditorFeed reads the live controls by
// name. An attribute added to one therefore usually needs its twin in the other. Both take their
// leading members by card kind from BioHeads, and AddBioFeeds puts all the results into the
// descriptor.
QList<FeedHead> BioHeads()
{
    // Carries IsTechGtin in place of Gtin; the rest matches a unit's head. It has a name because
    // two of the heads below use it.
    const QList<BioM> tech{BioM::IsTechGtin, BioM::Moderation, BioM::Tnved,
                           BioM::Brand,      BioM::Categories, BioM::GoodName};
    return {
        {UnitCardKind(), {BioM::Gtin, BioM::Moderation, BioM::Tnved, BioM::Brand, BioM::Categories, BioM::GoodName}},
        {KitCardKind(),
         {BioM::IsKit, BioM::Gtin, BioM::Moderation, BioM::Tnved, BioM::Brand, BioM::Categories, BioM::GoodName}},
        {SetCardKind(), {BioM::IsSet, BioM::Gtin, BioM::Moderation, BioM::Tnved, BioM::Brand, BioM::GoodName}},
        {TechCardKind(), tech},
        {QString(), tech},
    };
}

// The card table's rows, by column title; a repeated title ("ЕИ", "Тип") by its place.
FeedRules BioTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // The type is sent along with the value and is read from a second column. nth counts equal
    // titles from 0: "Срок годности" with "ЕИ" and 1 takes the second "ЕИ" column, the shelf-life
    // unit.
    auto typed = [&](int id, const char *title, const char *type, int nth = 0) {
        return FeedAttrRule{.attrId = id, .source = t(title), .typeSource = t(type), .typeNth = nth};
    };
    // Sent only for a card under veterinary control.
    auto vet = [&](FeedAttrRule r) {
        // A table row has no tick to ask, only the cell's text, so the condition compares it with
        // the yes word. That word has to be the one the yes/no column writes.
        r.when = BioW::Equals;
        r.whenSource = t("Вет. контроль");
        r.whenText = FeedYes();
        return r;
    };
    FeedRules r;
    // The group is the start of the full code, so 2106909200 gives 2106; the editor's rules take
    // it from the heading list instead.
    r.groupSource = t("ТН ВЭД");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    r.tnved10Source = t("ТН ВЭД");
    r.kindSource = t("Признак");
    r.goodIdSource = t("Id в базе");
    r.gtinSource = t("ГТИН");
    r.brandSource = t("Товарный знак");
    r.nameSource = t("Наименование товара");
    r.categorySource = t("Категория");
    r.existingCard = ExistingCardHead();
    r.heads = BioHeads();
    // The index follows the order in BioHeads(): unit 0, kit 1, set 2. A head inserted before the
    // set would make this line remove the wrong one.
    r.heads.removeAt(2); // a set goes only from the editor
    // The country column holds a code, so only a cell of exactly two characters is sent; an empty
    // cell or a country's full name is left out.
    r.attrs = {
        {.attrId = 2478, .source = t("Наименование товара")},
        {.attrId = 2504, .source = t("Товарный знак")},
        {.attrId = 13933, .source = t("ТН ВЭД")},
        typed(22311, "Объем упаковки", "ЕИ"),
        {.attrId = 15776, .source = t("Форма выпуска")},
        {.attrId = 2710, .source = t("Тип упаковки")},
        {.attrId = 2713, .source = t("Материал")},
        {.attrId = 15281, .source = t("Тип продукта")},
        {.attrId = 21505, .source = t("Является БАД")},
        {.attrId = 22305, .source = t("Область применения")},
        {.attrId = 629, .source = t("Рекомендации")},
        {.attrId = 2483, .source = t("Состав")},
        typed(22287, "Срок годности", "ЕИ", 1),
        {.attrId = 22308, .source = t("Условия хранения")},
        typed(4404, "Номер", "Тип док."),
        {.attrId = 23765, .source = t("СГР")},
        {.attrId = 23501, .source = t("Вет. контроль")},
        vet(typed(23502, "Общий объем", "Тип")),
        // The share goes as the column holds it, "%" included.
        vet(typed(23503, "Компонент", "Тип", 1)),
        vet({.attrId = 15964, .source = t("ХС-производитель")}),
        vet({.attrId = 15967, .source = t("ХС-предприятие")}),
        {.attrId = 25, .source = t("В упаковке"), .typeSource = t("ЕИ"), .typeNth = 2, .when = BioW::NotEmpty},
        {.attrId = 2630, .source = t("Страна"), .when = BioW::TwoCharacters},
    };
    return r;
}

// The editor's card, by control name.
FeedRules BioEditorFeed()
{
    // Control names are plain ASCII, so Latin-1 is enough here, unlike the Cyrillic titles of the
    // table rules.
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto asTyped = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto typed = [&](int id, const char *control, const char *type) {
        return FeedAttrRule{.attrId = id, .source = c(control), .typeSource = c(type)};
    };
    auto box = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .yesNo = true};
    };
    const FeedCondition vetTicked{BioT::Ticked, c("ckbVetis")};
    // Replaces the rule's conditions instead of adding to them, so a rule with conditions of its
    // own would lose them here.
    auto vet = [&](FeedAttrRule r) {
        r.conditions = {vetTicked};
        return r;
    };
    FeedAttrRule tnved = asTyped(13933, "edTNVED");
    tnved.firstChars = 10;
    // The code goes only while the card has no id from the catalogue; the table's rule for the
    // same attribute has no such condition.
    tnved.conditions = {{BioT::Empty, c("edGoodId")}};
    FeedAttrRule count = typed(25, "edKolUpak", "cbColUpak");
    count.when = BioW::NotEmpty;
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    // All three are needed: the optional box is ticked, a country is given, and its text holds the
    // "|" of a list entry. A name typed without it is not sent.
    country.conditions = {{BioT::Ticked, c("cbNotMandat")},
                          {BioT::NotEmpty, c("ACcbCountry")},
                          {BioT::Contains, c("ACcbCountry"), QStringLiteral("|")}};

    FeedRules r;
    r.groupSource = c("cbTnved_G");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    r.tnved10Source = c("edTNVED");
    r.kindSource = c("cbTovarGtin");
    r.goodIdSource = c("edGoodId");
    r.gtinSource = c("acGtinBox");
    r.brandSource = c("ACcbBrand");
    r.nameSource = c("mmNK");
    r.categorySource = c("cbKategoria");
    r.categoryKnownOnly = true;
    r.existingCard = ExistingCardHead();
    r.heads = BioHeads();
    // Sets are sent from the editor, so the heads stay complete here and the set kind is named.
    r.setKind = SetCardKind();
    r.attrs = {
        asTyped(2478, "mmNK"),
        asTyped(2504, "ACcbBrand"),
        tnved,
        typed(22311, "edVolume", "cbEi"),
        count,
        {.attrId = 15776, .source = c("edFormVip")},
        {.attrId = 2710, .source = c("ACcbVid")},
        {.attrId = 2713, .source = c("AcCbBox")},
        asTyped(15281, "cbTipTNVed"),
        box(21505, "cbBad"),
        {.attrId = 22305, .source = c("edOblast")},
        {.attrId = 629, .source = c("mRekom")},
        {.attrId = 2483, .source = c("mSostav")},
        typed(22287, "edSrok", "cbEdSrok"),
        asTyped(22308, "mUslovia"),
        typed(4404, "edGost", "cbGost"),
        {.attrId = 23765, .source = c("edSGR")},
        box(23501, "ckbVetis"),
        vet(typed(23502, "edMassa", "cbMassa")),
        // The share as typed, without the "%" the table's column adds.
        vet(typed(23503, "edXC_tovar", "edDolya")),
        vet({.attrId = 15964, .source = c("edXC")}),
        vet({.attrId = 15967, .source = c("edXS_adr")}),
        country,
    };
    return r;
}

// Where the form's calls differ from the catalogue's rows: the bearer goes with the key on
// the card table's feed and on new GTINs, one card's feed keeps the connection 300 s, and
// the exchange log sees other calls.
NkCallPolicies BioCalls()
{
    using L = NkCallPolicy::Log;
    // Lists only the calls that differ; a row sets just the members it changes.
    return {
        {.call = NkCall::SendCardFeed, .auth = NkAuth::BearerPlusKey},
        {.call = NkCall::NewGtins, .auth = NkAuth::BearerPlusKey},
        {.call = NkCall::SendFeed, .keepAlive = 300},
        {.call = NkCall::ModerateDraft, .log = L::ReplyOnly},
        {.call = NkCall::ModerateDrafts, .log = L::Both},
        {.call = NkCall::OwnCard, .keepAlive = 300},
        {.call = NkCall::PublicCard, .keepAlive = 300},
    };
}

// The form's own words of its checks and answers.
FeedSending BioSending()
{
    FeedSending s;
    // Sets and kits are left out, so a table row of either kind meets the refusal text below.
    s.tableKinds = {UnitCardKind(), TechCardKind()};
    s.tableKindRefusal = UnitOrTechnicalOnlyRefusal();
    s.tooManyCards = TooManyCardsInFeed();
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
    s.editorFailSent = QStringLiteral("Ошибка (%1) при отправке на модерацию. Описание: ");
    s.editorFailDraft = QStringLiteral("Ошибка (%1) при сохранении черновика. Описание: ");
    s.draftFail = QStringLiteral("Ошибка (%1) отправки карточки на модерацию. ");
    s.draftEmpty = QStringLiteral("Пришел пустой ответ при создании карточки. Попробуйте позже");
    s.draftKeepsFeedId = true;
    s.draftsInOrder = true;
    s.existingByItsId = true;
    s.statusQuietOnError = true;
    s.statusKeepsGtin = true;
    s.checkFeedColumns = true;
    // These have to match the column titles of BioColumns letter by letter.
    s.upperCaseColumns = {QStringLiteral("Форма выпуска"), QStringLiteral("Тип упаковки"), QStringLiteral("Материал"),
                          QStringLiteral("Тип продукта"), QStringLiteral("Тип док.")};
    // The same limit as the name memo's maxLength, needed again because a table row's name need
    // not have been typed there.
    s.maxNameLength = 250;
    s.gtinFail = QStringLiteral("Ошибка (%1) при генерации GTIN. ");
    // Milliseconds: 5 s here and 10 s for the poll of a row.
    s.pollWaitMs = 5000;
    s.rowPollWaitMs = 10000;
    s.rebuildNameBeforeSend = true;
    s.listedDraftsOnlyPoll = true;
    return s;
}

} // namespace

void AddBioFeeds(nk::CardDescriptor &d)
{
    // None of the four builders reads the descriptor, so this part doesn't depend on the ones run
    // before it.
    d.tableFeed = BioTableRules();
    d.editorFeed = BioEditorFeed();
    d.calls = BioCalls();
    d.sending = BioSending();
}
