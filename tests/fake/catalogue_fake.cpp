#include "fake/catalogue_fake.h"

#include "fake/json_reply_fake.h"

#include <QMap>
#include <QMutex>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>
#include <optional>

namespace CatalogueFake {

namespace {

using json = nlohmann::json;

void Put(json &object, const char *key, const QString &value)
{
    if (!value.isNull())
        object[key] = value.toStdString();
}

json CardJson(const Card &c)
{
    json card = json::object();
    Put(card, "good_id", c.goodId);
    Put(card, "good_name", c.name);
    Put(card, "brand_name", c.brand);
    Put(card, "good_status", c.status);
    if (!c.detailedStatus.isEmpty()) {
        json detailed = json::array();
        for (const QString &d : c.detailedStatus)
            detailed.push_back(d.toStdString());
        card["good_detailed_status"] = detailed;
    }
    card["is_kit"] = c.isKit ? 1 : 0;
    card["is_set"] = c.isSet ? 1 : 0;
    card["is_tech_gtin"] = c.isTechGtin ? 1 : 0;
    Put(card, "create_date", c.createDate);
    Put(card, "first_sign_date", c.firstSignDate);
    Put(card, "update_date", c.updateDate);
    Put(card, "good_url", c.url);
    Put(card, "good_img", c.img);
    json ids = json::array();
    for (const Identifier &id : c.identifiers)
        ids.push_back({{"type", id.type.toStdString()},
                       {"value", id.value.toStdString()},
                       {"level", id.level.toStdString()},
                       {"multiplier", id.multiplier}});
    card["identified_by"] = ids;
    json attrs = json::array();
    for (const Attr &a : c.attrs) {
        json attr = {{"attr_id", a.id ? a.id : int(attrs.size()) + 2000}};
        Put(attr, "attr_name", a.name);
        Put(attr, "attr_value", a.value);
        Put(attr, "attr_value_type", a.valueType);
        attrs.push_back(attr);
    }
    card["good_attrs"] = attrs;
    json members = json::array();
    for (const SetMember &m : c.setGtins)
        members.push_back({{"gtin", m.gtin.toStdString()}, {"quantity", m.quantity}});
    card["set_gtins"] = members;
    return card;
}

} // namespace

FakeService::Reply CardsReply(const QList<Card> &cards)
{
    json result = json::array();
    for (const Card &c : cards)
        result.push_back(CardJson(c));
    return JsonReplyFake::Json(200, QByteArray::fromStdString(json{{"result", result}}.dump()));
}

FakeService::Reply NoCard()
{
    return JsonReplyFake::Json(200, "{}");
}

FakeService::Reply Refusal(int status, const QStringList &messages)
{
    if (messages.isEmpty())
        return JsonReplyFake::Json(status, QByteArray());
    json errors = json::array();
    for (const QString &m : messages)
        errors.push_back({{"message", m.toStdString()}});
    return JsonReplyFake::Json(status, QByteArray::fromStdString(json{{"result", {{"errors", errors}}}}.dump()));
}

FakeService::Reply RateLimited(const QList<QPair<QString, QString>> &headers)
{
    FakeService::Reply reply = JsonReplyFake::Json(429, R"({"result":{"errors":[{"message":"Too many requests"}]}})");
    reply.headers = headers;
    return reply;
}

Card CardOf(const QString &gtin, const QString &name, const QList<Attr> &attrs)
{
    Card card;
    card.name = name;
    card.identifiers = {Identifier{QStringLiteral("gtin"), gtin, QStringLiteral("trade-unit"), 1}};
    card.attrs = attrs;
    return card;
}

Attr PermitAttr(int id, const QString &value)
{
    return Attr{QStringLiteral("attr ") + QString::number(id), value, QString(), id};
}

struct CardLists::State {
    QMutex lock;
    QList<Card> cards[2];
    std::optional<FakeService::Reply> refusal[2];
    QMap<int, FakeService::Reply> at;
    QList<QPair<bool, QStringList>> requests;

    FakeService::Reply Answer(bool publicCards, const FakeService::Request &r)
    {
        const QStringList gtins = QUrlQuery(r.query)
                                      .queryItemValue(QStringLiteral("gtins"), QUrl::FullyDecoded)
                                      .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QMutexLocker locked(&lock);
        const int number = int(requests.size());
        requests.append({publicCards, gtins});
        if (at.contains(number))
            return at.value(number);
        if (refusal[publicCards])
            return *refusal[publicCards];
        QList<Card> found;
        for (const QString &gtin : gtins)
            for (const Card &c : cards[publicCards])
                if (!c.identifiers.isEmpty() && c.identifiers[0].value == gtin)
                    found.append(c);
        return CardsReply(found);
    }
};

CardLists::CardLists(FakeService &fake) : d(std::make_shared<State>())
{
    std::weak_ptr<State> weak = d;
    for (const bool publicCards : {false, true})
        fake.Handle(QStringLiteral("GET"), publicCards ? ProductPath() : OwnListPath(),
                    [weak, publicCards](const FakeService::Request &r) {
                        const auto state = weak.lock();
                        return state ? state->Answer(publicCards, r) : NoCard();
                    });
}

CardLists::~CardLists() = default;

void CardLists::SetCards(bool publicCards, const QList<Card> &cards)
{
    QMutexLocker locked(&d->lock);
    d->cards[publicCards] = cards;
}

void CardLists::Refuse(bool publicCards, const FakeService::Reply &refusal)
{
    QMutexLocker locked(&d->lock);
    d->refusal[publicCards] = refusal;
}

void CardLists::ReplyAt(int request, const FakeService::Reply &reply)
{
    QMutexLocker locked(&d->lock);
    d->at[request] = reply;
}

QList<QStringList> CardLists::Batches(bool publicCards) const
{
    QMutexLocker locked(&d->lock);
    QList<QStringList> batches;
    for (const auto &[isPublic, gtins] : d->requests)
        if (isPublic == publicCards)
            batches.append(gtins);
    return batches;
}

QList<QPair<bool, QStringList>> CardLists::Requests() const
{
    QMutexLocker locked(&d->lock);
    return d->requests;
}

} // namespace CatalogueFake
