// The tyres form's TN VED reference.
#include "catalogue/groups/tires/tires_reference.h"

#include "catalogue/groups/tires/core/tires_descriptor.h"

namespace {

// Runs as the argument of the base constructor, before any part of the form exists, so it takes
// everything from the descriptor and literals and touches no member.
DescriptionFormData TiresDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = TiresDescriptor().services.tnvedTree();
    // The empty strings are blank entries that space out the text; the two adjacent literals at
    // the end join into one entry.
    d.text << QString() << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ДЛЯ ШИН И ПОКРЫШЕК.")
           << QString() << QStringLiteral("40: Каучук, резина и изделия из них.") << QString()
           << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура ВнешнеЭкономической Деятельности "
                             "ЕврАзийского Экономического Союза)");
    d.saveName = QStringLiteral("ТН ВЭД tires");
    return d;
}

} // namespace

Ttires_OpisanieFRM::Ttires_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(TiresDescriptionData(), context, parent)
{
}
