// The protective-clothing form's TN VED reference.
#include "catalogue/groups/lp4v/lp4v_reference.h"

#include "catalogue/groups/lp4v/core/lp4v_descriptor.h"

namespace {

DescriptionFormData Lp4vDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = Lp4vDescriptor().services.tnvedTree();
    // The letter before the date is a Latin "C", as the notice reads.
    d.text << QStringLiteral(" ")
           << QStringLiteral(
                  "КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ СРЕДСТВ ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ C 01.03.2026 Г.")
           << QStringLiteral(" ") << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД средства защиты");
    // The card form gets the code without its choice running; the main window's hints join the
    // parent's text and the node's with two blanks.
    d.codeChoice = false;
    return d;
}

} // namespace

Tlp4v_OpisanieFRM::Tlp4v_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(Lp4vDescriptionData(), context, parent)
{
}
