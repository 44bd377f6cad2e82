// The antiseptic group: feeds and requests.
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using AntisepticM = FeedMember;
using AntisepticW = FeedWhen;
using AntisepticT = FeedTest;

// The attributes of the active substance: with alcohol its basis (which suppresses the other
// substance), without it the other substance.
constexpr int kAntisepticShareBasis = 22533;
// Each feed uses this id twice: as the one the share's basis suppresses, and as the id of the rule
// that sends the other substance. A change has to reach both uses.
constexpr int kAntisepticOtherSubstance = 22539;

// Gives both feeds the same five heads, each pairing a card kind with the members of its head. The
// order matters, because AntisepticTableRules removes one entry by its index. The set is the one
// kind whose head has no Categories.
QList<FeedHead> AntisepticHeads()
{
    // One list serves the technical kind and the last entry, whose kind is an empty QString, so a
    // change here alters both heads. It carries IsTechGtin where the other heads carry Gtin.
    const QList<AntisepticM> tech{AntisepticM::IsTechGtin, AntisepticM::Moderation, AntisepticM::Tnved,
                                  AntisepticM::Brand,      AntisepticM::Categories, AntisepticM::GoodName};
    return {
        {UnitCardKind(),
         {AntisepticM::Gtin, AntisepticM::Moderation, AntisepticM::Tnved, AntisepticM::Brand, AntisepticM::Categories,
          AntisepticM::GoodName}},
        {KitCardKind(),
         {AntisepticM::IsKit, AntisepticM::Gtin, AntisepticM::Moderation, AntisepticM::Tnved, AntisepticM::Brand,
          AntisepticM::Categories, AntisepticM::GoodName}},
        {SetCardKind(),
         {AntisepticM::IsSet, AntisepticM::Gtin, AntisepticM::Moderation, AntisepticM::Tnved, AntisepticM::Brand,
          AntisepticM::GoodName}},
        {TechCardKind(), tech},
        {QString(), tech},
    };
}

// The card table's rows, by column title.
FeedRules AntisepticTableRules()
{
    // The titles are Cyrillic literals, so they need decoding as UTF-8; read as Latin-1 they would
    // turn into other characters and match no column title.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    const QString alcohol = t("Действующее вещество спирт");
    // Sent only when the alcohol is the active substance.
    auto withAlcohol = [&](FeedAttrRule r) {
        // The rule arrives by value, so the condition is written on a copy and handed back. Every
        // rule passed through here depends on the same column as attribute 22530, which sends the
        // mark itself.
        r.when = AntisepticW::Equals;
        r.whenSource = alcohol;
        r.whenText = FeedYes();
        return r;
    };
    // withAlcohol fills only the three members of the condition, so the suppressed id can still be
    // added to the returned copy below.
    FeedAttrRule basis = withAlcohol({.attrId = kAntisepticShareBasis, .source = t("Выражение концентрации")});
    basis.suppresses = {kAntisepticOtherSubstance};
    FeedAttrRule form{.attrId = 416, .source = t("Форма")};
    // Compares the whole ten-digit code: 3808948000 meets it, 3304990000 doesn't. The editor's
    // rule for the same attribute names the group 3808 instead.
    form.conditions = {{AntisepticT::Equals, t("ТН ВЭД 10"), QStringLiteral("3808948000")}};
    FeedRules r;
    r.groupSource = t("Группа ТНВЭД");
    r.everyGroupTenDigits = true;
    // This column is named three times in the function: here, in the condition of the form and as
    // the source of attribute 13933. A renamed title has to change in all three.
    r.tnved10Source = t("ТН ВЭД 10");
    r.kindSource = t("Признак");
    r.goodIdSource = t("ID товара");
    r.gtinSource = t("ГТИН");
    r.brandSource = t("Товарный знак");
    r.nameSource = t("Наименование");
    r.categorySource = t("Категория");
    r.existingCard = ExistingCardHead();
    r.heads = AntisepticHeads();
    // Index 2 is the set because AntisepticHeads lists unit, kit, set, technical and empty kind in
    // that order; reordering there would drop another kind here. Four heads remain, and the
    // editor's own copy keeps all five.
    r.heads.removeAt(2); // a set goes only from the editor
    // The same thirteen attribute ids as in AntisepticEditorFeed, there read from controls and
    // here from columns. An attribute added to one list usually needs its counterpart in the
    // other.
    r.attrs = {
        {.attrId = 15448, .source = t("Объем/Вес"), .typeSource = t("ЕИ")},
        {.attrId = 12, .source = t("Вид товара")},
        {.attrId = 4783, .source = t("Назначение товара")},
        {.attrId = 22530, .source = alcohol},
        basis,
        withAlcohol({.attrId = 22536, .source = t("Концентрация спирта"), .typeSource = t("Тип спирта")}),
        {.attrId = kAntisepticOtherSubstance, .source = t("Действующее вещество кроме спирта")},
        {.attrId = 13933, .source = t("ТН ВЭД 10")},
        form,
        {.attrId = 2630, .source = t("Страна"), .when = AntisepticW::TwoCharacters},
        {.attrId = 6001, .source = t("Свидетельство о ГР"), .when = AntisepticW::NotEmpty},
        // A date that doesn't read leaves its document out.
        {.attrId = 23557,
         .source = t("Декларация о соответствии"),
         .when = AntisepticW::NotEmpty,
         .dateSource = t("Дата ДС")},
        {.attrId = 23561,
         .source = t("Сертификат соответствия"),
         .when = AntisepticW::NotEmpty,
         .dateSource = t("Дата СС")},
    };
    return r;
}

// The editor's card, by control name; the GTIN, the brand and the name go as typed.
FeedRules AntisepticEditorFeed()
{
    // Control names are plain ASCII, so Latin-1 is enough here, unlike the Cyrillic titles of the
    // table.
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    // Shared by the basis and the share below, so both hang on the one tick box whose state also
    // goes out as attribute 22530.
    const FeedCondition alcohol{AntisepticT::Ticked, c("cbSpirt")};
    FeedAttrRule basis{.attrId = kAntisepticShareBasis, .source = c("cbSpirtDolya"), .trimmed = false};
    basis.conditions = {alcohol};
    basis.suppresses = {kAntisepticOtherSubstance};
    FeedAttrRule share{.attrId = 22536, .source = c("edPercent"), .typeSource = c("cmbSpirt")};
    share.conditions = {alcohol};
    FeedAttrRule form{.attrId = 416, .source = c("cbFormat"), .groups = {QStringLiteral("3808")}};
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    // An empty box meets neither condition, and a text without "|" meets only the first.
    country.conditions = {{AntisepticT::NotEmpty, c("ACcbCountry")},
                          {AntisepticT::Contains, c("ACcbCountry"), QStringLiteral("|")}};
    // Of an entry such as "3808948000: ..." the first ten characters are the bare code, without
    // the colon and the description.
    FeedAttrRule tnved{.attrId = 13933, .source = c("edTNVED"), .firstChars = 10};

    // Supplies the starting rules, so it has to come first: the lines below replace single members
    // of what it returns.
    FeedRules r = EditorFeedSources();
    r.headTrimmed = false;
    r.heads = AntisepticHeads();
    r.attrs = {
        {.attrId = 15448, .source = c("edVolume"), .typeSource = c("cbArtikul")},
        {.attrId = 12, .source = c("ACcbVid"), .trimmed = false},
        {.attrId = 4783, .source = c("cbPurpose"), .trimmed = false},
        form,
        {.attrId = 22530, .source = c("cbSpirt"), .yesNo = true},
        basis,
        share,
        {.attrId = kAntisepticOtherSubstance, .source = c("edDV")},
        country,
        {.attrId = 6001, .source = c("edSGR"), .when = AntisepticW::NotEmpty},
        {.attrId = 23557, .source = c("edDS"), .when = AntisepticW::NotEmpty, .dateSource = c("tDS")},
        {.attrId = 23561, .source = c("edSS"), .when = AntisepticW::NotEmpty, .dateSource = c("tSS")},
        // Sent also for a card with a catalogue id.
        tnved,
    };
    return r;
}

// The form's own words of its checks and answers.
FeedSending AntisepticSending()
{
    FeedSending s;
    // The table's first check: the groups of the form's two headings only.
    s.tableGroups = {QStringLiteral("3304"), QStringLiteral("3808")};
    // The text spells out the two groups again, so a change to tableGroups needs the same change
    // here. Both %1 and %2 have to survive a rewording.
    s.tableGroupRefusal = QStringLiteral("Для маркировки допустимы группы ТН ВЭД 3304 и 3808 \r\n"
                                         "Первая строка с неверной группой %1 ТН ВЭД: %2\r\n"
                                         "Исправьте ошибки в шаблоне и загрузите его заново");
    // No feed file, and one card's feed keeps the last feed id until a new one is accepted.
    s.recordsFeedIni = false;
    s.oneCardClearsFeedId = false;
    // Narrower than the heads of AntisepticTableRules, which include the kit as well. A kind added
    // here needs a head there and a refusal text that names it.
    s.tableKinds = {UnitCardKind(), TechCardKind()};
    s.tableKindRefusal = UnitOrTechnicalOnlyRefusal();
    s.tooManyCards = TooManyCardsInFeed();
    s.tableNoReplyStatus = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    s.editorNoReply = QStringLiteral("Не удалось обработать карточку. Национальный каталог не доступен");
    s.editorEmpty = QStringLiteral("Пришел пустой ответ при создании карточки. Попробуйте позже.");
    s.editorFailSent = QStringLiteral("Ошибка (%1) ");
    s.editorFailDraft = QStringLiteral("Ошибка (%1) ");
    s.draftFail = QStringLiteral("Ошибка (%1) отправки карточки на модерацию. Описание: ");
    s.draftEmpty = QStringLiteral("Пришел пустой ответ при отправке карточки. Попробуйте позже");
    s.statusQuietOnError = true;
    s.statusKeepsGtin = true;
    s.checkFeedColumns = true;
    // These are column titles of the table, spelled as in AntisepticTableRules; "Тип спирта"
    // appears there as the type source of the alcohol's share. A title changed in one place has to
    // change in the other.
    s.upperCaseColumns = {QStringLiteral("Вид товара"), QStringLiteral("Назначение товара"),
                          QStringLiteral("Выражение концентрации"), QStringLiteral("Тип спирта"),
                          QStringLiteral("Форма")};
    s.gtinFail = QStringLiteral("Ошибка (%1) при генерации GTIN. Описание: ");
    s.pollWaitMs = 3000;
    s.rowPollWaitMs = 3000;
    return s;
}

} // namespace

// Assigns four members of the descriptor whole, so anything put into them earlier is lost. None of
// the four calls uses the result of another, so their order is free.
void AddAntisepticFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = AntisepticTableRules();
    d.editorFeed = AntisepticEditorFeed();
    d.sending = AntisepticSending();
    d.calls = TokenAlwaysCalls();
}
