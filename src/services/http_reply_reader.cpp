/*
 * Reads an HTTP reply piece by piece, whatever way the bytes are split on arrival. Take appends
 * them to one buffer and moves a stage machine from the status line through the headers to the
 * body or chunks, with a position marking what has been consumed. HeadersDone picks the body's
 * framing. A false from Take means either that more bytes are needed or that the reply is
 * malformed; the latter sticks. The header text is rebuilt separately from the finished reader.
 */
#include "services/http_reply_reader.h"

namespace {

bool SameName(const QByteArray &a, const char *b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns false so that a caller can record the failure and leave in one statement. The flag is
// not cleared here, and Take's loop doesn't run again once it is set.
bool HttpReplyReader::Fail()
{
    m_failed = true;
    return false;
}

// Without a line end yet, nothing is consumed: the position stays, and the next Take reads the
// same line from its start.
bool HttpReplyReader::Line(QByteArray &line)
{
    const qsizetype end = m_in.indexOf('\n', m_pos);
    if (end < 0)
        return false;
    line = m_in.sliced(m_pos, end - m_pos);
    if (line.endsWith('\r'))
        line.chop(1);
    m_pos = end + 1;
    return true;
}

// Decides the body's framing once the header lines are in.
bool HttpReplyReader::HeadersDone()
{
    // 101 is left out because no further HTTP reply follows it; it ends below as a reply without a
    // body.
    if (status >= 100 && status < 200 && status != 101) { // interim: the real reply follows
        status = 0;
        reason.clear();
        headers.clear();
        m_stage = Stage::StatusLine;
        return true;
    }
    bool chunked = false;
    for (const auto &[name, value] : headers) {
        if (SameName(name, "transfer-encoding") && value.toLower().contains("chunked"))
            chunked = true;
        if (SameName(name, "content-length")) {
            bool ok = false;
            m_length = value.toLongLong(&ok);
            if (!ok || m_length < 0)
                return false;
        }
    }
    // These replies have no body even when their headers give a length, so waiting for one would
    // never end.
    if (m_headRequest || status == 204 || status == 304 || status < 200)
        m_stage = Stage::Done;
    else if (chunked) // chunks win over a length (RFC 9112 6.3)
        m_stage = Stage::Chunks;
    else if (m_length == 0)
        m_stage = Stage::Done;
    else
        m_stage = Stage::Body;
    return true;
}

bool HttpReplyReader::Take(const QByteArray &bytes, bool atEnd)
{
    m_in += bytes;
    QByteArray line;
    while (!m_failed && m_stage != Stage::Done) {
        switch (m_stage) {
        case Stage::StatusLine: {
            if (!Line(line))
                return false;
            if (line.isEmpty()) // a stray line end before a reply
                continue;
            // "HTTP/1.1 200 OK"
            const qsizetype space = line.indexOf(' ');
            // In "HTTP/1.1 200 OK" the space is at 8, the code at 9 to 11 and the reason after 12.
            // A fourth digit, as in "2000", fails the check for a space at 12.
            bool ok = false;
            status = space > 0 ? line.mid(space + 1, 3).toInt(&ok) : 0;
            if (!line.startsWith("HTTP/") || !ok || status < 100
                || (line.size() > space + 4 && line.at(space + 4) != ' '))
                return Fail();
            reason = line.mid(space + 4).trimmed();
            m_stage = Stage::Headers;
            break;
        }
        case Stage::Headers:
            if (!Line(line))
                return false;
            if (line.isEmpty()) {
                if (!HeadersDone())
                    return Fail();
            } else if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
                headers.last().second += ' ' + line.trimmed(); // a folded line
            } else {
                const qsizetype colon = line.indexOf(':');
                // A line without a colon, or with no name before it, is no header.
                if (colon <= 0)
                    return Fail();
                headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
            }
            break;
        case Stage::Body:
            // A negative length means none was given: the body then runs until the connection
            // ends, so it is taken only when atEnd is set.
            if (m_length < 0) {
                if (!atEnd)
                    return false;
                body = m_in.sliced(m_pos);
            } else {
                if (m_in.size() - m_pos < m_length)
                    return false;
                body = m_in.sliced(m_pos, m_length);
            }
            m_stage = Stage::Done;
            break;
        case Stage::Chunks: {
            if (!Line(line))
                return false;
            // The size is hexadecimal and may carry an extension: "1A;x=y" means 26 bytes.
            const qsizetype extension = line.indexOf(';');
            bool ok = false;
            m_chunk = (extension < 0 ? line : line.left(extension)).trimmed().toLongLong(&ok, 16);
            if (!ok || m_chunk < 0)
                return Fail();
            m_stage = m_chunk == 0 ? Stage::Trailers : Stage::ChunkData;
            break;
        }
        case Stage::ChunkData:
            // A chunk is copied only once it is there in full, so body never holds part of one.
            if (m_in.size() - m_pos < m_chunk)
                return false;
            body += QByteArrayView(m_in).sliced(m_pos, m_chunk);
            m_pos += m_chunk;
            m_stage = Stage::ChunkEnd;
            break;
        case Stage::ChunkEnd:
            // Consumes the line end after the chunk's data; left in place, it would be read as an
            // empty size line and fail.
            if (!Line(line))
                return false;
            m_stage = Stage::Chunks;
            break;
        case Stage::Trailers:
            if (!Line(line))
                return false;
            // Trailer lines are read and dropped; the empty line ends the reply.
            if (line.isEmpty())
                m_stage = Stage::Done;
            break;
        case Stage::Done:
            break;
        }
        // Keep only the unread rest, so a long chunked body isn't searched again and again.
        if (m_pos > (1 << 20) && m_stage != Stage::Body) {
            // The position is an index into the buffer, so the two must change together.
            m_in.remove(0, m_pos);
            m_pos = 0;
        }
    }
    return m_stage == Stage::Done;
}

// Joins repeated headers into one line. The joined entry takes the place and spelling of the last
// occurrence: "Vary: a" and later "vary: b" give "vary: a, b".
QString HttpReplyHeaderText(const HttpReplyReader &reply)
{
    QList<QPair<QByteArray, QByteArray>> merged;
    for (const auto &[name, value] : reply.headers) {
        QByteArray joined;
        for (qsizetype i = 0; i < merged.size(); ++i) {
            if (merged[i].first.compare(name, Qt::CaseInsensitive) == 0) {
                joined = merged.takeAt(i).second;
                break;
            }
        }
        // Two addresses can't be joined into one, so the last Location replaces the earlier.
        if (SameName(name, "location"))
            joined.clear();
        // Cookies are joined by a line feed because their dates may contain commas.
        if (!joined.isEmpty())
            joined += SameName(name, "set-cookie") ? "\n" : ", ";
        merged.append(qMakePair(name, joined + value));
    }
    QString text = QStringLiteral("HTTP/1.1 ") + QString::number(reply.status);
    if (!reply.reason.isEmpty())
        text += QLatin1Char(' ') + QString::fromLatin1(reply.reason);
    text += QStringLiteral("\r\n");
    for (const auto &[name, value] : merged)
        text += QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value) + QStringLiteral("\r\n");
    return text;
}
