// The first-layer clothing form's tools of the card table: a client's order sheet into card
// rows ("1") and the own cards' GTINs by name ("2").
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

// The name pieces name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// The name of an order-sheet row: its pieces read the card row's columns by number.
nk::NameRule Lp3vOrderSheetName(const nk::NameRule &editorName)
{
    using P = nk::NamePart;
    const auto lower = nk::NameCase::Lower;
    nk::NameRule n;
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
    n.lastLetters = {QStringLiteral("аяьх"), QStringLiteral("ое"), QStringLiteral("иы")};
    n.genders = editorName.genders;
    n.noBrand = editorName.noBrand;
    return n;
}

// The kinds an order may name: those of the category lists, the general one left out, but
// for seven kinds of the underwear list.
QStringList Lp3vOrderKinds()
{
    static const QStringList notAllowed = {
        QStringLiteral("ВОДОЛАЗКА"), QStringLiteral("КАМИСОЛЬ"), QStringLiteral("НАКИДКА-ПОНЧО"), QStringLiteral("ТОП"),
        QStringLiteral("ТОП-БАНДО"), QStringLiteral("ТОП-БРА"),  QStringLiteral("ФУТБОЛКА-ПОЛО")};
    const QString underwear = QStringLiteral("Майки, трусы, комбинации, пижамы, халаты и аналогичные товары");
    QStringList kinds;
    for (const QString &category : lp3v::KindCategories())
        for (const QString &kind : lp3v::KindsOfCategory(category))
            if (!kinds.contains(kind) && !(category == underwear && notAllowed.contains(kind)))
                kinds << kind;
    kinds.sort();
    return kinds;
}

// The cards the GTINs by name take: every group, but only the listed codes of 4203, 6211 and 6112.
QStringList Lp3vByNamePrefixes()
{
    const QStringList narrow = {QStringLiteral("4203"), QStringLiteral("6211"), QStringLiteral("6112")};
    QStringList prefixes;
    for (const QString &heading : lp3v::Headings()) {
        const QString group = heading.left(4);
        if (!narrow.contains(group)) {
            prefixes << group;
            continue;
        }
        for (const QString &code : lp3v::TnvedCodes(group.toInt()))
            prefixes << code.left(10);
    }
    return prefixes;
}

} // namespace

void AddLp3vTools(nk::CardDescriptor &d)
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
    r.moves = {{10, 16}, {9, 11}, {8, 10}, {7, 9}, {6, 8}, {2, 7}, {5, 6}, {1, 5}, {3, 2}};
    r.emptied = {3, 1};
    r.titles = {{1, QStringLiteral("Наименование товара")},
                {12, QStringLiteral("Регламент/Стандарт")},
                {3, QStringLiteral("Арт.Тип")},
                {15, QStringLiteral("Признак")},
                {14, QStringLiteral("ГТИН")}};
    // The country goes to column 16: a table without it is widened first.
    r.minColumns = 17;
    r.widenTo = 30;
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
    r.country = 16;
    r.gtin = 14;
    r.cardKind = 15;
    r.goodId = 29;
    r.noBrand = QStringLiteral("Без товарного знака");
    r.articleTypeText = QStringLiteral("Артикул");
    r.noSizeType = QStringLiteral("---");
    r.cardKindText = QStringLiteral("Техническая карточка");
    r.standardField = "cbStandart";
    r.standardEntry = 1;
    r.countryNames = {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
                      {QStringLiteral("АНГЛИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")},
                      {QStringLiteral("ВЕЛИКОБРИТАНИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")}};
    r.nameRule = Lp3vOrderSheetName(d.name);
    r.allowedKinds = Lp3vOrderKinds();
    r.countriesFile = QStringLiteral("Страны не существуют.txt");
    r.coloursFile = QStringLiteral("Цвет не возможен.txt");
    r.kindsFile = QStringLiteral("Вид изделия кривой.txt");
    r.gtinTitle = QStringLiteral("GTIN");
    r.goodIdTitle = QStringLiteral("good_ID");
    d.gtinsByName.prefixes = Lp3vByNamePrefixes();
    d.gtinsByName.name = 1;
    d.gtinsByName.gtin = 14;
    d.gtinsByName.goodId = 29;
    d.gtinsByName.trimmedName = false;
}
