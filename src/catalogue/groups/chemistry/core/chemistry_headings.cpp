// The cosmetics and household chemistry group: TN VED groups, codes, categories, kinds, name and tree.
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A group sets up its codes, its first categories and the rows of its cards: a razor's count
// in the package instead of the nominal quantity, the composition and the children's sign.
HeadingRules ChemistryHeadingRules()
{
    HeadingRules r;
    const QStringList ordinaryRows{QStringLiteral("pNomKol"), QStringLiteral("pSostav"), QStringLiteral("pKinder")};
    const QStringList razorRows{QStringLiteral("pVolume")};
    // The service life shows again only for its usage; the kit follows the code.
    const QStringList alwaysHidden{QStringLiteral("pSrokSlug")};
    for (const QString &entry : chemistry::TnvedGroups()) {
        const int group = HeadingNumber(entry);
        const bool razors = group == chemistry::kRazors;
        r.setups << HeadingSetup{.headings = {group},
                                 .categories = chemistry::GroupCategories(group),
                                 .kindsByCategory = true,
                                 .shown = razors ? razorRows : ordinaryRows,
                                 .hidden = (razors ? ordinaryRows : razorRows) + alwaysHidden};
        r.codes << HeadingCodes{.heading = group, .codes = chemistry::TnvedCodes(group)};
    }
    // No group: no code, no category, the rows of an ordinary card.
    r.setups << HeadingSetup{.kindsByCategory = true, .shown = ordinaryRows, .hidden = razorRows + alwaysHidden};
    for (const QString &category : chemistry::KindCategories())
        r.categoryKinds << CategoryKinds{{category}, chemistry::KindsOfCategory(category)};
    r.kindLists = {{0, {chemistry::OwnKindEntry()}}};
    r.firstHeading = 0;
    return r;
}

// Kind, brand, the quantity (a razor's count in the package), the composition and the country.
NameRule ChemistryName()
{
    using P = NamePart;
    const QString razors = QString::number(chemistry::kRazors);
    NameRule n;
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .trimmed = true},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbKolvo",
         .field = "edVolume",
         .prefix = QStringLiteral(", "),
         .skipEmpty = true,
         .trimmed = true,
         .field2 = "cbEi",
         .between = QStringLiteral(" "),
         .whenField = "cbTnved_G",
         .whenBegins = razors,
         .unlessBegins = true},
        {.flag = "cbKolvo",
         .field = "edKolUpak",
         .prefix = QStringLiteral(", "),
         .skipEmpty = true,
         .trimmed = true,
         .field2 = "cbColUpak",
         .between = QStringLiteral(" "),
         .whenField = "cbTnved_G",
         .whenBegins = razors},
        // Written even when empty, as typed but in lower case.
        {.flag = "cbMaterial",
         .field = "mmSostav",
         .prefix = QStringLiteral(", состав: "),
         .textCase = NameCase::Lower},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    n.countryFirstParenthesis = true;
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    return n;
}

} // namespace

void AddChemistryHeadings(nk::CardDescriptor &d)
{
    d.headings = ChemistryHeadingRules();
    // The kinds follow the chosen category; any other category offers the kind to be typed.
    d.kindsFollowCategory = true;
    d.otherCategoryKind = chemistry::OwnKindEntry();
    d.name = ChemistryName();
    d.categoryId = chemistry::CategoryId;
    d.services.tnvedTree = chemistry::TnvedTree;
}
