/*
 * Plays the order-taking side of the station on the fake service and builds the balance reply.
 * OrderDesk registers one POST handler that numbers the posts, answers with a scripted reply or a
 * newly built acceptance, and passes accepted orders to an optional callback. Desk and handler
 * share one State through a shared_ptr, so the handler's data outlives the desk. The mutex is
 * there because the handler runs on the server thread while a test calls the setters and Posts().
 */
#include "fake/suz_create_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/suz_fake.h"

#include <QMutex>
#include <QMutexLocker>

#include <nlohmann/json.hpp>

namespace SuzCreateFake {

using JsonReplyFake::Json;

const QString kOrderPath = QStringLiteral("/api/v3/order");
const QString kBalancePath = QStringLiteral("/api/v3/true-api/elk/product-groups/balance");

FakeService::Reply Created(const QString &orderId, qint64 expectedMs)
{
    nlohmann::ordered_json body = {{"omsId", SuzFake::kOmsId.toStdString()}, {"orderId", orderId.toStdString()}};
    // Zero counts as a timestamp and is sent; only a negative value drops the field.
    if (expectedMs >= 0)
        body["expectedCompleteTimestamp"] = expectedMs;
    return Json(200, QByteArray::fromStdString(body.dump()));
}

FakeService::Reply Balance(const QString &kopecks)
{
    const nlohmann::json body = {{"contractId", "ЛС-1"}, {"balance", kopecks.toStdString()}};
    return Json(200, QByteArray::fromStdString(body.dump()));
}

struct OrderDesk::State {
    QMutex mutex;
    int posts = 0;
    qint64 expectedMs = -1;
    QMap<int, FakeService::Reply> replies;
    std::function<void(const QString &, const QByteArray &)> taken;
};

OrderDesk::OrderDesk(FakeService &fake, qint64 expectedMs) : m_state(std::make_shared<State>())
{
    m_state->expectedMs = expectedMs;
    std::shared_ptr<State> state = m_state;
    fake.Handle(QStringLiteral("POST"), kOrderPath, [state](const FakeService::Request &request) {
        QMutexLocker lock(&state->mutex);
        const int post = ++state->posts;
        // A scripted post still uses up its number: with a reply set for post 2, the orders taken
        // are order-1 and order-3. The callback is not run for it.
        if (state->replies.contains(post))
            return state->replies.value(post);
        const QString orderId = QStringLiteral("order-%1").arg(post);
        // Copied under the lock but called after unlocking: QMutex is not recursive, so a callback
        // that uses Posts() or ReplyTo() would otherwise deadlock.
        const auto taken = state->taken;
        lock.unlock();
        if (taken)
            taken(orderId, request.body);
        return Created(orderId, state->expectedMs);
    });
}

OrderDesk::~OrderDesk() = default;

void OrderDesk::ReplyTo(int post, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->replies.insert(post, reply);
}

int OrderDesk::Posts() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->posts;
}

void OrderDesk::OnTaken(std::function<void(const QString &orderId, const QByteArray &body)> taken)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->taken = std::move(taken);
}

QList<Posted> PostedOrders(const FakeService &fake)
{
    QList<Posted> out;
    for (const FakeService::Request &r : fake.Received(QStringLiteral("POST"), kOrderPath)) {
        const QString header = QStringLiteral("x-signature");
        // signedHeader tells a header sent empty from one not sent at all; the signature text is
        // empty in both cases.
        out << Posted{r.body, r.headers.value(header), r.headers.contains(header)};
    }
    return out;
}

} // namespace SuzCreateFake
