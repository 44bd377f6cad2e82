/*
 * Answers product requests from a list of cards, through three handlers that Catalogue registers
 * on a FakeService. The handlers run on server threads while the test calls SetCards and
 * InfoBlocks, so the cards and the recorded GTIN blocks live in one State behind its mutex. Each
 * handler locks State for the whole reply, so a reply never mixes two card lists.
 */
#include "fake/gtin_list_fake.h"

#include "fake/json_reply_fake.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace GtinListFake {

namespace {

using json = nlohmann::json;
using JsonReplyFake::JsonBody;
using JsonReplyFake::PutText;

// The three flags are written for every card, while PutText leaves out null texts.
json GtinCardJson(const Card &c)
{
    json item = json::object();
    PutText(item, "gtin", c.gtin);
    PutText(item, "name", c.name);
    PutText(item, "brand", c.brand);
    PutText(item, "productType", c.productType);
    PutText(item, "goodStatus", c.goodStatus);
    PutText(item, "productGroupId", c.productGroupId);
    item["isSet"] = c.isSet;
    item["isKit"] = c.isKit;
    item["isTechGtin"] = c.isTechGtin;
    PutText(item, "tnVedCode", c.tnVedCode);
    PutText(item, "tnVedCode10", c.tnVedCode10);
    PutText(item, "color", c.color);
    return item;
}

// The status FakeService itself gives when no route fits, used once the Catalogue is gone.
FakeService::Reply NoGtinList()
{
    FakeService::Reply reply;
    reply.status = 404;
    return reply;
}

// A missing or non-numeric parameter gives 0, because toInt returns 0 on failure.
int QueryInt(const FakeService::Request &r, const char *key)
{
    return QUrlQuery(r.query).queryItemValue(QString::fromLatin1(key)).toInt();
}

} // namespace

QList<Card> Cards(int count, int first)
{
    QList<Card> cards;
    for (int i = first; i < first + count; ++i) {
        Card c;
        // Ten zero-padded digits after the four fixed ones make 14: i = 1 gives 04600000000001. No
        // check digit is computed.
        c.gtin = QStringLiteral("0460%1").arg(i, 10, 10, QLatin1Char('0'));
        c.name = QStringLiteral("Товар ") + QString::number(i);
        c.brand = QStringLiteral("Марка");
        c.productType = QStringLiteral("UNIT");
        cards << c;
    }
    return cards;
}

QStringList InfoGtins(const QByteArray &body)
{
    // With exceptions off, a malformed body becomes a discarded value, fails is_object() and
    // yields an empty list.
    const json request = json::parse(body.toStdString(), nullptr, false);
    QStringList asked;
    if (request.is_object() && request.contains("gtins") && request["gtins"].is_array())
        for (const json &g : request["gtins"])
            if (g.is_string())
                asked << QString::fromStdString(g.get<std::string>());
    return asked;
}

FakeService::Reply CardsReply(const QList<Card> &cards, int total)
{
    json body = json::object();
    // Zero is still written; only a negative total drops the member.
    if (total >= 0)
        body["total"] = total;
    json results = json::array();
    for (const Card &c : cards)
        results.push_back(GtinCardJson(c));
    body["results"] = results;
    return JsonBody(body);
}

struct Catalogue::State {
    mutable QMutex mutex;
    QList<Card> cards;
    QList<QStringList> blocks;
};

Catalogue::Catalogue(FakeService &fake) : m_state(std::make_shared<State>())
{
    // The fake keeps the handlers and may outlive the Catalogue, so they hold State weakly; lock()
    // then keeps it alive for the length of one request.
    std::weak_ptr<State> weak = m_state;
    fake.Handle(QStringLiteral("GET"), GtinPath(), [weak](const FakeService::Request &r) {
        const auto s = weak.lock();
        if (!s)
            return NoGtinList();
        QMutexLocker lock(&s->mutex);
        const int limit = QueryInt(r, "limit");
        const int page = QueryInt(r, "page");
        json body = json::object();
        body["total"] = s->cards.size();
        json results = json::array();
        // Pages count from 0: with 5 cards and limit 2, page 1 gives indexes 2 and 3, page 2 only
        // index 4. Without a limit the page is empty, though total still tells the full count.
        for (qsizetype i = qsizetype(page) * limit; i < s->cards.size() && i < qsizetype(page + 1) * limit; ++i)
            results.push_back(json{{"gtin", s->cards[i].gtin.toStdString()}});
        body["results"] = results;
        return JsonBody(body);
    });
    fake.Handle(QStringLiteral("POST"), InfoPath(), [weak](const FakeService::Request &r) {
        const auto s = weak.lock();
        if (!s)
            return NoGtinList();
        QMutexLocker lock(&s->mutex);
        const QStringList asked = InfoGtins(r.body);
        // Recorded before the look-up, so unknown GTINs show up too, and an unreadable body adds
        // an empty block.
        s->blocks << asked;
        QList<Card> found;
        // Cards come back in the order asked; a GTIN asked twice gives its card twice, an unknown
        // one gives nothing.
        for (const QString &g : asked)
            for (const Card &c : s->cards)
                if (c.gtin == g) {
                    found << c;
                    break;
                }
        return CardsReply(found);
    });
    fake.Handle(QStringLiteral("GET"), SearchPath(), [weak](const FakeService::Request &r) {
        const auto s = weak.lock();
        if (!s)
            return NoGtinList();
        QMutexLocker lock(&s->mutex);
        // The total is the size of the whole catalogue, not of the part cut by limit.
        return CardsReply(s->cards.mid(0, QueryInt(r, "limit")), int(s->cards.size()));
    });
}

Catalogue::~Catalogue() = default;

void Catalogue::SetCards(const QList<Card> &cards)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->cards = cards;
}

QList<QStringList> Catalogue::InfoBlocks() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->blocks;
}

} // namespace GtinListFake
