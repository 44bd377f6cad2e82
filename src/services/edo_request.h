#pragma once
#include "services/web_request.h"

// Requests to EDO lite, built one way for every call: the service's host, the national
// system's token as the bearer, keep-alive time-out 300 s, the call's own content type
// and extra header line. The calls are data: one row per endpoint.

enum class EdoLiteCall {
    UploadOutgoing,    // POST /api/v1/outgoing-documents
    OutgoingContent,   // GET  /api/v1/outgoing-documents/<id>/content
    OutgoingSignature, // POST /api/v1/outgoing-documents/<id>/signature
    OutgoingPrint,     // GET  /api/v1/outgoing-documents/<id>/print
};

// The boundary of the upload's multipart body, as its content type names it.
extern const char kEdoLiteBoundary[];

// The request of a call; id goes into the path as one percent-encoded segment (the calls
// take only ids of the service's form). Logged while the exchange-log switch is on.
WebRequest EdoLiteRequest(EdoLiteCall call, const QString &id = QString());
