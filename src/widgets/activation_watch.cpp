/*
 * Turns ActivationChange events into one report per activation by keeping the last known state in
 * m_active, which deactivation clears.
 */
#include "widgets/activation_watch.h"

#include <QEvent>
#include <QWidget>

bool ActivationWatch::BecameActive(const QWidget *window, const QEvent *event)
{
    if (event->type() != QEvent::ActivationChange)
        return false;
    if (!window->isActiveWindow()) {
        m_active = false;
        return false;
    }
    if (m_active)
        return false;
    m_active = true;
    return true;
}
