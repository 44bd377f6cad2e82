/*
 * Streams Qt values in quotes, so an empty string shows as "" and a list as {"a", "b"}; the list
 * printer relies on the string printer above it.
 */
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt values in test failures and messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s)
{
    return os << '"' << s.toStdString() << '"';
}

inline std::ostream &operator<<(std::ostream &os, const QStringList &list)
{
    os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        os << (i ? ", " : "") << list[i];
    return os << '}';
}

inline std::ostream &operator<<(std::ostream &os, const QByteArray &b)
{
    return os << '"' << b.toStdString() << '"';
}
