#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>
#include <QStringList>

// The National Catalogue's card replies: the public card of one GTIN (/v3/product)
// as the catalogue gives it, its refusals and its rate limit.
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

} // namespace CatalogueFake
