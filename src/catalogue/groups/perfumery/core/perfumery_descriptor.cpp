// The perfumery group's card form as data.
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"

#include "catalogue/groups/perfumery/core/perfumery_parts.h"

namespace {

// Plain values come first, then each part fills its own members of the same descriptor.
nk::CardDescriptor MakePerfumery()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");
    d.productGroup = QStringLiteral("perfumery");
    d.fileTag = QStringLiteral("perfumery");
    d.formClass = QStringLiteral("TNC_perfum_frm");
    d.descriptionClass = QStringLiteral("Tperfumery_OpisanieFRM");
    // Must be set before the editor part runs: that part copies these kinds into the card-kind
    // field's list.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Набор"), QStringLiteral("Техническая карточка")};
    AddPerfumeryEditor(d);
    AddPerfumerySettings(d);
    AddPerfumeryTable(d);
    AddPerfumeryHeadings(d);
    AddPerfumeryFeeds(d);
    AddPerfumeryOwnCards(d);
    AddPerfumeryServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &PerfumeryDescriptor()
{
    // Made once, on the first call; all callers share this one constant object for the program's
    // life.
    static const nk::CardDescriptor d = MakePerfumery();
    return d;
}
