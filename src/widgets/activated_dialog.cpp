#include "widgets/activated_dialog.h"

#include <QShowEvent>

void ActivatedDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // Shown modally it is the active window, even before the platform says so.
    m_activation.MarkActive();
    FormActivate();
}

void ActivatedDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A hidden window that the platform still counts as active is not activated.
    if (m_activation.BecameActive(this, event) && isVisible())
        FormActivate();
}
