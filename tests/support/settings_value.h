#pragma once
#include "platform/ini_file.h"

#include <QString>

// What IniValue gives for a key the settings file does not have.
inline const QString kNoSetting = QStringLiteral("<none>");

// A key of the program's settings file as the program left it, kNoSetting when missing.
inline QString IniValue(const QString &section, const QString &key)
{
    return TIniFile(SettingsFileName()).ReadString(section, key, kNoSetting);
}
