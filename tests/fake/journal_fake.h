#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The True API's documents list, receipts search and document information, for the journal tests.
namespace JournalFake {

// One document of the list. A null text leaves its member out.
struct Document {
    QString number;
    QString docDate;
    QString type;
    QString status;
    QString senderName;
    QString receiverName;
};

// count documents numbered from first ("DOC-<n>"), one hour apart from 2026-01-01 00:00 UTC on, of type
// LP_INTRODUCE_GOODS, status CHECKED_OK.
QList<Document> Documents(int count, int first = 1);

// One receipt of the search: the members of its "details" and its own "status". Null texts are left out.
struct Receipt {
    QString did;
    QString documentDateTime;
    QString receiptType;
    QString documentNumber;
    QString fiscalDriveNumber;
    QString status;
    QStringList productGroups;
};

// count receipts numbered from first ("rcpt-<n>"), of type RECEIPT, status CHECKED_OK, group milk.
QList<Receipt> Receipts(int count, int first = 1);

// GET /api/v4/true-api/doc/list and POST /api/v3/true-api/receipt/search over scripted holdings.
// The documents list honours `limit` and `order=DESC` (newest docDate first) and keeps only the types of its
// documentType parameters when there are any. The receipts search serves `perPage` receipts a page, of the
// receiptTypes of the body when it names any, with a nextPageToken while more remain.
class Journal
{
public:
    explicit Journal(FakeService &fake);
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    void SetDocuments(const QList<Document> &documents);
    void SetReceipts(const QList<Receipt> &receipts);
    // The raw queries of the documents requests, in arrival order.
    QStringList DocumentQueries() const;
    // The documentType values of each documents request, in the order they came.
    QList<QStringList> DocumentTypes() const;
    // The receipts request bodies in arrival order.
    QList<QByteArray> ReceiptBodies() const;
    // The n-th receipts request (from 1) gets this reply instead of its page.
    void AnswerReceiptRequest(int n, const FakeService::Reply &reply);
    // Called on the server thread when the n-th receipts request came, before its reply leaves.
    void OnReceiptRequest(int n, std::function<void()> call);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The information of a УПД: {"number", "type": "UNIVERSAL_TRANSFER_DOCUMENT", "content": xml}, inside brackets
// when asArray.
FakeService::Reply UpdInfo(const QString &number, const QString &xml, bool asArray = false);
// The information of another document: {"number", "type", "status"}.
FakeService::Reply DocumentInfo(const QString &number, const QString &type, const QString &status);

} // namespace JournalFake
