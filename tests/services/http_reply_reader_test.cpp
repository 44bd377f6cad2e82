/*
 * Feeds canned replies to HttpReplyReader and checks when it reports a complete reply and which
 * status, headers and body it then holds. Read passes one reply through a fresh reader: Take gets
 * false while bytes arrive, and true once the connection has ended if the reply is still
 * undecided. The table test sends each reply both whole and byte by byte, because a network may
 * split it anywhere, and both ways must give the same outcome.
 */
#include "services/http_reply_reader.h"

#include <gtest/gtest.h>

namespace {

// Copies of the reader's results, since the reader itself lives only inside Read. The table test
// compares the body only when a complete reply is expected.
struct Outcome {
    bool done = false;
    bool failed = false;
    int status = 0;
    QByteArray body;
    QString headerText;
};

// Feeds the reply whole or a byte at a time, then tells the reader the connection ended.
Outcome Read(const QByteArray &reply, bool byteByByte, bool head = false)
{
    // The reader must know that the request was HEAD, because the reply's length then describes a
    // body that isn't sent.
    HttpReplyReader reader(head);
    Outcome o;
    if (byteByByte) {
        // Stops at the first complete reply but not at a failure, so a failed reader goes on
        // receiving bytes and must not turn complete.
        for (char c : reply)
            if ((o.done = reader.Take(QByteArray(1, c), false)))
                break;
    } else {
        o.done = reader.Take(reply, false);
    }
    // The connection's end completes a body that has no length or chunks, while a reply cut short
    // stays incomplete.
    if (!o.done && !reader.Failed())
        o.done = reader.Take({}, true);
    o.failed = reader.Failed();
    o.status = reader.status;
    o.body = reader.body;
    o.headerText = HttpReplyHeaderText(reader);
    return o;
}

} // namespace

TEST(HttpReplyReader, RepliesAsServersSendThem)
{
    // Failing rows still check the status: 0 when the status line gave none, 200 when the fault
    // came later; the four-digit 2000 leaves 200. Repeated headers are joined under the last
    // spelling, so X-A: 1 and x-a: 2 become x-a: 1, 2. Set-Cookie values are joined by a line feed
    // instead, and for Location the last one counts.
    const struct {
        const char *name;
        QByteArray reply;
        bool done;
        int status;
        QByteArray body;
        QList<const char *> inHeader;
    } cases[] = {
        {"length", "HTTP/1.1 201 Created\r\nContent-Length: 5\r\n\r\ndoc-1", true, 201, "doc-1",
         {"HTTP/1.1 201 Created\r\nContent-Length: 5\r\n"}},
        {"length: extra bytes after the body are not the body", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokXX",
         true, 200, "ok", {}},
        {"chunked, extension, trailer, repeated names",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-A: 1\r\nSet-Cookie: a=1\r\nx-a: 2\r\nSet-Cookie: b=2\r\n\r\n"
         "5\r\nhello\r\n6;e=1\r\n world\r\n0\r\nT: x\r\n\r\n",
         true, 200, "hello world", {"x-a: 1, 2\r\n", "Set-Cookie: a=1\nb=2\r\n"}},
        {"chunks win over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", true, 200,
         "ab", {}},
        {"interim reply skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         true, 201, "ok", {"HTTP/1.1 201 Created\r\n"}},
        {"body to the connection's end", "HTTP/1.0 200 OK\r\nX-B: y\r\n\r\nuntil close", true, 200, "until close",
         {"X-B: y\r\n"}},
        {"line ends without CR, folded line", "HTTP/1.1 404 Not Found\nX-F: a\n b\nContent-Length: 3\n\nnop", true, 404,
         "nop", {"HTTP/1.1 404 Not Found\r\n", "X-F: a b\r\n"}},
        {"no reason phrase", "HTTP/1.1 500\r\nContent-Length: 0\r\n\r\n", true, 500, "", {"HTTP/1.1 500\r\n"}},
        {"the last Location wins", "HTTP/1.1 302 Found\r\nLocation: /a\r\nLocation: /b\r\nContent-Length: 0\r\n\r\n",
         true, 302, "", {"Location: /b\r\n"}},
        {"204 has no body", "HTTP/1.1 204 No Content\r\nX-C: z\r\n\r\n", true, 204, "", {}},
        {"304 has no body", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n", true, 304, "", {}},
        {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, 200, "", {}},
        {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", false, 200, "", {}},
        {"headers cut short", "HTTP/1.1 200 OK\r\nContent-Le", false, 200, "", {}},
        {"not HTTP", "nonsense\r\n\r\n", false, 0, "", {}},
        {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, 0, "", {}},
        {"four-digit status", "HTTP/1.1 2000 OK\r\n\r\n", false, 200, "", {}},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 200, "", {}},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, 200, "", {}},
        {"header line without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, 200, "", {}},
    };
    for (const auto &c : cases) {
        for (bool byteByByte : {false, true}) {
            const Outcome o = Read(c.reply, byteByByte);
            const std::string name = std::string(c.name) + (byteByByte ? " (byte by byte)" : " (whole)");
            EXPECT_EQ(o.done, c.done) << name;
            EXPECT_EQ(o.status, c.status) << name;
            // For a reply that must not complete, only done and status are fixed.
            if (!c.done)
                continue;
            EXPECT_FALSE(o.failed) << name;
            EXPECT_EQ(o.body, c.body) << name;
            for (const char *h : c.inHeader)
                EXPECT_TRUE(o.headerText.contains(QString::fromLatin1(h))) << name << ": " << o.headerText.toStdString();
        }
    }
}

TEST(HttpReplyReader, ReplyToHeadHasNoBody)
{
    // No byte of the announced 1234 follows, yet the reply is complete at the end of its headers.
    const Outcome o = Read("HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n", false, true);
    EXPECT_TRUE(o.done);
    EXPECT_TRUE(o.body.isEmpty());
}

TEST(HttpReplyReader, LargeChunkedBody)
{
    QByteArray piece(70000, 'q');
    QByteArray reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The chunk size is written in hexadecimal, so 70000 becomes 11170.
    for (int i = 0; i < 40; ++i) // about 2.8 MB: past the point where read bytes are dropped
        reply += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    reply += "0\r\n\r\n";
    HttpReplyReader reader;
    bool done = false;
    // Pieces of 8192 bytes don't line up with chunks of 70000, so a chunk spans several pieces and
    // chunk borders fall inside them.
    for (qsizetype at = 0; at < reply.size() && !done; at += 8192)
        done = reader.Take(reply.mid(at, 8192), false);
    EXPECT_TRUE(done);
    // A lost or doubled piece would change the length, and a size line taken for data would show
    // among the q characters.
    EXPECT_EQ(reader.body, piece.repeated(40));
}
