#pragma once
#include <QString>

namespace marketplace {

// The marketplaces' INNs.
inline const QString kWildberriesInn = QStringLiteral("7721546864");
inline const QString kRwbInn = QStringLiteral("9714053621");
inline const QString kOzonInn = QStringLiteral("7704217370");

// A report's price ("1499,99", "1499.99", "1 500", "12,5", "12,345") in kopecks as the withdrawal
// sends it: the whole roubles followed by two digits of kopecks, rounded half up by value
// ("149999", "150000", "1250", "1235"; "0,00" gives "000"). A text that is no amount: the
// text without its third character from the end, as the table's two-decimal prices give.
QString PriceKopecks(const QString &price);

} // namespace marketplace
