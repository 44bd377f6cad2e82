// The laptops-and-smartphones form's TN VED reference.
#include "catalogue/groups/gadgets/gadgets_reference.h"

#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "catalogue/groups/gadgets/gadgets_form.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

// A node's text holds a ten-digit code when its first ":" follows the code.
constexpr int kGadgetsCodeLength = 10;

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
    // The form's own hand-over in place of the engine's.
    disconnect(TreeView1, &QTreeWidget::itemDoubleClicked, this, nullptr);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        TreeView1->setCurrentItem(item);
        TreeView1DblClick();
    });
}

void Tgadgets_OpisanieFRM::TreeView1DblClick()
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node || node->text(0).indexOf(QLatin1Char(':')) != kGadgetsCodeLength)
        return;
    auto *card = qobject_cast<TNC_gadgets_frm *>(nk::CardFormOfCaption(GadgetsDescriptor().caption));
    if (card && card->isVisible())
        if (auto *categories = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::Category))) {
            categories->setCurrentIndex(gadgets::TreeCategoryIndex(node->text(0)));
            card->cbKategoriyaSelect();
        }
    // The main window's edits take the code; the card form's group and code are left alone.
    SetCardForm(nullptr);
    DescriptionForm::TreeView1DblClick();
    SetCardForm(card);
}
