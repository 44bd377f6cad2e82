/*
 * Computes or verifies a modulo-10 check digit by summing the digits with weights 3 and 1,
 * alternating from the right end.
 */
#include "core/gs1_check_digit.h"

QChar Gs1CheckDigit(const QString &text, int count)
{
    int sum = 0;
    for (int i = 0; i < count && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : 0;
        sum += (count - 1 - i) % 2 == 0 ? 3 * digit : digit;
    }
    // The outer % 10 is for sums that are already multiples of ten: 57 gives 3, but 60 gives 10
    // and so 0.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

bool Gs1CheckDigitValid(QStringView digits)
{
    if (digits.size() < 2)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const char16_t c = digits.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        // From the right: the check digit weighs 1, the digit before it 3, and so on.
        const qsizetype fromRight = digits.size() - 1 - i;
        sum += (fromRight % 2 == 1 ? 3 : 1) * (c - u'0');
    }
    return sum % 10 == 0;
}
