// The chemistry form's TN VED reference.
#include "catalogue/groups/chemistry/chemistry_reference.h"

#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"

namespace {

DescriptionFormData ChemistryDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    if (ChemistryDescriptor().services.tnvedTree)
        d.tree = ChemistryDescriptor().services.tnvedTree();
    d.text << QStringLiteral(" ")
           << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ В ТОВАРНОЙ ГРУППЕ "
                             "\"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ И ТОВАРЫ ЛИЧНОЙ ГИГИЕНЫ\"")
           << QStringLiteral(" ")
           << QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД бытовая химия");
    // The main window's hints put the parent's text and the node's on two lines; the card form
    // takes the group and then the code.
    d.hintJoin = QStringLiteral("\r\n");
    d.codeChoice = true;
    return d;
}

} // namespace

Tchemistry_OpisanieFRM::Tchemistry_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(ChemistryDescriptionData(), context, parent)
{
}
