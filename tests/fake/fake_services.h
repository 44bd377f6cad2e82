#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

struct TestCertificate;

// A scripted HTTPS web service on 127.0.0.1 (ephemeral port) for tests. It
// runs on its own threads from construction to destruction; each test says
// what it answers and then checks what it received.
//
// Paths are compared as they came on the wire (percent-encoding kept, query
// cut off). A pattern ending in "*" matches every path with that prefix; an
// exact pattern beats a prefix one, a longer prefix a shorter one.
class FakeService
{
public:
    struct Request {
        QString method;
        QString path;
        QString query;                  // raw, without '?'
        QMap<QString, QString> headers; // names lower-cased; repeated ones joined by ", "
        QByteArray body;
    };

    struct Reply {
        int status = 200;
        QByteArray body{};
        QString contentType = QStringLiteral("application/json; charset=UTF-8"); // empty: no Content-Type
        QList<QPair<QString, QString>> headers{};
        // A service that went away: the connection closes without a reply.
        bool noReply = false;
    };

    using Handler = std::function<Reply(const Request &)>;

    // trusted: the certificate issued by the test CA; otherwise a self-signed one.
    explicit FakeService(bool trusted = true);
    // A server that shows this certificate (and its key).
    explicit FakeService(const TestCertificate &certificate);
    ~FakeService();
    FakeService(const FakeService &) = delete;
    FakeService &operator=(const FakeService &) = delete;

    int Port() const;
    QString BaseUrl() const; // "https://127.0.0.1:<port>"
    QString Host() const;    // "127.0.0.1:<port>"

    // The same reply every time.
    void Answer(const QString &method, const QString &path, const Reply &reply);
    // Queued replies, one use each, given before the permanent one.
    void AnswerOnce(const QString &method, const QString &path, const Reply &reply);
    // A reply computed per request, called on a server thread.
    void Handle(const QString &method, const QString &path, Handler handler);

    // Every request in arrival order, unanswered ones (404) included. A
    // request is recorded before its reply leaves.
    QList<Request> Received() const;
    QList<Request> Received(const QString &method, const QString &path) const;

    // Forgets received requests and all answers.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
