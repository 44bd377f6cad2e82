#include "aggregation/sscc.h"

QChar SsccCheckDigit(const QString &text)
{
    // Weights 1 and 3 from the left over the 18 characters: the added "0" takes weight 1,
    // so the first data digit weighs 3, as GS1 has it for the 17 data digits.
    int odd = 0;
    int even = 0;
    for (qsizetype i = 0; i < 18 && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : 0;
        if (i % 2 == 0)
            odd += digit;
        else
            even += digit;
    }
    return QChar(u'0' + (10 - (3 * even + odd) % 10) % 10);
}
