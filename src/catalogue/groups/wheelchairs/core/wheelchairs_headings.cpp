// The medical-device group: the TN VED groups and their lists, the name and the tree.
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Each group offers its codes and its categories; the kinds follow the chosen category.
HeadingRules WheelchairsHeadingRules()
{
    HeadingRules r;
    for (const int group : wheelchairs::Groups()) {
        r.setups << HeadingSetup{
            .headings = {group}, .categories = wheelchairs::Categories(group), .kindsByCategory = true};
        r.codes << HeadingCodes{.heading = group, .codes = wheelchairs::TnvedCodes(group)};
    }
    // Any other number: no codes, no categories.
    r.setups << HeadingSetup{.kindsByCategory = true};
    for (const QString &category : wheelchairs::KindCategories())
        r.categoryKinds << CategoryKinds{.categories = {category}, .kinds = wheelchairs::KindsOfCategory(category)};
    r.firstHeading = 1;
    return r;
}

// The kind (or the own kind), the gender, the brand, the colour, the height, the composition,
// the model or article and the country. The size flag adds nothing.
NameRule WheelchairsName()
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    NameRule n = GarmentGenders(3);
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .field2 = "ACcbVidMy"},
        {.part = P::Gender, .flag = "cbZPol", .field = "cbPol"},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        // An empty piece writes neither its words nor its comma.
        {.flag = "cbColor",
         .field = "ACcbColor",
         .prefix = QStringLiteral(", цвет "),
         .textCase = lower,
         .skipEmpty = true},
        {.flag = "cbRost", .field = "edRost", .prefix = QStringLiteral(", рост "), .skipEmpty = true},
        {.flag = "cbMaterial",
         .field = "mmSostav",
         .prefix = QStringLiteral(", состав: "),
         .textCase = lower,
         .skipEmpty = true},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" "),
         .labelledValue = true},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    n.ownKindEntry = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
    return n;
}

} // namespace

void AddWheelchairsHeadings(nk::CardDescriptor &d)
{
    d.headings = WheelchairsHeadingRules();
    d.kindsFollowCategory = true;
    d.name = WheelchairsName();
    d.categoryId = wheelchairs::CategoryId;
    d.services.tnvedTree = wheelchairs::TnvedTree;
}
