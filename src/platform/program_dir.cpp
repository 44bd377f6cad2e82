#include "platform/program_dir.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramDir()
{
    QString dir = qEnvironmentVariable("KORVANA_HOME");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    dir = QDir::fromNativeSeparators(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString ProgramFile(const QString &name)
{
    return ProgramDir() + name;
}
