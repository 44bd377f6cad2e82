// The bicycle form's TN VED reference.
#include "catalogue/groups/bicycle/bicycle_reference.h"

#include "catalogue/groups/bicycle/core/bicycle_lists.h"

namespace {

DescriptionFormData BicycleDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = bicycle::TnvedTree();
    d.saveName = QStringLiteral("ТН ВЭД bicycle");
    d.hintJoin = QStringLiteral("\r\n");
    return d;
}

} // namespace

// The data is built in the initializer list, before this class's own part exists, so
// BicycleDescriptionData must not depend on the object; the base gets everything through its
// constructor.
Tbicycle_OpisanieFRM::Tbicycle_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(BicycleDescriptionData(), context, parent)
{
}
