/*
 * Turns a failed disk write into one Russian sentence for the user. The error code is tried first;
 * when it is empty or matches no known condition, the folder itself is examined, and that step
 * ends in some sentence whatever it finds. LastSystemError has to run before another call can
 * overwrite errno.
 */
#include "platform/write_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace {

QString NoSpace()
{
    return QStringLiteral("Недостаточно места на диске.");
}

QString NoAccess(const QString &folder)
{
    return QStringLiteral("Нет доступа на запись в папку ") + folder + QLatin1Char('.');
}

QString NotFound(const QString &folder)
{
    return QStringLiteral("Папка ") + folder + QStringLiteral(" не найдена.");
}

QString ReasonOfError(const std::error_code &ec, const QString &folder)
{
    if (!ec)
        return QString();
    const std::error_condition c = ec.default_error_condition();
    bool quota = false;
#ifdef EDQUOT
    // std::errc has no name for an exhausted disk quota, so the condition is built from EDQUOT
    // where the platform defines it.
    quota = c == std::error_condition(EDQUOT, std::generic_category());
#endif
    if (quota || c == std::errc::no_space_on_device || c == std::errc::file_too_large)
        return NoSpace();
    if (c == std::errc::read_only_file_system || c == std::errc::permission_denied
        || c == std::errc::operation_not_permitted)
        return NoAccess(folder);
    if (c == std::errc::no_such_file_or_directory || c == std::errc::not_a_directory)
        return NotFound(folder);
    return QString();
}

QString ReasonOfFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return NotFound(folder);
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return NoAccess(folder);
    // A negative count means the size is unknown and is passed over; less than 1 MiB free, say
    // 500000 bytes, counts as a full disk.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < 1024 * 1024)
        return NoSpace();
    if (!info.isWritable())
        return NoAccess(folder);
    return QStringLiteral("Ошибка записи на диск.");
}

} // namespace

QString WriteFailureReason(const std::error_code &ec, const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    const QString reason = ReasonOfError(ec, shown);
    return reason.isEmpty() ? ReasonOfFolder(shown) : reason;
}

std::error_code LastSystemError()
{
    return std::error_code(errno, std::generic_category());
}
