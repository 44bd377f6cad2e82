#pragma once
#include <QString>
#include <QUrl>

namespace upd {

// The EDO operators a marketplace buyer takes documents through, in the order of the
// window's choice rgW; "Произвольно" (any other operator) is typed by the user.
enum class BuyerOperator { Kontur = 0, Tensor = 1, Free = 2 };

// A marketplace buyer the window knows, with the EDO ids of its operators.
struct MarketplaceBuyer {
    QString inn;
    QString kontur; // "Контур (Диадок)"
    QString tensor; // "Тензор (СБИС)"
};

// The marketplace buyer of this INN (trimmed), or null for any other buyer.
const MarketplaceBuyer *MarketplaceBuyerOf(const QString &inn);
// The buyer's EDO id for the chosen operator: the marketplace's id for "Контур (Диадок)" and
// "Тензор (СБИС)", empty for "Произвольно" and for a buyer that is no marketplace.
QString OperatorEdoId(const QString &inn, BuyerOperator choice);
// The operator a buyer's EDO id names: "Тензор (СБИС)" when it is exactly that operator's id
// for this INN, else "Контур (Диадок)".
BuyerOperator OperatorOfEdoId(const QString &inn, const QString &edoId);

// The web map's search page for a place (an address or "lat,lon"): the text percent-encoded
// as the one query value, so "&", "#" or "+" in an address stay part of it.
QUrl MapSearchUrl(const QString &place);

} // namespace upd
