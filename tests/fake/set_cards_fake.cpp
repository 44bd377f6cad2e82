/*
 * Answers product lookups from replies kept per GTIN, where a card is just a reply that CardReply
 * builds ahead of time. The constructor installs a handler that decodes the GTIN, notes it and
 * looks up its reply; the setters and counters reach the same State under its lock. The handler
 * holds the State weakly, so lookups after the Catalogue's end get the empty result.
 */
#include "fake/set_cards_fake.h"

#include "fake/json_reply_fake.h"

#include <QMap>
#include <QMutex>
#include <QUrlQuery>

namespace SetCardsFake {

FakeService::Reply CardReply(const QString &gtin, const SetCard &card)
{
    nlohmann::json members = nlohmann::json::array();
    for (const Member &m : card.members) {
        nlohmann::json member = {{"gtin", m.gtin.toStdString()}};
        if (!m.quantity.is_null())
            member["quantity"] = m.quantity;
        members.push_back(member);
    }
    const nlohmann::json item = {{"gtin", gtin.toStdString()},
                                 {"good_name", card.name.toStdString()},
                                 {"is_set", card.isSet},
                                 {"set_gtins", members}};
    // json::array spells out the one-element list, because plain braces around a single JSON value
    // may be taken as that value itself.
    return JsonReplyFake::JsonBody(nlohmann::json{{"result", nlohmann::json::array({item})}});
}

struct Catalogue::State {
    mutable QMutex lock;
    QMap<QString, FakeService::Reply> replies;
    QStringList asked;
};

Catalogue::Catalogue(FakeService &fake) : d(std::make_shared<State>())
{
    std::weak_ptr<State> weak = d;
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/v3/product"), [weak](const FakeService::Request &r) {
        const QString gtin = QUrlQuery(r.query).queryItemValue(QStringLiteral("gtin"), QUrl::FullyDecoded);
        const auto state = weak.lock();
        FakeService::Reply none = JsonReplyFake::JsonBody(nlohmann::json{{"result", nlohmann::json::array()}});
        if (!state)
            return none;
        QMutexLocker locked(&state->lock);
        // Noted before the lookup, so GTINs without a reply are counted too.
        state->asked << gtin;
        return state->replies.value(gtin, none);
    });
}

Catalogue::~Catalogue() = default;

void Catalogue::AddCard(const QString &gtin, const SetCard &card)
{
    // Cards and raw replies share one slot per GTIN, so the later call wins. SetReply takes the
    // lock, which must not be held here because the mutex is not recursive.
    SetReply(gtin, CardReply(gtin, card));
}

void Catalogue::SetReply(const QString &gtin, const FakeService::Reply &reply)
{
    QMutexLocker locked(&d->lock);
    d->replies[gtin] = reply;
}

int Catalogue::Asked(const QString &gtin) const
{
    QMutexLocker locked(&d->lock);
    return int(d->asked.count(gtin));
}

QStringList Catalogue::AskedOrder() const
{
    QMutexLocker locked(&d->lock);
    return d->asked;
}

} // namespace SetCardsFake
