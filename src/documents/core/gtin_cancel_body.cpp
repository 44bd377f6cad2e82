/*
 * Builds the JSON that cancels a withdrawal by GTIN and serialises it compactly; members come out
 * in the order they are assigned.
 */
#include "documents/core/gtin_cancel_body.h"

namespace documents {

using Json = nlohmann::ordered_json;

Json GtinReceiptCancelJson(const QString &inn, const QString &receiptId)
{
    Json body = Json::object();
    body["inn"] = inn.trimmed().toStdString();
    body["lk_gtin_receipt_id"] = receiptId.toStdString();
    body["version"] = 1;
    return body;
}

QByteArray GtinReceiptCancelBody(const QString &inn, const QString &receiptId)
{
    // With the replace handler, invalid UTF-8 becomes U+FFFD instead of making dump throw.
    return QByteArray::fromStdString(
        GtinReceiptCancelJson(inn, receiptId).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace documents
