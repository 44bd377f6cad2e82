// The radio-electronics group: the TN VED groups and their categories, the name and the tree.
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Each group offers its categories; a category its kinds, codes, OKPD2 codes and the variable
// characteristic (the lamp parts' codes by the group they are chosen under).
HeadingRules RadioHeadingRules()
{
    HeadingRules r;
    for (const int group : radio::Groups())
        for (const QString &category : radio::Categories(group))
            r.categoryTable << CategoryVocabulary{.heading = group,
                                                  .category = category,
                                                  .id = radio::CategoryId(category),
                                                  .kinds = radio::KindsOfCategory(category),
                                                  .codes = radio::TnvedCodes(category, group),
                                                  .okpd2 = radio::Okpd2Codes(category, group),
                                                  .characteristicTypes = radio::CharacteristicTypes(category),
                                                  .characteristicUnits = radio::CharacteristicUnits(category)};
    r.okpd2Field = "acOKPD";
    r.characteristicField = "cbVidPX";
    r.characteristicUnitFields = {QStringLiteral("cbMinPX"), QStringLiteral("cbMaxPX")};
    r.characteristicPanel = "gbPeremen";
    // A set's kind collapses the characteristic; another kind opens it again.
    r.kindRefillsCategory = true;
    const QList<int> groups = radio::Groups();
    r.firstHeading = int(groups.indexOf(radio::kRadioFirstHeading));
    return r;
}

// The kind (or the own kind), the brand, the model or article after its word, the country.
NameRule RadioName()
{
    using P = NamePart;
    NameRule n;
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .field2 = "ACcbVidMy"},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = NameCase::Lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" ")},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    n.ownKindEntry = radio::RadioOwnKindEntry();
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    n.countryFirstParenthesis = true;
    return n;
}

} // namespace

void AddRadioHeadings(nk::CardDescriptor &d)
{
    d.headings = RadioHeadingRules();
    d.name = RadioName();
    d.categoryId = radio::CategoryId;
    d.services.tnvedTree = radio::TnvedTree;
}
