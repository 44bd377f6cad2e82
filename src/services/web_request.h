#pragma once
#include "services/service_hosts.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QNetworkRequest;

// One HTTPS request to a web service of the program: every request goes
// through SendRequest.
struct WebRequest {
    Service service = Service::TrueApi;
    QString method = QStringLiteral("GET"); // GET POST DELETE PUT
    QString path;                           // "/api/v3/..."
    QString query;                          // "" or "?a=b", already percent-encoded
    QString contentType = QStringLiteral("application/json; charset=UTF-8"); // empty: none sent
    QList<QPair<QString, QString>> headers; // added header lines, in order
    QByteArray body;                        // bytes as sent
    int keepAlive = 300;                    // seconds, sent as "Keep-Alive" while keep-alive is on
    bool keepAliveOn = true;                // off: "Connection: close"
    enum class Log { Never, WhileSwitchOn, WhenFileExists } log = Log::WhileSwitchOn;
    QStringList logLines;    // request entry lines after "Connection: keep-alive", before "Headers: "
    QString logAfterHeaders; // appended as it stands right after the header list
    int timeoutMs = 90000;   // transfer time-out: no data for this long ends the request
};

struct WebReply {
    int status = 0;     // HTTP status; 0: no connection (refused, DNS, TLS, time-out)
    QString text;       // the body decoded from UTF-8
    QByteArray body;    // the body as received
    QString headerText; // status line and header lines, each followed by CR LF
    bool ok() const { return status >= 200 && status < 300; }
};

// Sends the request and waits for its reply while the event loop runs on
// without user input. The exchange is written to the exchange log as the
// request's log policy says; when the request entry can't be written the
// request is not sent and the error (std::runtime_error) goes to the caller.
// TLS peers are verified against the system CAs and [Hosts] ExtraCA; no proxy,
// no redirect is followed, HTTP/1.1 only.
WebReply SendRequest(const WebRequest &r);

// The request for r as Qt's network manager takes it, with the address, header
// lines and TLS trust SendRequest uses, for the one caller that downloads from a
// worker thread with a manager of its own (no proxy, no redirects followed,
// like SendRequest). Nothing is logged.
QNetworkRequest PrepareNetworkRequest(const WebRequest &r);

// True while a request waits for its reply: timers and activation handlers
// that would send requests of their own skip their turn.
bool WebBusy();

// The Russian text of a national-system HTTP status, for messages.
QString TrueApiStatusText(int status);
