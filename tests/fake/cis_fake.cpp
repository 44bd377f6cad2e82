/*
 * Answers the two code-information endpoints of the True API and builds the JSON they return. The
 * CisService constructor registers one handler per endpoint on the FakeService, and both work on
 * one shared state that the setters fill and the handlers read on the server's threads. A request
 * is parsed into codes, recorded, then answered by the reply set for its number or, without one,
 * from the table of codes. Set a code or a numbered reply before the request that needs it,
 * because the answer is settled on arrival.
 */
#include "fake/cis_fake.h"

#include "fake/json_reply_fake.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace CisFake {

using JsonReplyFake::Json;
using JsonReplyFake::JsonBody;

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be local to this file.
const QString kInfoPath = QStringLiteral("/api/v3/true-api/cises/info");
const QString kShortPath = QStringLiteral("/api/v3/true-api/cises/short/list");

namespace {

// toStdString gives UTF-8, the encoding nlohmann::json needs to dump a string.
std::string Std(const QString &text)
{
    return text.toStdString();
}

// The codes of a request body (a JSON array of texts); empty when it isn't one.
QStringList PostedCodes(const QByteArray &body)
{
    // With exceptions off, a malformed body parses to a discarded value, which is not an array and
    // so gives an empty list.
    const nlohmann::json json = nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    QStringList codes;
    if (!json.is_array())
        return codes;
    // An element that is no text becomes a null string, so the list keeps the length and positions
    // of the posted array.
    for (const nlohmann::json &code : json)
        codes << (code.is_string() ? QString::fromStdString(code.get<std::string>()) : QString());
    return codes;
}

} // namespace

nlohmann::json Info(const QString &code, const QString &status, const nlohmann::json &fields)
{
    nlohmann::json info = {{"requestedCis", Std(code)}, {"cis", Std(code)}, {"status", Std(status)}};
    // Copied after the defaults, so a "status" among the fields wins over the status argument.
    for (const auto &[key, value] : fields.items())
        info[key] = value;
    return info;
}

nlohmann::json PackInfo(const QString &code, const QStringList &children, const QString &status,
                        const QString &packageType)
{
    // Made as an array from the start, so a package without children gets [] and not null.
    nlohmann::json child = nlohmann::json::array();
    for (const QString &member : children)
        child.push_back(Std(member));
    return Info(code, status, {{"child", std::move(child)}, {"packageType", Std(packageType)}});
}

nlohmann::json InfoItem(const nlohmann::json &cisInfo, const QString &errorMessage, const QString &errorCode)
{
    nlohmann::json item = {{"cisInfo", cisInfo}};
    if (!errorMessage.isEmpty())
        item["errorMessage"] = Std(errorMessage);
    if (!errorCode.isEmpty())
        item["errorCode"] = Std(errorCode);
    return item;
}

FakeService::Reply EmptyBody(int status)
{
    return Json(status, QByteArray());
}

FakeService::Reply NotJson(int status)
{
    return Json(status, QByteArrayLiteral("<html><body>Bad gateway</body></html>"));
}

// Builds the plain reply first, then pads it. A reply 850 bytes short gets 850 / 34 + 1 = 26
// children; the + 1 makes up for the remainder the division drops, and the result ends 11 to 44
// bytes over the size asked.
QByteArray InfoReplyOfSize(const QStringList &codes, qint64 bytes)
{
    nlohmann::json items = nlohmann::json::array();
    for (const QString &code : codes)
        items.push_back(InfoItem(Info(code)));
    QByteArray reply = QByteArray::fromStdString(items.dump());
    // Without codes there is no first item to hold the children, so the reply stays [] whatever
    // size was asked.
    if (reply.size() >= bytes || codes.isEmpty())
        return reply;
    // Children of 31 characters, 34 bytes each in the array.
    const qint64 children = (bytes - reply.size()) / 34 + 1;
    nlohmann::json child = nlohmann::json::array();
    // Counting from 100000000000 keeps the number at 12 digits, so the children differ but have
    // equal length, as the count above requires.
    for (qint64 i = 0; i < children; ++i)
        child.push_back("0104600000000000215" + std::to_string(100000000000 + i));
    items[0]["cisInfo"]["child"] = std::move(child);
    return QByteArray::fromStdString(items.dump());
}

// Shared by the service and both handlers. The methods here don't lock: the caller must hold the
// mutex.
struct CisService::State {
    mutable QMutex mutex;
    QHash<QString, nlohmann::json> info;
    // Message first, then error code, by posted code.
    QHash<QString, std::pair<QString, QString>> errors;
    int status = 200;
    QHash<int, FakeService::Reply> replyAt;
    int requests = 0;
    QList<QStringList> blocks;
    QList<QStringList> shortBlocks;
    QList<QByteArray> shortBodies;

    // The reply set for this request's number; false when none is.
    bool TakeNext(FakeService::Reply &reply)
    {
        // The number goes up even when no reply is set, so call this exactly once per request. If
        // an info request comes first and a short-list request second, the latter is number 1.
        const auto it = replyAt.constFind(requests++);
        if (it == replyAt.cend())
            return false;
        reply = *it;
        return true;
    }

    FakeService::Reply InfoReply(const QStringList &codes) const
    {
        nlohmann::json items = nlohmann::json::array();
        for (const QString &code : codes) {
            // The local name hides the table, hence this->info for the member.
            const auto info = this->info.constFind(code);
            const auto error = errors.constFind(code);
            if (info == this->info.cend() && error == errors.cend())
                continue;
            const nlohmann::json cisInfo =
                info != this->info.cend() ? *info : nlohmann::json{{"requestedCis", Std(code)}};
            items.push_back(error != errors.cend() ? InfoItem(cisInfo, error->first, error->second)
                                                   : InfoItem(cisInfo));
        }
        return JsonBody(items, status);
    }

    // Looks only at the cisInfo table: a code that has just an error set is left out here, though
    // the info endpoint answers it.
    FakeService::Reply ShortReply(const QStringList &codes) const
    {
        nlohmann::json items = nlohmann::json::array();
        for (const QString &code : codes) {
            const auto info = this->info.constFind(code);
            if (info == this->info.cend())
                continue;
            // A cisInfo without "cis" falls back to the posted code, one without "status" to an
            // empty text.
            nlohmann::json result = {{"cis", info->value("cis", Std(code))}, {"status", info->value("status", "")}};
            if (info->contains("statusEx"))
                result["statusEx"] = (*info)["statusEx"];
            if (info->contains("packageType"))
                result["packageType"] = (*info)["packageType"];
            if (info->contains("child"))
                result["children"] = (*info)["child"];
            items.push_back({{"result", result}});
        }
        return JsonBody(items, status);
    }
};

CisService::CisService(FakeService &fake) : d(std::make_shared<State>())
{
    // The handlers run on the server's threads and may outlive this object there.
    const std::shared_ptr<State> state = d;
    fake.Handle(QStringLiteral("POST"), kInfoPath, [state](const FakeService::Request &request) {
        const QStringList codes = PostedCodes(request.body);
        QMutexLocker lock(&state->mutex);
        // Recorded before the reply is chosen, so requests answered by a numbered reply show up in
        // Blocks too.
        state->blocks << codes;
        FakeService::Reply reply;
        return state->TakeNext(reply) ? reply : state->InfoReply(codes);
    });
    fake.Handle(QStringLiteral("POST"), kShortPath, [state](const FakeService::Request &request) {
        const QStringList codes = PostedCodes(request.body);
        QMutexLocker lock(&state->mutex);
        state->shortBlocks << codes;
        state->shortBodies << request.body;
        FakeService::Reply reply;
        return state->TakeNext(reply) ? reply : state->ShortReply(codes);
    });
}

// Removes no handler: each holds its own reference to the state and can go on answering from it.
CisService::~CisService() = default;

void CisService::SetInfo(const QString &code, const nlohmann::json &cisInfo)
{
    QMutexLocker lock(&d->mutex);
    d->info.insert(code, cisInfo);
}

void CisService::SetError(const QString &code, const QString &errorMessage, const QString &errorCode)
{
    QMutexLocker lock(&d->mutex);
    d->errors.insert(code, {errorMessage, errorCode});
}

// Applies to table replies of both endpoints; a reply set with ReplyAt goes out as given.
void CisService::SetStatus(int status)
{
    QMutexLocker lock(&d->mutex);
    d->status = status;
}

// A number that has already passed has no effect, since the count only grows.
void CisService::ReplyAt(int request, const FakeService::Reply &reply)
{
    QMutexLocker lock(&d->mutex);
    d->replyAt.insert(request, reply);
}

// Returns a copy taken under the lock, so requests arriving later don't change the caller's list.
QList<QStringList> CisService::Blocks() const
{
    QMutexLocker lock(&d->mutex);
    return d->blocks;
}

QList<QStringList> CisService::ShortBlocks() const
{
    QMutexLocker lock(&d->mutex);
    return d->shortBlocks;
}

QList<QByteArray> CisService::ShortBodies() const
{
    QMutexLocker lock(&d->mutex);
    return d->shortBodies;
}

} // namespace CisFake
