#pragma once

class QBoxLayout;
class QWidget;

// The width a window needs for the title bar to show its caption whole: the caption as
// the desktop shows it (on Linux followed by " — " and the program's name), in bold,
// beside the window's icon and its three buttons.
int CaptionWidth(const QWidget *window);

// Keeps the window of this top-to-bottom layout at least CaptionWidth wide, so its
// caption is never cut; wider rows still widen it as they need.
void KeepCaptionWhole(QBoxLayout *layout);
