// The perfumery group: its one TN VED group and codes, the name and the tree.
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

constexpr int kPerfumeryHeading = 3303;

HeadingRules PerfumeryHeadingRules()
{
    HeadingRules r;
    r.setups = {HeadingSetup{.headings = {kPerfumeryHeading}}};
    r.codes = {HeadingCodes{.heading = kPerfumeryHeading, .codes = perfumery::TnvedCodes()}};
    r.firstHeading = 0;
    return r;
}

// One fixed pattern, nothing trimmed or left out: the type capitalised, the brand, the
// volume and its unit ("Парфюмерная вода Без товарного знака, объем 50 мл").
NameRule PerfumeryName()
{
    NameRule n;
    n.pieces = {
        {.field = "cbTipTNVed", .textCase = NameCase::Capitalized},
        {.field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.field = "edVolume",
         .prefix = QStringLiteral(", объем "),
         .field2 = "cbArtikul",
         .between = QStringLiteral(" ")},
    };
    return n;
}

} // namespace

void AddPerfumeryHeadings(nk::CardDescriptor &d)
{
    d.headings = PerfumeryHeadingRules();
    d.name = PerfumeryName();
    d.services.tnvedTree = perfumery::TnvedTree;
}
