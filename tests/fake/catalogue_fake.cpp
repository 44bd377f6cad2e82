/*
 * Plays the goods catalogue's HTTP API for tests: builders turn cards, feeds and errors into
 * replies, and two classes answer the requests routed to them by a FakeService. CardLists serves
 * batch GTIN lookups in the own and public lists, while Catalogue covers the calls that CallOf
 * tells apart and can remember what a feed changed. Each class keeps its data in a State behind a
 * shared pointer; the handlers hold it weakly, and a mutex guards it between requests and the
 * test's own calls. Prepared replies win over stored cards, so they must be set before the request
 * they are meant for.
 */
#include "fake/catalogue_fake.h"

#include "fake/json_reply_fake.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace CatalogueFake {

namespace {

using json = nlohmann::json;

// A null string leaves the member out, while an empty one is written as "". Tests choose between a
// missing and a blank field this way.
void Put(json &object, const char *key, const QString &value)
{
    if (!value.isNull())
        object[key] = value.toStdString();
}

// Text fields that are null, and empty status and category lists, are left out; identifiers,
// attributes and set members are written even as empty arrays.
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
    // The flags go out as the numbers 1 and 0, not as JSON booleans.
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
        // An attribute without an id gets 2000 plus its position, since attrs still has its size
        // from before the append: the third attribute of a card becomes 2002.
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
    if (!c.categories.isEmpty()) {
        json categories = json::array();
        for (const QString &name : c.categories)
            categories.push_back({{"cat_id", 1}, {"cat_name", name.toStdString()}});
        card["categories"] = categories;
    }
    return card;
}

} // namespace

// No cards give {"result":[]}, which a client sees differently from the bare {} of NoCard.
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

// Without messages the body is empty rather than an object with an empty error list, so the client
// has the status alone to go by.
FakeService::Reply Refusal(int status, const QStringList &messages)
{
    if (messages.isEmpty())
        return JsonReplyFake::Json(status, QByteArray());
    json errors = json::array();
    for (const QString &m : messages)
        errors.push_back({{"message", m.toStdString()}});
    return JsonReplyFake::Json(status, QByteArray::fromStdString(json{{"result", {{"errors", errors}}}}.dump()));
}

// The body is fixed; the headers are the caller's, which is where a test puts any waiting time it
// wants the client to respect.
FakeService::Reply RateLimited(const QList<QPair<QString, QString>> &headers)
{
    FakeService::Reply reply = JsonReplyFake::Json(429, R"({"result":{"errors":[{"message":"Too many requests"}]}})");
    reply.headers = headers;
    return reply;
}

// The GTIN goes into the first identifier because both card lookups compare just identifiers[0]; a
// GTIN placed further down would not be found.
Card CardOf(const QString &gtin, const QString &name, const QList<Attr> &attrs)
{
    Card card;
    card.name = name;
    card.identifiers = {Identifier{QStringLiteral("gtin"), gtin, QStringLiteral("trade-unit"), 1}};
    card.attrs = attrs;
    return card;
}

// The id also goes into the name, so id 7 reads "attr 7". An id of 0 would be replaced by a
// position-based one in CardJson.
Attr PermitAttr(int id, const QString &value)
{
    return Attr{QStringLiteral("attr ") + QString::number(id), value, QString(), id};
}

// Shared by the CardLists object and its two handlers; everything below is read and written under
// lock.
struct CardLists::State {
    QMutex lock;
    // Indexed by the publicCards flag: 0 holds the own cards, 1 the public ones. The refusals
    // follow the same order.
    QList<Card> cards[2];
    std::optional<FakeService::Reply> refusal[2];
    QMap<int, FakeService::Reply> at;
    QList<QPair<bool, QStringList>> requests;

    FakeService::Reply Answer(bool publicCards, const FakeService::Request &r)
    {
        // Decoding comes before the split so that separators sent as %3B also divide the list. A
        // missing parameter leaves no GTINs, since empty parts are skipped.
        const QStringList gtins = QUrlQuery(r.query)
                                      .queryItemValue(QStringLiteral("gtins"), QUrl::FullyDecoded)
                                      .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QMutexLocker locked(&lock);
        // Taken before the append, so the first request is number 0. The count runs over both
        // lists together, and refused requests are logged and counted too.
        const int number = int(requests.size());
        requests.append({publicCards, gtins});
        // A reply set for this very number beats the list's standing refusal, which in turn beats
        // the cards.
        if (at.contains(number))
            return at.value(number);
        if (refusal[publicCards])
            return *refusal[publicCards];
        QList<Card> found;
        // Cards come back in the order of the requested GTINs. An unknown GTIN adds nothing, and
        // one asked for twice returns its card twice.
        for (const QString &gtin : gtins)
            for (const Card &c : cards[publicCards])
                if (!c.identifiers.isEmpty() && c.identifiers[0].value == gtin)
                    found.append(c);
        return CardsReply(found);
    }
};

CardLists::CardLists(FakeService &fake) : d(std::make_shared<State>())
{
    // The handlers stay with the FakeService and may be called after this object is gone. A strong
    // pointer would keep the state alive with them; with the weak one they answer NoCard from then
    // on.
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

// The refusal stands for all later requests to this list, apart from those with a reply of their
// own from ReplyAt.
void CardLists::Refuse(bool publicCards, const FakeService::Reply &refusal)
{
    QMutexLocker locked(&d->lock);
    d->refusal[publicCards] = refusal;
}

// Numbers start at 0 and count own and public requests together: after one own request, 1 is the
// next request to either list. A number already passed has no effect.
void CardLists::ReplyAt(int request, const FakeService::Reply &reply)
{
    QMutexLocker locked(&d->lock);
    d->at[request] = reply;
}

// One entry per request, in order of arrival, so the sizes show how the client split its GTINs.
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

// --- Every call ---

namespace {

// A missing item reads as an empty string; HasQueryItem is needed to tell that from an item sent
// blank.
QString QueryValue(const FakeService::Request &r, const char *name)
{
    return QUrlQuery(r.query).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

bool HasQueryItem(const FakeService::Request &r, const char *name)
{
    return QUrlQuery(r.query).hasQueryItem(QString::fromLatin1(name));
}

json Texts(const QStringList &texts)
{
    json list = json::array();
    for (const QString &t : texts)
        list.push_back(t.toStdString());
    return list;
}

json Messages(const QStringList &messages)
{
    json list = json::array();
    for (const QString &m : messages)
        list.push_back({{"message", m.toStdString()}});
    return list;
}

// Wraps the payload in the "result" member that the catalogue's JSON replies share, including
// those that report errors.
FakeService::Reply Result(const json &result, int status = 200)
{
    return JsonReplyFake::JsonBody(json{{"result", result}}, status);
}

// The digits with their GS1 check digit appended (12 digits make a GTIN-13).
QString WithCheckDigit(const QString &digits)
{
    // Weights run 3, 1, 3, 1 from the rightmost digit. For 469000000001 the sum is 1*3 + 9*1 + 6*3
    // + 4*1 = 34, so the check digit is 6. The outer remainder turns 10 into 0 when the sum is a
    // multiple of ten.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[digits.size() - 1 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

} // namespace

// Method and path must both match. Some paths serve two calls, told apart by the presence of a
// query item and not by its value. Catalogue uses this both to answer and to sort the received
// requests, so the two cannot disagree.
std::optional<Call> CallOf(const FakeService::Request &r)
{
    const bool get = r.method == QLatin1String("GET");
    const bool post = r.method == QLatin1String("POST");
    if (post && r.path == QLatin1String("/v3/generate-gtins"))
        return HasQueryItem(r, "exist") ? Call::AvailableGtins : Call::NewGtins;
    if (get && r.path == QLatin1String("/v4/product-list"))
        return Call::ProductList;
    if (post && r.path == QLatin1String("/v3/feed"))
        return Call::Feed;
    if (get && r.path == QLatin1String("/v3/feed-moderation"))
        return Call::Moderation;
    if (get && r.path == QLatin1String("/v3/feed-status"))
        return Call::FeedStatus;
    // The plural "gtins" marks a batch lookup; without it the request counts as one for a single
    // card, even if "gtin" is missing as well.
    if (get && r.path == OwnListPath())
        return HasQueryItem(r, "gtins") ? Call::OwnCards : Call::OwnCard;
    if (get && r.path == ProductPath())
        return HasQueryItem(r, "gtins") ? Call::PublicCards : Call::PublicCard;
    if (post && r.path == QLatin1String("/v3/feed-product-document"))
        return Call::Documents;
    if (post && r.path == QLatin1String("/v3/feed-product-sign-pkcs"))
        return Call::PublishSigned;
    return std::nullopt;
}

FakeService::Reply FeedAccepted(const QString &feedId)
{
    return Result({{"feed_id", feedId.toStdString()}});
}

FakeService::Reply DraftsReply(const QStringList &gtins)
{
    json drafts = json::array();
    for (const QString &g : gtins)
        drafts.push_back({{"gtin", g.toStdString()}});
    return Result({{"drafts", drafts}});
}

// The failure travels in the body of a 200 reply, so a client that looks at the status alone would
// take it for success with no drafts.
FakeService::Reply DraftsRefused(const QString &error)
{
    return Result({{"drafts", json::array()}, {"error", error.toStdString()}});
}

// The total is independent of the goods passed in, so a page can announce more goods than it
// carries and make the client ask for the next.
FakeService::Reply ProductListPage(int total, const QList<ListedGood> &goods)
{
    json list = json::array();
    for (const ListedGood &g : goods)
        list.push_back({{"tnved", g.tnved.toStdString()},
                        {"gtin", g.gtin.toStdString()},
                        {"good_name", g.name.toStdString()},
                        {"brand_name", "Бренд"},
                        {"good_status", g.status.toStdString()},
                        {"good_detailed_status", json::array({g.status.toStdString()})},
                        {"good_id", g.goodId.toStdString()},
                        {"updated_date", "2026-01-02 03:04:05"}});
    return Result({{"total", total}, {"goods", list}});
}

// Tops the page up to 1000 goods and keeps the given ones in front. With 3 goods the first filler
// has index 3: GTIN 4690000000003, good id 900003. A list of 1000 or more comes back unchanged.
QList<ListedGood> FullListPage(QList<ListedGood> goods)
{
    for (int i = int(goods.size()); i < 1000; ++i)
        goods.append({QString::number(4690000000000LL + i), QStringLiteral("Футболка №%1").arg(i), "draft",
                      QString::number(900000 + i), "6109100000"});
    return goods;
}

// Carries the total along with the errors under status 413, so the client can still learn how many
// goods there are.
FakeService::Reply TooLarge(int total, const QStringList &messages)
{
    return Result({{"total", total}, {"errors", Messages(messages)}}, 413);
}

// Null and empty mean different things here: with a null error and no items "error_details" is
// left out, while an empty item list still writes it with "items" as an empty array.
FakeService::Reply FeedState(const QString &status, const QString &commonError,
                             const std::optional<QList<FeedItem>> &items)
{
    json result = {{"status", status.toStdString()}};
    if (!commonError.isNull() || items) {
        json details = json::object();
        Put(details, "commonError", commonError);
        if (items) {
            json list = json::array();
            for (const FeedItem &item : *items) {
                json errors = json::array();
                for (const QString &e : item.errors)
                    errors.push_back({{"text", e.toStdString()}});
                list.push_back({{"gtin", item.gtin.toStdString()}, {"errors", errors}});
            }
            details["items"] = list;
        }
        result["error_details"] = details;
    }
    return Result(result);
}

// With a null error the reply has just the good id; any other string, even an empty one, adds the
// "error" member.
FakeService::Reply ModerationReply(const QString &goodId, const QString &error)
{
    json result = {{"good_id", goodId.toStdString()}};
    Put(result, "error", error);
    return Result(result);
}

// Documents and errors can stand in one reply, which lets a test have some goods succeed while
// others fail. Both arrays are written even when empty.
FakeService::Reply DocumentsReply(const QList<DocumentXml> &xmls, const QStringList &errors)
{
    json list = json::array();
    for (const DocumentXml &x : xmls)
        list.push_back({{"goodId", x.goodId.toStdString()}, {"xml", x.xml.toStdString()}});
    return Result({{"xmls", list}, {"errors", Messages(errors)}});
}

FakeService::Reply SignedReply(const QStringList &goodIds, const QStringList &errors)
{
    return Result({{"signed", Texts(goodIds)}, {"errors", Messages(errors)}});
}

FakeService::Reply ProductPage(const QByteArray &html)
{
    FakeService::Reply reply;
    reply.body = html;
    reply.contentType = QStringLiteral("text/html; charset=UTF-8");
    return reply;
}

FakeService::Reply ProductPhoto(const QByteArray &bytes, const QString &type)
{
    FakeService::Reply reply;
    reply.body = bytes;
    reply.contentType = type;
    return reply;
}

// Status 200 with an HTML body, as a gateway might send: the client can notice the failure by the
// content type or by parsing, not by the status.
FakeService::Reply NotJson()
{
    FakeService::Reply reply = JsonReplyFake::Json(200, "<html><body>Bad Gateway</body></html>");
    reply.contentType = QStringLiteral("text/html");
    return reply;
}

// The reply is taken by value, so the caller's copy stays whole. Half of a JSON object lacks its
// closing brace and fails to parse; a body of 101 bytes keeps 50.
FakeService::Reply CutOff(FakeService::Reply whole)
{
    whole.body.truncate(whole.body.size() / 2);
    return whole;
}

FakeService::Reply EmptyBody()
{
    return JsonReplyFake::Json(200, QByteArray());
}

// The header promises 4096 bytes but the body stops inside the feed id, so the break shows in the
// transfer itself. CutOff, by contrast, shortens the body of an ordinary reply.
std::unique_ptr<RawServer> CutOffServer()
{
    return std::make_unique<RawServer>(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                                  "Content-Length: 4096\r\n\r\n{\"result\":{\"feed_id\":\"feed-"),
                                       false, true);
}

// Port 1 on the loopback address normally has no listener, so a connection is refused at once
// without leaving the machine.
QString NoConnectionHost()
{
    return QStringLiteral("127.0.0.1:1");
}

// The state of one Catalogue, shared with its handler and guarded by lock. ownList and ownCards
// belong together: a feed that changes a listed good also rebuilds its card under the same GTIN.
struct Catalogue::State {
    QMutex lock;
    // Replies used up one by one, queued per call; the key is the Call's integer value. Those in
    // scripted below are not used up.
    QHash<int, QList<FakeService::Reply>> once;
    QHash<int, FakeService::Reply> scripted;
    QList<Card> cards[2];
    QStringList feedIds;
    QStringList drafts;
    // While off, feeds are accepted and numbered but their contents are not stored, and the
    // product list is empty.
    bool keepOwn = false;
    QList<ListedGood> ownList;
    QHash<QString, Card> ownCards; // by GTIN, the cards made for the list

    // The card of a listed good: its tnved; a feed's attributes replace them.
    static Card ListedCard(const ListedGood &good)
    {
        Card card = CardOf(good.gtin, good.name, {Attr{QStringLiteral("Код ТН ВЭД"), good.tnved, QString(), kTnVed10}});
        card.goodId = good.goodId;
        card.status = good.status;
        return card;
    }

    // Applies a feed to the kept list and cards. Runs inside Answer with the lock already held, so
    // it must not take it again: the mutex is not recursive.
    void KeepFeed(const json &feed)
    {
        // A body that is not valid JSON arrives as a discarded value, which is no array, and so
        // changes nothing.
        if (!feed.is_array())
            return;
        for (const json &item : feed) {
            if (!item.is_object())
                continue;
            // The GTIN may stand in the item itself or in its first identifier; the second place
            // is tried when the first gives nothing.
            QString gtin = FeedText(item, "gtin");
            if (gtin.isEmpty() && item.contains("identified_by") && item["identified_by"].is_array()
                && !item["identified_by"].empty())
                gtin = FeedText(item["identified_by"][0], "value");
            const QString goodId = FeedText(item, "good_id");
            // Either key is enough to match. The empty checks matter: without them an item lacking
            // a good id would match any listed good whose id is empty.
            auto listed = std::find_if(ownList.begin(), ownList.end(), [&](const ListedGood &g) {
                return (!gtin.isEmpty() && g.gtin == gtin) || (!goodId.isEmpty() && g.goodId == goodId);
            });
            if (listed == ownList.end()) {
                // A good id alone can update a listed good but not create one, because the cards
                // are stored by GTIN.
                if (gtin.isEmpty())
                    continue;
                ListedGood good;
                good.gtin = gtin;
                // The size is read before the good is added: in an empty list the new id is
                // 500001, after three goods 500004.
                good.goodId = QString::number(500000 + ownList.size() + 1);
                ownList.prepend(good);
                // Prepending may move the list's storage and invalidate the iterator, so it is
                // fetched again; the new good is now the first.
                listed = ownList.begin();
            }
            // Name and tnved change when the feed brings a non-empty value; otherwise the earlier
            // ones stay.
            const QString name = FeedText(item, "good_name");
            if (!name.isEmpty())
                listed->name = name;
            if (const QString tnved = FeedText(item, "tnved"); !tnved.isEmpty())
                listed->tnved = tnved;
            // Unlike the name, the status is set by each feed: an item without "moderation" equal
            // to 1 puts the good back to draft.
            listed->status = item.value("moderation", 0) == 1 ? QStringLiteral("moderation") : QStringLiteral("draft");
            // The card is built anew, so brand and attributes of an earlier feed do not survive;
            // they must come again in this one.
            Card card = ListedCard(*listed);
            card.brand = FeedText(item, "brand");
            if (item.contains("good_attrs") && item["good_attrs"].is_array())
                for (const json &a : item["good_attrs"])
                    if (a.is_object() && a.value("attr_id", 0) != int(kTnVed10))
                        card.attrs.append(Attr{QString(), FeedText(a, "attr_value"), FeedText(a, "attr_value_type"),
                                               a.value("attr_id", 0)});
            ownCards.insert(listed->gtin, card);
        }
    }

    // A member as text: a string as it is, a number written out; null when missing.
    static QString FeedText(const json &object, const char *key)
    {
        // The presence check has to come first: on a const object, reading a missing key is
        // undefined behaviour.
        if (!object.is_object() || !object.contains(key))
            return QString();
        const json &v = object[key];
        return v.is_string() ? QString::fromStdString(v.get<std::string>())
                             : (v.is_null() ? QString() : QString::fromStdString(v.dump()));
    }

    // Cards given through SetCards take precedence. A card kept from the list or a feed steps in
    // for an own-list GTIN that found none there; public lookups never see it.
    QList<Card> CardsOf(bool publicCards, const QStringList &gtins) const
    {
        QList<Card> found;
        for (const QString &gtin : gtins) {
            const qsizetype before = found.size();
            for (const Card &c : cards[publicCards])
                if (!c.identifiers.isEmpty() && c.identifiers[0].value == gtin)
                    found.append(c);
            if (found.size() == before && !publicCards && keepOwn && ownCards.contains(gtin))
                found.append(ownCards.value(gtin));
        }
        return found;
    }

    // Queued replies come first, then the scripted one, then the default behaviour. A prepared
    // reply skips the default branch with its side effects, so a feed answered that way gets no id
    // and leaves the kept cards alone.
    FakeService::Reply Answer(const FakeService::Request &r)
    {
        const std::optional<Call> call = CallOf(r);
        // Held until the reply is built, so numbering, drafts and kept cards change as one step
        // even if requests arrive on several threads.
        QMutexLocker locked(&lock);
        if (!call)
            return JsonReplyFake::Json(404, QByteArray());
        const int key = int(*call);
        if (!once[key].isEmpty())
            return once[key].takeFirst();
        if (scripted.contains(key))
            return scripted.value(key);
        switch (*call) {
        case Call::NewGtins: {
            QStringList handed;
            // A missing or non-numeric quantity reads as 0 and gives an empty draft list.
            const int quantity = QueryValue(r, "quantity").toInt();
            for (int i = 0; i < quantity; ++i) {
                // 13 digits, as the forms' card check wants a unit GTIN; "469..." stays clear of
                // the "4600000..." GTINs the tests' tables hold, as the catalogue hands out none in use.
                drafts << WithCheckDigit(QStringLiteral("4690000%1").arg(drafts.size() + 1, 5, 10, QLatin1Char('0')));
                handed << drafts.last();
            }
            return DraftsReply(handed);
        }
        case Call::AvailableGtins: return DraftsReply(drafts);
        // The whole kept list goes out as one page, with no regard to any paging in the query.
        case Call::ProductList: return keepOwn ? ProductListPage(int(ownList.size()), ownList) : ProductListPage(0, {});
        case Call::Feed:
            if (keepOwn)
                KeepFeed(json::parse(r.body.toStdString(), nullptr, false));
            // Ids count up from "feed-1", and FeedIds returns them in the same order.
            feedIds << QStringLiteral("feed-") + QString::number(feedIds.size() + 1);
            return FeedAccepted(feedIds.last());
        case Call::Moderation: return ModerationReply(QueryValue(r, "good_id"));
        case Call::FeedStatus: return FeedState(QStringLiteral("Received"));
        case Call::OwnCard:
        case Call::PublicCard: {
            // Both single lookups share the batch search with a list of one. An unknown GTIN gives
            // {} here, whereas the batch calls below answer with an empty result array.
            const QList<Card> found = CardsOf(*call == Call::PublicCard, {QueryValue(r, "gtin")});
            return found.isEmpty() ? NoCard() : CardsReply(found);
        }
        case Call::OwnCards:
        case Call::PublicCards:
            return CardsReply(CardsOf(*call == Call::PublicCards,
                                      QueryValue(r, "gtins").split(QLatin1Char(';'), Qt::SkipEmptyParts)));
        case Call::Documents: {
            QList<DocumentXml> xmls;
            // Parsing with exceptions off turns a bad body into a value that fails the checks
            // below, so the reply has no documents instead of the handler throwing.
            const json body = json::parse(r.body.toStdString(), nullptr, false);
            // Each requested GTIN comes back as the goodId of its document, so the client can pair
            // the two without any card being set up.
            if (body.is_object() && body.contains("gtins") && body["gtins"].is_array())
                for (const json &g : body["gtins"])
                    if (g.is_string())
                        xmls.append({QString::fromStdString(g.get<std::string>()),
                                     QStringLiteral("<doc gtin=\"%1\">Товар &amp; цена</doc>")
                                         .arg(QString::fromStdString(g.get<std::string>()))});
            return DocumentsReply(xmls);
        }
        case Call::PublishSigned: {
            QStringList ids;
            const json body = json::parse(r.body.toStdString(), nullptr, false);
            // Each well-formed entry counts as published: its goodId is returned, and the
            // signature is not examined. Entries without a text goodId are dropped silently.
            if (body.is_array())
                for (const json &d : body)
                    if (d.is_object() && d.contains("goodId") && d["goodId"].is_string())
                        ids << QString::fromStdString(d["goodId"].get<std::string>());
            return SignedReply(ids);
        }
        }
        return JsonReplyFake::Json(404, QByteArray());
    }
};

Catalogue::Catalogue(FakeService &fake) : d(std::make_shared<State>()), m_fake(fake)
{
    // The handler can outlast the Catalogue inside the FakeService, so it holds the state weakly
    // and answers 404 once the object is gone.
    std::weak_ptr<State> weak = d;
    const auto handler = [weak](const FakeService::Request &r) {
        const auto state = weak.lock();
        return state ? state->Answer(r) : JsonReplyFake::Json(404, QByteArray());
    };
    // This list and CallOf must be kept in step: a route added here alone gets 404 from Answer,
    // and a call added there alone has no handler. The two product paths must also agree with
    // OwnListPath() and ProductPath().
    for (const auto &[method, path] :
         {std::pair{"POST", "/v3/generate-gtins"}, std::pair{"GET", "/v4/product-list"}, std::pair{"POST", "/v3/feed"},
          std::pair{"GET", "/v3/feed-moderation"}, std::pair{"GET", "/v3/feed-status"},
          std::pair{"GET", "/v3/feed-product"}, std::pair{"GET", "/v3/product"},
          std::pair{"POST", "/v3/feed-product-document"}, std::pair{"POST", "/v3/feed-product-sign-pkcs"}})
        fake.Handle(QString::fromLatin1(method), QString::fromLatin1(path), handler);
}

Catalogue::~Catalogue() = default;

// Replaces any earlier reply for this call and stays in force, though replies queued with
// ScriptOnce are served before it.
void Catalogue::Script(Call call, const FakeService::Reply &reply)
{
    QMutexLocker locked(&d->lock);
    d->scripted[int(call)] = reply;
}

// Calls add up: two replies queued for one call answer its next two requests in that order, after
// which the scripted or default reply returns.
void Catalogue::ScriptOnce(Call call, const FakeService::Reply &reply)
{
    QMutexLocker locked(&d->lock);
    d->once[int(call)].append(reply);
}

// Replaces the whole list, so cards from an earlier call are gone; cards kept by KeepOwnCards are
// not touched.
void Catalogue::SetCards(bool publicCards, const QList<Card> &cards)
{
    QMutexLocker locked(&d->lock);
    d->cards[publicCards] = cards;
}

// Filters the FakeService's own log instead of keeping a second one, so no lock on the state is
// needed. Requests that CallOf cannot place match no call.
QList<FakeService::Request> Catalogue::Requests(Call call) const
{
    QList<FakeService::Request> requests;
    for (const FakeService::Request &r : m_fake.Received())
        if (CallOf(r) == call)
            requests.append(r);
    return requests;
}

// Lists just the ids made by the default feed answer; an id inside a prepared reply is not among
// them.
QStringList Catalogue::FeedIds() const
{
    QMutexLocker locked(&d->lock);
    return d->feedIds;
}

QStringList Catalogue::Drafts() const
{
    QMutexLocker locked(&d->lock);
    return d->drafts;
}

// Starts the kept catalogue over: list and cards are replaced together, which drops the results of
// earlier feeds. Draft and feed numbering carries on.
void Catalogue::KeepOwnCards(const QList<ListedGood> &goods)
{
    QMutexLocker locked(&d->lock);
    d->keepOwn = true;
    d->ownList = goods;
    d->ownCards.clear();
    for (const ListedGood &good : goods)
        d->ownCards.insert(good.gtin, State::ListedCard(good));
}

// A copy taken under the lock, with the changes feeds have made so far; goods added by a feed
// stand first, the newest at the top.
QList<ListedGood> Catalogue::OwnList() const
{
    QMutexLocker locked(&d->lock);
    return d->ownList;
}

} // namespace CatalogueFake
