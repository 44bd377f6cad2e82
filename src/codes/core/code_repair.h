#pragma once
#include <QString>

// Latin letters in the other case ("AbC" -> "aBc"); digits, GS, Cyrillic and the rest stay.
QString InvertCase(const QString &text);

// A code typed on the Russian keyboard layout, turned into the characters of the same keys
// on the US layout. Only a text holding a Cyrillic letter of the layout or "”" is touched
// (the result is true then): every character of the keyboard table in it is replaced, so
// "." becomes "/" in such a code and stays in any other.
bool RusToLatin(QString &text);
