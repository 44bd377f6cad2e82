#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <minizip/zip.h>

// The national system's unload tasks: a task created, the result list of a product group,
// a result's archive.
namespace UnloadFake {

inline const QString kTasksPath = QStringLiteral("/api/v3/true-api/dispenser/tasks");
inline const QString kResultsPath = QStringLiteral("/api/v3/true-api/dispenser/results");
QString ArchivePath(const QString &resultId);

// POST dispenser/tasks answered with `reply` (the created task, or a refusal).
void ServeTasks(FakeService &fake, const FakeService::Reply &reply);
// GET dispenser/results answered with `reply` when the query is exactly
// "page=0&size=100&pg=<groupId>"; any other query is refused with 400.
void ServeResults(FakeService &fake, const QString &groupId, const FakeService::Reply &reply);
// {"list": [...]} of results, each {id, available, archiveSize, taskId, generationStartDate,
// fileDeleteDate, errorMessage}; an empty errorMessage is left out.
struct Result {
    QString id, available, archiveSize, taskId, start, deleted, error;
};
FakeService::Reply ResultList(const QList<Result> &results);
// GET results/<id>/file answered with the zip's bytes when the request accepts a zip
// ("Accept: application/zip"); otherwise 406.
void ServeArchive(FakeService &fake, const QString &resultId, const QByteArray &zip);

// One entry of a zip made for a test; `unixMode` goes into the high half of the external
// attributes as a Unix archiver writes it (0120777 marks a symbolic link). A password
// encrypts the entry as the classic zip encryption does.
struct ZipItem {
    QString name;
    QByteArray bytes;
    unsigned unixMode = 0100644;
    QByteArray password{};
};

// The zip's bytes, deflated, entries in order, names taken as given.
inline QByteArray ZipBytes(const QList<ZipItem> &items)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.zip"));
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return QByteArray();
    for (const ZipItem &item : items) {
        zip_fileinfo info{};
        info.external_fa = uLong(item.unixMode) << 16;
        // Made on Unix (3), so readers take the mode from the high half.
        const char *password = item.password.isEmpty() ? nullptr : item.password.constData();
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(item.bytes.constData()), uInt(item.bytes.size()));
        zipOpenNewFileInZip4_64(zf, item.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, password, crc,
                                (3 << 8) | 20, 1 << 11, 0);
        zipWriteInFileInZip(zf, item.bytes.constData(), unsigned(item.bytes.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace UnloadFake
