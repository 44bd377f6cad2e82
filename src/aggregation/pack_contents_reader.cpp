/*
 * Sorts entered codes into packages and items, and turns the server's replies about packages into
 * child codes or table rows. The two reply readers work from the outside in: first the connection,
 * then the JSON's outer shape, then the members they need. Failures are not thrown but returned as
 * a message for the user, with no codes or rows beside it; an empty message means there is at
 * least one. PackStatusProblem works apart from them, on status texts alone.
 */
#include "aggregation/pack_contents_reader.h"

#include "connection/code_tables.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using Json = nlohmann::json;

const QString kCouldNotLoad = QStringLiteral("Не удалось получить информацию по упаковкам");

QString Utf8(const Json &text)
{
    // get_ref throws when the value is not a string, so callers check is_string first.
    const std::string &s = text.get_ref<const std::string &>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The codes of a list of texts; nothing when the value is no list or holds another value.
std::optional<QStringList> CodeList(const Json &list)
{
    // An empty list is a valid result, distinct from nullopt: ReadPackChildren reports the first
    // as a package without contents and the second as an unreadable reply.
    if (!list.is_array())
        return std::nullopt;
    QStringList codes;
    codes.reserve(qsizetype(list.size()));
    for (const Json &code : list) {
        if (!code.is_string())
            return std::nullopt;
        codes << Utf8(code);
    }
    return codes;
}

} // namespace

PackCodeKind PackCodeKindOf(const QString &code)
{
    // The length is taken as it stands, so the code must come trimmed. Only the length and, at 25,
    // the identifiers are looked at; the other characters are not checked.
    switch (code.size()) {
    case 18:
    case 20: return PackCodeKind::Package;
    case 24:
    case 31: return PackCodeKind::Item;
    case 25:
        // Both kinds can have 25 characters. An item has "01", a 14-digit GTIN and then "21",
        // which puts "21" at 2 + 14 = 16 and leaves 7 characters for the serial.
        return code.startsWith(QLatin1String("01")) && code.mid(16, 2) == QLatin1String("21") ? PackCodeKind::Item
                                                                                              : PackCodeKind::Package;
    default: return PackCodeKind::Neither;
    }
}

PackCodeSort SortPackCodes(const QStringList &codes)
{
    PackCodeSort sort;
    for (qsizetype r = 0; r < codes.size(); ++r) {
        // Blank rows are skipped but still counted, so the row numbers below match the table: in a
        // list of "" and "abc" the second is reported as row 2.
        const QString code = codes[r].trimmed();
        if (code.isEmpty())
            continue;
        switch (PackCodeKindOf(code)) {
        case PackCodeKind::Package: sort.packages << code; break;
        case PackCodeKind::Item: sort.items << code; break;
        case PackCodeKind::Neither:
            // neither and neitherRows grow together; NeitherCodesMessage pairs them by index.
            sort.neither << code;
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
    for (qsizetype i = 0; i < sort.neither.size(); ++i)
        text += QStringLiteral("\r\nстрока %1: %2").arg(sort.neitherRows[i]).arg(sort.neither[i]);
    return text;
}

PackChildren ReadPackChildren(int status, const QString &reply, const QString &code)
{
    // Status 0 stands for no answer at all, so the reply text is not looked at.
    if (status == 0)
        return {{}, QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")};
    if (status != 200)
        return {{}, QStringLiteral("Ошибка (%1).").arg(status) + MemberText(ParseReply(reply), "error_message")};
    // Has to come before the parsing: an empty object would otherwise pass as an item without
    // "cisInfo" and be reported as a package without contents instead of one not found.
    if (reply == QLatin1String("{}"))
        return {{}, QStringLiteral("Упаковка (КИТУ, КИГУ, АТК) ") + code + QStringLiteral(" не найдена в системе")};
    const QString noChildren = QStringLiteral("Код ") + code + QStringLiteral(" не содержит вложенных элементов");
    const QString unreadable =
        QStringLiteral("Ответ ГИС МТ по упаковке ") + code + QStringLiteral(" не удалось прочитать");
    const Json json = ParseReply(reply);
    if (json.is_discarded())
        return {{}, unreadable};
    // The reply is a list of one item; a bare item is read the same.
    const Json *item = &json;
    if (json.is_array()) {
        if (json.empty())
            return {{}, noChildren};
        item = &json.front();
    }
    if (!item->is_object())
        return {{}, unreadable};
    const auto info = item->find("cisInfo");
    // A missing "cisInfo", like a missing, null or empty "child", means nothing is nested. Only a
    // "child" of the wrong shape makes the reply unreadable.
    if (info == item->end() || !info->is_object())
        return {{}, noChildren};
    const auto child = info->find("child");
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
        return {{}, QStringLiteral("Сервер честного знака не доступен или отсутствует интернет")};
    const Json json = ParseReply(reply);
    // Statuses other than 0 are not tested; the body decides. Anything but a filled list counts as
    // a failure, and its "error_message", if there is one, is added to the general text.
    if (!json.is_array() || json.empty()) {
        const QString error = MemberText(json, "error_message");
        return {{}, error.isEmpty() ? kCouldNotLoad : kCouldNotLoad + QStringLiteral("\r\n") + error};
    }
    PackContents contents;
    for (const Json &item : json) {
        const auto result = item.is_object() ? item.find("result") : item.end();
        // An item without a usable result is passed over, so the other packages of the reply still
        // give their rows.
        if (!item.is_object() || result == item.end() || !result->is_object())
            continue;
        const auto children = result->find("children");
        if (children == result->end() || children->is_null())
            continue;
        const std::optional<QStringList> members = CodeList(*children);
        // A list of another shape means the reply is not what it seems: nothing of it is used.
        if (!members)
            return {{}, kCouldNotLoad};
        const QString package = MemberText(*result, "cis");
        // From here to the end of the loop body this text hides the status parameter.
        const QString status = StatusKM(MemberText(*result, "status"));
        const QString statusEx = StatusExtKM(MemberText(*result, "statusEx"));
        const QString packageType = TipUpak(MemberText(*result, "packageType"));
        // One row per member, with the package's own fields repeated: a package of three codes
        // gives three rows. An empty list gives none.
        for (const QString &member : *members)
            contents.rows.push_back({member, package, status, statusEx, packageType});
    }
    // Reached when the reply was well formed but no package in it had members.
    if (contents.rows.empty())
        contents.message = QStringLiteral("Не найдено ни одной упаковки с вложениями");
    return contents;
}

QString PackStatusProblem(const QStringList &statuses)
{
    // indexOf finds the first exact match, so each status is reported once, with its first row
    // counted from 1. If rows 2 and 3 are both "СПИСАН", only row 2 is named.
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
