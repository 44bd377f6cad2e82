#include "scanners/window_caption.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

int CaptionWidth(const QWidget *window)
{
    QString caption = window->windowTitle();
#ifndef Q_OS_WIN
    // Qt names the program after the caption in the title bars of X11 and Wayland.
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && caption != program)
        caption += QStringLiteral(" \u2014 ") + program;
#endif
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and the buttons are squares of the bar's height, with some spacing.
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 6 * bar;
}

void KeepCaptionWhole(QBoxLayout *layout)
{
    layout->addStrut(CaptionWidth(layout->parentWidget()));
}
