// The cosmetics and household chemistry group: own cards, one card by GTIN and the card rows.
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

#include "catalogue/core/common_card_tables.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's chemistry cards.
enum ChemistryAttr {
    kChemAttrKind = 12,
    kChemAttrUnits = 25,
    kChemAttrKit = 28,
    kChemAttrProducer = 2503,
    kChemAttrImporter = 2482,
    kChemAttrBrand = 2504,
    kChemAttrCountry = 2630,
    kChemAttrBlades = 2644,
    kChemAttrGroup = 3959,
    kChemAttrTnved = 13933,
    kChemAttrSupplierCode = 13797,
    kChemAttrChildren = 15823,
    kChemAttrRefusal = 23300,
    kChemAttrUsage = 23513,
    kChemAttrServiceLife = 23515,
    kChemAttrDeclaration = 23557,
    kChemAttrCertificate = 23561,
    kChemAttrRegistration = 23765,
    kChemAttrAutoRd = 23811,
    kChemAttrQuantity = 23820,
    kChemAttrComposition = 23847,
};

// The eight TN VED groups whose cards the own-cards list keeps.
QStringList ChemistryListHeadings()
{
    QStringList headings;
    for (const QString &entry : chemistry::TnvedGroups())
        headings << entry.left(4);
    return headings;
}

// A card loaded by its GTIN: the code first (it sets up the lists), then the rest in this order.
QList<AttrField> ChemistryEditorFill()
{
    using F = AttrFill;
    return {
        {kChemAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kChemAttrKind, "ACcbVid"},
        {kChemAttrQuantity, "edVolume", F::ValueAndType, "cbEi"},
        {kChemAttrUnits, "edKolUpak", F::ValueAndType, "cbColUpak"},
        {kChemAttrChildren, "cbKinder", F::Ticked},
        {kChemAttrBlades, "edShape"},
        {kChemAttrUsage, "cbCharakter", F::BeginsWith},
        {kChemAttrComposition, "mmSostav", F::ValueAndType, "cbSostavType"},
        {kChemAttrKit, "mmKomplekt"},
        {kChemAttrServiceLife, "edSrokSlug", F::ValueAndType, "cbSrokSlug"},
        {kChemAttrBrand, "ACcbBrand"},
        {kChemAttrCountry, "ACcbCountry", F::CountryChosen},
        {kChemAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
        {kChemAttrRegistration, "edSGR"},
        {kChemAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kChemAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kChemAttrAutoRd, "cbAutoRD", F::Ticked},
        {kChemAttrProducer, "edProduser"},
        {kChemAttrImporter, "edImporter"},
        {kChemAttrSupplierCode, "edKodProd"},
    };
}

// The 31 card columns from a card's details; the group comes from its own attribute only.
CardRowRules ChemistryCardRow()
{
    using P = AttrPart;
    CardRowRules r = PreparedTableCardRow(kChemAttrGroup);
    r.attrs = {
        {kChemAttrKind, 3},
        {kChemAttrQuantity, 4},
        {kChemAttrQuantity, 5, P::ValueType},
        {kChemAttrUnits, 4},
        {kChemAttrUnits, 5, P::ValueType},
        {kChemAttrChildren, 6},
        {kChemAttrBlades, 7},
        {kChemAttrUsage, 8},
        {kChemAttrComposition, 9, P::ValueType},
        {kChemAttrComposition, 10},
        {kChemAttrKit, 10},
        {kChemAttrTnved, 11},
        {kChemAttrServiceLife, 12},
        {kChemAttrServiceLife, 13, P::ValueType},
    };
    r.attrs << PermitCardRowColumns() << ParticipantCardRowColumns();
    return r;
}

} // namespace

void AddChemistryOwnCards(CardDescriptor &d)
{
    d.ownCards.listHeadings = ChemistryListHeadings();
    d.ownCards.editorFill = ChemistryEditorFill();
    d.cardRow = ChemistryCardRow();
}
