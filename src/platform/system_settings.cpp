#include "platform/system_settings.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Lm");
// 0644 and 0755.
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                               | QFileDevice::WriteUser | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kFolderMode =
    kFileMode | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
} // namespace

ESystemSettingsError::ESystemSettingsError(const QString &message) : EUserError(message) { }

QString SystemSettingsFileName()
{
    const QString fromEnv = qEnvironmentVariable("KORVANA_SYSTEM_SETTINGS");
    if (!fromEnv.isEmpty())
        return QDir::fromNativeSeparators(fromEnv);
#ifdef Q_OS_WIN
    QString programData = qEnvironmentVariable("ProgramData");
    if (programData.isEmpty())
        programData = QStringLiteral("C:/ProgramData");
    return QDir::fromNativeSeparators(programData) + QStringLiteral("/Korvana/system.ini");
#else
    return QStringLiteral("/etc/korvana/system.ini");
#endif
}

QString ReadSystemValue(const QString &name)
{
    const QString file = SystemSettingsFileName();
    if (!QFileInfo::exists(file))
        return QString();
    TIniFile ini(file);
    return ini.ReadString(kSection, name, QString());
}

void WriteSystemValue(const QString &name, const QString &value)
{
    const QString file = SystemSettingsFileName();
    const QString folder = QFileInfo(file).absolutePath();
    // Every user's print run reads the values; only an administrator may
    // change them. The modes are set whatever the umask says. (On Windows the
    // folder under ProgramData keeps its default ACL: users read, the
    // administrators write.)
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, kFolderMode);
    TIniFile ini(file);
    ini.SetFilePermissions(kFileMode);
    // A failed mkpath shows as the refused write.
    if (!ini.TryWriteString(kSection, name, value))
        throw ESystemSettingsError(
            QStringLiteral("Не удалось записать значение \"%1\" в %2").arg(name, QDir::toNativeSeparators(file)));
}
