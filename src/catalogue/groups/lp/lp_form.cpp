#include "catalogue/groups/lp/lp_form.h"

#include "catalogue/groups/lp/core/lp_descriptor.h"

#include <QLabel>

TNC_lp_frm::TNC_lp_frm(PageContext *context, QWidget *parent) : CardForm(LpDescriptor(), context, parent) { }

// Linen has no size types and no consumer properties: the size takes the size type's
// place under a label of its own.
void TNC_lp_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    const bool linen = heading == 6302;
    if (QWidget *potreb = FieldByName(QStringLiteral("gbPotreb")))
        potreb->setVisible(!linen);
    if (!linen)
        return;
    QWidget *sizeType = FieldByName(QStringLiteral("acCbSizeType"));
    if (!sizeType)
        return;
    sizeType->hide();
    if (auto *label = sizeType->parentWidget()->findChild<QLabel *>(QStringLiteral("acCbSizeTypeLabel")))
        label->setText(QStringLiteral("Размер: "));
}
