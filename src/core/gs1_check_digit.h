#pragma once
#include <QChar>
#include <QString>
#include <QStringView>

// The GS1 modulo-10 check digit that ends every GS1 key (GTIN, SSCC, GLN ...).

// The check digit of the first `count` characters of text: weights 3 and 1 from the
// right, 3 on the last character. A missing or non-digit character counts as 0.
QChar Gs1CheckDigit(const QString &text, int count);

// Whether digits is a GS1 number (GTIN-8/12/13/14, SSCC, ...) whose last digit is its
// check digit. Anything but ASCII digits, or fewer than two, is not.
bool Gs1CheckDigitValid(QStringView digits);
