/*
 * Holds three separate views of the VAT rates: those offered for choice, those that VAT is
 * computed with, and those a document format accepts. They differ on purpose, so a new rate has to
 * be considered in each; all of them compare the whole text exactly.
 */
#include "edo/core/vat_rates.h"

namespace upd {

const QStringList &VatRateTexts()
{
    // The price dialog takes the first item as the rate without VAT, so "без НДС" has to stay in
    // front.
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
    // "10/110" and "20 %" with a blank also end here; only the exact texts above carry a
    // percentage.
    return 0;
}

bool RateAllowed(const QString &rate, bool format503)
{
    static const QStringList rates501 = {
        QStringLiteral("0%"),     QStringLiteral("10%"),     QStringLiteral("18%"),
        QStringLiteral("20%"),    QStringLiteral("10/110"),  QStringLiteral("18/118"),
        QStringLiteral("20/120"), QStringLiteral("без НДС"), QStringLiteral("НДС исчисляется налоговым агентом")};
    static const QStringList rates503 = {
        QStringLiteral("0%"),     QStringLiteral("5%"),      QStringLiteral("7%"),
        QStringLiteral("9,09%"),  QStringLiteral("10%"),     QStringLiteral("16,67%"),
        QStringLiteral("18%"),    QStringLiteral("18,03%"),  QStringLiteral("20%"),
        QStringLiteral("22%"),    QStringLiteral("5/105"),   QStringLiteral("7/107"),
        QStringLiteral("10/110"), QStringLiteral("18/118"),  QStringLiteral("20/120"),
        QStringLiteral("22/122"), QStringLiteral("без НДС"), QStringLiteral("НДС исчисляется налоговым агентом")};
    // "22%" passes for 5.03 and fails for 5.01; an empty rate fails for both.
    return (format503 ? rates503 : rates501).contains(rate);
}

} // namespace upd
