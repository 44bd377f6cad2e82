#include "documents/core/invoice_number.h"

#include <limits>

namespace documents {

QString NextInvoiceNumber(const QString &current)
{
    const QString number = current.trimmed();
    qsizetype tailStart = number.size();
    while (tailStart > 0 && number.at(tailStart - 1) >= u'0' && number.at(tailStart - 1) <= u'9')
        --tailStart;
    const QString tail = number.mid(tailStart);
    bool ok = false;
    const qint64 value = tail.toLongLong(&ok);
    const qint64 next = ok && value <= std::numeric_limits<qint32>::max() ? value + 1 : 1;
    return number.left(tailStart) + QString::number(next).rightJustified(tail.size(), u'0');
}

} // namespace documents
