/*
 * Checks that CreateWindows sets the main window pointer before destroying the windows again.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

TEST(ProgramStart, MainWindowIsCreated)
{
    CreateWindows();
    ASSERT_NE(Markirovka, nullptr);
    DestroyWindows();
}
