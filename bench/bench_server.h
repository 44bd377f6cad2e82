#pragma once
// An HTTPS server on 127.0.0.1 for the benchmarks that send to a national-system
// service. It runs on a thread of its own, as a remote server would, so the window
// thread only sends; each request is read whole and answered once, then closed.
#include "fake/test_ca.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <utility>

struct BenchReply {
    QByteArray status; // "200 OK"
    QByteArray contentType;
    QByteArray body;
};

class BenchTlsServer
{
public:
    // Called on the server's thread with the body of each request.
    using Handler = std::function<BenchReply(QByteArrayView body)>;

    explicit BenchTlsServer(Handler handler) : m_handler(std::move(handler)) { }
    ~BenchTlsServer()
    {
        if (m_thread.isRunning()) {
            QMetaObject::invokeMethod(
                m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
            m_thread.quit();
            m_thread.wait();
        }
        delete m_anchor;
    }
    BenchTlsServer(const BenchTlsServer &) = delete;
    BenchTlsServer &operator=(const BenchTlsServer &) = delete;

    // Listens with the certificate (one the settings' CA has issued for 127.0.0.1).
    bool Start(const TestCertificate &certificate)
    {
        m_thread.start();
        m_anchor->moveToThread(&m_thread);
        bool ok = false;
        QMetaObject::invokeMethod(
            m_anchor,
            [&] {
                m_server = new QSslServer;
                QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                tls.setLocalCertificate(QSslCertificate(certificate.CertPem()));
                tls.setPrivateKey(QSslKey(certificate.KeyPem(), QSsl::Rsa));
                m_server->setSslConfiguration(tls);
                QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_server, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        Serve(socket);
                });
                ok = m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }
    quint16 Port() const { return m_port; }

private:
    void Serve(QTcpSocket *socket)
    {
        auto *buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype head = buffer->indexOf("\r\n\r\n");
            if (head < 0)
                return;
            qint64 length = 0;
            for (const QByteArray &line : buffer->left(head).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() - head - 4 < length) {
                // A body of megabytes comes in many reads: grow the buffer once.
                buffer->reserve(head + 4 + length);
                return;
            }
            const BenchReply reply = m_handler(QByteArrayView(*buffer).sliced(head + 4, length));
            socket->write("HTTP/1.1 " + reply.status + "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: "
                          + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
            buffer->clear();
            socket->disconnectFromHost();
        });
    }

    Handler m_handler;
    QThread m_thread;
    QObject *m_anchor = new QObject;
    QSslServer *m_server = nullptr;
    quint16 m_port = 0;
};
