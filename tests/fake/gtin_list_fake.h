#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The True API's product requests that build the participant's GTIN list: product/gtin
// (pages of GTINs), product/info (cards of listed GTINs) and product/search (cards).
namespace GtinListFake {

// One card. Null texts leave their member out.
struct Card {
    QString gtin;
    QString name;
    QString brand;
    QString productType;
    QString goodStatus = QStringLiteral("published");
    QString productGroupId;
    bool isSet = false;
    bool isKit = false;
    bool isTechGtin = false;
    // Members of a clothing card.
    QString tnVedCode; // the four-digit group
    QString tnVedCode10;
    QString color;
};

// count published cards with distinct 14-digit GTINs numbered from first; names "Товар n".
QList<Card> Cards(int count, int first = 1);

// {"total": total, "results": [card objects]}; total left out when negative.
FakeService::Reply CardsReply(const QList<Card> &cards, int total = -1);

// The GTINs a product/info body ({"gtins": [...]}) asks for; none when it is no such body.
QStringList InfoGtins(const QByteArray &body);

// A catalogue over a list of cards, answering the three requests: product/gtin pages by
// limit and page, product/info with the cards of the body's GTINs, product/search with the
// first `limit` cards. Every request is recorded by the fake.
class Catalogue
{
public:
    explicit Catalogue(FakeService &fake);
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    void SetCards(const QList<Card> &cards);
    // The GTIN lists of the product/info bodies, in arrival order.
    QList<QStringList> InfoBlocks() const;

    static QString GtinPath() { return QStringLiteral("/api/v4/true-api/product/gtin"); }
    static QString InfoPath() { return QStringLiteral("/api/v4/true-api/product/info"); }
    static QString SearchPath() { return QStringLiteral("/api/v3/product/search"); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace GtinListFake
