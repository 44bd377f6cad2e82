// The radio-electronics form's TN VED reference.
#include "catalogue/groups/radio/radio_reference.h"

#include "catalogue/groups/radio/core/radio_lists.h"

namespace {

DescriptionFormData RadioDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.text = {QStringLiteral(" "),
              QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ЛАМП И СВЕТИЛЬНИКОВ"),
              QStringLiteral(" "),
              QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)")};
    d.tree = radio::TnvedTree();
    d.saveName = QStringLiteral("ТН ВЭД РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");
    d.hintJoin = QStringLiteral("\r\n");
    return d;
}

} // namespace

Tradio_OpisanieFRM::Tradio_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(RadioDescriptionData(), context, parent)
{
}
