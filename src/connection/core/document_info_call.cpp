/*
 * Asks the True API once for the state of one filed document. Both results are reset before
 * anything else, so neither the empty-id return nor a lost reply leaves values of an earlier call
 * in them.
 */
#include "connection/core/document_info_call.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"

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
    // Status 0 means that no reply came; reply then stays empty and the caller has only the status
    // to judge by.
    if (got.status != 0)
        reply = got.text;
}
