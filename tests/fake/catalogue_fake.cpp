#include "fake/catalogue_fake.h"

#include "fake/json_reply_fake.h"

#include <nlohmann/json.hpp>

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
        json attr = {{"attr_id", int(attrs.size()) + 2000}};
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

} // namespace CatalogueFake
