/*
 * Stands in for a register lookup: a request's filter is decoded to a certificate number and
 * answered with the models stored for it. The answer is chosen in a fixed order: queued one-time
 * replies, then the standing scripted reply, then stored models, and last not found. The setters
 * and the handler share one State under its lock. The handler holds it weakly and reports not
 * found once the Register is gone.
 */
#include "fake/registry_fake.h"

#include "fake/json_reply_fake.h"

#include <QHash>
#include <QMutex>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <optional>

namespace RegistryFake {

namespace {

using RegistryJson = nlohmann::json;

// Appends an element, because a row is an array of column objects and not an object keyed by
// column. A null value adds nothing; an empty one still adds its column.
void PutRegistryColumn(RegistryJson &row, const char *column, const QString &value)
{
    if (!value.isNull())
        row.push_back({{"column", column}, {"value", value.toStdString()}});
}

} // namespace

FakeService::Reply ModelsReply(const QList<Model> &models, int total)
{
    RegistryJson list = RegistryJson::array();
    for (const Model &m : models) {
        RegistryJson row = RegistryJson::array();
        PutRegistryColumn(row, "Label", m.label);
        PutRegistryColumn(row, "Status_RU", m.statusRu);
        PutRegistryColumn(row, "Status", m.status);
        PutRegistryColumn(row, "Producer", m.producer);
        PutRegistryColumn(row, "Registration_date_end", m.dateEnd);
        list.push_back(row);
    }
    // A negative total stands for the list's size. Any other is sent as given, even if it
    // disagrees with the list: two models with total 50 go out as "total": 50.
    return JsonReplyFake::JsonBody(RegistryJson{{"total", total < 0 ? int(models.size()) : total}, {"list", list}});
}

FakeService::Reply NotFound()
{
    return ModelsReply({}, 0);
}

FakeService::Reply Refusal(int status, const QString &resultText)
{
    return JsonReplyFake::JsonBody(RegistryJson{{"resultText", resultText.toStdString()}}, status);
}

FakeService::Reply NotJson(int status)
{
    FakeService::Reply reply = JsonReplyFake::Json(status, "<html><body>Service Unavailable</body></html>");
    // Set afterwards, since Json() fills in only the status and the body.
    reply.contentType = QStringLiteral("text/html");
    return reply;
}

QString NoConnectionHost()
{
    return QStringLiteral("127.0.0.1:1");
}

QString RawQueryValue(const FakeService::Request &request, const QString &key)
{
    // The '=' belongs to the prefix, so a longer key such as "filtersX" does not match "filters".
    // The first match wins.
    for (const QString &pair : request.query.split(QLatin1Char('&')))
        if (pair.startsWith(key + QLatin1Char('=')))
            return pair.mid(key.size() + 1);
    return QString();
}

QString FilteredNumber(const FakeService::Request &request)
{
    const QString raw = RawQueryValue(request, QStringLiteral("filters"));
    const QString prefix = QStringLiteral("Registration_number|");
    const QString suffix = QStringLiteral("|EXACT");
    // The number's bytes as sent, then read as UTF-8: "%D0%A0" is one letter.
    const QString filter = QString::fromUtf8(QByteArray::fromPercentEncoding(raw.toLatin1()));
    // The length check keeps prefix and suffix from sharing one '|'. "Registration_number|EXACT"
    // has 25 characters and passes both other tests, but 20 + 6 = 26 are needed; without the check
    // mid() would get length -1 and return "EXACT" as the number.
    if (raw.isNull() || !filter.startsWith(prefix) || !filter.endsWith(suffix)
        || filter.size() < prefix.size() + suffix.size())
        return QString();
    return filter.mid(prefix.size(), filter.size() - prefix.size() - suffix.size());
}

struct Register::State {
    QMutex lock;
    QHash<QString, QList<Model>> models;
    QList<FakeService::Reply> once;
    std::optional<FakeService::Reply> scripted;
    QList<FakeService::Request> requests;
};

Register::Register(FakeService &fake) : d(std::make_shared<State>()), m_fake(fake)
{
    std::weak_ptr<State> weak = d;
    fake.Handle(QStringLiteral("GET"), DataPath(), [weak](const FakeService::Request &request) {
        const std::shared_ptr<State> s = weak.lock();
        if (!s)
            return NotFound();
        QMutexLocker locker(&s->lock);
        // Recorded before a reply is picked, so scripted requests appear in Requests() as well.
        s->requests << request;
        // Taking the reply uses it up: with A and B queued, two requests get them in that order
        // and the third falls through to the choices below.
        if (!s->once.isEmpty())
            return s->once.takeFirst();
        if (s->scripted)
            return *s->scripted;
        const QString number = FilteredNumber(request);
        if (!number.isNull() && s->models.contains(number))
            return ModelsReply(s->models.value(number));
        return NotFound();
    });
}

Register::~Register() = default;

void Register::SetModels(const QString &number, const QList<Model> &models)
{
    QMutexLocker locker(&d->lock);
    // Replaces the models set earlier for this number. An empty list answers just like an unknown
    // number, with total 0 and no rows.
    d->models.insert(number, models);
}

void Register::Script(const FakeService::Reply &reply)
{
    QMutexLocker locker(&d->lock);
    // Stays in force for the Register's lifetime, as no method clears it; another call only swaps
    // the reply, and stored models are no longer consulted.
    d->scripted = reply;
}

void Register::ScriptOnce(const FakeService::Reply &reply)
{
    QMutexLocker locker(&d->lock);
    d->once << reply;
}

QList<FakeService::Request> Register::Requests() const
{
    QMutexLocker locker(&d->lock);
    return d->requests;
}

} // namespace RegistryFake
