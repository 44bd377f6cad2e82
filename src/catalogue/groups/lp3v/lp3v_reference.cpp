// The first-layer clothing form's TN VED reference.
#include "catalogue/groups/lp3v/lp3v_reference.h"

#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"

namespace {

DescriptionFormData Lp3vDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = Lp3vDescriptor().services.tnvedTree();
    d.text << QStringLiteral(" ")
           << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ПРЕДМЕТОВ ОДЕЖДЫ ТРЕТЬЕЙ ВОЛНЫ "
                             "(с 1 апреля 2025 г.)")
           << QStringLiteral(" ")
           << QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД Quodrelin_3 волна");
    // The card form gets the code without its choice running; the main window's hints join the
    // parent's text and the node's with two blanks.
    d.codeChoice = false;
    return d;
}

} // namespace

Tlp3v_OpisanieFRM::Tlp3v_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(Lp3vDescriptionData(), context, parent)
{
}
