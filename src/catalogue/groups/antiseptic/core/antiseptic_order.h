#pragma once

// A customer's order of antiseptics opened as a card table: it stands in the form's own
// columns, the number of codes in place of the group.
namespace antiseptic {

inline constexpr int kOrderQuantityColumn = 0;
inline constexpr int kOrderNameColumn = 1;
inline constexpr int kOrderBrandColumn = 2;
inline constexpr int kOrderVolumeColumn = 3;
inline constexpr int kOrderUnitColumn = 4;
inline constexpr int kOrderKindOfProductColumn = 5;
inline constexpr int kOrderPurposeColumn = 6;
inline constexpr int kOrderAlcoholColumn = 7;
inline constexpr int kOrderGtinColumn = 14;
inline constexpr int kOrderKindColumn = 15;
inline constexpr int kOrderGoodIdColumn = 17;
inline constexpr int kOrderCountryColumn = 18;

} // namespace antiseptic
