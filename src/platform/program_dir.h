#pragma once
#include <QString>

// The folder "beside the program": the executable's folder, or KORVANA_HOME when set.
// Always ends with '/'.
QString ProgramDir();
// ProgramDir() + name.
QString ProgramFile(const QString &name);

// The running program's own file, which the update replaces: the executable's
// path whatever KORVANA_HOME says.
QString ProgramFilePath();
// Tests point it at a copy of their own, never at the test program; the empty
// path goes back to the executable.
void SetProgramFilePathForTest(const QString &path);
