#pragma once
#include <QStringView>

// Whether digits is a GS1 number (GTIN-8/12/13/14, SSCC, ...) whose last digit is its
// modulo-10 check digit: weights 3 and 1 from the right of the body, 3 on the digit
// next to the check digit. Anything but ASCII digits, or fewer than two, is not.
bool Gs1CheckDigitValid(QStringView digits);
