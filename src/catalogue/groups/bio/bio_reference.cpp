// The dietary-supplement form's TN VED reference.
#include "catalogue/groups/bio/bio_reference.h"

#include "catalogue/groups/bio/core/bio_descriptor.h"

namespace {

DescriptionFormData BioDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    if (BioDescriptor().services.tnvedTree)
        d.tree = BioDescriptor().services.tnvedTree();
    return d;
}

} // namespace

Tbio_OpisanieFRM::Tbio_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(BioDescriptionData(), context, parent)
{
}
