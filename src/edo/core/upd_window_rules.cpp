/*
 * Links a buyer's INN with the EDO ids stored for it, in both directions, and builds the map
 * search address. Both id functions go through MarketplaceBuyerOf, so a buyer absent from the
 * table gets an empty id and the default operator.
 */
#include "edo/core/upd_window_rules.h"

#include "services/service_hosts.h"

namespace upd {

namespace {

// Filled by position as inn, kontur, tensor; swapping the last two would compile and exchange the
// operators.
const MarketplaceBuyer kMarketplaceBuyers[] = {
    {QStringLiteral("7721546864"), QStringLiteral("2BM-7721546864-2012052808220682662630000000000"),
     QStringLiteral("2BEbf2ec21789784fe5a65402444b1e41bc")},
    {QStringLiteral("9714053621"), QStringLiteral("2BM-9714053621-771401001-202407220901086561013"),
     QStringLiteral("2BEbf200150d4d042b99cdc5391e0601592")},
    {QStringLiteral("7704217370"), QStringLiteral("2BM-7704217370-774301001-201407110916237240124"),
     QStringLiteral("2BE8b83cecee42a459ca6b1015be648d366")},
};

} // namespace

const MarketplaceBuyer *MarketplaceBuyerOf(const QString &inn)
{
    const QString key = inn.trimmed();
    for (const MarketplaceBuyer &b : kMarketplaceBuyers)
        if (b.inn == key)
            return &b;
    // A found buyer is a pointer into the constant table: it stays valid and must not be deleted.
    return nullptr;
}

QString OperatorEdoId(const QString &inn, BuyerOperator choice)
{
    const MarketplaceBuyer *buyer = MarketplaceBuyerOf(inn);
    if (!buyer)
        return QString();
    switch (choice) {
    case BuyerOperator::Kontur: return buyer->kontur;
    case BuyerOperator::Tensor: return buyer->tensor;
    case BuyerOperator::Free: break;
    }
    return QString();
}

BuyerOperator OperatorOfEdoId(const QString &inn, const QString &edoId)
{
    const MarketplaceBuyer *buyer = MarketplaceBuyerOf(inn);
    // The id is compared as it stands, without trimming. Free is never returned, so an id typed
    // for another operator also reads as Kontur.
    return buyer && edoId == buyer->tensor ? BuyerOperator::Tensor : BuyerOperator::Kontur;
}

QUrl MapSearchUrl(const QString &place)
{
    // The value is encoded here and fromEncoded takes it as already encoded, so nothing is escaped
    // twice: "55.7,37.6" becomes "text=55.7%2C37.6".
    const QByteArray query = "text=" + QUrl::toPercentEncoding(place.trimmed());
    return QUrl::fromEncoded(ServiceUrl(Service::Map, QStringLiteral("/maps/?")).toLatin1() + query, QUrl::StrictMode);
}

} // namespace upd
