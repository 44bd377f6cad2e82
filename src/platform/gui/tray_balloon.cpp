/*
 * Keeps the latest balloon request in one file-local copy, which showing overwrites and forgetting
 * resets.
 */
#include "platform/gui/tray_balloon.h"

namespace {
TrayBalloon g_last;
} // namespace

void ShowTrayBalloon(QSystemTrayIcon *tray, const TrayBalloon &balloon)
{
    g_last = balloon;
    // The null test must stay first, since isVisible() needs an icon.
    if (tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable())
        tray->showMessage(balloon.title, balloon.text, balloon.icon, balloon.msecs);
}

TrayBalloon LastTrayBalloon()
{
    return g_last;
}

void ForgetTrayBalloon()
{
    g_last = TrayBalloon();
}
