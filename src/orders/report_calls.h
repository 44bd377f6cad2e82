#pragma once
#include <QString>

class SuzContext;

// The order-station calls behind the utilisation and dropout reports. Each checks the
// connection first and shows its own message when it fails.

// The report id, or empty (the call has shown its own message).
QString NewReportApplication(SuzContext &station, const QString &body);
QString KillReportApplication(SuzContext &station, const QString &body);
// The status code, or empty.
QString ReportInfo(SuzContext &station, const QString &reportId);
// resultDocId is left as passed unless the receipt names one; result empty on failure.
void GetReceipts(SuzContext &station, const QString &reportId, QString &resultDocId, QString &result);
QString GetDocument(SuzContext &station, const QString &reportId, const QString &docId);
