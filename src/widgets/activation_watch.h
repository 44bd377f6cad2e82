#pragma once

class QEvent;
class QWidget;

// Tells when a window becomes the active window: once per activation, however
// many activation events the platform sends in between.
class ActivationWatch
{
public:
    // True when this event made the window active (and it wasn't already).
    bool BecameActive(const QWidget *window, const QEvent *event);
    // Counts the window as active without an event (a first activation made by hand).
    void MarkActive() { m_active = true; }
    bool Active() const { return m_active; }

private:
    bool m_active = false;
};
