#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <nlohmann/json.hpp>

// The National Catalogue's card of a set GTIN (/v3/product?gtin=): "is_set", the members in
// "set_gtins" with their "gtin" and "quantity", "good_name"; every request counted per GTIN.
namespace SetCardsFake {

// One element of "set_gtins". A null quantity leaves the member out; any JSON value goes
// as it is ("три", 2.5 ...).
struct Member {
    QString gtin;
    nlohmann::json quantity = 1;
};

struct SetCard {
    QString name;
    bool isSet = true;
    QList<Member> members;
};

// {"result": [card]} with "is_set" as the catalogue writes a flag (true / false).
FakeService::Reply CardReply(const QString &gtin, const SetCard &card);

// Answers /v3/product?gtin= from the cards and replies set per GTIN (as asked: 13 digits);
// a GTIN without either gets {"result": []}.
class Catalogue
{
public:
    explicit Catalogue(FakeService &fake);
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    void AddCard(const QString &gtin, const SetCard &card);
    // Any reply in place of a card (a body of another shape, a refusal).
    void SetReply(const QString &gtin, const FakeService::Reply &reply);

    // Requests for the GTIN so far; the GTINs asked for in arrival order.
    int Asked(const QString &gtin) const;
    QStringList AskedOrder() const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace SetCardsFake
