#include "connection/cis_info.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/code_tables.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/string_grid.h"
#include "widgets/string_table.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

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

namespace {

using Json = nlohmann::json;

// Replies past this size are read beside the window thread: a reply of tens of
// megabytes (packages with their children) takes the parser a good part of a second.
constexpr qsizetype kBesideWindowBytes = qsizetype(1) << 20;

Json ParseBytes(const QByteArray &reply)
{
    // Not JSON reads as a discarded value, which is neither an array nor an object.
    return Json::parse(reply.constData(), reply.constData() + reply.size(), nullptr, false);
}

// A member as text: strings as they are, other values as their JSON text, empty when
// missing or null, or when `object` is no object.
QString Text(const Json &object, const char *key)
{
    if (!object.is_object())
        return QString();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return QString();
    if (it->is_string()) {
        const std::string &s = it->get_ref<const std::string &>();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    return MemberText(object, key);
}

// The first row of the block whose code is the text of the member, -1 when none is.
int RowOf(const QHash<QByteArray, int> &rowOf, const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return -1;
    const std::string &s = it->get_ref<const std::string &>();
    if (s.empty())
        return -1;
    return rowOf.value(QByteArray::fromRawData(s.data(), qsizetype(s.size())), -1);
}

// The requested code names the row; the code as the national system holds it stands in
// when the request's own is missing or names none.
int ItemRow(const QHash<QByteArray, int> &rowOf, const Json &info)
{
    const int row = RowOf(rowOf, info, "requestedCis");
    return row >= 0 ? row : RowOf(rowOf, info, "cis");
}

const Json *NonEmptyArray(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_array() && !it->empty() ? &*it : nullptr;
}

void StatusCells(CisRowCells &c, const Json &item, const Json &info, bool marketplace)
{
    const QString status = Text(info, "status");
    const QString parent = Text(info, "parent");
    c.Set(3, StatusKM(status));
    c.Set(4, StatusExtKM(Text(info, "statusEx")));
    if (!parent.isEmpty())
        c.Set(4, parent.size() == 25 ? QStringLiteral("УПАКОВАН! ATK=") + parent
                                     : QStringLiteral("В УПАКОВКЕ (") + parent + QLatin1Char(')'));
    if (status == QLatin1String("RETIRED") || status == QLatin1String("WRITTEN_OFF"))
        c.Set(4, LK_Prichina(Text(info, "withdrawReason")));

    if (marketplace) {
        if (!parent.isEmpty())
            c.Set(4, QStringLiteral("УПАКОВАН"));
        c.Set(10, Text(info, "ownerInn"));
        c.Set(11, Text(info, "productName"));
        c.Set(12, Text(info, "productGroup"));
        c.Set(13, Text(info, "agentInn"));
        return;
    }
    const QString error = Text(item, "errorMessage");
    c.Set(5, error.isEmpty() ? Text(info, "productName") : error);
    c.Set(6, Text(info, "brand"));
    c.Set(7, Text(info, "gtin"));
    c.Set(8, EmissionType(Text(info, "emissionType")));
    c.Set(9, Text(info, "turnoverType"));
    c.Set(10, TipUpak(Text(info, "packageType")));
    c.Set(11, Text(info, "ownerName"));
    c.Set(12, Text(info, "ownerInn"));
    c.Set(13, Text(info, "producerName"));
    c.Set(14, Text(info, "producerInn"));
    c.Set(15, IsoDateToStr(Text(info, "emissionDate")));
    c.Set(16, Text(info, "tnVedEaes"));
    c.Set(20, Text(info, "productGroup"));
    c.Set(21, IsoDateToStr(Text(info, "expirationDate")));
    if (const Json *certDoc = NonEmptyArray(info, "certDoc")) {
        const Json &doc = certDoc->front();
        c.Set(17, PermitDocTypeName(Text(doc, "type")));
        c.Set(18, Text(doc, "number"));
        c.Set(19, IsoDateToStr(Text(doc, "date")));
    }
    if (const Json *child = NonEmptyArray(info, "child"))
        c.Set(22, QString::number(child->size()) + QStringLiteral(" шт"));
}

} // namespace

CisBlock CisBlockOfRows(const StringTable &table, int first, int last, bool trimmed)
{
    CisBlock block;
    first = std::max(first, 0);
    if (!trimmed)
        last = std::min(last, table.RowCount() - 1);
    block.body.reserve(qsizetype(std::max(last - first + 1, 0)) * 48 + 2);
    block.body += '[';
    for (int r = first; r <= last; ++r) {
        QString code = table.Cells(1, r);
        if (trimmed) {
            code = TrimControls(code);
            if (code.isEmpty())
                continue;
        }
        const QByteArray utf8 = code.toUtf8();
        block.body += '"';
        block.body += EscapeQuotes(code).toUtf8();
        block.body += "\",";
        if (!block.rowOf.contains(utf8)) // a code present twice gets its answer in its first row
            block.rowOf.insert(utf8, r);
        ++block.codes;
    }
    if (block.codes == 0)
        block.body += ']';
    else
        block.body.back() = ']';
    return block;
}

CisReplyRows ReadCisInfoReply(const QByteArray &reply, const QHash<QByteArray, int> &rowOf, CisLayout layout)
{
    CisReplyRows out;
    const Json json = ParseBytes(reply);
    if (json.is_object())
        out.errorMessage = Text(json, "error_message");
    if (!json.is_array() || json.empty())
        return out;
    out.results = true;
    out.rows.reserve(json.size());
    for (const Json &item : json) {
        if (!item.is_object())
            continue;
        const auto info = item.find("cisInfo");
        if (info == item.end() || !info->is_object())
            continue;
        CisRowCells c;
        c.row = ItemRow(rowOf, *info);
        if (c.row < 0)
            continue;
        if (layout == CisLayout::Errors) {
            c.Set(3, QStringLiteral("ERROR"));
            c.Set(4, Text(item, "errorMessage") + QLatin1Char(' ') + Text(*info, "productGroup"));
        } else {
            StatusCells(c, item, *info, layout == CisLayout::Marketplace);
        }
        out.rows.push_back(std::move(c));
    }
    return out;
}

CisReplyRows ReadCisShortReply(const QByteArray &reply, const QHash<QByteArray, int> &rowOf)
{
    CisReplyRows out;
    const Json json = ParseBytes(reply);
    if (!json.is_array() || json.empty())
        return out;
    out.results = true;
    for (const Json &item : json) {
        if (!item.is_object())
            continue;
        const auto result = item.find("result");
        if (result == item.end() || !result->is_object())
            continue;
        CisRowCells c;
        c.row = RowOf(rowOf, *result, "cis");
        if (c.row < 0)
            continue;
        c.Set(3, StatusKM(Text(*result, "status")));
        out.rows.push_back(std::move(c));
    }
    return out;
}

void WriteCisRows(StringTable &table, const std::vector<CisRowCells> &rows)
{
    const int cols = std::min(table.ColCount(), kCisColumns);
    for (const CisRowCells &c : rows) {
        if (c.row < 0 || c.row >= table.RowCount())
            continue;
        QStringList cells = table.Rows(c.row);
        for (int col = 0; col < cols; ++col)
            if (c.written & (1u << col))
                cells[col] = c.cells[size_t(col)];
        table.SetRows(c.row, cells);
    }
}

CisReplyRows ReadBesideWindow(qsizetype replyBytes, const std::function<CisReplyRows()> &read)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (replyBytes < kBesideWindowBytes || !app || QThread::currentThread() != app->thread())
        return read();
    CisReplyRows out;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    QEventLoop loop;
    std::thread worker([&] {
        try {
            out = read();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return out;
}

bool TSUZ_Form::InfoRangeCISTrueApi(int first, int last, int &outCode)
{
    StringGrid *grid = Markirovka->sgKod;
    const CisBlock block = CisBlockOfRows(grid->Table(), first, last, true);
    const WebReply got = PostCodes(kInfoPath, QString(), block.body, 300);
    outCode = got.status;
    if (got.status == 0)
        return false;

    if (got.status == 200) {
        if (got.body.isEmpty()) {
            outCode = 998;
            return false;
        }
        const bool marketplace = TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ");
        const CisLayout layout = marketplace ? CisLayout::Marketplace : CisLayout::Status;
        const CisReplyRows read =
            ReadBesideWindow(got.body.size(), [&] { return ReadCisInfoReply(got.body, block.rowOf, layout); });
        if (!read.results) {
            outCode = 999;
            return false;
        }
        grid->EditTable([&](StringTable &t) {
            t.SetColCount(marketplace ? 14 : kCisColumns);
            WriteCisRows(t, read.rows);
        });
        return true;
    }

    const CisReplyRows read =
        ReadBesideWindow(got.body.size(), [&] { return ReadCisInfoReply(got.body, block.rowOf, CisLayout::Errors); });
    if (!read.errorMessage.isEmpty()) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(got.status) + QStringLiteral("): ")
                    + read.errorMessage);
        return false;
    }
    if (!read.results)
        return false;
    grid->EditTable([&](StringTable &t) {
        t.SetColCount(5);
        WriteCisRows(t, read.rows);
    });
    StringGrid *titles = Markirovka->sgKodZ;
    titles->SetColCount(5);
    titles->SetCells(3, 0, QStringLiteral("Статус"));
    titles->SetCells(4, 0, QStringLiteral("Описание ошибки"));
    return false;
}

void TSUZ_Form::InfoStatusAllCIS(int first, int last)
{
    StringGrid *grid = Markirovka->sgKod;
    CisBlock block = CisBlockOfRows(grid->Table(), first, last, false);
    block.body += "\r\n";
    const WebReply got = PostCodes(kShortPath, QString(), block.body, 300);
    if (got.status != 200 || got.body.isEmpty())
        return;

    StringGrid *titles = Markirovka->sgKodZ;
    if (grid->ColCount() < 4)
        grid->SetColCount(4);
    if (titles->ColCount() < 4)
        titles->SetColCount(4);
    titles->SetCells(3, 0, QStringLiteral("Статус"));

    const CisReplyRows read =
        ReadBesideWindow(got.body.size(), [&] { return ReadCisShortReply(got.body, block.rowOf); });
    if (!read.rows.empty())
        grid->EditTable([&](StringTable &t) { WriteCisRows(t, read.rows); });
}
