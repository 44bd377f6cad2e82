/*
 * Turns replies about packages into lists of children or table rows, and sorts and checks the
 * codes and statuses around them. ReadPackContents first tries the one-pass ShortListReader and
 * falls back to a full JSON tree; both fill the same PackContents layout, with member bytes back
 * to back, their end offsets and a member count per package. Rows and FillPackContents walk that
 * layout with one running member index, so the counts must add up to the number of offsets.
 * Failures come back as message texts without rows or children.
 */
#include "aggregation/core/pack_contents_reader.h"

#include "connection/core/code_tables.h"
#include "core/string_table.h"
#include "services/json_reply.h"

#include <QByteArray>
#include <QByteArrayView>

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

using JsonValue = nlohmann::json;

// No rows, and why.
PackContents Refused(const QString &message)
{
    PackContents contents;
    contents.message = message;
    return contents;
}

const QString kCouldNotLoad = QStringLiteral("Не удалось получить информацию по упаковкам");

// The value must hold a string, since get_ref throws on any other type; CodeList checks this
// before calling.
QString Utf8(const JsonValue &text)
{
    const std::string &s = text.get_ref<const std::string &>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The codes of a list of texts; nothing when the value is no list or holds another value.
std::optional<QStringList> CodeList(const JsonValue &list)
{
    if (!list.is_array())
        return std::nullopt;
    QStringList codes;
    codes.reserve(qsizetype(list.size()));
    for (const JsonValue &code : list) {
        if (!code.is_string())
            return std::nullopt;
        codes << Utf8(code);
    }
    return codes;
}

// The usual short-list reply read in one pass, without the tree of a hundred thousand
// values: a list of items whose "result" holds the package's texts and its children. Any
// other shape (a repeated key, a nested value elsewhere, a text of another type, an empty
// list) stops it, and the reply is then read whole, which decides each such case.
class ShortListReader
{
public:
    explicit ShortListReader(PackContents &contents) : m_contents(contents) { }

    // False means the pass stopped or met an empty list. The contents may then be partly filled,
    // so the caller has to drop them.
    bool Read(std::string_view text)
    {
        return JsonValue::sax_parse(text.begin(), text.end(), this) && m_done && m_items > 0;
    }

    bool null() { return Scalar(true); }
    bool boolean(bool) { return Scalar(false); }
    bool number_integer(JsonValue::number_integer_t) { return Scalar(false); }
    bool number_unsigned(JsonValue::number_unsigned_t) { return Scalar(false); }
    bool number_float(JsonValue::number_float_t, const std::string &) { return Scalar(false); }
    bool binary(JsonValue::binary_t &) { return false; }
    // Returning false ends the parse without an exception, so malformed text also goes on to the
    // tree reading.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    bool string(std::string &text)
    {
        switch (m_level) {
        case Level::Children:
            m_contents.members += text;
            // The end offset is taken after appending: members "ab" and "cde" give the bytes
            // "abcde" and the ends 2 and 5.
            m_contents.memberEnds.push_back(m_contents.members.size());
            return true;
        case Level::Result:
            // Children given as a bare text are no list; the tree reading refuses such a reply.
            if (m_field == Field::Children)
                return false;
            if (QString *target = Text(m_field))
                *target = QString::fromUtf8(text.data(), qsizetype(text.size()));
            return true;
        default: return Scalar(false);
        }
    }

    bool start_object(std::size_t)
    {
        if (m_level == Level::List) {
            ++m_items;
            m_level = Level::Item;
            m_itemResult = false;
            return true;
        }
        // Inside an item only "result" may be an object; one at the top, in the children or under
        // another key stops the pass.
        if (m_level != Level::Item || m_field != Field::Result)
            return false;
        m_level = Level::Result;
        m_seen = 0;
        // Texts left from the previous result would otherwise pass to a package that lacks the
        // key.
        m_cis = m_status = m_statusEx = m_packageType = QString();
        m_children = false;
        m_firstMember = m_contents.memberEnds.size();
        return true;
    }

    bool key(std::string &name)
    {
        m_field = Field::Other;
        if (m_level == Level::Item) {
            if (name != "result")
                return true;
            // The tree keeps the last of repeated keys: left to it.
            if (m_itemResult)
                return false;
            m_itemResult = true;
            m_field = Field::Result;
            return true;
        }
        if (name == "cis") {
            m_field = Field::Cis;
        } else if (name == "status") {
            m_field = Field::Status;
        } else if (name == "statusEx") {
            m_field = Field::StatusEx;
        } else if (name == "packageType") {
            m_field = Field::PackageType;
        } else if (name == "children") {
            m_field = Field::Children;
        }
        if (m_field == Field::Other)
            return true;
        // Each known field has its own bit, its enum value being the shift: Cis is 2, so its bit
        // is 4. A second "cis" in the same result finds the bit set and stops the pass. Unknown
        // keys returned above and may repeat.
        const unsigned bit = 1u << unsigned(m_field);
        if (m_seen & bit)
            return false;
        m_seen |= bit;
        return true;
    }

    bool end_object()
    {
        // The package is added only when its result closes, because "cis" or the statuses may
        // follow "children" in the reply.
        if (m_level == Level::Result) {
            if (m_children)
                AddRows();
            m_level = Level::Item;
            m_field = Field::Other;
        } else {
            m_level = Level::List;
        }
        return true;
    }

    bool start_array(std::size_t)
    {
        // Only the outermost list and the children of a result are accepted. A reply that is an
        // object, such as an error, already fails in start_object and is left to the tree.
        if (m_level == Level::Top) {
            m_level = Level::List;
            return true;
        }
        if (m_level != Level::Result || m_field != Field::Children)
            return false;
        m_level = Level::Children;
        m_children = true;
        return true;
    }

    bool end_array()
    {
        if (m_level == Level::Children) {
            m_level = Level::Result;
        } else {
            m_level = Level::Top;
            m_done = true;
        }
        return true;
    }

private:
    // The levels nest in this order, and the start and end handlers move one step at a time, so
    // the level alone tells what a value belongs to.
    enum class Level { Top, List, Item, Result, Children };
    enum class Field { Other, Result, Cis, Status, StatusEx, PackageType, Children };

    QString *Text(Field field)
    {
        switch (field) {
        case Field::Cis: return &m_cis;
        case Field::Status: return &m_status;
        case Field::StatusEx: return &m_statusEx;
        case Field::PackageType: return &m_packageType;
        default: return nullptr;
        }
    }

    // A value that is no object, list or text of the result (`null` tells null apart).
    bool Scalar(bool null)
    {
        switch (m_level) {
        case Level::List: ++m_items; return true; // an item that is no object is passed over
        case Level::Item: return true;            // as is one whose result is no object
        case Level::Result:
            // A null text reads as none, null children as no list; other values are
            // written out by the tree's reading.
            if (m_field == Field::Other)
                return true;
            // For a known field only null passes, and the text stays empty as start_object left
            // it. A number as "status" stops the pass.
            return null;
        default: return false;
        }
    }

    void AddRows()
    {
        const size_t count = m_contents.memberEnds.size() - m_firstMember;
        // A package with an empty children list gets no entry, just as in the tree reading.
        if (count > 0)
            m_contents.packages.push_back(
                {m_cis, StatusKM(m_status), StatusExtKM(m_statusEx), TipUpak(m_packageType), count});
    }

    PackContents &m_contents;
    Level m_level = Level::Top;
    Field m_field = Field::Other;
    bool m_itemResult = false; // the current item's "result" met
    unsigned m_seen = 0;       // the fields of the current result met so far
    // Counts items of any type: the reply [null] has one item and ends as "no packages with
    // contents", while [] has none and goes to the tree, which reports a failed load.
    qsizetype m_items = 0;
    bool m_done = false;
    bool m_children = false;
    QString m_cis, m_status, m_statusEx, m_packageType;
    size_t m_firstMember = 0; // the current result's first member
};

// Both readings end here, so a reply without members gets the same message whichever way it was
// read.
PackContents WithRowsMessage(PackContents contents)
{
    if (contents.memberEnds.empty())
        contents.message = QStringLiteral("Не найдено ни одной упаковки с вложениями");
    return contents;
}

} // namespace

PackCodeKind PackCodeKindOf(const QString &code)
{
    switch (code.size()) {
    case 18:
    case 20: return PackCodeKind::Package;
    case 24:
    case 31: return PackCodeKind::Item;
    case 25:
        // "01" takes 2 characters and the GTIN 14, so "21" stands at index 16, and 25 - 18 leaves
        // 7 characters for the serial.
        return code.startsWith(QLatin1String("01")) && code.mid(16, 2) == QLatin1String("21") ? PackCodeKind::Item
                                                                                              : PackCodeKind::Package;
    default: return PackCodeKind::Neither;
    }
}

PackCodeSort SortPackCodes(const QStringList &codes)
{
    PackCodeSort sort;
    for (qsizetype r = 0; r < codes.size(); ++r) {
        const QString code = codes[r].trimmed();
        if (code.isEmpty())
            continue;
        switch (PackCodeKindOf(code)) {
        case PackCodeKind::Package: sort.packages << code; break;
        case PackCodeKind::Item: sort.items << code; break;
        case PackCodeKind::Neither:
            sort.neither << code;
            // Rows count the skipped empty cells too: for "", "abc" the code "abc" is reported in
            // row 2. This list runs parallel to `neither`.
            sort.neitherRows << int(r + 1);
            break;
        }
    }
    return sort;
}

QString NeitherCodesMessage(const PackCodeSort &sort)
{
    if (sort.neither.isEmpty())
        return QString();
    QString text = QStringLiteral("Коды, которые не являются ни упаковкой, ни кодом маркировки, оставлены в таблице "
                                  "без просмотра:");
    // The code is put in last, so a percent sign with a digit inside it is not taken for a
    // placeholder.
    for (qsizetype i = 0; i < sort.neither.size(); ++i)
        text += QStringLiteral("\r\nстрока %1: %2").arg(sort.neitherRows[i]).arg(sort.neither[i]);
    return text;
}

PackChildren ReadPackChildren(int status, const QString &reply, const QString &code)
{
    if (status == 0)
        return {{}, QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")};
    if (status != 200)
        return {{}, QStringLiteral("Ошибка (%1).").arg(status) + MemberText(ParseReply(reply), "error_message")};
    // Only this exact text means that the package is unknown. An empty object with a blank inside
    // goes on and is reported as having no children.
    if (reply == QLatin1String("{}"))
        return {{}, QStringLiteral("Упаковка (КИТУ, КИГУ, АТК) ") + code + QStringLiteral(" не найдена в системе")};
    const QString noChildren = QStringLiteral("Код ") + code + QStringLiteral(" не содержит вложенных элементов");
    const QString unreadable =
        QStringLiteral("Ответ ГИС МТ по упаковке ") + code + QStringLiteral(" не удалось прочитать");
    const JsonValue json = ParseReply(reply);
    if (json.is_discarded())
        return {{}, unreadable};
    // The reply is a list of one item; a bare item is read the same.
    const JsonValue *item = &json;
    if (json.is_array()) {
        if (json.empty())
            return {{}, noChildren};
        // Only the first item is read. The pointer looks into `json`, which must outlive it.
        item = &json.front();
    }
    if (!item->is_object())
        return {{}, unreadable};
    const auto info = item->find("cisInfo");
    if (info == item->end() || !info->is_object())
        return {{}, noChildren};
    const auto child = info->find("child");
    // A missing or null "child" means an empty package, whereas a value of another shape below
    // makes the reply unreadable.
    if (child == info->end() || child->is_null())
        return {{}, noChildren};
    std::optional<QStringList> children = CodeList(*child);
    if (!children)
        return {{}, unreadable};
    if (children->isEmpty())
        return {{}, noChildren};
    return {std::move(*children), QString()};
}

PackContents ReadPackContents(int status, const QString &reply)
{
    if (status == 0)
        return Refused(QStringLiteral("Сервер честного знака не доступен или отсутствует интернет"));
    const std::string text = reply.toStdString();
    {
        // This attempt has its own contents, so rows from a pass that stopped midway cannot mix
        // with those of the tree reading.
        PackContents contents;
        if (ShortListReader(contents).Read(text))
            return WithRowsMessage(std::move(contents));
    }
    const JsonValue json = ParseJsonText(text);
    // Apart from 0 the status number is not looked at: the shape of the reply decides, and the
    // server's error text, if there is one, follows on a second line.
    if (!json.is_array() || json.empty()) {
        const QString error = MemberText(json, "error_message");
        return Refused(error.isEmpty() ? kCouldNotLoad : kCouldNotLoad + QStringLiteral("\r\n") + error);
    }
    PackContents contents;
    for (const JsonValue &item : json) {
        const auto result = item.is_object() ? item.find("result") : item.end();
        // An item without a result object is passed over and the rest of the list still counts,
        // unlike a malformed children list, which refuses the whole reply, rows already gathered
        // included.
        if (!item.is_object() || result == item.end() || !result->is_object())
            continue;
        const auto children = result->find("children");
        if (children == result->end() || children->is_null())
            continue;
        const std::optional<QStringList> members = CodeList(*children);
        // A list of another shape means the reply is not what it seems: nothing of it is used.
        if (!members)
            return Refused(kCouldNotLoad);
        const QString package = MemberText(*result, "cis");
        const QString status = StatusKM(MemberText(*result, "status"));
        const QString statusEx = StatusExtKM(MemberText(*result, "statusEx"));
        const QString packageType = TipUpak(MemberText(*result, "packageType"));
        for (const QString &member : *members) {
            contents.members += member.toStdString();
            contents.memberEnds.push_back(contents.members.size());
        }
        // Skipping empty packages loses no rows, since the sum of memberCount stays equal to the
        // size of memberEnds.
        if (!members->isEmpty())
            contents.packages.push_back({package, status, statusEx, packageType, size_t(members->size())});
    }
    return WithRowsMessage(std::move(contents));
}

QString PackStatusProblem(const QStringList &statuses)
{
    // Compares whole texts and finds the first match only: with the status at indexes 1 and 4 the
    // message names row 2.
    const qsizetype writtenOff = statuses.indexOf(QStringLiteral("СПИСАН"));
    const qsizetype dissolved = statuses.indexOf(QStringLiteral("РАСФОРМИРОВАН"));
    QString notes;
    if (writtenOff >= 0)
        notes = QStringLiteral("СПИСАН (строка %1)").arg(writtenOff + 1);
    if (dissolved >= 0) {
        if (!notes.isEmpty())
            notes += QStringLiteral("\r\n");
        notes += QStringLiteral("РАСФОРМИРОВАН (строка %1)").arg(dissolved + 1);
    }
    if (notes.isEmpty())
        return QString();
    return QStringLiteral("В таблице найдены упаковки с не допустимым статусом:\r\n") + notes
           + QStringLiteral("\r\n\r\nУдалите их из таблицы и попробуйте снова");
}

std::vector<PackContentRow> PackContents::Rows() const
{
    std::vector<PackContentRow> rows;
    rows.reserve(memberEnds.size());
    // Runs on across packages and is not reset, because memberEnds is one list for all of them.
    size_t member = 0;
    for (const Package &p : packages)
        for (size_t k = 0; k < p.memberCount; ++k, ++member) {
            // A member starts where the one before it ended: with the ends 2 and 5, member 1 takes
            // bytes 2 to 4.
            const size_t from = member ? memberEnds[member - 1] : 0;
            rows.push_back({QString::fromUtf8(members.data() + from, qsizetype(memberEnds[member] - from)), p.package,
                            p.status, p.statusEx, p.packageType});
        }
    return rows;
}

void FillPackContents(StringTable &t, const PackContents &contents)
{
    // Sets the number of rows but not of columns; contents without members leave the table with no
    // rows.
    t.SetRowCount(int(contents.RowCount()));
    t.ReserveRows(int(contents.RowCount()));
    // Room for any int, which needs at most 11 characters. to_chars writes no terminating zero, so
    // the length comes from the returned pointer.
    char number[16];
    int r = 0;
    for (const PackContents::Package &p : contents.packages) {
        // A package's texts are made once for the hundred rows of its members.
        const QByteArray package = p.package.toUtf8();
        const QByteArray status = p.status.toUtf8();
        const QByteArray statusEx = p.statusEx.toUtf8();
        const QByteArray packageType = p.packageType.toUtf8();
        for (size_t k = 0; k < p.memberCount; ++k, ++r) {
            const size_t from = r ? contents.memberEnds[size_t(r) - 1] : 0;
            const auto written = std::to_chars(number, number + sizeof number, r + 1);
            // The cells are views that own nothing: `number` is overwritten on the next row, and
            // the package's bytes go when the loop moves to the next package.
            const QByteArrayView cells[] = {
                QByteArrayView(number, written.ptr - number),
                QByteArrayView(contents.members.data() + from, qsizetype(contents.memberEnds[size_t(r)] - from)),
                package,
                status,
                statusEx,
                packageType};
            t.SetRowUtf8(r, cells, 6);
        }
    }
}
