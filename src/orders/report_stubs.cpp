// Handlers of the code download and the reports whose own files are not written
// yet. Each group moves into its file as it is built.
#include "app/markirovka.h"
#include "connection/suz_form.h"

// Report calls.
QString TSUZ_Form::ReportStatus(const QString &)
{
    return QString();
}
QString TSUZ_Form::DropoutReason(int)
{
    return QString();
}
QString TSUZ_Form::KvitStatus(int, const QString &)
{
    return QString();
}
QString TSUZ_Form::NewReportApplication(const QString &)
{
    return QString();
}
QString TSUZ_Form::KillReportApplication(const QString &)
{
    return QString();
}
QString TSUZ_Form::ReportInfo(const QString &)
{
    return QString();
}
void TSUZ_Form::GetReceipts(const QString &, QString &, QString &result)
{
    result.clear();
}
QString TSUZ_Form::GetDocument(const QString &, const QString &)
{
    return QString();
}

// The report follow-up.
void TMarkirovka::tmOtchetTimer() {}
void TMarkirovka::FetchReportReceipt() {}
void TMarkirovka::sbStatusReportClick() {}
void TMarkirovka::sbKvitanceClick() {}
void TMarkirovka::cbRepDropDown() {}
void TMarkirovka::cbRepSelect() {}
