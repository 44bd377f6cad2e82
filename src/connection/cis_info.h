#pragma once
#include <QString>
#include <QStringList>

// Plain pieces of the code-information requests.

// A JSON array of codes written as text: each code through EscapeQuotes between
// double quotes, comma-separated; "[]" for none.
QString CodesJsonArray(const QStringList &codes);

// "dd.mm.yyyy" from characters 9-10, 6-7 and 1-4 of an ISO date; empty for a text
// shorter than 10 characters.
QString IsoDateToStr(const QString &iso);
