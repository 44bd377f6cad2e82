#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The True API's search of a participant's own codes and its receipt list, for the
// own-codes tests.
namespace CisSearchFake {

// One code of the search reply. A null text leaves its member out; an empty one
// sends "".
struct Code {
    QString cis;
    QString uitu;
    QString status;
    QString parent;
    QString productName;
    QString ownerName;
    QString ownerInn;
    QString emissionType;
    QString emissionDate;
    QString sgtin;
    QString generalPackageType{}; // "BOX", "GROUP", "ATK" ... of a package
};

// count codes numbered from first: distinct cis and sgtin, emission dates rising,
// status INTRODUCED, type LOCAL.
QList<Code> Codes(int count, int first = 1);

// {"result": [...], "isLastPage": last}
FakeService::Reply SearchReply(const QList<Code> &codes, bool last);

// POST /api/v4/true-api/cises/search over a scripted holding of codes: a request
// whose pagination names the first-page key (28 zeros) gets the first perPage codes,
// one that names a code by its sgtin and emissionDate gets the perPage codes after it
// (an unknown key: an empty last page). Every body is recorded.
class Search
{
public:
    explicit Search(FakeService &fake);
    ~Search();
    Search(const Search &) = delete;
    Search &operator=(const Search &) = delete;

    void SetCodes(const QList<Code> &codes);
    // The n-th request (from 1) gets this reply instead of its page.
    void AnswerRequest(int n, const FakeService::Reply &reply);
    // Called on the server thread when the n-th request came, before its reply leaves.
    void OnRequest(int n, std::function<void()> call);
    // The request bodies in arrival order.
    QList<QByteArray> Bodies() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// One item of the receipt list. Null texts are left out.
struct Receipt {
    QString uit;
    QString uitu;
    QString status;
    QString productName;
    QString ownerName;
    QString ownerInn;
    QString lastStatusChangeDate;
};

// {"results": [...]} of GET /api/v4/true-api/receipt/list.
FakeService::Reply ReceiptList(const QList<Receipt> &receipts);

} // namespace CisSearchFake
