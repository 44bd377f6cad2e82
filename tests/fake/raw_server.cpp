/*
 * Runs a TLS listener on its own thread and writes fixed bytes back, at most once per connection,
 * when enough of the request has come in. The constructor starts the thread and builds the server
 * there through m_anchor, an object that lives in that thread. Serve then counts a connection's
 * request bytes and hands over to Answer for the write. The destructor deletes the server in its
 * thread before it stops the thread.
 */
#include "fake/raw_server.h"

#include "fake/test_ca.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTimer>

struct RawServer::Connection {
    QByteArray head;
    qint64 length = 0;
    qint64 bodyBytes = -1; // -1: header lines not in yet
    bool answered = false;
};

RawServer::RawServer(QByteArray reply, bool early, bool closeAfter)
    : RawServer(std::move(reply), Options{early, closeAfter, 0, nullptr})
{
}

RawServer::RawServer(QByteArray reply, const Options &options)
    : m_reply(std::move(reply)),
      m_options(options),
      m_anchor(new QObject)
{
    const TestCertificate &cert = options.certificate ? *options.certificate : TestCa::Instance().Server();
    // The PEM bytes are copied on the calling thread, so the lambda needs nothing of the
    // certificate object itself.
    const QByteArray certPem = cert.CertPem();
    const QByteArray keyPem = cert.KeyPem();
    m_thread.start();
    m_anchor->moveToThread(&m_thread);
    // Blocks until the lambda has run, so m_port is set before the constructor returns and Port()
    // needs no lock.
    QMetaObject::invokeMethod(
        m_anchor,
        [this, certPem, keyPem] {
            m_server = new QSslServer;
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(QSslCertificate(certPem));
            tls.setPrivateKey(QSslKey(keyPem, QSsl::Rsa));
            m_server->setSslConfiguration(tls);
            QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_server, [this] {
                while (QTcpSocket *socket = m_server->nextPendingConnection())
                    Serve(socket);
            });
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

RawServer::~RawServer()
{
    // The server has to go in its own thread while the event loop still runs; after quit() a
    // blocking call would have no loop to serve it. m_anchor can be deleted from here only once
    // wait() has returned.
    QMetaObject::invokeMethod(
        m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_anchor;
}

void RawServer::Serve(QTcpSocket *socket)
{
    auto *c = new Connection;
    // Tied to the socket's destruction, not to the disconnect, because the readyRead lambda uses c
    // for as long as the socket exists.
    QObject::connect(socket, &QObject::destroyed, [c] { delete c; });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, c] {
        const QByteArray bytes = socket->readAll();
        if (c->bodyBytes < 0) {
            c->head += bytes;
            // The header lines may arrive in pieces, so the search covers everything gathered so
            // far.
            const qsizetype end = c->head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Bytes after the blank line already belong to the body: 50 bytes with the blank line
            // found at 40 give 50 - 40 - 4 = 6.
            c->bodyBytes = c->head.size() - end - 4;
            // Splitting at '\n' leaves a '\r' on the line, which trimmed() removes. Without this
            // header length stays 0, so the answer goes out as soon as the header lines are in.
            for (const QByteArray &line : c->head.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    c->length = line.mid(15).trimmed().toLongLong();
        } else {
            c->bodyBytes += bytes.size();
        }
        m_bodyBytes = c->bodyBytes;
        // The answered flag stops later body bytes from starting a second reply, while they are
        // still read and counted above.
        if (c->answered || (!m_options.early && c->bodyBytes < c->length))
            return;
        c->answered = true;
        Answer(socket);
    });
}

void RawServer::Answer(QTcpSocket *socket)
{
    if (m_options.trickleMs <= 0) {
        socket->write(m_reply);
        if (m_options.closeAfter)
            socket->disconnectFromHost();
        return;
    }
    auto *timer = new QTimer(socket); // goes with the socket
    auto *sent = new qsizetype(0);
    QObject::connect(timer, &QObject::destroyed, [sent] { delete sent; });
    QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent] {
        // Checked before and after the write, so an empty reply sends nothing and the first tick
        // already stops the timer.
        if (*sent < m_reply.size())
            socket->write(m_reply.mid((*sent)++, 1));
        if (*sent == m_reply.size()) {
            timer->stop();
            if (m_options.closeAfter)
                socket->disconnectFromHost();
        }
    });
    timer->start(m_options.trickleMs);
}
