// The part of the program fixture that needs the windows: tests of plain code
// use the fixture without linking them.
#include "support/program_test.h"

#include "app/program_body.h"

void ProgramTest::Start()
{
    CreateWindows();
    m_destroyWindows = &DestroyWindows;
}
