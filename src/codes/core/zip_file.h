#pragma once
#include <QString>

#include <minizip/unzip.h>

#include <memory>

// A zip archive read by minizip through a QFile, so that file names in any script open on
// every system. It reads the central directory a few bytes at a time and seeks past each
// extra field, and it seeks before every block of an entry: all of it is served from one
// block of the file in memory, so that a directory of large extra fields costs no system
// call per field.
class ZipFile
{
public:
    ZipFile();
    ~ZipFile();
    ZipFile(const ZipFile &) = delete;
    ZipFile &operator=(const ZipFile &) = delete;

    // False when the file does not open or is no zip archive.
    bool Open(const QString &fileName);
    // The archive for minizip's calls; null until opened.
    unzFile get() const { return m_zip; }

    // The file under minizip's read calls.
    class BufferedFile;

private:
    std::unique_ptr<BufferedFile> m_file;
    unzFile m_zip = nullptr;
};
