// The order-station calls behind the utilisation and dropout reports: sending them,
// their processing status, their receipt and its document, and the texts in which
// the answers reach the user.
#include "connection/suz_form.h"

#include "core/code_text_table.h"
#include "core/sign_state.h"
#include "core/text_helpers.h"
#include "orders/core/suz_calls.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"

#include <QLineEdit>

#include <nlohmann/json.hpp>

#include <iterator>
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
bool CheckedConnection(TSUZ_Form &form)
{
    form.btnProverkaClick();
    if (!form.tsSUZ->edToken->text().isEmpty())
        return true;
    ShowMessage(kNoDynamicToken);
    return false;
}

// Sends a report body: the utilisation and the dropout differ in the path and the
// word of their failure message only.
QString SendReport(TSUZ_Form &form, const QString &body, bool dropout)
{
    if (form.tsSUZ->edToken->text().isEmpty()) {
        form.btnProverkaClick();
        if (form.tsSUZ->edToken->text().isEmpty()) {
            ShowMessage(kNoDynamicToken);
            return QString();
        }
    }
    // The body is signed as sent; without a signature it goes without the header,
    // never with the signature of an earlier body.
    SignData = body;
    SignResult = form.Create_X_Signature(SignData);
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

QString TSUZ_Form::ReportStatus(const QString &code)
{
    // clang-format off
    static const CodeTextTable table(CodeTextTable::Utf8Rows({
        {"DRAFT", "Отчет получен СУЗ (Черновик)"},
        {"PENDING", "Отчет находится в ожидании"},
        {"READY_TO_SEND", "Отчет готов к отправке в РЭ"},
        {"IN_PROGRESS", "Отчет в обработке"},
        {"SUCCESS", "Отчет обработан успешно"},
        {"FAILED", "Отчет обработан с ошибкой"},
        {"PARTIALLY", "Отчет обработан частично"},
        {"REJECTED", "Отчет отклонен"},
        {"SENT", "Отчет отправлен"},
        {"PROCESSED", "Отчет обработан"},
        {"CHECK", "Выполняется проверка отчёта"},
    }), {CodeTextTable::Shown::Text, CodeTextTable::Missing::FixedAndCode, "Неизвестный статус"});
    // clang-format on
    // No code at all: the status request failed.
    if (code.isEmpty())
        return QStringLiteral("Ошибка в запросе");
    return table.Lookup(code);
}

QString TSUZ_Form::DropoutReason(int index)
{
    static const char *const kReasons[] = {
        "DEFECT", "EXPIRY",      "QA_SAMPLES",  "PRODUCT_RECALL", "COMPLAINTS",   "PRODUCT_TESTING", "DEMO_SAMPLES",
        "OTHER",  "DAMAGE_LOSS", "DESTRUCTION", "LIQUIDATION",    "CONFISCATION", "OWN_USE_EXCISE",
    };
    if (index < 0 || index >= int(std::size(kReasons)))
        return QString();
    return QString::fromLatin1(kReasons[index]);
}

QString TSUZ_Form::KvitStatus(int code, const QString &description)
{
    enum class Match { Any, Exact, Contains };
    struct Row {
        int code;
        Match match;
        const char *description;
        const char *text;
    };
    // clang-format off
    static const Row kRows[] = {
        {0, Match::Any, "", "Обработка кода завершена успешно"},
        {1, Match::Exact, "Duplicate", "Указанный код является дубликатом. Причины:\r\n1. Запрошена эмиссия одного и того же кода\r\n2. В отчете о нанесении один код указан несколько раз\r\n3. Получено несколько одинаковых отчетов"},
        {1, Match::Exact, "Code has already been utilised", "Код был нанесен ранее"},
        {1, Match::Exact, "CIS has already been dropped_out", "Код был списан ранее"},
        {1, Match::Exact, "Document processing was failed", "Обработка документов прервана"},
        {2, Match::Exact, "Not exists KM", "Указанный код отсутствует в системе. Причины:\r\n1. Указана ТГ, которая не соответствует товарной группе кода маркировки\r\n2. Для кода отсутствует эмиссия\r\n3. Указан неверный формат кода"},
        {2, Match::Exact, "There is no emission for code", "Отсутствует эмиссия кода"},
        {3, Match::Any, "", "Указаны неверные (не валидные) данные для отчета"},
        {4, Match::Any, "", "Неверный статус кода (код был списан ранее)"},
        {6, Match::Any, "", "Недостаточно средств"},
        {7, Match::Any, "", "Лицевой счет не найден"},
        {8, Match::Any, "", "Указан неверный тип тарифа"},
        {9, Match::Any, "", "УОТ не является владельцем КМ"},
        {11, Match::Any, "", "Не указан вес (AI3103) товара"},
        {12, Match::Any, "", "Отсутствует карточка товара (GTIN) в НК"},
        {13, Match::Any, "", "Указан вес (AI3103) товара"},
        {14, Match::Any, "", "Не указан объем (AI335Y) товара"},
        {31, Match::Any, "", "В отчете указан неверный срок годности"},
        {34, Match::Any, "", "В отчете указан неверная дата производства"},
        {39, Match::Any, "", "В отчете указан неверный тип КМ"},
        {40, Match::Any, "", "В отчете указан неверный способ ввода в оборот"},
        {41, Match::Exact, "Report not valid tag PATY", "В отчете указан неверный (не валидный) тип платности биллинга"},
        {41, Match::Contains, "is not supported by product group", "В отчете о нанесении указан тип тарифа, не поддерживаемый для данной ТГ"},
        {101, Match::Any, "", "Указана не валидная структура кода"},
        {102, Match::Any, "", "Указанный код отсутствует в БД ГИС МТ"},
        {103, Match::Any, "", "Ошибка при криптографической проверке кода"},
        {132, Match::Any, "", "В отчете указано неверное описание условий хранения товара"},
    };
    // clang-format on
    for (const Row &row : kRows) {
        if (row.code != code)
            continue;
        const QString wanted = QString::fromLatin1(row.description);
        const bool matches = row.match == Match::Any || (row.match == Match::Exact && description == wanted)
                             || (row.match == Match::Contains && description.contains(wanted));
        if (matches)
            return QString::fromUtf8(row.text);
    }
    return QString();
}

QString TSUZ_Form::NewReportApplication(const QString &body)
{
    return SendReport(*this, body, false);
}

QString TSUZ_Form::KillReportApplication(const QString &body)
{
    return SendReport(*this, body, true);
}

QString TSUZ_Form::ReportInfo(const QString &reportId)
{
    if (!CheckedConnection(*this))
        return QString();
    const suz::Reply r = suz::GetReportInfo(Connection(), reportId);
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

void TSUZ_Form::GetReceipts(const QString &reportId, QString &resultDocId, QString &result)
{
    result.clear();
    if (!CheckedConnection(*this))
        return;
    const suz::Reply r = suz::GetReceipt(Connection(), reportId);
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

QString TSUZ_Form::GetDocument(const QString &reportId, const QString &docId)
{
    if (!CheckedConnection(*this))
        return QString();
    const suz::Reply r = suz::GetReceiptDocument(Connection(), reportId, docId);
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
