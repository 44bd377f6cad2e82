#pragma once
#include <QString>

class StringGrid;

// Code-to-text tables of the card look-ups (the card status: CardStatusText of
// connection/gtin_list.h); a code not listed gives the last entry.
// "trade-unit" -> "Потребительская (trade-unit)", other -> "Не известен (" + code + ")".
QString PackageLevelLabel(const QString &code);
// Identifier type of a card's identified_by: "gtin" -> "Глобальный штрих-код GTIN", ...
QString IdentifierTypeText(const QString &type);

// Columns 3 to the last of row `from` copied into row `to`.
void CopyProductColumns(StringGrid *grid, int from, int to);
