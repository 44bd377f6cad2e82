#pragma once
#include "services/service_hosts.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// One HTTPS request to a web service of the program: every request goes
// through SendRequest.
struct WebRequest {
    Service service = Service::TrueApi;
    QString method = QStringLiteral("GET"); // GET POST DELETE PUT
    QString path;                           // "/api/v3/..."
    QString query;                          // "" or "?a=b", already percent-encoded
    // A page outside the services (a product page a reply names): its whole "https://"
    // address, sent instead of the service's host, path and query.
    QString url;
    QString contentType = QStringLiteral("application/json; charset=UTF-8"); // empty: none sent
    // false: a request without a body sends no Content-Type at all (the log still names the type).
    bool typeWithoutBody = true;
    QList<QPair<QString, QString>> headers; // added header lines, in order
    QByteArray body;                        // bytes as sent
    int keepAlive = 300;                    // seconds, sent as "Keep-Alive" while keep-alive is on
    bool keepAliveOn = true;                // off: "Connection: close"
    enum class Log { Never, WhileSwitchOn, WhenFileExists } log = Log::WhileSwitchOn;
    bool logRequest = true;  // false: the log policy writes only the reply
    QStringList logLines;    // request entry lines after "Connection: keep-alive", before "Headers: "
    QString logAfterHeaders; // appended as it stands right after the header list
    int timeoutMs = 90000;   // transfer time-out: no data for this long ends the request
    // The whole exchange ends after this long whatever comes in, so a server
    // trickling bytes can't hold the window.
    int deadlineMs = 5 * 60 * 1000;
    // A longer reply body is refused: above the largest any reader takes (status
    // replies of ~50 MB, code downloads). An endpoint that fetches more raises it.
    qint64 maxReplyBytes = qint64(64) << 20;
    // Non-empty: the body of a 200 reply streams into this file instead of memory (a
    // temporary beside it, renamed when the reply is whole, so a broken transfer leaves
    // neither half a file nor the old one touched); maxReplyBytes caps the file. The
    // body of any other status is read into memory as usual, under the usual cap.
    QString replyFile;
};

// Why a request got no reply (status 0).
enum class WebFailure {
    None,
    NoConnection, // refused, unreachable, name not resolved
    Tls,          // handshake failed or the peer's certificate was not accepted
    TimedOut,     // no data for timeoutMs, or past deadlineMs
    CutOff,       // the connection broke off before the reply was complete
    TooLarge,     // the reply's body or header lines went past their limit
    NotSaved,     // the reply file could not be written
    BadReply,     // the bytes were not an HTTP reply
    Other,
};

struct WebReply {
    int status = 0;     // HTTP status; 0: no reply, see failure
    QString text;       // the body decoded from UTF-8
    QByteArray body;    // the body as received
    QString headerText; // status line and header lines, each followed by CR LF
    WebFailure failure = WebFailure::None;
    QString failureText;      // the transfer's own account of the failure, for the program log
    bool savedToFile = false; // the body went into the request's replyFile
    bool ok() const { return status >= 200 && status < 300; }
};

// Sends the request and waits for its reply while the event loop runs on
// without user input. The exchange is written to the exchange log as the
// request's log policy says; when the request entry can't be written the
// request is not sent and the error (std::runtime_error) goes to the caller, as does SignInNeeded (token_guard.h).
// TLS peers are verified against the system CAs and [Hosts] ExtraCA, by the
// names in the certificate's subjectAltName only; no proxy, no redirect is
// followed, HTTP/1.1, a connection of its own closed afterwards (the TLS session
// of an earlier connection to the same host is resumed while ExtraCA stays as it
// was). A request without a reply writes its cause to the program log.
WebReply SendRequest(const WebRequest &r);

// received, total (-1: not known) bytes of the reply body so far.
using WebProgress = std::function<void(qint64 received, qint64 total)>;

// The same exchange for a worker thread: it blocks the calling thread, logs
// nothing to the exchange log and leaves WebBusy alone. progress is called on
// the calling thread as the body comes in.
WebReply SendRequestOnWorker(const WebRequest &r, const WebProgress &progress = {});

// True while a request waits for its reply: timers and activation handlers
// that would send requests of their own skip their turn.
bool WebBusy();

// The address the request goes to: url when set, else "https://" + host + path + query.
QString RequestUrl(const WebRequest &r);

// The Russian text of a national-system HTTP status, for messages.
QString TrueApiStatusText(int status);
