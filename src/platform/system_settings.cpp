#include "platform/system_settings.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Lm");
}

ESystemSettingsError::ESystemSettingsError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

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
    // A failed mkpath shows as the refused write below.
    QDir().mkpath(QFileInfo(file).absolutePath());
    try {
        TIniFile ini(file);
        ini.WriteString(kSection, name, value);
    } catch (const EIniFileException &) {
        throw ESystemSettingsError(QStringLiteral("Не удалось записать значение \"%1\" в %2")
                                       .arg(name, QDir::toNativeSeparators(file)));
    }
}
