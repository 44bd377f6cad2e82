#pragma once
#include "fake/fake_services.h"
#include "fake/raw_server.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The National Catalogue as the program calls it: the card replies (the public card of
// one GTIN, /v3/product, as the catalogue gives it, its refusals and its rate limit; the
// card lists of several GTINs, /v3/feed-product?gtins= own, /v3/product?gtins= public),
// and Catalogue, every call of the catalogue on one fake service.
namespace CatalogueFake {

inline QString ProductPath()
{
    return QStringLiteral("/v3/product");
}

struct Identifier {
    QString type = QStringLiteral("gtin");
    QString value;
    QString level = QStringLiteral("trade-unit");
    int multiplier = 1;
};

struct Attr {
    QString name{};
    QString value{};
    QString valueType{}; // null: member left out
    int id = 0;          // attr_id; 0: 2000 + the attribute's place in the card
};

struct SetMember {
    QString gtin;
    int quantity = 1;
};

// One card object of a reply's result. Null texts leave their member out.
struct Card {
    QString goodId = QStringLiteral("112233");
    QString name;
    QString brand;
    QString status = QStringLiteral("published");
    QStringList detailedStatus; // good_detailed_status, left out when empty
    bool isSet = false;
    bool isKit = false;
    bool isTechGtin = false;
    QString createDate;
    QString firstSignDate;
    QString updateDate;
    QString url;
    QString img;
    QList<Identifier> identifiers;
    QList<Attr> attrs;
    QList<SetMember> setGtins;
    // categories[].cat_name of each, the member left out when empty.
    QStringList categories;
};

// {"result": [cards]}; a card's flags go out as 0 / 1, as the catalogue writes them.
FakeService::Reply CardsReply(const QList<Card> &cards);
// "{}": the catalogue knows no card of the GTIN.
FakeService::Reply NoCard();
// A refusal: {"result": {"errors": [{"message": m}, ...]}} (no body without messages).
FakeService::Reply Refusal(int status, const QStringList &messages);
// 429 with the header lines given, in order (name, value).
FakeService::Reply RateLimited(const QList<QPair<QString, QString>> &headers);

inline QString OwnListPath()
{
    return QStringLiteral("/v3/feed-product");
}

// A card of the GTIN (its first identifier) with the name and attributes.
Card CardOf(const QString &gtin, const QString &name, const QList<Attr> &attrs);
// Attribute ids of the permit documents and the TN VED on a card.
enum PermitAttrId {
    kStateRegistration = 23765,
    kConformityCertificate = 23561,
    kConformityDeclaration = 23557,
    kRefusalLetter = 23300,
    kTnVed10 = 13933,
};
Attr PermitAttr(int id, const QString &value);

// Answers the card lists of both paths from the cards set for each: the cards of the
// GTINs asked in the query's "gtins" (joined by ";"), in the order asked; GTINs without a
// card are left out. Every list request is recorded.
class CardLists
{
public:
    explicit CardLists(FakeService &fake);
    ~CardLists();
    CardLists(const CardLists &) = delete;
    CardLists &operator=(const CardLists &) = delete;

    void SetCards(bool publicCards, const QList<Card> &cards);
    // Every request of that path answered with this refusal instead.
    void Refuse(bool publicCards, const FakeService::Reply &refusal);
    // List request number `request` (from 0, both paths counted together) answered so.
    void ReplyAt(int request, const FakeService::Reply &reply);

    // The GTINs of each request of the path, in arrival order.
    QList<QStringList> Batches(bool publicCards) const;
    // Both paths in arrival order: (public, GTINs).
    QList<QPair<bool, QStringList>> Requests() const;

private:
    struct State;
    std::shared_ptr<State> d;
};

// The product's page on the catalogue's web site, as a browser gets it.
FakeService::Reply ProductPage(const QByteArray &html);
// The product's photo: the bytes as they are, with their type.
FakeService::Reply ProductPhoto(const QByteArray &bytes, const QString &type = QStringLiteral("image/jpeg"));

// --- Every call ---

enum class Call {
    NewGtins,       // POST /v3/generate-gtins?quantity=
    AvailableGtins, // POST /v3/generate-gtins?exist=1
    ProductList,    // GET /v4/product-list
    Feed,           // POST /v3/feed
    Moderation,     // GET /v3/feed-moderation
    FeedStatus,     // GET /v3/feed-status
    OwnCard,        // GET /v3/feed-product?gtin=
    PublicCard,     // GET /v3/product?gtin=
    OwnCards,       // GET /v3/feed-product?gtins=
    PublicCards,    // GET /v3/product?gtins=
    Documents,      // POST /v3/feed-product-document
    PublishSigned,  // POST /v3/feed-product-sign-pkcs
};
// The call a request is, by method, path and query; nullopt for none.
std::optional<Call> CallOf(const FakeService::Request &r);

// {"result": {"feed_id": id}}
FakeService::Reply FeedAccepted(const QString &feedId);
// {"result": {"drafts": [{"gtin": ...}, ...]}}
FakeService::Reply DraftsReply(const QStringList &gtins);
// {"result": {"drafts": [], "error": error}}
FakeService::Reply DraftsRefused(const QString &error);

struct ListedGood {
    QString gtin;
    QString name;
    QString status = QStringLiteral("published");
    QString goodId = QStringLiteral("1");
    QString tnved = QStringLiteral("6109100000");
};
// A page of the own card list: {"result": {"total": n, "goods": [...]}}.
FakeService::Reply ProductListPage(int total, const QList<ListedGood> &goods);
// The goods, then T-shirts of no card group's list ("6109100000") up to a full page of 1000:
// the list reads on only after a full page.
QList<ListedGood> FullListPage(QList<ListedGood> goods);
// 413, a page too large: {"result": {"total": n, "errors": [{"message": m}, ...]}}.
FakeService::Reply TooLarge(int total, const QStringList &messages);

struct FeedItem {
    QString gtin;
    QStringList errors; // each an {"text": ...}
};
// {"result": {"status": s, "error_details": {"commonError": c, "items": [...]}}};
// without items the member is left out, with a null common error error_details is.
FakeService::Reply FeedState(const QString &status, const QString &commonError = QString(),
                             const std::optional<QList<FeedItem>> &items = std::nullopt);
// {"result": {"good_id": id, "error": e}} (a null error left out).
FakeService::Reply ModerationReply(const QString &goodId, const QString &error = QString());

struct DocumentXml {
    QString goodId;
    QString xml;
};
// {"result": {"xmls": [{"goodId", "xml"}, ...], "errors": [{"message"}, ...]}}
FakeService::Reply DocumentsReply(const QList<DocumentXml> &xmls, const QStringList &errors = {});
// {"result": {"signed": [ids], "errors": [messages]}}
FakeService::Reply SignedReply(const QStringList &goodIds, const QStringList &errors = {});

// A 200 whose body is no JSON.
FakeService::Reply NotJson();
// The reply with the first half of its body only, as a body cut off on the way arrives
// whole-looking.
FakeService::Reply CutOff(FakeService::Reply whole);
// A 200 without a body.
FakeService::Reply EmptyBody();
// A server whose every reply promises more body than it sends, then closes: the client
// sees it cut off.
std::unique_ptr<RawServer> CutOffServer();
// A host where nothing listens: the request gets no connection.
QString NoConnectionHost();

// Every call of the catalogue answered on one fake service, each scriptable. Unscripted,
// it answers as the catalogue would: new 13-digit GTINs "4690000..." handed out in order (valid check digits),
// the available ones those handed out, feed ids "feed-1", "feed-2", ... in order, a
// moderated draft's good_id, feed status "Received", the cards set (or "{}"), the
// documents of the GTINs asked, every document signed. FakeService::Received records
// each request whole (method, path, query, headers, exact body).
class Catalogue
{
public:
    explicit Catalogue(FakeService &fake);
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    // Every request of the call answered so from now on.
    void Script(Call call, const FakeService::Reply &reply);
    // The next request of the call answered so (queued, before Script's answer).
    void ScriptOnce(Call call, const FakeService::Reply &reply);
    // The cards of the one-card and card-list calls.
    void SetCards(bool publicCards, const QList<Card> &cards);

    // The requests of the call, in arrival order.
    QList<FakeService::Request> Requests(Call call) const;
    QStringList FeedIds() const; // handed out so far
    QStringList Drafts() const;  // GTINs handed out so far

    // The participant's own cards kept as the catalogue keeps them: the product list answers
    // these goods and every card a feed brings after them (a new GTIN listed first, as
    // "moderation" when sent for moderation, else "draft"; a GTIN or good_id listed already
    // takes the feed's name), and the own-card calls answer a card for every good listed (the
    // card set for its GTIN, else one made of what was listed and sent), so its details come.
    void KeepOwnCards(const QList<ListedGood> &goods);
    QList<ListedGood> OwnList() const;

private:
    struct State;
    std::shared_ptr<State> d;
    FakeService &m_fake;
};

} // namespace CatalogueFake
