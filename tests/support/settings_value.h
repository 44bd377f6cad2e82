#pragma once
#include "platform/ini_file.h"

#include <QString>

// A key of the program's settings file as the program left it, "<none>" when missing.
inline QString IniValue(const QString &section, const QString &key)
{
    return TIniFile(SettingsFileName()).ReadString(section, key, QStringLiteral("<none>"));
}
