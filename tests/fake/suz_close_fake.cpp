/*
 * Scripts the close and annulment endpoints of a fake service and reads back which orders were
 * closed. AnswerCloses queues one-time replies ahead of a standing success, and ClosedOrders
 * parses the requests that Closes fetches from the fake, so no state is kept here.
 */
#include "fake/suz_close_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/suz_fake.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

namespace SuzCloseFake {

namespace {

const QString kClosePath = QStringLiteral("/api/v3/order/close");

} // namespace

FakeService::Reply Closed()
{
    const nlohmann::json body = {{"omsId", SuzFake::kOmsId.toStdString()}, {"success", true}};
    return JsonReplyFake::Json(200, QByteArray::fromStdString(body.dump()));
}

void AnswerCloses(FakeService &fake, const QList<FakeService::Reply> &replies)
{
    for (const FakeService::Reply &r : replies)
        fake.AnswerOnce(kPost, kClosePath, r);
    fake.Answer(kPost, kClosePath, Closed());
}

void AnswerAnnul(FakeService &fake, const FakeService::Reply &reply)
{
    fake.Answer(QStringLiteral("DELETE"), QStringLiteral("/api/v3/documents/delete"), reply);
}

QList<FakeService::Request> Closes(const FakeService &fake)
{
    return fake.Received(kPost, kClosePath);
}

QStringList ClosedOrders(const FakeService &fake)
{
    QStringList ids;
    for (const FakeService::Request &r : Closes(fake)) {
        // The false argument turns parse exceptions off: a malformed body becomes a discarded
        // value, which is_object() then rejects.
        const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
        // A body without a textual orderId adds a null text instead of being skipped, so ids[i]
        // still belongs to the i-th close.
        ids << (body.is_object() && body.contains("orderId") && body["orderId"].is_string()
                    ? QString::fromStdString(body["orderId"].get<std::string>())
                    : QString());
    }
    return ids;
}

} // namespace SuzCloseFake
