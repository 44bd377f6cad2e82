/*
 * Builds indented XML as UTF-8 in one byte buffer and either saves it to a file or keeps it in
 * memory. The element methods compose each line from private pieces, and each piece asks Room for
 * its worst-case size, writes there and then advances m_used. With a file, a full buffer is
 * flushed to a QSaveFile and Finish must be called last, since only its commit makes the file
 * appear. Without one, the buffer grows and Bytes returns it, ready for another writer's Lines.
 * The first error stays in m_message and turns later flushes into no-ops.
 */
#include "services/upload_xml.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace upload_xml {

namespace {

// Large enough that a million codes go out in a few hundred writes.
constexpr size_t kBufferSize = size_t(1) << 20;

// Written for a character XML 1.0 cannot carry (control characters, lone surrogates).
constexpr char kReplacement[] = "\xEF\xBF\xBD";

char *Put(char *out, const char *text, size_t size)
{
    std::memcpy(out, text, size);
    return out + size;
}

// For string literals: N counts the closing NUL, so "&lt;" has N = 5 and 4 bytes are copied.
template <size_t N>
char *Put(char *out, const char (&text)[N])
{
    return Put(out, text, N - 1);
}

// The UTF-8 bytes of the character at text[i] (a surrogate pair moves i past its second
// half); a character XML cannot carry becomes U+FFFD.
char *PutUtf8(char *out, QStringView text, qsizetype &i)
{
    // One UTF-16 unit yields at most 3 bytes and a surrogate pair 4 for its two units; the
    // callers' Room sizes depend on this.
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return Put(out, kReplacement);
        *out++ = char(c);
        return out;
    }
    if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
        return out;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        // D83D DE00 gives U+1F600, written as F0 9F 98 80. The caller's own ++i then steps past
        // the low half.
        const char32_t u = QChar::surrogateToUcs4(c, text[++i].unicode());
        *out++ = char(0xF0 | (u >> 18));
        *out++ = char(0x80 | ((u >> 12) & 0x3F));
        *out++ = char(0x80 | ((u >> 6) & 0x3F));
        *out++ = char(0x80 | (u & 0x3F));
        return out;
    }
    if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
        return Put(out, kReplacement);
    *out++ = char(0xE0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
    *out++ = char(0x80 | (c & 0x3F));
    return out;
}

} // namespace

const QString kFileCreateError = QStringLiteral("Ошибка создания файла");

QString FileWriteError(const QString &path, const QString &reason)
{
    return QStringLiteral("Ошибка записи файла ") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + reason;
}

QString FileWritten(const QString &lead, const QString &fileName)
{
    return lead + QDir::toNativeSeparators(fileName);
}

// "codes.XML" stays as it is, while "codes.txt" becomes "codes.txt.xml".
QString XmlFileName(const QString &chosen)
{
    return chosen.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".xml");
}

Writer::Writer(const QString &path)
    : m_path(path),
      m_file(std::make_unique<QSaveFile>(path)),
      m_buffer(new char[kBufferSize]),
      m_capacity(kBufferSize)
{
    // Unbuffered because m_buffer already gathers the writes. After a failed open m_file is still
    // set, so the methods can be called as usual and Finish reports the message.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        m_message = kFileCreateError;
}

Writer::Writer() : m_buffer(new char[256]), m_capacity(256) { }

// An unfinished writer drops its temporary file (QSaveFile does so when not committed).
Writer::~Writer() = default;

// The pointer holds only until the next Room call, which may flush or replace the buffer, and
// m_used is left for the caller to advance. A file writer grows only when a single request exceeds
// the whole buffer. In memory, 250 bytes used of 256 and 20 more wanted gives max(270, 512) = 512.
char *Writer::Room(size_t bytes)
{
    if (m_used + bytes > m_capacity) {
        if (m_file)
            Flush();
        if (m_used + bytes > m_capacity) {
            m_capacity = std::max(m_used + bytes, 2 * m_capacity);
            std::unique_ptr<char[]> grown(new char[m_capacity]);
            std::memcpy(grown.get(), m_buffer.get(), m_used);
            m_buffer = std::move(grown);
        }
    }
    return m_buffer.get() + m_used;
}

// Needs m_file, which both callers check first. A short write counts as a failure.
void Writer::Flush()
{
    if (m_used > 0 && !Failed() && m_file->write(m_buffer.get(), qint64(m_used)) != qint64(m_used)) {
        m_message = FileWriteError(m_path, m_file->errorString());
        m_file->cancelWriting();
    }
    // Reset after a failure too: the bytes are dropped, so a failed writer doesn't pile up the
    // rest of the document in memory.
    m_used = 0;
}

// Pasted without escaping, so the lines must already be finished XML with their indents and line
// ends.
void Writer::Lines(QByteArrayView lines)
{
    Raw(lines);
}

QByteArray Writer::Bytes() const
{
    return QByteArray(m_buffer.get(), qsizetype(m_used));
}

void Writer::Raw(QByteArrayView bytes)
{
    char *out = Room(size_t(bytes.size()));
    m_used = size_t(Put(out, bytes.data(), size_t(bytes.size())) - m_buffer.get());
}

// The indent counts blanks and must not be negative, as it is converted to size_t.
void Writer::Indent(int indent)
{
    char *out = Room(size_t(indent));
    std::memset(out, ' ', size_t(indent));
    m_used += size_t(indent);
}

void Writer::LineEnd()
{
    Raw("\r\n");
}

void Writer::Escaped(QStringView text, bool inAttribute)
{
    // "&quot;" is the longest that one character turns into.
    char *out = Room(size_t(text.size()) * 6);
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i].unicode()) {
        case '&': out = Put(out, "&amp;"); break;
        case '<': out = Put(out, "&lt;"); break;
        case '>': out = Put(out, "&gt;"); break;
        // A reader turns CR (and in an attribute also tab and LF) into something else.
        case '\r': out = Put(out, "&#13;"); break;
        case '\n': out = inAttribute ? Put(out, "&#10;") : PutUtf8(out, text, i); break;
        case '\t': out = inAttribute ? Put(out, "&#9;") : PutUtf8(out, text, i); break;
        case '"': out = inAttribute ? Put(out, "&quot;") : PutUtf8(out, text, i); break;
        case '\'': out = inAttribute ? Put(out, "&apos;") : PutUtf8(out, text, i); break;
        default: out = PutUtf8(out, text, i);
        }
    }
    // The reserve was an upper bound; the real length comes from where the pointer stopped. "a<b"
    // reserves 18 bytes and uses 6.
    m_used = size_t(out - m_buffer.get());
}

void Writer::CdataText(QStringView text)
{
    static constexpr char kSplit[] = "]]><![CDATA[";
    // sizeof counts the NUL, so this is 13 + 3 = 16 bytes per unit, enough for the 12-byte split
    // plus a 3-byte character.
    char *out = Room(size_t(text.size()) * (sizeof(kSplit) + 3));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "]]>" inside would end the section: it is closed after "]]" and the ">" opens the next.
        if (text[i] == u'>' && i >= 2 && text[i - 1] == u']' && text[i - 2] == u']')
            out = Put(out, kSplit);
        // "a]]>b" comes out as "a]]", the split, then ">b"; a parser joins the two sections back
        // into the same text.
        out = PutUtf8(out, text, i);
    }
    m_used = size_t(out - m_buffer.get());
}

// Names go out as given; only values are escaped, in attribute mode because they stand between
// double quotes.
void Writer::Attributes(std::initializer_list<Attribute> attributes)
{
    for (const Attribute &attribute : attributes) {
        Raw(" ");
        Raw(attribute.name);
        Raw("=\"");
        Escaped(attribute.value, true);
        Raw("\"");
    }
}

void Writer::Declaration()
{
    Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    LineEnd();
}

// Open elements aren't tracked: the caller pairs each Start with an End of the same name and
// indent.
void Writer::Start(int indent, QByteArrayView name, std::initializer_list<Attribute> attributes)
{
    Indent(indent);
    Raw("<");
    Raw(name);
    Attributes(attributes);
    Raw(">");
    LineEnd();
}

void Writer::End(int indent, QByteArrayView name)
{
    Indent(indent);
    Raw("</");
    Raw(name);
    Raw(">");
    LineEnd();
}

void Writer::Empty(int indent, QByteArrayView name, std::initializer_list<Attribute> attributes)
{
    Indent(indent);
    Raw("<");
    Raw(name);
    Attributes(attributes);
    Raw("/>");
    LineEnd();
}

// The text touches both tags, since any blank or line break added between them would become part
// of the value.
void Writer::Text(int indent, QByteArrayView name, const QString &text)
{
    Indent(indent);
    Raw("<");
    Raw(name);
    Raw(">");
    Escaped(text, false);
    Raw("</");
    Raw(name);
    Raw(">");
    LineEnd();
}

void Writer::Cdata(int indent, QByteArrayView name, const QString &text)
{
    Indent(indent);
    Raw("<");
    Raw(name);
    Raw("><![CDATA[");
    CdataText(text);
    Raw("]]></");
    Raw(name);
    Raw(">");
    LineEnd();
}

QString Writer::Finish()
{
    // A writer into memory has nothing to put in place and reports success.
    if (!m_file)
        return {};
    Flush();
    // After an earlier failure the commit is skipped, so a file already at the path stays
    // untouched and the first message is returned.
    if (!Failed() && !m_file->commit())
        m_message = FileWriteError(m_path, m_file->errorString());
    return m_message;
}

} // namespace upload_xml
