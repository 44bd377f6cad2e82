#pragma once
#include <QString>

#include <functional>

class CodeTable;
class StringGrid;

// Code-to-text tables of the card look-ups (the card status: CardStatusText of
// connection/gtin_list.h); a code not listed gives the last entry.
// "trade-unit" -> "Потребительская (trade-unit)", other -> "Не известен (" + code + ")".
QString PackageLevelLabel(const QString &code);
// Identifier type of a card's identified_by: "gtin" -> "Глобальный штрих-код GTIN", ...
QString IdentifierTypeText(const QString &type);

// Columns 3 to the last of row `from` copied into row `to`.
void CopyProductColumns(StringGrid *grid, int from, int to);

// "Проверить в ГС1 РУС" of the code table's menu: the catalogue card of the chosen row's
// GTIN (taken out of a code) in the code-information window; SSCC codes have none.
void CheckChosenCodeInCatalogue(CodeTable &codes);
// "Заполнить таблицу данными из ГС1": the card name and attributes of every GTIN of the
// table, one request per GTIN. Nothing while the hourglass shows or without the
// national-system window; starting runs first (the shell resets what the new names
// change).
void FillCodesFromCatalogue(CodeTable &codes, const std::function<void()> &starting);
