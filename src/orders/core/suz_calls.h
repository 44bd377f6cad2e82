#pragma once
#include <QByteArray>
#include <QString>

// The calls of the order station (СУЗ), one function per operation, all on the
// one request function: the station's host, the query keys in the station's
// order (values percent-encoded), the client token in "clientToken" and, for a
// body that was signed, the signature in "X-Signature". None of them touches a
// window: TSUZ_Form's members of the same names gather the connection fields,
// sign, call them and put the outcome where it belongs.

namespace suz {

// The connection state of the national-system window as one call needs it.
struct Connection {
    QString omsId;       // sent as it stands (only the ping trims it)
    QString clientToken; // the "clientToken" header
};

// The outcome of one call: the HTTP status (0 when no reply came; the text is
// then empty, never an earlier reply's) and the reply body as text and as the
// bytes that came.
struct Reply {
    int status = 0;
    QString text;
    QByteArray body;
};

// POST /api/v3/order: an order body, signed when signature is not empty.
Reply PostOrder(const Connection &c, const QByteArray &body, const QString &signature);
// GET /api/v3/order/list.
Reply GetOrderList(const Connection &c);
// GET /api/v3/order/status of one sub-order.
Reply GetOrderStatus(const Connection &c, const QString &orderId, const QString &gtin);
// GET /api/v3/order/product: the products of an order.
Reply GetOrderProducts(const Connection &c, const QString &orderId);
// POST /api/v3/order/close with the body {"orderId","gtin"} or {"orderId"}.
Reply PostOrderClose(const Connection &c, const QByteArray &body, const QString &signature);
// DELETE /api/v3/documents/delete: annuls the order docId.
Reply DeleteOrderDocument(const Connection &c, const QString &docId);
// GET /api/v3/codes (lastBlockId always 0).
Reply GetOrderCodes(const Connection &c, const QString &orderId, const QString &gtin, const QString &quantity);
// GET /api/v3/order/codes/blocks.
Reply GetCodeBlocks(const Connection &c, const QString &orderId, const QString &gtin);
// GET /api/v3/order/codes/retry of one block.
Reply RetryCodeBlock(const Connection &c, const QString &orderId, const QString &gtin, const QString &blockId);
// POST /api/v3/utilisation and /api/v3/dropout: a report body, signed when the
// signature is not empty.
Reply PostUtilisation(const Connection &c, const QByteArray &body, const QString &signature);
Reply PostDropout(const Connection &c, const QByteArray &body, const QString &signature);
// GET /api/v3/report/info.
Reply GetReportInfo(const Connection &c, const QString &reportId);
// GET /api/v3/receipts/receipt and /api/v3/receipts/document.
Reply GetReceipt(const Connection &c, const QString &resultDocId);
Reply GetReceiptDocument(const Connection &c, const QString &resultDocId, const QString &docId);

// Error texts of a refused call (status neither 0 nor 200).
// "globalErrors" taken whole as JSON text; the whole reply when the key can't be read.
QString GlobalErrors(const QString &reply);
// "error" of the first element of "globalErrors"; the whole reply when it can't be read.
QString FirstGlobalError(const QString &reply);
// "fieldError" of the first element of "fieldErrors" when that value is neither
// empty nor "[]"; empty otherwise (or for a reply that is no JSON object).
QString FieldError(const QString &reply);

} // namespace suz
