#pragma once
#include "core/string_table.h"

#include <QByteArrayView>
#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <vector>

// The codes of a table seen as byte views into it: fast to compare, hash and group,
// for the counts by GTIN over a million codes.

// Byte order, the order of LC_ALL=C sort.
inline bool LessBytes(QByteArrayView a, QByteArrayView b)
{
    const int c = std::memcmp(a.data(), b.data(), size_t(std::min(a.size(), b.size())));
    return c != 0 ? c < 0 : a.size() < b.size();
}

struct ViewHash {
    size_t operator()(QByteArrayView v) const noexcept { return qHashBits(v.data(), size_t(v.size())); }
};

// A package's SSCC code: 18 digits, or 20 with its "00".
inline bool IsPackageCode(QByteArrayView code)
{
    return code.size() == 18 || code.size() == 20;
}

// What a code is counted under: a package is its own key, a unit code its GTIN (the 14
// characters after the first two).
inline QByteArrayView CodeKey(QByteArrayView code)
{
    if (IsPackageCode(code))
        return code;
    return code.sliced(std::min<qsizetype>(2, code.size())).first(std::clamp<qsizetype>(code.size() - 2, 0, 14));
}

// The codes of a column, each once, in table order, without those skip(code) names.
template <class Skip>
std::vector<QByteArrayView> DistinctCodes(const StringTable &codes, int column, Skip skip)
{
    // Open addressing over a power-of-two table at most half full.
    size_t size = 16;
    while (size < size_t(codes.RowCount()) * 2)
        size *= 2;
    std::vector<QByteArrayView> table(size);
    std::vector<QByteArrayView> unique;
    unique.reserve(size_t(codes.RowCount()));
    const size_t mask = size - 1;
    codes.VisitColumn(column, [&](QByteArrayView code) {
        if (skip(code))
            return;
        for (size_t at = ViewHash()(code) & mask;; at = (at + 1) & mask) {
            QByteArrayView &slot = table[at];
            if (slot.isNull()) {
                slot = code;
                unique.push_back(code);
                return;
            }
            if (slot == code)
                return;
        }
    });
    return unique;
}
