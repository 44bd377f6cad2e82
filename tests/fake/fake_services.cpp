#include "fake/fake_services.h"
#include "fake/test_ca.h"

#include <httplib.h>

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

QString FromStd(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// httplib passes the peer's addresses as pseudo headers.
bool IsPseudoHeader(const std::string &name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// How well a pattern matches a path: -1 not at all; an exact match beats any prefix.
qsizetype Specificity(const QString &pattern, const QString &path)
{
    if (pattern.endsWith(QLatin1Char('*'))) {
        const QStringView prefix = QStringView(pattern).chopped(1);
        return path.startsWith(prefix) ? prefix.size() : -1;
    }
    return pattern == path ? std::numeric_limits<qsizetype>::max() : -1;
}

// The server's open connections. httplib's stop() only closes the listening
// socket and then waits for every worker, and a worker waits out its client's
// silence (read and keep-alive time-outs, 5 s each). Cutting the connections
// ends those waits at once. A socket joins when its TLS handshake starts and
// leaves when its SSL object is freed, which httplib does before closing the
// socket, so a socket number in the set is never one reused by someone else.
class Connections
{
public:
    void Attach(SSL_CTX *ctx)
    {
        SSL_CTX_set_ex_data(ctx, CtxIndex(), this);
        SSL_CTX_set_info_callback(ctx, &Connections::OnInfo);
    }

    // The connection whose peer is at this port (this program's own client on 127.0.0.1).
    void Cut(int peerPort)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_open) {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) != 0 || peer.ss_family != AF_INET)
                continue;
            if (ntohs(reinterpret_cast<const sockaddr_in &>(peer).sin_port) == peerPort)
                ::shutdown(fd, SHUT_RDWR);
        }
    }

    void CutAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        for (int fd : m_open)
            ::shutdown(fd, SHUT_RDWR);
    }

private:
    struct Entry {
        Connections *owner;
        int fd;
    };

    static int CtxIndex()
    {
        static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }

    static int SslIndex()
    {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &Connections::OnFree);
        return index;
    }

    static void OnInfo(const SSL *ssl, int, int)
    {
        if (SSL_get_ex_data(ssl, SslIndex()))
            return;
        auto *owner = static_cast<Connections *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), CtxIndex()));
        const int fd = SSL_get_fd(ssl);
        if (!owner || fd < 0)
            return;
        SSL_set_ex_data(const_cast<SSL *>(ssl), SslIndex(), new Entry{owner, fd});
        std::lock_guard<std::mutex> lock(owner->m_mutex);
        owner->m_open.insert(fd);
        if (owner->m_stopping) // accepted just before the stop
            ::shutdown(fd, SHUT_RDWR);
    }

    static void OnFree(void *, void *ptr, CRYPTO_EX_DATA *, int, long, void *)
    {
        auto *entry = static_cast<Entry *>(ptr);
        if (!entry)
            return;
        {
            std::lock_guard<std::mutex> lock(entry->owner->m_mutex);
            entry->owner->m_open.erase(entry->fd);
        }
        delete entry;
    }

    std::mutex m_mutex;
    std::set<int> m_open;
    bool m_stopping = false;
};

} // namespace

struct FakeService::Impl {
    struct Route {
        QList<Reply> once;
        Handler permanent;
    };

    std::unique_ptr<httplib::SSLServer> server;
    Connections connections;
    std::thread thread;
    std::atomic<bool> loopEnded{false};
    int port = 0;

    mutable std::mutex mutex;
    QList<Request> received;
    std::map<std::pair<QString, QString>, Route> routes; // (method, pattern)

    void Serve(const httplib::Request &req, QByteArray body, httplib::Response &res);
};

namespace {

// The body of a request that may carry one, read straight into the bytes that
// get recorded: one allocation of the announced size instead of a growing
// string and a copy of it (an 11 MB document took ~100 ms to come in). False
// when it can't be read; httplib has then set the error status, and the
// request goes unrecorded as with a plain handler.
bool ReadBody(const httplib::Request &req, const httplib::ContentReader &reader, QByteArray &body)
{
    if (req.is_multipart_form_data()) {
        // httplib would hand over only the parsed parts; the fake records the bytes as they
        // came, so the type is hidden from the reader while the body is read.
        auto &headers = const_cast<httplib::Headers &>(req.headers);
        const auto type = headers.find("Content-Type");
        const std::string sent = type->second;
        type->second = "application/octet-stream";
        const bool read = ReadBody(req, reader, body);
        type->second = sent;
        return read;
    }
    constexpr uint64_t kMostReserved = 256u << 20;
    body.reserve(qsizetype(std::min(req.get_header_value<uint64_t>("Content-Length"), kMostReserved)));
    return reader([&body](const char *data, size_t size) {
        body.append(data, qsizetype(size));
        return true;
    });
}

} // namespace

void FakeService::Impl::Serve(const httplib::Request &req, QByteArray body, httplib::Response &res)
{
    Request r;
    r.method = FromStd(req.method);
    const std::string::size_type q = req.target.find('?');
    r.path = FromStd(req.target.substr(0, q));
    if (q != std::string::npos)
        r.query = FromStd(req.target.substr(q + 1));
    for (const auto &[name, value] : req.headers) {
        if (IsPseudoHeader(name))
            continue;
        const QString key = FromStd(name).toLower();
        auto it = r.headers.find(key);
        if (it == r.headers.end())
            r.headers.insert(key, FromStd(value));
        else
            *it += QStringLiteral(", ") + FromStd(value);
    }
    r.body = std::move(body);

    Reply reply{404, {}, {}, {}};
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.append(r);
        Route *best = nullptr;
        qsizetype bestScore = -1;
        for (auto &[key, route] : routes) {
            if (key.first != r.method || (route.once.isEmpty() && !route.permanent))
                continue;
            const qsizetype score = Specificity(key.second, r.path);
            if (score > bestScore) {
                best = &route;
                bestScore = score;
            }
        }
        if (best && !best->once.isEmpty())
            reply = best->once.takeFirst();
        else if (best)
            handler = best->permanent;
    }
    // Outside the lock: a handler may look at what was received.
    if (handler)
        reply = handler(r);

    if (reply.noReply) {
        connections.Cut(req.remote_port);
        return;
    }
    res.status = reply.status;
    for (const auto &[name, value] : reply.headers)
        res.set_header(name.toStdString(), value.toStdString());
    std::string content(reply.body.constData(), size_t(reply.body.size()));
    if (reply.contentType.isEmpty())
        res.body = std::move(content);
    else
        res.set_content(std::move(content), reply.contentType.toStdString().c_str());
}

FakeService::FakeService(bool trusted)
    : FakeService(trusted ? TestCa::Instance().Server() : TestCa::Instance().Untrusted())
{
}

FakeService::FakeService(const TestCertificate &cert) : d(std::make_unique<Impl>())
{
    d->server = std::make_unique<httplib::SSLServer>(cert.cert.get(), cert.key.get());
    if (!d->server->is_valid())
        throw std::runtime_error("fake service: TLS set-up failed");

    d->connections.Attach(d->server->ssl_context());
    // One request per connection: the server never closes an idle connection
    // under a client that is about to reuse it.
    d->server->set_keep_alive_max_count(1);
    // Replies leave in several writes; Nagle would hold each back for the peer's delayed ACK.
    d->server->set_tcp_nodelay(true);

    auto serve = [impl = d.get()](const httplib::Request &req, httplib::Response &res) {
        impl->Serve(req, QByteArray(req.body.data(), qsizetype(req.body.size())), res);
    };
    auto serveReading = [impl = d.get()](const httplib::Request &req, httplib::Response &res,
                                         const httplib::ContentReader &reader) {
        QByteArray body;
        if (ReadBody(req, reader, body))
            impl->Serve(req, std::move(body), res);
    };
    const std::string any = "[\\s\\S]*";
    d->server->Get(any, serve).Options(any, serve);
    d->server->Post(any, serveReading).Put(any, serveReading).Patch(any, serveReading).Delete(any, serveReading);

    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("fake service: no port on 127.0.0.1");
    // The socket already listens: connections made before the loop starts wait in the backlog.
    d->thread = std::thread([impl = d.get()] {
        impl->server->listen_after_bind();
        impl->loopEnded = true;
    });
}

FakeService::~FakeService()
{
    // stop() does nothing until the accept loop runs.
    while (!d->server->is_running() && !d->loopEnded)
        std::this_thread::yield();
    d->server->stop();
    d->connections.CutAll();
    d->thread.join();
}

int FakeService::Port() const
{
    return d->port;
}
QString FakeService::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(d->port);
}
QString FakeService::BaseUrl() const
{
    return QStringLiteral("https://") + Host();
}

void FakeService::Answer(const QString &method, const QString &path, const Reply &reply)
{
    Handle(method, path, [reply](const Request &) { return reply; });
}

void FakeService::AnswerOnce(const QString &method, const QString &path, const Reply &reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[{method, path}].once.append(reply);
}

void FakeService::Handle(const QString &method, const QString &path, Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[{method, path}].permanent = std::move(handler);
}

QList<FakeService::Request> FakeService::Received() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->received;
}

QList<FakeService::Request> FakeService::Received(const QString &method, const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    QList<Request> out;
    for (const Request &r : d->received)
        if (r.method == method && Specificity(path, r.path) >= 0)
            out.append(r);
    return out;
}

void FakeService::Clear()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->received.clear();
    d->routes.clear();
}
