#pragma once
#include <QChar>
#include <QString>

// The GS1 modulo-10 check digit of an SSCC. `text` is 18 decimal digits: a "0" followed
// by the 17 data digits (extension digit, company prefix, serial). Callers pass validated
// digits; any other character counts as 0.
QChar SsccCheckDigit(const QString &text);
