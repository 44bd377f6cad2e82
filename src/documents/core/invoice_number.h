#pragma once
#include <QString>

namespace documents {

// The invoice number after `current` (trimmed): its trailing digits counted up by one and
// padded with zeros to their length, the text before them kept ("УПД-009" → "УПД-010",
// "A12B" → "A12B1"). Digits that are none or too many for a 32-bit number start again
// at 1; 2147483647 goes on to 2147483648.
QString NextInvoiceNumber(const QString &current);

} // namespace documents
