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
    d.text << QString()
           << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ БИОЛОГИЧЕСКИ АКТИВНЫХ ДОБАВОК")
           << QString() << QString() << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД bio");
    // The main window's hints put the parent's text and the node's on two lines, and the
    // card form's code runs its own choice (the category of a 1212 code).
    d.hintJoin = QStringLiteral("\r\n");
    d.codeChoice = true;
    return d;
}

} // namespace

Tbio_OpisanieFRM::Tbio_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(BioDescriptionData(), context, parent)
{
}
