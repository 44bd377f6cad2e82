/*
 * Refills a combo box, using index -1 for an empty list.
 */
#include "documents/combo_fill.h"

#include <QComboBox>

void FillCombo(QComboBox *box, const QStringList &items, int selected)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : selected);
}
