#include "services/web_request.h"

#include "services/exchange_log.h"
#include "services/http_reply_reader.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

int g_busy = 0;

const QString kCrLf = QStringLiteral("\r\n");

struct BusyGuard {
    BusyGuard() { ++g_busy; }
    ~BusyGuard() { --g_busy; }
};

bool LogNow(WebRequest::Log policy)
{
    switch (policy) {
    case WebRequest::Log::Never:
        return false;
    case WebRequest::Log::WhileSwitchOn:
        return ExchangeLogOn;
    case WebRequest::Log::WhenFileExists:
        return ExchangeLogFileExists();
    }
    return false;
}

QString RequestLogText(const WebRequest &r, const QString &url)
{
    QString text = QStringLiteral("Method: ") + r.method + kCrLf;
    text += QStringLiteral("Request: ") + url + kCrLf;
    text += QStringLiteral("Content-Type: ") + r.contentType + kCrLf;
    // The log always shows keep-alive, whatever is sent.
    text += QStringLiteral("Connection: keep-alive") + kCrLf;
    for (const QString &line : r.logLines)
        text += line + kCrLf;
    text += QStringLiteral("Headers: ");
    for (const auto &[name, value] : r.headers)
        text += name + QStringLiteral(": ") + value + kCrLf;
    text += r.logAfterHeaders;
    return text;
}

// The system CAs are read once; the extra file per request, as a setting may change.
QList<QSslCertificate> TrustedCas(const QString &extraFile)
{
    static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QList<QSslCertificate> all = system;
    all += QSslCertificate::fromPath(extraFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    return all;
}

using Field = QPair<QByteArray, QByteArray>;

// The request's own header lines: Content-Type, Connection and Keep-Alive, then
// its added lines; a later line replaces an earlier one of the same name.
QList<Field> HeaderFields(const WebRequest &r)
{
    QList<Field> fields;
    const auto set = [&fields](const QByteArray &name, const QByteArray &value) {
        fields.removeIf([&name](const Field &f) { return f.first.compare(name, Qt::CaseInsensitive) == 0; });
        fields.append(Field(name, value));
    };
    if (!r.contentType.isEmpty())
        set("Content-Type", r.contentType.toUtf8());
    if (r.keepAliveOn) {
        set("Connection", "keep-alive");
        if (r.keepAlive > 0)
            set("Keep-Alive", QByteArray::number(r.keepAlive));
    } else {
        set("Connection", "close");
    }
    for (const auto &[name, value] : r.headers)
        set(name.toUtf8(), value.toUtf8());
    return fields;
}

// Peers are verified against the system CAs plus [Hosts] ExtraCA.
QSslConfiguration TlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString extraCa = ExtraCaFile();
    if (!extraCa.isEmpty())
        tls.setCaCertificates(TrustedCas(extraCa));
    return tls;
}

QNetworkRequest MakeRequest(const WebRequest &r, const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(r.timeoutMs);
    for (const auto &[name, value] : HeaderFields(r))
        request.setRawHeader(name, value);
    request.setSslConfiguration(TlsConfiguration());
    return request;
}

// The request line and header lines as Qt's network manager would send them
// (its Host, Content-Length, Accept-Language and User-Agent added), except that
// no compressed reply is asked for: the reply body is taken as it comes.
QByteArray RequestHead(const WebRequest &r, const QUrl &url, const QByteArray &method)
{
    QList<Field> fields = HeaderFields(r);
    const auto has = [&fields](const char *name) {
        return std::any_of(fields.cbegin(), fields.cend(),
                           [name](const Field &f) { return f.first.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // GET and DELETE without a body go out bodiless; everything else carries one, maybe empty.
    const bool withBody = !r.body.isEmpty() || (method != "GET" && method != "DELETE");
    if (withBody && !has("content-length"))
        fields.append(Field("Content-Length", QByteArray::number(r.body.size())));
    if (method == "POST" && !has("content-type") && (!r.body.isEmpty() || url.hasQuery()))
        fields.append(Field("Content-Type", "application/x-www-form-urlencoded"));
    if (!has("accept-encoding"))
        fields.append(Field("Accept-Encoding", "identity"));
    if (!has("accept-language")) {
        const QString locale = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
        QString language = locale + QStringLiteral(",en,*");
        if (locale == QLatin1String("C"))
            language = QStringLiteral("en,*");
        else if (locale.startsWith(QLatin1String("en-")))
            language = locale + QStringLiteral(",*");
        fields.append(Field("Accept-Language", language.toLatin1()));
    }
    if (!has("user-agent"))
        fields.append(Field("User-Agent", "Mozilla/5.0"));
    if (!has("host")) {
        QByteArray host = QUrl::toAce(url.host());
        if (QHostAddress(url.host()).protocol() == QAbstractSocket::IPv6Protocol)
            host = '[' + url.host().toLatin1() + ']';
        if (url.port() != -1)
            host += ':' + QByteArray::number(url.port());
        fields.prepend(Field("Host", host));
    }

    QUrl target = url;
    QUrl::FormattingOptions format =
        QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment | QUrl::FullyEncoded;
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;

    QByteArray head = method + ' ' + target.toEncoded(format) + " HTTP/1.1\r\n";
    for (auto [name, value] : fields) {
        // A value from a reply (a token) must not start header lines of its own.
        name.replace('\r', ' ').replace('\n', ' ');
        value.replace('\r', ' ').replace('\n', ' ');
        head += name + ": " + value + "\r\n";
    }
    return head + "\r\n";
}

// The body leaves in pieces of this size, topped up while the socket holds
// less than two: big enough that an 11 MB upload is a few hundred writes,
// small enough that the TLS buffers stay small.
constexpr qint64 kUploadPiece = 64 * 1024;

// One exchange on a TLS connection of its own, driven by this thread's event
// loop (user input held back). The network manager is not used here: it hands
// an upload to its HTTP thread 16 KB per round trip between the threads,
// which made an 11 MB document take ~100 ms on loopback instead of ~20.
// False: no reply (refused, name, TLS, time-out, connection lost, unreadable reply).
bool Exchange(const WebRequest &r, const QUrl &url, HttpReplyReader &reply)
{
    const QByteArray method = r.method.toUpper().toLatin1();
    const QByteArray head = RequestHead(r, url, method);

    QSslSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    QSslConfiguration tls = TlsConfiguration();
    tls.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    socket.setSslConfiguration(tls);

    QEventLoop loop;
    QTimer idle; // no data either way for this long ends the exchange
    idle.setSingleShot(true);
    enum class End { Running, Complete, Failed } end = End::Running;
    const auto finish = [&](End how) {
        if (end != End::Running)
            return;
        end = how;
        loop.quit();
    };
    const auto progress = [&] {
        if (r.timeoutMs > 0)
            idle.start(r.timeoutMs);
    };

    bool sending = false; // the handshake's own writes must not start the body
    qint64 sent = 0;
    const auto feed = [&] {
        while (sending && sent < r.body.size()
               && socket.bytesToWrite() + socket.encryptedBytesToWrite() < 2 * kUploadPiece) {
            const qint64 piece = qMin(kUploadPiece, qint64(r.body.size()) - sent);
            socket.write(r.body.constData() + sent, piece);
            sent += piece;
        }
    };
    const auto read = [&](bool atEnd) {
        if (reply.Take(socket.readAll(), atEnd))
            finish(End::Complete);
        else if (reply.Failed() || atEnd)
            finish(End::Failed);
    };

    {
        QObject context; // goes before the socket: no handler runs while it closes
        QObject::connect(&idle, &QTimer::timeout, &context, [&] { finish(End::Failed); });
        QObject::connect(&socket, &QSslSocket::encrypted, &context, [&] {
            progress();
            socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
            socket.write(head);
            sending = true;
            feed();
        });
        QObject::connect(&socket, &QSslSocket::bytesWritten, &context, [&] {
            progress();
            feed();
        });
        QObject::connect(&socket, &QSslSocket::encryptedBytesWritten, &context, [&] {
            progress();
            feed();
        });
        QObject::connect(&socket, &QSslSocket::readyRead, &context, [&] {
            progress();
            read(false);
        });
        // A reply may be complete at the end, or already read before a write failed.
        QObject::connect(&socket, &QSslSocket::disconnected, &context, [&] { read(true); });
        QObject::connect(&socket, &QSslSocket::errorOccurred, &context,
                         [&](QAbstractSocket::SocketError error) {
                             if (error == QAbstractSocket::RemoteHostClosedError)
                                 read(true);
                             else
                                 finish(End::Failed);
                         });

        progress();
        socket.connectToHostEncrypted(url.host(), quint16(url.port(443)));
        if (end == End::Running)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.disconnectFromHost();
    return end == End::Complete;
}

} // namespace

QNetworkRequest PrepareNetworkRequest(const WebRequest &r)
{
    return MakeRequest(r, QStringLiteral("https://") + ServiceHost(r.service) + r.path + r.query);
}

WebReply SendRequest(const WebRequest &r)
{
    const QString url = QStringLiteral("https://") + ServiceHost(r.service) + r.path + r.query;
    if (LogNow(r.log))
        printlog(RequestLogText(r, url), true);

    WebReply result;
    {
        BusyGuard busy;
        HttpReplyReader reply(r.method.compare(QLatin1String("HEAD"), Qt::CaseInsensitive) == 0);
        if (!Exchange(r, QUrl(url), reply))
            return result;
        result.status = reply.status;
        result.body = std::move(reply.body);
        result.text = QString::fromUtf8(result.body);
        result.headerText = HttpReplyHeaderText(reply);
    }

    if (LogNow(r.log)) {
        printlog(result.headerText, false);
        printlog(result.text, false);
    }
    return result;
}

bool WebBusy()
{
    return g_busy > 0;
}

QString TrueApiStatusText(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Ошибка в параметрах запроса");
    case 401:
        return QStringLiteral("Не авторизован, в запросе отсутствует apikey/token");
    case 403:
        return QStringLiteral("Нет доступа к запрашиваемой информации");
    case 404:
        return QStringLiteral("Запрашиваемая информация не найдена");
    case 413:
        return QStringLiteral("Размер запроса превышает лимит");
    case 429:
        return QStringLiteral("Превышен лимит запросов к API");
    case 500:
        return QStringLiteral("Внутренняя ошибка сервера");
    case 501:
        return QStringLiteral("Метод не существует");
    case 503:
        return QStringLiteral("Сервис недоступен, техническое обслуживание");
    default:
        return QStringLiteral("Неизвестный ответ");
    }
}
