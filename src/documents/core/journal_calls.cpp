/*
 * Builds the requests of the journal, sends them and turns the replies into rows of text for the
 * grid. A kind from JournalKindAt supplies the type; documents then go through DocumentListQuery,
 * GetDocumentList and ReadDocumentList, receipts through ReceiptSearchBody, PostReceiptSearch and
 * ReadReceiptPage. The caller joins these steps and carries the values between them, as no state
 * is kept here apart from constant lists. Both readers give rows of the same width, so one grid
 * can show either list under its own titles.
 */
#include "documents/core/journal_calls.h"

#include "connection/core/code_tables.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"
#include "services/true_api_request.h"

#include <nlohmann/json.hpp>

namespace documents {

namespace {

using ordered_json = nlohmann::ordered_json;

// Used for receipts only. The document query has its limit written in its own text, so changing
// this number leaves that one as it is.
constexpr int kPerPage = 1000;
// Put straight after a "yyyy-MM-dd" date: 5 March 2024 starts at "2024-03-05T00:00:00.001Z". The
// "Z" makes both bounds UTC times.
const char kDayStart[] = "T00:00:00.001Z";
const char kDayEnd[] = "T23:59:59.999Z";

QString Day(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The "results" of a list reply; none when the reply isn't an object holding that array.
const nlohmann::json *Results(const nlohmann::json &reply)
{
    if (!reply.is_object())
        return nullptr;
    const auto results = reply.find("results");
    // The pointer leads into the reply passed in, so that object must outlive its use.
    return results != reply.end() && results->is_array() ? &*results : nullptr;
}

// An element that isn't an object gives empty texts, so it still makes a row and the rows keep
// matching the elements of the reply.
QString Member(const nlohmann::json &object, const char *key)
{
    return object.is_object() ? MemberText(object, key) : QString();
}

// The receipt's product groups as a list without brackets and quotes: ["milk","water"] -> milk,water.
QString ProductGroupsText(const nlohmann::json &details)
{
    if (!details.is_object())
        return {};
    const auto groups = details.find("productGroups");
    if (groups == details.end() || groups->is_null())
        return {};
    // The indent of -1 keeps the dump on one line without blanks, and the replace handler puts a
    // substitute character for broken UTF-8, where the default handler would throw.
    QString text = QString::fromStdString(groups->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Cuts the first and last character, the brackets of an array. The quotes inside go in the
    // next step, and the commas stay as separators. An empty array "[]" becomes an empty text.
    text = text.mid(1, text.size() - 2);
    text.remove(QLatin1Char('"'));
    return text;
}

} // namespace

// The position is the key: JournalKindAt looks a kind up by its list index, so the order here must
// be that of the list the user picks from, and an entry put in the middle moves all after it. The
// first entry is also the fallback and has to stay the one for every document.
const QList<JournalKind> &JournalKinds()
{
    // Item 12 is written with a Latin "c" as the national system's own list has it.
    static const QList<JournalKind> kinds{
        {QStringLiteral("Все документы"), false, QString()},
        {QStringLiteral("Все кассовые чеки"), true, QString()},
        {QStringLiteral("Описание остатков"), false, QStringLiteral("OST_DESCRIPTION")},
        {QStringLiteral("Ввод в оборот. Производство РФ"), false, QStringLiteral("LP_INTRODUCE_GOODS")},
        {QStringLiteral("Ввод в оборот. Импорт"), false, QStringLiteral("LP_GOODS_IMPORT")},
        {QStringLiteral("Ввод в оборот. Контрактное производство"), false, QStringLiteral("LK_CONTRACT_COMMISSIONING")},
        {QStringLiteral("Ввод в оборот. Полученных от физических лиц"), false, QStringLiteral("LK_INDI_COMMISSIONING")},
        {QStringLiteral("Ввод в оборот. Маркировка остатков"), false, QStringLiteral("LP_INTRODUCE_OST")},
        {QStringLiteral("Ввод в оборот. Трансграничная торговля"), false, QStringLiteral("CROSSBORDER")},
        {QStringLiteral("Ввод в оборот. На территории стран ЕАЭС"), false,
         QStringLiteral("LP_INTRODUCE_GOODS_CROSSBORDER_CSD")},
        {QStringLiteral("Ввод в оборот. Импорт с ФТС"), false, QStringLiteral("LP_FTS_INTRODUCE")},
        {QStringLiteral("Агрегация"), false, QStringLiteral("AGGREGATION_DOCUMENT")},
        {QStringLiteral("Ра") + QLatin1Char('c') + QStringLiteral("формирование агрегата"), false,
         QStringLiteral("DISAGGREGATION_DOCUMENT")},
        {QStringLiteral("Трансформация агрегата"), false, QStringLiteral("REAGGREGATION_DOCUMENT")},
        {QStringLiteral("Отгрузка"), false, QStringLiteral("LP_SHIP_GOODS")},
        {QStringLiteral("Отгрузка с выводом из оборота"), false, QStringLiteral("LP_SHIP_RECEIPT")},
        {QStringLiteral("Отгрузка при трансграничной торговле"), false, QStringLiteral("LP_SHIP_GOODS_CROSSBORDER")},
        {QStringLiteral("Отмена отгрузки"), false, QStringLiteral("LP_CANCEL_SHIPMENT")},
        {QStringLiteral("Отмена отгрузки трансграничная"), false, QStringLiteral("LP_CANCEL_SHIPMENT_CROSSBORDER")},
        {QStringLiteral("Приемка"), false, QStringLiteral("LP_ACCEPT_GOODS")},
        {QStringLiteral("Перемаркировка"), false, QStringLiteral("LK_REMARK")},
        {QStringLiteral("Списание не нанесенных КМ"), false, QStringLiteral("LK_KM_CANCELLATION")},
        {QStringLiteral("Списание нанесенных КМ"), false, QStringLiteral("LK_APPLIED_KM_CANCELLATION")},
        {QStringLiteral("Возврат в оборот"), false, QStringLiteral("LP_RETURN")},
        {QStringLiteral("Вывод из оборота"), false, QStringLiteral("LK_RECEIPT")},
        {QStringLiteral("Формирование АТК"), false, QStringLiteral("ATK_AGGREGATION")},
        {QStringLiteral("Трансформация АТК"), false, QStringLiteral("ATK_TRANSFORMATION")},
        {QStringLiteral("Расформирование АТК"), false, QStringLiteral("ATK_DISAGGREGATION")},
        {QStringLiteral("Кассовый чек прихода"), true, QStringLiteral("RECEIPT")},
        {QStringLiteral("Кассовый чек возврата"), true, QStringLiteral("RECEIPT_RETURN")},
    };
    return kinds;
}

JournalKind JournalKindAt(int index)
{
    const QList<JournalKind> &kinds = JournalKinds();
    // The indexes run from 0 to 29, so -1 and 30 both give the first entry.
    return index >= 0 && index < kinds.size() ? kinds[index] : kinds.first();
}

QString JournalStamp(const QString &stamp)
{
    if (stamp.isEmpty())
        return QStringLiteral("Не известно");
    return stamp.mid(8, 2) + QLatin1Char('.') + stamp.mid(5, 2) + QLatin1Char('.') + stamp.left(4)
           + QStringLiteral("  ") + stamp.mid(11, 5);
}

QString DocumentListQuery(const QDate &from, const QDate &to, const QString &productGroup, const QString &type)
{
    QString query = QStringLiteral("?limit=1000&dateFrom=") + Day(from) + QLatin1String(kDayStart)
                    + QStringLiteral("&dateTo=") + Day(to) + QLatin1String(kDayEnd)
                    + QStringLiteral("&order=DESC&orderColumn=docDate&pageDir=NEXT&pg=") + PercentEncoded(productGroup);
    // LP_RETURN, for example, adds three parameters: LP_RETURN, LP_RETURN_XML and LP_RETURN_CSV.
    // An empty type adds none at all, which leaves the list open to every type.
    if (!type.isEmpty())
        for (const QString &twin : {type, type + QStringLiteral("_XML"), type + QStringLiteral("_CSV")})
            query += QStringLiteral("&documentType=") + PercentEncoded(twin);
    return query;
}

CallReply GetDocumentList(const QString &query)
{
    const WebReply got =
        SendRequest(TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/doc/list"), query));
    // With status 0 the text is dropped, so it can't be taken for a reply of the service.
    return {got.status, got.status == 0 ? QString() : got.text};
}

// The ordered JSON type keeps the members in the order they are set here, so the same search gives
// the same text. `now` is passed in rather than read from the clock, and its own date decides
// whether the range ends today. At 15:30 in UTC+3 on 6 March 2024, a search up to that day ends at
// "2024-03-06T12:30:00.000Z"; one up to 5 March ends at "2024-03-05T23:59:59.999Z".
QByteArray ReceiptSearchBody(const ReceiptSearch &search, const QDateTime &now)
{
    // Today's range ends now rather than at midnight; the instant is written in UTC as a whole, so the date
    // and the time of the end always belong together.
    const QString to = search.to == now.date()
                           ? now.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")) + QLatin1Char('Z')
                           : Day(search.to) + QLatin1String(kDayEnd);
    ordered_json period = ordered_json::object();
    period["from"] = Utf8(Day(search.from) + QLatin1String(kDayStart));
    period["to"] = Utf8(to);
    ordered_json details = ordered_json::object();
    details["productGroups"] = ordered_json::array({Utf8(search.productGroup)});
    // For every receipt the member is left out, not sent as an empty list.
    if (!search.receiptType.isEmpty())
        details["receiptTypes"] = ordered_json::array({Utf8(search.receiptType)});
    ordered_json filter = ordered_json::object();
    filter["sourceDocDate"] = period;
    filter["details"] = details;
    ordered_json pagination = ordered_json::object();
    pagination["perPage"] = kPerPage;
    // The first page goes without a token; a later one takes the nextPageToken that
    // ReadReceiptPage gave for the page before.
    if (!search.pageToken.isEmpty())
        pagination["pageToken"] = Utf8(search.pageToken);
    ordered_json body = ordered_json::object();
    body["filter"] = filter;
    body["pagination"] = pagination;
    // dump() throws on text that isn't valid UTF-8, which is why the Qt strings above go in
    // through Utf8.
    return QByteArray::fromStdString(body.dump());
}

CallReply PostReceiptSearch(const QByteArray &body)
{
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/receipt/search"));
    r.body = body;
    r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(body)};
    const WebReply got = SendRequest(r);
    return {got.status, got.status == 0 ? QString() : got.text};
}

JournalPage ReadDocumentList(const QString &reply)
{
    // Read document by document, without the tree of the whole reply.
    JournalPage page;
    const nlohmann::json rest = ReadReplyList(
        reply, {"results"},
        [&page](const nlohmann::json &item) {
            // The order must match DocumentTitles. The empty texts at both ends are the row number
            // and the unused eighth column, which keep the row at kJournalColumns.
            page.rows.append({QString(), Member(item, "number"), JournalStamp(Member(item, "docDate")),
                              TypeDocument(Member(item, "type")), StatusDocument(Member(item, "status")),
                              Member(item, "senderName"), Member(item, "receiverName"), QString()});
        },
        [&page] { page.rows.clear(); });
    // What is left of the reply must still show "results" as an array. If not, rows already
    // gathered are thrown away with the page, and the fresh one has a count of -1.
    if (!Results(rest))
        return JournalPage();
    // Counted from the rows, since the elements went to the callback one by one.
    page.count = int(page.rows.size());
    page.nextPageToken = Member(rest, "nextPageToken");
    return page;
}

JournalPage ReadReceiptPage(const QString &reply)
{
    JournalPage page;
    const nlohmann::json json = ParseReply(reply);
    const nlohmann::json *results = Results(json);
    if (!results)
        return page;
    // An empty list gives 0 here, which a caller can tell from the -1 of a reply that couldn't be
    // read.
    page.count = int(results->size());
    for (const nlohmann::json &item : *results) {
        // Stands in for missing or wrongly typed "details", so the row is still made, with empty
        // texts, and the count stays equal to the number of rows. It is static because `details`
        // points at it.
        static const nlohmann::json kNone = nlohmann::json::object();
        const nlohmann::json *details = &kNone;
        if (item.is_object()) {
            const auto found = item.find("details");
            if (found != item.end() && found->is_object())
                details = &*found;
        }
        // The status is read from the element itself, the other texts from its "details". The
        // order must match ReceiptTitles.
        page.rows.append({QString(), Member(*details, "did"), JournalStamp(Member(*details, "documentDateTime")),
                          TypeDocument(Member(*details, "receiptType")), Member(*details, "documentNumber"),
                          Member(*details, "fiscalDriveNumber"), StatusDocument(Member(item, "status")),
                          ProductGroupsText(*details)});
    }
    page.nextPageToken = Member(json, "nextPageToken");
    return page;
}

// Eight titles in the column order of ReadDocumentList; the last is empty because documents have
// no eighth value.
const QStringList &DocumentTitles()
{
    static const QStringList titles{QStringLiteral("№"),
                                    QStringLiteral("Номер документа"),
                                    QStringLiteral("Дата документа"),
                                    QStringLiteral("Тип документа"),
                                    QStringLiteral("Статус документа"),
                                    QStringLiteral("Отправитель документа"),
                                    QStringLiteral("Получатель документа"),
                                    QString()};
    return titles;
}

const QStringList &ReceiptTitles()
{
    static const QStringList titles{QStringLiteral("№"),
                                    QStringLiteral("Идентификатор кассового чека"),
                                    QStringLiteral("Дата кассового чека"),
                                    QStringLiteral("Тип чека"),
                                    QStringLiteral("Номер чека"),
                                    QStringLiteral("№ фискального накопителя"),
                                    QStringLiteral("Статус чека"),
                                    QStringLiteral("Товарная группа")};
    return titles;
}

// A reply that isn't an object gives an empty message.
JournalError ReadJournalError(const QString &reply)
{
    const nlohmann::json json = ParseReply(reply);
    JournalError error;
    error.message = Member(json, "error_message");
    // Two errors "a" and "b" become "a", CR LF, "b", CR LF. An element that isn't an object still
    // adds its line end, so it shows as a blank line.
    for (const nlohmann::json &item : ArrayOrEmpty(json, "errors"))
        error.errors += Member(item, "message") + QLatin1String(kCrLf);
    return error;
}

} // namespace documents
