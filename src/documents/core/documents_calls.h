#pragma once
#include "connection/core/document_info_call.h"

#include <QString>

// True API calls of the document pages that are not documents: one function per request,
// no window. The pages show what comes back.

namespace documents {

// The outcome of one call: the HTTP status (0 when no reply came; the text is then empty).
struct CallReply {
    int status = 0;
    QString text;
};

// POST /api/v3/true-api/warehouse/balance with the bearer token and no body: the
// participant's balances on the virtual warehouse.
CallReply PostWarehouseBalance();

// The document's or receipt's information (connection/core/document_info_call.h).
using ::GetDocInfoTrueApi;

} // namespace documents
