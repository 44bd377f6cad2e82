// The radio-electronics group's card form as data.
#include "catalogue/groups/radio/core/radio_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/radio/core/radio_flows.h"
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_parts.h"

namespace {

nk::CardDescriptor MakeRadio()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");
    d.productGroup = QStringLiteral("radio");
    d.fileTag = QStringLiteral("radio");
    d.formClass = QStringLiteral("TNC_radio_frm");
    d.descriptionClass = QStringLiteral("Tradio_OpisanieFRM");
    // Set before AddRadioEditor, which copies this list into the kind field and the kind column's
    // load entries. The order counts too: the editor's GTIN questions pair with it by position,
    // entries 0 and 1 having a question, 2 and 3 an empty one.
    d.cardKinds = {nk::UnitCardKind(), nk::SetCardKind(), nk::SimCardKind(), nk::SimSetCardKind()};
    // A refused generation only tells the catalogue's reason.
    nk::RefusalReasonOnly(d.gtinTexts);
    d.catalogueGroupId = radio::kRadioCatalogueGroupId;
    d.setGroupAttrId = 23768;
    AddRadioSettings(d);
    AddRadioEditor(d);
    AddRadioHeadings(d);
    AddRadioFeeds(d);
    AddRadioServices(d);
    AddRadioFlows(d);
    return d;
}

} // namespace

const nk::CardDescriptor &RadioDescriptor()
{
    // Built on the first call; later calls return the same object without running the steps again.
    static const nk::CardDescriptor d = MakeRadio();
    return d;
}
