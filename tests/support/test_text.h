#pragma once
#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>

#include <string>

// Text helpers every test program uses; one copy, so files compiled in one batch
// don't define them twice.

// The group separator inside a marking code, in each form the tests compare against.
inline const QString kGs = QStringLiteral("\x1d");
inline const QChar kGsChar{0x1D};
inline const std::string kGsStd = "\x1d";

// The decimal comma of Russian numbers.
inline const QChar kComma{u','};

// The methods the fake services see.
inline const QString kGet = QStringLiteral("GET");
inline const QString kPost = QStringLiteral("POST");

// Source files are UTF-8; QString's const char * constructor would read them so too,
// but this says it where a test writes Cyrillic.
inline QString U(const char *s)
{
    return QString::fromUtf8(s);
}

// The whole file, or nothing when it can't be read.
inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
