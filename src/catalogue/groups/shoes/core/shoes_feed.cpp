// What the footwear form sends to the catalogue, and the table's check before it, as data.
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/shoes/core/shoes_lists.h"
#include "catalogue/groups/shoes/core/shoes_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using M = FeedMember;
using W = FeedWhen;

// Footwear knows two card kinds: a unit and a technical card (any other text reads as one).
QList<FeedHead> ShoesHeads()
{
    return {
        {UnitCardKind(), {M::Gtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
        {QString(), {M::IsTechGtin, M::Moderation, M::Tnved, M::Brand, M::Categories, M::GoodName}},
    };
}

// The attributes from the upper material on: the same ids from the table and the editor.
FeedRules ShoesTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto always = [&](int id, const char *title) { return TableFeedAttr(id, t(title)); };
    auto filled = [&](int id, const char *title) { return TableFilledAttr(id, t(title)); };
    auto document = [&](int id, const char *title, const char *dateTitle) {
        FeedAttrRule r = filled(id, title);
        r.dateSource = t(dateTitle);
        return r;
    };
    FeedAttrRule refusal = filled(23300, "Отказное письмо");
    refusal.valueType = FeedYes();
    refusal.suppresses = {23765, 23557, 23561, 23811};
    // The document id of a read card goes back only beside a document of its own.
    FeedAttrRule documentId = filled(23811, "Id документа");
    documentId.conditions = {{.test = FeedTest::AnyNotEmpty,
                              .source = t("Свидетельство о ГР"),
                              .sources = {t("Декларация о соответствии"), t("Сертификат соответствия")}}};
    FeedAttrRule tnved = filled(13933, "Код ТНВЭД 10");
    tnved.form.longerThan = 9;
    tnved.firstChars = 10;

    FeedRules r;
    r.groupSource = t("Код ТНВЭД");
    r.groupChars = 4;
    r.kindSource = t("Признак");
    r.goodIdSource = t("Id товара");
    r.gtinSource = t("ГТИН");
    r.brandSource = t("Товарный знак");
    r.nameSource = t("Наименование товара");
    r.categorySource = t("Категория");
    r.tnved10Source = t("Код ТНВЭД 10");
    r.existingCard = ExistingCardHead();
    r.heads = ShoesHeads();
    r.attrs = {
        always(13905, "Вид обуви"),
        {.attrId = 13914, .source = t("Артикул"), .typeSource = t("Артикул вид")},
        always(36, "Цвет"),
        always(13886, "Размер"),
        always(13898, "Материал верха"),
        always(13901, "Материал подкладки"),
        always(13902, "Материал низа/подошвы"),
        {.attrId = 2630, .source = t("Страна"), .when = W::TwoCharacters},
        refusal,
        filled(23765, "Свидетельство о ГР"),
        document(23557, "Декларация о соответствии", "Дата ДС"),
        document(23561, "Сертификат соответствия", "Дата СС"),
        documentId,
        tnved,
        filled(2503, "Производитель"),
        filled(2482, "Импортер"),
        filled(13797, "Код товара"),
    };
    return r;
}

// The editor's card: its name as the first attribute, then the table's ids but the document id,
// the code and the country last.
FeedRules ShoesEditorFeedRules()
{
    auto always = [](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = QString::fromLatin1(control)};
    };
    auto filled = [](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = QString::fromLatin1(control), .when = W::NotEmpty};
    };
    FeedAttrRule article = always(13914, "edArtikul");
    article.typeSource = QStringLiteral("cbArtikul");
    FeedAttrRule country = filled(2630, "ACcbCountry");
    country.countryCode = true;
    country.when = W::TwoCharacters;
    FeedAttrRule refusal = filled(23300, "edOtkP");
    refusal.valueType = FeedYes();
    refusal.when = W::Ticked;
    refusal.whenSource = QStringLiteral("cbNoSert");
    refusal.suppresses = {23765, 23557, 23561};
    FeedAttrRule declaration = filled(23557, "edDS");
    declaration.dateSource = QStringLiteral("tDS");
    FeedAttrRule certificate = filled(23561, "edSS");
    certificate.dateSource = QStringLiteral("tSS");
    FeedAttrRule tnved = filled(13933, "edTNVED");
    tnved.form.longerThan = 9;
    tnved.firstChars = 10;

    FeedRules r;
    r.groupSource = QStringLiteral("cbTnved_G");
    r.groupChars = 4;
    r.kindSource = QStringLiteral("cbTovarGtin");
    r.goodIdSource = QStringLiteral("edGoodId");
    r.gtinSource = QStringLiteral("acGtinBox");
    r.brandSource = QStringLiteral("ACcbBrand");
    r.nameSource = QStringLiteral("mmNK");
    r.categorySource = QStringLiteral("cbKategoria");
    r.tnved10Source = QStringLiteral("edTNVED");
    r.existingCard = ExistingCardHead();
    r.heads = ShoesHeads();
    // The documents and the participants only while the optional attributes are described.
    QList<FeedAttrRule> optional{refusal,
                                 filled(23765, "edSGR"),
                                 declaration,
                                 certificate,
                                 filled(2503, "edProduser"),
                                 filled(2482, "edImporter"),
                                 filled(13797, "edKodProd")};
    for (FeedAttrRule &rule : optional)
        rule.conditions << FeedCondition{.test = FeedTest::Ticked, .source = QStringLiteral("cbNotMandat")};
    r.attrs = {
        always(2478, "mmNK"),         always(13905, "ACcbVid"),   article,
        always(36, "ACcbColor"),      always(13886, "ACcbSize"),  always(13898, "edVerch"),
        always(13901, "edPodkladka"), always(13902, "edPodosva"),
    };
    r.attrs += optional;
    r.attrs << tnved << country;
    return r;
}

TableCheck ShoesTableCheck()
{
    TableCheck c;
    c.used = true;
    c.maxCards = 500;
    c.tooManyCards = QStringLiteral(
        "Количество карточек в одном фиде не может превышать 500\r\nРазделите таблицу на части и попробуйте снова");
    c.kinds = {UnitCardKind(), TechCardKind()};
    c.kindRefusal = QStringLiteral(
        "Не для всех товаров в таблице заполнен признак создаваемых карточек\r\nУкажите его в колонке \"Признак\" "
        "(Единица товара или Техническая карточка)");
    c.batchPauseMs = 3000;
    c.pollWaitMs = 3000;
    return c;
}

// The table's feed carries the producer's key beside the token (one card's feed the token
// only, as the catalogue's row says); the documents to sign go with the token alone. One card
// read by its GTIN goes with the key in place of the token where there is one, keep-alive 300. A
// request without a body sends no body type.
NkCallPolicies ShoesCalls()
{
    const NkCallPolicies own{{.call = NkCall::SendCardFeed, .auth = NkAuth::BearerPlusKey},
                             {.call = NkCall::ProductDocuments, .auth = NkAuth::Bearer},
                             {.call = NkCall::OwnCard, .auth = NkAuth::KeyOrBearer, .keepAlive = 300},
                             {.call = NkCall::PublicCard, .auth = NkAuth::KeyOrBearer, .keepAlive = 300}};
    return TypeOnlyWithBody() + own;
}

} // namespace

void AddShoesFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = ShoesTableRules();
    d.editorFeed = ShoesEditorFeedRules();
    d.tableCheck = ShoesTableCheck();
    d.sending.tablePollWaitMs = 3000;
    d.sending.gtinBatchPauseMs = 3000;
    d.sending.rebuildNameBeforeSend = true;
    // Both buttons send the group of the ten-digit code, whatever column 0 held (an order's counts).
    d.sending.draftsGroupsFromTnved10 = true;
    // A refused table feed says its status and the status text, no "Описание".
    d.sending.tableFailSent = QStringLiteral("Ошибка (%1) при отправке на модерацию. ");
    d.sending.tableFailDraft = QStringLiteral("Ошибка (%1) при сохранении черновиков. ");
    // The editor's card answered 200 with a body empties the GTIN box; a rejected feed lists
    // its errors' texts alone and is not written to feed.ini.
    d.sending.oneCardEmptiesGtin = true;
    d.sending.rejectionTextsOnly = true;
    // The feed status leaves the GTIN box as it is and is quiet on an answer other than 200.
    d.sending.statusKeepsGtin = true;
    d.sending.statusQuietOnError = true;
    d.sending.recordsRejections = false;
    d.calls = ShoesCalls();
    d.catalogueGroupId = 2;
    d.categoryId = shoes::CategoryId;
}
