/*
 * Sends one HTTPS request and waits for its reply. SendRequest logs the request if the policy says
 * so, lets MakeRequest set headers, time-out and TLS and Start choose the verb, then runs a local
 * event loop until the reply has finished. A failed transport gives back the WebReply as it was
 * constructed, while an HTTP error comes back with its status and body. PrepareNetworkRequest
 * hands out the same prepared request without sending it. During the wait g_busy is above zero,
 * which WebBusy reports.
 */
#include "connection/web_request.h"

#include "connection/exchange_log.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>

namespace {

// A counter and not a flag: the local event loop can run code that starts a second request before
// the first has ended.
int g_busy = 0;

const QString kCrLf = QStringLiteral("\r\n");

// Counting by scope keeps the number right on the early return of SendRequest as well.
struct BusyGuard {
    BusyGuard() { ++g_busy; }
    ~BusyGuard() { --g_busy; }
};

// Evaluated anew at each call. SendRequest asks before and after the exchange, so a switch changed
// during the wait affects the reply's part of the log.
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
    // FixedString takes the path literally, so a "*" or "[" in a folder name is no wildcard. A
    // file that yields no certificate leaves the system list as it is.
    all += QSslCertificate::fromPath(extraFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    return all;
}

QNetworkRequest MakeRequest(const WebRequest &r, const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is not followed; the caller gets the 3xx status and its headers.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A transfer that stalls for this long is aborted. The reply then finishes with an error,
    // which ends the wait in SendRequest.
    request.setTransferTimeout(r.timeoutMs);
    if (!r.contentType.isEmpty())
        request.setRawHeader("Content-Type", r.contentType.toUtf8());
    if (r.keepAliveOn) {
        request.setRawHeader("Connection", "keep-alive");
        if (r.keepAlive > 0)
            request.setRawHeader("Keep-Alive", QByteArray::number(r.keepAlive));
    } else {
        request.setRawHeader("Connection", "close");
    }
    // Set last, so a header of the caller replaces one of the same name set above. Of repeated
    // names in the list the last one wins.
    for (const auto &[name, value] : r.headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());

    const QString extraCa = ExtraCaFile();
    if (!extraCa.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(TrustedCas(extraCa));
        request.setSslConfiguration(tls);
    }
    return request;
}

QNetworkReply *Start(QNetworkAccessManager &nam, const QNetworkRequest &request, const WebRequest &r)
{
    const QString method = r.method.toUpper();
    // A GET or DELETE with a body falls through to sendCustomRequest, because the calls used for
    // them here send none.
    if (method == QLatin1String("GET") && r.body.isEmpty())
        return nam.get(request);
    if (method == QLatin1String("POST"))
        return nam.post(request, r.body);
    if (method == QLatin1String("PUT"))
        return nam.put(request, r.body);
    if (method == QLatin1String("DELETE") && r.body.isEmpty())
        return nam.deleteResource(request);
    return nam.sendCustomRequest(request, method.toLatin1(), r.body);
}

// Errors of the transport itself (connection, name, TLS, time-out): no reply to speak of.
bool TransportFailed(const QNetworkReply &reply)
{
    const int error = reply.error();
    // Qt numbers its network-layer errors from 1 to 99. A 404 is reported as 203, so it counts as
    // a reply and its body reaches the caller.
    return error > 0 && error < 100;
}

QString ReplyHeaderText(const QNetworkReply &reply, int status)
{
    QString text = QStringLiteral("HTTP/1.1 ") + QString::number(status);
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + reason;
    text += kCrLf;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        text += QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value) + kCrLf;
    return text;
}

} // namespace

// The verb, the body and the logging are not part of the result; whoever sends the request has to
// see to them.
QNetworkRequest PrepareNetworkRequest(const WebRequest &r)
{
    return MakeRequest(r, QStringLiteral("https://") + ServiceHost(r.service) + r.path + r.query);
}

// Blocks its caller until the reply is finished, yet timers and other events that are not user
// input still run. Callers must expect their own code to be entered again meanwhile.
WebReply SendRequest(const WebRequest &r)
{
    const QString url = QStringLiteral("https://") + ServiceHost(r.service) + r.path + r.query;
    if (LogNow(r.log))
        printlog(RequestLogText(r, url), true);

    const QNetworkRequest request = MakeRequest(r, url);
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    WebReply result;
    {
        BusyGuard busy;
        std::unique_ptr<QNetworkReply> reply(Start(nam, request, r));
        // The finished signal of a reply that is already done will not come again, so entering the
        // loop then would wait forever.
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || TransportFailed(*reply))
            return result;
        result.status = status.toInt();
        result.body = reply->readAll();
        // The raw bytes stay in body, since decoding replaces invalid UTF-8 and can't be undone.
        result.text = QString::fromUtf8(result.body);
        result.headerText = ReplyHeaderText(*reply, result.status);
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

// A status not listed, 200 included, gets the default text, so this is meant for replies already
// known to have failed.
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
