// The protective-clothing form's groups, codes, categories, kinds and name as data.
#include "catalogue/core/common_card_fields.h"
#include "catalogue/groups/lp/core/lp_headings.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp4v/core/lp4v_lists.h"
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

HeadingRules Lp4vHeadingRules()
{
    HeadingRules r;
    const QStringList headings = lp4v::Headings();
    // The gloves and the belts are named by a text; they are known by their entry's index and
    // found by the codes of their cards.
    QStringList gloves = {QStringLiteral("6116"), QStringLiteral("6216")};
    for (const QString &code : lp4v::TnvedCodes(lp4v::kGlovesEntry))
        if (!code.startsWith(QLatin1String("6116")) && !code.startsWith(QLatin1String("6216")))
            gloves << code.left(10);
    QStringList belts;
    for (const QString &code : lp4v::TnvedCodes(lp4v::kBeltsEntry))
        belts << code.left(10);
    r.textHeadings = {
        {.entry = headings.value(lp4v::kGlovesEntry), .heading = lp4v::kGlovesEntry, .codes = gloves},
        {.entry = headings.value(lp4v::kBeltsEntry), .heading = lp4v::kBeltsEntry, .codes = belts},
    };
    for (int entry = 0; entry < headings.size(); ++entry) {
        const int group = HeadingOf(r, headings.at(entry));
        r.setups << HeadingSetup{
            .headings = {group}, .categories = lp4v::GroupCategories(entry), .kindsByCategory = true};
        r.codes << HeadingCodes{.heading = group, .codes = lp4v::TnvedCodes(entry)};
    }
    // Any other group: no code, no category, the clothing kinds.
    r.setups << HeadingSetup{.kindsByCategory = true};
    for (const QString &category : lp4v::KindCategories())
        r.categoryKinds << CategoryKinds{{category}, lp4v::KindsOfCategory(category)};
    // The clothing category, and none, offer the clothing kinds.
    QStringList others{QString()};
    for (int entry = 0; entry < headings.size(); ++entry)
        for (const QString &category : lp4v::GroupCategories(entry))
            if (!lp4v::KindCategories().contains(category) && !others.contains(category))
                others << category;
    r.categoryKinds << CategoryKinds{others, lp4v::KindsOfCategory(QString())};
    // The kind list starts empty; the first group fills it.
    r.kindLists = {{0, {}}};
    r.firstKindList = 0;
    r.firstHeading = 0;
    // Every group change offers the size types again, the first chosen.
    r.values = {{.control = "acCbSizeType", .entry = 0}};
    r.genders = lp4v::Genders();
    r.colours = lp4v::Colours();
    r.colourCompletion = lp4v::Colours();
    r.sizeTypes = lp4v::SizeTypes();
    return r;
}

} // namespace

void AddLp4vHeadings(nk::CardDescriptor &d)
{
    d.headings = Lp4vHeadingRules();
    d.kindsFollowCategory = true;
    // A set shows the set editor; a technical card hides the GTIN buttons.
    d.cardKindRules = ProductSetTechnicalKinds({});
    d.name = lp3v::ClothingNameRule();
    d.categoryId = lp4v::CategoryId;
}
