/*
 * Answers the documents list and the receipts search from holdings the test sets. Journal and its
 * two handlers share one State, whose mutex guards holdings, records and scripted replies, since
 * requests arrive on server threads. Each request is recorded before its reply is worked out, and
 * the number of recorded receipts bodies is what picks the scripted reply or callback for a
 * request.
 */
#include "fake/journal_fake.h"

#include "fake/json_reply_fake.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace JournalFake {

namespace {

using json = nlohmann::json;
using JsonReplyFake::JsonBody;
using JsonReplyFake::PutText;

json DocumentJson(const Document &d)
{
    json item = json::object();
    PutText(item, "number", d.number);
    PutText(item, "docDate", d.docDate);
    PutText(item, "type", d.type);
    PutText(item, "status", d.status);
    PutText(item, "senderName", d.senderName);
    PutText(item, "receiverName", d.receiverName);
    return item;
}

// The status sits beside "details", not inside it. The productGroups array is written even when
// empty, unlike a null text.
json ReceiptJson(const Receipt &r)
{
    json details = json::object();
    PutText(details, "did", r.did);
    PutText(details, "documentDateTime", r.documentDateTime);
    PutText(details, "receiptType", r.receiptType);
    PutText(details, "documentNumber", r.documentNumber);
    PutText(details, "fiscalDriveNumber", r.fiscalDriveNumber);
    json groups = json::array();
    for (const QString &g : r.productGroups)
        groups.push_back(g.toStdString());
    details["productGroups"] = groups;
    json item = json::object();
    item["details"] = details;
    PutText(item, "status", r.status);
    return item;
}

// The Z is appended without any conversion, so the time passed in must already be UTC. The
// fixed-width form makes text order equal time order, which the DESC sort in List relies on.
QString Stamp(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")) + QLatin1Char('Z');
}

// Shared by the writing and the reading of tokens in Page. It has to stay an array: sizeof on a
// pointer would not give the text's length.
const char kTokenPrefix[] = "page-";

} // namespace

QList<Document> Documents(int count, int first)
{
    QList<Document> documents;
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = first; i < first + count; ++i) {
        Document d;
        d.number = QStringLiteral("DOC-") + QString::number(i);
        // The offset is the number itself, so DOC-1 is stamped 2026-01-01T01:00:00.000Z and DOC-24
        // falls on January 2nd. Widening to qint64 first keeps the product from overflowing int.
        d.docDate = Stamp(start.addSecs(qint64(i) * 3600));
        d.type = QStringLiteral("LP_INTRODUCE_GOODS");
        d.status = QStringLiteral("CHECKED_OK");
        d.senderName = QStringLiteral("ООО Ромашка");
        // Null, so DocumentJson leaves receiverName out.
        d.receiverName = QString();
        documents << d;
    }
    return documents;
}

QList<Receipt> Receipts(int count, int first)
{
    QList<Receipt> receipts;
    const QDateTime start(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC);
    for (int i = first; i < first + count; ++i) {
        Receipt r;
        r.did = QStringLiteral("rcpt-") + QString::number(i);
        // One minute per number: rcpt-1 is stamped 2026-02-01T00:01:00.000Z.
        r.documentDateTime = Stamp(start.addSecs(qint64(i) * 60));
        r.receiptType = QStringLiteral("RECEIPT");
        r.documentNumber = QString::number(i);
        r.fiscalDriveNumber = QStringLiteral("9999078900001234");
        r.status = QStringLiteral("CHECKED_OK");
        r.productGroups = {QStringLiteral("milk")};
        receipts << r;
    }
    return receipts;
}

struct Journal::State {
    mutable QMutex mutex;
    QList<Document> documents;
    QList<Receipt> receipts;
    QStringList queries;
    QList<QByteArray> bodies;
    // Both maps are keyed by the receipts request's number, from 1. Entries stay after use, which
    // is harmless as a number comes up once.
    QMap<int, FakeService::Reply> replies;
    QMap<int, std::function<void()>> calls;

    FakeService::Reply List(const FakeService::Request &request)
    {
        QMutexLocker lock(&mutex);
        queries << request.query;
        const QUrlQuery query(request.query);
        const QStringList types = query.allQueryItemValues(QStringLiteral("documentType"));
        QList<Document> chosen;
        for (const Document &d : documents)
            if (types.isEmpty() || types.contains(d.type))
                chosen << d;
        // Sorting comes before the limit, so DESC with limit=2 gives the two newest documents and
        // not the first two reordered. Documents with equal dates keep their order in the
        // holdings; without DESC the whole list does.
        if (query.queryItemValue(QStringLiteral("order")) == QLatin1String("DESC"))
            std::stable_sort(chosen.begin(), chosen.end(),
                             [](const Document &a, const Document &b) { return a.docDate > b.docDate; });
        bool limited = false;
        const int limit = query.queryItemValue(QStringLiteral("limit")).toInt(&limited);
        // A missing, non-numeric or negative limit returns everything chosen, while limit=0
        // returns an empty list.
        if (limited && limit >= 0 && chosen.size() > limit)
            chosen = chosen.mid(0, limit);
        json results = json::array();
        for (const Document &d : chosen)
            results.push_back(DocumentJson(d));
        return JsonBody(json{{"results", results}});
    }

    FakeService::Reply Search(const FakeService::Request &request)
    {
        // Copied out under the lock and run after it is released: the callback may call Journal's
        // own methods, such as SetReceipts, which take the same non-recursive mutex and would
        // deadlock.
        std::function<void()> call;
        FakeService::Reply reply;
        {
            QMutexLocker lock(&mutex);
            bodies << request.body;
            // Counted after the append, so the first request is 1. Requests with a scripted reply
            // use up a number too.
            const int n = int(bodies.size());
            call = calls.value(n);
            reply = replies.contains(n) ? replies.value(n) : Page(request.body);
        }
        // The reply is already fixed here, so holdings changed by the callback show only from the
        // next request on.
        if (call)
            call();
        return reply;
    }

    // Takes no lock itself: the caller must hold the mutex, as Search does.
    FakeService::Reply Page(const QByteArray &body) const
    {
        const json request = json::parse(body.toStdString(), nullptr, false);
        if (!request.is_object() || !request.contains("pagination") || !request["pagination"].is_object())
            return JsonReplyFake::ErrorReply(400, QStringLiteral("no pagination"));
        const json &pagination = request["pagination"];
        const int perPage = pagination.value("perPage", 0);
        // Without a token the first page is served.
        int page = 0;
        if (pagination.contains("pageToken")) {
            const std::string token = pagination["pageToken"].get<std::string>();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (token.rfind(kTokenPrefix, 0) != 0)
                return JsonReplyFake::ErrorReply(400, QStringLiteral("bad page token"));
            // The array's size counts the terminating zero, hence the minus one: "page-2" leaves
            // "2".
            page = std::stoi(token.substr(sizeof kTokenPrefix - 1));
        }
        QStringList types;
        // Each missing level falls back to an empty value, so a body without a filter names no
        // types and gets receipts of every type.
        const json details = request.value("filter", json::object()).value("details", json::object());
        for (const json &t : details.value("receiptTypes", json::array()))
            types << QString::fromStdString(t.get<std::string>());
        QList<Receipt> chosen;
        for (const Receipt &r : receipts)
            if (types.isEmpty() || types.contains(r.receiptType))
                chosen << r;
        // With 5 receipts and perPage 2, page 0 covers indexes 0 and 1, "page-1" covers 2 and 3,
        // and "page-2" covers 4. For a page past the end, start exceeds end and the loop adds
        // nothing. A negative perPage counts as 0.
        const qsizetype start = qsizetype(page) * std::max(perPage, 0);
        const qsizetype end = std::min<qsizetype>(chosen.size(), start + std::max(perPage, 0));
        json results = json::array();
        for (qsizetype i = start; i < end; ++i)
            results.push_back(ReceiptJson(chosen[i]));
        json reply = json::object();
        reply["results"] = results;
        // Compared with the filtered list, so receipts of other types never cause a further page.
        // In the example above the first reply carries "page-1" and the third no token.
        if (end < chosen.size())
            reply["nextPageToken"] = kTokenPrefix + std::to_string(page + 1);
        return JsonBody(reply);
    }
};

Journal::Journal(FakeService &fake) : m_state(std::make_shared<State>())
{
    // The handlers own State together with the Journal, so requests are still answered from the
    // last holdings after the Journal is destroyed.
    std::shared_ptr<State> state = m_state;
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/doc/list"),
                [state](const FakeService::Request &request) { return state->List(request); });
    fake.Handle(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/receipt/search"),
                [state](const FakeService::Request &request) { return state->Search(request); });
}

Journal::~Journal() = default;

void Journal::SetDocuments(const QList<Document> &documents)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->documents = documents;
}

void Journal::SetReceipts(const QList<Receipt> &receipts)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->receipts = receipts;
}

QStringList Journal::DocumentQueries() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->queries;
}

// Works on the copy DocumentQueries returns, so the lock is not held while parsing. A request
// without documentType adds an empty list, which keeps the indexes in step with DocumentQueries.
QList<QStringList> Journal::DocumentTypes() const
{
    QList<QStringList> types;
    for (const QString &query : DocumentQueries())
        types << QUrlQuery(query).allQueryItemValues(QStringLiteral("documentType"));
    return types;
}

QList<QByteArray> Journal::ReceiptBodies() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->bodies;
}

// Has to be set before the n-th request arrives, counted from the Journal's creation; a second
// reply for the same n replaces the first.
void Journal::AnswerReceiptRequest(int n, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->replies.insert(n, reply);
}

// Works alongside AnswerReceiptRequest: with both set for one n, the callback runs and the
// scripted reply is then sent.
void Journal::OnReceiptRequest(int n, std::function<void()> call)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->calls.insert(n, std::move(call));
}

// These texts are written directly and not through PutText, so a null one goes out as an empty
// string instead of being left out.
FakeService::Reply UpdInfo(const QString &number, const QString &xml, bool asArray)
{
    json info = json::object();
    info["number"] = number.toStdString();
    info["type"] = "UNIVERSAL_TRANSFER_DOCUMENT";
    info["content"] = xml.toStdString();
    return asArray ? JsonBody(json::array({info})) : JsonBody(info);
}

FakeService::Reply DocumentInfo(const QString &number, const QString &type, const QString &status)
{
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return JsonBody(
        json{{"number", number.toStdString()}, {"type", type.toStdString()}, {"status", status.toStdString()}});
}

} // namespace JournalFake
