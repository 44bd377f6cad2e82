#pragma once

// Columns of the marketplace table that its check and its withdrawal read and write.
namespace marketplace {

inline constexpr int kCodeColumn = 1;
inline constexpr int kStatusColumn = 3;
inline constexpr int kReceiptColumn = 5;
inline constexpr int kReceiptDateColumn = 6;
inline constexpr int kRegisterColumn = 7;
inline constexpr int kPriceColumn = 8;
inline constexpr int kOperationColumn = 9;
inline constexpr int kOwnerColumn = 10;
inline constexpr int kGroupColumn = 12;

} // namespace marketplace
