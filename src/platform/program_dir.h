#pragma once
#include <QString>

// The folder "beside the program": the executable's folder, or KORVANA_HOME when set.
// Always ends with '/'.
QString ProgramDir();
// ProgramDir() + name.
QString ProgramFile(const QString &name);
