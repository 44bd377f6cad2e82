#pragma once
#include <QString>

// True exactly when "Korvana.log" stood beside the program when the main window
// was created; decided once for the run.
extern bool LogEnabled;
// The default log file: the program folder + "Korvana.log" while logging is on.
extern QString LogFileName;

// Appends one line to file (LogFileName when empty). Messages above level 3 are
// dropped. Failures are shown in a message box and swallowed.
void WriteLog(const QString &file, const QString &message, int level = 1, bool withTime = true, bool rewrite = false);
// The program's usual call: default file, level 1, with time, only while LogEnabled.
void Log(const QString &message);
// The line as written (without the line end).
QString LogLine(const QDateTime &at, const QString &message, bool withTime);
