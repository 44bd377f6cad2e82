// The antiseptic group's card form as data.
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"

#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

namespace {

nk::CardDescriptor MakeAntiseptic()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("АНТИСЕПТИКИ");
    d.productGroup = QStringLiteral("antiseptic");
    d.fileTag = QStringLiteral("antiseptic");
    d.formClass = QStringLiteral("TNC_antiseptic_frm");
    d.descriptionClass = QStringLiteral("Tantiseptic_OpisanieFRM");
    // Must be set before AddAntisepticEditor, which copies this list into the card kind's field
    // and into its column's accepted entries.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Набор"), QStringLiteral("Техническая карточка")};
    AddAntisepticHeadings(d);
    AddAntisepticEditor(d);
    AddAntisepticSettings(d);
    AddAntisepticTable(d);
    AddAntisepticFeeds(d);
    AddAntisepticOwnCards(d);
    AddAntisepticServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &AntisepticDescriptor()
{
    // Built once, on the first call, and shared as const by all callers; one that needs a variant
    // changes its own copy, as the form does for its shortened check.
    static const nk::CardDescriptor d = MakeAntiseptic();
    return d;
}
