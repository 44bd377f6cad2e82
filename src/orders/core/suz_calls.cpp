/*
 * Wraps the order station's HTTP calls, one function for each, and picks error texts out of its
 * replies. A call puts its path and query together, passes through Get or Post (the deletion
 * builds its request itself) and ends in Send, which turns the web answer into a Reply. The
 * connection supplies the client token and the omsId, and nothing is kept between calls. The error
 * readers at the end work on the reply text alone.
 */
#include "orders/core/suz_calls.h"

#include "services/json_reply.h"
#include "services/suz_request.h"

namespace suz {

namespace {

const QString kGet = QStringLiteral("GET");
const QString kPost = QStringLiteral("POST");

// Status 0 gives a default Reply, so the text and body of such an answer do not reach the caller;
// any other status, HTTP errors included, is passed on with both.
Reply Send(const WebRequest &r)
{
    const WebReply answer = SendRequest(r);
    if (answer.status == 0)
        return {};
    return {answer.status, answer.text, answer.body};
}

// The keepAlive of 300 holds unless the caller gives another value; GetOrderStatus passes 100.
Reply Get(const Connection &c, const char *path, const QString &query, int keepAlive = 300)
{
    WebRequest r = SuzClientRequest(kGet, QString::fromLatin1(path), query, c.clientToken);
    r.keepAlive = keepAlive;
    return Send(r);
}

// A signed post: the body goes as the bytes given, the signature (when there is one)
// in X-Signature.
WebRequest Post(const Connection &c, const char *path, const QByteArray &body, const QString &signature)
{
    WebRequest r =
        SuzClientRequest(kPost, QString::fromLatin1(path), SuzQuery({{"omsId", c.omsId}}), c.clientToken, signature);
    // The bytes must stay exactly as they were signed, since a signature fits only the data it was
    // made from. Reformatting the JSON here would break that match.
    r.body = body;
    r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(body)};
    return r;
}

} // namespace

Reply PostOrder(const Connection &c, const QByteArray &body, const QString &signature)
{
    WebRequest r = Post(c, "/api/v3/order", body, signature);
    // The order post sets its content type explicitly; the other posts keep what SuzClientRequest
    // gives them.
    r.contentType = QStringLiteral("application/json;charset=UTF-8");
    return Send(r);
}

Reply GetOrderList(const Connection &c)
{
    return Get(c, "/api/v3/order/list", SuzQuery({{"omsId", c.omsId}}));
}

Reply GetOrderStatus(const Connection &c, const QString &orderId, const QString &gtin)
{
    return Get(c, "/api/v3/order/status", SuzQuery({{"orderId", orderId}, {"gtin", gtin}, {"omsId", c.omsId}}), 100);
}

Reply GetOrderProducts(const Connection &c, const QString &orderId)
{
    return Get(c, "/api/v3/order/product", SuzQuery({{"omsId", c.omsId}, {"orderId", orderId}}));
}

Reply PostOrderClose(const Connection &c, const QByteArray &body, const QString &signature)
{
    return Send(Post(c, "/api/v3/order/close", body, signature));
}

Reply DeleteOrderDocument(const Connection &c, const QString &docId)
{
    // Get and Post fix their own methods, so the DELETE request is built directly. It carries no
    // body and passes no signature.
    WebRequest r = SuzClientRequest(QStringLiteral("DELETE"), QStringLiteral("/api/v3/documents/delete"),
                                    SuzQuery({{"omsId", c.omsId}, {"docId", docId}}), c.clientToken);
    r.keepAlive = 100;
    return Send(r);
}

Reply GetOrderCodes(const Connection &c, const QString &orderId, const QString &gtin, const QString &quantity)
{
    // The quantity goes out as the text given, unchecked here, and lastBlockId is "0" in each
    // request: no position is remembered from one call to the next.
    return Get(c, "/api/v3/codes",
               SuzQuery({{"orderId", orderId},
                         {"gtin", gtin},
                         {"quantity", quantity},
                         {"lastBlockId", QStringLiteral("0")},
                         {"omsId", c.omsId}}));
}

Reply GetCodeBlocks(const Connection &c, const QString &orderId, const QString &gtin)
{
    return Get(c, "/api/v3/order/codes/blocks", SuzQuery({{"omsId", c.omsId}, {"orderId", orderId}, {"gtin", gtin}}));
}

Reply RetryCodeBlock(const Connection &c, const QString &orderId, const QString &gtin, const QString &blockId)
{
    // Although it asks for a retry, this is a plain GET without body or signature.
    return Get(c, "/api/v3/order/codes/retry",
               SuzQuery({{"omsId", c.omsId}, {"orderId", orderId}, {"gtin", gtin}, {"blockId", blockId}}));
}

Reply PostUtilisation(const Connection &c, const QByteArray &body, const QString &signature)
{
    return Send(Post(c, "/api/v3/utilisation", body, signature));
}

Reply PostDropout(const Connection &c, const QByteArray &body, const QString &signature)
{
    return Send(Post(c, "/api/v3/dropout", body, signature));
}

Reply GetReportInfo(const Connection &c, const QString &reportId)
{
    return Get(c, "/api/v3/report/info", SuzQuery({{"reportId", reportId}, {"omsId", c.omsId}}));
}

Reply GetReceipt(const Connection &c, const QString &resultDocId)
{
    return Get(c, "/api/v3/receipts/receipt", SuzQuery({{"resultDocId", resultDocId}, {"omsId", c.omsId}}));
}

Reply GetReceiptDocument(const Connection &c, const QString &resultDocId, const QString &docId)
{
    return Get(c, "/api/v3/receipts/document",
               SuzQuery({{"resultDocId", resultDocId}, {"docId", docId}, {"omsId", c.omsId}}));
}

QString GlobalErrors(const QString &reply)
{
    // Falls back to the whole reply when the member yields no text, so the user still sees what
    // the station answered.
    const QString text = MemberText(ParseReply(reply), "globalErrors");
    return text.isEmpty() ? reply : text;
}

QString FirstGlobalError(const QString &reply)
{
    // Kept in a local because errors points into it. For
    // {"globalErrors":[{"error":"A"},{"error":"B"}]} the result is "A".
    const nlohmann::json json = ParseReply(reply);
    if (json.is_object()) {
        const auto errors = json.find("globalErrors");
        // The test for an empty array must come before front(), which is undefined on one.
        if (errors != json.end() && errors->is_array() && !errors->empty()) {
            const QString error = MemberText(errors->front(), "error");
            if (!error.isEmpty())
                return error;
        }
    }
    return reply;
}

// Returns the first entry's "fieldError". Unlike the two functions above it gives an empty text
// when there is none, so the caller can tell that no field was named.
QString FieldError(const QString &reply)
{
    const nlohmann::json json = ParseReply(reply);
    if (!json.is_object())
        return QString();
    const auto fields = json.find("fieldErrors");
    if (fields == json.end() || !fields->is_array() || fields->empty())
        return QString();
    return MemberText(fields->front(), "fieldError");
}

} // namespace suz
