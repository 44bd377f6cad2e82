#include "core/gs1_check_digit.h"

#include "core/text_helpers.h"

QChar Gs1CheckDigit(const QString &text, int count)
{
    int sum = 0;
    for (int i = 0; i < count && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : 0;
        sum += (count - 1 - i) % 2 == 0 ? 3 * digit : digit;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

bool Gs1CheckDigitValid(const QString &digits)
{
    return digits.size() >= 2 && IsDigits(digits) && Gs1CheckDigit(digits, int(digits.size()) - 1) == digits.back();
}
