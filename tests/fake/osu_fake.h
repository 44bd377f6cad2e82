#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <nlohmann/json.hpp>

// The True API's virtual warehouse: warehouse/balance (the participant's balances per GTIN)
// and product/info (the cards of the GTINs asked for, with their product group).
namespace OsuFake {

// {"balances": [{"quantity": q, "gtin": g}, ...]}.
FakeService::Reply BalancesReply(const QList<QPair<int, QString>> &balances);

// A card: {"productGroup", "gtin", "name"} and the members of `more`.
nlohmann::json Card(const QString &productGroup, const QString &gtin, const QString &name,
                    const nlohmann::json &more = nlohmann::json::object());

// Answers warehouse/balance with the balances set and product/info with the cards of the
// body's GTINs ({"results": [...]}, in the cards' order). Every request is recorded by the fake.
class Warehouse
{
public:
    explicit Warehouse(FakeService &fake);
    ~Warehouse();
    Warehouse(const Warehouse &) = delete;
    Warehouse &operator=(const Warehouse &) = delete;

    void SetBalances(const QList<QPair<int, QString>> &balances);
    void SetCards(const QList<nlohmann::json> &cards);
    // The GTIN lists of the product/info bodies, in arrival order.
    QList<QStringList> InfoBlocks() const;

    static QString BalancePath() { return QStringLiteral("/api/v3/true-api/warehouse/balance"); }
    static QString InfoPath() { return QStringLiteral("/api/v4/true-api/product/info"); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace OsuFake
