#pragma once
#include <QChar>
#include <QString>

// EAN-13 numbers of the label bar codes.
namespace labels {

// The check digit of the EAN-13 whose first 12 characters are text's first 12.
QChar Ean13CheckDigit(const QString &text);

// The EAN-13 of a prefix and a sequence number: the number padded with leading zeros
// to 10 digits after the prefix, then the check digit. Empty for a prefix of fewer
// than 2 characters.
QString BuildEan13(const QString &prefix, const QString &number);

// The EAN-13 after ean: its body (ean without the last character) read as a whole
// number, plus `step`, kept at 12 digits with leading zeros, and its check digit.
// Throws std::invalid_argument, with the message a conversion failure shows, when the
// body is not a number.
QString NextEan13(const QString &ean, qint64 step = 1);

// Whether text is an EAN-13: 13 digits, the last its check digit.
bool IsEan13(const QString &text);

// The EAN-13 of label `label` (from 0) of a run counted up from `start`: start itself,
// then one more for each label. Empty when start is no EAN-13 or the numbers run past
// 12 digits.
QString CountedEan13(const QString &start, int label);

} // namespace labels
