#pragma once
#include <QDateTime>
#include <QString>

#include "core/text_helpers.h"

#include <optional>

// Small text routines of the national-system window's unit that many windows use.

// The part of `text` before the first `marker`; `text` keeps what follows the marker.
// Without the marker (an empty marker is never found) the whole text is returned and
// `text` becomes empty.
QString CutAtMarker(QString &text, const QString &marker);

// A value for a query string: % ! \ " & ' * + - . / _ , : ; = < > ? ( ) become their
// "%XX" codes ("%" itself first, so nothing is coded twice); other characters pass.
QString EscapeQueryValue(const QString &value);

// A name usable as a file name: \ and / become "-", ":" becomes "_", each of
// * ? " < > + | % ! @ and every control character (DEL too) becomes a blank; blanks at
// both ends are trimmed.
QString CleanFileName(const QString &name);
// The narrower rule for a name that must stay as given where it can (one step of a path
// from outside, such as an archive's entry): only what no file system the program runs on
// takes changes. Each control character (DEL too) and each of * ? " < > | becomes a blank;
// blanks at both ends are trimmed. Separators and ":" are the caller's to refuse.
QString SafeFileName(const QString &name);

// XML character references back to characters, case-insensitively, in this order:
// &lt; &#60; &gt; &#62; &amp; &#38; &apos; &#39; &quot; &#34;. An "&amp;" that
// uncovers a later reference ("&amp;quot;") therefore gives that character too.
QString XMLtoString(const QString &text);

// A report value of more than 87 characters as lines of at most 87 joined by CR LF,
// every line after the first indented by 40 blanks (one leading blank of the rest dropped).
QString WrapReportValue(const QString &text);

// 1970-01-01 + seconds - bias minutes as "dd.MM.yyyy hh:mm" (no zone applied).
QString UnixTimeToStr(quint32 seconds, int bias);

// Orderings for sorting text lists (negative, 0, positive).
// Byte by byte in the program's code page, ascending or descending.
int CompareTextAscending(const QString &a, const QString &b);
int CompareTextDescending(const QString &a, const QString &b);
// By the date and time each text begins with; throws std::invalid_argument for a text
// that doesn't begin with one.
int CompareDateTimeAscending(const QString &a, const QString &b);
