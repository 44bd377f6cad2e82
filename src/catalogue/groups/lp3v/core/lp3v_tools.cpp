// The first-layer clothing form's tools of the card table: a client's order sheet into card
// rows ("1") and the own cards' GTINs by name ("2").
#include "catalogue/groups/lp/core/lp_order_sheet.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

namespace {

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
    lp::AddClothingOrderTools(d);
    nk::OrderSheetRules &r = d.orderSheet;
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
    r.country = 16;
    r.cardKindText = QStringLiteral("Техническая карточка");
    // The order sheet's name keeps its own endings, not the editor's.
    r.nameRule.lastLetters = {QStringLiteral("аяьх"), QStringLiteral("ое"), QStringLiteral("иы")};
    r.allowedKinds = Lp3vOrderKinds();
    d.gtinsByName.prefixes = Lp3vByNamePrefixes();
    d.gtinsByName.name = 1;
    d.gtinsByName.gtin = 14;
    d.gtinsByName.goodId = 29;
    d.gtinsByName.trimmedName = false;
}
