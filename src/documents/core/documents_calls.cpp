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
    if (got.status != 0)
        reply.text = got.text;
    return reply;
}

void GetDocInfoTrueApi(const QString &id, const QString &kind, bool withBody, QString &reply, int &status)
{
    reply.clear();
    status = 0;
    if (id.isEmpty())
        return;
    const QString path = (kind == QLatin1String("VOUCHER") ? QStringLiteral("/api/v4/true-api/receipt/")
                                                           : QStringLiteral("/api/v4/true-api/doc/"))
                         + PercentEncoded(id) + QStringLiteral("/info");
    WebRequest r =
        TrueApiRequest(QStringLiteral("GET"), path, withBody ? QStringLiteral("?body=true&content=true") : QString());
    r.keepAlive = 100;
    r.logLines = {QStringLiteral("Document: ") + id};
    const WebReply got = SendRequest(r);
    status = got.status;
    if (got.status != 0)
        reply = got.text;
}

} // namespace documents
