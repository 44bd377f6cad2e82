/*
 * Adjusts a named privilege in the process's own access token on Windows; elsewhere it changes
 * nothing and only reports whether the process runs as root.
 */
#include "platform/privilege.h"

#ifdef Q_OS_WIN
#include <windows.h>

bool EnablePrivilege(bool enable, const QString &privilegeName)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES tp{};
    tp.PrivilegeCount = 1;
    LookupPrivilegeValueW(nullptr, reinterpret_cast<LPCWSTR>(privilegeName.utf16()), &tp.Privileges[0].Luid);
    tp.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : SE_PRIVILEGE_USED_FOR_ACCESS;
    AdjustTokenPrivileges(token, FALSE, &tp, sizeof(tp), nullptr, nullptr);
    // A privilege the account doesn't hold is reported by the last error.
    const bool ok = GetLastError() == ERROR_SUCCESS;
    // The last error is already in ok by now, since closing the handle may overwrite it.
    CloseHandle(token);
    return ok;
}
#else
#include <unistd.h>

bool EnablePrivilege(bool enable, const QString &privilegeName)
{
    Q_UNUSED(enable);
    Q_UNUSED(privilegeName);
    return geteuid() == 0;
}
#endif
