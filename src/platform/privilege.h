#pragma once
#include <QString>

// Enables (or marks as used) a privilege of the running process; true only when
// the account holds it. Administrator rights stand for the debug privilege.
bool EnablePrivilege(bool enable, const QString &privilegeName);
