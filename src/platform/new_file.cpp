// New files that never take the place of an existing one.
#include "platform/new_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

QString FreeFileName(const QString &target)
{
    if (!QFileInfo::exists(target))
        return target;
    const QFileInfo info(target);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = QDir(info.absolutePath()).filePath(info.completeBaseName());
    for (int n = 1;; ++n) {
        const QString name = stem + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + suffix;
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool WriteNewFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink())
        return false;
    // A hidden name of its own beside the file, so the rename stays on one file system.
    QFile temp;
    for (int attempt = 0; attempt < 16 && !temp.isOpen(); ++attempt) {
        temp.setFileName(target.absolutePath() + QStringLiteral("/.korvana-")
                         + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".part"));
        if (!temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
    }
    if (!temp.isOpen())
        return false;
    const bool written = temp.write(bytes) == bytes.size() && temp.flush();
    temp.close();
    // QFile::rename never replaces a file that exists.
    if (!written || temp.error() != QFileDevice::NoError || !QFile::rename(temp.fileName(), path)) {
        QFile::remove(temp.fileName());
        return false;
    }
    return true;
}

QString WriteFreeFile(const QString &target, const QByteArray &bytes)
{
    // Another writer may take the free name between the look and the rename: look again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = FreeFileName(target);
        if (WriteNewFile(path, bytes))
            return path;
        if (!QFileInfo::exists(path))
            return QString();
    }
    return QString();
}
