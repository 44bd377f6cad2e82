// Zip archives read through a QFile.
#include "codes/core/zip_file.h"

#include <QFile>

#include <algorithm>
#include <cstring>

// Keeps one block of the file, starting at m_blockStart, and a position of its own. Seek only
// moves m_pos; the disk is touched when Read needs a byte outside the block.
class ZipFile::BufferedFile
{
public:
    void SetFileName(const QString &fileName) { m_file.setFileName(fileName); }

    bool Open()
    {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        m_size = m_file.size();
        m_pos = 0;
        m_block.clear();
        return true;
    }
    void Close() { m_file.close(); }
    bool Failed() const { return m_failed; }
    qint64 Pos() const { return m_pos; }

    // Any origin but CUR and END counts from the start. A target before the file is refused and
    // leaves m_pos as it was.
    bool Seek(qint64 offset, int origin)
    {
        const qint64 base = origin == ZLIB_FILEFUNC_SEEK_CUR ? m_pos : origin == ZLIB_FILEFUNC_SEEK_END ? m_size : 0;
        if (base + offset < 0)
            return false;
        m_pos = base + offset;
        return true;
    }

    // Returns the bytes copied, fewer than size at the end of the file or after an error. With a
    // block covering 0 to 65535 and m_pos at 65530, a read of 10 copies 6 bytes, loads the block
    // at 65536 and copies 4 more.
    qint64 Read(char *to, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            if (m_pos < m_blockStart || m_pos >= m_blockStart + m_block.size()) {
                m_block.resize(kBlock);
                const qint64 n = m_file.seek(m_pos) ? m_file.read(m_block.data(), kBlock) : -1;
                m_failed = m_failed || n < 0;
                m_blockStart = m_pos;
                // Cut to the bytes really read, so that the range test above holds for a short
                // last block. An empty block covers no position, which makes the first read after
                // Open load one.
                m_block.resize(std::max<qint64>(n, 0));
                if (n <= 0)
                    break;
            }
            const qint64 n = std::min(m_blockStart + m_block.size() - m_pos, size - done);
            std::memcpy(to + done, m_block.constData() + (m_pos - m_blockStart), size_t(n));
            m_pos += n;
            done += n;
        }
        return done;
    }

private:
    static constexpr qint64 kBlock = 1 << 16;
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_pos = 0;
    qint64 m_blockStart = 0;
    QByteArray m_block;
    bool m_failed = false;
};

namespace {

ZipFile::BufferedFile *Stream(voidpf stream)
{
    return static_cast<ZipFile::BufferedFile *>(stream);
}

// The name argument is the BufferedFile that ZipFile::Open hands to unzOpen2_64; it becomes the
// stream of the other callbacks.
voidpf ZCALLBACK OpenFile(voidpf, const void *file, int)
{
    auto *f = static_cast<ZipFile::BufferedFile *>(const_cast<void *>(file));
    return f->Open() ? f : nullptr;
}

uLong ZCALLBACK ReadFile(voidpf, voidpf stream, void *buf, uLong size)
{
    return uLong(Stream(stream)->Read(static_cast<char *>(buf), qint64(size)));
}

uLong ZCALLBACK WriteFile(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream)
{
    return ZPOS64_T(Stream(stream)->Pos());
}

long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    return Stream(stream)->Seek(qint64(offset), origin) ? 0 : -1;
}

int ZCALLBACK CloseFile(voidpf, voidpf stream)
{
    Stream(stream)->Close();
    return 0;
}

int ZCALLBACK FileError(voidpf, voidpf stream)
{
    return Stream(stream)->Failed() ? 1 : 0;
}

} // namespace

ZipFile::ZipFile() : m_file(std::make_unique<BufferedFile>()) { }

// unzClose calls back into m_file through CloseFile, so it runs here, before the members are
// destroyed.
ZipFile::~ZipFile()
{
    if (m_zip)
        unzClose(m_zip);
}

bool ZipFile::Open(const QString &fileName)
{
    // The old archive reads through the same BufferedFile, so it is closed before that gets
    // another name.
    if (m_zip) {
        unzClose(m_zip);
        m_zip = nullptr;
    }
    m_file->SetFileName(fileName);
    zlib_filefunc64_def io{OpenFile, ReadFile, WriteFile, TellFile, SeekFile, CloseFile, FileError, nullptr};
    m_zip = unzOpen2_64(m_file.get(), &io);
    return m_zip != nullptr;
}
