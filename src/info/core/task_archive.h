#pragma once
#include <QString>
#include <QtGlobal>

// Unpacking a downloaded task archive into its folder. Archives come from outside: every
// entry stays inside the folder, and what they unpack to is capped.
namespace unload {

struct ArchiveLimits {
    // The whole archive unpacked, all entries together (a task CSV compresses some tenfold,
    // and its archive may hold 2 GiB: more than the workbook reader's 1 GiB sheet).
    qint64 maxUnpackedBytes = qint64(32) << 30;
    int maxEntries = 100000;
};

// Unpacks every entry of the zip into `folder`: subfolders created, each step of a path
// named by SafeFileName (the archive's own name; "+", "%", "!", "@" kept), each file written
// to a temporary and renamed. An archive with an entry that would leave the folder (a ".."
// step, an absolute path, a drive letter, a link) or a step of dots only is refused before
// anything is written. False with `error` set when the archive is missing, refused or broken.
bool UnpackArchive(const QString &zipFile, const QString &folder, QString &error,
                   const ArchiveLimits &limits = ArchiveLimits());

} // namespace unload
