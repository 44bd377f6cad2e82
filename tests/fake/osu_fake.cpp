/*
 * Serves a small warehouse over a fake HTTP service: one route returns the balances, the other
 * picks cards by the GTINs in the request body. The setters and both handlers meet in one State
 * under its mutex, so a test can change the data between requests. The handlers hold that State
 * weakly and answer 404 once the Warehouse is gone, so the FakeService may outlive it.
 */
#include "fake/osu_fake.h"

#include "fake/gtin_list_fake.h"
#include "fake/json_reply_fake.h"

#include <QMutex>
#include <QMutexLocker>

namespace OsuFake {

using json = nlohmann::json;
using JsonReplyFake::JsonBody;

FakeService::Reply BalancesReply(const QList<QPair<int, QString>> &balances)
{
    json list = json::array();
    for (const auto &b : balances)
        list.push_back(json{{"quantity", b.first}, {"gtin", b.second.toStdString()}});
    return JsonBody(json{{"balances", list}});
}

json Card(const QString &productGroup, const QString &gtin, const QString &name, const json &more)
{
    json card{{"productGroup", productGroup.toStdString()}, {"gtin", gtin.toStdString()}, {"name", name.toStdString()}};
    // Written last, so a member of `more` that shares a fixed member's name replaces it: more =
    // {"name": "X"} gives a card named "X".
    for (auto it = more.begin(); it != more.end(); ++it)
        card[it.key()] = it.value();
    return card;
}

struct Warehouse::State {
    mutable QMutex mutex;
    QList<QPair<int, QString>> balances;
    QList<json> cards;
    QList<QStringList> blocks;
};

Warehouse::Warehouse(FakeService &fake) : m_state(std::make_shared<State>())
{
    std::weak_ptr<State> weak = m_state;
    fake.Handle(QStringLiteral("POST"), BalancePath(), [weak](const FakeService::Request &) {
        const auto s = weak.lock();
        if (!s)
            return JsonReplyFake::Json(404, QByteArray());
        QMutexLocker lock(&s->mutex);
        return BalancesReply(s->balances);
    });
    fake.Handle(QStringLiteral("POST"), InfoPath(), [weak](const FakeService::Request &r) {
        const auto s = weak.lock();
        if (!s)
            return JsonReplyFake::Json(404, QByteArray());
        QMutexLocker lock(&s->mutex);
        const QStringList asked = GtinListFake::InfoGtins(r.body);
        // Recorded before the matching, so a request that finds no card still shows up in
        // InfoBlocks().
        s->blocks << asked;
        json results = json::array();
        // Walks the cards, not the request: a GTIN asked for twice gives its card once, two cards
        // with one GTIN both go out, and a GTIN without a card is left out.
        for (const json &card : s->cards)
            if (asked.contains(QString::fromStdString(card.value("gtin", std::string()))))
                results.push_back(card);
        return JsonBody(json{{"results", results}});
    });
}

Warehouse::~Warehouse() = default;

void Warehouse::SetBalances(const QList<QPair<int, QString>> &balances)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->balances = balances;
}

void Warehouse::SetCards(const QList<json> &cards)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->cards = cards;
}

QList<QStringList> Warehouse::InfoBlocks() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->blocks;
}

} // namespace OsuFake
