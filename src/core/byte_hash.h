#pragma once
#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

// A hash of bytes for the program's open-addressing tables, eight bytes at a time.
inline quint32 BytesHash(QByteArrayView bytes)
{
    constexpr quint64 kMul = 0x9E3779B97F4A7C15ULL;
    quint64 hash = quint64(bytes.size()) * kMul;
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * kMul;
        hash ^= hash >> 29;
    }
    quint64 word = 0;
    for (qsizetype i = 0; i < left; ++i)
        word |= quint64(uchar(p[i])) << (8 * i);
    hash = (hash ^ word) * kMul;
    return quint32(hash ^ (hash >> 32));
}
