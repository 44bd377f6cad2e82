// Look-ups of catalogue cards from the national-system window.
#include "connection/catalogue_card.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

void GetNkProduct(const QString &gtin, int &status, QString &reply)
{
    WebRequest r;
    r.service = Service::Catalogue;
    r.path = QStringLiteral("/v3/product");
    r.query = QStringLiteral("?gtin=") + PercentEncoded(gtin);
    r.headers = {BearerAuthorization()};
    const WebReply answer = SendRequest(r);
    reply.clear();
    if (answer.status == 0)
        return;
    status = answer.status;
    reply = answer.text;
}
