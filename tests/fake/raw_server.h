#pragma once
#include <QByteArray>
#include <QThread>

#include <atomic>

class QObject;
class QSslServer;
class QTcpSocket;
struct TestCertificate;

// A TLS server on 127.0.0.1 (ephemeral port) that answers every request with
// the same bytes as they stand, for replies no well-behaved service sends:
// broken framing, garbage, replies cut short or trickled. It runs on a thread
// of its own from construction to destruction and reads on until the client
// goes, as servers do.
class RawServer
{
public:
    struct Options {
        bool early = false;      // answer right after the request's header lines, not after its body
        bool closeAfter = false; // close once the bytes are out
        int trickleMs = 0;       // > 0: send one byte every trickleMs
        const TestCertificate *certificate = nullptr; // null: the test CA's server certificate
    };

    RawServer(QByteArray reply, const Options &options);
    RawServer(QByteArray reply, bool early, bool closeAfter);
    ~RawServer();
    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    int Port() const { return m_port; }
    // Body bytes of the last request read so far.
    qint64 BodyBytesRead() const { return m_bodyBytes; }

private:
    struct Connection;
    void Serve(QTcpSocket *socket);
    void Answer(QTcpSocket *socket);

    const QByteArray m_reply;
    const Options m_options;
    QThread m_thread;
    QObject *m_anchor;
    QSslServer *m_server = nullptr;
    int m_port = 0;
    std::atomic<qint64> m_bodyBytes{0};
};
