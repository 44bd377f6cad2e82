// The perfumery group: own cards listed and one card loaded by its GTIN.
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's perfumery cards.
enum PerfumeryAttr {
    kPerfumeryAttrGender = 38,
    kPerfumeryAttrKind = 1034,
    kPerfumeryAttrName = 2478,
    kPerfumeryAttrBrand = 2504,
    kPerfumeryAttrCountry = 2630,
    kPerfumeryAttrPackage = 2710,
    kPerfumeryAttrMaterial = 2713,
    kPerfumeryAttrVolume = 2716,
    kPerfumeryAttrRegistration = 6001,
    kPerfumeryAttrStandard = 13836,
    kPerfumeryAttrTnved = 13933,
    kPerfumeryAttrDeclaration = 23557,
    kPerfumeryAttrCertificate = 23561,
};

// A card loaded by its GTIN, in this order; the code chooses its entry without the type's rule.
QList<AttrField> PerfumeryEditorFill()
{
    using F = AttrFill;
    return {
        {kPerfumeryAttrTnved, "edTNVED", F::BeginsWith},
        {kPerfumeryAttrRegistration, "edSGR"},
        {kPerfumeryAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kPerfumeryAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kPerfumeryAttrKind, "cbTipTNVed", F::EqualUpper},
        {kPerfumeryAttrName, "mmNK"},
        {kPerfumeryAttrBrand, "ACcbBrand"},
        {kPerfumeryAttrPackage, "ACcbVid"},
        {kPerfumeryAttrMaterial, "AcCbBox"},
        {kPerfumeryAttrStandard, "ACcbStandart", F::BeginsWith},
        {kPerfumeryAttrGender, "cbPol", F::BeginsWith},
        {kPerfumeryAttrVolume, "edVolume", F::ValueAndType, "cbArtikul"},
        {kPerfumeryAttrCountry, "ACcbCountry", F::Country},
    };
}

} // namespace

void AddPerfumeryOwnCards(CardDescriptor &d)
{
    // The perfume heading's cards; the first page also keeps a card with "3303" anywhere in its code.
    d.ownCards.listPrefixes = {QStringLiteral("3303")};
    d.ownCards.firstPageContains = {QStringLiteral("3303")};
    d.ownCards.listTimes = true;
    d.ownCards.editorFill = PerfumeryEditorFill();
}
