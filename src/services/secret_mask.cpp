#include "services/secret_mask.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QStringMatcher>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kMask = QStringLiteral("***");
constexpr qsizetype kLooseSecrets = 32;

// Names of credentials: a header, query parameter, JSON member or XML element
// whose name ends in one of these words holds a secret; "bearer" starts a
// token in free text. The pattern holds no secret, so it is the same in every run.
const QRegularExpression &CredentialWords()
{
    static const QRegularExpression words = [] {
        QRegularExpression r(QStringLiteral("token|authorization|cookie|api_?key|password|secret|pin|bearer"),
                             QRegularExpression::CaseInsensitiveOption);
        r.optimize();
        return r;
    }();
    return words;
}

struct Masker {
    QMutex mutex;
    QHash<QByteArray, QString> bySlot;
    QStringList loose; // oldest first
};

Masker &Instance()
{
    static Masker masker;
    return masker;
}

QStringList Secrets()
{
    Masker &m = Instance();
    QMutexLocker lock(&m.mutex);
    QStringList all = m.loose;
    for (const QString &s : std::as_const(m.bySlot))
        all << s;
    return all;
}

using Span = std::pair<qsizetype, qsizetype>; // begin, end

constexpr Span kNone{-1, -1};

bool NameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

bool Letter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool Digit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A character of a bearer token (letters, digits, "-._~+/"; "=" only at its end).
bool TokenChar(QChar c)
{
    return NameChar(c) || QStringView(u".~+/").contains(c);
}

qsizetype SkipBlanks(QStringView t, qsizetype i)
{
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t'))
        ++i;
    return i;
}

qsizetype SkipJsonSpace(QStringView t, qsizetype i)
{
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\r' || t[i] == u'\n'))
        ++i;
    return i;
}

// `quote` at i: '"' or '\'', or '\"' inside a JSON string. The position after it, or -1.
qsizetype SkipQuote(QStringView t, qsizetype i, QChar quote, bool escaped)
{
    if (escaped)
        return i + 1 < t.size() && t[i] == u'\\' && t[i + 1] == u'"' ? i + 2 : -1;
    return i < t.size() && t[i] == quote ? i + 1 : -1;
}

// The end of a string value that starts at i: the position of its closing
// quote, or the text's end for a value cut short.
qsizetype StringEnd(QStringView t, qsizetype i, QChar quote, bool escaped)
{
    const qsizetype n = t.size();
    if (!escaped) {
        while (i < n && t[i] != quote)
            i += t[i] == u'\\' ? 2 : 1;
        return std::min(i, n);
    }
    // \\ starts an escape of the value (\\\\, \\\" or \\ and a letter),
    // \ alone one of the string around it; \" closes the value, and so
    // does a bare quote, which ends the string around it.
    while (i < n && t[i] != u'"') {
        if (t[i] != u'\\')
            ++i;
        else if (i + 1 < n && t[i + 1] == u'"')
            break;
        else if (i + 1 < n && t[i + 1] == u'\\')
            i += i + 3 < n && t[i + 2] == u'\\' && (t[i + 3] == u'\\' || t[i + 3] == u'"') ? 4 : 3;
        else
            i += 2;
    }
    return std::min(i, n);
}

// The end of an array whose '[' stands before i: the position of its ']', or
// the text's end. Brackets inside its strings don't count.
qsizetype ArrayEnd(QStringView t, qsizetype i, bool escaped)
{
    const qsizetype n = t.size();
    int depth = 1;
    while (i < n) {
        const QChar c = t[i];
        if (escaped && c == u'\\' && i + 1 < n && t[i + 1] == u'"') {
            i = StringEnd(t, i + 2, u'"', true) + 2;
        } else if (escaped && c == u'"') {
            return i; // the string around the array ends
        } else if (!escaped && (c == u'"' || c == u'\'')) {
            i = StringEnd(t, i + 1, c, false) + 1;
        } else {
            if (c == u'[' || c == u'{')
                ++depth;
            else if ((c == u']' || c == u'}') && --depth == 0)
                return i;
            ++i;
        }
    }
    return n;
}

// A header line "Name: value", up to the end of the line; an "Authorization:"
// line keeps its scheme word ("Bearer ").
Span HeaderValue(QStringView t, qsizetype colon, bool authorization)
{
    const qsizetype n = t.size();
    qsizetype v = SkipBlanks(t, colon + 1);
    if (authorization) {
        qsizetype w = v;
        while (w < n && Letter(t[w]))
            ++w;
        const qsizetype rest = SkipBlanks(t, w);
        if (w > v && rest > w && rest < n && t[rest] != u'\r' && t[rest] != u'\n')
            v = rest;
    }
    qsizetype e = v;
    while (e < n && t[e] != u'\r' && t[e] != u'\n')
        ++e;
    return e > v ? Span{v, e} : kNone;
}

// An XML element <name>value</name> (also <ns:name attr="...">): its text up
// to the next tag.
Span ElementValue(QStringView t, qsizetype name, qsizetype end)
{
    qsizetype open = name - 1;
    if (open > 0 && t[open] == u':') { // a namespace prefix
        --open;
        while (open >= 0 && NameChar(t[open]))
            --open;
    }
    if (open < 0 || t[open] != u'<' || end >= t.size())
        return kNone;
    qsizetype gt = end;
    if (t[end] == u' ' || t[end] == u'\t') {
        gt = t.indexOf(u'>', end);
        if (gt < 0 || t[gt - 1] == u'/')
            return kNone;
    } else if (t[end] != u'>') {
        return kNone;
    }
    qsizetype e = t.indexOf(u'<', gt + 1);
    if (e < 0)
        e = t.size();
    return e > gt + 1 ? Span{gt + 1, e} : kNone;
}

// A JSON member "name": value (also 'name': 'value', and \"name\": \"value\"
// inside a JSON string, where the quotes are escaped and the value's own
// escapes are escaped once more): a text without its quotes (the value may be
// empty), a number, or everything inside an array. A value without its end
// runs to the end of the text. A plural name ("tokens") holds secrets only as
// an array.
Span MemberValue(QStringView t, qsizetype name, qsizetype end, bool plural)
{
    const qsizetype n = t.size();
    const QChar quote = t[name - 1];
    const bool escaped = quote == u'"' && name >= 2 && t[name - 2] == u'\\';
    qsizetype i = SkipQuote(t, end, quote, escaped);
    if (i < 0)
        return kNone;
    i = SkipJsonSpace(t, i);
    if (i >= n || t[i] != u':')
        return kNone;
    i = SkipJsonSpace(t, i + 1);
    if (i < n && t[i] == u'[') {
        const qsizetype e = ArrayEnd(t, i + 1, escaped);
        return SkipJsonSpace(t, i + 1) < e ? Span{i + 1, e} : kNone;
    }
    if (plural || i >= n)
        return kNone;
    if (Digit(t[i]) || t[i] == u'-') {
        qsizetype e = i + 1;
        while (e < n && (Digit(t[e]) || QStringView(u".eE+-").contains(t[e])))
            ++e;
        return Span{i, e};
    }
    const QChar valueQuote = escaped ? QChar(u'"') : t[i];
    if (!escaped && valueQuote != u'"' && valueQuote != u'\'')
        return kNone;
    const qsizetype v = SkipQuote(t, i, valueQuote, escaped);
    if (v < 0)
        return kNone;
    return Span{v, StringEnd(t, v, valueQuote, escaped)};
}

// The value of the credential named by t[name, end), or kNone: a header line,
// a query parameter "?name=value" or "&name=value", an XML element or a JSON
// member.
Span CredentialValue(QStringView t, qsizetype name, qsizetype end, bool authorization, bool plural)
{
    const qsizetype n = t.size();
    const QChar before = name > 0 ? t[name - 1] : QChar();
    const QChar after = end < n ? t[end] : QChar();
    if (before == u'"' || before == u'\'') {
        const Span member = MemberValue(t, name, end, plural);
        if (member != kNone || plural)
            return member;
    } else if (plural) {
        return kNone;
    }
    if (after == u':')
        return HeaderValue(t, end, authorization);
    if (after == u'=' && (before == u'?' || before == u'&')) {
        qsizetype e = end + 1;
        while (e < n && !t[e].isSpace() && !QStringView(u"&#\"'<>").contains(t[e]))
            ++e;
        return e > end + 1 ? Span{end + 1, e} : kNone;
    }
    return ElementValue(t, name, end);
}

// "Bearer" and a token after it, in any text (a message quoting the header).
Span BearerToken(QStringView t, qsizetype word, qsizetype end)
{
    if ((word > 0 && NameChar(t[word - 1])) || end >= t.size() || (t[end] != u' ' && t[end] != u'\t'))
        return kNone;
    const qsizetype v = SkipBlanks(t, end);
    qsizetype e = v;
    while (e < t.size() && TokenChar(t[e]))
        ++e;
    if (e == v)
        return kNone;
    while (e < t.size() && t[e] == u'=')
        ++e;
    return Span{v, e};
}

// "pin" ends a name as a word of its own ("pin", "user_pin", "userPin"), not
// as the end of another word ("spin").
bool PinWord(QStringView t, qsizetype word, qsizetype name)
{
    if (word == name)
        return true;
    const QChar before = t[word - 1];
    return before == u'_' || before == u'-' || (t[word] == u'P' && !before.isUpper());
}

// The values of the credentials named in the text: found by their names'
// last word, one quick search over the text.
void CredentialSpans(const QString &text, std::vector<Span> &spans)
{
    // The pattern matcher finds nothing in text holding a lone surrogate: it
    // reads a copy with every surrogate replaced, of the same length.
    QString valid = text;
    if (!QStringView(text).isValidUtf16())
        for (QChar &c : valid)
            if (c.isSurrogate())
                c = QChar::ReplacementCharacter;
    const QStringView t(valid);
    qsizetype done = 0; // a name inside a value already masked is part of it
    QRegularExpressionMatchIterator it = CredentialWords().globalMatch(valid);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype word = m.capturedStart();
        qsizetype end = m.capturedEnd();
        if (word < done)
            continue;
        Span value = kNone;
        if (m.capturedView().compare(u"bearer", Qt::CaseInsensitive) == 0) {
            value = BearerToken(t, word, end);
        } else {
            // "tokens": a plural name, read only where it holds an array.
            const bool plural =
                end < t.size() && (t[end] == u's' || t[end] == u'S') && (end + 1 == t.size() || !NameChar(t[end + 1]));
            if (plural)
                ++end;
            else if (end < t.size() && NameChar(t[end]))
                continue;
            qsizetype name = word;
            while (name > 0 && NameChar(t[name - 1]))
                --name;
            if (m.capturedView().compare(u"pin", Qt::CaseInsensitive) == 0 && !PinWord(t, word, name))
                continue;
            value = CredentialValue(t, name, end, m.capturedView().compare(u"authorization", Qt::CaseInsensitive) == 0,
                                    plural);
        }
        if (value != kNone) {
            spans.push_back(value);
            done = value.second;
        }
    }
}

// The text with its escapes read: %XX of UTF-8 bytes, and the JSON escapes
// (\uXXXX, \", \\, \/, \b, \f, \n, \r, \t), so a secret is found however a
// service or a URL wrote it. Only the escapes are remembered, to map a place
// in the read text back to the text.
class Unescaped
{
public:
    explicit Unescaped(QStringView text) : m_text(text)
    {
        m_read.reserve(text.size());
        qsizetype plain = 0; // where the text since the last escape begins
        for (qsizetype i = 0; i < text.size();) {
            if (text[i] != u'%' && text[i] != u'\\') {
                ++i;
                continue;
            }
            const Escape e = EscapeAt(text, i);
            if (e.length == 0) {
                ++i;
                continue;
            }
            m_read += text.mid(plain, i - plain);
            m_escapes.push_back({m_read.size(), i});
            if (QChar::requiresSurrogates(e.code)) {
                m_read += QChar(QChar::highSurrogate(e.code));
                m_read += QChar(QChar::lowSurrogate(e.code));
            } else {
                m_read += QChar(char16_t(e.code));
            }
            i += e.length;
            plain = i;
        }
        m_read += text.mid(plain);
    }

    const QString &Read() const { return m_read; }
    bool Changed() const { return !m_escapes.empty(); }

    // The place in the text of the read characters [begin, end).
    Span InText(qsizetype begin, qsizetype end) const { return {Place(begin).first, Place(end - 1).second}; }

private:
    struct Escape {
        qsizetype length = 0; // 0: no escape here
        char32_t code = 0;    // the character it stands for
        qsizetype Units() const { return QChar::requiresSurrogates(code) ? 2 : 1; }
    };
    struct Mark {
        qsizetype read, text;
    };

    static int Hex(QStringView t, qsizetype i, int digits)
    {
        if (i + digits > t.size())
            return -1;
        int v = 0;
        for (int k = 0; k < digits; ++k) {
            const int d = QStringView(u"0123456789abcdef").indexOf(t[i + k].toLower());
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    static Escape EscapeAt(QStringView t, qsizetype i)
    {
        if (t[i] == u'\\' && i + 1 < t.size()) {
            const int at = QStringView(u"\"\\/bfnrt").indexOf(t[i + 1]);
            if (at >= 0)
                return {2, QStringView(u"\"\\/\b\f\n\r\t")[at].unicode()};
            const int unit = t[i + 1] == u'u' ? Hex(t, i + 2, 4) : -1;
            if (unit >= 0)
                return {6, char32_t(unit)};
            return {};
        }
        if (t[i] != u'%')
            return {};
        // One character of UTF-8 bytes, each written %XX.
        const int lead = Hex(t, i + 1, 2);
        const int count = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
        if (lead < 0 || count == 0)
            return {};
        char32_t code = count == 1 ? char32_t(lead) : char32_t(lead & (0x7F >> count));
        for (int k = 1; k < count; ++k) {
            const qsizetype at = i + 3 * k;
            const int byte = at < t.size() && t[at] == u'%' ? Hex(t, at + 1, 2) : -1;
            if (byte < 0x80 || byte > 0xBF)
                return {};
            code = (code << 6) | char32_t(byte & 0x3F);
        }
        return {3 * count, code};
    }

    // The text's first and past-last place of the read character at r.
    Span Place(qsizetype r) const
    {
        const auto after = std::upper_bound(m_escapes.begin(), m_escapes.end(), r,
                                            [](qsizetype v, const Mark &m) { return v < m.read; });
        if (after == m_escapes.begin())
            return {r, r + 1};
        const Mark &m = *std::prev(after);
        const Escape e = EscapeAt(m_text, m.text);
        if (r < m.read + e.Units())
            return {m.text, m.text + e.length};
        const qsizetype at = m.text + e.length + (r - m.read - e.Units());
        return {at, at + 1};
    }

    QStringView m_text;
    QString m_read;
    std::vector<Mark> m_escapes; // where each escape stands, in order
};

// Every place a secret covers in the text, as it stands or written with escapes.
void SecretSpans(const QString &text, std::vector<Span> &spans)
{
    const QStringList secrets = Secrets();
    if (secrets.isEmpty())
        return;
    std::optional<Unescaped> unescaped;
    if (text.contains(u'%') || text.contains(u'\\'))
        unescaped.emplace(text);
    if (unescaped && !unescaped->Changed())
        unescaped.reset();
    for (const QString &secret : secrets) {
        const QStringMatcher matcher(secret);
        // As it stands too: an escape's tail may be the secret's start ("\\tok").
        for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + 1))
            spans.emplace_back(at, at + secret.size());
        if (!unescaped)
            continue;
        const QString &read = unescaped->Read();
        for (qsizetype at = matcher.indexIn(read); at >= 0; at = matcher.indexIn(read, at + 1))
            spans.push_back(unescaped->InText(at, at + secret.size()));
    }
}

} // namespace

void RegisterSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    Masker &m = Instance();
    QMutexLocker lock(&m.mutex);
    for (const QString &s : std::as_const(m.bySlot))
        if (s == secret)
            return;
    m.loose.removeOne(secret);
    m.loose << secret;
    while (m.loose.size() > kLooseSecrets)
        m.loose.removeFirst();
}

void RegisterSecret(const QString &secret, const char *slot)
{
    if (secret.isEmpty())
        return;
    Masker &m = Instance();
    QMutexLocker lock(&m.mutex);
    m.loose.removeOne(secret);
    m.bySlot.insert(QByteArray(slot), secret);
}

void ForgetSecret(const QString &secret)
{
    Masker &m = Instance();
    QMutexLocker lock(&m.mutex);
    m.loose.removeAll(secret);
    for (auto it = m.bySlot.begin(); it != m.bySlot.end();)
        it = it.value() == secret ? m.bySlot.erase(it) : std::next(it);
}

QString MaskSecrets(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Every place a secret or a credential's value covers; overlapping and touching
    // places become one "***", so a secret inside another is masked whole.
    std::vector<Span> spans;
    SecretSpans(text, spans);
    CredentialSpans(text, spans);
    if (spans.empty())
        return text;
    std::sort(spans.begin(), spans.end());

    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (size_t i = 0; i < spans.size();) {
        const qsizetype begin = spans[i].first;
        qsizetype end = spans[i].second;
        for (++i; i < spans.size() && spans[i].first <= end; ++i)
            end = std::max(end, spans[i].second);
        out += QStringView(text).mid(done, begin - done);
        out += kMask;
        done = end;
    }
    out += QStringView(text).mid(done);
    return out;
}
