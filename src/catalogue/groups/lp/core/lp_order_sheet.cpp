/*
 * Describes how a client's order sheet becomes card rows: which column holds what, which columns
 * move, and how the row's name is put together. The shared part sets the buttons, column numbers
 * and texts, and the form's own part then adds the moves, titles and country column on top. Column
 * numbers count from 0 and describe the row after the moves.
 */
#include "catalogue/groups/lp/core/lp_order_sheet.h"

namespace lp {

nk::NameRule OrderSheetName(const nk::NameRule &editorName)
{
    using P = nk::NamePart;
    const auto lower = nk::NameCase::Lower;
    nk::NameRule n;
    // Fields are column numbers written as text and must agree with the numbers in
    // AddClothingOrderTools: "5" is the kind, "9" the size, "3" and "4" the article's type and
    // text. The flags are the name boxes of the settings tab, so a box renamed there must be
    // renamed here.
    n.pieces = {
        {.part = P::Base, .field = "5"},
        {.part = P::Gender, .field = "7"},
        {.part = P::Brand, .flag = "cbBrand", .field = "2", .prefix = QStringLiteral(" ")},
        {.flag = "cbColor", .field = "6", .prefix = QStringLiteral(", цвет "), .textCase = lower},
        {.flag = "cbRazmer", .field = "9", .prefix = QStringLiteral(", размер ")},
        {.flag = "cbArt",
         .field = "3",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "4",
         .between = QStringLiteral(" ")},
        {.flag = "cbMaterial", .field = "10", .prefix = QStringLiteral(", состав: "), .textCase = lower},
        {.flag = "cbCountry", .field = "13", .prefix = QStringLiteral(", "), .skipEmpty = true},
    };
    n.lastLetters = editorName.lastLetters;
    n.genders = editorName.genders;
    n.noBrand = editorName.noBrand;
    return n;
}

void AddClothingOrderTools(nk::CardDescriptor &d)
{
    d.tools = {
        {.button = "sbCheck",
         .caption = QStringLiteral("1"),
         .hint = QStringLiteral("Преобразовать таблицу заказа клиента в карточки"),
         .kind = nk::GroupToolKind::OrderSheet},
        {.button = "sbPerebor",
         .caption = QStringLiteral("2"),
         .hint = QStringLiteral("Заполнить ГТИН карточек с тем же наименованием"),
         .kind = nk::GroupToolKind::GtinsByName},
    };
    nk::OrderSheetRules &r = d.orderSheet;
    r.sheetTitles = {QStringLiteral("Количество"), QStringLiteral("Вид изделия"), QStringLiteral("Целевой пол")};
    r.quantity = 0;
    r.name = 1;
    r.brand = 2;
    r.articleType = 3;
    r.article = 4;
    r.kind = 5;
    r.colour = 6;
    r.gender = 7;
    r.sizeType = 8;
    r.size = 9;
    r.composition = 10;
    r.tnved = 11;
    r.standard = 12;
    r.gtin = 14;
    r.cardKind = 15;
    r.goodId = 29;
    r.noBrand = QStringLiteral("Без товарного знака");
    r.articleTypeText = QStringLiteral("Артикул");
    r.noSizeType = QStringLiteral("---");
    r.standardField = "cbStandart";
    r.standardEntry = 1;
    r.countryNames = {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
                      {QStringLiteral("АНГЛИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")},
                      {QStringLiteral("ВЕЛИКОБРИТАНИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")}};
    // Copies the endings, genders and no-brand text out of d.name, so the editor's name rule has
    // to be in place before this runs.
    r.nameRule = OrderSheetName(d.name);
    r.countriesFile = QStringLiteral("Страны не существуют.txt");
    r.coloursFile = QStringLiteral("Цвет не возможен.txt");
    r.kindsFile = QStringLiteral("Вид изделия кривой.txt");
    r.gtinTitle = QStringLiteral("GTIN");
    r.goodIdTitle = QStringLiteral("good_ID");
}

} // namespace lp

void AddLpOrderSheet(nk::CardDescriptor &d)
{
    lp::AddClothingOrderTools(d);
    nk::OrderSheetRules &r = d.orderSheet;
    // Pairs are source then target, and their order matters: a target that is itself a source has
    // already been moved on. Column 10 goes to 13 first, which frees 10 for column 8, which frees
    // 8 for column 6. Moving 1 to 5 before 5 to 6 would overwrite the colour with the kind.
    r.moves = {{10, 13}, {9, 11}, {8, 10}, {7, 9}, {6, 8}, {2, 7}, {5, 6}, {1, 5}, {3, 2}};
    // After the moves 1 and 3 still hold the client's kind and brand, but now stand for the name
    // and the article type.
    r.emptied = {1, 3};
    r.titles = {{1, QStringLiteral("Наименование товара")},
                {3, QStringLiteral("Арт.Тип")},
                {12, QStringLiteral("Регламент/Стандарт")},
                {14, QStringLiteral("ГТИН")},
                {15, QStringLiteral("Признак")}};
    r.minColumns = 16;
    r.widenTo = 26;
    r.country = 13;
    r.cardKindText = QStringLiteral("Тех. Карточка");
}
