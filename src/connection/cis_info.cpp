/*
 * Asks the national system about marking codes and puts the answers into the code table. A range
 * of rows becomes a JSON body plus a map from each code to its row; the body is posted, the reply
 * is turned into cells for those rows, and the cells are written in one edit. Full replies are
 * read by an event parser that hands unusual ones to a tree reader, and both build their cells
 * through the same function. Row numbers are fixed before the request and used after it, so the
 * order of the rows must not change in between. A smaller set of functions just sends a ready body
 * and hands back the raw status and text.
 */
#include "connection/cis_info.h"

#include "connection/core/code_tables.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/beside_loop.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/string_grid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <unordered_map>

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
    // The history request has no body, so it adds no "Document:" line to the log.
    if (!body.isEmpty())
        r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(body)};
    return SendRequest(r);
}

void Deliver(const WebReply &got, int &status, QString &reply)
{
    // Without an answer only the text is cleared and `status` keeps the value it came with. A
    // caller that wants to notice this case has to set it before the call.
    if (got.status == 0) {
        reply.clear();
        return;
    }
    status = got.status;
    reply = got.text;
}

} // namespace

// Writes each code as a quoted text with a comma after it, then turns the last comma into the
// closing bracket: for a and b, ["a","b", becomes ["a","b"].
QString CodesJsonArray(const QStringList &codes)
{
    QString body = QStringLiteral("[");
    for (const QString &code : codes)
        body += QLatin1Char('"') + EscapeQuotes(code) + QStringLiteral("\",");
    // With no codes the last character is the opening bracket, so the closing one has to be added
    // and not put in its place.
    if (codes.isEmpty())
        body += QLatin1Char(']');
    else
        body.back() = QLatin1Char(']');
    return body;
}

QString IsoDateToStr(const QString &iso)
{
    // Works by position only: "2024-03-15T10:00:00" gives "15.03.2024". The time part is ignored,
    // the digits are not checked, and a text too short for a date gives an empty cell.
    if (iso.size() < 10)
        return QString();
    return iso.mid(8, 2) + QLatin1Char('.') + iso.mid(5, 2) + QLatin1Char('.') + iso.left(4);
}

void InfoCIS_Full(const QString &body, int &status, QString &reply)
{
    Deliver(PostCodes(kInfoPath, QString(), body.toUtf8(), 120), status, reply);
}

// Same request as InfoCIS_Full, but with a keep-alive of 300 instead of 120.
void GetInfoCIS(const QString &body, int &status, QString &reply)
{
    Deliver(PostCodes(kInfoPath, QString(), body.toUtf8(), 300), status, reply);
}

void InfoCIS_Short(const QString &body, int &status, QString &reply)
{
    Deliver(PostCodes(kShortPath, QString(), body.toUtf8(), 120), status, reply);
}

void InfoCIS_History(const QString &escapedCode, int &status, QString &reply)
{
    // The code goes into the query as it is, so the caller must have percent-encoded it already; a
    // raw "&" or "+" in a code would change the query.
    Deliver(PostCodes(kHistoryPath, QStringLiteral("?cis=") + escapedCode, QByteArray(), 120), status, reply);
}

namespace {

using JsonValue = nlohmann::json;

JsonValue ParseBytes(const QByteArray &reply)
{
    // Not JSON reads as a discarded value, which is neither an array nor an object.
    return JsonValue::parse(reply.constData(), reply.constData() + reply.size(), nullptr, false);
}

// A member as text: strings as they are, other values as their JSON text, empty when
// missing or null, or when `object` is no object.
QString Text(const JsonValue &object, const char *key)
{
    if (!object.is_object())
        return QString();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return QString();
    // Strings are handled here by reference, without a copy of the text. Numbers, flags and nested
    // values are left to MemberText.
    if (it->is_string()) {
        const std::string &s = it->get_ref<const std::string &>();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    return MemberText(object, key);
}

// The first row of the block whose code is the text of the member, -1 when none is.
int RowOf(const QHash<QByteArray, int> &rowOf, const JsonValue &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return -1;
    const std::string &s = it->get_ref<const std::string &>();
    // An empty code must not match: CisBlockOfRows without trimming also enters blank cells into
    // the map, and a reply item with an empty code would otherwise land in such a row.
    if (s.empty())
        return -1;
    // fromRawData wraps the text without copying it, which is enough because the key is needed
    // only during this lookup.
    return rowOf.value(QByteArray::fromRawData(s.data(), qsizetype(s.size())), -1);
}

// The requested code names the row; the code as the national system holds it stands in
// when the request's own is missing or names none.
int ItemRow(const QHash<QByteArray, int> &rowOf, const JsonValue &info)
{
    const int row = RowOf(rowOf, info, "requestedCis");
    return row >= 0 ? row : RowOf(rowOf, info, "cis");
}

// The members of a reply item that go into the table.
enum Field {
    // The values serve as indexes into kFieldNames and ItemFields::text, and as keys in
    // InfoEvents. They have to run from 0 without gaps, with kFieldCount last.
    kStatus,
    kStatusEx,
    kParent,
    kWithdrawReason,
    kOwnerInn,
    kProductName,
    kProductGroup,
    kAgentInn,
    kBrand,
    kGtinField,
    kEmissionType,
    kTurnoverType,
    kPackageType,
    kOwnerName,
    kProducerName,
    kProducerInn,
    kEmissionDate,
    kTnVedEaes,
    kExpirationDate,
    kFieldCount
};

// One name for each Field value, in the same order: index 0 is "status", index 18 is
// "expirationDate". A name out of place would put its text under the wrong heading, and a missing
// one would leave a null pointer for InfoKey to read.
const char *const kFieldNames[kFieldCount] = {
    "status",       "statusEx",    "parent",       "withdrawReason", "ownerInn",       "productName", "productGroup",
    "agentInn",     "brand",       "gtin",         "emissionType",   "turnoverType",   "packageType", "ownerName",
    "producerName", "producerInn", "emissionDate", "tnVedEaes",      "expirationDate",
};

// What one item with a `cisInfo` object says.
struct ItemFields {
    // Stands beside `cisInfo` in the reply item and not inside it, which is why InfoEvents keeps
    // it when a repeated `cisInfo` resets the rest.
    QString errorMessage;
    std::array<QString, kFieldCount> text;
    bool certDoc = false; // a non-empty array
    QString certType, certNumber, certDate;
    // Only the number of elements in the `child` array; the child codes themselves are not kept.
    qsizetype children = 0;
};

// Turns one item into the cells of its row for the chosen layout. Only cells that were set are
// written later, so columns not named here keep what the table holds. The row number is filled in
// by the caller.
CisRowCells CellsOf(const ItemFields &f, CisLayout layout)
{
    CisRowCells c;
    if (layout == CisLayout::Errors) {
        c.Set(3, QStringLiteral("ERROR"));
        c.Set(4, f.errorMessage + QLatin1Char(' ') + f.text[kProductGroup]);
        return c;
    }
    const QString &status = f.text[kStatus];
    const QString &parent = f.text[kParent];
    c.Set(3, StatusKM(status));
    c.Set(4, StatusExtKM(f.text[kStatusEx]));
    // Column 4 is set several times and the last one wins: the extended status first, then the
    // package, then the reason for withdrawal. A parent of 25 characters is shown as "УПАКОВАН!
    // ATK=", one of another length as "В УПАКОВКЕ (...)".
    if (!parent.isEmpty())
        c.Set(4, parent.size() == 25 ? QStringLiteral("УПАКОВАН! ATK=") + parent
                                     : QStringLiteral("В УПАКОВКЕ (") + parent + QLatin1Char(')'));
    if (status == QLatin1String("RETIRED") || status == QLatin1String("WRITTEN_OFF"))
        c.Set(4, LK_Prichina(f.text[kWithdrawReason]));

    if (layout == CisLayout::Marketplace) {
        // Set after the reason for withdrawal, so in this layout a packed code reads "УПАКОВАН"
        // even when it has been retired.
        if (!parent.isEmpty())
            c.Set(4, QStringLiteral("УПАКОВАН"));
        c.Set(10, f.text[kOwnerInn]);
        c.Set(11, f.text[kProductName]);
        c.Set(12, f.text[kProductGroup]);
        c.Set(13, f.text[kAgentInn]);
        return c;
    }
    // An error of the item takes the place of the product name, so it shows without a column of
    // its own.
    c.Set(5, f.errorMessage.isEmpty() ? f.text[kProductName] : f.errorMessage);
    c.Set(6, f.text[kBrand]);
    c.Set(7, f.text[kGtinField]);
    c.Set(8, EmissionType(f.text[kEmissionType]));
    c.Set(9, f.text[kTurnoverType]);
    c.Set(10, TipUpak(f.text[kPackageType]));
    c.Set(11, f.text[kOwnerName]);
    c.Set(12, f.text[kOwnerInn]);
    c.Set(13, f.text[kProducerName]);
    c.Set(14, f.text[kProducerInn]);
    c.Set(15, IsoDateToStr(f.text[kEmissionDate]));
    c.Set(16, f.text[kTnVedEaes]);
    c.Set(20, f.text[kProductGroup]);
    c.Set(21, IsoDateToStr(f.text[kExpirationDate]));
    // Columns 17 to 19 are set only when the code has a permit document, and column 22 only when
    // it has children.
    if (f.certDoc) {
        c.Set(17, PermitDocTypeName(f.certType));
        c.Set(18, f.certNumber);
        c.Set(19, IsoDateToStr(f.certDate));
    }
    if (f.children > 0)
        c.Set(22, QString::number(f.children) + QStringLiteral(" шт"));
    return c;
}

// Reads a reply in one pass over its text, without building the tree: the replies of a
// status check are read in a fraction of the time. A member that is not as the national
// system writes it (an array or a fraction where a text is read) makes it give way to
// the tree reader, so both read every reply alike.
class InfoEvents : public nlohmann::json_sax<JsonValue>
{
public:
    // The map is kept by reference, so it must outlive the parse.
    InfoEvents(const QHash<QByteArray, int> &rowOf, CisLayout layout) : m_rowOf(rowOf), m_layout(layout) { }

    CisReplyRows out;
    bool odd = false; // the tree reader must read this reply

    // Null counts as an empty text, the same as Text gives in the tree reader.
    bool null() override { return Scalar(QString(), false); }
    bool boolean(bool value) override
    {
        return Scalar(value ? QStringLiteral("true") : QStringLiteral("false"), false);
    }
    bool number_integer(number_integer_t value) override { return Scalar(QString::number(value), false); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(QString::number(value), false); }
    // Written out again by the library's own rules where it is read as a text.
    bool number_float(number_float_t, const string_t &) override { return Scalar(QString(), false, false); }
    bool string(string_t &value) override
    {
        // The pointer refers to the parser's own buffer. Scalar copies from it at once, and it
        // must not be used after this call.
        m_string = &value;
        return Scalar(QString::fromUtf8(value.data(), qsizetype(value.size())), true);
    }
    bool binary(binary_t &) override { return Scalar(QString(), false); }

    bool start_object(std::size_t) override
    {
        // Containers that are not recognised become Skip, and whatever is nested in them becomes
        // Skip too, so equal names deeper in the reply are not mistaken for members of an item.
        Frame next = Frame::Skip;
        switch (Top()) {
        case Frame::None: next = Frame::Reply; break;
        // A new item starts with empty state, so nothing of the previous code can reach its row.
        case Frame::Items:
            out.results = true;
            next = Frame::Item;
            m_fields = ItemFields();
            m_info = false;
            m_requested.clear();
            m_cis.clear();
            break;
        case Frame::Item:
            if (m_key == kMemberInfo) {
                next = Frame::Info;
                m_info = true;
                // The last of repeated members counts, as in the tree.
                const QString error = m_fields.errorMessage;
                // A repeated `cisInfo` starts over, but the item's error message may already have
                // been read and is put back.
                m_fields = ItemFields();
                m_fields.errorMessage = error;
                m_requested.clear();
                m_cis.clear();
            }
            break;
        case Frame::Info: InfoValue(); break;
        case Frame::CertDoc:
            // Only the first element of `certDoc` is read. The flag is set by then, so later
            // objects are skipped, just as the tree reader takes only front().
            if (!m_fields.certDoc) {
                m_fields.certDoc = true;
                next = Frame::CertFirst;
            }
            break;
        case Frame::Child: ++m_fields.children; break;
        default: break;
        }
        // Has to be asked before the push, because it depends on the frame and key that this
        // object is the value of.
        if (ReadAsText())
            odd = true; // its JSON text would be the text
        m_frames.push_back(next);
        m_key = kOther;
        return true;
    }
    bool end_object() override { return End(); }

    bool start_array(std::size_t) override
    {
        Frame next = Frame::Skip;
        switch (Top()) {
        // An array at the top is the list of items, while an object at the top is an error reply.
        case Frame::None: next = Frame::Items; break;
        case Frame::Items: out.results = true; break;
        case Frame::Item:
            // A later `cisInfo` that is not an object cancels an earlier one, and the item then
            // gives no row.
            if (m_key == kMemberInfo)
                m_info = false;
            break;
        case Frame::Info:
            InfoValue();
            if (m_key == kCertDoc)
                next = Frame::CertDoc;
            else if (m_key == kChild)
                next = Frame::Child;
            break;
        // An element that is not an object still makes the array non-empty, so the document counts
        // as present with its texts left empty.
        case Frame::CertDoc: m_fields.certDoc = true; break;
        case Frame::Child: ++m_fields.children; break;
        default: break;
        }
        if (ReadAsText())
            odd = true;
        m_frames.push_back(next);
        m_key = kOther;
        return true;
    }
    bool end_array() override { return End(); }

    bool key(string_t &name) override
    {
        switch (Top()) {
        case Frame::Reply: m_key = name == "error_message" ? kMemberError : kOther; break;
        case Frame::Item:
            m_key = name == "cisInfo" ? kMemberInfo : name == "errorMessage" ? kMemberError : kOther;
            break;
        case Frame::Info: m_key = InfoKey(name); break;
        // The three texts of the document get 0, 1 and 2. They may equal Field values, because the
        // frame tells the two sets apart.
        case Frame::CertFirst: m_key = name == "type" ? 0 : name == "number" ? 1 : name == "date" ? 2 : kOther; break;
        default: m_key = kOther; break;
        }
        return true;
    }

    // Returning false stops the parse, and ReadCisInfoReply then answers with an empty result.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    enum class Frame { None, Reply, Items, Item, Info, CertDoc, CertFirst, Child, Skip };
    // Keys of the members read; those of cisInfo's texts (and of the permit document's)
    // are their numbers, from 0.
    static constexpr int kOther = -1;
    // All negative, so `m_key >= 0` is enough to recognise a member that is stored as a text.
    static constexpr int kMemberInfo = -2;
    static constexpr int kMemberError = -3;
    static constexpr int kRequestedCis = -4;
    static constexpr int kCis = -5;
    static constexpr int kCertDoc = -6;
    static constexpr int kChild = -7;

    static int InfoKey(const std::string &name)
    {
        // Built once, on first use, since this lookup runs for each member name of each `cisInfo`.
        static const std::unordered_map<std::string, int> keys = [] {
            std::unordered_map<std::string, int> k;
            for (int i = 0; i < kFieldCount; ++i)
                k.emplace(kFieldNames[i], i);
            k.emplace("requestedCis", kRequestedCis);
            k.emplace("cis", kCis);
            k.emplace("certDoc", kCertDoc);
            k.emplace("child", kChild);
            return k;
        }();
        const auto it = keys.find(name);
        return it == keys.end() ? kOther : it->second;
    }

    Frame Top() const { return m_frames.empty() ? Frame::None : m_frames.back(); }

    // The value that comes now is read as a text.
    bool ReadAsText() const
    {
        switch (Top()) {
        case Frame::Reply:
        case Frame::Item: return m_key == kMemberError;
        case Frame::Info:
        case Frame::CertFirst: return m_key >= 0;
        default: return false;
        }
    }

    // A member of cisInfo begins: a repeated one replaces what came before.
    void InfoValue()
    {
        switch (m_key) {
        case kRequestedCis: m_requested.clear(); break;
        case kCis: m_cis.clear(); break;
        case kCertDoc:
            m_fields.certDoc = false;
            m_fields.certType.clear();
            m_fields.certNumber.clear();
            m_fields.certDate.clear();
            break;
        case kChild: m_fields.children = 0; break;
        default: break;
        }
    }

    bool Scalar(const QString &text, bool isString, bool exact = true)
    {
        if (!exact && ReadAsText())
            odd = true;
        switch (Top()) {
        case Frame::Reply:
            if (m_key == kMemberError)
                out.errorMessage = text;
            break;
        case Frame::Items: out.results = true; break;
        case Frame::Item:
            if (m_key == kMemberError)
                m_fields.errorMessage = text;
            else if (m_key == kMemberInfo)
                m_info = false;
            break;
        case Frame::Info:
            if (m_key >= 0) {
                m_fields.text[size_t(m_key)] = text;
            } else {
                // Clears the old value before the new one is looked at, so "child": [...] followed
                // by "child": null ends with no children. Codes are taken from strings only, as in
                // RowOf.
                InfoValue();
                if (isString && m_key == kRequestedCis)
                    m_requested = *m_string;
                else if (isString && m_key == kCis)
                    m_cis = *m_string;
            }
            break;
        case Frame::CertDoc: m_fields.certDoc = true; break;
        case Frame::CertFirst:
            if (m_key == 0)
                m_fields.certType = text;
            else if (m_key == 1)
                m_fields.certNumber = text;
            else if (m_key == 2)
                m_fields.certDate = text;
            break;
        case Frame::Child: ++m_fields.children; break;
        default: break;
        }
        // A key belongs to one value, so it is dropped once that value has been read.
        m_key = kOther;
        return true;
    }

    int RowOfCode(const std::string &code) const
    {
        if (code.empty())
            return -1;
        return m_rowOf.value(QByteArray::fromRawData(code.data(), qsizetype(code.size())), -1);
    }

    bool End()
    {
        const Frame ended = Top();
        m_frames.pop_back();
        m_key = kOther;
        // The row is made when the item closes and not when `cisInfo` does, because the error
        // message may come after it. The requested code is tried first, then the code from the
        // reply, as in ItemRow.
        if (ended == Frame::Item && m_info) {
            int row = RowOfCode(m_requested);
            if (row < 0)
                row = RowOfCode(m_cis);
            if (row >= 0) {
                CisRowCells c = CellsOf(m_fields, m_layout);
                c.row = row;
                out.rows.push_back(std::move(c));
            }
        }
        return true;
    }

    const QHash<QByteArray, int> &m_rowOf;
    CisLayout m_layout;
    std::vector<Frame> m_frames;
    int m_key = kOther;
    const std::string *m_string = nullptr;
    ItemFields m_fields;
    bool m_info = false;
    std::string m_requested, m_cis;
};

} // namespace

CisBlock CisBlockOfRows(const StringTable &table, int first, int last, bool trimmed)
{
    CisBlock block;
    // A range that starts below 0 is cut to the first row. Without trimming blank cells are sent
    // too, so `last` is then also cut to the end of the table.
    first = std::max(first, 0);
    if (!trimmed)
        last = std::min(last, table.RowCount() - 1);
    // A guess of 48 bytes a code to save reallocations: rows 0 to 999 reserve 48002 bytes. A
    // longer body still grows as needed.
    block.body.reserve(qsizetype(std::max(last - first + 1, 0)) * 48 + 2);
    block.body += '[';
    for (int r = first; r <= last; ++r) {
        QString code = table.Cells(1, r);
        if (trimmed) {
            code = TrimControls(code);
            if (code.isEmpty())
                continue;
        }
        // The map is keyed by the code before escaping, because the parser undoes the escapes when
        // it reads the reply. A key with escaped quotes would not match.
        const QByteArray utf8 = code.toUtf8();
        block.body += '"';
        block.body += EscapeQuotes(code).toUtf8();
        block.body += "\",";
        if (!block.rowOf.contains(utf8)) // a code present twice gets its answer in its first row
            block.rowOf.insert(utf8, r);
        // Repeated codes are counted and sent again; only the map keeps one row for them.
        ++block.codes;
    }
    if (block.codes == 0)
        block.body += ']';
    else
        block.body.back() = ']';
    return block;
}

// Reads the same reply as InfoEvents, but from a complete JSON tree. The two have to give equal
// rows for equal input, so a change to the fields or the row rule in one belongs in the other as
// well.
CisReplyRows ReadCisInfoTree(const QByteArray &reply, const QHash<QByteArray, int> &rowOf, CisLayout layout)
{
    CisReplyRows out;
    const JsonValue json = ParseBytes(reply);
    if (json.is_object())
        out.errorMessage = Text(json, "error_message");
    if (!json.is_array() || json.empty())
        return out;
    // Means that the system answered with a non-empty list. It stays true when no item matches a
    // row, so callers can tell an answer about other codes from no answer at all.
    out.results = true;
    out.rows.reserve(json.size());
    for (const JsonValue &item : json) {
        if (!item.is_object())
            continue;
        const auto info = item.find("cisInfo");
        // Items without a `cisInfo` object are skipped, even when they carry an error message.
        if (info == item.end() || !info->is_object())
            continue;
        const int row = ItemRow(rowOf, *info);
        if (row < 0)
            continue;
        ItemFields f;
        f.errorMessage = Text(item, "errorMessage");
        for (int i = 0; i < kFieldCount; ++i)
            f.text[size_t(i)] = Text(*info, kFieldNames[i]);
        const auto certDoc = info->find("certDoc");
        if (certDoc != info->end() && certDoc->is_array() && !certDoc->empty()) {
            f.certDoc = true;
            const JsonValue &doc = certDoc->front();
            f.certType = Text(doc, "type");
            f.certNumber = Text(doc, "number");
            f.certDate = Text(doc, "date");
        }
        const auto child = info->find("child");
        if (child != info->end() && child->is_array())
            f.children = qsizetype(child->size());
        CisRowCells c = CellsOf(f, layout);
        c.row = row;
        out.rows.push_back(std::move(c));
    }
    return out;
}

CisReplyRows ReadCisInfoReply(const QByteArray &reply, const QHash<QByteArray, int> &rowOf, CisLayout layout)
{
    InfoEvents events(rowOf, layout);
    // On broken JSON the rows gathered up to that point are dropped with the reader, so a reply
    // that was cut off fills nothing.
    if (!JsonValue::sax_parse(reply.constData(), reply.constData() + reply.size(), &events))
        return CisReplyRows(); // not JSON
    // An odd reply is parsed a second time from the start, and the result of the first pass is
    // thrown away.
    if (events.odd)
        return ReadCisInfoTree(reply, rowOf, layout);
    return std::move(events.out);
}

CisReplyRows ReadCisShortReply(const QByteArray &reply, const QHash<QByteArray, int> &rowOf)
{
    CisReplyRows out;
    const JsonValue json = ParseBytes(reply);
    if (!json.is_array() || json.empty())
        return out;
    out.results = true;
    for (const JsonValue &item : json) {
        if (!item.is_object())
            continue;
        // In the short list the data of a code stands under "result", and the row is found by
        // "cis" alone.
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
    // Cells beyond the table's width are dropped without notice, so callers widen the table before
    // they call this.
    const int cols = std::min(table.ColCount(), kCisColumns);
    for (const CisRowCells &c : rows) {
        if (c.row < 0 || c.row >= table.RowCount())
            continue;
        QStringList cells = table.Rows(c.row);
        // Bit n of `written` stands for column n: 24, which is bits 3 and 4, replaces just those
        // two cells and leaves the rest of the row as it was read.
        for (int col = 0; col < cols; ++col)
            if (c.written & (1u << col))
                cells[col] = c.cells[size_t(col)];
        table.SetRows(c.row, cells);
    }
}

CisReplyRows ReadBesideWindow(qsizetype replyBytes, const std::function<CisReplyRows()> &read)
{
    // A reply of tens of megabytes (packages with their children) takes the parser a good part of a second.
    return ReadBesideLoop(replyBytes, read);
}

// Fills the rows from `first` to `last` and returns true only for a usable reply with status 200.
// `outCode` gets the HTTP status, 0 when nothing answered, 998 for status 200 with an empty body
// and 999 for status 200 without a list of results.
bool InfoRangeCISTrueApi(StringGrid *grid, StringGrid *titles, int first, int last, int &outCode)
{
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
            // The width comes first because WriteCisRows stops at the last column. The marketplace
            // layout uses columns up to 13, hence 14.
            t.SetColCount(marketplace ? 14 : kCisColumns);
            WriteCisRows(t, read.rows);
        });
        return true;
    }

    // A refusal comes in two forms: an object with one message for the whole request, or a list
    // with an error for each code. The first is shown in a dialog, the second goes into the table.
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
    titles->SetColCount(5);
    titles->SetCells(3, 0, QStringLiteral("Статус"));
    titles->SetCells(4, 0, QStringLiteral("Описание ошибки"));
    // False although the table has been changed: the rows now hold errors and not statuses.
    return false;
}

void InfoStatusAllCIS(StringGrid *grid, StringGrid *titles, int first, int last)
{
    // Codes are sent exactly as they stand in the cells, blanks included, so the map also holds
    // them untrimmed.
    CisBlock block = CisBlockOfRows(grid->Table(), first, last, false);
    block.body += kCrLf;
    const WebReply got = PostCodes(kShortPath, QString(), block.body, 300);
    // A failed request leaves both grids as they are and shows no message.
    if (got.status != 200 || got.body.isEmpty())
        return;

    // Column 3 must exist before the status can be written. A wider table keeps its width and its
    // other columns.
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
