// The first-layer clothing form's groups, codes, categories, kinds and name as data.
#include "catalogue/core/common_card_fields.h"
#include "catalogue/groups/lp/core/lp_headings.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The group the first show selects: 6107.
constexpr int kLp3vFirstGroupEntry = 1;

HeadingRules Lp3vHeadingRules()
{
    HeadingRules r;
    for (const QString &entry : lp3v::Headings()) {
        const int group = HeadingNumber(entry);
        r.setups << HeadingSetup{
            .headings = {group}, .categories = lp3v::GroupCategories(group), .kindsByCategory = true};
        r.codes << HeadingCodes{.heading = group, .codes = lp3v::TnvedCodes(group)};
    }
    // Any other group: no code, no category, the general kinds.
    r.setups << HeadingSetup{.kindsByCategory = true};
    const QStringList listed = lp3v::KindCategories();
    for (const QString &category : listed)
        r.categoryKinds << CategoryKinds{{category}, lp3v::KindsOfCategory(category)};
    // Every other category a group offers, and none, offer the general list.
    QStringList others{QString()};
    for (const QString &category : lp3v::AllGroupCategories())
        if (!listed.contains(category))
            others << category;
    r.categoryKinds << CategoryKinds{others, lp3v::KindsOfCategory(QString())};
    r.kindLists = {
        {0, lp3v::KindsOfCategory(QStringLiteral("Майки, трусы, комбинации, пижамы, халаты и аналогичные товары"))}};
    r.firstKindList = 0;
    r.firstHeading = kLp3vFirstGroupEntry;
    // Every group change offers the size types again, the first chosen.
    r.values = {{.control = "acCbSizeType", .entry = 0}};
    // The genders the order tool reads; no gender field is named, so a group change leaves the
    // gender box's own list and choice as they are.
    r.genders = lp3v::Genders();
    r.colours = lp3v::Colours();
    r.colourCompletion = lp3v::ColourBox();
    r.sizeTypes = lp3v::SizeTypes();
    return r;
}

} // namespace

namespace lp3v {

NameRule ClothingNameRule()
{
    NameRule n = lp::ClothingName();
    // "Брюки домашние" is declined as "брюки".
    n.genderOfFirstWord = true;
    n.countryFirstParenthesis = true;
    n.lastLetters = {QStringLiteral("аяьх"), QStringLiteral("оеё"), QStringLiteral("иы")};
    return n;
}

} // namespace lp3v

void AddLp3vHeadings(nk::CardDescriptor &d)
{
    d.headings = Lp3vHeadingRules();
    d.kindsFollowCategory = true;
    // A set shows the set editor; a technical card hides the GTIN buttons.
    d.cardKindRules = ProductSetTechnicalKinds({});
    d.name = lp3v::ClothingNameRule();
    d.categoryId = lp3v::CategoryId;
}
