/*
 * Simulates the station's order list, sub-order status and order products from data that a test
 * sets. The Station constructor registers three GET handlers that read a State shared with the
 * Station object through a shared_ptr, so the handlers' data outlives it. The orders given to
 * SetOrders feed both the list and, unless a status reply is scripted, the status answers, which
 * keeps the two consistent. Handlers, setters and getters all take the same mutex, so a test may
 * change the data between requests.
 */
#include "fake/suz_list_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/suz_fake.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QUrlQuery>

namespace SuzListFake {

namespace {

using json = nlohmann::json;

json BufferJson(const Buffer &b, const QString &orderId)
{
    // leftInBuffer repeats availableCodes, so a test can't make the two differ through Buffer; a
    // scripted reply is needed for that.
    json j = {{"orderId", orderId.toStdString()},
              {"gtin", b.gtin.toStdString()},
              {"bufferStatus", b.bufferStatus.toStdString()},
              {"totalCodes", b.totalCodes},
              {"totalPassed", b.totalPassed},
              {"availableCodes", b.availableCodes},
              {"leftInBuffer", b.availableCodes},
              {"omsId", SuzFake::kOmsId.toStdString()}};
    // The check is for null, not empty: a reason set to "" is still written, as empty text.
    if (!b.rejectionReason.isNull())
        j["rejectionReason"] = b.rejectionReason.toStdString();
    return j;
}

QString ListQueryValue(const FakeService::Request &r, const QString &key)
{
    // Full decoding turns percent escapes back into plain characters, so the value compares equal
    // to the ids and GTINs a test passed in.
    return QUrlQuery(r.query).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

QByteArray OrderList(const QList<Order> &orders)
{
    json infos = json::array();
    for (const Order &o : orders) {
        json buffers = json::array();
        for (const Buffer &b : o.buffers)
            buffers.push_back(BufferJson(b, o.orderId));
        json order = {{"orderId", o.orderId.toStdString()},
                      {"orderStatus", o.orderStatus.toStdString()},
                      {"productGroup", o.productGroup.toStdString()},
                      {"buffers", buffers}};
        // Optional fields are left out rather than written as 0 or empty, so a reader's handling
        // of absent members can be tested.
        if (o.createdTimestamp != 0)
            order["createdTimestamp"] = o.createdTimestamp;
        if (!o.productionOrderId.isNull())
            order["productionOrderId"] = o.productionOrderId.toStdString();
        infos.push_back(order);
    }
    const json list = {{"omsId", SuzFake::kOmsId.toStdString()}, {"orderInfos", infos}};
    return QByteArray::fromStdString(list.dump());
}

FakeService::Reply StatusReply(const Buffer &buffer)
{
    // A Buffer doesn't know its order, so orderId in this reply is empty text, also when the
    // status handler falls back to a listed buffer.
    return JsonReplyFake::Json(200, QByteArray::fromStdString(json::array({BufferJson(buffer, QString())}).dump()));
}

struct Station::State {
    // Guards all the members below.
    mutable QMutex mutex;
    QList<Order> orders;
    QMap<QString, FakeService::Reply> statuses; // "orderId/gtin"
    QMap<QString, QByteArray> products;         // orderId
    QStringList statusAsked;
    QStringList productsAsked;
};

Station::Station(FakeService &fake) : m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    fake.Handle(QStringLiteral("GET"), ListPath(), [state](const FakeService::Request &) {
        QMutexLocker lock(&state->mutex);
        return JsonReplyFake::Json(200, OrderList(state->orders));
    });
    fake.Handle(QStringLiteral("GET"), StatusPath(), [state](const FakeService::Request &r) {
        const QString orderId = ListQueryValue(r, QStringLiteral("orderId"));
        const QString gtin = ListQueryValue(r, QStringLiteral("gtin"));
        const QString key = orderId + QLatin1Char('/') + gtin;
        QMutexLocker lock(&state->mutex);
        // Recorded before the lookup, so requests that end in the 404 refusal are listed too.
        state->statusAsked << key;
        // A scripted reply takes precedence over the listed buffer, even if SetOrders is called
        // later. Without one, the first buffer matching both order and GTIN is used.
        if (state->statuses.contains(key))
            return state->statuses.value(key);
        for (const Order &o : state->orders)
            if (o.orderId == orderId)
                for (const Buffer &b : o.buffers)
                    if (b.gtin == gtin)
                        return StatusReply(b);
        return SuzFake::GlobalError(404, QStringLiteral("Заказ не найден"));
    });
    fake.Handle(QStringLiteral("GET"), ProductPath(), [state](const FakeService::Request &r) {
        const QString orderId = ListQueryValue(r, QStringLiteral("orderId"));
        QMutexLocker lock(&state->mutex);
        state->productsAsked << orderId;
        // An order with no products set gets status 200 and an empty object, not a refusal.
        return JsonReplyFake::Json(200, state->products.value(orderId, QByteArray("{}")));
    });
}

Station::~Station() = default;

void Station::SetOrders(const QList<Order> &orders)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->orders = orders;
}

void Station::SetStatus(const QString &orderId, const QString &gtin, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    // The key must be joined exactly as the status handler joins it, or the scripted reply isn't
    // found.
    m_state->statuses[orderId + QLatin1Char('/') + gtin] = reply;
}

void Station::SetProducts(const QString &orderId, const nlohmann::json &products)
{
    QMutexLocker lock(&m_state->mutex);
    // Stored already serialised, so later changes to the caller's object don't reach the reply.
    m_state->products[orderId] = QByteArray::fromStdString(products.dump());
}

QStringList Station::StatusAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->statusAsked;
}

QStringList Station::ProductsAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->productsAsked;
}

} // namespace SuzListFake
