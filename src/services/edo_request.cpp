#include "services/edo_request.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"

#include <iterator>

const char kEdoLiteBoundary[] = "----WebKitFormBoundary7MA4YWxkTrZu0gW";

namespace {

struct EdoLiteEndpoint {
    EdoLiteCall call;
    const char *method;
    const char *path; // "%1" stands for the id
    const char *contentType;
    const char *extraName; // nullptr: no extra header line
    const char *extraValue;
};

const EdoLiteEndpoint kEdoLiteEndpoints[] = {
    {EdoLiteCall::UploadOutgoing, "POST", "/api/v1/outgoing-documents",
     "multipart/form-data; boundary=----WebKitFormBoundary7MA4YWxkTrZu0gW", nullptr, nullptr},
    {EdoLiteCall::OutgoingContent, "GET", "/api/v1/outgoing-documents/%1/content", "application/json; charset=UTF-8",
     nullptr, nullptr},
    {EdoLiteCall::OutgoingSignature, "POST", "/api/v1/outgoing-documents/%1/signature", "text/plain",
     "Content-encoding", "base64"},
    {EdoLiteCall::OutgoingPrint, "GET", "/api/v1/outgoing-documents/%1/print", "application/pdf", nullptr, nullptr},
};

const EdoLiteEndpoint &EndpointOf(EdoLiteCall call)
{
    for (const EdoLiteEndpoint &e : kEdoLiteEndpoints)
        if (e.call == call)
            return e;
    return *std::begin(kEdoLiteEndpoints);
}

} // namespace

WebRequest EdoLiteRequest(EdoLiteCall call, const QString &id)
{
    const EdoLiteEndpoint &e = EndpointOf(call);
    WebRequest r;
    r.service = Service::EdoLite;
    r.method = QString::fromLatin1(e.method);
    r.path = QString::fromLatin1(e.path);
    if (r.path.contains(QLatin1String("%1")))
        r.path = r.path.arg(PercentEncoded(id));
    r.contentType = QString::fromLatin1(e.contentType);
    r.keepAlive = 300;
    r.log = WebRequest::Log::WhileSwitchOn;
    r.headers = {BearerAuthorization()};
    if (e.extraName)
        r.headers.append({QString::fromLatin1(e.extraName), QString::fromLatin1(e.extraValue)});
    return r;
}
