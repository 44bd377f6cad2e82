#pragma once
#include "info/core/marketplace_columns.h"
#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

class StringTable;

// The withdrawal of a marketplace table as documents: its rows grouped by cash receipt, one
// LK_RECEIPT per receipt, and the texts the run shows for a send and for a result read.
namespace marketplace {

constexpr int kCreatedColumn = 14; // the send's result on a leader, "+" on the other rows of its receipt
constexpr int kProcessedColumn = 15;
constexpr int kWithdrawalColumns = 16;

// The rows of one cash receipt: those that agree exactly in receipt number, cash register,
// receipt date and product group. The first row in table order leads; its column 14 takes
// the result of the receipt's document.
struct ReceiptGroup {
    int leader = 0;
    std::vector<int> rows; // the leader first, the others in table order
    QString productGroup;
    bool created = false; // the leader holds a created document: the receipt is withdrawn already
};

// The receipts of the table in the order of their leaders. A row marked "+" (a later row
// of a receipt already sent) never leads.
std::vector<ReceiptGroup> ReceiptGroups(const StringTable &table);

struct ReceiptProduct {
    QString cis;
    QString cost; // kopecks
};

// What the withdrawal page holds when a receipt is sent.
struct ReceiptParams {
    QDate date;     // DateSpisan
    QString number; // DocVivod, the receipt number
    QString inn;    // INN_CZ
    QString fiasId; // acbFiasReceipt
    QString kpp;    // acbKppReceipt
    std::vector<ReceiptProduct> products;
};

// The products of a receipt group, prices in kopecks (PriceKopecks, so "0,00" is "000").
std::vector<ReceiptProduct> ReceiptProducts(const StringTable &table, const ReceiptGroup &group);

// The remote sale of one receipt: action, action_date, document_date, document_number,
// document_type, inn, fias_id (when not blank), kpp (for a 10-digit INN with a KPP), products.
nlohmann::ordered_json ReceiptJson(const ReceiptParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray ReceiptBody(const ReceiptParams &p);

// The send's result: status 0 the lost connection, 201 the created document (answer = its
// id), any other the sender's error text.
QString CreatedText(int status, const QString &answer, const QDate &date);
inline const QString kNoServer = QStringLiteral("Сервер честного знака не доступен или отсутствует интернет");
// Column 14 texts that start so hold a created document.
inline const QString kCreatedPrefix = QStringLiteral("Документ вывода из оборота № ");
// The document id of a column-14 text, empty when it holds no created document.
QString CreatedDocumentId(const QString &created);

// The processing result of a document-information reply (status 200).
QString DocResultText(const QString &reply);
// The text of a result read that got an answer (status not 0).
QString ProcessedText(int status, const QString &reply);

} // namespace marketplace
