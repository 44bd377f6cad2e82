#pragma once
#include <QList>
#include <QPair>
#include <QString>

class StringTable;

// A customer's order of perfumery opened as a card table, reworked into technical cards: the
// form's steps between the engine's shared ones (countries, quantities, merging by name).
namespace perfumery {

// Brand, volume, package and type cleaned, every row a technical card, the table 20 columns
// wide, and each name rebuilt from the part after its first comma, the brand (unless there is
// none) and the volume; the name as it was kept in column 19.
void NormaliseOrder(StringTable &table, bool brandInName, bool volumeInName);
// The countries an order writes otherwise than the list names them.
QList<QPair<QString, QString>> CountryAliases();
// An empty regulation takes the editor's.
void FillEmptyStandard(StringTable &table, const QString &standard);

} // namespace perfumery
