#include "connection/secret_mask.h"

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

// Rules: each branch is a lead-in, then the value (group 1) that is masked;
// the lead-in and a closing quote stay. The pattern holds no secret, so it is
// the same in every run. Repetitions are possessive: a value of megabytes
// must not run the matcher out of its stack.
const char *const kRules =
    R"re((?i)(?|)re"
    // Credential header lines, up to the end of the line.
    R"re(\b(?:authorization:[ \t]*(?:[a-z]++[ \t]+)?|(?:set-)?cookie:[ \t]*|apikey:[ \t]*|[a-z-]*token:[ \t]*)([^\r\n]+))re"
    // Query parameters.
    R"re(|[?&](?:api_?key|password|[a-z_]*token)=([^&#\s"'<>]+))re"
    // JSON string members: the value up to its closing quote.
    R"re(|"(?:api_?key|password|[a-z_-]*token)"\s*+:\s*+"((?:[^"\\]++|\\.)*+)")re"
    // The same inside a JSON string: every quote escaped, the value's own
    // escapes escaped once more.
    R"re(|\\"(?:api_?key|password|[a-z_-]*token)\\"\s*+:\s*+\\"((?:[^"\\]++|\\\\(?:\\[\\"]|[^"\\])|\\[^"\\])*+)\\")re"
    R"re())re";

const QRegularExpression &Rules()
{
    static const QRegularExpression rules = [] {
        QRegularExpression r(QString::fromLatin1(kRules));
        r.optimize();
        return r;
    }();
    return rules;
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
    // Every place a secret or a rule's value covers; overlapping and touching
    // places become one "***", so a secret inside another is masked whole.
    std::vector<Span> spans;
    for (const QString &secret : Secrets()) {
        const QStringMatcher matcher(secret);
        for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + 1))
            spans.emplace_back(at, at + secret.size());
    }
    QRegularExpressionMatchIterator it = Rules().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        spans.emplace_back(m.capturedStart(1), m.capturedEnd(1));
    }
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
