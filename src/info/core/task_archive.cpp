#include "info/core/task_archive.h"

#include "codes/core/zip_file.h"
#include "connection/core/suz_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <minizip/unzip.h>

namespace unload {

namespace {

struct Entry {
    QString path; // relative, "/"-separated, without "." steps
    bool folder = false;
    unz64_file_pos pos{};
};

QString Refused(const QString &name, const QString &why)
{
    return QStringLiteral("элемент архива \"") + name + QStringLiteral("\" ") + why
           + QStringLiteral(": архив не распакован, ничего не записано");
}

bool OnlyDotsAndBlanks(const QString &s)
{
    for (QChar c : s)
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    return true;
}

// The entry's path inside the folder, or an empty one with `error` set when the entry
// would reach outside it. Both separators count: archives made on Windows use "\".
QString InsidePath(const QString &name, QString &error)
{
    const QString leave = QStringLiteral("указывает за пределы папки");
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) {
        error = Refused(name, QStringLiteral("задан абсолютным путем"));
        return QString();
    }
    // A drive letter ("C:"), or a stream name on Windows.
    if (name.contains(QLatin1Char(':'))) {
        error = Refused(name, leave);
        return QString();
    }
    QStringList steps;
    for (const QString &raw : QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        // Cleaned first: trimming may leave "..".
        const QString step = SafeFileName(raw);
        if (step == QLatin1String("..")) {
            error = Refused(name, leave);
            return QString();
        }
        // Windows drops the dots and blanks ending a name: "..." or ". ." would name the
        // folder itself, or one above it.
        if (step != QLatin1String(".") && !step.isEmpty() && OnlyDotsAndBlanks(step)) {
            error = Refused(name, QStringLiteral("имеет недопустимое имя"));
            return QString();
        }
        if (!step.isEmpty() && step != QLatin1String("."))
            steps << step;
    }
    return steps.join(QLatin1Char('/'));
}

// A symbolic link keeps its target as its bytes: written out it would be a plain file,
// followed it could lead anywhere. Unix keeps the file type in the attributes' high half.
bool IsLink(const unz_file_info64 &info)
{
    return ((info.external_fa >> 16) & 0170000) == 0120000;
}

bool WriteEntry(unzFile zip, const Entry &e, const QString &target, qint64 &left, QString &error)
{
    const QString broken = QStringLiteral("элемент архива \"") + e.path + QStringLiteral("\" поврежден");
    if (unzGoToFilePos64(zip, const_cast<unz64_file_pos *>(&e.pos)) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        error = broken;
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        unzCloseCurrentFile(zip);
        error = QStringLiteral("не удалось записать файл ") + QDir::toNativeSeparators(target);
        return false;
    }
    QByteArray chunk(1 << 18, Qt::Uninitialized);
    int n = 0;
    while ((n = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()))) > 0) {
        left -= n;
        if (left < 0) {
            unzCloseCurrentFile(zip);
            error = QStringLiteral("архив распаковывается в слишком большой объем: такой архив не распаковывается");
            return false;
        }
        if (out.write(chunk.constData(), n) != n) {
            unzCloseCurrentFile(zip);
            error = QStringLiteral("не удалось записать файл ") + QDir::toNativeSeparators(target);
            return false;
        }
    }
    // Closing after the whole entry was read checks its CRC.
    if (unzCloseCurrentFile(zip) != UNZ_OK || n < 0) {
        error = broken;
        return false;
    }
    if (!out.commit()) {
        error = QStringLiteral("не удалось записать файл ") + QDir::toNativeSeparators(target);
        return false;
    }
    return true;
}

} // namespace

bool UnpackArchive(const QString &zipFile, const QString &folder, QString &error, const ArchiveLimits &limits)
{
    error.clear();
    if (!QFileInfo(zipFile).isFile()) {
        error = QStringLiteral("архив не найден: ") + QDir::toNativeSeparators(zipFile);
        return false;
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        error = QStringLiteral("папка не найдена: ") + QDir::toNativeSeparators(folder);
        return false;
    }
    ZipFile zip;
    const QString damaged = QStringLiteral("архив поврежден или это не zip-архив");
    if (!zip.Open(zipFile)) {
        error = damaged;
        return false;
    }

    // Every entry is checked before the first is written.
    QList<Entry> entries;
    QByteArray name(0x10000, Qt::Uninitialized);
    quint64 declared = 0;
    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info;
        Entry e;
        if (unzGetCurrentFileInfo64(zip.get(), &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK
            || unzGetFilePos64(zip.get(), &e.pos) != UNZ_OK)
            break;
        const QByteArray raw = name.left(qsizetype(info.size_filename));
        // Bit 11: the name is UTF-8.
        const QString text = (info.flag & 0x800) ? QString::fromUtf8(raw) : QString::fromLocal8Bit(raw);
        if (IsLink(info)) {
            error = Refused(text, QStringLiteral("является символической ссылкой"));
            return false;
        }
        if (info.flag & 1) {
            error = Refused(text, QStringLiteral("зашифрован"));
            return false;
        }
        e.path = InsidePath(text, error);
        if (!error.isEmpty())
            return false;
        if (e.path.isEmpty())
            continue;
        e.folder = text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\'));
        declared += info.uncompressed_size;
        if (declared > quint64(limits.maxUnpackedBytes) || entries.size() >= limits.maxEntries) {
            error = QStringLiteral("архив распаковывается в слишком большой объем: такой архив не распаковывается");
            return false;
        }
        entries.append(e);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        error = damaged;
        return false;
    }

    QDir dir(root);
    qint64 left = limits.maxUnpackedBytes;
    for (const Entry &e : std::as_const(entries)) {
        const QString target = dir.filePath(e.path);
        const QString parent = e.folder ? target : QFileInfo(target).path();
        if (!dir.mkpath(parent)) {
            error = QStringLiteral("не удалось создать папку ") + QDir::toNativeSeparators(parent);
            return false;
        }
        // A folder already there as a link elsewhere is not followed.
        const QString real = QFileInfo(parent).canonicalFilePath();
        if (real != root && !real.startsWith(root + QLatin1Char('/'))) {
            error = QStringLiteral("элемент архива \"") + e.path + QStringLiteral("\" указывает за пределы папки");
            return false;
        }
        if (e.folder)
            continue;
        if (QFileInfo(target).isSymLink() || QFileInfo(target).isDir()) {
            error = QStringLiteral("элемент архива \"") + e.path + QStringLiteral("\" совпадает с папкой или ссылкой");
            return false;
        }
        if (!WriteEntry(zip.get(), e, target, left, error))
            return false;
    }
    return true;
}

} // namespace unload
