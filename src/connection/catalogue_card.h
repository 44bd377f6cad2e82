#pragma once
#include <QString>

#include <optional>

class StringGrid;

// The National Catalogue's public card of one GTIN: GET /v3/product?gtin= with the
// national system's bearer token, logged while the exchange-log switch is on.
// Without a reply the status is left as the caller set it and the reply is empty.
void GetNkProduct(const QString &gtin, int &status, QString &reply);

// Code-to-text tables of the card look-ups (the card status: CardStatusText of
// connection/gtin_list.h); a code not listed gives the last entry.
// "trade-unit" -> "Потребительская (trade-unit)", other -> "Не известен (" + code + ")".
QString PackageLevelLabel(const QString &code);
// Identifier type of a card's identified_by: "gtin" -> "Глобальный штрих-код GTIN", ...
QString IdentifierTypeText(const QString &type);

// The wait of a catalogue's rate-limit reply (429), from its header lines (status line
// and header lines, each ended by CR LF): the value of the Retry-After line as a whole
// number of seconds, 0 when it doesn't read as one; nullopt without such a line.
std::optional<int> RetryAfterSeconds(const QString &headerText);

// Columns 3 to the last of row `from` copied into row `to`.
void CopyProductColumns(StringGrid *grid, int from, int to);
