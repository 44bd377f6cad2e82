#pragma once
// What the PDF and EPS import tests share: marking codes with their tails, and files read
// back whole.
#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>

namespace pdf_test {

inline const QString GS = QString(QChar(0x1D));

// A code of the test GTIN with its tail of 54 characters; `n` makes the serial.
inline QString CodeLine(int n)
{
    return QStringLiteral("0104600000000015") + QStringLiteral("21")
           + QStringLiteral("abcdEFGHij%1").arg(n, 3, 10, QLatin1Char('0')) + GS + QStringLiteral("91EE06") + GS
           + QStringLiteral("92") + QStringLiteral("dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==");
}

inline QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace pdf_test
