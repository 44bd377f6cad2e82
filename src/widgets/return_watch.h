#pragma once
#include <QObject>

#include <functional>

class QWidget;
class QWindow;

// Tells when the user brings a window back to the front from another window of the
// program. A modal window over it (a message box, a dialog opened from it) closing gives
// no return, nor does a return from another program, nor the program's showing of the
// window (its showing runs its own handlers).
class ReturnWatch : public QObject
{
public:
    ReturnWatch(QWidget *window, std::function<void()> returned);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FocusMoved(QWindow *now);

    QWidget *m_window;
    std::function<void()> m_returned;
    // Another window of the program was in front since the window was last.
    bool m_away = false;
};
