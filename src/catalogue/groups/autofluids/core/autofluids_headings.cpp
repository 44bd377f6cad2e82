// The automotive-fluids group: the code's groups and their lists, the name and the tree.
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The code decides the group; the group its categories, its kinds and whether the grade or
// the antifreeze class shows.
HeadingRules AutofluidsHeadingRules()
{
    HeadingRules r;
    const QStringList grade{QStringLiteral("accbSyrie")};
    const QStringList antifreeze{QStringLiteral("acbAntifriz")};
    for (int group : autofluids::Groups()) {
        const bool classes = autofluids::TakesAntifreezeClass(group);
        r.setups << HeadingSetup{.headings = {group},
                                 .kindList = group,
                                 .categories = autofluids::Categories(group),
                                 .shown = classes ? antifreeze : grade,
                                 .hidden = classes ? grade : antifreeze};
        r.kindLists << KindSource{group, autofluids::Kinds(group)};
        r.codes << HeadingCodes{.heading = group, .codes = autofluids::TnvedCodes()};
    }
    r.headingFromCode = true;
    r.codeHeadingDefault = autofluids::kOils;
    // The first show offers the oils' kinds.
    r.firstKindList = autofluids::kOils;
    r.firstHeading = 0;
    return r;
}

// The kind, the brand unless there is none, the volume or weight with its word and unit.
NameRule AutofluidsName()
{
    using P = NamePart;
    NameRule n;
    n.pieces = {
        {.part = P::Base, .field = "cbTipTNVed", .trimmed = true},
        // Exactly "Без товарного знака" means no brand.
        {.field = "ACcbBrand",
         .prefix = QStringLiteral(", "),
         .skipEmpty = true,
         .whenField = "ACcbBrand",
         .whenBegins = QStringLiteral("Без товарного знака"),
         .unlessBegins = true},
        {.field = "edVolume",
         .prefix = QStringLiteral(", "),
         .skipEmpty = true,
         .field2 = "cbEi",
         .between = QStringLiteral(" "),
         .unitField = "cbEi",
         .unitWords = {{{QStringLiteral("мл"), QStringLiteral("л")}, QStringLiteral("объем ")},
                       {{QStringLiteral("г"), QStringLiteral("кг")}, QStringLiteral("вес ")}}},
    };
    return n;
}

} // namespace

void AddAutofluidsHeadings(nk::CardDescriptor &d)
{
    d.headings = AutofluidsHeadingRules();
    d.name = AutofluidsName();
    d.categoryId = autofluids::CategoryId;
    d.services.tnvedTree = autofluids::TnvedTree;
}
