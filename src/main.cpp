/*
 * Runs the event loop between creating and destroying the windows, within the application object's
 * lifetime.
 */
#include "app/program_body.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    KorvanaApplication app(argc, argv);
    CreateWindows();
    const int rc = app.exec();
    DestroyWindows();
    return rc;
}
