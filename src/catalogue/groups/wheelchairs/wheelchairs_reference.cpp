// The medical-device form's TN VED reference.
#include "catalogue/groups/wheelchairs/wheelchairs_reference.h"

#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"

namespace {

DescriptionFormData WheelchairsDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.text = {QStringLiteral(" "),
              QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ДЛЯ МЕДИЦИНСКИХ ИЗДЕЛИЙ"),
              QStringLiteral(" "),
              QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне Экономической Деятельности)")};
    d.tree = wheelchairs::TnvedTree();
    d.saveName = QStringLiteral("ТН ВЭД wheelchairs");
    d.hintJoin = QStringLiteral("\r\n");
    // The code's own rules follow: its categories for the glove and plastics groups.
    d.codeChoice = true;
    return d;
}

} // namespace

Twheelchairs_OpisanieFRM::Twheelchairs_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(WheelchairsDescriptionData(), context, parent)
{
}
