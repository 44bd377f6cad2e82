#include "widgets/return_watch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

ReturnWatch::ReturnWatch(QWidget *window, std::function<void()> returned)
    : QObject(window),
      m_window(window),
      m_returned(std::move(returned))
{
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ReturnWatch::FocusMoved);
}

bool ReturnWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The program showing the window runs its own handlers: nothing before counts.
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous())
        m_away = false;
    return false;
}

void ReturnWatch::FocusMoved(QWindow *now)
{
    // Another program leaves no window of ours in front; a hidden window has nothing to return to.
    if (!now || !m_window->isVisible())
        return;
    if (now == m_window->windowHandle()) {
        if (m_away) {
            m_away = false;
            m_returned();
        }
        return;
    }
    // What opens over the window and goes again: message boxes and dialogs, menus, drop-downs, hints.
    if (now->modality() != Qt::NonModal)
        return;
    const Qt::WindowType type = now->type();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return;
    m_away = true;
}
