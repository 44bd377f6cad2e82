// The toys form's TN VED reference.
#include "catalogue/groups/toys/toys_reference.h"

#include "catalogue/groups/toys/core/toys_lists.h"

namespace {

DescriptionFormData ToysDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.text = {QStringLiteral(" "),
              QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ИГР И ИГРУШЕК ДЛЯ ДЕТЕЙ"),
              QStringLiteral(" "),
              QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)")};
    d.tree = toys::TnvedTree();
    d.saveName = QStringLiteral("ТН ВЭД Zabrinel");
    d.hintJoin = QStringLiteral("\r\n");
    // The code's own lists follow: its categories, drive type and OKPD2 entries.
    d.codeChoice = true;
    return d;
}

} // namespace

Ttoys_OpisanieFRM::Ttoys_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(ToysDescriptionData(), context, parent)
{
}
