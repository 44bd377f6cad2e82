/*
 * Requests the warehouse balance and reduces the web reply to status and text.
 */
#include "documents/core/documents_calls.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"

namespace documents {

CallReply PostWarehouseBalance()
{
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/warehouse/balance"));
    r.contentType.clear();
    const WebReply got = SendRequest(r);
    CallReply reply;
    reply.status = got.status;
    // With status 0 any text in the web reply is dropped.
    if (got.status != 0)
        reply.text = got.text;
    return reply;
}

} // namespace documents
