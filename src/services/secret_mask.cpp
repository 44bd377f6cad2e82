#include "services/secret_mask.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString kMask = QStringLiteral("***");

// Rules, each a group that keeps its lead-in; the value after it is masked.
// Every Authorization value is a credential, whatever its scheme word.
// A JSON string value is masked up to its closing quote, which is kept.
const char *const kRules =
    R"re((?i:(?<hdr>\b(?:authorization:[ \t]*(?:[a-z]+[ \t]+)?|clienttoken:[ \t]*|apikey:[ \t]*))[^\r\n]+))re"
    R"re(|(?i:(?<query>[?&]api_?key=)[^&#\s"']+))re"
    R"re(|(?i:(?<json>"(?:token|clienttoken|access_token|apikey|password)"\s*:\s*")(?:[^"\\]|\\.)*"))re";

struct Masker {
    QMutex mutex;
    QSet<QString> secrets;
    QRegularExpression pattern; // rebuilt when the secrets change
    bool dirty = true;

    QRegularExpression Pattern()
    {
        QMutexLocker lock(&mutex);
        if (dirty) {
            QStringList list(secrets.begin(), secrets.end());
            // Longest first, so a secret that contains another is masked whole.
            std::sort(list.begin(), list.end(),
                      [](const QString &a, const QString &b) { return a.size() > b.size(); });
            QString source;
            if (!list.isEmpty()) {
                source = QStringLiteral("(?<secret>");
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (i)
                        source += QLatin1Char('|');
                    source += QRegularExpression::escape(list[i]);
                }
                source += QStringLiteral(")|");
            }
            source += QString::fromLatin1(kRules);
            pattern = QRegularExpression(source);
            pattern.optimize();
            dirty = false;
        }
        return pattern;
    }
};

Masker &Instance()
{
    static Masker masker;
    return masker;
}

} // namespace

void RegisterSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    Masker &m = Instance();
    QMutexLocker lock(&m.mutex);
    if (!m.secrets.contains(secret)) {
        m.secrets.insert(secret);
        m.dirty = true;
    }
}

void ForgetSecret(const QString &secret)
{
    Masker &m = Instance();
    QMutexLocker lock(&m.mutex);
    if (m.secrets.remove(secret))
        m.dirty = true;
}

QString MaskSecrets(const QString &text)
{
    const QRegularExpression pattern = Instance().Pattern();
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(done, m.capturedStart() - done);
        // The lead-in of a rule stays; a registered secret has none.
        for (const char16_t *lead : {u"json", u"hdr", u"query"}) {
            if (m.capturedStart(QStringView(lead)) >= 0) {
                out += m.capturedView(QStringView(lead));
                break;
            }
        }
        out += kMask;
        if (m.capturedStart(u"json") >= 0)
            out += QLatin1Char('"');
        done = m.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out;
}
