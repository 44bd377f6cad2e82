#pragma once
#include <QString>

namespace documents {

// The invoice number after `current` (trimmed): its trailing digits counted up by one as a
// decimal of any length, keeping their leading zeros, the text before them kept
// ("УПД-009" → "УПД-010", "0099" → "0100", "2147483647" → "2147483648"). No digits at the
// end: "1" is appended ("A12B" → "A12B1", "" → "1"), so a number never goes back to 1.
QString NextInvoiceNumber(const QString &current);

} // namespace documents
