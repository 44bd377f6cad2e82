// The order-station calls behind the utilisation and dropout reports: sending them,
// their processing status, their receipt and its document, and the texts in which
// the answers reach the user.
#include "orders/report_calls.h"

#include "orders/core/report_texts.h"
#include "orders/suz_context.h"

#include "core/sign_state.h"
#include "core/text_helpers.h"
#include "orders/core/suz_calls.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

const QString kNoReply = QStringLiteral("Сервер СУЗ не отвечает или отсутствует интернет");

// The "error" (or "fieldError") of every element of an array member, each followed by CR LF.
QString ErrorLines(const nlohmann::json &reply, const char *array, const char *member)
{
    QString text;
    for (const nlohmann::json &e : ArrayOrEmpty(reply, array))
        text += MemberText(e, member) + kCrLf;
    return text;
}

// A receipt result's "code": a number, or a number written as text.
std::optional<int> ResultCode(const nlohmann::json &result)
{
    if (!result.is_object())
        return std::nullopt;
    const auto it = result.find("code");
    if (it == result.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_string()) {
        bool ok = false;
        const int code = QString::fromStdString(it->get<std::string>()).trimmed().toInt(&ok);
        if (ok)
            return code;
    }
    return std::nullopt;
}

// The connection check every report read begins with; false (having said so) when no
// client token came of it.
bool CheckedConnection(SuzContext &form)
{
    form.CheckConnection();
    if (!form.ClientToken().isEmpty())
        return true;
    ShowMessage(kNoDynamicToken);
    return false;
}

// Sends a report body: the utilisation and the dropout differ in the path and the
// word of their failure message only.
QString SendReport(SuzContext &form, const QString &body, bool dropout)
{
    if (form.ClientToken().isEmpty()) {
        form.CheckConnection();
        if (form.ClientToken().isEmpty()) {
            ShowMessage(kNoDynamicToken);
            return QString();
        }
    }
    // The body is signed as sent; without a signature it goes without the header,
    // never with the signature of an earlier body.
    SignData = body;
    SignResult = form.XSignature(SignData);
    const QByteArray bytes = body.toUtf8();
    const suz::Reply r = dropout ? suz::PostDropout(form.Connection(), bytes, SignResult)
                                 : suz::PostUtilisation(form.Connection(), bytes, SignResult);
    if (r.status == 0) {
        ShowMessage(kNoReply);
        return QString();
    }
    const nlohmann::json reply = ParseReply(r.text);
    const QString failure = dropout ? QStringLiteral("Ошибка создания отчета о отбраковке (")
                                    : QStringLiteral("Ошибка создания отчета о нанесении (");
    if (r.status == 200) {
        const QString id = MemberText(reply, "reportId");
        // Taken without an id: nothing to register or follow, so it is said rather than
        // passed over in silence.
        if (id.isEmpty())
            ShowMessage(failure + QStringLiteral("200):") + kCrLf + r.text);
        return id;
    }
    ShowMessage(failure + QString::number(r.status) + QStringLiteral("):") + kCrLf
                + ErrorLines(reply, "globalErrors", "error") + ErrorLines(reply, "fieldErrors", "fieldError"));
    return QString();
}

} // namespace

QString NewReportApplication(SuzContext &form, const QString &body)
{
    return SendReport(form, body, false);
}

QString KillReportApplication(SuzContext &form, const QString &body)
{
    return SendReport(form, body, true);
}

QString ReportInfo(SuzContext &form, const QString &reportId)
{
    if (!CheckedConnection(form))
        return QString();
    const suz::Reply r = suz::GetReportInfo(form.Connection(), reportId);
    if (r.status == 0) {
        ShowMessage(kNoReply);
        return QString();
    }
    const nlohmann::json reply = ParseReply(r.text);
    if (r.status == 200) {
        const QString code = MemberText(reply, "reportStatus");
        const QString reason = MemberText(reply, "errorReason");
        if (!reason.isEmpty())
            ShowMessage(ReportStatus(code) + kCrLf + reason);
        return code;
    }
    const QString head = QStringLiteral("Ошибка при проверке статуса отчета (") + QString::number(r.status);
    if (!ArrayOrEmpty(reply, "globalErrors").empty())
        ShowMessage(head + QLatin1Char(')') + kCrLf + ErrorLines(reply, "globalErrors", "error"));
    else
        ShowMessage(head + QStringLiteral("). Попробуйте позже"));
    return QString();
}

void GetReceipts(SuzContext &form, const QString &reportId, QString &resultDocId, QString &result)
{
    result.clear();
    if (!CheckedConnection(form))
        return;
    const suz::Reply r = suz::GetReceipt(form.Connection(), reportId);
    if (r.status == 0) {
        ShowMessage(kNoReply);
        return;
    }
    const nlohmann::json reply = ParseReply(r.text);
    if (r.status != 200) {
        ShowMessage(QStringLiteral("Ошибка получения квитанции отчета о нанесении (") + QString::number(r.status)
                    + QStringLiteral("):") + kCrLf + ErrorLines(reply, "globalErrors", "error") + QStringLiteral("  ")
                    + MemberText(reply, "fieldErrors"));
        return;
    }
    const QString unreadable = QStringLiteral("Ошибка обработки ответа");
    const auto results = reply.is_object() ? reply.find("results") : reply.end();
    if (results == reply.end() || !results->is_array()) {
        result = unreadable;
        return;
    }
    // The last result's text is the one handed back, the last processed document's id
    // the result document.
    for (const nlohmann::json &item : *results) {
        const std::optional<int> code = ResultCode(item);
        if (!code) {
            result = unreadable;
            return;
        }
        result = KvitStatus(*code, MemberText(item, "description"));
        for (const nlohmann::json &operation : ArrayOrEmpty(item, "operations"))
            if (MemberText(operation, "operationType") == QLatin1String("RNMS_GIS_PROCESSED"))
                resultDocId = MemberText(operation, "docId");
    }
}

QString GetDocument(SuzContext &form, const QString &reportId, const QString &docId)
{
    if (!CheckedConnection(form))
        return QString();
    const suz::Reply r = suz::GetReceiptDocument(form.Connection(), reportId, docId);
    if (r.status == 0) {
        ShowMessage(kNoReply);
        return QString();
    }
    if (r.status == 200)
        return r.text;
    // The refusal is named, not shown as an empty box.
    const nlohmann::json reply = ParseReply(r.text);
    ShowMessage(QStringLiteral("Ошибка получения документа квитанции (") + QString::number(r.status)
                + QStringLiteral("):") + kCrLf + ErrorLines(reply, "globalErrors", "error"));
    return QString();
}
