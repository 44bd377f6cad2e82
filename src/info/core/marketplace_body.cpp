/*
 * Groups the rows of a marketplace table by cash receipt, builds the withdrawal document of a
 * receipt and words the answers to it. ReceiptGroups finds the receipts, ReceiptProducts collects
 * the goods of one, and ReceiptBody serializes what ReceiptJson builds from them. The table itself
 * holds the progress: the text CreatedText makes for a successful send is what CreatedDocumentId
 * later reads back to tell that a receipt is already withdrawn, so the wording of the two must
 * change together.
 */
#include "info/core/marketplace_body.h"

#include "connection/core/code_tables.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "info/core/marketplace_texts.h"
#include "services/document_rules.h"
#include "services/json_reply.h"

#include <map>
#include <string>
#include <tuple>

namespace marketplace {

namespace {

using Json = nlohmann::ordered_json;
using ReceiptKey = std::tuple<QString, QString, QString, QString>;

const QString kPlus = QStringLiteral("+");

} // namespace

std::vector<ReceiptGroup> ReceiptGroups(const StringTable &table)
{
    std::vector<ReceiptGroup> groups;
    // Holds positions in groups rather than pointers, because push_back may move the elements.
    std::map<ReceiptKey, size_t> byKey;
    for (int row = 0; row < table.RowCount(); ++row) {
        // Rows without a code join no receipt, so the blank row KeepRows leaves in an emptied
        // table yields no group.
        if (table.Cells(kCodeColumn, row).isEmpty())
            continue;
        ReceiptKey key{table.Cells(kReceiptColumn, row), table.Cells(kRegisterColumn, row),
                       table.Cells(kReceiptDateColumn, row), table.Cells(kGroupColumn, row)};
        const auto found = byKey.find(key);
        if (found != byKey.end()) {
            groups[found->second].rows.push_back(row);
            continue;
        }
        // A row sent with an earlier receipt leads nothing of its own.
        const QString created = table.Cells(kCreatedColumn, row);
        // Reached only when no earlier row leads this receipt. The row is skipped without entering
        // its key, so a later unmarked row of the same receipt can still lead.
        if (created == kPlus)
            continue;
        ReceiptGroup group;
        group.leader = row;
        group.rows.push_back(row);
        group.productGroup = std::get<3>(key);
        group.created = !CreatedDocumentId(created).isEmpty();
        // The size before push_back is the index the new group will get. The key is moved from
        // here, so its product group had to be read above.
        byKey.emplace(std::move(key), groups.size());
        groups.push_back(std::move(group));
    }
    return groups;
}

// The group holds row numbers, so the table must not have lost or reordered rows since
// ReceiptGroups ran.
std::vector<ReceiptProduct> ReceiptProducts(const StringTable &table, const ReceiptGroup &group)
{
    std::vector<ReceiptProduct> products;
    products.reserve(group.rows.size());
    for (const int row : group.rows)
        products.push_back({table.Cells(kCodeColumn, row), PriceKopecks(table.Cells(kPriceColumn, row))});
    return products;
}

Json ReceiptJson(const ReceiptParams &p)
{
    const std::string date = Utf8(IsoDate(p.date));
    const QString inn = TrimControls(p.inn);
    const QString fias = TrimControls(p.fiasId);
    const QString kpp = TrimControls(p.kpp);
    // The ordered JSON type writes members in the order they are assigned, so the order of these
    // statements is the order in the body.
    Json body = Json::object();
    body["action"] = "DISTANCE";
    body["action_date"] = date;
    body["document_date"] = date;
    body["document_number"] = Utf8(p.number);
    body["document_type"] = "RECEIPT";
    body["inn"] = Utf8(inn);
    if (!fias.isEmpty())
        body["fias_id"] = Utf8(fias);
    // A person has no KPP.
    if (inn.size() == 10 && !kpp.isEmpty())
        body["kpp"] = Utf8(kpp);
    Json products = Json::array();
    for (const ReceiptProduct &product : p.products) {
        Json item = Json::object();
        item["cis"] = Utf8(product.cis);
        item["product_cost"] = Utf8(product.cost);
        products.push_back(std::move(item));
    }
    body["products"] = std::move(products);
    return body;
}

QByteArray ReceiptBody(const ReceiptParams &p)
{
    const std::string text = ReceiptJson(p).dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString CreatedText(int status, const QString &answer, const QDate &date)
{
    if (status == 0)
        return kNoServer;
    if (status == 201)
        return kCreatedPrefix + answer + QStringLiteral(" от ") + date.toString(QStringLiteral("dd.MM.yyyy"))
               + QStringLiteral(" успешно создан в системе");
    return QStringLiteral("Ошибка создания документа ВЫВОД ИЗ ОБОРОТА  ") + answer;
}

// The inverse of the success text: "Документ вывода из оборота № 7f3a от 15.03.2024 успешно создан
// в системе" gives "7f3a". The other texts of CreatedText lack the prefix and give an empty
// string.
QString CreatedDocumentId(const QString &created)
{
    if (!created.startsWith(kCreatedPrefix))
        return QString();
    // The id ends at the last " от ", before the date.
    const qsizetype end = created.lastIndexOf(QStringLiteral(" от "));
    // Also catches -1, when there is no " от " at all.
    if (end < kCreatedPrefix.size())
        return QString();
    return created.mid(kCreatedPrefix.size(), end - kCreatedPrefix.size());
}

QString DocResultText(const QString &reply)
{
    nlohmann::json info = ParseReply(reply);
    // The reply may come as a one-element array.
    if (info.is_array())
        info = info.empty() ? nlohmann::json() : nlohmann::json(info.front());
    const QString status = MemberText(info, "status");
    if (status == QLatin1String("CHECKED_OK"))
        return QStringLiteral("Документ успешно обработан");
    if (status != QLatin1String("CHECKED_NOT_OK"))
        return QStringLiteral("Статус документа: ") + StatusDocument(status);
    const QString withErrors = QStringLiteral("Документ обработан с ошибками:");
    const nlohmann::json common = ArrayOrEmpty(info, "commonErrors");
    // One error is shown, the first: common errors go before those in "errors", and a general text
    // stands in when both lists are empty.
    if (!common.empty())
        return withErrors + MemberText(common.front(), "errorMessage");
    const nlohmann::json errors = ArrayOrEmpty(info, "errors");
    if (!errors.empty()) {
        const nlohmann::json &first = errors.front();
        // An entry that is not a string is shown as its JSON text, since get<std::string> would
        // throw on it.
        return withErrors + QString::fromStdString(first.is_string() ? first.get<std::string>() : first.dump());
    }
    return QStringLiteral("Документ обработан с ошибками. Подробности смотрите в журнале документов");
}

QString ProcessedText(int status, const QString &reply)
{
    if (status == 200)
        return DocResultText(reply);
    const QString error = MemberText(ParseReply(reply), "error_message");
    if (error.isEmpty())
        return QStringLiteral("Документ отклонен. Смотрите результат в журнале документов");
    // This one error is reported as processing still under way, not as a rejection, so it is
    // tested before the general text.
    if (error == QStringLiteral("Документ не найден в ГИС МТ"))
        return QStringLiteral("Документ в обработке в ГИС МТ. Смотрите результат в журнале документов");
    return QStringLiteral("Документ отклонен. ") + error;
}

} // namespace marketplace
