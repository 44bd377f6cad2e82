#pragma once
#include <QChar>
#include <QString>

// The GS1 modulo-10 check digit that ends every GS1 key (GTIN, SSCC, GLN ...).

// The check digit of the first `count` characters of text: weights 3 and 1 from the
// right, 3 on the last character. A missing or non-digit character counts as 0.
QChar Gs1CheckDigit(const QString &text, int count);

// Whether `digits` is all decimal digits, at least two, and its last digit is the check
// digit of the ones before it.
bool Gs1CheckDigitValid(const QString &digits);
