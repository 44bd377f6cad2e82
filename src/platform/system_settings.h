#pragma once
#include "platform/user_error.h"

#include <QString>

// Values that apply to every user of the computer (administrator password,
// print-journal file): a system-wide settings file, section "Lm".
// KORVANA_SYSTEM_SETTINGS names the file when set; otherwise
// /etc/korvana/system.ini on Unix and %ProgramData%\Korvana\system.ini on Windows.

// A write the system refused (no administrator rights, read-only folder).
class ESystemSettingsError : public EUserError
{
public:
    explicit ESystemSettingsError(const QString &message);
};

QString SystemSettingsFileName();

// The value, or the empty text when the file or the value is missing.
QString ReadSystemValue(const QString &name);
// Creates the file (and its folder) when missing; raises ESystemSettingsError
// when the write is refused. The file is left readable by every user and
// writable by its owner only (0644; a folder it makes 0755).
void WriteSystemValue(const QString &name, const QString &value);
