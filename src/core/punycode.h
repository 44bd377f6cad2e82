#pragma once
#include <QString>

// Host name in ASCII form: every label that holds a non-ASCII character
// becomes "xn--" + its RFC 3492 Punycode. The encoder runs over UTF-16 code
// units with no case folding or other normalisation, so ASCII letters keep
// their case. Labels are split at every "."; an empty label becomes "xn--".
// A label whose encoding overflows stays as it is.
QString DomainToPunycode(const QString &host);
