/*
 * Plays the document endpoint from a numbered script and loses the connection by rewriting the
 * host in the settings, while the fake itself keeps running. ServeReceipts numbers the requests,
 * Reconnect writes the fake's own host back, and the other functions set answers for reads by id.
 */
#include "fake/receipt_fake.h"

#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"

#include <atomic>
#include <memory>

namespace ReceiptFake {

namespace {

void PointTrueApiAt(const QString &host)
{
    TIniFile(SettingsFileName()).WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), host);
}

} // namespace

void ServeReceipts(FakeService &fake, const Script &script)
{
    // Held by pointer because the handler outlives this call and copies of it must share one
    // count.
    auto count = std::make_shared<std::atomic<int>>(0);
    fake.Handle(QStringLiteral("POST"), TrueApiDocsFake::kCreatePath, [count, script](const FakeService::Request &) {
        // A refused document uses up its number too: with refused = {2} the replies are doc-1, a
        // refusal, doc-3.
        const int n = ++*count;
        // The sender waits for this reply: the settings change before it reads on.
        if (n == script.connectedFor)
            PointTrueApiAt(QStringLiteral("127.0.0.1:1"));
        // Reached also for the document that cuts the connection, so that one still gets its own
        // reply.
        if (script.refused.contains(n))
            return TrueApiDocsFake::Refused(400, kRefusal);
        return TrueApiDocsFake::Created(QStringLiteral("doc-%1").arg(n));
    });
}

void Reconnect(const FakeService &fake)
{
    PointTrueApiAt(fake.Host());
}

QString ResultPath(const QString &id)
{
    return QStringLiteral("/api/v4/true-api/doc/") + id + QStringLiteral("/info");
}

void AnswerResult(FakeService &fake, const QString &id, const FakeService::Reply &reply)
{
    fake.Answer(QStringLiteral("GET"), ResultPath(id), reply);
}

FakeService::Reply NotFound()
{
    return TrueApiDocsFake::Refused(404, QStringLiteral("Документ не найден в ГИС МТ"));
}

QString ReceiptInfoPath(const QString &id)
{
    return QStringLiteral("/api/v4/true-api/receipt/") + id + QStringLiteral("/info");
}

void AnswerReceipt(FakeService &fake, const QString &id, const FakeService::Reply &reply)
{
    fake.Answer(QStringLiteral("GET"), ReceiptInfoPath(id), reply);
}

} // namespace ReceiptFake
