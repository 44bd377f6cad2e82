/*
 * Simulates the station's report cycle: a report is posted, its status polled, then its receipt
 * and the receipt's document fetched. The free functions build the reply bodies, and Station
 * serves the replies a test has set while recording what arrives. The steps are linked only by the
 * ids in the requests, so a test has to script the status, receipt and document under the id its
 * post reply returns. Handlers share State with the Station through a shared_ptr, and one mutex
 * guards both the scripts and the records.
 */
#include "fake/suz_reports_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/suz_fake.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace SuzReportsFake {

namespace {

using OrderedJson = nlohmann::ordered_json;

QString ReportQueryValue(const FakeService::Request &r, const char *key)
{
    return QUrlQuery(r.query).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

FakeService::Reply ReportNotFound()
{
    return SuzFake::GlobalError(404, QStringLiteral("Отчет не найден"));
}

} // namespace

QString ReportId(int n)
{
    // The fixed part has 24 characters and n is padded with zeros to 12 digits, which makes 36: n
    // = 1 ends in 000000000001.
    return QStringLiteral("5f0c7a2e-1b3d-4e6f-8a9b-%1").arg(n, 12, 10, QLatin1Char('0'));
}

FakeService::Reply Accepted(const QString &reportId)
{
    return JsonReplyFake::JsonBody(
        OrderedJson{{"omsId", SuzFake::kOmsId.toStdString()}, {"reportId", reportId.toStdString()}});
}

FakeService::Reply Info(const QString &reportId, const QString &status, const QString &errorReason)
{
    // Ordered JSON keeps the members in the order written here; plain nlohmann::json would sort
    // them by name.
    OrderedJson reply{{"omsId", SuzFake::kOmsId.toStdString()},
                      {"reportId", reportId.toStdString()},
                      {"reportStatus", status.toStdString()}};
    if (!errorReason.isEmpty())
        reply["errorReason"] = errorReason.toStdString();
    return JsonReplyFake::JsonBody(reply);
}

FakeService::Reply Receipt(const QList<Result> &results)
{
    OrderedJson list = OrderedJson::array();
    for (const Result &r : results) {
        OrderedJson operations = OrderedJson::array();
        // Each result starts with a registration entry that has a document id of its own. A reader
        // must therefore choose by operationType; taking the first docId would give
        // "registered-doc". With an empty r.docId this is the only entry.
        operations.push_back({{"operationType", "RNMS_REGISTERED"}, {"docId", "registered-doc"}});
        if (!r.docId.isEmpty())
            operations.push_back({{"operationType", "RNMS_GIS_PROCESSED"}, {"docId", r.docId.toStdString()}});
        OrderedJson item;
        // Code 0 becomes 0 as a number or "0" as text, so a test can cover both forms.
        if (r.asText)
            item["code"] = std::to_string(r.code);
        else
            item["code"] = r.code;
        item["description"] = r.description.toStdString();
        item["operations"] = operations;
        list.push_back(item);
    }
    return JsonReplyFake::JsonBody(OrderedJson{{"results", list}});
}

FakeService::Reply Document(const QList<QPair<QString, QString>> &codes)
{
    OrderedJson list = OrderedJson::array();
    for (const auto &[cis, description] : codes)
        list.push_back({{"cis", cis.toStdString()}, {"description", description.toStdString()}});
    const OrderedJson content{{"cisList", list}};
    // content is dumped to a string first, so a reader has to parse twice: the reply, then the
    // text inside it. The docId is the fixed text "doc", whatever id the reply is later registered
    // under.
    return JsonReplyFake::JsonBody(OrderedJson{{"docId", "doc"}, {"content", content.dump()}});
}

struct Station::State {
    mutable QMutex mutex;
    // Both kinds of post return the same report id by default. A test that follows a utilisation
    // and a dropout separately must set different replies.
    FakeService::Reply utilisation = Accepted(ReportId(1));
    FakeService::Reply dropout = Accepted(ReportId(1));
    // Replies still to be given for a report id; the info handler consumes them from the front.
    QMap<QString, QList<FakeService::Reply>> info;
    QMap<QString, FakeService::Reply> receipts;
    QMap<QString, FakeService::Reply> documents; // "resultDocId/docId"
    QList<Sent> sent;
    QStringList infoAsked;
    QStringList receiptsAsked;
    QStringList documentsAsked;
};

Station::Station(FakeService &fake) : m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    // Makes the handler for either kind of post; the flag only selects the reply. Both kinds go
    // into the one sent list, so their relative order is kept and the path tells them apart.
    const auto post = [state](bool dropout) {
        return [state, dropout](const FakeService::Request &r) {
            QMutexLocker lock(&state->mutex);
            state->sent.append({r.path, r.body, r.headers.value(QStringLiteral("x-signature")),
                                r.headers.value(QStringLiteral("clienttoken"))});
            return dropout ? state->dropout : state->utilisation;
        };
    };
    fake.Handle(QStringLiteral("POST"), UtilisationPath(), post(false));
    fake.Handle(QStringLiteral("POST"), DropoutPath(), post(true));
    fake.Handle(QStringLiteral("GET"), InfoPath(), [state](const FakeService::Request &r) {
        const QString id = ReportQueryValue(r, "reportId");
        QMutexLocker lock(&state->mutex);
        state->infoAsked << id;
        auto it = state->info.find(id);
        // An id that was never set and one set with an empty list are both refused.
        if (it == state->info.end() || it->isEmpty())
            return ReportNotFound();
        // Replies are removed only while more than one is left. With A and B set, the requests get
        // A, B, B and so on, so a client may poll any number of times after the final status.
        return it->size() > 1 ? it->takeFirst() : it->first();
    });
    fake.Handle(QStringLiteral("GET"), ReceiptPath(), [state](const FakeService::Request &r) {
        const QString id = ReportQueryValue(r, "resultDocId");
        QMutexLocker lock(&state->mutex);
        state->receiptsAsked << id;
        // The id is already recorded at this point, so refused requests show up in ReceiptsAsked
        // as well.
        return state->receipts.value(id, ReportNotFound());
    });
    fake.Handle(QStringLiteral("GET"), DocumentPath(), [state](const FakeService::Request &r) {
        const QString key = ReportQueryValue(r, "resultDocId") + QLatin1Char('/') + ReportQueryValue(r, "docId");
        QMutexLocker lock(&state->mutex);
        state->documentsAsked << key;
        return state->documents.value(key, ReportNotFound());
    });
}

Station::~Station() = default;

void Station::SetUtilisation(const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->utilisation = reply;
}

void Station::SetDropout(const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->dropout = reply;
}

void Station::SetInfo(const QString &reportId, const QList<FakeService::Reply> &replies)
{
    QMutexLocker lock(&m_state->mutex);
    // Replaces whatever is left of an earlier sequence, so polling starts again from the first of
    // the new replies.
    m_state->info[reportId] = replies;
}

void Station::SetStatuses(const QString &reportId, const QStringList &statuses)
{
    QList<FakeService::Reply> replies;
    for (const QString &status : statuses)
        replies << Info(reportId, status);
    // SetInfo takes the mutex itself. Locking here as well would deadlock, because QMutex is not
    // recursive.
    SetInfo(reportId, replies);
}

void Station::SetReceipt(const QString &reportId, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->receipts[reportId] = reply;
}

void Station::SetDocument(const QString &reportId, const QString &docId, const FakeService::Reply &reply)
{
    QMutexLocker lock(&m_state->mutex);
    // reportId is matched against the request's resultDocId; the joined key must have the same
    // form as in the document handler.
    m_state->documents[reportId + QLatin1Char('/') + docId] = reply;
}

QList<Station::Sent> Station::ReportsSent() const
{
    QMutexLocker lock(&m_state->mutex);
    // Returns a copy taken under the lock, so the caller can go through it while further reports
    // arrive.
    return m_state->sent;
}

QStringList Station::InfoAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->infoAsked;
}

QStringList Station::ReceiptsAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->receiptsAsked;
}

QStringList Station::DocumentsAsked() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->documentsAsked;
}

} // namespace SuzReportsFake
