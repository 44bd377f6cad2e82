// The automotive-fluids form's TN VED reference.
#include "catalogue/groups/autofluids/autofluids_reference.h"

#include "catalogue/groups/autofluids/core/autofluids_descriptor.h"

namespace {

// Collects the window's texts and code tree into one value. The tree comes from the group's
// descriptor, and keeps its default when the descriptor offers no tree service, which is tested
// before the call.
DescriptionFormData AutofluidsDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    if (AutofluidsDescriptor().services.tnvedTree)
        d.tree = AutofluidsDescriptor().services.tnvedTree();
    d.text << QStringLiteral(" ") << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ МОТОРНЫХ МАСЕЛ")
           << QStringLiteral(" ")
           << QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД Моторные масла");
    d.hintJoin = QStringLiteral("\r\n");
    d.codeChoice = true;
    return d;
}

} // namespace

// The data comes from a free function because the base class is constructed first, before this
// object could prepare anything itself.
Tautofluids_OpisanieFRM::Tautofluids_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(AutofluidsDescriptionData(), context, parent)
{
}
