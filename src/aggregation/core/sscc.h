#pragma once
#include <QChar>
#include <QString>

// Wherever a package code is read, an SSCC is 18 digits, or 20 with its "00".
constexpr bool IsSsccLength(qsizetype length)
{
    return length == 18 || length == 20;
}

// The largest serial the six serial digits of an SSCC hold.
constexpr int kMaxSsccSerial = 999999;

// The GS1 modulo-10 check digit of an SSCC. `text` is 18 decimal digits: a "0" followed
// by the 17 data digits (extension digit, company prefix, serial). Callers pass validated
// digits; any other character counts as 0.
QChar SsccCheckDigit(const QString &text);

// The SSCC as the program writes it, 20 digits: "00", the extension digit (0 .. 9), the
// company prefix padded on the right to 10 digits, the serial padded on the left to six
// digits, the check digit. Callers keep the serial within 1 .. kMaxSsccSerial.
QString ComposeSscc(int extension, const QString &gcp, int serial);

// What keeps a package code from being an SSCC: 18 digits whose last is the check digit
// of the 17 before it, or the same after "00".
enum class SsccFault {
    None,
    Length,     // neither 18 nor 20 characters
    NotDigits,  // a character other than a digit (a blank, a TAB and a count after it ...)
    Prefix,     // 20 digits that do not start with "00"
    CheckDigit, // the last digit is not the check digit
};
SsccFault SsccFaultOf(const QString &code);
