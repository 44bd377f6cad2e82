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
    // Incoming documents, the downloads of either direction, the acceptance events, the lists.
    IncomingContent, // GET  /api/v1/incoming-documents/<id>/content
    IncomingPrint,   // GET  /api/v1/incoming-documents/<id>/print
    IncomingArchive, // GET  /api/v1/incoming-documents/<id>             Accept:application/zip
    OutgoingArchive, // GET  /api/v1/outgoing-documents/<id>             Accept:application/zip
    FixedEvent,      // GET  /api/v1/incoming-documents/<id>/events/113006
    EventCreation,   // POST /api/v1/incoming-documents/<id>/events
    EventContent,    // GET  /api/v1/incoming-documents/<id>/events/<ev>/content
    EventSignature,  // POST /api/v1/incoming-documents/<id>/events/<ev>/signature
    IncomingList,    // GET  /api/v1/incoming-documents?limit=&offset=0&created_from=&created_to=
    IncomingLatest,  // GET  /api/v1/incoming-documents?limit=20&offset=0
    OutgoingList,    // GET  /api/v1/outgoing-documents?limit=&created_from=&created_to=
};

// The boundary of the upload's multipart body, as its content type names it.
extern const char kEdoLiteBoundary[];

// The request of a call; id (and the event id) go into the path as one percent-encoded
// segment each (the calls take only ids of the service's form). Logged while the
// exchange-log switch is on; the caller narrows that where a call logs less.
WebRequest EdoLiteRequest(EdoLiteCall call, const QString &id = QString(), const QString &eventId = QString());

// The request of a list: count as the journal holds it (percent-encoded, so it stays one
// value), from and to in unix seconds. IncomingLatest takes none of them.
WebRequest EdoLiteListRequest(EdoLiteCall call, const QString &count = QString(), qint64 from = 0, qint64 to = 0);
