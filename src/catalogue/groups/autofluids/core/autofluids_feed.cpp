// The automotive-fluids group: feeds and requests.
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using AfW = FeedWhen;
using AfT = FeedTest;

// The codes whose cards send their antifreeze class as the grade.
QStringList AutofluidsClassCodes()
{
    QStringList codes;
    for (int group : autofluids::Groups())
        if (autofluids::TakesAntifreezeClass(group))
            codes << QString::number(group);
    return codes;
}

// The card table's rows, by column title.
FeedRules AutofluidsTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto always = [&](int id, const char *title) { return TableFeedAttr(id, t(title)); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    // A refusal letter stands for the permits: none of them goes with it.
    FeedAttrRule refusal = filled(23300, "Отказное письмо");
    refusal.valueType = FeedYes();
    refusal.suppresses = {23765, 23557, 23561, 23811};
    // The documents are attached to the codes only where there is one.
    FeedAttrRule autoRd = filled(23811, "Прикреплять РД к кодам");
    autoRd.conditions = {{.test = AfT::AnyNotEmpty,
                          .source = t("Свидетельство о гос. регистрации"),
                          .sources = {t("Декларация о соответствии"), t("Сертификат соответствия")}}};
    FeedRules r = PreparedTableFeedSources();
    r.attrs = {
        always(12, "Вид товара"),
        // The grade as the table keeps it, subscripts and all.
        always(15837, "Марка продукции"),
        {.attrId = 15448, .source = t("Объём / вес"), .typeSource = t("ЕИ")},
        always(2710, "Тип упаковки"),
        always(2713, "Материал упаковки"),
        always(2673, "Функциональное назначение"),
        always(2483, "Состав"),
        filled(13933, "ТН ВЭД 10"),
        filled(3961, "ОКПД2"),
        always(13796, "Код подакцизного товара"),
        {.attrId = 2630, .source = t("Страна"), .when = AfW::TwoCharacters},
        refusal,
        filled(23765, "Свидетельство о гос. регистрации"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        autoRd,
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    // The package's type and material are written with a blank after the id's comma.
    r.spacedAttrIds = {2710, 2713};
    return r;
}

// The editor's card, by control name.
FeedRules AutofluidsEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    const FeedCondition optional{AfT::Ticked, c("cbNotMandat")};
    auto extra = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = AfW::NotEmpty, .conditions = {optional}};
    };
    auto dated = [&](int id, const char *control, const char *date) {
        FeedAttrRule r = extra(id, control);
        r.dateSource = c(date);
        return r;
    };
    const QString code = c("edTNVED");
    FeedAttrRule tnved{.attrId = 13933, .source = code, .firstChars = 10, .when = AfW::NoGoodId};
    // A brake fluid or an antifreeze sends its class as the grade.
    FeedAttrRule grade{.attrId = 15837, .source = c("accbSyrie"), .trimmed = false};
    grade.codeSource = code;
    grade.byCodes = AutofluidsClassCodes();
    grade.byCodeSource = c("acbAntifriz");
    // The OKPD2 code of an entry ("19.20.29.111 Масла универсальные"), only when one is there.
    FeedAttrRule okpd{.attrId = 3961, .source = c("acOKPD"), .firstChars = 12, .when = AfW::NotEmpty};
    okpd.form.longerThan = 11;
    // The motor oils' entry as its code, any other as "not excisable".
    FeedAttrRule excise{.attrId = 13796, .source = c("acbAkciz")};
    excise.form.fixedTexts = {{QStringLiteral("640"), QStringLiteral("640")}};
    excise.form.otherwiseFixed = true;
    excise.form.otherwise = QString::fromUtf8(autofluids::kNotExcisable);
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    country.conditions = {
        optional, {AfT::NotEmpty, c("ACcbCountry")}, {AfT::Contains, c("ACcbCountry"), QStringLiteral("|")}};
    FeedAttrRule refusal = extra(23300, "edOtkP");
    refusal.valueType = FeedYes();
    refusal.conditions << FeedCondition{AfT::Ticked, c("cbNoSert")};
    refusal.suppresses = {23765, 23557, 23561, 23811};
    FeedAttrRule autoRd{.attrId = 23811, .source = c("cbAutoRD"), .yesNo = true};
    autoRd.conditions = {optional, {AfT::Ticked, c("cbAutoRD")}};

    FeedRules r;
    r.groupSource = code;
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    r.tnved10Source = code;
    r.kindSource = c("cbTovarGtin");
    r.goodIdSource = c("edGoodId");
    r.gtinSource = c("acGtinBox");
    r.brandSource = c("ACcbBrand");
    r.nameSource = c("mmNK");
    r.categorySource = c("cbKategoria");
    r.categoryKnownOnly = true;
    r.existingCard = ExistingCardHead();
    r.heads = GtinCardKindHeads(false);
    r.setKind = SetCardKind();
    r.attrs = {
        {.attrId = 2478, .source = c("mmNK"), .trimmed = false},
        {.attrId = 2504, .source = c("ACcbBrand"), .trimmed = false},
        {.attrId = 12, .source = c("cbTipTNVed"), .trimmed = false},
        tnved,
        grade,
        {.attrId = 2673, .source = c("acbFunction"), .trimmed = false},
        {.attrId = 2710, .source = c("ACcbVid"), .trimmed = false},
        {.attrId = 2713, .source = c("AcCbBox"), .trimmed = false},
        {.attrId = 2483, .source = c("mSostav"), .trimmed = false},
        {.attrId = 15448, .source = c("edVolume"), .typeSource = c("cbEi")},
        excise,
        okpd,
        country,
        refusal,
        extra(23765, "edSGR"),
        dated(23557, "edDS", "tDS"),
        dated(23561, "edSS", "tSS"),
        autoRd,
        extra(2503, "edProduser"),
        extra(2482, "edImporter"),
        extra(13797, "edKodProd"),
    };
    return r;
}

// The form's own words of its checks and answers.
FeedSending AutofluidsSending()
{
    FeedSending s;
    s.tableKinds = {UnitCardKind(), TechCardKind()};
    s.tableKindRefusal = UnitOrTechnicalOnlyRefusal();
    s.tooManyCards = TooManyCardsInFeed();
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
    s.tableFailSent = QStringLiteral("Ошибка (%1) при отправке на модерацию. ");
    s.tableFailDraft = QStringLiteral("Ошибка (%1) при сохранении черновиков. ");
    s.draftFail = QStringLiteral("Ошибка (%1) отправки карточки на модерацию. Описание: ");
    s.pollWaitMs = 5000;
    s.rowPollWaitMs = 10000;
    s.rebuildNameBeforeSend = true;
    // Listed cards are in the catalogue already: the drafts' button over them only asks the last feed.
    s.listedDraftsOnlyPoll = true;
    // Drafts are not moderation: the whole table goes without the check or a question.
    s.draftsAtOnce = true;
    // A card already in the catalogue goes to moderation by its id.
    s.existingByItsId = true;
    return s;
}

} // namespace

void AddAutofluidsFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = AutofluidsTableRules();
    d.editorFeed = AutofluidsEditorFeed();
    // The table and sets feeds carry the producer's key instead of the bearer where one is set;
    // one card's feed always goes with the token.
    d.calls = FeedKeepAliveCalls();
    d.sending = AutofluidsSending();
}
