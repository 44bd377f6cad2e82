// The laptops-and-smartphones group's card form as data.
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/groups/gadgets/core/gadgets_flows.h"
#include "catalogue/groups/gadgets/core/gadgets_parts.h"

namespace {

// All the Add calls fill the same descriptor. AddGadgetsEditor assigns whole members, such as the
// fields and columns, so entries put there before it would be lost.
nk::CardDescriptor MakeGadgets()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("НОУТБУКИ И СМАРТФОНЫ");
    d.productGroup = QStringLiteral("gadgets");
    d.fileTag = QStringLiteral("gadgets");
    d.formClass = QStringLiteral("TNC_gadgets_frm");
    d.descriptionClass = QStringLiteral("Tgadgets_OpisanieFRM");
    // A refused generation only tells the catalogue's reason.
    nk::RefusalReasonOnly(d.gtinTexts);
    AddGadgetsEditor(d);
    AddGadgetsSettings(d);
    AddGadgetsFeeds(d);
    AddGadgetsServices(d);
    AddGadgetsFlows(d);
    return d;
}

} // namespace

const nk::CardDescriptor &GadgetsDescriptor()
{
    // Built once, on the first call; callers share this object by reference for the rest of the
    // run.
    static const nk::CardDescriptor d = MakeGadgets();
    return d;
}
