// The toys group: feeds and the table's check before them.
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/core/toys_parts.h"

#include "catalogue/core/common_card_kinds.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using TyM = FeedMember;
using TyW = FeedWhen;
using TyT = FeedTest;

// Both feeds take their heads from here, so a card has the same head members whether it comes from
// the table or the editor. A technical card has IsTechGtin where a unit card has Gtin. A set adds
// IsSet, keeps Gtin and has no Categories.
QList<FeedHead> ToysHeads()
{
    return {
        {UnitCardKind(), {TyM::Gtin, TyM::Moderation, TyM::Tnved, TyM::Brand, TyM::Categories, TyM::GoodName}},
        {TechCardKind(), {TyM::IsTechGtin, TyM::Moderation, TyM::Tnved, TyM::Brand, TyM::Categories, TyM::GoodName}},
        {SetCardKind(), {TyM::IsSet, TyM::Gtin, TyM::Moderation, TyM::Tnved, TyM::Brand, TyM::GoodName}},
    };
}

// The card table's rows, by column title. Only unit cards pass the table's check.
FeedRules ToysTableFeed()
{
    // The titles are Cyrillic literals, so they are read as UTF-8; a Latin-1 reading would garble
    // them and no column would match.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto always = [&](int id, const char *title) { return TableFeedAttr(id, t(title)); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    // The value comes from one column and the test looks at another. For 23828 the value is the
    // "Вид товара (собственный)" cell, taken when the "Вид изделия" cell holds "НЕТ В
    // СПРАВОЧНИКЕ".
    auto equals = [&](int id, const char *title, const char *whenTitle, const QString &text) {
        return FeedAttrRule{
            .attrId = id, .source = t(title), .when = TyW::Equals, .whenSource = t(whenTitle), .whenText = text};
    };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    // Rules that need more than an id and a title are finished here first. The list below copies
    // them, so a change made after that list would not reach the feed.
    FeedAttrRule article = always(13914, "Артикул");
    article.typeSource = t("Арт.Тип");
    FeedAttrRule life = filled(23515, "Срок службы");
    life.typeSource = t("Срок службы тип");
    FeedAttrRule drive = filled(15453, "Привод в движение");
    // The drive goes by the code as well as by its own cell: the row's ten-digit code must be one
    // that the code table marks "drive". The codes are read when the rule is built.
    drive.conditions = {{.test = TyT::CodeIn, .source = t("ТН ВЭД 10"), .codes = toys::DriveCodes()}};
    FeedAttrRule country{.attrId = 2630, .source = t("Страна"), .when = TyW::TwoCharacters};
    FeedAttrRule refusal = filled(23300, "Отказное письмо");
    // The type is a fixed text here, unlike the article and the service life, whose types come
    // from a column of their own.
    refusal.valueType = FeedYes();

    // The prepared-table sources come first and the toys members are set over them; the other
    // order would lose the members below.
    FeedRules r = PreparedTableFeedSources();
    r.groupSource = t("ТН ВЭД 10");
    r.kindSource = t("Признак карточки");
    r.heads = ToysHeads();
    // Attribute 23811 reads and tests the same column, so it goes out just when that cell holds
    // the FeedYes() text. The titles must match the table's column titles to the letter.
    r.attrs = {
        always(12, "Вид изделия"),
        equals(23828, "Вид товара (собственный)", "Вид изделия", toys::OwnKindEntry()),
        article,
        always(2477, "Материал изделия"),
        equals(2483, "Состав", "Материал изделия", toys::MixedMaterial()),
        always(23823, "Возраст"),
        always(23513, "Использование"),
        life,
        filled(13933, "ТН ВЭД 10"),
        always(3961, "ОКПД2"),
        drive,
        country,
        refusal,
        filled(23765, "Свидетельство о гос. регистрации"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        equals(23811, "Прикреплять РД к кодам", "Прикреплять РД к кодам", FeedYes()),
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    return r;
}

// The editor's card, by control name.
FeedRules ToysEditorFeed()
{
    // Control names are plain ASCII, so Latin-1 is enough here, unlike the table's titles.
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto plain = [&](int id, const char *control) { return FeedAttrRule{.attrId = id, .source = c(control)}; };
    // One condition shared by the rules made with optional() and dated(), and by the attach rule:
    // the box cbNotMandat must be ticked.
    const FeedCondition described{.test = TyT::Ticked, .source = c("cbNotMandat")};
    // Such a rule asks for two things, a control that is not empty and the tick in cbNotMandat.
    // With edSGR filled but the box clear, 23765 is not sent.
    auto optional = [&](int id, const char *control) {
        FeedAttrRule r{.attrId = id, .source = c(control), .when = TyW::NotEmpty};
        r.conditions = {described};
        return r;
    };
    // Built on optional(), so a document needs its number and the tick; the date control only adds
    // to a rule that already holds.
    auto dated = [&](int id, const char *control, const char *date) {
        FeedAttrRule r = optional(id, control);
        r.dateSource = c(date);
        return r;
    };
    FeedAttrRule own{.attrId = 23828,
                     .source = c("ACcbVidMy"),
                     .when = TyW::Equals,
                     .whenSource = c("ACcbVid"),
                     .whenText = toys::OwnKindEntry()};
    FeedAttrRule article = plain(13914, "edArtikul");
    article.typeSource = c("cbArtikul");
    FeedAttrRule composition{.attrId = 2483, .source = c("mmSostav"), .when = TyW::NotEmpty};
    // The test looks at the material, not just at the memo. The form hides the composition for
    // another material but leaves its text in place, and this condition keeps that leftover text
    // out of the feed.
    composition.conditions = {{.test = TyT::Equals, .source = c("acbMaterial"), .text = toys::MixedMaterial()}};
    FeedAttrRule life{.attrId = 23515, .source = c("edSrokSlug"), .when = TyW::NotEmpty};
    life.typeSource = c("cbSrokSlug");
    FeedAttrRule okpd{.attrId = 3961, .source = c("acOKPD"), .trimmed = false, .firstChars = 12};
    // The editor's drive rests on the code condition alone, with no test for an empty box, while
    // the table's rule starts from filled().
    FeedAttrRule drive = plain(15453, "acPrivod");
    drive.conditions = {{.test = TyT::CodeIn, .source = c("edTNVED"), .codes = toys::DriveCodes()}};
    // An entry has the form "code: description", and its first 10 characters are the bare code.
    FeedAttrRule code{.attrId = 13933, .source = c("edTNVED"), .trimmed = false, .firstChars = 10};
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true, .when = TyW::NotEmpty};
    // A country text without the bar fails this condition, so free text typed into the box is not
    // taken for a country entry.
    country.conditions = {{.test = TyT::Contains, .source = c("ACcbCountry"), .text = QStringLiteral("|")}};
    FeedAttrRule refusal = optional(23300, "edOtkP");
    refusal.valueType = FeedYes();
    // The condition is appended, not assigned: assigning would drop the cbNotMandat tick that
    // optional() put there. A refusal letter therefore needs both ticks and a text in edOtkP.
    refusal.conditions << FeedCondition{.test = TyT::Ticked, .source = c("cbNoSert")};
    // A refusal letter stands for the documents: none of them goes with it.
    refusal.suppresses = {23765, 23557, 23561, 23811};
    FeedAttrRule registration = optional(23765, "edSGR");
    FeedAttrRule attach{.attrId = 23811, .source = c("cbAutoRD"), .yesNo = true};
    // The box is both the value and its own condition, so a clear box leaves the attribute out
    // instead of sending a "no".
    attach.conditions = {described, {.test = TyT::Ticked, .source = c("cbAutoRD")}};

    FeedRules r = EditorFeedSources();
    // The group comes from its own box here, while the table has no such column and takes it from
    // the ten-digit code.
    r.groupSource = c("cbTnved_G");
    r.everyGroupTenDigits = true;
    r.heads = ToysHeads();
    // The ids are the same twenty as in the table feed, in a slightly different order. An
    // attribute added to one list needs its rule in the other too, or the two ways of sending a
    // card will differ.
    r.attrs = {
        plain(12, "ACcbVid"),
        own,
        article,
        plain(23823, "cbAge"),
        plain(2477, "acbMaterial"),
        composition,
        plain(23513, "cbCharakter"),
        life,
        okpd,
        drive,
        code,
        country,
        refusal,
        registration,
        dated(23557, "edDS", "tDS"),
        dated(23561, "edSS", "tSS"),
        attach,
        optional(2503, "edProduser"),
        optional(2482, "edImporter"),
        optional(13797, "edKodProd"),
    };
    return r;
}

} // namespace

// Fills this share of the descriptor in place. AddToysSettings writes other members of d.sets, so
// set single members here and never assign the whole struct, or the result would depend on the
// order of the calls.
void AddToysFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = ToysTableFeed();
    d.editorFeed = ToysEditorFeed();
    // The set item of the editor: its components with a GTIN and a count, or (none) its
    // composition and count, after the group's attribute.
    d.sets.bareSetAttrs = true;
    // The table's check: at most 500 cards, unit cards only, ten-digit codes, the kind, material,
    // age, drive and attach columns in upper case, a composition for a mixed material and an own
    // kind for an unlisted one, cells cleaned; missing GTINs generated by 100.
    TableCheck &check = d.tableCheck;
    check.used = true;
    check.maxCards = 500;
    // The text holds %1 in place of the number, so the limit is written once, in maxCards.
    check.tooManyCards = QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                        "Разделите таблицу на части и попробуйте снова");
    check.kinds = {UnitCardKind()};
    check.kindRefusal = QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                       "Укажите его в колонке \"Признак\" (Единица товара)");
    // The numbers are columns of the prepared table, the same as in ToysCardRow. Upper case
    // matters because the material and kind are compared with upper-case entries:
    // "комбинированный" in column 6 would otherwise miss the composition rule.
    check.upperCase = {3, 6, 7, 13, 24};
    // Each rule ties a column to the value of another: composition 31 to material 6, own kind 28
    // to kind 3. A row with "КОМБИНИРОВАННЫЙ" in column 6 and nothing in column 31 is refused, and
    // %1 in the message takes the first such row. If the table's columns move, these numbers must
    // move too.
    check.required = {
        {.columns = {31},
         .whenColumn = 6,
         .whenText = toys::MixedMaterial(),
         .message = QStringLiteral("В таблице не указан состав для значения материала \"КОМБИНИРОВАННЫЙ\". "
                                   "Первая строка %1\r\n"
                                   "Исправьте таблицу и загрузите заново")},
        {.columns = {28},
         .whenColumn = 3,
         .whenText = toys::OwnKindEntry(),
         .message = QStringLiteral("В таблице не указан собственный вид товара для значения НЕТ В СПРАВОЧНИКЕ. "
                                   "Первая строка %1\r\n"
                                   "Исправьте таблицу и загрузите заново")},
    };
    check.checkGtins = false;
    FeedSending &s = d.sending;
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
    s.editorNoReply = QStringLiteral("Не удалось создать карточку. Национальный каталог не доступен");
}
