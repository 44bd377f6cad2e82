#pragma once
#include "platform/cp1251.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

// Writes cash-register export files (*.crpt) for tests: "CRPT", the number of offsets,
// the offsets of the documents from the start of their area, then the documents; a
// document is its type, its length and its records; a record is tag, length, value.
namespace crpt_writer {

inline QByteArray Le(uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

inline QByteArray Be(uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Text in the cash register's code page (cp866); characters it lacks become '?'.
inline QByteArray Cp866(const QString &text)
{
    QByteArray out;
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            out += char(ch.unicode());
            continue;
        }
        char found = '?';
        for (int b = 0x80; b < 0x100; ++b) {
            const char c = char(b);
            if (FromCp866(&c, 1).at(0) == ch) {
                found = c;
                break;
            }
        }
        out += found;
    }
    return out;
}

inline QByteArray Record(int tag, const QByteArray &value)
{
    return Le(uint32_t(tag), 2) + Le(uint32_t(value.size()), 2) + value;
}

inline QByteArray Text(int tag, const QString &text)
{
    return Record(tag, Cp866(text));
}

inline QByteArray Integer(int tag, uint32_t value, int bytes = 4)
{
    return Record(tag, Le(value, bytes));
}

inline QByteArray Money(int tag, int64_t kopecks)
{
    return Record(tag, Le(uint64_t(kopecks), 4));
}

// "Дата, время" (1012) or another date tag, as seconds since 1970 (UTC).
inline QByteArray Time(int tag, const QDateTime &at)
{
    return Record(tag, Le(uint64_t(at.toSecsSinceEpoch()), 4));
}

inline QDateTime Utc(int y, int mo, int d, int h = 12, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The product code of an item (1162): code type and GTIN big-endian, then the serial.
inline QByteArray ProductCode(uint64_t gtin, const QByteArray &serial, int type = 0x444D)
{
    return Record(1162, Be(uint32_t(type), 2) + Be(gtin, 6) + serial);
}

// An item (1059) with its name, price and the records given (a product code, ...).
inline QByteArray Item(const QString &name, int64_t kopecks, const QByteArray &more)
{
    return Record(1059, Text(1030, name) + Money(1079, kopecks) + more);
}

inline QByteArray Document(int type, const QByteArray &records)
{
    return Le(uint32_t(type), 2) + Le(uint32_t(records.size()), 2) + records;
}

// A receipt (type 3) with its date, number and records.
inline QByteArray Receipt(const QDateTime &at, uint32_t number, const QByteArray &records)
{
    return Document(3, Time(1012, at) + Integer(1040, number) + records);
}

inline QByteArray File(const QList<QByteArray> &documents)
{
    QByteArray out("CRPT");
    out += Le(uint32_t(documents.size() + 1), 4);
    uint32_t offset = 0;
    QByteArray area;
    for (const QByteArray &d : documents) {
        out += Le(offset, 4);
        offset += uint32_t(d.size());
        area += d;
    }
    out += Le(offset, 4);
    return out + area;
}

} // namespace crpt_writer
