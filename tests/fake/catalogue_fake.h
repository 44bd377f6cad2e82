#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The National Catalogue's card replies: the public card of one GTIN (/v3/product)
// as the catalogue gives it, its refusals and its rate limit; the card lists of several
// GTINs (/v3/feed-product?gtins= own, /v3/product?gtins= public).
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
    QString name;
    QString value;
    QString valueType; // null: member left out
    int id = 0;        // attr_id; 0: 2000 + the attribute's place in the card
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

} // namespace CatalogueFake
