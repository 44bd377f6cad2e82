/*
 * Owns the temporary folder that plays the program folder and publishes its path twice: in g_home
 * for the helpers here, and in KORVANA_HOME for code that reads the environment. The helpers join
 * names onto g_home, so they need a living TempProgramHome.
 */
#include "support/program_fixture.h"

#include <QDir>
#include <QFile>

namespace {
QString g_home;
} // namespace

TempProgramHome::TempProgramHome()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvana-test-XXXXXX")))
{
    g_home = m_dir->path();
    qputenv("KORVANA_HOME", QFile::encodeName(g_home));
}

TempProgramHome::~TempProgramHome()
{
    qunsetenv("KORVANA_HOME");
    g_home.clear();
}

QString TempProgramHome::Path()
{
    return g_home;
}

void ClearProgramHome()
{
    QDir dir(g_home);
    // Hidden entries go too, while the folder itself stays, so KORVANA_HOME keeps naming an
    // existing place.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir())
            QDir(fi.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    }
}

void WriteProgramFile(const QString &name, const QByteArray &bytes)
{
    QFile f(g_home + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray ReadProgramFile(const QString &name)
{
    QFile f(g_home + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
