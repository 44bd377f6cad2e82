#include "app/program_body.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

// One application per test program, in a temporary program folder.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    TempProgramHome home;
    KorvanaApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
