#pragma once
// A window a command shows modally, perhaps after a request that runs the event loop: it is
// looked for until it shows, and the search ends with the command, so a command that
// shows nothing leaves no check behind for a later test.
#include <QApplication>
#include <QTimer>

#include <functional>

// Runs `act` inside the first modal window of type T while `open` runs, then closes that
// window; the window, nullptr when none of that type showed.
template <class T>
T *WithModalAfterRequest(const std::function<void()> &open, const std::function<void(T *)> &act)
{
    T *seen = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        seen = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!seen)
            return;
        poll.stop();
        act(seen);
        if (seen->isVisible())
            seen->close();
    });
    poll.start(0);
    open();
    poll.stop();
    return seen;
}
