// The perfumery group: feeds and requests.
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using PerfumeryM = FeedMember;
using PerfumeryW = FeedWhen;

// No categories; a row of another kind has no head.
QList<FeedHead> PerfumeryHeads()
{
    using M = PerfumeryM;
    return {
        {UnitCardKind(), {M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName}},
        {SetCardKind(), {M::IsSet, M::Gtin, M::Moderation, M::Tnved, M::Brand, M::GoodName}},
        {TechCardKind(), {M::IsTechGtin, M::Moderation, M::Tnved, M::Brand, M::GoodName}},
    };
}

// The card table's rows, by column title; the group goes as its four digits.
FeedRules PerfumeryTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto asStored = [&](int id, const char *title) {
        return FeedAttrRule{.attrId = id, .source = t(title), .trimmed = false};
    };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto dated = [&](int id, const char *title, const char *dateTitle) {
        FeedAttrRule r = filled(id, title);
        r.dateSource = t(dateTitle);
        return r;
    };
    // "No gender" is the list's first entry, never a gender sent.
    FeedAttrRule gender = filled(38, "Целевой пол");
    gender.conditions = {{FeedTest::Differs, gender.source, perfumery::Genders().value(0)}};
    FeedRules r;
    r.groupSource = t("Группа ТНВЭД");
    r.groupChars = 4;
    // The GTIN, brand and name go as the cells hold them; only the rules that say so trim.
    r.headTrimmed = false;
    r.cellsAsStored = true;
    r.kindSource = t("Признак");
    r.gtinSource = t("ГТИН");
    r.brandSource = t("Брэнд");
    r.nameSource = t("Наименование");
    r.tnved10Source = t("ТН ВЭД 10");
    // Every row goes as the one heading, and the table then shows it.
    r.fixedTnved = QStringLiteral("3303");
    r.heads = PerfumeryHeads();
    r.attrs = {
        {.attrId = 2716, .source = t("Объем"), .typeSource = t("ЕИ")},
        asStored(2710, "Упаковка"),
        asStored(2713, "Материал"),
        asStored(13933, "ТН ВЭД 10"),
        asStored(13836, "Регламент/Стандарт"),
        {.attrId = 2630, .source = t("Страна"), .when = PerfumeryW::TwoCharacters},
        gender,
        filled(6001, "Свидетельство о ГР"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        asStored(1034, "Парфюмерия"),
    };
    return r;
}

// The editor's card, by control name; it sends no country.
FeedRules PerfumeryEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto asTyped = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto filled = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = PerfumeryW::NotEmpty};
    };
    FeedAttrRule volume{.attrId = 2716, .source = c("edVolume"), .typeSource = c("cbArtikul")};
    FeedAttrRule gender = asTyped(38, "cbPol");
    gender.when = PerfumeryW::NotEmpty;
    gender.conditions = {{FeedTest::Differs, gender.source, perfumery::Genders().value(0)}};
    FeedAttrRule declaration = filled(23557, "edDS");
    declaration.dateSource = c("tDS");
    FeedAttrRule certificate = filled(23561, "edSS");
    certificate.dateSource = c("tSS");
    FeedAttrRule tnved = asTyped(13933, "edTNVED");
    tnved.firstChars = 10;

    FeedRules r;
    r.groupSource = c("cbTnved_G");
    r.groupChars = 4;
    r.headTrimmed = false;
    r.kindSource = c("cbTovarGtin");
    r.goodIdSource = c("edGoodId");
    r.gtinSource = c("acGtinBox");
    r.brandSource = c("ACcbBrand");
    r.nameSource = c("mmNK");
    r.tnved10Source = c("edTNVED");
    r.existingCard = {QString(), {PerfumeryM::GoodId, PerfumeryM::Moderation, PerfumeryM::GoodName}};
    r.heads = PerfumeryHeads();
    r.setKind = SetCardKind();
    r.attrs = {
        volume,
        asTyped(2710, "ACcbVid"),
        asTyped(2713, "AcCbBox"),
        asTyped(1034, "cbTipTNVed"),
        gender,
        filled(6001, "edSGR"),
        declaration,
        certificate,
        tnved,
        asTyped(13836, "ACcbStandart"),
    };
    return r;
}

// Where the form's calls differ from the catalogue's rows besides the token on every call: the
// available GTINs and the drafts' moderation unlogged, the signing logged whole and one card's
// documents by their reply.
NkCallPolicies PerfumeryCalls()
{
    using L = NkCallPolicy::Log;
    return {
        {.call = NkCall::AvailableGtins, .log = L::None},     {.call = NkCall::ModerateDraft, .log = L::None},
        {.call = NkCall::ModerateDrafts, .log = L::None},     {.call = NkCall::PublishSigned, .log = L::Both},
        {.call = NkCall::CardDocuments, .log = L::ReplyOnly},
    };
}

// The form's own words of its checks and answers.
FeedSending PerfumerySending()
{
    FeedSending s;
    s.tooManyCards = TooManyCardsInFeed();
    s.gtinFail = QStringLiteral("Ошибка (%1) при генерации GTIN. Описание: ");
    s.maxCards = 5000;
    // Without a reply the table's feed is refused as status 0; one card's answers are short.
    s.tableNoReplyStatus = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    s.editorNoReply = QStringLiteral("Не удалось обработать карточку. Национальный каталог не доступен");
    s.editorEmpty = QStringLiteral("Пришел пустой ответ при создании карточки. Попробуйте позже.");
    s.editorFailSent = QStringLiteral("Ошибка (%1) ");
    s.editorFailDraft = QStringLiteral("Ошибка (%1) ");
    s.pollWaitMs = 3000;
    // A set row (from a workbook) has no components in the table: it is refused with its rows
    // named rather than sent without its composition.
    s.noItemKinds = {SetCardKind()};
    return s;
}

} // namespace

void AddPerfumeryFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = PerfumeryTableRules();
    d.editorFeed = PerfumeryEditorFeed();
    d.sending = PerfumerySending();
    d.calls = TokenAlwaysCalls() + PerfumeryCalls();
    // The table's kind check knows every kind the editor makes; set rows are refused before it.
    d.sending.tableKinds = d.cardKinds;
}
