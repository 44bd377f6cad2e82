/*
 * Text helpers for cutting, escaping, file names, report lines, times and sorting. They keep no
 * state between calls, and apart from CutAtMarker, which consumes its argument, they leave their
 * input as it was. CleanFileName builds on SafeFileName, and the comparisons lean on the shared
 * text helpers.
 */
#include "connection/core/suz_text.h"

#include "core/text_helpers.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <stdexcept>

QString CutAtMarker(QString &text, const QString &marker)
{
    // With "a;b;c" and ";" the call returns "a" and leaves "b;c", so repeated calls walk through
    // the fields. The last field comes back whole and empties the text.
    const qsizetype at = marker.isEmpty() ? -1 : text.indexOf(marker);
    if (at < 0) {
        QString whole = text;
        text.clear();
        return whole;
    }
    QString head = text.left(at);
    text.remove(0, at + marker.size());
    return head;
}

QString EscapeQueryValue(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'%':
        case u'!':
        case u'\\':
        case u'"':
        case u'&':
        case u'\'':
        case u'*':
        case u'+':
        case u'-':
        case u'.':
        case u'/':
        case u'_':
        case u',':
        case u':':
        case u';':
        case u'=':
        case u'<':
        case u'>':
        case u'?':
        case u'(':
        case u')':
            out += QLatin1Char('%');
            // "/" is 0x2F and becomes "%2F". Every character listed is ASCII, so two digits are
            // enough; blanks and Cyrillic letters pass unencoded.
            out += QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            break;
        default: out += c;
        }
    }
    return out;
}

QString SafeFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        switch (c.unicode()) {
        // Refused in a name by Windows.
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|': c = QLatin1Char(' '); break;
        default:
            // A line break or a tab inside would make another name (or none) on disk.
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char(' ');
            break;
        }
    }
    // Blanks (control characters among them now) at both ends go, as the old Trim did.
    qsizetype first = 0;
    // Both ends are found first and cut once. In a name of blanks only, first runs up to last and
    // the result is empty, which the caller has to expect.
    qsizetype last = out.size();
    while (first < last && out.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && out.at(last - 1) == QLatin1Char(' '))
        --last;
    return out.mid(first, last - first);
}

QString CleanFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case u'\\':
        case u'/': c = QLatin1Char('-'); break;
        case u':': c = QLatin1Char('_'); break;
        case u'+':
        case u'%':
        case u'!':
        case u'@': c = QLatin1Char(' '); break;
        default: break;
        }
    }
    // Comes last so that blanks just made from + % ! @ are trimmed too: "+report%" ends as
    // "report".
    return SafeFileName(out);
}

QString XMLtoString(const QString &text)
{
    // The order of the rows decides the result: "&amp;lt;" stops at "&lt;", because the row for
    // "&lt;" has already run, while "&amp;quot;" goes on to a quotation mark.
    static const struct {
        const char *reference;
        const char *character;
    } kReferences[] = {
        {"&lt;", "<"},  {"&#60;", "<"},  {"&gt;", ">"},  {"&#62;", ">"},   {"&amp;", "&"},
        {"&#38;", "&"}, {"&apos;", "'"}, {"&#39;", "'"}, {"&quot;", "\""}, {"&#34;", "\""},
    };
    QString out = text;
    if (!out.contains(QLatin1Char('&')))
        return out;
    for (const auto &r : kReferences)
        out.replace(QLatin1String(r.reference), QLatin1String(r.character), Qt::CaseInsensitive);
    return out;
}

QString WrapReportValue(const QString &text)
{
    constexpr qsizetype kLine = 87;
    const QString indent(40, QLatin1Char(' '));
    if (text.size() <= kLine)
        return text;
    QStringList lines{text.left(kLine)};
    QString rest = text.mid(kLine);
    // Of 150 characters without blanks, the first line takes 87. The other 63 grow to 103 with the
    // indent, so the second line holds 40 blanks and 47 characters, and the last one 40 and 16.
    // Each round adds 40 and takes 87, so the loop ends.
    for (;;) {
        // Dropped before the indent goes in, otherwise a break at a blank would push that line one
        // column to the right.
        if (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        rest.prepend(indent);
        if (rest.size() <= kLine) {
            lines << rest;
            break;
        }
        lines << rest.left(kLine);
        rest.remove(0, kLine);
    }
    return lines.join(kCrLf);
}

QString UnixTimeToStr(quint32 seconds, int bias)
{
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Widened to 64 bits before the arithmetic, so large seconds don't overflow and a time before
    // the epoch is possible. Seconds 0 with bias -180 give 03:00 on the epoch day.
    return epoch.addSecs(qint64(seconds) - qint64(bias) * 60).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

int CompareTextAscending(const QString &a, const QString &b)
{
    return CompareAnsi(a, b);
}

int CompareTextDescending(const QString &a, const QString &b)
{
    // The swapped arguments reverse the order; equal texts still give 0.
    return CompareAnsi(b, a);
}

int CompareDateTimeAscending(const QString &a, const QString &b)
{
    const auto read = [](const QString &text) {
        // Either text can throw, so a sort over a list with one unreadable entry is broken off by
        // the exception.
        const std::optional<QDateTime> at = ReadDateTime(text, true);
        if (!at)
            throw std::invalid_argument(
                (QLatin1Char('\'') + text + QStringLiteral("' is not a valid date and time")).toStdString());
        return *at;
    };
    const QDateTime x = read(a);
    const QDateTime y = read(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}
