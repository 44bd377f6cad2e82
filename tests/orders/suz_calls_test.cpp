/*
 * Calls the station's request functions against a fake HTTP service and compares what they sent
 * and returned with a table of expected values. A test first gives the fake its answer, then makes
 * the call, and last reads the received request back, so the answer must be set before the call.
 * The service address comes from the settings file, which one test rewrites to make the service
 * unreachable. The readers of error replies work on plain text and need neither the service nor
 * the fixture.
 */
#include "orders/core/suz_calls.h"

#include "fake/json_reply_fake.h"
#include "orders_test.h"

#include <functional>

using JsonReplyFake::Json;

namespace {

// One row of the table of calls. The connection is a parameter of the function, while the lambdas
// hold the body, the signature and the order id by reference, so a row may be used only while
// those locals live.
struct CallCase {
    const char *name;
    std::function<suz::Reply(const suz::Connection &)> call;
    const char *method;
    const char *path;
    const char *query;
    bool signedBody; // the case sends a body with the signature "sig=="
};

} // namespace

class SuzCallsTest : public OrdersTest
{
};

// Every call goes to its path with the query keys in the station's order, the
// client token and no bearer token; values are one escaped piece each, and an omsId
// with blanks is sent as it stands.
TEST_F(SuzCallsTest, EveryCallItsPathQueryAndHeaders)
{
    // The blanks inside and at both ends show that the omsId isn't trimmed: " oms 1 " must arrive
    // as "%20oms%201%20".
    const suz::Connection c{QStringLiteral(" oms 1 "), QStringLiteral("client-1")};
    const QByteArray body = R"({"orderId":"o-1"})";
    const QString sig = QStringLiteral("sig==");
    // Holds both query separators. Unescaped it would split into orderId=a and b=c; escaped it
    // stays one value, a%26b%3Dc.
    const QString id = QStringLiteral("a&b=c");
    // Queries are compared as whole strings, so the place of a key counts: omsId closes the status
    // query but opens the products query.
    const CallCase cases[] = {
        {"order", [&](auto &c) { return suz::PostOrder(c, body, sig); }, "POST", "/api/v3/order", "omsId=%20oms%201%20",
         true},
        {"list", [&](auto &c) { return suz::GetOrderList(c); }, "GET", "/api/v3/order/list", "omsId=%20oms%201%20",
         false},
        {"status", [&](auto &c) { return suz::GetOrderStatus(c, id, QStringLiteral("046")); }, "GET",
         "/api/v3/order/status", "orderId=a%26b%3Dc&gtin=046&omsId=%20oms%201%20", false},
        {"products", [&](auto &c) { return suz::GetOrderProducts(c, QStringLiteral("o-1")); }, "GET",
         "/api/v3/order/product", "omsId=%20oms%201%20&orderId=o-1", false},
        {"close", [&](auto &c) { return suz::PostOrderClose(c, body, sig); }, "POST", "/api/v3/order/close",
         "omsId=%20oms%201%20", true},
        {"annul", [&](auto &c) { return suz::DeleteOrderDocument(c, QStringLiteral("o-1")); }, "DELETE",
         "/api/v3/documents/delete", "omsId=%20oms%201%20&docId=o-1", false},
        {"codes",
         [&](auto &c) {
             // The expected query also holds lastBlockId=0, which isn't passed here: GetOrderCodes
             // adds it itself.
             return suz::GetOrderCodes(c, QStringLiteral("o-1"), QStringLiteral("046"), QStringLiteral("10"));
         },
         "GET", "/api/v3/codes", "orderId=o-1&gtin=046&quantity=10&lastBlockId=0&omsId=%20oms%201%20", false},
        {"blocks", [&](auto &c) { return suz::GetCodeBlocks(c, QStringLiteral("o-1"), QStringLiteral("046")); }, "GET",
         "/api/v3/order/codes/blocks", "omsId=%20oms%201%20&orderId=o-1&gtin=046", false},
        {"retry",
         [&](auto &c) {
             return suz::RetryCodeBlock(c, QStringLiteral("o-1"), QStringLiteral("046"), QStringLiteral("b-2"));
         },
         "GET", "/api/v3/order/codes/retry", "omsId=%20oms%201%20&orderId=o-1&gtin=046&blockId=b-2", false},
        {"utilisation", [&](auto &c) { return suz::PostUtilisation(c, body, sig); }, "POST", "/api/v3/utilisation",
         "omsId=%20oms%201%20", true},
        {"dropout", [&](auto &c) { return suz::PostDropout(c, body, sig); }, "POST", "/api/v3/dropout",
         "omsId=%20oms%201%20", true},
        {"report", [&](auto &c) { return suz::GetReportInfo(c, QStringLiteral("r-1")); }, "GET", "/api/v3/report/info",
         "reportId=r-1&omsId=%20oms%201%20", false},
        {"receipt", [&](auto &c) { return suz::GetReceipt(c, QStringLiteral("d-1")); }, "GET",
         "/api/v3/receipts/receipt", "resultDocId=d-1&omsId=%20oms%201%20", false},
        {"receipt document",
         [&](auto &c) { return suz::GetReceiptDocument(c, QStringLiteral("d-1"), QStringLiteral("x")); }, "GET",
         "/api/v3/receipts/document", "resultDocId=d-1&docId=x&omsId=%20oms%201%20", false},
    };
    for (const CallCase &k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the requests of the earlier rows; without it the count of one below would fail
        // from the second row on.
        fake.Clear();
        // The Cyrillic value shows that the UTF-8 bytes of the reply come back as the same text.
        fake.Answer(QString::fromLatin1(k.method), QString::fromLatin1(k.path), Json(200, R"({"ok":"Да"})"));
        const suz::Reply reply = k.call(c);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.text, QStringLiteral(R"({"ok":"Да"})"));
        const auto got = fake.Received();
        // Stops the test here on a wrong count, because the checks below read got[0].
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].method, QString::fromLatin1(k.method));
        EXPECT_EQ(got[0].path, QString::fromLatin1(k.path));
        EXPECT_EQ(got[0].query, QString::fromLatin1(k.query));
        EXPECT_EQ(got[0].headers.value(QStringLiteral("clienttoken")), QStringLiteral("client-1"));
        EXPECT_FALSE(got[0].headers.contains(QStringLiteral("authorization")));
        if (k.signedBody) {
            EXPECT_EQ(got[0].body, body);
            EXPECT_EQ(got[0].headers.value(QStringLiteral("x-signature")), sig);
        } else {
            // The rows without a signed body are the GET calls and the DELETE, whose document id
            // travels in the query alone.
            EXPECT_TRUE(got[0].body.isEmpty());
            EXPECT_FALSE(got[0].headers.contains(QStringLiteral("x-signature")));
        }
    }
}

// An empty signature sends the body without the header; the order carries its own
// content type.
TEST_F(SuzCallsTest, UnsignedOrderAndContentType)
{
    fake.Answer(QStringLiteral("POST"), QStringLiteral("/api/v3/order"), Json(200, "{}"));
    // The reply is of no interest here, only the request that reached the fake.
    suz::PostOrder({QStringLiteral("oms"), QStringLiteral("t")}, "{}", QString());
    const auto got = fake.Received();
    ASSERT_EQ(got.size(), 1);
    EXPECT_FALSE(got[0].headers.contains(QStringLiteral("x-signature")));
    EXPECT_EQ(got[0].headers.value(QStringLiteral("content-type")), QStringLiteral("application/json;charset=UTF-8"));
}

// No reply gives status 0 and an empty text, never the text of an earlier reply.
TEST_F(SuzCallsTest, NoReplyIsStatusZeroWithEmptyText)
{
    // A successful call comes first, so that there is an earlier text which the failed call could
    // wrongly return.
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/order/list"), Json(200, "earlier"));
    const suz::Connection c{QStringLiteral("oms"), QStringLiteral("t")};
    EXPECT_EQ(suz::GetOrderList(c).text, QStringLiteral("earlier"));
    // Points the settings at port 1 of this machine, where no service is expected to listen. The
    // same connection object is used again, so the call must take the address from the settings
    // anew.
    WriteSettings(Settings().replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
    const suz::Reply none = suz::GetOrderList(c);
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.text.isEmpty());
}

// GlobalErrors gives the globalErrors array as JSON text and FirstGlobalError the error text of
// its first entry. Both fall back to the whole reply when they find nothing to give, while
// FieldError gives an empty text.
TEST(SuzErrorReaders, GlobalFirstAndFieldErrors)
{
    // The two fallbacks differ: for ["текст"] the array is returned as it is, but its entry is no
    // object with an error text, so the first error is the whole reply. An empty array likewise
    // gives "[]" and the whole reply.
    const struct {
        const char *reply;
        const char *global;
        const char *first;
        const char *field;
    } cases[] = {
        {R"({"globalErrors":[{"error":"Нет заказа","errorCode":1}]})", R"([{"error":"Нет заказа","errorCode":1}])",
         "Нет заказа", ""},
        {R"({"globalErrors":["текст"]})", R"(["текст"])", R"({"globalErrors":["текст"]})", ""},
        {R"({"fieldErrors":[{"fieldError":"gtin неверен"}],"globalErrors":[]})", "[]",
         R"({"fieldErrors":[{"fieldError":"gtin неверен"}],"globalErrors":[]})", "gtin неверен"},
        {R"({"fieldErrors":[]})", R"({"fieldErrors":[]})", R"({"fieldErrors":[]})", ""},
        {"Bad Gateway", "Bad Gateway", "Bad Gateway", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        const QString reply = QString::fromUtf8(c.reply);
        EXPECT_EQ(suz::GlobalErrors(reply), QString::fromUtf8(c.global));
        EXPECT_EQ(suz::FirstGlobalError(reply), QString::fromUtf8(c.first));
        EXPECT_EQ(suz::FieldError(reply), QString::fromUtf8(c.field));
    }
}
