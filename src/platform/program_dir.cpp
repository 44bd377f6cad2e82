/*
 * Works out the program's folder and its own file path; nothing is cached, so a changed
 * KORVANA_HOME takes effect on the next call.
 */
#include "platform/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_programFileForTest;
} // namespace

QString ProgramDir()
{
    QString dir = qEnvironmentVariable("KORVANA_HOME");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    dir = QDir::fromNativeSeparators(dir);
    // ProgramFile appends the name directly, so "/opt/app" has to become "/opt/app/" here.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString ProgramFile(const QString &name)
{
    return ProgramDir() + name;
}

QString ProgramFilePath()
{
    if (!g_programFileForTest.isEmpty())
        return g_programFileForTest;
    return QDir::fromNativeSeparators(QCoreApplication::applicationFilePath());
}

void SetProgramFilePathForTest(const QString &path)
{
    g_programFileForTest = QDir::fromNativeSeparators(path);
}
