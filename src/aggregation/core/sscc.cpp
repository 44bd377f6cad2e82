#include "aggregation/core/sscc.h"

#include "core/gs1_check_digit.h"
#include "core/text_helpers.h"

QChar SsccCheckDigit(const QString &text)
{
    // The added "0" takes weight 1, so the first data digit weighs 3, as GS1 has it
    // for the 17 data digits: the arithmetic of every GS1 key.
    return Gs1CheckDigit(text, 18);
}

QString ComposeSscc(int extension, const QString &gcp, int serial)
{
    const QString body = QStringLiteral("0") + QString::number(extension) + gcp.leftJustified(10, QLatin1Char('0'))
                         + QString::number(serial).rightJustified(6, QLatin1Char('0'));
    return QStringLiteral("0") + body + SsccCheckDigit(body);
}

SsccFault SsccFaultOf(const QString &code)
{
    if (!IsSsccLength(code.size()))
        return SsccFault::Length;
    if (!IsDigits(code))
        return SsccFault::NotDigits;
    if (code.size() == 20 && !code.startsWith(QLatin1String("00")))
        return SsccFault::Prefix;
    return Gs1CheckDigitValid(code.right(18)) ? SsccFault::None : SsccFault::CheckDigit;
}
