// The antiseptic group: headings, their kinds and categories, the name and the tree.
#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using antiseptic::kCosmetics;
using antiseptic::kDisinfectants;

// The code decides the heading; the heading its one category and its kinds. The hidden
// group box lists the tree's headings, the first chosen at the first show.
HeadingRules AntisepticHeadingRules()
{
    HeadingRules r;
    r.setups = {
        {.headings = {kCosmetics},
         .kindList = kCosmetics,
         .categories = {QStringLiteral("Средства косметические антисептические")}},
        {.headings = {kDisinfectants},
         .kindList = kDisinfectants,
         .categories = {QStringLiteral("Антибактериальные и дезинфицирующие средства")}},
    };
    r.kindLists = {{kCosmetics, antiseptic::KindsOf(kCosmetics)},
                   {kDisinfectants, antiseptic::KindsOf(kDisinfectants)}};
    // The first show offers the cosmetic kinds.
    r.firstKindList = kCosmetics;
    r.firstHeading = 0;
    return r;
}

// After the head (the form's hook: the kind, the purpose or both): the brand, the filling (the
// form leaves it empty but for the disinfectants) and the volume or weight with its unit.
NameRule AntisepticName()
{
    using P = NamePart;
    NameRule n;
    n.pieces = {
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbNapol",
         .field = "cbFormat",
         .prefix = QStringLiteral(", "),
         .textCase = NameCase::Lower,
         .skipEmpty = true},
        {.flag = "cbVolume",
         .field = "edVolume",
         .prefix = QStringLiteral(", объем "),
         .field2 = "cbArtikul",
         .between = QStringLiteral(" ")},
    };
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    return n;
}

} // namespace

void AddAntisepticHeadings(nk::CardDescriptor &d)
{
    d.headings = AntisepticHeadingRules();
    d.name = AntisepticName();
    d.categoryId = antiseptic::CategoryId;
    d.services.tnvedTree = antiseptic::TnvedTree;
}
