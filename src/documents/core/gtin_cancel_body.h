#pragma once
#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// The cancellation of a withdrawal by GTIN (LK_GTIN_RECEIPT_CANCEL).
namespace documents {

// The participant's INN trimmed, the withdrawal's id exactly as given, version 1.
nlohmann::ordered_json GtinReceiptCancelJson(const QString &inn, const QString &receiptId);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray GtinReceiptCancelBody(const QString &inn, const QString &receiptId);

} // namespace documents
