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

// The code decides the heading; the heading its one category, its kinds and whether the
// filling shows. The hidden group box lists the tree's headings, the first chosen at the
// first show.
HeadingRules AntisepticHeadingRules()
{
    HeadingRules r;
    const QStringList filling{QStringLiteral("pFormat")};
    r.setups = {
        {.headings = {kCosmetics},
         .kindList = kCosmetics,
         .categories = {QStringLiteral("Средства косметические антисептические")},
         .hidden = filling},
        {.headings = {kDisinfectants},
         .kindList = kDisinfectants,
         .categories = {QStringLiteral("Антибактериальные и дезинфицирующие средства")},
         .shown = filling},
    };
    // A code whose first four characters are no number is a cosmetic one.
    r.headingFromCode = true;
    r.codeHeadingDefault = kCosmetics;
    r.kindLists = {{kCosmetics, antiseptic::KindsOf(kCosmetics)},
                   {kDisinfectants, antiseptic::KindsOf(kDisinfectants)}};
    // The first show offers the cosmetic kinds.
    r.firstKindList = kCosmetics;
    r.firstHeading = 0;
    return r;
}

// After the head (the form's hook: the kind, the purpose or both): the brand, the filling of a
// disinfectant and the volume or weight with its unit.
NameRule AntisepticName()
{
    using P = NamePart;
    NameRule n;
    n.pieces = {
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        // The filling only for a disinfectant's code.
        {.flag = "cbNapol",
         .field = "cbFormat",
         .prefix = QStringLiteral(", "),
         .textCase = NameCase::Lower,
         .skipEmpty = true,
         .whenField = "edTNVED",
         .whenBegins = QStringLiteral("3808")},
        // "объем" for millilitres and litres, "вес" for any other unit (the weights).
        {.flag = "cbVolume",
         .field = "edVolume",
         .prefix = QStringLiteral(", "),
         .field2 = "cbArtikul",
         .between = QStringLiteral(" "),
         .unitField = "cbArtikul",
         .unitWords = {{{QStringLiteral("мл"), QStringLiteral("л")}, QStringLiteral("объем ")},
                       {{}, QStringLiteral("вес ")}}},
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
