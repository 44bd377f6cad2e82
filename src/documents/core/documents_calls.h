#pragma once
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

// GET /api/v4/true-api/receipt/<id>/info for the kind "VOUCHER", /api/v4/true-api/doc/<id>/info
// for any other, with "?body=true&content=true" when withBody: the reply text and the status
// (0 when no reply came). The id goes into the path percent-encoded; an empty id names no
// document and asks nothing (status 0, reply empty): callers say so before they ask.
void GetDocInfoTrueApi(const QString &id, const QString &kind, bool withBody, QString &reply, int &status);

} // namespace documents
