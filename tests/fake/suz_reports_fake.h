#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// The order station's reports: utilisation and dropout posts, the report status, the
// receipt and the receipt document, scripted per report and recording what came.
namespace SuzReportsFake {

// A report id of 36 characters; n makes it unique.
QString ReportId(int n);

// {"omsId": ..., "reportId": id}, as the station takes a report.
FakeService::Reply Accepted(const QString &reportId);
// {"omsId", "reportId", "reportStatus": status[, "errorReason": reason]}.
FakeService::Reply Info(const QString &reportId, const QString &status, const QString &errorReason = QString());

// One result of a receipt: its code (written as a number, or as text when asText), its
// description and the id of the processed document ("RNMS_GIS_PROCESSED"; none when empty).
struct Result {
    int code = 0;
    QString description;
    QString docId;
    bool asText = false;
};
FakeService::Reply Receipt(const QList<Result> &results);
// {"content": "<{\"cisList\":[{\"cis\",\"description\"},...]}>"}: the document's
// content is itself JSON text.
FakeService::Reply Document(const QList<QPair<QString, QString>> &codes);

// POST /api/v3/utilisation and /api/v3/dropout answer what was set (by default
// Accepted(ReportId(1))); GET /api/v3/report/info gives the statuses set for the report
// one per request, the last one again and again; GET /api/v3/receipts/receipt and
// /api/v3/receipts/document what was set for the report (and document). Anything
// not set gets the station's 404 refusal.
class Station
{
public:
    explicit Station(FakeService &fake);
    ~Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    void SetUtilisation(const FakeService::Reply &reply);
    void SetDropout(const FakeService::Reply &reply);
    // Replies to the status requests of the report, in turn; the last stays.
    void SetInfo(const QString &reportId, const QList<FakeService::Reply> &replies);
    // Shorthand: the statuses as Info replies.
    void SetStatuses(const QString &reportId, const QStringList &statuses);
    void SetReceipt(const QString &reportId, const FakeService::Reply &reply);
    void SetDocument(const QString &reportId, const QString &docId, const FakeService::Reply &reply);

    // A report as it came: its path, body and "X-Signature" header.
    struct Sent {
        QString path;
        QByteArray body;
        QString signature;
        QString clientToken;
    };
    QList<Sent> ReportsSent() const;
    // The report id of each status request, in arrival order.
    QStringList InfoAsked() const;
    // "resultDocId" of each receipt request; "resultDocId/docId" of each document request.
    QStringList ReceiptsAsked() const;
    QStringList DocumentsAsked() const;

    static QString UtilisationPath() { return QStringLiteral("/api/v3/utilisation"); }
    static QString DropoutPath() { return QStringLiteral("/api/v3/dropout"); }
    static QString InfoPath() { return QStringLiteral("/api/v3/report/info"); }
    static QString ReceiptPath() { return QStringLiteral("/api/v3/receipts/receipt"); }
    static QString DocumentPath() { return QStringLiteral("/api/v3/receipts/document"); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace SuzReportsFake
