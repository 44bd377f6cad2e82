// The automotive-fluids group: own cards, one card by GTIN and the card rows.
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

#include "catalogue/core/common_card_tables.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's automotive-fluids cards.
enum AutofluidsAttr {
    kAfAttrKind = 12,
    kAfAttrComposition = 2483,
    kAfAttrImporter = 2482,
    kAfAttrProducer = 2503,
    kAfAttrBrand = 2504,
    kAfAttrCountry = 2630,
    kAfAttrPurpose = 2673,
    kAfAttrPackageType = 2710,
    kAfAttrPackageMaterial = 2713,
    kAfAttrGroup = 3959,
    kAfAttrOkpd = 3961,
    kAfAttrExcise = 13796,
    kAfAttrSupplierCode = 13797,
    kAfAttrTnved = 13933,
    kAfAttrVolume = 15448,
    kAfAttrGrade = 15837,
    kAfAttrSetComposition = 16271,
    kAfAttrRefusal = 23300,
    kAfAttrDeclaration = 23557,
    kAfAttrCertificate = 23561,
    kAfAttrRegistration = 23765,
    kAfAttrAutoRd = 23811,
    kAfAttrSetCount = 23821,
};

// The four groups whose cards the own-cards list keeps.
QStringList AutofluidsListHeadings()
{
    QStringList headings;
    for (int group : autofluids::Groups())
        headings << QString::number(group);
    return headings;
}

// A card loaded by its GTIN: the code first (it sets up the lists), then the rest in this order.
QList<AttrField> AutofluidsEditorFill()
{
    using F = AttrFill;
    return {
        {kAfAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kAfAttrKind, "cbTipTNVed"},
        // The grade or class into both boxes: the code decides which one the card shows and sends.
        {kAfAttrGrade, "accbSyrie"},
        {kAfAttrGrade, "acbAntifriz"},
        {kAfAttrPurpose, "acbFunction", F::FirstThenBegins},
        {kAfAttrExcise, "acbAkciz", F::BeginsWith},
        {kAfAttrBrand, "ACcbBrand"},
        {kAfAttrPackageType, "ACcbVid"},
        {kAfAttrPackageMaterial, "AcCbBox"},
        {kAfAttrVolume, "edVolume", F::ValueAndType, "cbEi"},
        {kAfAttrComposition, "mSostav"},
        {kAfAttrOkpd, "acOKPD", F::BeginsWith},
        {kAfAttrAutoRd, "cbAutoRD", F::Ticked},
        {kAfAttrCountry, "ACcbCountry", F::CountryChosen},
        {kAfAttrRegistration, "edSGR"},
        {kAfAttrProducer, "edProduser"},
        {kAfAttrImporter, "edImporter"},
        {kAfAttrSupplierCode, "edKodProd"},
        {kAfAttrSetCount, "edKolNabor"},
        {kAfAttrSetComposition, "mmSostavNabor"},
        {kAfAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kAfAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kAfAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
    };
}

// The card columns from a card's details; the group comes from its own attribute, else the code.
CardRowRules AutofluidsCardRow()
{
    using P = AttrPart;
    CardRowRules r = PreparedTableCardRow(kAfAttrGroup);
    r.attrs = {
        {kAfAttrKind, 3},        {kAfAttrGrade, 4},           {kAfAttrVolume, 5},  {kAfAttrVolume, 6, P::ValueType},
        {kAfAttrPackageType, 7}, {kAfAttrPackageMaterial, 8}, {kAfAttrPurpose, 9}, {kAfAttrComposition, 10},
        {kAfAttrTnved, 11},      {kAfAttrOkpd, 12},           {kAfAttrExcise, 13},
    };
    r.attrs << PermitCardRowColumns() << ParticipantCardRowColumns();
    return r;
}

} // namespace

void AddAutofluidsOwnCards(CardDescriptor &d)
{
    d.ownCards.listHeadings = AutofluidsListHeadings();
    d.ownCards.editorFill = AutofluidsEditorFill();
    d.ownCards.setPanel = "pSostavNabor";
    d.ownCards.setPanelFields = {QStringLiteral("edKolNabor"), QStringLiteral("mmSostavNabor")};
    d.cardRow = AutofluidsCardRow();
}
