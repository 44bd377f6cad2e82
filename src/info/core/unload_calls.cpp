/*
 * Builds and sends the True API requests for unload tasks and turns the replies into texts for a
 * grid or a message. A new task goes from TaskBody through PostTask to CreatedTaskFields, or to
 * TaskError when it is refused; a result list goes from GetResults to ReadResults. An id out of
 * that list has to pass CheckResultId before DownloadArchive uses it. The three requests all end
 * in Send, and nothing is kept between calls.
 */
#include "info/core/unload_calls.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace unload {

namespace {

using ordered = nlohmann::ordered_json;

const QString kTasks = QStringLiteral("/api/v3/true-api/dispenser/tasks");
const QString kResults = QStringLiteral("/api/v3/true-api/dispenser/results");

std::string Text(const QString &text)
{
    return text.toStdString();
}

// A null date gives an empty string, not an error, so both days must be set before TaskBody is
// called for violations.
std::string IsoDay(const QDate &date)
{
    return Text(date.toString(QStringLiteral("yyyy-MM-dd")));
}

// The task's parameters travel as a JSON text inside the body.
std::string ViolationParams()
{
    // ordered_json keeps the keys in the order assigned here; the plain json type would sort them.
    // The result is a string, so the dump in TaskBody escapes its quotes:
    // "params":"{\"violationCategory\":[1,4,5,...
    ordered params;
    params["violationCategory"] = {1, 4, 5, 6, 7, 8, 9, 10};
    params["violationKind"] = {1, 2, 5, 12, 13, 3, 24, 25, 6, 7, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26};
    return params.dump();
}

std::string ProductCardParams()
{
    ordered params;
    params["1134_IC_Product_good_mark"] = ordered::array({"да"});
    params["1135_IC_Product_good_turn"] = ordered::array({"да"});
    params["1136_IC_Product_group_all_ms"] = ordered::array({"23"});
    params["products"] = ordered::array({""});
    return params.dump();
}

CallReply Send(WebRequest &r)
{
    const WebReply got = SendRequest(r);
    CallReply reply;
    reply.status = got.status;
    // Status 0 means that no reply came: the text stays empty, so it cannot be taken for the
    // server's words.
    if (got.status != 0)
        reply.text = got.text;
    return reply;
}

QString TrimmedText(const QString &text)
{
    return text.trimmed();
}

} // namespace

QByteArray TaskBody(const TaskParams &p)
{
    ordered body;
    switch (p.kind) {
    case kViolations:
        body["format"] = "CSV";
        body["name"] = "VIOLATIONS";
        body["dataStartDate"] = IsoDay(p.start);
        body["dataEndDate"] = IsoDay(p.stop);
        body["periodicity"] = "SINGLE";
        body["productGroupCode"] = Text(p.productGroupId);
        body["params"] = ViolationParams();
        break;
    case kProductCards:
        body["format"] = "CSV";
        body["taskTypeShortName"] = "REPORT";
        body["name"] = "Карточки товаров";
        body["reportId"] = "product-cards";
        body["periodicity"] = "SINGLE";
        body["productGroupCode"] = Text(p.productGroupId);
        body["params"] = ProductCardParams();
        break;
    // The kind is a plain int, so -1 or another unlisted number lands here. Without the early
    // return the unassigned body would be a JSON null, and dump() would give the word "null".
    default: return QByteArray();
    }
    return QByteArray::fromStdString(body.dump());
}

// Sends the bytes as given; stopping an empty TaskBody result is up to the caller.
CallReply PostTask(const QByteArray &body)
{
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), kTasks);
    r.body = body;
    r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(body)};
    return Send(r);
}

CallReply GetResults(const QString &productGroupId)
{
    WebRequest r = TrueApiRequest(QStringLiteral("GET"), kResults,
                                  QStringLiteral("?page=0&size=100&pg=") + PercentEncoded(productGroupId));
    return Send(r);
}

CallReply DownloadArchive(const QString &resultId, const QString &fileName)
{
    // The id enters the path without percent-encoding, which works because the characters
    // CheckResultId lets through need none.
    WebRequest r =
        TrueApiRequest(QStringLiteral("GET"), kResults + QLatin1Char('/') + resultId + QStringLiteral("/file"));
    r.headers.append({QStringLiteral("Accept"), QStringLiteral("application/zip")});
    r.replyFile = fileName;
    r.maxReplyBytes = kMostArchiveBytes;
    r.deadlineMs = kArchiveDeadlineMs;
    return Send(r);
}

QString CheckResultId(const QString &id)
{
    const auto allowed = [](QChar c) {
        // Code units are compared with Latin ranges because QChar::isLetter would pass Cyrillic
        // too. "/" and "." fail, so an id cannot add a path step. Emptiness is tested apart, since
        // all_of is true for an empty range.
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-' || u == '_';
    };
    if (!id.isEmpty() && id.size() <= 200 && std::all_of(id.begin(), id.end(), allowed))
        return QString();
    return QStringLiteral("Идентификатор выгрузки \"") + id.left(200)
           + QStringLiteral("\" не подходит: в нем допустимы только латинские буквы, цифры, \"-\" и \"_\"");
}

QString TaskError(int status, const QString &reply)
{
    return QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(") ")
           + MemberText(ParseReply(reply), "error_message");
}

QString ResultsError(int status, const QString &reply)
{
    return QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral("). ")
           + MemberText(ParseReply(reply), "error_message");
}

QStringList CreatedTaskFields(const QString &reply)
{
    const nlohmann::json task = ParseReply(reply);
    QStringList fields;
    // The order must match CreatedTaskTitles: cell and title are paired by position alone.
    for (const char *key :
         {"id", "name", "createDate", "currentStatus", "orgInn", "periodicity", "productGroupCode", "timeoutSecs"})
        fields << MemberText(task, key);
    return fields;
}

QStringList CreatedTaskTitles()
{
    return {QStringLiteral("Идентификатор задания"),
            QStringLiteral("Наименование"),
            QStringLiteral("Дата создания"),
            QStringLiteral("Статус выгрузки"),
            QStringLiteral("ИНН УОТ"),
            QStringLiteral("Периодичность"),
            QStringLiteral("Код группы"),
            QStringLiteral("Таймаут (сек)")};
}

// Cuts the text by position, with no check of the digits and no time zone shift. 16 is the least
// length that holds the minutes: they start at 11 and take 5 characters.
QString ResultDate(const QString &text)
{
    const QString t = TrimmedText(text);
    if (t.size() < 16)
        return text;
    return t.mid(8, 2) + QLatin1Char('.') + t.mid(5, 2) + QLatin1Char('.') + t.left(4) + QStringLiteral("  ")
           + t.mid(11, 5);
}

ResultTable ReadResults(const QString &reply, bool all)
{
    ResultTable table;
    table.rows.append({QStringLiteral("№"), QStringLiteral("ID задания"), QStringLiteral("Статус"),
                       QStringLiteral("Размер архива"), QStringLiteral("Результирующий ID"),
                       QStringLiteral("Дата создания"), QStringLiteral("Дата удаления"), QString()});
    bool anyError = false;
    // Read result by result, without the tree of the whole reply.
    ReadReplyList(
        reply, {"list"},
        [&](const nlohmann::json &item) {
            const QString available = MemberText(item, "available");
            if (!all && available != QLatin1String("AVAILABLE"))
                return;
            // Read after the filter, so an error of a result left out does not title the error
            // column.
            const QString error = MemberText(item, "errorMessage");
            anyError = anyError || !TrimmedText(error).isEmpty();
            // The title row is already counted in size(), so the first result gets 1, and results
            // left out take no number.
            table.rows.append({QString::number(table.rows.size()), MemberText(item, "id"), available,
                               MemberText(item, "archiveSize"), MemberText(item, "taskId"),
                               ResultDate(MemberText(item, "generationStartDate")),
                               ResultDate(MemberText(item, "fileDeleteDate")), error});
        },
        [&] {
            // Drops the rows gathered so far but keeps the titles, so numbering starts from 1
            // again; the error flag has to go with the rows it came from.
            table.rows.resize(1);
            anyError = false;
        });
    if (anyError)
        table.rows[0][7] = QStringLiteral("Ошибка");
    return table;
}

} // namespace unload
