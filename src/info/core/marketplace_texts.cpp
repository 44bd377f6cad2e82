/*
 * Turns a price text into a string of kopecks with integer arithmetic alone, so no binary
 * floating-point error can shift the rounding.
 */
#include "info/core/marketplace_texts.h"

namespace marketplace {

QString PriceKopecks(const QString &price)
{
    QString text = price;
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00a0));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const auto digits = [](const QString &s) {
        for (const QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // Fifteen digits keep the product by 100 within qint64. An empty fraction passes, while a
    // second separator lands in the fraction and fails.
    bool ok = !whole.isEmpty() && whole.size() <= 15 && digits(whole) && digits(fraction);
    if (!ok) {
        QString cut = price;
        if (cut.size() >= 3)
            cut.remove(cut.size() - 3, 1);
        return cut;
    }
    const QString padded = (fraction + QStringLiteral("000")).left(3);
    qint64 kopecks = whole.toLongLong() * 100 + padded.left(2).toInt();
    // The carry may reach the roubles: "1,999" gives 199, then 200.
    if (padded.at(2) >= QLatin1Char('5'))
        ++kopecks;
    // Zero padding keeps at least three characters, which TablePrice needs to split off the last
    // two.
    return QString::number(kopecks / 100) + QStringLiteral("%1").arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}

} // namespace marketplace
