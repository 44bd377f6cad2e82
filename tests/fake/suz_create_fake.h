#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

// The order station taking new orders (POST /api/v3/order) and the True API's
// balance of the group's account, for the order creation tests.
namespace SuzCreateFake {

extern const QString kOrderPath;
extern const QString kBalancePath;

// An order taken: {"omsId", "orderId", "expectedCompleteTimestamp"}; the time is
// left out when negative.
FakeService::Reply Created(const QString &orderId, qint64 expectedMs = -1);
// {"contractId", "balance"} with the balance in kopecks as the True API gives it.
FakeService::Reply Balance(const QString &kopecks);

// The station's order desk: every post is taken as "order-1", "order-2", ... in
// arrival order, unless a reply is set for that post (1-based). The fake records
// what was posted.
class OrderDesk
{
public:
    explicit OrderDesk(FakeService &fake, qint64 expectedMs = -1);
    ~OrderDesk();
    // The reply to the post-th post (1-based, counted from the desk's start).
    void ReplyTo(int post, const FakeService::Reply &reply);
    // Posts seen so far.
    int Posts() const;
    // Called on the server thread with each order taken (the id it got and the body posted),
    // before its reply leaves: a station that lists what it took builds on it.
    void OnTaken(std::function<void(const QString &orderId, const QByteArray &body)> taken);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The order bodies posted, in order, with their signature headers (empty when none).
struct Posted {
    QByteArray body;
    QString signature;
    bool signedHeader = false;
};
QList<Posted> PostedOrders(const FakeService &fake);

} // namespace SuzCreateFake
