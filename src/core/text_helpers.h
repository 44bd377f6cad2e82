#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The line end of the files, logs and messages the program writes (Windows style); a plain
// char array so it serves both texts and byte arrays.
inline constexpr char kCrLf[] = "\r\n";

// The system's decimal separator (the user's locale), '.' when it names none.
QChar SystemDecimalSeparator();

// Russian taxpayer number (ИНН) by its check digits: 10 digits for a legal
// entity, 12 for a person. Any other length or a non-digit gives false.
bool CheckINN(const QString &inn);

// Every character is '0'..'9'; true for the empty text.
bool IsDigits(const QString &text);

// A backslash before every double quote; nothing else changes (backslashes
// and control characters pass as they are). For values placed between quotes
// in JSON bodies built as text.
QString EscapeQuotes(const QString &value);

// The UTF-8 form handed to the workbook writer.
QByteArray TextToUtf8(const QString &text);

// Position test as the old program had it: an empty needle is never found
// (QString::contains("") would say yes). Case-sensitive.
bool TextContains(const QString &haystack, const QString &needle);

// Blanks and control characters (code 32 and below) removed at both ends, as the old
// program's Trim did; other white space (no-break space ...) stays.
QString TrimControls(const QString &text);
// The lines of a text as a text file's line list holds them: a line ends at CR LF, LF or
// a lone CR; a line end at the very end gives no extra empty line.
QStringList SplitTextLines(const QString &text);
// Orders texts by their cp1251 bytes (negative, 0, positive). Characters
// without a cp1251 byte compare as '?'; texts equal that way are then ordered
// by their UTF-16 code units, so only equal texts compare equal.
int CompareAnsi(const QString &a, const QString &b);

// Upper / lower case character by character (ё/Ё included); the length never
// changes (no "ß" -> "SS").
QString AnsiUpperCase(const QString &text);
QString AnsiLowerCase(const QString &text);

// A date "dd.MM.yyyy" optionally followed by blanks and "hh:mm" or "hh:mm:ss", as the
// settings and replies write them. With `prefixOnly` whatever follows is not looked at.
// nullopt when the text doesn't read as one.
std::optional<QDateTime> ReadDateTime(const QString &text, bool prefixOnly = false);

// A ";"-separated text back into its fields: a field in double quotes may hold ";" and
// blanks, two double quotes inside it stand for one. Only ";" separates fields, so an
// unquoted field with blanks stays whole.
QStringList SplitDelimitedRow(const QString &text);
