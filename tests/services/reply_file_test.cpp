/*
 * Checks a reply streamed into a file by sending real requests to a local RawServer that returns
 * canned bytes. Fetch writes settings that point at the server and then sends the request; the
 * tests compare the returned reply with what is on disk. A successful body goes to the file and
 * not into memory, a refused reply keeps its body in memory, and a failed exchange leaves the old
 * file as it was.
 */
#include "services/web_request.h"

#include "fake/raw_server.h"
#include "fake/test_ca.h"
#include "support/program_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A reply streamed into a file: the file stands whole or stays as it was.
class ReplyFileTest : public ProgramTest
{
protected:
    static WebReply Fetch(const RawServer &server, const QString &file, qint64 cap = qint64(64) << 20)
    {
        // Each server has its own port, so the settings must be written before the request is
        // sent.
        WriteSettings(
            QStringLiteral("[Hosts]\nTrueApi=127.0.0.1:%1\nExtraCA=%2\n").arg(server.Port()).arg(TestCaPemPath()));
        WebRequest r;
        r.path = QStringLiteral("/api/v3/true-api/dispenser/results/1/file");
        r.replyFile = file;
        r.maxReplyBytes = cap;
        r.timeoutMs = 20000;
        return SendRequest(r);
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        // The marker tells an absent file from an empty one, which is a valid result here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

TEST_F(ReplyFileTest, AWholeReplyReplacesTheFileAndAnyOtherLeavesIt)
{
    const QByteArray big(3 << 20, 'z');
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 3; ++i)
        chunked += "4\r\nabcd\r\n";
    chunked += "0\r\n\r\n";
    // The cap is inclusive: the chunked body has 3 times 4 bytes and passes a cap of 12, while
    // 1000 bytes fail a cap of 999. Status 0 means no usable reply. The last row sends headers
    // only and keeps the connection open, so the announced length is all there is to judge by.
    const struct {
        const char *name;
        QByteArray reply;
        bool close;
        qint64 cap;
        int status;
        QByteArray file; // what the file holds afterwards
        QByteArray body; // what the reply holds in memory
    } cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(big.size()) + "\r\n\r\n" + big, false,
         big.size(), 200, big, ""},
        {"chunked", chunked, false, 12, 200, "abcdabcdabcd", ""},
        {"to the connection's end", "HTTP/1.1 200 OK\r\n\r\nto the end", true, 100, 200, "to the end", ""},
        {"empty", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, 100, 200, "", ""},
        {"refused", "HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\n\r\n{\"e\":1}", false, 100, 404, "old",
         "{\"e\":1}"},
        {"cut off", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, 100, 0, "old", ""},
        {"past the cap", "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(1000, 'b'), true, 999, 0, "old", ""},
        {"announced past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", false, 999, 0, "old", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that the listing at the end can demand exactly one file.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("file-1.zip"));
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closing flushes the old content to disk before the request may replace the file.
        old.close();
        RawServer server(c.reply, false, c.close);
        const WebReply reply = Fetch(server, file, c.cap);
        EXPECT_EQ(reply.status, c.status) << reply.failureText.toStdString();
        EXPECT_EQ(reply.savedToFile, c.status == 200);
        EXPECT_EQ(Read(file), c.file);
        EXPECT_EQ(reply.body, c.body);
        // No temporary stays behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("file-1.zip")});
    }
}

TEST_F(ReplyFileTest, AFileThatCannotBeWrittenIsNoReply)
{
    // The reply itself is complete and valid, so the failure can come only from saving it. The
    // status must then be 0 and not 200, or a caller that looks at the status alone would take the
    // file as saved.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", false, false);
    const WebReply reply = Fetch(server, QStringLiteral("/nonexistent-folder/x/file.zip"));
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.failure, WebFailure::NotSaved);
    EXPECT_FALSE(reply.savedToFile);
}
