// The dietary-supplement group's card form as data.
#include "catalogue/groups/bio/core/bio_descriptor.h"

#include "catalogue/groups/bio/core/bio_parts.h"

namespace {

// Builds the group's descriptor by passing one object through the part functions in turn;
// BioDescriptor keeps the result, so the callers share it.
nk::CardDescriptor MakeBio()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
    d.productGroup = QStringLiteral("bio");
    d.fileTag = QStringLiteral("bio");
    d.formClass = QStringLiteral("TNC_bio_frm");
    d.descriptionClass = QStringLiteral("Tbio_OpisanieFRM");
    // Set before AddBioEditor, which passes this list on to the kind field; set later, that field
    // would be built without kinds.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Набор"), QStringLiteral("Техническая карточка")};
    AddBioEditor(d);
    AddBioSettings(d);
    AddBioTable(d);
    AddBioHeadings(d);
    AddBioFeeds(d);
    AddBioOwnCards(d);
    AddBioPublication(d);
    AddBioWorkbooks(d);
    AddBioServices(d);
    // Last: the heading list is the reference tree's headings.
    AddBioHeadingList(d);
    return d;
}

} // namespace

const nk::CardDescriptor &BioDescriptor()
{
    // Built on the first call and returned by reference from then on.
    static const nk::CardDescriptor d = MakeBio();
    return d;
}
