// The card table's two tools of the tyres form: "1" makes a client's order table technical
// cards with full names, "2" writes the own tyre cards' GTINs and ids into the rows of their
// name.
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/core/tires_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The order's columns once rearranged.
enum TiresOrderColumn {
    kTiresOrderQuantity = 0,
    kTiresOrderName = 1,
    kTiresOrderBrand = 2,
    kTiresOrderArticleKind = 3,
    kTiresOrderArticle = 4,
    kTiresOrderKind = 5,
    kTiresOrderGender = 7,
    kTiresOrderSizeType = 8,
    kTiresOrderSize = 9,
    kTiresOrderData = 10,
    kTiresOrderTnved = 11,
    kTiresOrderStandard = 12,
    kTiresOrderGtin = 14,
    kTiresOrderCardKind = 15,
    kTiresOrderGoodId = 25,
};

// The kind with its gender's ending, the brand, the size (under "Все буквы заглавные ", as the
// order tool has long had it) and the article.
NameRule TiresOrderName()
{
    using P = NamePart;
    NameRule n = GarmentGenders(2);
    n.pieces = {
        {.part = P::Base, .field = "5"},
        {.part = P::Gender, .field = "7"},
        {.part = P::Brand, .flag = "cbBrand", .field = "2", .prefix = QStringLiteral(" ")},
        {.flag = "cbVReg", .field = "9", .prefix = QStringLiteral(", размер ")},
        {.flag = "cbArt",
         .field = "3",
         .prefix = QStringLiteral(", "),
         .textCase = NameCase::Lower,
         .field2 = "4",
         .between = QStringLiteral(" ")},
    };
    return n;
}

} // namespace

void AddTiresTools(nk::CardDescriptor &d)
{
    d.tools = {
        {.button = "sbCheck",
         .caption = QStringLiteral("1"),
         .hint = QStringLiteral("Преобразовать таблицу заказа клиента в карточки"),
         .kind = GroupToolKind::OrderSheet},
        {.button = "sbPerebor",
         .caption = QStringLiteral("2"),
         .hint = QStringLiteral("Заполнить ГТИН карточек с тем же наименованием"),
         .kind = GroupToolKind::GtinsByName},
    };
    // The order's genders, read by the name's gender ending only (the editor has no gender box).
    d.headings.genders = {QStringLiteral("ЖЕНСКИЙ"), QStringLiteral("МУЖСКОЙ"),
                          QStringLiteral("УНИВЕРСАЛЬНЫЙ (УНИСЕКС)")};
    OrderSheetRules &r = d.orderSheet;
    r.sheetTitles = {QStringLiteral("Количество"), QStringLiteral("Вид изделия"), QStringLiteral("Целевой пол")};
    r.moves = {{10, 13}, {9, 11}, {8, 10}, {7, 9}, {6, 8}, {2, 7}, {5, 6}, {1, 5}, {3, 2}};
    r.emptied = {3, 1};
    r.titles = {{1, QStringLiteral("Полное наименование товара")},
                {12, QStringLiteral("Регламент/Стандарт")},
                {3, QStringLiteral("Арт.Тип")},
                {15, QStringLiteral("Признак")},
                {14, QStringLiteral("ГТИН")}};
    r.minColumns = 16;
    r.widenTo = 26;
    r.quantity = kTiresOrderQuantity;
    r.name = kTiresOrderName;
    r.brand = kTiresOrderBrand;
    r.articleType = kTiresOrderArticleKind;
    r.article = kTiresOrderArticle;
    r.kind = kTiresOrderKind;
    r.gender = kTiresOrderGender;
    r.sizeType = kTiresOrderSizeType;
    r.size = kTiresOrderSize;
    r.composition = kTiresOrderData;
    r.tnved = kTiresOrderTnved;
    r.standard = kTiresOrderStandard;
    r.gtin = kTiresOrderGtin;
    r.cardKind = kTiresOrderCardKind;
    r.goodId = kTiresOrderGoodId;
    r.noBrand = QStringLiteral("Без товарного знака");
    r.articleTypeText = QStringLiteral("Артикул");
    r.noSizeType = QStringLiteral("---");
    r.standardText = QStringLiteral("ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\"");
    r.cardKindText = QStringLiteral("Тех. Карточка");
    r.nameRule = TiresOrderName();
    // The sheet has no colour or country column: only its kinds are ever reported.
    r.countriesFile = QStringLiteral("Страны не существуют.txt");
    r.coloursFile = QStringLiteral("Цвет не возможен.txt");
    r.kindsFile = QStringLiteral("Вид изделия кривой.txt");
    r.gtinTitle = QStringLiteral("GTIN");
    r.goodIdTitle = QStringLiteral("good_ID");

    // Only tyre cards can match a tyre card's name (the tool once kept clothing headings, so
    // none ever did).
    GtinByNameRules &byName = d.gtinsByName;
    byName.prefixes = {QString::number(tires::kTiresHeading)};
    byName.name = kTiresOrderName;
    byName.gtin = kTiresOrderGtin;
    byName.goodId = kTiresOrderGoodId;
}
