#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>

// The order station's list of orders, the status of each sub-order and the products
// of each order, scripted per test.
namespace SuzListFake {

// One buffer (sub-order) of an order. A null rejectionReason is left out.
struct Buffer {
    QString gtin;
    QString bufferStatus = QStringLiteral("ACTIVE");
    int totalCodes = 100;
    int totalPassed = 0;
    int availableCodes = 100;
    QString rejectionReason;
};

struct Order {
    QString orderId;
    QString orderStatus = QStringLiteral("READY");
    QString productGroup = QStringLiteral("bio");
    qint64 createdTimestamp = 0; // milliseconds since 1970; 0 is left out
    QString productionOrderId;   // left out when null
    QList<Buffer> buffers;
};

// {"omsId": ..., "orderInfos": [...]} as the station lists orders.
QByteArray OrderList(const QList<Order> &orders);
// The status reply of one sub-order: a one-element array.
FakeService::Reply StatusReply(const Buffer &buffer);

// A station over a list of orders. GET /api/v3/order/list answers the list; GET
// /api/v3/order/status answers what SetStatus gave for the sub-order, else the
// buffer as listed; GET /api/v3/order/product answers what SetProducts gave for the
// order, else {}. Every request is recorded by the fake as well.
class Station
{
public:
    explicit Station(FakeService &fake);
    ~Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    void SetOrders(const QList<Order> &orders);
    void SetStatus(const QString &orderId, const QString &gtin, const FakeService::Reply &reply);
    // products: an object whose members are GTINs and whose values are product objects.
    void SetProducts(const QString &orderId, const nlohmann::json &products);

    // "orderId/gtin" of each status request, in arrival order.
    QStringList StatusAsked() const;
    // The orderId of each products request, in arrival order.
    QStringList ProductsAsked() const;

    static QString ListPath() { return QStringLiteral("/api/v3/order/list"); }
    static QString StatusPath() { return QStringLiteral("/api/v3/order/status"); }
    static QString ProductPath() { return QStringLiteral("/api/v3/order/product"); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace SuzListFake
