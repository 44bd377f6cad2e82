#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// An HTTP/1.1 reply read as its bytes arrive: interim 1xx replies are skipped;
// the body is framed by chunks, by Content-Length or by the connection's end.
class HttpReplyReader
{
public:
    explicit HttpReplyReader(bool headRequest = false)
        : m_headRequest(headRequest)
    {
    }

    // Takes the bytes read since the last call; true once the reply is complete.
    // atEnd: the connection has ended, so a body without a length ends here.
    bool Take(const QByteArray &bytes, bool atEnd);
    // The bytes can't be an HTTP reply (or a length is unreadable).
    bool Failed() const { return m_failed; }

    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers; // as received
    QByteArray body;

private:
    enum class Stage { StatusLine, Headers, Body, Chunks, ChunkData, ChunkEnd, Trailers, Done };

    bool Line(QByteArray &line);
    bool HeadersDone();
    bool Fail();

    QByteArray m_in;
    qsizetype m_pos = 0;
    Stage m_stage = Stage::StatusLine;
    bool m_headRequest;
    bool m_failed = false;
    qint64 m_length = -1; // Content-Length; -1: none
    qint64 m_chunk = 0;
};

// The status line and header lines, each followed by CR LF, the way Qt's
// network replies show them: a repeated name is joined into one field at its
// last place (", ", cookies by line), the last Location wins.
QString HttpReplyHeaderText(const HttpReplyReader &reply);
