#pragma once
#include "core/shared_state.h"

#include <QFile>
#include <QString>

// Points the system-wide settings at a test file for the scope's life, with
// the administrator password and journal file read afresh on either side.
class SystemSettingsScope
{
public:
    explicit SystemSettingsScope(const QString &file)
    {
        qputenv("KORVANA_SYSTEM_SETTINGS", QFile::encodeName(file));
        Forget();
    }
    ~SystemSettingsScope()
    {
        qunsetenv("KORVANA_SYSTEM_SETTINGS");
        Forget();
    }
    SystemSettingsScope(const SystemSettingsScope &) = delete;
    SystemSettingsScope &operator=(const SystemSettingsScope &) = delete;

private:
    static void Forget()
    {
        AdminPassword.clear();
        PrintJournalFile.clear();
    }
};
