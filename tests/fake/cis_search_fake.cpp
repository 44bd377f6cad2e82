/*
 * Builds canned search and receipt-list replies and pages through a list of codes that a test
 * sets. Search registers one handler; for each request it records the body, takes the scripted
 * reply or computes a page from the request, then runs the hook set for that request number. The
 * test and the handler share one State through a shared_ptr, and its mutex guards the fields.
 * Scripts are keyed by request number, so they must be set before that request arrives.
 */
#include "fake/cis_search_fake.h"

#include "fake/json_reply_fake.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <nlohmann/json.hpp>

namespace CisSearchFake {

namespace {

using json = nlohmann::json;
using JsonReplyFake::JsonBody;
using JsonReplyFake::PutText;

const char kFirstSgtin[] = "0000000000000000000000000000";

json CodeJson(const Code &c)
{
    json item = json::object();
    PutText(item, "cis", c.cis);
    PutText(item, "uitu", c.uitu);
    PutText(item, "status", c.status);
    PutText(item, "parent", c.parent);
    PutText(item, "productName", c.productName);
    PutText(item, "ownerName", c.ownerName);
    PutText(item, "ownerInn", c.ownerInn);
    PutText(item, "emissionType", c.emissionType);
    PutText(item, "emissionDate", c.emissionDate);
    PutText(item, "sgtin", c.sgtin);
    PutText(item, "generalPackageType", c.generalPackageType);
    return item;
}

// A missing or non-string member gives an empty string, because get<std::string> would throw on
// another type.
std::string Text(const json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Codes(2, 5) gives the numbers 5 and 6: the first has a cis and an sgtin ending in 0000005 and
// the emission date 2023-01-01T10:00:05.000Z. Lists made from ranges that do not overlap can be
// joined without duplicates.
QList<Code> Codes(int count, int first)
{
    QList<Code> codes;
    for (int i = first; i < first + count; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        Code c;
        c.cis = QStringLiteral("010460000000001221") + n;
        c.status = QStringLiteral("INTRODUCED");
        c.productName = QStringLiteral("Товар ") + QString::number(i);
        c.ownerName = QStringLiteral("ООО Ромашка");
        c.ownerInn = QStringLiteral("5400011119");
        c.emissionType = QStringLiteral("LOCAL");
        // One second apart, from 2023-01-01 10:00:00.
        const QDateTime at = QDateTime(QDate(2023, 1, 1), QTime(10, 0)).addSecs(i);
        c.emissionDate = at.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")) + QLatin1Char('Z');
        c.sgtin = QStringLiteral("0460000000001221") + n;
        codes << c;
    }
    return codes;
}

FakeService::Reply SearchReply(const QList<Code> &codes, bool last)
{
    json result = json::array();
    for (const Code &c : codes)
        result.push_back(CodeJson(c));
    return JsonBody(json{{"result", result}, {"isLastPage", last}});
}

struct Search::State {
    mutable QMutex mutex;
    QList<Code> codes;
    QMap<int, FakeService::Reply> replies;
    QMap<int, std::function<void()>> calls;
    QList<QByteArray> bodies;

    FakeService::Reply Answer(const FakeService::Request &request)
    {
        std::function<void()> call;
        FakeService::Reply reply;
        {
            // The lock ends with this block. The hook below may call SetCodes or Bodies, which
            // take the same non-recursive mutex and would deadlock under it.
            QMutexLocker lock(&mutex);
            bodies << request.body;
            // The body is already appended, so the first request gets number 1.
            const int n = int(bodies.size());
            call = calls.value(n);
            if (replies.contains(n))
                reply = replies.value(n);
            else
                reply = Page(request.body);
        }
        // The reply is chosen by now, so codes set inside the hook show from the next request on.
        if (call)
            call();
        return reply;
    }

    // Answer calls this with the mutex held. With 5 codes and perPage 2 the pages start at 0, 2
    // and 4; the third has one code, reaches end 5 and is the last.
    FakeService::Reply Page(const QByteArray &body) const
    {
        // With exceptions off, a body that is not JSON parses to a discarded value, which
        // is_object() turns down.
        const json request = json::parse(body.toStdString(), nullptr, false);
        if (!request.is_object() || !request.contains("pagination") || !request["pagination"].is_object())
            return JsonBody(json{{"error_message", "no pagination"}});
        const json &pagination = request["pagination"];
        const int perPage = pagination.value("perPage", 0);
        const std::string sgtin = Text(pagination, "sgtin");
        const std::string date = Text(pagination, "lastEmissionDate");
        // Starting at the end makes a key that matches no code give an empty page.
        qsizetype start = codes.size();
        if (sgtin == kFirstSgtin) {
            start = 0;
        } else {
            for (qsizetype i = 0; i < codes.size(); ++i)
                if (codes[i].sgtin.toStdString() == sgtin && codes[i].emissionDate.toStdString() == date) {
                    start = i + 1;
                    break;
                }
        }
        // The clamp keeps end from falling below start when perPage is negative.
        const qsizetype end = std::min<qsizetype>(codes.size(), start + std::max(perPage, 0));
        return SearchReply(codes.mid(start, end - start), end >= codes.size());
    }
};

Search::Search(FakeService &fake) : m_state(std::make_shared<State>())
{
    // The handler holds its own reference to the state, so it stays usable after the Search is
    // destroyed.
    std::shared_ptr<State> state = m_state;
    fake.Handle(QStringLiteral("POST"), QStringLiteral("/api/v4/true-api/cises/search"),
                [state](const FakeService::Request &request) { return state->Answer(request); });
}

Search::~Search() = default;

void Search::SetCodes(const QList<Code> &codes)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->codes = codes;
}

void Search::AnswerRequest(int n, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->replies.insert(n, reply);
}

void Search::OnRequest(int n, std::function<void()> call)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->calls.insert(n, std::move(call));
}

QList<QByteArray> Search::Bodies() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->bodies;
}

FakeService::Reply ReceiptList(const QList<Receipt> &receipts)
{
    json results = json::array();
    for (const Receipt &r : receipts) {
        json item = json::object();
        PutText(item, "uit", r.uit);
        PutText(item, "uitu", r.uitu);
        PutText(item, "status", r.status);
        PutText(item, "productName", r.productName);
        PutText(item, "ownerName", r.ownerName);
        PutText(item, "ownerInn", r.ownerInn);
        PutText(item, "lastStatusChangeDate", r.lastStatusChangeDate);
        results.push_back(item);
    }
    return JsonBody(json{{"results", results}});
}

} // namespace CisSearchFake
