// The cosmetics and household chemistry group's card form as data.
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

namespace {

nk::CardDescriptor MakeChemistry()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ");
    d.productGroup = QStringLiteral("chemistry");
    d.fileTag = QStringLiteral("chemistry");
    d.formClass = QStringLiteral("TNC_chemistry_frm");
    d.descriptionClass = QStringLiteral("Tchemistry_OpisanieFRM");
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Набор"), QStringLiteral("Техническая карточка")};
    // A refused generation: the catalogue's reason, then what can be done instead.
    nk::PlainRefusalWords(d.gtinTexts);
    AddChemistryEditor(d);
    AddChemistrySettings(d);
    AddChemistryTable(d);
    AddChemistryHeadings(d);
    AddChemistryFeeds(d);
    AddChemistryOwnCards(d);
    AddChemistryPublication(d);
    AddChemistryServices(d);
    // Last: the group list's entries.
    AddChemistryHeadingList(d);
    return d;
}

} // namespace

const nk::CardDescriptor &ChemistryDescriptor()
{
    static const nk::CardDescriptor d = MakeChemistry();
    return d;
}
