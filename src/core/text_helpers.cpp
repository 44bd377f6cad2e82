/*
 * Stateless text routines: check-digit validation, line and field splitting, cp1251 ordering,
 * per-character case mapping and date parsing. The text and byte line splitters run on one
 * template, so they agree on what ends a line. Utf8FileLines first makes its buffer valid UTF-8
 * and then cuts it through NextTextLine; SplitQuotedBytes cuts a single line into fields. Both
 * hand out views, which hold only while the caller leaves the underlying buffers alone. The cp1251
 * table and the date patterns are built on first use and kept.
 */
#include "core/text_helpers.h"

#include "platform/cp1251.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace {

// Narrower than QChar::isDigit(), which also accepts digits of other scripts; CheckDigitHolds()
// subtracts '0' and needs exactly this range.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// sum(digit[i] * weight[i]) mod 11 mod 10 against the check digit at weights.size().
template <std::size_t N>
bool CheckDigitHolds(const QString &inn, const std::array<int, N> &weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += (inn[qsizetype(i)].unicode() - '0') * weights[i];
    // For 1234567894 the weighted sum is 279, 279 % 11 is 4, and 4 matches the tenth digit. The
    // final % 10 turns a remainder of 10 into 0.
    return sum % 11 % 10 == inn[qsizetype(N)].unicode() - '0';
}

// cp1251 byte of every UTF-16 code unit, as the program's conversion gives it.
const std::array<unsigned char, 0x10000> &AnsiBytes()
{
    static const std::array<unsigned char, 0x10000> table = [] {
        QString all(0x10000, Qt::Uninitialized);
        for (int i = 0; i < 0x10000; ++i)
            all[i] = QChar(char16_t(i));
        // The loop below pairs byte i with code unit i, so it relies on the conversion giving one
        // byte per unit.
        const QByteArray bytes = ToCp1251(all);
        std::array<unsigned char, 0x10000> t{};
        for (int i = 0; i < 0x10000; ++i)
            t[i] = static_cast<unsigned char>(bytes[i]);
        return t;
    }();
    return table;
}

template <typename Map>
QString MapCodePoints(const QString &text, Map map)
{
    QString out = text;
    // data() detaches the copy, so writing through p leaves the caller's text unchanged.
    QChar *p = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A surrogate without its partner falls to the other branch and is mapped as a single
        // unit.
        if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(p[i], p[i + 1]));
            // A result is stored only if it takes as many units as its source; otherwise the
            // original character stays, which keeps the length fixed.
            if (QChar::requiresSurrogates(mapped)) {
                p[i] = QChar(QChar::highSurrogate(mapped));
                p[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
        } else {
            const char32_t mapped = map(char32_t(p[i].unicode()));
            if (!QChar::requiresSurrogates(mapped))
                p[i] = QChar(char16_t(mapped));
        }
    }
    return out;
}

} // namespace

bool CheckINN(const QString &inn)
{
    // The length test comes first because IsDigits() accepts an empty text, and CheckDigitHolds()
    // indexes without a bounds check of its own.
    if ((inn.size() != 10 && inn.size() != 12) || !IsDigits(inn))
        return false;
    if (inn.size() == 10)
        return CheckDigitHolds(inn, std::array{2, 4, 10, 3, 5, 9, 4, 6, 8});
    // Twelve digits carry two check digits: index 10 covers the first ten digits, index 11 covers
    // the first eleven, the earlier check digit included.
    return CheckDigitHolds(inn, std::array{7, 2, 4, 10, 3, 5, 9, 4, 6, 8})
           && CheckDigitHolds(inn, std::array{3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8});
}

bool IsDigits(const QString &text)
{
    for (QChar c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

QString EscapeQuotes(const QString &value)
{
    const qsizetype quotes = value.count(QLatin1Char('"'));
    if (quotes == 0)
        return value;
    QString out;
    out.reserve(value.size() + quotes);
    for (QChar c : value) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QByteArray TextToUtf8(const QString &text)
{
    return text.toUtf8();
}

bool TextContains(const QString &haystack, const QString &needle)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

QString WithFileExtension(const QString &name, const QString &extension)
{
    // The suffix is whatever follows the last dot, so "act 1.2" counts as having an extension and
    // stays as typed.
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + extension : name;
}

QString TrimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    // A text of blanks alone ends with first == last and gives an empty result; a text with
    // nothing to trim is returned as it is.
    return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}

namespace {

// The line after `pos` in `size` characters: its start and length; `pos` moves past its end.
template <class Char>
bool NextLine(const Char *data, qsizetype size, qsizetype &pos, qsizetype &start, qsizetype &length)
{
    // A line end at the very end leaves pos == size, so no empty line follows it. For "a\r\nb" the
    // calls give "a" with pos 3, "b" with pos 4, then false.
    if (pos >= size)
        return false;
    start = pos;
    for (qsizetype i = pos; i < size; ++i) {
        const Char c = data[i];
        if (c != Char('\r') && c != Char('\n'))
            continue;
        length = i - start;
        // CR LF is consumed as one line end; otherwise the LF would produce an extra empty line.
        if (c == Char('\r') && i + 1 < size && data[i + 1] == Char('\n'))
            ++i;
        pos = i + 1;
        return true;
    }
    length = size - start;
    pos = size;
    return true;
}

} // namespace

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype pos = 0, start = 0, length = 0;
    while (NextLine(data, text.size(), pos, start, length))
        lines << QString(text.constData() + start, length);
    return lines;
}

bool NextTextLine(QByteArrayView text, qsizetype &pos, QByteArrayView &line)
{
    qsizetype start = 0, length = 0;
    if (!NextLine(text.data(), text.size(), pos, start, length))
        return false;
    line = text.sliced(start, length);
    return true;
}

std::vector<QByteArrayView> Utf8FileLines(QByteArray &bytes)
{
    // Most files are ASCII all through, which is checked far faster than UTF-8 is.
    const auto ascii = [](QByteArrayView text) {
        // The OR of all bytes keeps the high bit of any non-ASCII one, so one comparison after the
        // loop decides.
        uchar any = 0;
        for (const char c : text)
            any |= uchar(c);
        return any < 0x80;
    };
    if (!ascii(bytes) && !QByteArrayView(bytes).isValidUtf8())
        bytes = QString::fromUtf8(bytes).toUtf8();
    // Taken only after the possible replacement of the buffer, since an earlier view would point
    // into the old data.
    QByteArrayView text(bytes);
    // The text made of the bytes loses a BOM and the readers drop the next one.
    for (int bom = 0; bom < 2 && text.startsWith("\xEF\xBB\xBF"); ++bom)
        text = text.sliced(3);
    std::vector<QByteArrayView> lines;
    QByteArrayView line;
    for (qsizetype pos = 0; NextTextLine(text, pos, line);)
        lines.push_back(line);
    return lines;
}

void SplitQuotedBytes(QByteArrayView line, char delimiter, std::vector<QByteArrayView> &fields, std::string &scratch)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    const auto blank = [](char c) { return uchar(c) <= 0x20; };
    // Every byte of the line lands in the scratch at most once: it never grows past this,
    // so the fields already in it stay where they are.
    scratch.clear();
    scratch.reserve(size_t(n));
    qsizetype i = 0;
    while (true) {
        // The delimiter may itself be a blank, such as a tab; skipping it here would swallow empty
        // fields.
        while (i < n && blank(p[i]) && p[i] != delimiter)
            ++i;
        const bool quoted = i < n && p[i] == '"';
        qsizetype quoteFrom = 0, quoteTo = 0;
        bool escaped = false;
        if (quoted) {
            for (quoteFrom = ++i; i < n; ++i) {
                if (p[i] != '"')
                    continue;
                if (i + 1 < n && p[i + 1] == '"') {
                    escaped = true;
                    ++i;
                    continue;
                }
                break;
            }
            // Without a closing quote i has reached n, and the quoted part runs to the end of the
            // line.
            quoteTo = i;
            if (i < n)
                ++i; // the closing quote
        }
        // Whatever follows up to the delimiter belongs to the field (a stray quote too),
        // without the blanks that end it.
        const qsizetype start = i;
        while (i < n && p[i] != delimiter)
            ++i;
        qsizetype end = i;
        while (end > start && blank(p[end - 1]))
            --end;
        qsizetype from = start;
        while (from < end && blank(p[from]))
            ++from;
        if (!quoted) {
            fields.emplace_back(p + from, end - from);
        } else if (!escaped && from == end) {
            // With no doubled quotes and nothing after the closing one, the content can be viewed
            // in the line itself. Otherwise it is assembled in the scratch: "a""b" c becomes a"bc.
            fields.emplace_back(p + quoteFrom, quoteTo - quoteFrom);
        } else {
            const size_t at = scratch.size();
            for (qsizetype k = quoteFrom; k < quoteTo; ++k) {
                scratch += p[k];
                if (p[k] == '"')
                    ++k; // the second of a pair
            }
            scratch.append(p + from, size_t(end - from));
            fields.emplace_back(scratch.data() + at, qsizetype(scratch.size() - at));
        }
        // A delimiter as the last byte moves i to n and the loop runs once more, adding the empty
        // field after it. An empty line likewise gives one empty field.
        if (i >= n)
            break;
        ++i; // the delimiter
    }
}

int CompareAnsi(const QString &a, const QString &b)
{
    const auto &bytes = AnsiBytes();
    const qsizetype n = qMin(a.size(), b.size());
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    int tie = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = pa[i].unicode();
        const char16_t cb = pb[i].unicode();
        if (ca == cb)
            continue;
        const int d = int(bytes[ca]) - int(bytes[cb]);
        // The first differing byte decides at once. Units that differ but share a byte only set
        // the tie, which counts after the lengths: with two characters that both map to '?', the
        // longer text still sorts later.
        if (d != 0)
            return d;
        if (tie == 0)
            tie = ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return tie;
}

QString AnsiUpperCase(const QString &text)
{
    // The code point overload returns exactly one code point, so a character whose full upper case
    // is longer cannot expand.
    return MapCodePoints(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString AnsiLowerCase(const QString &text)
{
    return MapCodePoints(text, [](char32_t c) { return QChar::toLower(c); });
}

std::optional<QDateTime> ReadDateTime(const QString &text, bool prefixOnly)
{
    static const QRegularExpression kWhole(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    static const QRegularExpression kPrefix(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?"));
    const QRegularExpressionMatch m = (prefixOnly ? kPrefix : kWhole).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern limits only the number of digits, so QDate rejects impossible dates such as
    // 31.02.2024.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    // Midnight stands when no time was matched. With prefixOnly, "05.03.2024 abc" therefore reads
    // as 05.03.2024 00:00.
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        // Missing seconds count as 0. A matched but impossible time such as 25:00 fails the whole
        // read instead of falling back to midnight.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

QChar SystemDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QStringList SplitDelimitedRow(const QString &text)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens a quoted stretch anywhere in a field, not just at its start: a"b;c"d
            // is the single field ab;cd.
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it, so it is added here; an empty text gives one empty
    // field.
    fields << field;
    return fields;
}
