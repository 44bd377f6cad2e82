// The fake services on 127.0.0.1 for trying the program by hand (tests/stand/stand_services.h
// says what they carry). Prints the whole settings file that points the program at them, then
// serves until killed.
//
//   scripts/run.sh --stand   starts it and the program with a settings file of these lines
#include "stand/stand_services.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    StandServices stand;
    QTextStream out(stdout);
    out << stand.Settings();
    out.flush();
    return app.exec();
}
