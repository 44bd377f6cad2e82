#pragma once
#include <QString>

class QProgressBar;

// The number of part files the last split wrote; 0 at the start of every split that
// found its file. The split window's callers report it after the window closes.
extern int SplitPartCount;
// The folder of the file last chosen for splitting; the parts are written there.
extern QString SplitFolder;

// The file's name without its folder and its last extension ("a.b.csv" -> "a.b"); empty
// when the file does not exist.
QString FileBaseName(const QString &fileName);

// Cuts a code file into part files of `perPart` lines each (the last holds the rest):
// empty lines are left out, every other line is written unchanged, ended by CR LF, into
// <folder>/<first 14 characters of the base name>_N<part>.csv, the part number
// zero-padded to the digits of the number of parts. Each part is written whole or not
// at all (temporary file, then rename). `bar` (may be null) shows the parts written.
// False when the file is missing, cannot be read or a part cannot be written; parts
// written before a failure remain.
bool SplitCodeFile(const QString &fileName, const QString &folder, int perPart, QProgressBar *bar);
