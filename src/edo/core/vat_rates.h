#pragma once
#include <QString>
#include <QStringList>

// The VAT rates an УПД goods line can carry, as the rate combos list them.
namespace upd {

// "без НДС", "0%", "5%", "7%", "10%", "22%".
const QStringList &VatRateTexts();
// The percentage a rate text computes VAT with: 5, 7, 10, 20 and 22; 0 for any other
// text ("без НДС", "0%", empty). 20% is not offered any more but loaded and marketplace
// documents still carry it, and their VAT is computed like the others.
int VatPercent(const QString &rateText);

// A rate the tax service's schema of the format knows (5%, 7% and 22% only from 5.03 on).
bool RateAllowed(const QString &rate, bool format503);

} // namespace upd
