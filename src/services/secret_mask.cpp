#include "services/secret_mask.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QStringMatcher>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kMask = QStringLiteral("***");
constexpr qsizetype kLooseSecrets = 32;

// Names of credentials: a header, query parameter or JSON member whose name
// ends in one of these words holds a secret. The pattern holds no secret, so
// it is the same in every run.
const QRegularExpression &CredentialWords()
{
    static const QRegularExpression words = [] {
        QRegularExpression r(QStringLiteral("token|authorization|cookie|api_?key|password"),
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

// `quote` at i: '"', or '\"' inside a JSON string. The position after it, or -1.
qsizetype SkipQuote(QStringView t, qsizetype i, bool escaped)
{
    if (escaped)
        return i + 1 < t.size() && t[i] == u'\\' && t[i + 1] == u'"' ? i + 2 : -1;
    return i < t.size() && t[i] == u'"' ? i + 1 : -1;
}

// The value of the credential named by t[name, end), or kNone:
// - a header line "Name: value", up to the end of the line; an
//   "Authorization:" line keeps its scheme word ("Bearer ");
// - a query parameter "?name=value" or "&name=value";
// - a JSON member "name": "value" (the closing quote kept; the value may be
//   empty), also as \"name\": \"value\" inside a JSON string, where the quotes
//   are escaped and the value's own escapes are escaped once more. A value
//   without its closing quote runs to the end of the text.
Span CredentialValue(QStringView t, qsizetype name, qsizetype end, bool authorization)
{
    const qsizetype n = t.size();
    const QChar before = name > 0 ? t[name - 1] : QChar();
    const QChar after = end < n ? t[end] : QChar();
    if (after == u':') {
        qsizetype v = SkipBlanks(t, end + 1);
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
    if (after == u'=' && (before == u'?' || before == u'&')) {
        qsizetype e = end + 1;
        while (e < n && !t[e].isSpace() && !QStringView(u"&#\"'<>").contains(t[e]))
            ++e;
        return e > end + 1 ? Span{end + 1, e} : kNone;
    }
    if (before != u'"')
        return kNone;
    const bool escaped = name >= 2 && t[name - 2] == u'\\';
    qsizetype i = SkipQuote(t, end, escaped);
    if (i < 0)
        return kNone;
    i = SkipJsonSpace(t, i);
    if (i >= n || t[i] != u':')
        return kNone;
    i = SkipQuote(t, SkipJsonSpace(t, i + 1), escaped);
    if (i < 0)
        return kNone;
    const qsizetype v = i;
    if (!escaped) {
        while (i < n && t[i] != u'"')
            i += t[i] == u'\\' ? 2 : 1;
    } else {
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
    }
    // A value cut short (a truncated reply) is masked to the end.
    return Span{v, std::min(i, n)};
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
        const qsizetype end = m.capturedEnd();
        if (m.capturedStart() < done || (end < t.size() && NameChar(t[end])))
            continue;
        qsizetype name = m.capturedStart();
        while (name > 0 && NameChar(t[name - 1]))
            --name;
        const Span value = CredentialValue(t, name, end,
                                            m.capturedView().compare(u"authorization", Qt::CaseInsensitive) == 0);
        if (value != kNone) {
            spans.push_back(value);
            done = value.second;
        }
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
    for (const QString &secret : Secrets()) {
        const QStringMatcher matcher(secret);
        for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + 1))
            spans.emplace_back(at, at + secret.size());
    }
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
