/*
 * Answers the time from the system clock or, once pinned, from a stored moment that stands still
 * until Wait or another PinClock moves it.
 */
#include "platform/clock.h"

#include <QEventLoop>
#include <QTimer>

namespace {
bool g_pinned = false;
QDateTime g_pinnedAt;
} // namespace

QDateTime Now()
{
    return g_pinned ? g_pinnedAt : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void PinClock(const QDateTime &at)
{
    g_pinned = true;
    g_pinnedAt = at;
}

void UnpinClock()
{
    g_pinned = false;
}

bool ClockPinned()
{
    return g_pinned;
}

void Wait(int ms)
{
    if (ms <= 0)
        return;
    if (g_pinned) {
        g_pinnedAt = g_pinnedAt.addMSecs(ms);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Key presses and clicks stay queued until the wait ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
