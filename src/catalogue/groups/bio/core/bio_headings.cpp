// The dietary-supplement group: TN VED groups, codes, categories, name and tree.
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/groups/bio/core/bio_lists.h"
#include "catalogue/groups/bio/core/bio_parts.h"

#include <QSet>

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A group sets up its codes and categories; the category then gives the product types.
HeadingRules BioHeadingRules()
{
    HeadingRules r;
    QSet<QString> categories;
    for (const QString &entry : bio::TnvedGroups()) {
        const int group = HeadingNumber(entry);
        const QStringList offered = bio::TnvedCategories(group);
        r.setups << HeadingSetup{.headings = {group}, .categories = offered, .kindsByCategory = true};
        r.codes << HeadingCodes{.heading = group, .codes = bio::TnvedCodes(group)};
        for (const QString &category : offered) {
            if (categories.contains(category))
                continue;
            categories << category;
            r.categoryKinds << CategoryKinds{{category}, bio::ProductTypes(category)};
        }
    }
    // Until a group is chosen: the first group's types.
    const QString first = bio::TnvedCategories(HeadingNumber(bio::TnvedGroups().value(0))).value(0);
    r.kindLists = {{0, bio::ProductTypes(first)}};
    r.firstHeading = 0;
    return r;
}

// The box of a name flag as the settings name it; the usual name while they name none.
const char *BioNameFlag(const CardDescriptor &d, const char *key, const char *box)
{
    const CardSettingKey *k = FindSettingKey(d, key);
    return k && *k->control ? k->control : box;
}

// Prefix, product type, brand, package, volume, release form, closing text; a switched-on
// piece keeps its separator when its field is empty.
NameRule BioName(const CardDescriptor &d)
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    NameRule n;
    n.pieces = {
        {.trimmed = true, .setting = "PrefixNK"},
        {.part = P::Lead,
         .flag = BioNameFlag(d, "TipTovarNK", "cbTipProd"),
         .field = "cbTipTNVed",
         .prefix = QStringLiteral(", "),
         .trimmed = true},
        {.part = P::Brand,
         .flag = BioNameFlag(d, "BrandNK", "cbBrand"),
         .field = "ACcbBrand",
         .prefix = QStringLiteral(" ")},
        {.flag = BioNameFlag(d, "PackNK", "cbUpak"),
         .field = "ACcbVid",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .trimmed = true},
        {.flag = BioNameFlag(d, "VolumeNK", "cbVes"),
         .field = "edVolume",
         .prefix = QStringLiteral(", "),
         .trimmed = true,
         .field2 = "cbEi",
         .between = QStringLiteral(" ")},
        {.flag = BioNameFlag(d, "FormaNK", "cbForma"),
         .field = "edFormVip",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .trimmed = true},
        {.prefix = QStringLiteral(", "), .skipEmpty = true, .trimmed = true, .setting = "EndNK"},
    };
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    return n;
}

} // namespace

void AddBioHeadings(nk::CardDescriptor &d)
{
    d.headings = BioHeadingRules();
    d.name = BioName(d);
    d.categoryId = bio::CategoryId;
    d.services.tnvedTree = bio::TnvedTree;
}
