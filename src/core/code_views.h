#pragma once
#include "core/string_table.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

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

// The codes of a column, each once, in no set order, without those that contain
// `placeholder` (an empty one leaves none out). The views point into the table.
std::vector<QByteArrayView> DistinctCodes(const StringTable &codes, int column, QByteArrayView placeholder);

struct KeyCount {
    QString key;
    int count = 0;
};

// The codes of a column as DistinctCodes() gives them, sorted byte-wise, and the runs of
// one CodeKey() in that order counted: a key that comes back after another key's codes
// (a package code between unit codes of one GTIN) starts a count of its own.
std::vector<KeyCount> DistinctCodeCounts(const StringTable &codes, int column, QByteArrayView placeholder);
