/*
 * Builds EDO lite requests from a table. A call selects its row, the ids are put into the row's
 * path template, and the common service, time-out, logging and authorisation are added. List
 * requests start from the same builder and then gain a query string. Nothing is sent here: the
 * caller gets a WebRequest to complete, for instance with a body, and to pass on.
 */
#include "services/edo_request.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"

#include <iterator>

// The same text stands in the content type of the UploadOutgoing row. Change both together, or the
// receiver can't split the multipart body into its parts.
const char kEdoLiteBoundary[] = "----WebKitFormBoundary7MA4YWxkTrZu0gW";

namespace {

// One row of the table. The strings are literals, so a row owns nothing and can be copied freely.
struct EdoLiteEndpoint {
    EdoLiteCall call;
    const char *method;
    const char *path; // "%1" stands for the id, "%2" for the event id
    // Set for GET rows too, although those calls carry no body of their own here.
    const char *contentType;
    const char *extraName; // nullptr: no extra header line
    const char *extraValue;
};

// Rows are found by their call, not by position, so their order is free except for the first,
// which EndpointOf falls back on. A new EdoLiteCall needs a row here.
const EdoLiteEndpoint kEdoLiteEndpoints[] = {
    {EdoLiteCall::UploadOutgoing, "POST", "/api/v1/outgoing-documents",
     "multipart/form-data; boundary=----WebKitFormBoundary7MA4YWxkTrZu0gW", nullptr, nullptr},
    {EdoLiteCall::OutgoingContent, "GET", "/api/v1/outgoing-documents/%1/content", "application/json; charset=UTF-8",
     nullptr, nullptr},
    {EdoLiteCall::OutgoingSignature, "POST", "/api/v1/outgoing-documents/%1/signature", "text/plain",
     "Content-encoding", "base64"},
    {EdoLiteCall::OutgoingPrint, "GET", "/api/v1/outgoing-documents/%1/print", "application/pdf", nullptr, nullptr},
    {EdoLiteCall::IncomingContent, "GET", "/api/v1/incoming-documents/%1/content", "application/json; charset=UTF-8",
     nullptr, nullptr},
    {EdoLiteCall::IncomingPrint, "GET", "/api/v1/incoming-documents/%1/print", "application/pdf", nullptr, nullptr},
    {EdoLiteCall::IncomingArchive, "GET", "/api/v1/incoming-documents/%1", "application/json; charset=UTF-8", "Accept",
     "application/zip"},
    {EdoLiteCall::OutgoingArchive, "GET", "/api/v1/outgoing-documents/%1", "application/json; charset=UTF-8", "Accept",
     "application/zip"},
    {EdoLiteCall::FixedEvent, "GET", "/api/v1/incoming-documents/%1/events/113006", "application/json; charset=UTF-8",
     nullptr, nullptr},
    {EdoLiteCall::EventCreation, "POST", "/api/v1/incoming-documents/%1/events", "application/json; charset=UTF-8",
     nullptr, nullptr},
    {EdoLiteCall::EventContent, "GET", "/api/v1/incoming-documents/%1/events/%2/content",
     "application/json; charset=UTF-8", nullptr, nullptr},
    {EdoLiteCall::EventSignature, "POST", "/api/v1/incoming-documents/%1/events/%2/signature", "text/plain",
     "Content-encoding", "base64"},
    {EdoLiteCall::IncomingList, "GET", "/api/v1/incoming-documents", "application/json; charset=UTF-8", nullptr,
     nullptr},
    {EdoLiteCall::IncomingLatest, "GET", "/api/v1/incoming-documents", "application/json; charset=UTF-8", nullptr,
     nullptr},
    {EdoLiteCall::OutgoingList, "GET", "/api/v1/outgoing-documents", "application/json; charset=UTF-8", nullptr,
     nullptr},
};

// The reference leads into the static table and stays valid. A call without a row gets the first
// one, the upload.
const EdoLiteEndpoint &EndpointOf(EdoLiteCall call)
{
    for (const EdoLiteEndpoint &e : kEdoLiteEndpoints)
        if (e.call == call)
            return e;
    return *std::begin(kEdoLiteEndpoints);
}

// The path with the ids put in, in one pass: an encoded id ("a%2Fb") is never read as a
// place of the template again.
QString EdoLitePath(const char *pattern, const QString &id, const QString &eventId)
{
    const QString from = QString::fromLatin1(pattern);
    QString path;
    for (qsizetype i = 0; i < from.size(); ++i) {
        // Only "%1" and "%2" are places; any other "%" is copied as it is. The length check keeps
        // a "%" at the very end from reading past the template.
        if (from[i] == QLatin1Char('%') && i + 1 < from.size()
            && (from[i + 1] == QLatin1Char('1') || from[i + 1] == QLatin1Char('2'))) {
            path += PercentEncoded(from[i + 1] == QLatin1Char('1') ? id : eventId);
            // Steps over the digit, which would otherwise be copied after the id.
            ++i;
        } else {
            path += from[i];
        }
    }
    return path;
}

} // namespace

WebRequest EdoLiteRequest(EdoLiteCall call, const QString &id, const QString &eventId)
{
    const EdoLiteEndpoint &e = EndpointOf(call);
    WebRequest r;
    r.service = Service::EdoLite;
    r.method = QString::fromLatin1(e.method);
    r.path = EdoLitePath(e.path, id, eventId);
    r.contentType = QString::fromLatin1(e.contentType);
    r.keepAlive = 300;
    r.log = WebRequest::Log::WhileSwitchOn;
    r.headers = {BearerAuthorization()};
    // Appended after the authorisation, so a row adds to the common headers and doesn't replace
    // them.
    if (e.extraName)
        r.headers.append({QString::fromLatin1(e.extraName), QString::fromLatin1(e.extraValue)});
    return r;
}

WebRequest EdoLiteListRequest(EdoLiteCall call, const QString &count, qint64 from, qint64 to)
{
    // The list rows have no places for ids in their paths, so the empty defaults do.
    WebRequest r = EdoLiteRequest(call);
    const QString period =
        QStringLiteral("&created_from=") + QString::number(from) + QStringLiteral("&created_to=") + QString::number(to);
    switch (call) {
    case EdoLiteCall::IncomingList:
        // Count "50", from 100 and to 200 give
        // "?limit=50&offset=0&created_from=100&created_to=200".
        r.query = QStringLiteral("?limit=") + PercentEncoded(count) + QStringLiteral("&offset=0") + period;
        break;
    // Same path as IncomingList; only this fixed query tells the two apart.
    case EdoLiteCall::IncomingLatest: r.query = QStringLiteral("?limit=20&offset=0"); break;
    case EdoLiteCall::OutgoingList: r.query = QStringLiteral("?limit=") + PercentEncoded(count) + period; break;
    // Any other call keeps the query that EdoLiteRequest left.
    default: break;
    }
    return r;
}
