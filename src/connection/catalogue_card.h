#pragma once
#include <QString>

#include <functional>

class CodeTable;
class StringGrid;
namespace nk {
struct CodeFillRules;
} // namespace nk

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
// The code table filled by the rules of the group's card form: the cards of the GTINs in its
// codes (own first, then published) in a work table of the fill's own, copied into the rows
// of each GTIN with the titles' label tags; says when some rows or all of them got no card.
// The form of formCaption shows the batch size the fill asks by (with a participant INN).
void GetAllRekvizitGS(CodeTable &codes, const nk::CodeFillRules &rules, const QString &formCaption = {});
