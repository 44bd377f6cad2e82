// The tyres group: feeds and the table's check before them.
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/core/tires_parts.h"

#include "catalogue/core/common_card_kinds.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using TrM = FeedMember;
using TrW = FeedWhen;
using TrT = FeedTest;

QList<FeedHead> TiresHeads()
{
    return {
        {UnitCardKind(), {TrM::Gtin, TrM::Moderation, TrM::Tnved, TrM::Brand, TrM::Categories, TrM::GoodName}},
        {TechCardKind(), {TrM::IsTechGtin, TrM::Moderation, TrM::Tnved, TrM::Brand, TrM::Categories, TrM::GoodName}},
    };
}

// The card table's rows, by column title. The group sent is the ten-digit code's first four
// characters, whatever column 0 holds.
FeedRules TiresTableFeed()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto always = [&](int id, const char *title) { return TableFeedAttr(id, t(title)); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto dated = [&](int id, const char *title, const char *date) { return TableDatedAttr(id, t(title), t(date)); };
    FeedAttrRule model = always(13914, "Модель");
    model.typeSource = t("Арт.Тип");
    FeedAttrRule width = always(14210, "Ширина профиля");
    width.typeSource = t("ЕИ ширины");
    FeedAttrRule refusal = filled(23300, "Отказное письмо");
    refusal.valueType = FeedYes();

    // The table's ten-digit code names the group, sent as it stands.
    FeedRules r = PreparedTableFeedSources();
    r.groupSource = t("ТН ВЭД 10");
    r.everyGroupTenDigits = false;
    r.heads = TiresHeads();
    r.attrs = {
        model,
        width,
        always(14198, "% высоты к ширине"),
        always(14207, "Конструкция"),
        always(14195, "D обода"),
        always(14216, "Индекс нагрузки"),
        always(14204, "Категория скорости"),
        always(2493, "Сезонность"),
        always(14201, "Герметизация"),
        always(13933, "ТН ВЭД 10"),
        refusal,
        filled(23765, "Свидетельство о ГР"),
        dated(23557, "Декларация о соответствии", "Дата ДС"),
        dated(23561, "Сертификат соответствия", "Дата СС"),
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    return r;
}

// The editor's card, by control name: every card is of 4011.
FeedRules TiresEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto asHeld = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    const FeedCondition described{.test = TrT::Ticked, .source = c("cbNotMandat")};
    auto optional = [&](int id, const char *control) {
        FeedAttrRule r{.attrId = id, .source = c(control), .when = TrW::NotEmpty};
        r.conditions = {described};
        return r;
    };
    auto dated = [&](int id, const char *control, const char *date) {
        FeedAttrRule r = optional(id, control);
        r.dateSource = c(date);
        return r;
    };
    // The load index and the speed: the text before the first colon.
    auto cut = [&](int id, const char *control) {
        FeedAttrRule r{.attrId = id, .source = c(control)};
        r.form.cutAtColon = true;
        return r;
    };
    FeedAttrRule model = asHeld(13914, "acbArtikul");
    model.typeSource = c("cbArtikul");
    FeedAttrRule width = asHeld(14210, "edProfil");
    width.typeSource = c("acCbSizeType");
    FeedAttrRule refusal = optional(23300, "edOtkP");
    refusal.valueType = FeedYes();
    refusal.conditions << FeedCondition{.test = TrT::Ticked, .source = c("cbNoSert")};
    // A refusal letter stands for the documents: none of them goes with it.
    refusal.suppresses = {23765, 23557, 23561};

    FeedRules r;
    r.groupSource = c("cbTnved_G");
    r.groupChars = 4;
    r.fixedTnved = QString::number(tires::kTiresHeading);
    r.headTrimmed = false;
    r.tnved10Source = c("edTNVED");
    r.kindSource = c("cbTovarGtin");
    r.goodIdSource = c("edGoodId");
    r.gtinSource = c("acGtinBox");
    r.brandSource = c("ACcbBrand");
    r.nameSource = c("mmNK");
    r.categorySource = c("cbKategoria");
    r.categoryKnownOnly = true;
    r.existingCard = ExistingCardHead();
    r.heads = TiresHeads();
    r.attrs = {
        model,
        width,
        asHeld(14198, "acbPercent"),
        asHeld(14207, "ACcbVid"),
        asHeld(14195, "ACcbDiam"),
        cut(14216, "acbIndex"),
        cut(14204, "acbSpeed"),
        asHeld(2493, "cbSezon"),
        asHeld(14201, "sbSposobG"),
        {.attrId = 13933, .source = c("edTNVED"), .trimmed = false, .firstChars = 10},
        refusal,
        optional(23765, "edSGR"),
        dated(23557, "edDS", "tDS"),
        dated(23561, "edSS", "tSS"),
        optional(2503, "edProduser"),
        optional(2482, "edImporter"),
        optional(13797, "edKodProd"),
    };
    return r;
}

} // namespace

void AddTiresFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = TiresTableFeed();
    d.editorFeed = TiresEditorFeed();
    // The table's check: at most 500 cards, a kind every row (a kit or a set only with its catalogue
    // id, see below), ten-digit codes, GTINs that are GTINs, cells cleaned; no category is checked.
    TableCheck &check = d.tableCheck;
    check.used = true;
    check.maxCards = 500;
    check.kinds = {UnitCardKind(), TechCardKind(), KitCardKind(), SetCardKind()};
    FeedSending &s = d.sending;
    // Three seconds before the status of one card or the drafts, five after the whole table; the
    // name is rebuilt before one card goes; a status read leaves the GTIN box as it is.
    s.pollWaitMs = 3000;
    s.tablePollWaitMs = 5000;
    s.rebuildNameBeforeSend = true;
    s.statusKeepsGtin = true;
    // Kit and set rows (from a file or a read card) have no item of this group's feed: the table is
    // refused with them named, rather than sent without them.
    s.noItemKinds = {KitCardKind(), SetCardKind()};
    // A refused "Отправить все на модерацию" leaves the group column as it stood.
    s.groupsKeptWhenRefused = true;
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
}
