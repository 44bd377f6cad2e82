#pragma once
#include <QString>

// Typing text into whatever control of whatever program has the keyboard focus, as
// if it came from the keyboard: on Windows as WM_CHAR to the focused control, on X11
// through the XTest extension. Other desktops (Wayland, none) do not let one program
// type into another, and say so.
enum class TypingResult {
    Typed,
    NoFocus,      // no window has the keyboard focus: nothing typed
    NotSupported, // the desktop offers no way to type into other programs
};

class KeyTyper
{
public:
    virtual ~KeyTyper() = default;
    virtual bool Supported() = 0;
    // Every character of text in order; CR is Enter, LF is Line Feed, TAB is Tab.
    virtual TypingResult Type(const QString &text) = 0;
};

// The typer in use: the one a test installed, else the desktop's own.
KeyTyper &CurrentKeyTyper();
// Installs t (not owned); nullptr restores the desktop's own.
void SetKeyTyper(KeyTyper *t);

// What the user is told when the desktop can't type into other programs.
QString KeyTypingNotSupportedText();
