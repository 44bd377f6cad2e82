// The cosmetics and household chemistry group: feeds and requests.
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using ChemW = FeedWhen;
using ChemT = FeedTest;

// The code begins with this one (or, `in` false, doesn't).
FeedCondition ChemCode(const QString &source, const char *code, bool in)
{
    // Builds a test against a single code. With `in` false it passes for every other code: the
    // blade count uses it with kRazorPartsCode to go with all razors but the parts.
    return {.test = in ? ChemT::CodeIn : ChemT::CodeNotIn, .source = source, .codes = {QString::fromLatin1(code)}};
}

QStringList ChemRazors()
{
    return {QString::number(chemistry::kRazors)};
}

// Only for razors, or (others) for every other card.
FeedAttrRule ChemByGroup(FeedAttrRule r, bool razors)
{
    // The group is 8212 in both cases, and otherGroups turns the rule round. That is how one
    // "Количество" cell serves two attributes: 25 for a razor and 23820 for any other card.
    r.groups = ChemRazors();
    r.otherGroups = !razors;
    return r;
}

// The card table's rows, by column title; the service life's unit is the second "ЕИ".
FeedRules ChemistryTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    const QString code = t("ТН ВЭД 10");
    // Codes are attached to a permit only where the row has one.
    FeedAttrRule autoRdRow = filled(23811, "Прикреплять РД к кодам");
    // Added to the conditions that the helper may have set, not put in their place. One filled
    // cell among the three is enough.
    autoRdRow.conditions << FeedCondition{.test = FeedTest::AnyNotEmpty,
                                          .source = t("Свидетельство о гос. регистрации"),
                                          .sources = {t("Декларация о соответствии"), t("Сертификат соответствия")}};
    FeedAttrRule blades = ChemByGroup({.attrId = 2644, .source = t("Количество лезвий")}, true);
    blades.conditions = {ChemCode(code, chemistry::kRazorPartsCode, false)};
    // The "Состав" cell holds the composition of an ordinary card but the kit of a razor with
    // replaceable blades. It goes as 23847 for the first and as 28 for the second, and other
    // razors send neither.
    FeedAttrRule kit = ChemByGroup({.attrId = 28, .source = t("Состав")}, true);
    kit.conditions = {ChemCode(code, chemistry::kRazorKitCode, true)};
    // typeNth counts from 0, so 1 takes the "ЕИ" of the service life in column 13 and not that of
    // the quantity in column 5.
    FeedAttrRule serviceLife{.attrId = 23515,
                             .source = t("Срок службы"),
                             .typeSource = t("ЕИ"),
                             .typeNth = 1,
                             .when = ChemW::NotEmpty,
                             .conditions = {{ChemT::NotEmpty, t("ЕИ")}}};
    // The sources come from the shared helper, and only the attributes are the group's own. Their
    // titles must match those in ChemistryColumns letter for letter, since a cell is found by its
    // title.
    FeedRules r = PreparedTableFeedSources();
    r.attrs = {
        {.attrId = 12, .source = t("Вид товара")},
        ChemByGroup({.attrId = 23820, .source = t("Количество"), .typeSource = t("ЕИ")}, false),
        ChemByGroup({.attrId = 15823, .source = t("Для детей")}, false),
        ChemByGroup({.attrId = 23847, .source = t("Состав"), .typeSource = t("№")}, false),
        ChemByGroup({.attrId = 25, .source = t("Количество"), .typeSource = t("ЕИ")}, true),
        blades,
        kit,
        {.attrId = 23513, .source = t("Использование")},
        serviceLife,
        {.attrId = 2630, .source = t("Страна"), .when = ChemW::TwoCharacters},
        {.attrId = 23300, .source = t("Отказное письмо"), .valueType = FeedYes(), .when = ChemW::NotEmpty},
        filled(23765, "Свидетельство о гос. регистрации"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        autoRdRow,
        filled(13933, "ТН ВЭД 10"),
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    return r;
}

// The editor's card, by control name; a razor is a card whose code begins with 8212.
FeedRules ChemistryEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    // The tick of cbNotMandat governs the whole optional part: each rule made by extra or dated
    // carries this condition, and autoRd names it itself. With the box clear, the filled permits
    // and participants stay in the form and don't go.
    const FeedCondition optional{ChemT::Ticked, c("cbNotMandat")};
    auto extra = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = ChemW::NotEmpty, .conditions = {optional}};
    };
    auto dated = [&](int id, const char *control, const char *date) {
        FeedAttrRule r = extra(id, control);
        r.dateSource = c(date);
        return r;
    };
    const QString code = c("edTNVED");
    // Only the first ten characters go, so words after the code in the field aren't sent with it.
    FeedAttrRule tnved{.attrId = 13933, .source = code, .firstChars = 10};
    FeedAttrRule serviceLife =
        ChemByGroup({.attrId = 23515, .source = c("edSrokSlug"), .typeSource = c("cbSrokSlug")}, true);
    // The form only hides the service life row for the other usages and doesn't clear it, so a
    // number typed earlier would still go without this condition.
    serviceLife.conditions = {{ChemT::Equals, c("cbCharakter"), QStringLiteral("СРОК СЛУЖБЫ")}};
    FeedAttrRule blades = ChemByGroup({.attrId = 2644, .source = c("edShape")}, true);
    blades.conditions = {ChemCode(code, chemistry::kRazorPartsCode, false)};
    FeedAttrRule kit = ChemByGroup({.attrId = 28, .source = c("mmKomplekt")}, true);
    kit.conditions = {ChemCode(code, chemistry::kRazorKitCode, true)};
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    // A country typed without the "|" separator gives no attribute at all, because the code is to
    // be taken from a list entry.
    country.conditions = {{ChemT::NotEmpty, c("ACcbCountry")},
                          {ChemT::Contains, c("ACcbCountry"), QStringLiteral("|")}};
    // A refusal letter stands for the permits: none of them goes with it.
    FeedAttrRule refusal = extra(23300, "edOtkP");
    refusal.valueType = FeedYes();
    // Appended, so the conditions from extra stay: the letter needs a text, the optional box and
    // the cbNoSert tick together.
    refusal.conditions << FeedCondition{ChemT::Ticked, c("cbNoSert")};
    // These are the registration certificate, the declaration, the conformity certificate and the
    // attaching of permits to codes, which has no meaning without the first three. A new permit
    // attribute has to be added here too.
    refusal.suppresses = {23765, 23557, 23561, 23811};
    FeedAttrRule autoRd{.attrId = 23811, .source = c("cbAutoRD"), .yesNo = true};
    // The rule passes only with the box ticked, so a clear box sends no attribute instead of a
    // "no".
    autoRd.conditions = {optional, {ChemT::Ticked, c("cbAutoRD")}};

    FeedRules r = EditorFeedSources();
    r.heads = GtinCardKindHeads(false);
    r.attrs = {
        {.attrId = 12, .source = c("ACcbVid"), .trimmed = false},
        ChemByGroup({.attrId = 23820, .source = c("edVolume"), .typeSource = c("cbEi")}, false),
        ChemByGroup({.attrId = 15823, .source = c("cbKinder"), .yesNo = true}, false),
        ChemByGroup({.attrId = 23847, .source = c("mmSostav"), .typeSource = c("cbSostavType")}, false),
        serviceLife,
        ChemByGroup({.attrId = 25, .source = c("edKolUpak"), .typeSource = c("cbColUpak")}, true),
        blades,
        kit,
        {.attrId = 23513, .source = c("cbCharakter"), .trimmed = false},
        tnved,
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
FeedSending ChemistrySending()
{
    FeedSending s;
    // A set isn't among the kinds the table may send; the refusal text below answers such a row.
    s.tableKinds = {UnitCardKind(), TechCardKind()};
    s.tableKindRefusal = UnitOrTechnicalOnlyRefusal();
    s.tooManyCards = TooManyCardsInFeed();
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
    // Waits in milliseconds: 5 seconds here and 3 seconds for the row polling.
    s.pollWaitMs = 5000;
    s.rowPollWaitMs = 3000;
    s.rebuildNameBeforeSend = true;
    return s;
}

} // namespace

void AddChemistryFeeds(nk::CardDescriptor &d)
{
    // Both rule sets describe the same attributes, one by column title and the other by control
    // name. A changed attribute id or razor condition has to be made in both, or a card would go
    // differently from the table and from the editor.
    d.tableFeed = ChemistryTableRules();
    d.editorFeed = ChemistryEditorFeed();
    // The table feed and new GTINs carry the producer's key instead of the bearer where one is set;
    // one card's feed always goes with the token.
    d.calls = FeedKeepAliveCalls();
    d.sending = ChemistrySending();
}
