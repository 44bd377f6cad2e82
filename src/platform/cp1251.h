#pragma once
#include <QByteArray>
#include <QString>

#include <string>

// The ANSI code page of the program's files (Windows-1251).
QByteArray ToCp1251(const QString &text);
QString FromCp1251(const QByteArray &bytes);
QString FromCp1251(const char *data, qsizetype size);
// The same text as UTF-8 bytes (FromCp1251(...).toUtf8()) in one pass, added to `out`: for
// files of many megabytes read into byte tables without a text object between.
void AppendCp1251AsUtf8(const char *data, qsizetype size, std::string &out);
// The DOS code page (cp866) of cash-register texts.
QString FromCp866(const char *data, qsizetype size);
// True when every character of text has a cp1251 byte.
bool FitsCp1251(const QString &text);

// Reads a whole file as cp1251 text; false when it can't be opened.
bool ReadCp1251File(const QString &path, QString &text);
