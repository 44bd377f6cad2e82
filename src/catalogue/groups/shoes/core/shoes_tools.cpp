// The card table's two tools of the footwear form: "1" makes a client's order technical cards
// with full names, "2" writes the own footwear cards' GTINs and ids into the rows of their name.
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/shoes/core/shoes_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The order's columns: quantity, name, brand, article kind and article, kind, colour, size,
// the three materials, code, country, GTIN, card kind; the card id in 18.
enum ShoesOrderColumn {
    kShoesOrderQuantity = 0,
    kShoesOrderName = 1,
    kShoesOrderBrand = 2,
    kShoesOrderArticleKind = 3,
    kShoesOrderArticle = 4,
    kShoesOrderKind = 5,
    kShoesOrderColour = 6,
    kShoesOrderSize = 7,
    kShoesOrderUpper = 8,
    kShoesOrderCountry = 12,
    kShoesOrderGtin = 13,
    kShoesOrderCardKind = 14,
    kShoesOrderGoodId = 18,
};

// The order's name as written, then brand, upper, article, size, colour and country by the
// settings tab's boxes.
NameRule ShoesOrderName()
{
    const auto lower = NameCase::Lower;
    NameRule n;
    n.pieces = {
        {.field = "1", .trimmed = true},
        {.part = NamePart::Brand, .flag = "cbBrand", .field = "2", .prefix = QStringLiteral(" ")},
        {.flag = "cbMaterial", .field = "8", .prefix = QStringLiteral(", "), .textCase = lower},
        {.flag = "cbArt",
         .field = "3",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .trimmed = true,
         .field2 = "4",
         .between = QStringLiteral(" ")},
        {.flag = "cbRazmer", .field = "7", .prefix = QStringLiteral(", размер "), .trimmed = true},
        {.flag = "cbColor", .field = "6", .prefix = QStringLiteral(", цвет "), .textCase = lower, .trimmed = true},
        {.flag = "cbCountry", .field = "12", .prefix = QStringLiteral(", "), .skipEmpty = true, .trimmed = true},
    };
    n.noBrand = {QStringLiteral("без товарного знака")};
    return n;
}

} // namespace

void AddShoesTools(nk::CardDescriptor &d)
{
    d.tools = {{.button = "sbCheck", .caption = QStringLiteral("1"), .kind = GroupToolKind::OrderSheet},
               {.button = "sbPerebor", .caption = QStringLiteral("2"), .kind = GroupToolKind::GtinsByName}};
    OrderSheetRules &o = d.orderSheet;
    o.minColumns = kShoesOrderGoodId + 1;
    o.widenTo = 28;
    o.quantity = kShoesOrderQuantity;
    o.name = kShoesOrderName;
    o.brand = kShoesOrderBrand;
    o.articleType = kShoesOrderArticleKind;
    o.article = kShoesOrderArticle;
    o.kind = kShoesOrderKind;
    o.colour = kShoesOrderColour;
    o.size = kShoesOrderSize;
    o.composition = kShoesOrderUpper;
    o.country = kShoesOrderCountry;
    o.gtin = kShoesOrderGtin;
    o.cardKind = kShoesOrderCardKind;
    o.goodId = kShoesOrderGoodId;
    o.noBrand = QStringLiteral("Без товарного знака");
    // The kind the table's check admits.
    o.cardKindText = TechCardKind();
    o.countryNames = {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
                      {QStringLiteral("АНГЛИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")}};
    o.nameRule = ShoesOrderName();
    o.allowedKinds = {};

    GtinByNameRules &byName = d.gtinsByName;
    byName.prefixes = {QStringLiteral("64")};
    byName.name = kShoesOrderName;
    byName.trimmedName = false;
    byName.gtin = kShoesOrderGtin;
    byName.goodId = kShoesOrderGoodId;
    // The GTIN and id columns keep the order's titles; the card kind's is set.
    byName.gtinTitle.clear();
    byName.goodIdTitle.clear();
    byName.titles = {{kShoesOrderCardKind, QStringLiteral("Признак")}};
    byName.hidesOrderSheet = true;
}
