// Reading the first sheet of a workbook: minizip for the package (the zip library the
// workbook writer uses too), QXmlStreamReader for the small parts that lead to the sheet,
// pugixml for the sheet and its strings in batches of rows. The parts are unpacked chunk
// by chunk, so that no part is held unpacked in memory.
#include "codes/core/xlsx_reader.h"

#include "codes/core/zip_file.h"

#include "platform/beside_loop.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kBrokenFile = QStringLiteral("файл повреждён или не является книгой Excel (xlsx)");

QString Megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

// A part name inside the package, or empty when `name` climbs out of it or is no plain
// relative path ("../x", "/x", "C:x", "a\b").
QString NormalPartName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return QString();
    for (const QString &segment : name.split(QLatin1Char('/'))) {
        if (segment == QLatin1String("..") || segment == QLatin1String("."))
            return QString();
    }
    return name;
}

// The part a relationship of `source` points to: relative to the source's folder, or
// from the package root when it starts with "/"; empty when it leaves the package.
QString ResolveTarget(const QString &source, const QString &target)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/'))) {
        parts = source.split(QLatin1Char('/'));
        parts.removeLast();
    }
    for (const QString &segment : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
            continue;
        }
        parts << segment;
    }
    return NormalPartName(parts.join(QLatin1Char('/')));
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString RelsOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The zip package of a workbook: its entries by part name, read one at a time.
class Package
{
public:
    bool Open(const QString &fileName, QString &error)
    {
        if (!QFileInfo(fileName).isFile()) {
            error = QStringLiteral("файл не найден: ") + fileName;
            return false;
        }
        if (!m_archive.Open(fileName)) {
            error = kBrokenFile;
            return false;
        }
        m_zip = m_archive.get();
        // Room for the longest name a zip can hold, so that each entry's header is read once.
        QByteArray name16(0x10000, Qt::Uninitialized);
        int status = unzGoToFirstFile(m_zip);
        for (; status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
            unz_file_info64 info;
            unz64_file_pos pos;
            if (unzGetCurrentFileInfo64(m_zip, &info, name16.data(), uLong(name16.size()), nullptr, 0, nullptr, 0)
                    != UNZ_OK
                || unzGetFilePos64(m_zip, &pos) != UNZ_OK)
                break;
            const QByteArray raw = name16.left(qsizetype(info.size_filename));
            // Bit 11: the name is UTF-8; part names are plain ASCII either way.
            const QString name =
                NormalPartName((info.flag & 0x800) ? QString::fromUtf8(raw) : QString::fromLatin1(raw));
            // Part names compare without regard to case; the first of two equal ones counts.
            if (!name.isEmpty() && !m_entries.contains(name.toLower()))
                m_entries.insert(name.toLower(), {pos, info.uncompressed_size});
        }
        if (status != UNZ_END_OF_LIST_OF_FILE) {
            error = kBrokenFile;
            return false;
        }
        return true;
    }

    bool Has(const QString &part) const { return m_entries.contains(part.toLower()); }
    // The unpacked size its header gives; 0 for no such part.
    quint64 SizeOf(const QString &part) const { return m_entries.value(part.toLower()).size; }

    // Unpacks a part chunk by chunk into `sink` until it returns false; refuses one that
    // unpacks to more than `cap` bytes, whatever its header says.
    bool Read(const QString &part, qint64 cap, const std::function<bool(const QByteArray &)> &sink, QString &error)
    {
        const auto it = m_entries.constFind(part.toLower());
        if (it == m_entries.cend()) {
            error = QStringLiteral("в книге нет части ") + part;
            return false;
        }
        const QString tooBig = QStringLiteral("часть книги %1 после распаковки больше %2 МБ: такой файл не читается")
                                   .arg(part, Megabytes(cap));
        if (it->size > quint64(cap)) {
            error = tooBig;
            return false;
        }
        const QString broken = QStringLiteral("часть книги %1 повреждена").arg(part);
        if (unzGoToFilePos64(m_zip, &it->pos) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK) {
            error = broken;
            return false;
        }
        QByteArray chunk(1 << 16, Qt::Uninitialized);
        qint64 total = 0;
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, chunk.data(), unsigned(chunk.size()))) > 0) {
            total += n;
            if (total > cap) {
                unzCloseCurrentFile(m_zip);
                error = tooBig;
                return false;
            }
            // A view of the chunk: the sink copies what it keeps.
            if (!sink(QByteArray::fromRawData(chunk.constData(), n))) {
                unzCloseCurrentFile(m_zip);
                return true;
            }
        }
        // Closing after the whole entry was read checks its CRC.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || n < 0) {
            error = broken;
            return false;
        }
        return true;
    }

private:
    struct Entry {
        unz64_file_pos pos;
        quint64 size = 0;
    };
    ZipFile m_archive;
    unzFile m_zip = nullptr;
    QHash<QString, Entry> m_entries;
};

// Feeds a part to `onToken` one XML token at a time.
bool ParsePart(Package &package, const QString &part, qint64 cap,
               const std::function<void(const QXmlStreamReader &)> &onToken, QString &error)
{
    // The part is parsed whole once it is unpacked (it is small): fed piece by piece, the
    // stream reader scans a long comment again at every piece. It reads the one buffer
    // through a device, a few kilobytes at a time, so that it never holds a second copy
    // of the whole part.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<quint64>(package.SizeOf(part), quint64(cap))));
    if (!package.Read(
            part, cap,
            [&](const QByteArray &chunk) {
                bytes += chunk;
                return true;
            },
            error))
        return false;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    bool ended = false;
    while (!xml.atEnd() && !ended) {
        if (xml.readNext() == QXmlStreamReader::Invalid)
            break;
        if (xml.tokenType() == QXmlStreamReader::EndDocument)
            ended = true;
        else
            onToken(xml);
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        error = QStringLiteral("часть книги %1 не читается (строка %2): %3")
                    .arg(part)
                    .arg(xml.lineNumber())
                    .arg(xml.errorString());
        return false;
    }
    if (!ended) {
        error = QStringLiteral("часть книги %1 оборвана").arg(part);
        return false;
    }
    return true;
}

struct Relationship {
    QString type;
    QString target; // resolved part name; empty when external or outside the package
};

// The relationships of `source` by id; none when it has no relationships part.
bool ReadRelationships(Package &package, const QString &source, qint64 cap, QHash<QString, Relationship> &rels,
                       QString &error)
{
    const QString part = RelsOf(source);
    if (!package.Has(part))
        return true;
    return ParsePart(
        package, part, cap,
        [&](const QXmlStreamReader &xml) {
            if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                return;
            const QXmlStreamAttributes a = xml.attributes();
            Relationship rel;
            rel.type = a.value(QLatin1String("Type")).toString();
            if (a.value(QLatin1String("TargetMode")) != QLatin1String("External"))
                rel.target = ResolveTarget(source, a.value(QLatin1String("Target")).toString());
            rels.insert(a.value(QLatin1String("Id")).toString(), rel);
        },
        error);
}

// A relationship type names its kind in its last segment ("…/officeDocument").
bool IsType(const Relationship &rel, QLatin1String kind)
{
    return rel.type.endsWith(QLatin1Char('/') + kind);
}

// The name without its namespace prefix ("x:row" -> "row").
const char *LocalName(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool Named(const pugi::xml_node &node, const char *local)
{
    return node.type() == pugi::node_element && std::strcmp(LocalName(node), local) == 0;
}

// Long runs of character data taken out of a batch as they arrive (see ElementBatches): the
// batch keeps a short mark in place of each, which the readers of texts look up here. So one
// long cell is held once, as it came, and never inside the batch that pugixml parses.
class FoldedTexts
{
public:
    // The bytes of one long text in memory taken as the table takes its large blocks: where
    // every fresh page faults on its own, a long cell would cost more in faults than in reading.
    // Sized once for what the part can still hold, so that it is seldom copied to grow.
    class LargeBytes
    {
    public:
        LargeBytes() = default;
        LargeBytes(LargeBytes &&other) noexcept
            : m_data(std::exchange(other.m_data, nullptr)),
              m_size(std::exchange(other.m_size, 0)),
              m_capacity(std::exchange(other.m_capacity, 0))
        {
        }
        LargeBytes &operator=(LargeBytes &&other) noexcept
        {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
            return *this;
        }
        ~LargeBytes()
        {
            if (m_data)
                string_table_detail::FreeLarge(m_data, size_t(m_capacity));
        }
        void Append(QByteArrayView bytes, qsizetype expected)
        {
            if (m_size + bytes.size() > m_capacity) {
                const qsizetype capacity = std::max({m_size + bytes.size(), m_capacity * 2, expected,
                                                     qsizetype(string_table_detail::kLargeAllocation)});
                char *data = static_cast<char *>(string_table_detail::AllocateLarge(size_t(capacity)));
                if (m_data) {
                    std::memcpy(data, m_data, size_t(m_size));
                    string_table_detail::FreeLarge(m_data, size_t(m_capacity));
                }
                m_data = data;
                m_capacity = capacity;
            }
            std::memcpy(m_data + m_size, bytes.data(), size_t(bytes.size()));
            m_size += bytes.size();
        }
        QByteArrayView View() const { return QByteArrayView(m_data, m_size); }
        qsizetype size() const { return m_size; }

    private:
        char *m_data = nullptr;
        qsizetype m_size = 0;
        qsizetype m_capacity = 0;
    };

    struct Text {
        QByteArray mark;
        qsizetype at = 0;     // where the mark stands in the batch
        LargeBytes raw;       // as in the part: entities and line ends not yet read
        bool ascii = true;    // no byte above 127
        bool escaped = false; // holds "&" or CR

        // `expected`: how long the text may grow, for its first memory.
        void Append(QByteArrayView bytes, qsizetype expected)
        {
            quint64 high = 0;
            const char *p = bytes.data();
            const char *const end = p + bytes.size();
            for (; end - p >= 8; p += 8) {
                quint64 w;
                std::memcpy(&w, p, sizeof w);
                high |= w;
            }
            for (; p < end; ++p)
                high |= uchar(*p);
            ascii = ascii && (high & 0x8080808080808080ULL) == 0;
            escaped = escaped || bytes.contains('&') || bytes.contains('\r');
            raw.Append(bytes, expected);
        }

        // The text as its node would hold it, UTF-8 as it came; `borrow`: a view of the
        // folded bytes, valid while the batch is handled.
        QByteArray Read(bool borrow) const
        {
            if (!escaped)
                return borrow ? QByteArray::fromRawData(raw.View().data(), raw.size()) : raw.View().toByteArray();
            // Read by the parser itself, so that entities and line ends come out as in any node.
            QByteArray wrapped = "<t>" + raw.View().toByteArray() + "</t>";
            pugi::xml_document doc;
            const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
            if (!doc.load_buffer_inplace(wrapped.data(), size_t(wrapped.size()), options, pugi::encoding_utf8))
                return raw.View().toByteArray();
            return QByteArray(doc.first_child().child_value());
        }
    };

    // The folded text a node's value stands for; null for a value of its own.
    const Text *Of(const char *value) const
    {
        if (m_texts.empty() || value[0] != '\x01')
            return nullptr;
        for (const Text &t : m_texts)
            if (std::strcmp(value, t.mark.constData()) == 0)
                return &t;
        return nullptr;
    }

    qint64 TotalBytes() const
    {
        qint64 bytes = 0;
        for (const Text &t : m_texts)
            bytes += t.raw.size();
        return bytes;
    }

    // The text whose mark stands at `at`, if any.
    Text *At(qsizetype at)
    {
        for (Text &t : m_texts)
            if (t.at == at)
                return &t;
        return nullptr;
    }
    Text &Add(qsizetype at)
    {
        Text t;
        // A number of its own per reading, so that no text of the part can pass for a mark.
        t.mark = "\x01" + QByteArray::number(m_salt) + '.' + QByteArray::number(m_next++) + "\x02";
        t.at = at;
        m_texts.push_back(std::move(t));
        return m_texts.back();
    }
    // The batch's bytes [pos, pos + len) were replaced by `size` others.
    void Replaced(qsizetype pos, qsizetype len, qsizetype size)
    {
        for (Text &t : m_texts)
            if (t.at >= pos + len)
                t.at += size - len;
    }
    // The batch's first `count` bytes are gone, and the texts marked in them.
    void DropFront(qsizetype count)
    {
        m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(), [&](const Text &t) { return t.at < count; }),
                      m_texts.end());
        for (Text &t : m_texts)
            t.at -= count;
    }
    void Clear() { m_texts.clear(); }

private:
    std::vector<Text> m_texts;
    quint64 m_salt = QRandomGenerator::global()->generate64();
    int m_next = 0;
};

// The character data right inside an element (text and CDATA sections), UTF-8.
void AppendText(const pugi::xml_node &node, const FoldedTexts &folded, QByteArray &text)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (const FoldedTexts::Text *longText = folded.Of(child.value()))
                text += longText->Read(true);
            else
                text += child.value();
        }
    }
}

// A cell's text as the table keeps it, UTF-8: plain ASCII as it stands, anything else
// through a text, so that bytes that are no UTF-8 become replacement characters as in any
// text. `borrow`: plain ASCII is not copied, its bytes outlive the use (a long cell is then
// copied once, into the table).
QByteArray CellBytes(QByteArrayView bytes, bool borrow = false)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    quint64 high = 0;
    for (; end - p >= 8; p += 8) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        high |= w;
    }
    for (; p < end; ++p)
        high |= uchar(*p);
    if ((high & 0x8080808080808080ULL) == 0)
        return borrow ? QByteArray::fromRawData(bytes.data(), bytes.size()) : bytes.toByteArray();
    return QString::fromUtf8(bytes).toUtf8();
}

// The text of a string item (<si> or <is>): its own <t>, or the <t> of each rich-text
// run; the phonetic reading (<rPh>) is no part of the text.
QByteArray StringItemText(const pugi::xml_node &item, const FoldedTexts &folded, bool borrow = false)
{
    // One plain <t> with one piece of text (the common item, and a long cell) is taken
    // straight from the parsed buffer, without a copy of its bytes first.
    const pugi::xml_node only = item.first_child();
    if (only && !only.next_sibling() && Named(only, "t")) {
        const pugi::xml_node piece = only.first_child();
        if (piece && !piece.next_sibling() && (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata)) {
            if (const FoldedTexts::Text *longText = folded.Of(piece.value()))
                return longText->ascii && !longText->escaped ? longText->Read(borrow) : CellBytes(longText->Read(true));
            return CellBytes(QByteArrayView(piece.value()), borrow);
        }
    }
    QByteArray text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (Named(child, "t")) {
            AppendText(child, folded, text);
        } else if (Named(child, "r")) {
            for (pugi::xml_node t = child.first_child(); t; t = t.next_sibling()) {
                if (Named(t, "t"))
                    AppendText(t, folded, text);
            }
        }
    }
    return CellBytes(text);
}

// Hands the complete <element> children of a <container> element of a part to a handler
// in batches as the part's bytes arrive, so that a sheet of a million rows is never held
// whole, unpacked or parsed. pugixml parses each batch, which runs many times faster than a
// token-by-token reader on parts of hundreds of megabytes. Only the bytes that came since the
// last search are searched for end tags, so that one long element costs linear time, and one
// element of more than `maxElementBytes` stops the reading. A long run of character data (one
// long cell) is folded out of the batch as it arrives (FoldedTexts): the batch, and the memory
// the reading takes beside the texts it reads, stay as small as a row of ordinary cells.
class ElementBatches
{
public:
    using Handler = std::function<void(const pugi::xml_node &, const FoldedTexts &)>;
    enum class Failure { None, Broken, TooLong };

    // `expectedBytes`: the part's size as its header gives it.
    ElementBatches(const char *container, const char *element, qint64 maxElementBytes, qint64 expectedBytes,
                   Handler handler)
        : m_container(container),
          m_element(element),
          m_maxElementBytes(maxElementBytes),
          m_expectedBytes(expectedBytes),
          m_handler(std::move(handler))
    {
    }

    // False when the rest of the part is not wanted: the reading failed.
    bool Feed(const QByteArray &chunk)
    {
        if (m_state == State::After || m_failure != Failure::None)
            return m_failure == Failure::None;
        Append(chunk);
        m_arrivedBytes += chunk.size();
        if (m_state == State::Before && !FindContainer())
            return true;
        // A folded run that goes on takes its new bytes before the batch is cut.
        Fold();
        if (!Process())
            return false;
        if (m_state == State::Inside)
            Fold();
        return true;
    }

    // At the end of the part: false when the container was left open.
    bool Finish()
    {
        if (m_state == State::Inside && m_failure == Failure::None) {
            Fold();
            Process(true);
        }
        return m_failure == Failure::None && m_state != State::Inside;
    }
    Failure Failed() const { return m_failure; }
    // After Failure::TooLong: the beginning of the element that is too long.
    const QByteArray &LongElementStart() const { return m_longStart; }

private:
    enum class State { Before, Inside, After };
    // Where the markup scan stands: in character data, a tag, a quoted attribute value,
    // a comment, a CDATA section or a processing instruction.
    enum class Scan { Text, Tag, Quote, Comment, CData, Instruction };
    // Runs of character data shorter than this stay in the batch.
    static constexpr qsizetype kFoldBytes = qsizetype(1) << 18;

    // The buffer keeps its bytes at the start of its memory and grows by doubling, so that
    // it grows in place (realloc) instead of being copied at each growth: one long element
    // costs one buffer, not a copy per chunk.
    void Append(const QByteArray &chunk)
    {
        const qsizetype needed = m_buffer.size() + chunk.size();
        if (needed > m_buffer.capacity())
            m_buffer.reserve(std::max(needed, m_buffer.capacity() * 2));
        m_buffer.append(chunk);
    }

    void DropFront(qsizetype count)
    {
        const qsizetype rest = m_buffer.size() - count;
        char *data = m_buffer.data();
        std::memmove(data, data + count, size_t(rest));
        m_buffer.truncate(rest);
    }

    // The container's start tag ("<sheetData>" or with a prefix, "<x:sheetData>"); what
    // comes before it is dropped.
    bool FindContainer()
    {
        const QByteArray name = m_container;
        for (qsizetype at = m_buffer.indexOf(name); at >= 0; at = m_buffer.indexOf(name, at + 1)) {
            qsizetype open = at - 1;
            while (open >= 0
                   && (std::isalnum(uchar(m_buffer[open])) || m_buffer[open] == '_' || m_buffer[open] == '-'
                       || m_buffer[open] == '.' || m_buffer[open] == ':'))
                --open;
            if (open < 0 || m_buffer[open] != '<')
                continue;
            const QByteArray prefix = m_buffer.mid(open + 1, at - open - 1);
            if (!prefix.isEmpty() && !prefix.endsWith(':'))
                continue;
            const qsizetype after = at + name.size();
            if (after >= m_buffer.size())
                break; // the rest of the tag comes with the next chunk
            const char next = m_buffer[after];
            if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\r' && next != '\n')
                continue;
            const qsizetype close = m_buffer.indexOf('>', after);
            if (close < 0)
                break;
            if (m_buffer[close - 1] == '/') {
                m_state = State::After;
                m_buffer.clear();
                return false;
            }
            m_closeElement = "</" + prefix + m_element + ">";
            m_closeContainer = "</" + prefix + name + ">";
            m_state = State::Inside;
            DropFront(close + 1);
            return true;
        }
        // Keep enough for a start tag cut by the chunk's end.
        if (m_buffer.size() > 4096)
            DropFront(m_buffer.size() - 4096);
        return false;
    }

    // The last end of `tag` in the bytes not searched yet (a tag cut by the last chunk's end
    // included); `last` when there is none.
    qsizetype LastEndInNewBytes(const QByteArray &tag, qsizetype last) const
    {
        const qsizetype from = std::max<qsizetype>(0, m_searched - tag.size() + 1);
        for (qsizetype at = m_buffer.indexOf(tag, from); at >= 0; at = m_buffer.indexOf(tag, at + tag.size()))
            last = at + tag.size();
        return last;
    }

    // Parses what the buffer holds up to the last end tag of an element or of the container.
    // At the end of the part (`last`) whatever is left must parse.
    bool Process(bool last = false)
    {
        m_elementEnd = LastEndInNewBytes(m_closeElement, m_elementEnd);
        m_containerEnd = LastEndInNewBytes(m_closeContainer, m_containerEnd);
        m_searched = m_buffer.size();
        const bool tooLong = PendingBytes() > m_maxElementBytes;
        const bool closed = m_containerEnd > 0;
        const qsizetype cut = closed ? m_containerEnd - m_closeContainer.size() : m_elementEnd;
        if (!closed && cut == 0)
            return tooLong ? TooLong() : true;
        if (!last && !tooLong && m_buffer.size() < m_retryAt)
            return true;
        pugi::xml_document batch;
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;
        if (!batch.load_buffer(m_buffer.constData(), size_t(cut), options, pugi::encoding_utf8)) {
            if (last)
                return Fail(Failure::Broken);
            if (tooLong)
                return TooLong();
            // An end tag inside a CDATA section or a comment cut the batch short: wait until
            // the buffer has doubled, so that a part full of them still parses in linear time.
            m_retryAt = m_buffer.size() * 2;
            return true;
        }
        m_retryAt = 0;
        for (pugi::xml_node node = batch.first_child(); node; node = node.next_sibling()) {
            if (Named(node, m_element))
                m_handler(node, m_folded);
        }
        if (closed) {
            m_state = State::After;
            m_buffer.clear();
            m_folded.Clear();
            return true;
        }
        DropFront(cut);
        m_searched -= cut;
        m_elementEnd = 0;
        m_folded.DropFront(cut);
        if (m_scanned > cut) {
            m_scanned -= cut;
            m_textStart = std::max<qsizetype>(m_textStart - cut, 0);
        } else {
            // The cut is just past an end tag: character data follows.
            m_scan = Scan::Text;
            m_scanned = 0;
            m_textStart = 0;
        }
        return PendingBytes() > m_maxElementBytes ? TooLong() : true;
    }

    qint64 PendingBytes() const { return m_buffer.size() + m_folded.TotalBytes(); }

    // Replaces the batch's bytes [pos, pos + len) by `with`, the places past them moved along.
    void Replace(qsizetype pos, qsizetype len, QByteArrayView with)
    {
        m_buffer.replace(pos, len, with.data(), with.size());
        const auto move = [&](qsizetype &at) {
            if (at >= pos + len)
                at += with.size() - len;
            else if (at > pos)
                at = pos + with.size();
        };
        move(m_searched);
        move(m_elementEnd);
        move(m_containerEnd);
        move(m_scanned);
        m_folded.Replaced(pos, len, with.size());
    }

    // The character data of the run at m_textStart up to `end` into its folded text, the
    // run's mark in its place; where the run's bytes in the batch end now.
    qsizetype FoldRun(qsizetype end)
    {
        FoldedTexts::Text *text = m_folded.At(m_textStart);
        const qsizetype from = text ? m_textStart + text->mark.size() : m_textStart;
        if (end <= from)
            return end;
        if (!text)
            text = &m_folded.Add(m_textStart);
        text->Append(QByteArrayView(m_buffer.constData() + from, end - from),
                     qsizetype(std::min<qint64>(end - from + std::max<qint64>(m_expectedBytes - m_arrivedBytes, 0),
                                                m_maxElementBytes)));
        const QByteArray mark = from == m_textStart ? text->mark : QByteArray();
        Replace(from, end - from, mark);
        return from + mark.size();
    }

    // Scans the markup of the batch from where the last scan stopped, and folds the run of
    // character data the batch ends in once it is long (and what comes of a folded run).
    void Fold()
    {
        if (m_buffer.size() < kFoldBytes && m_folded.TotalBytes() == 0)
            return;
        const auto find = [this](qsizetype from, QByteArrayView what) {
            return QByteArrayView(m_buffer).sliced(from).indexOf(what);
        };
        qsizetype i = m_scanned;
        while (i < m_buffer.size()) {
            const qsizetype n = m_buffer.size();
            const char *b = m_buffer.constData();
            if (m_scan == Scan::Text) {
                const void *lt = std::memchr(b + i, '<', size_t(n - i));
                if (!lt) {
                    i = n;
                    break;
                }
                qsizetype at = static_cast<const char *>(lt) - b;
                // What follows "<" decides what it opens: wait until enough of it is there.
                if (at + 1 >= n || (b[at + 1] == '!' && n - at < 9)) {
                    i = at;
                    break;
                }
                if (m_folded.At(m_textStart))
                    at = FoldRun(at); // the end of a folded run joins it
                b = m_buffer.constData();
                const QByteArrayView next(b + at, m_buffer.size() - at);
                if (next.startsWith("<?")) {
                    m_scan = Scan::Instruction;
                    i = at + 2;
                } else if (next.startsWith("<!--")) {
                    m_scan = Scan::Comment;
                    i = at + 4;
                } else if (next.startsWith("<![CDATA[")) {
                    m_scan = Scan::CData;
                    i = at + 9;
                } else {
                    m_scan = Scan::Tag;
                    i = at + 1;
                }
            } else if (m_scan == Scan::Tag) {
                for (; i < n; ++i) {
                    if (b[i] == '>') {
                        m_scan = Scan::Text;
                        m_textStart = ++i;
                        break;
                    }
                    if (b[i] == '"' || b[i] == '\'') {
                        m_quote = b[i++];
                        m_scan = Scan::Quote;
                        break;
                    }
                }
            } else if (m_scan == Scan::Quote) {
                const void *q = std::memchr(b + i, m_quote, size_t(n - i));
                if (!q) {
                    i = n;
                    break;
                }
                i = static_cast<const char *>(q) - b + 1;
                m_scan = Scan::Tag;
            } else {
                const QByteArrayView end = m_scan == Scan::Comment ? QByteArrayView("-->")
                                           : m_scan == Scan::CData ? QByteArrayView("]]>")
                                                                   : QByteArrayView("?>");
                const qsizetype at = find(i, end);
                if (at < 0) {
                    i = std::max(i, n - end.size() + 1);
                    break;
                }
                i += at + end.size();
                m_scan = Scan::Text;
                m_textStart = i;
            }
        }
        m_scanned = i;
        if (m_scan != Scan::Text)
            return;
        FoldedTexts::Text *text = m_folded.At(m_textStart);
        const qsizetype from = text ? m_textStart + text->mark.size() : m_textStart;
        if (m_scanned > from && (text || m_scanned - from >= kFoldBytes))
            FoldRun(m_scanned);
    }

    bool TooLong()
    {
        const qsizetype start = m_buffer.indexOf('<');
        m_longStart = m_buffer.mid(std::max<qsizetype>(start, 0), 1024);
        return Fail(Failure::TooLong);
    }

    bool Fail(Failure failure)
    {
        m_failure = failure;
        m_buffer.clear();
        m_folded.Clear();
        return false;
    }

    const char *m_container;
    const char *m_element;
    qint64 m_maxElementBytes;
    qint64 m_expectedBytes;
    qint64 m_arrivedBytes = 0;
    Handler m_handler;
    State m_state = State::Before;
    QByteArray m_buffer;
    QByteArray m_closeElement;
    QByteArray m_closeContainer;
    qsizetype m_searched = 0;     // bytes of the buffer searched for end tags
    qsizetype m_elementEnd = 0;   // just past the last element end tag found; 0: none
    qsizetype m_containerEnd = 0; // just past the last container end tag found; 0: none
    qsizetype m_retryAt = 0;
    Failure m_failure = Failure::None;
    QByteArray m_longStart;
    FoldedTexts m_folded;
    Scan m_scan = Scan::Text;
    char m_quote = '"';
    qsizetype m_scanned = 0;   // bytes of the batch the markup scan has passed
    qsizetype m_textStart = 0; // where the run of character data the scan is in began
};

// Reads the <element>s of a part's <container> through `handler`; one element of more than
// `maxElementBytes` is refused with the text `tooLong` gives for the beginning of it.
bool ReadElements(Package &package, const QString &part, qint64 cap, const char *container, const char *element,
                  qint64 maxElementBytes, const ElementBatches::Handler &handler,
                  const std::function<QString(const QByteArray &)> &tooLong, QString &error)
{
    ElementBatches batches(container, element, maxElementBytes,
                           qint64(std::min<quint64>(package.SizeOf(part), quint64(cap))), handler);
    if (!package.Read(
            part, cap, [&](const QByteArray &chunk) { return batches.Feed(chunk); }, error))
        return false;
    const bool finished = batches.Finish();
    switch (batches.Failed()) {
    case ElementBatches::Failure::TooLong: error = tooLong(batches.LongElementStart()); return false;
    case ElementBatches::Failure::Broken: error = QStringLiteral("часть книги %1 не читается").arg(part); return false;
    case ElementBatches::Failure::None: break;
    }
    if (!finished) {
        error = QStringLiteral("часть книги %1 оборвана").arg(part);
        return false;
    }
    return true;
}

// "AB12" -> column 27, row 11; false when it is no cell reference.
bool ParseCellRef(const char *ref, int &col, int &row)
{
    int i = 0;
    qint64 c = 0;
    for (; i < 3 && std::isalpha(uchar(ref[i])); ++i)
        c = c * 26 + (std::toupper(uchar(ref[i])) - 'A' + 1);
    if (i == 0)
        return false;
    qint64 r = 0;
    int digits = 0;
    for (; std::isdigit(uchar(ref[i])); ++i, ++digits) {
        if (digits >= 9)
            return false;
        r = r * 10 + (ref[i] - '0');
    }
    if (ref[i] != '\0' || r < 1)
        return false;
    col = int(c - 1);
    row = int(r - 1);
    return true;
}

// A number as a General cell shows it: an integer without ".0", else 15 significant digits.
QString NumberText(const QString &value)
{
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return value;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15).toUpper();
}

// Whether a number format shows a date or a time: the built-in ones (14 to 22, 45 to 47), or
// a code that holds a day, month, year, hour or second once its quoted texts, escaped
// characters and bracketed parts (colours, conditions) are left out.
bool IsDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (bracket) {
            bracket = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('[')) {
            bracket = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character stands for itself (or a padding)
        } else if (QStringLiteral("dDmMyYhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

// A date cell's serial number as "yyyy-mm-dd hh:mm:ss": days from 1899-12-30 (the 1900
// system counts a 29 February 1900 that never was, so its first 60 days start a day later),
// or from 1904-01-01; the time rounded to the second. Empty when it is no such number.
QByteArray SerialDateText(const QByteArray &value, bool date1904)
{
    bool ok = false;
    const double serial = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(serial) || serial < 0 || serial > 2958466)
        return QByteArray();
    qint64 seconds = qint64(std::llround(serial * 86400.0));
    qint64 days = seconds / 86400;
    seconds %= 86400;
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!date1904 && days < 61)
        base = QDate(1899, 12, 31);
    const QDateTime at(base.addDays(days), QTime(0, 0).addSecs(int(seconds)));
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// The date styles of a workbook: for each cell style (the cell's "s"), whether its number
// format is a date's; and whether its days count from 1904.
struct DateStyles {
    std::vector<char> isDate;
    bool date1904 = false;
    bool IsDate(int style) const { return style >= 0 && size_t(style) < isDate.size() && isDate[size_t(style)]; }
};

// The number in the start tag of a row ("<row r=\"12\" ...>" -> 12); 0 when it has none.
int RowNumberOf(const QByteArray &start)
{
    const qsizetype close = start.indexOf('>');
    if (close < 0)
        return 0;
    QByteArray tag = start.left(close);
    if (!tag.endsWith('/'))
        tag += '/';
    tag += '>';
    pugi::xml_document doc;
    if (!doc.load_buffer(tag.constData(), size_t(tag.size()), pugi::parse_minimal, pugi::encoding_utf8))
        return 0;
    return std::max(doc.first_child().attribute("r").as_int(), 0);
}

// The sheet's cells, gathered row by row.
class SheetBuilder
{
public:
    SheetBuilder(const QList<QByteArray> &shared, const XlsxReadLimits &limits, const DateStyles &dates)
        : m_shared(shared),
          m_limits(limits),
          m_dates(dates)
    {
        m_sheet.cells.SetColCount(std::max(limits.maxColumns, 1));
    }

    void Row(const pugi::xml_node &row, const FoldedTexts &folded)
    {
        const int r = row.attribute("r").as_int();
        m_row = r >= 1 ? r - 1 : m_row + 1;
        int lastCol = -1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!Named(c, "c"))
                continue;
            int col = 0;
            int cellRow = 0;
            if (!ParseCellRef(c.attribute("r").value(), col, cellRow)) {
                col = lastCol + 1;
                cellRow = m_row;
            }
            lastCol = col;
            Place(col, cellRow, CellText(c, folded));
        }
        // Into the table while the parsed batch its inline texts point into is there.
        Flush();
    }

    // The number (from 1) a row without its own number would get next.
    int NextRowNumber() const { return m_row + 2; }

    XlsxSheet Finish()
    {
        Flush();
        m_sheet.cells.SetColCount(std::max(m_sheet.colCount, 1));
        m_sheet.cells.SetRowCount(std::max(m_sheet.rowCount, 1));
        return std::move(m_sheet);
    }

private:
    // The cell's text, UTF-8; an inline text may point into the parsed batch (see Row()).
    QByteArray CellText(const pugi::xml_node &cell, const FoldedTexts &folded) const
    {
        QByteArray value;
        pugi::xml_node inlineString;
        for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
            if (Named(child, "v"))
                AppendText(child, folded, value);
            else if (Named(child, "is"))
                inlineString = child;
        }
        const char *type = cell.attribute("t").value();
        if (std::strcmp(type, "s") == 0) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            return ok ? m_shared.value(index) : QByteArray();
        }
        if (inlineString)
            return StringItemText(inlineString, folded, true);
        if (std::strcmp(type, "b") == 0) {
            const QByteArray v = value.trimmed();
            if (v == "1")
                return QByteArrayLiteral("TRUE");
            if (v == "0")
                return QByteArrayLiteral("FALSE");
        } else if (std::strcmp(type, "n") == 0 || *type == '\0') {
            if (!m_dates.isDate.empty() && m_dates.IsDate(cell.attribute("s").as_int(-1))) {
                const QByteArray date = SerialDateText(value, m_dates.date1904);
                if (!date.isEmpty())
                    return date;
            }
            return NumberText(QString::fromUtf8(value)).toUtf8();
        }
        return CellBytes(value); // "str", "e", "d" and the unknown
    }

    void Place(int col, int row, QByteArray text)
    {
        if (col < 0 || row < 0 || col >= m_limits.maxColumns || row >= m_limits.maxRows)
            return;
        m_sheet.colCount = std::max(m_sheet.colCount, col + 1);
        m_sheet.rowCount = std::max(m_sheet.rowCount, row + 1);
        if (text.isEmpty())
            return;
        if (row != m_bufferRow)
            Flush();
        m_bufferRow = row;
        if (m_buffer.size() <= col)
            m_buffer.resize(col + 1);
        m_buffer[col] = std::move(text);
    }

    void Flush()
    {
        if (m_bufferRow < 0)
            return;
        StringTable &t = m_sheet.cells;
        t.SetRowCount(std::max(t.RowCount(), m_bufferRow + 1));
        if (m_bufferRow > m_lastFlushed) {
            std::vector<QByteArrayView> cells(m_buffer.begin(), m_buffer.end());
            t.SetRowUtf8(m_bufferRow, cells.data(), qsizetype(cells.size()));
            m_lastFlushed = m_bufferRow;
        } else {
            // A row that came back out of order: its earlier cells stay.
            for (int c = 0; c < m_buffer.size(); ++c) {
                if (!m_buffer[c].isEmpty())
                    t.SetCells(c, m_bufferRow, QString::fromUtf8(m_buffer[c]));
            }
        }
        m_buffer.clear();
        m_bufferRow = -1;
    }

    const QList<QByteArray> &m_shared;
    const XlsxReadLimits &m_limits;
    const DateStyles &m_dates;
    XlsxSheet m_sheet;
    int m_row = -1;
    QList<QByteArray> m_buffer; // UTF-8
    int m_bufferRow = -1;
    int m_lastFlushed = -1;
};

// A sheet as the workbook lists it: its title and the relationship id of its part.
struct SheetEntry {
    QString title;
    QString id;
};

// The package opened and its workbook part read: the sheets in the workbook's order.
bool OpenWorkbook(Package &package, const QString &fileName, const XlsxReadLimits &limits, QString &workbook,
                  QList<SheetEntry> &sheets, QString &error)
{
    if (!package.Open(fileName, error))
        return false;
    // The package's relationships name the workbook part.
    workbook = QStringLiteral("xl/workbook.xml");
    QHash<QString, Relationship> rootRels;
    if (!ReadRelationships(package, QString(), limits.maxSmallPartBytes, rootRels, error))
        return false;
    for (const Relationship &rel : std::as_const(rootRels)) {
        if (IsType(rel, QLatin1String("officeDocument")) && !rel.target.isEmpty()) {
            workbook = rel.target;
            break;
        }
    }
    if (!package.Has(workbook)) {
        error = kBrokenFile;
        return false;
    }
    return ParsePart(
        package, workbook, limits.maxSmallPartBytes,
        [&](const QXmlStreamReader &xml) {
            if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
                return;
            SheetEntry sheet;
            sheet.title = xml.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                    sheet.id = a.value().toString();
            }
            sheets << sheet;
        },
        error);
}

// The workbook's date styles: the number formats of its cell styles (styles part) and the
// 1904 switch of its workbook part.
bool ReadDateStyles(Package &package, const QString &workbook, const QHash<QString, Relationship> &rels,
                    const XlsxReadLimits &limits, DateStyles &dates, QString &error)
{
    if (!ParsePart(
            package, workbook, limits.maxSmallPartBytes,
            [&](const QXmlStreamReader &xml) {
                if (xml.tokenType() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("workbookPr")) {
                    const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                    dates.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
                }
            },
            error))
        return false;
    for (const Relationship &rel : rels) {
        if (!IsType(rel, QLatin1String("styles")) || rel.target.isEmpty() || !package.Has(rel.target))
            continue;
        QHash<int, QString> codes;
        QList<int> formats;
        bool inCellXfs = false;
        if (!ParsePart(
                package, rel.target, limits.maxSmallPartBytes,
                [&](const QXmlStreamReader &xml) {
                    const QStringView name = xml.name();
                    if (xml.tokenType() == QXmlStreamReader::EndElement && name == QLatin1String("cellXfs"))
                        inCellXfs = false;
                    if (xml.tokenType() != QXmlStreamReader::StartElement)
                        return;
                    const QXmlStreamAttributes a = xml.attributes();
                    if (name == QLatin1String("numFmt"))
                        codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                     a.value(QLatin1String("formatCode")).toString());
                    else if (name == QLatin1String("cellXfs"))
                        inCellXfs = true;
                    else if (inCellXfs && name == QLatin1String("xf"))
                        formats << a.value(QLatin1String("numFmtId")).toInt();
                },
                error))
            return false;
        for (int id : std::as_const(formats))
            dates.isDate.push_back(IsDateFormat(id, codes.value(id)) ? 1 : 0);
        break;
    }
    return true;
}

// Reads the sheet `sheet` of the opened workbook with the shared strings it uses.
bool ReadSheetPart(Package &package, const QString &workbook, const SheetEntry &sheet, const QString &missing,
                   const XlsxReadLimits &limits, XlsxSheet &out, QString &error)
{
    QHash<QString, Relationship> rels;
    if (!ReadRelationships(package, workbook, limits.maxSmallPartBytes, rels, error))
        return false;
    const QString sheetPart = rels.value(sheet.id).target;
    if (sheetPart.isEmpty() || !package.Has(sheetPart)) {
        error = missing;
        return false;
    }
    QList<QByteArray> shared; // UTF-8
    for (const Relationship &rel : std::as_const(rels)) {
        if (IsType(rel, QLatin1String("sharedStrings")) && !rel.target.isEmpty() && package.Has(rel.target)) {
            const auto tooLong = [&](const QByteArray &) {
                return QStringLiteral("текст № %1 в общих строках книги больше %2 МБ: такой файл не читается")
                    .arg(shared.size() + 1)
                    .arg(Megabytes(limits.maxElementBytes));
            };
            if (!ReadElements(
                    package, rel.target, limits.maxSharedStringsBytes, "sst", "si", limits.maxElementBytes,
                    [&](const pugi::xml_node &item, const FoldedTexts &folded) {
                        shared << StringItemText(item, folded);
                    },
                    tooLong, error))
                return false;
            break;
        }
    }

    DateStyles dates;
    if (limits.datesAsText && !ReadDateStyles(package, workbook, rels, limits, dates, error))
        return false;
    SheetBuilder builder(shared, limits, dates);
    const auto tooLong = [&](const QByteArray &start) {
        const int number = RowNumberOf(start);
        return QStringLiteral("строка %1 листа «%2» больше %3 МБ: такой файл не читается")
            .arg(number > 0 ? number : builder.NextRowNumber())
            .arg(sheet.title, Megabytes(limits.maxElementBytes));
    };
    if (!ReadElements(
            package, sheetPart, limits.maxSheetBytes, "sheetData", "row", limits.maxElementBytes,
            [&](const pugi::xml_node &row, const FoldedTexts &folded) { builder.Row(row, folded); }, tooLong, error))
        return false;
    out = builder.Finish();
    return true;
}

} // namespace

XlsxSheetList ReadXlsxSheetTitles(const QString &fileName, const XlsxReadLimits &limits)
{
    XlsxSheetList result;
    Package package;
    QString workbook;
    QList<SheetEntry> sheets;
    if (!OpenWorkbook(package, fileName, limits, workbook, sheets, result.error))
        return result;
    for (const SheetEntry &sheet : std::as_const(sheets))
        result.titles << sheet.title;
    result.status = sheets.isEmpty() ? XlsxReadStatus::NoSheet : XlsxReadStatus::Ok;
    return result;
}

XlsxReadResult ReadXlsxSheet(const QString &fileName, int index, const XlsxReadLimits &limits)
{
    XlsxReadResult result;
    Package package;
    QString workbook;
    QList<SheetEntry> sheets;
    if (!OpenWorkbook(package, fileName, limits, workbook, sheets, result.error))
        return result;
    if (sheets.isEmpty()) {
        result.status = XlsxReadStatus::NoSheet;
        return result;
    }
    if (index < 0 || index >= sheets.size()) {
        result.error = QStringLiteral("в книге нет листа № %1").arg(index + 1);
        return result;
    }
    const QString missing = index == 0 ? QStringLiteral("в книге не найден её первый лист")
                                       : QStringLiteral("в книге не найден лист «%1»").arg(sheets[index].title);
    if (ReadSheetPart(package, workbook, sheets[index], missing, limits, result.sheet, result.error))
        result.status = XlsxReadStatus::Ok;
    return result;
}

XlsxReadResult ReadXlsxFirstSheet(const QString &fileName, const XlsxReadLimits &limits)
{
    return ReadXlsxSheet(fileName, 0, limits);
}

XlsxReadResult ReadXlsxFirstSheetBesideWindow(const QString &fileName, const XlsxReadLimits &limits)
{
    return ReadXlsxSheetBesideWindow(fileName, 0, limits);
}

XlsxReadResult ReadXlsxSheetBesideWindow(const QString &fileName, int index, const XlsxReadLimits &limits)
{
    XlsxReadResult result;
    RunBesideEventLoop([&] { result = ReadXlsxSheet(fileName, index, limits); });
    return result;
}
