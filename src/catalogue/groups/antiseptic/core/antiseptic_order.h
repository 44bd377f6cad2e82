#pragma once
#include <QList>
#include <QPair>
#include <QString>

class StringTable;

// A customer's order of antiseptics opened as a card table, reworked into technical cards: the
// form's steps between the engine's shared ones (countries, quantities, merging by name). The
// order stands in the form's own columns, the number of codes in place of the group.
namespace antiseptic {

inline constexpr int kOrderQuantityColumn = 0;
inline constexpr int kOrderNameColumn = 1;
inline constexpr int kOrderBrandColumn = 2;
inline constexpr int kOrderVolumeColumn = 3;
inline constexpr int kOrderUnitColumn = 4;
inline constexpr int kOrderCountryColumn = 18;
inline constexpr int kOrderKindColumn = 15;
inline constexpr int kOrderGtinColumn = 14;
inline constexpr int kOrderGoodIdColumn = 17;

// Brand, volume, unit, kind, purpose and the alcohol's mark cleaned, every row a technical card
// of the form's kind text, and each name rebuilt from itself, the brand (unless there is none)
// and the volume with its unit.
void NormaliseOrder(StringTable &table, const QString &technicalKind, bool brandInName, bool volumeInName);
// The countries an order writes otherwise than the list names them.
QList<QPair<QString, QString>> CountryAliases();

} // namespace antiseptic
