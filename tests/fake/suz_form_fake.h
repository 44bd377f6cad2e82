#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// The National Catalogue's public cards that the new-order form asks for a set with
// enclosures: GET /v3/product?gtin= on the fake service.
namespace SuzFormFake {

inline QString ProductPath()
{
    return QStringLiteral("/v3/product");
}

// One enclosed GTIN of a set; the quantity as the catalogue gives it (a number, a text,
// or left out when null).
struct Enclosed {
    QString gtin;
    nlohmann::json quantity;
};

// {"result":[{"gtin":gtin,"is_set":isSet,"set_gtins":[{"gtin":..,"quantity":..},..]}]}
FakeService::Reply SetCard(const QString &gtin, const QList<Enclosed> &enclosed, bool isSet = true);

// Answers every card request from the cards given by GTIN; an unknown GTIN gets 404.
void AnswerCards(FakeService &fake, const QList<QPair<QString, FakeService::Reply>> &cards);

// The GTINs of the card requests received, in arrival order.
QStringList AskedGtins(const FakeService &fake);

} // namespace SuzFormFake
