#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// The line end of the files, logs and messages the program writes (Windows style); a plain
// char array so it serves both texts and byte arrays.
inline constexpr char kCrLf[] = "\r\n";

// The group separator (ASCII 29) between the parts of a marking code.
inline constexpr char kGroupSeparator = '\x1d';

// A date as the program shows, stores and reads it.
inline const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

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
// The text as UTF-8 for the JSON writer.
inline std::string Utf8(const QString &text)
{
    return text.toStdString();
}

// Position test as the old program had it: an empty needle is never found
// (QString::contains("") would say yes). Case-sensitive.
bool TextContains(const QString &haystack, const QString &needle);

// Blanks and control characters (code 32 and below) removed at both ends, as the old
// program's Trim did; other white space (no-break space ...) stays.
QString TrimControls(const QString &text);
// A file name typed without an extension gets this one, as the system's save dialog gives
// it from the chosen filter; a name with an extension stays.
QString WithFileExtension(const QString &name, const QString &extension);
// The lines of a text as a text file's line list holds them: a line ends at CR LF, LF or
// a lone CR; a line end at the very end gives no extra empty line.
QStringList SplitTextLines(const QString &text);
// The same lines of bytes (UTF-8 or any encoding keeping CR and LF as they are in ASCII),
// one at a time: from `pos` (0 for the first) gives the next line in `line` and moves `pos`
// past its end; false when no line is left.
bool NextTextLine(QByteArrayView text, qsizetype &pos, QByteArrayView &line);
// The lines of a UTF-8 file as SplitTextLines() gives those of its text: a BOM at the start
// dropped, bytes that are no UTF-8 turned into U+FFFD (in `bytes`) as a text made of them
// would have them. The lines point into `bytes`.
std::vector<QByteArrayView> Utf8FileLines(QByteArray &bytes);
// The fields of a line of UTF-8 bytes separated by `delimiter` (an ASCII character), added
// to `fields`: a field in double quotes keeps delimiters and blanks, two double quotes
// inside it stand for one, whatever follows its closing quote up to the delimiter joins it;
// blanks and control characters (code 32 and below) around a field are dropped. A line
// gives one field more than it has delimiters outside quotes. The fields point into `line`
// or into `scratch` (cleared first) and stay valid while both stay unchanged.
void SplitQuotedBytes(QByteArrayView line, char delimiter, std::vector<QByteArrayView> &fields, std::string &scratch);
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
