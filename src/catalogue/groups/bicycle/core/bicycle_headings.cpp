// The bicycle group: the TN VED groups and their lists, the name and the tree.
#include "catalogue/groups/bicycle/core/bicycle_lists.h"
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The kind lists, each named by the group that offers it first.
enum BicycleKindList { kBicycleMotorKinds = 1, kBicycleKinds = 2, kBicycleFrameKinds = 3 };

// The group decides the panels, its codes, its categories and the kinds of its first category.
HeadingRules BicycleHeadingRules()
{
    const QStringList all{QStringLiteral("pDvig"),      QStringLiteral("pTormoz"), QStringLiteral("pArtikul"),
                          QStringLiteral("pModArtSos"), QStringLiteral("pVilka"),  QStringLiteral("pAmort")};
    auto without = [&](const QStringList &hidden) {
        QStringList shown = all;
        for (const QString &name : hidden)
            shown.removeAll(name);
        return shown;
    };
    HeadingRules r;
    auto setup = [&](int group, int kinds, const QStringList &hidden) {
        r.setups << HeadingSetup{.headings = {group},
                                 .kindList = kinds,
                                 .categories = bicycle::Categories(group),
                                 .shown = without(hidden),
                                 .hidden = hidden};
        r.codes << HeadingCodes{.heading = group, .codes = bicycle::TnvedCodes(group)};
    };
    const QStringList engine{QStringLiteral("pDvig")};
    setup(bicycle::kMotorBikes, kBicycleMotorKinds, {});
    setup(bicycle::kBikes, kBicycleKinds, engine);
    setup(bicycle::kFrames, kBicycleFrameKinds, all);
    setup(bicycle::kToyBikes, kBicycleKinds, engine);
    // Any other number: no codes, no categories, the bicycle kinds.
    r.setups << HeadingSetup{.kindList = kBicycleKinds};
    r.kindLists = {{kBicycleMotorKinds, bicycle::Kinds("motor")},
                   {kBicycleKinds, bicycle::Kinds("bicycle")},
                   {kBicycleFrameKinds, bicycle::Kinds("frame")}};
    r.firstKindList = kBicycleMotorKinds;
    r.firstHeading = 1;
    return r;
}

// Kind, brand, the frame's material, the article and the country. The size flag adds nothing.
NameRule BicycleName()
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    NameRule n;
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .trimmed = true},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbRamaMat", .field = "cbRama", .prefix = QStringLiteral(", материал рамы "), .textCase = lower},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" ")},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    return n;
}

} // namespace

void AddBicycleHeadings(nk::CardDescriptor &d)
{
    d.headings = BicycleHeadingRules();
    d.name = BicycleName();
    d.categoryId = bicycle::CategoryId;
    d.services.tnvedTree = bicycle::TnvedTree;
}
