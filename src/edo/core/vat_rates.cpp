#include "edo/core/vat_rates.h"

namespace upd {

const QStringList &VatRateTexts()
{
    static const QStringList texts = {QStringLiteral("без НДС"), QStringLiteral("0%"),  QStringLiteral("5%"),
                                      QStringLiteral("7%"),      QStringLiteral("10%"), QStringLiteral("22%")};
    return texts;
}

int VatPercent(const QString &rateText)
{
    static const struct {
        const char *text;
        int percent;
    } kRates[] = {{"5%", 5}, {"7%", 7}, {"10%", 10}, {"20%", 20}, {"22%", 22}};
    for (const auto &rate : kRates) {
        if (rateText == QLatin1String(rate.text))
            return rate.percent;
    }
    return 0;
}

} // namespace upd
