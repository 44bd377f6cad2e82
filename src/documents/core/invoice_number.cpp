#include "documents/core/invoice_number.h"

namespace documents {

namespace {

bool InvoiceDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString NextInvoiceNumber(const QString &current)
{
    QString number = current.trimmed();
    qsizetype tailStart = number.size();
    while (tailStart > 0 && InvoiceDigit(number.at(tailStart - 1)))
        --tailStart;
    if (tailStart == number.size())
        return number + QLatin1Char('1');
    // Counted up on the text itself: a tail of any length carries on instead of wrapping.
    for (qsizetype i = number.size() - 1; i >= tailStart; --i) {
        if (number.at(i) != u'9') {
            number[i] = QChar(number.at(i).unicode() + 1);
            return number;
        }
        number[i] = u'0';
    }
    number.insert(tailStart, QLatin1Char('1'));
    return number;
}

} // namespace documents
