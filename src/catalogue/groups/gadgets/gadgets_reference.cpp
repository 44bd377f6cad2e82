// The laptops-and-smartphones form's TN VED reference.
#include "catalogue/groups/gadgets/gadgets_reference.h"

#include "catalogue/card_form.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "catalogue/groups/gadgets/gadgets_form.h"

#include <QComboBox>

namespace {

// Runs inside the constructor's initialiser list, before the form object exists, so it is a free
// function and uses no member of the form. The tree comes from the services of the group's
// descriptor, which must therefore be available when the form is built.
DescriptionFormData GadgetsDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = GadgetsDescriptor().services.tnvedTree();
    d.text << QStringLiteral(" ")
           << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ НОУТБУКОВ И СМАРТФОНОВ")
           << QStringLiteral(" ")
           << QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД НОУТБУКИ И СМАРТФОНЫ");
    d.hintJoin = QStringLiteral("\r\n");
    return d;
}

} // namespace

Tgadgets_OpisanieFRM::Tgadgets_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(GadgetsDescriptionData(), context, parent)
{
}

void Tgadgets_OpisanieFRM::HandCodeToCardForm(CardForm *card, const QString & /*code*/, const QString &text)
{
    // The form's group and code are left alone: the code picks the category only.
    auto *gadgetsForm = qobject_cast<TNC_gadgets_frm *>(card);
    // qobject_cast gives null for a null card as well as for another group's form. Both end here,
    // before card is dereferenced below.
    if (!gadgetsForm)
        return;
    if (auto *categories = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::Category))) {
        // The category is found from the text of the chosen code, not from the code itself. The
        // index is set first because the handler is called directly on the form: the other way
        // round it would run with the category chosen before.
        categories->setCurrentIndex(gadgets::TreeCategoryIndex(text));
        gadgetsForm->cbKategoriyaSelect();
    }
}
