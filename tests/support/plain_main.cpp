// The main of the tests of the lower layers: no window of the program, one
// application object (a widget one for the shared controls), the temporary
// program folder.
#include "support/program_fixture.h"

#ifdef KORVANA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    TempProgramHome home;
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
