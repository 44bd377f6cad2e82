#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// Canned True API replies of the code-information report: the information on one
// code, its history and the documents the history names.
namespace CisHistoryFake {

using Json = nlohmann::ordered_json;

inline const QString kInfoPath = QStringLiteral("/api/v3/true-api/cises/info");
inline const QString kHistoryPath = QStringLiteral("/api/v3/true-api/cises/history");
// GET /api/v4/true-api/doc/<id>/info
QString DocInfoPath(const QString &docId);

// A cisInfo with every field the report shows filled: a bio code in circulation,
// ISO stamps of full length; no parent, children, permits or licences, markWithdraw false.
Json FullCisInfo(const QString &cis);

// POST cises/info for one code: [{"cisInfo": info}] with errorMessage and errorCode
// added when errorMessage is not empty. A null info leaves cisInfo out.
FakeService::Reply InfoReply(const Json &info, const QString &errorMessage = QString(),
                             const QString &errorCode = QString());

struct HistoryEntry {
    QString operationDate; // ISO stamp as the system sends it
    QString status;
    QString docId; // left out of the entry when empty
};
// POST cises/history: an array of entries in the order given.
FakeService::Reply HistoryReply(const QList<HistoryEntry> &entries);

// GET doc/<id>/info without body and content: an array with one object holding `type`.
FakeService::Reply DocumentReply(const QString &type);

// GET /api/v4/true-api/receipt/<id>/info
QString ReceiptInfoPath(const QString &receiptId);

// A document of the documents journal as doc/<id>/info?body=true gives it: number, docDate, type, status and,
// when `body` is not null, "body" holding the document's own JSON as text.
Json Document(const QString &type, const QString &status, const Json &body = Json());
// A receipt as receipt/<id>/info gives it: the receipt object inside "content".
Json Receipt(const QString &type, const Json &receipt);

// doc/<id>/info answered with [document]; receipt/<id>/info when `receipt`.
void ServeDocument(FakeService &fake, const QString &id, const Json &document, bool receipt = false);
// Every reply file of tests/data/doc_info/ (<TYPE>.json) served under its type as the id: receipts (RECEIPT*) at
// receipt/<TYPE>/info, the others at doc/<TYPE>/info. The ids served.
QStringList ServeDocInfoFixtures(FakeService &fake);
// The reply file of one type; empty when there is none.
QByteArray DocInfoFixture(const QString &type);

} // namespace CisHistoryFake
