/*
 * Builds, checks and counts up EAN-13 numbers. A number is made as a body of digits with the
 * result of Ean13CheckDigit appended. CountedEan13 tests its start with IsEan13 first, so
 * NextEan13 gets a readable body from it and does not throw.
 */
#include "labels/core/ean13.h"

#include "core/gs1_check_digit.h"
#include "core/text_helpers.h"

#include <stdexcept>

namespace labels {

QChar Ean13CheckDigit(const QString &text)
{
    return Gs1CheckDigit(text, 12);
}

QString BuildEan13(const QString &prefix, const QString &number)
{
    if (prefix.size() < 2)
        return QString();
    const QString body = prefix + number.rightJustified(10, QLatin1Char('0'));
    return body + Ean13CheckDigit(body);
}

QString NextEan13(const QString &ean, qint64 step)
{
    const QString body = ean.left(ean.size() - 1);
    bool ok = false;
    const qint64 value = body.toLongLong(&ok, 10);
    if (!ok)
        throw std::invalid_argument(
            (QLatin1Char('\'') + body + QStringLiteral("' is not a valid integer value")).toStdString());
    // A body with leading zeros keeps its 12 digits.
    const QString next = QString::number(value + step).rightJustified(12, QLatin1Char('0'));
    return next + Ean13CheckDigit(next);
}

bool IsEan13(const QString &text)
{
    // The length is tested first, so back() is not reached for an empty text.
    return text.size() == 13 && IsDigits(text) && text.back() == Ean13CheckDigit(text);
}

QString CountedEan13(const QString &start, int label)
{
    if (!IsEan13(start))
        return QString();
    if (label <= 0)
        return start;
    const QString ean = NextEan13(start, label);
    // Body 999999999999 plus 1 has 13 digits, 14 with the check digit, so the result is empty.
    return ean.size() == 13 ? ean : QString();
}

} // namespace labels
