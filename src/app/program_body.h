#pragma once
#include <QApplication>

// The application object: an exception that escapes an event handler is shown
// in a message box and the program goes on.
class KorvanaApplication : public QApplication
{
public:
    KorvanaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Creates every window in the program's order; the first is the main window.
// A settings write refused meanwhile doesn't stop the start: its message is
// shown when every window stands.
void CreateWindows();
// Frees the windows in reverse order of creation.
void DestroyWindows();
