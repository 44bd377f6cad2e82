// The perfumery form's TN VED reference.
#include "catalogue/groups/perfumery/perfumery_reference.h"

#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"

namespace {

DescriptionFormData PerfumeryDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    if (PerfumeryDescriptor().services.tnvedTree)
        d.tree = PerfumeryDescriptor().services.tnvedTree();
    d.text << QString() << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ.") << QString()
           << QStringLiteral("33: Эфирные масла и резиноиды; парфюмерные, косметические или туалетные средства")
           << QString() << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)");
    // The main window's hints join the heading and the code with two blanks; the card form's
    // code box is not touched.
    d.hintJoin = QStringLiteral("  ");
    d.codeChoice = false;
    return d;
}

} // namespace

Tperfumery_OpisanieFRM::Tperfumery_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(PerfumeryDescriptionData(), context, parent)
{
}
