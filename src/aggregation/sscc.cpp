#include "aggregation/sscc.h"

#include "labels/ean13.h"

QChar SsccCheckDigit(const QString &text)
{
    // The added "0" takes weight 1, so the first data digit weighs 3, as GS1 has it
    // for the 17 data digits: the arithmetic of every GS1 key.
    return labels::Gs1CheckDigit(text, 18);
}

QString ComposeSscc(int extension, const QString &gcp, int serial)
{
    const QString body = QStringLiteral("0") + QString::number(extension) + gcp.leftJustified(10, QLatin1Char('0'))
                         + QString::number(serial).rightJustified(6, QLatin1Char('0'));
    return QStringLiteral("0") + body + SsccCheckDigit(body);
}
