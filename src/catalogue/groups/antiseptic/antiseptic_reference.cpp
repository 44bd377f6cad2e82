// The antiseptic form's TN VED reference.
#include "catalogue/groups/antiseptic/antiseptic_reference.h"

#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"

namespace {

DescriptionFormData AntisepticDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    if (AntisepticDescriptor().services.tnvedTree)
        d.tree = AntisepticDescriptor().services.tnvedTree();
    d.text << QString() << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ДЛЯ АНТИСЕПТИКОВ")
           << QString()
           << QStringLiteral("33: Эфирные масла и резиноиды; парфюмерные, косметические или туалетные средства")
           << QStringLiteral("38: Прочие химические продукты") << QString() << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура ВнешнеЭкономической Деятельности "
                             "ЕврАзийского Экономического Союза)");
    d.saveName = QStringLiteral("ТН ВЭД antiseptic");
    // The main window's hints put the parent's text and the node's on two lines; the card
    // form takes no code from here.
    d.hintJoin = QStringLiteral("\r\n");
    return d;
}

} // namespace

Tantiseptic_OpisanieFRM::Tantiseptic_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(AntisepticDescriptionData(), context, parent)
{
}
