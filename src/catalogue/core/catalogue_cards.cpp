/*
 * Splits a permit value at the first ":::": "A:::2024-05-17" gives "A" and "17.05.2024"; only the
 * date's length and hyphens are tested.
 */
#include "catalogue/core/catalogue_cards.h"

PermitValue SplitPermitValue(const QString &value)
{
    const qsizetype at = value.indexOf(QStringLiteral(":::"));
    if (at < 0)
        return {value, QString()};
    const QString date = value.mid(at + 3);
    if (date.size() < 10 || date[4] != QLatin1Char('-') || date[7] != QLatin1Char('-'))
        return {value.left(at), date};
    return {value.left(at), date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4)};
}
