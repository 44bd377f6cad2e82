// The bicycle form's tools of the card table: a client's order in the clothing layout made
// technical cards ("1"), and the own bicycle cards' GTINs and ids written into the rows of their
// name ("2").
#include "catalogue/groups/bicycle/core/bicycle_lists.h"
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/lp/core/lp_headings.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "catalogue/groups/lp/core/lp_order_sheet.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The order's columns the name reads: kind, gender, brand, article kind and article, the size
// kind, the frame's material and size, the country.
enum BicycleOrderColumn {
    kBicycleOrderName = 1,
    kBicycleOrderSizeKind = 8,
    kBicycleOrderFrame = 9,
    kBicycleOrderCarried = 10,
    // The own cards' GTINs and ids go under the columns the card table keeps them in.
    kBicycleOrderGtin = 26,
    kBicycleOrderGoodId = 27,
};

// Kind with the gender's ending, brand, frame, size, article and country by the settings tab's
// boxes. The frame's material and its size are one column; the size says nothing while the
// size kind is "---".
NameRule BicycleOrderName()
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    NameRule n;
    n.pieces = {
        {.part = P::Base, .field = "5"},
        {.part = P::Gender, .field = "7"},
        {.part = P::Brand, .flag = "cbBrand", .field = "2", .prefix = QStringLiteral(" ")},
        {.flag = "cbRamaMat", .field = "9", .prefix = QStringLiteral(", рама "), .textCase = lower},
        {.flag = "cbRazmer",
         .field = "9",
         .prefix = QStringLiteral(", размер "),
         .whenField = "8",
         .whenBegins = QStringLiteral("---"),
         .unlessBegins = true},
        {.flag = "cbArt",
         .field = "3",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "4",
         .between = QStringLiteral(" ")},
        {.flag = "cbCountry", .field = "13", .prefix = QStringLiteral(", "), .skipEmpty = true, .trimmed = true},
    };
    // The clothing order's gender words and endings, word for word.
    const NameRule clothing = lp::ClothingName();
    n.lastLetters = clothing.lastLetters;
    n.genders = clothing.genders;
    n.noBrand = clothing.noBrand;
    return n;
}

} // namespace

void AddBicycleTools(nk::CardDescriptor &d)
{
    // The clothing form's order layout, moves and texts.
    AddLpOrderSheet(d);
    OrderSheetRules &r = d.orderSheet;
    for (auto &[col, title] : r.titles)
        if (col == kBicycleOrderName)
            title = QStringLiteral("Полное наименование товара");
    // The size piece gates itself on the size kind: the engine's gate would also take the frame's
    // material out of the name, which reads the same column.
    r.composition = kBicycleOrderFrame;
    r.size = kBicycleOrderCarried;
    r.sizeType = kBicycleOrderSizeKind;
    r.nameRule = BicycleOrderName();
    r.standardField = "";
    r.standardText = QStringLiteral("ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\"");
    r.cardKindText = TechCardKind();
    // No colour is reported: the column is only carried along.
    r.coloursFile.clear();
    // The order's gender as the name declines it.
    d.headings.genders = lp::Genders();

    GtinByNameRules &byName = d.gtinsByName;
    for (int group : bicycle::Groups())
        byName.prefixes << QString::number(group);
    byName.name = kBicycleOrderName;
    byName.trimmedName = false;
    byName.gtin = kBicycleOrderGtin;
    byName.goodId = kBicycleOrderGoodId;
}
