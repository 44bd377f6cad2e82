#include "connection/cis_info.h"

#include "connection/suz_form.h"
#include "core/text_helpers.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

namespace {

const QString kInfoPath = QStringLiteral("/api/v3/true-api/cises/info");
const QString kShortPath = QStringLiteral("/api/v3/true-api/cises/short/list");
const QString kHistoryPath = QStringLiteral("/api/v3/true-api/cises/history");

// A code request: POST with the body as sent, written into the exchange log.
WebReply PostCodes(const QString &path, const QString &query, const QByteArray &body, int keepAlive)
{
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), path, query);
    r.keepAlive = keepAlive;
    r.body = body;
    if (!body.isEmpty())
        r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(body)};
    return SendRequest(r);
}

void Deliver(const WebReply &got, int &status, QString &reply)
{
    if (got.status == 0) {
        reply.clear();
        return;
    }
    status = got.status;
    reply = got.text;
}

} // namespace

QString CodesJsonArray(const QStringList &codes)
{
    QString body = QStringLiteral("[");
    for (const QString &code : codes)
        body += QLatin1Char('"') + EscapeQuotes(code) + QStringLiteral("\",");
    if (codes.isEmpty())
        body += QLatin1Char(']');
    else
        body.back() = QLatin1Char(']');
    return body;
}

QString IsoDateToStr(const QString &iso)
{
    if (iso.size() < 10)
        return QString();
    return iso.mid(8, 2) + QLatin1Char('.') + iso.mid(5, 2) + QLatin1Char('.') + iso.left(4);
}

void TSUZ_Form::InfoCIS_Full(const QString &body, int &status, QString &reply)
{
    Deliver(PostCodes(kInfoPath, QString(), body.toUtf8(), 120), status, reply);
}

void TSUZ_Form::GetInfoCIS(const QString &body, int &status, QString &reply)
{
    Deliver(PostCodes(kInfoPath, QString(), body.toUtf8(), 300), status, reply);
}

void TSUZ_Form::InfoCIS_Short(const QString &body, int &status, QString &reply)
{
    Deliver(PostCodes(kShortPath, QString(), body.toUtf8(), 120), status, reply);
}

void TSUZ_Form::InfoCIS_History(const QString &escapedCode, int &status, QString &reply)
{
    Deliver(PostCodes(kHistoryPath, QStringLiteral("?cis=") + escapedCode, QByteArray(), 120), status, reply);
}

bool TSUZ_Form::InfoRangeCISTrueApi(int first, int last, int &outCode)
{
    Q_UNUSED(first);
    Q_UNUSED(last);
    outCode = 0;
    return false;
}

void TSUZ_Form::InfoStatusAllCIS(int first, int last)
{
    Q_UNUSED(first);
    Q_UNUSED(last);
}
