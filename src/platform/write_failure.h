#pragma once
#include <QString>

#include <system_error>

// Why the disk refused a write into `folder`, in the user's words: "Недостаточно места на
// диске.", no write access to the folder, the folder not found, else a plain write error.
// The system's number `ec` is read through its portable condition (Windows' codes read as
// POSIX ones); when it tells nothing known (or is empty), the folder as it stands now tells.
QString WriteFailureReason(const std::error_code &ec, const QString &folder);

// The system's number of the last failed call (errno).
std::error_code LastSystemError();
