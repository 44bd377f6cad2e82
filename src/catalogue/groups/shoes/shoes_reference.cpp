// The footwear form's TN VED reference.
#include "catalogue/groups/shoes/shoes_reference.h"

#include "catalogue/groups/shoes/core/shoes_descriptor.h"

namespace {

// Gathers everything the base constructor needs, since it runs before the derived object exists.
// The tree comes through the descriptor's service, which AddShoesServices points at
// shoes::TnvedTree. Empty strings in the text are blank lines.
DescriptionFormData ShoesDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = ShoesDescriptor().services.tnvedTree();
    d.text << QString()
           << QStringLiteral("КЛАССИФИКАТОР ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)")
           << QString() << QStringLiteral("64: Обувь, гетры и аналогичные изделия; их части");
    return d;
}

} // namespace

Tshoes_OpisanieFRM::Tshoes_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(ShoesDescriptionData(), context, parent)
{
}
