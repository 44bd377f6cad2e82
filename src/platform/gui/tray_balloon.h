#pragma once
#include <QString>
#include <QSystemTrayIcon>

// A balloon message of the tray icon. Every balloon the program asks for is kept as
// the last one, so what it announced can be read where no system tray shows it (a
// desktop without one, the offscreen tests).
struct TrayBalloon {
    QString title;
    QString text;
    QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::NoIcon;
    int msecs = 0;
};

// Shows the balloon through the icon while a system tray is there and the icon is
// visible; records it in any case. A null icon only records.
void ShowTrayBalloon(QSystemTrayIcon *tray, const TrayBalloon &balloon);
// The last balloon asked for; an empty one before the first.
TrayBalloon LastTrayBalloon();
void ForgetTrayBalloon();
