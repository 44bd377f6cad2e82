/*
 * Generates numbered codes and the replies that carry them, and serves replies by order, GTIN and
 * block. Station registers three GET routes, which join query values into a key with slashes and
 * look it up in the map filled by the matching setter; an unknown key gets a 404 error. Handlers,
 * setters and logs share one State under its mutex. The handlers own that State jointly with the
 * Station, so they can go on answering from it after the Station is destroyed.
 */
#include "fake/suz_codes_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/suz_fake.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace SuzCodesFake {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Full decoding undoes percent-encoding, so the value can match the plain text given to the
// setters.
QString CodesQueryValue(const FakeService::Request &r, const QString &key)
{
    return QUrlQuery(r.query).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

// Joins "01", the GTIN, "21" and a zero-padded serial, then the 0x1d separator, "93" and a short
// tail. For n = 1234 the serial is "sN00000001234" and the tail "k234", as 1234 % 1000 = 234. The
// remainder keeps the tail at four characters; tails repeat every 1000 codes, while the serial
// still tells the codes apart.
QString Code(const QString &gtin, int n)
{
    return QStringLiteral("01") + gtin + QStringLiteral("21") + QStringLiteral("sN%1").arg(n, 11, 10, QLatin1Char('0'))
           + QChar(0x1d) + QStringLiteral("93") + QStringLiteral("k%1").arg(n % 1000, 3, 10, QLatin1Char('0'));
}

QStringList Codes(const QString &gtin, int n)
{
    QStringList codes;
    // Numbering starts at 1, so a longer list begins with the same codes as a shorter one, and n
    // of 0 or less gives an empty list.
    for (int i = 1; i <= n; ++i)
        codes << Code(gtin, i);
    return codes;
}

QByteArray CodesReply(const QStringList &codes, const QString &blockId)
{
    OrderedJson list = OrderedJson::array();
    for (const QString &code : codes)
        list.push_back(code.toStdString());
    // An ordered_json keeps the members as written here, omsId, codes, blockId, where plain json
    // would sort them by name.
    const OrderedJson reply = {
        {"omsId", SuzFake::kOmsId.toStdString()}, {"codes", list}, {"blockId", blockId.toStdString()}};
    return QByteArray::fromStdString(reply.dump());
}

FakeService::Reply CodesAnswer(const QStringList &codes)
{
    // CodesReply returns text that is already dumped, so it goes through Json() and not
    // JsonBody(), which would dump it again.
    return JsonReplyFake::Json(200, CodesReply(codes));
}

FakeService::Reply BlocksAnswer(const QString &orderId, const QString &gtin, const QStringList &blockIds)
{
    OrderedJson blocks = OrderedJson::array();
    // The blocks differ only in their id and keep the order of blockIds; time and quantity are the
    // same fixed values in each.
    for (const QString &id : blockIds)
        blocks.push_back({{"blockId", id.toStdString()}, {"blockDateTime", 1700000000000LL}, {"quantity", 10}});
    const OrderedJson reply = {{"omsId", SuzFake::kOmsId.toStdString()},
                               {"orderId", orderId.toStdString()},
                               {"gtin", gtin.toStdString()},
                               {"blocks", blocks}};
    return JsonReplyFake::JsonBody(reply);
}

struct Station::State {
    mutable QMutex mutex;
    QMap<QString, FakeService::Reply> codes;  // "orderId/gtin"
    QMap<QString, FakeService::Reply> blocks; // "orderId/gtin"
    QMap<QString, FakeService::Reply> retry;  // "orderId/gtin/blockId"
    QStringList codesAsked;
    QStringList retryAsked;
};

Station::Station(FakeService &fake) : m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    const auto notFound = [] { return SuzFake::GlobalError(404, QStringLiteral("Заказ не найден")); };
    fake.Handle(QStringLiteral("GET"), CodesPath(), [state, notFound](const FakeService::Request &r) {
        const QString key = CodesQueryValue(r, QStringLiteral("orderId")) + QLatin1Char('/')
                            + CodesQueryValue(r, QStringLiteral("gtin"));
        QMutexLocker lock(&state->mutex);
        // The quantity is logged but plays no part in the lookup: asking for 5 and then 10 codes
        // of o1/g1 gets the same stored reply and logs "o1/g1/5" and "o1/g1/10".
        state->codesAsked << key + QLatin1Char('/') + CodesQueryValue(r, QStringLiteral("quantity"));
        // contains() separates a key never set from a stored reply; value() alone would give a
        // default-made Reply for the former.
        return state->codes.contains(key) ? state->codes.value(key) : notFound();
    });
    // Block lists are served without a log entry, unlike the other two routes.
    fake.Handle(QStringLiteral("GET"), BlocksPath(), [state, notFound](const FakeService::Request &r) {
        const QString key = CodesQueryValue(r, QStringLiteral("orderId")) + QLatin1Char('/')
                            + CodesQueryValue(r, QStringLiteral("gtin"));
        QMutexLocker lock(&state->mutex);
        return state->blocks.contains(key) ? state->blocks.value(key) : notFound();
    });
    fake.Handle(QStringLiteral("GET"), RetryPath(), [state, notFound](const FakeService::Request &r) {
        const QString key = CodesQueryValue(r, QStringLiteral("orderId")) + QLatin1Char('/')
                            + CodesQueryValue(r, QStringLiteral("gtin")) + QLatin1Char('/')
                            + CodesQueryValue(r, QStringLiteral("blockId"));
        QMutexLocker lock(&state->mutex);
        // Logged before the lookup, so a request for an unknown block shows up in RetryAsked()
        // too.
        state->retryAsked << key;
        return state->retry.contains(key) ? state->retry.value(key) : notFound();
    });
}

Station::~Station() = default;

void Station::SetCodes(const QString &orderId, const QString &gtin, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    // The parts must be joined just as the handler joins them, or the reply is never found. A
    // second call for the same pair replaces the first.
    m_state->codes[orderId + QLatin1Char('/') + gtin] = reply;
}

void Station::SetBlocks(const QString &orderId, const QString &gtin, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->blocks[orderId + QLatin1Char('/') + gtin] = reply;
}

void Station::SetRetry(const QString &orderId, const QString &gtin, const QString &blockId,
                       const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    // With blockId in the key, blocks of one order and GTIN can each have a reply of their own.
    m_state->retry[orderId + QLatin1Char('/') + gtin + QLatin1Char('/') + blockId] = reply;
}

QStringList Station::CodesAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->codesAsked;
}

QStringList Station::RetryAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->retryAsked;
}

} // namespace SuzCodesFake
