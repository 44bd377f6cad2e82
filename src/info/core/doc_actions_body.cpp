/*
 * Builds the JSON bodies for accepting a delivery and cancelling a withdrawal, and picks the codes
 * to copy into the main table. The Json functions assemble an ordered object and the Body
 * functions pass it through Compact to get bytes. Grid rows are read from 1, since row 0 holds
 * titles, and a null grid counts as having no rows.
 */
#include "info/core/doc_actions_body.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/document_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace info {

namespace {

using Json = nlohmann::ordered_json;

// The columns of the document's code table.
constexpr int kNumberColumn = 0;
constexpr int kCodeColumn = 1;
constexpr int kSecondColumn = 2; // the TN VED code, the old code or the check part
constexpr int kCostColumn = 3;
constexpr int kTaxColumn = 4;

// A name the shipment left blank is left out, not sent empty.
void PutName(Json &body, const char *key, const QString &name)
{
    if (!name.trimmed().isEmpty())
        body[key] = Utf8(name);
}

QByteArray Compact(const Json &body)
{
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool IsReceipt(const QString &typeCode)
{
    return typeCode == QLatin1String("RECEIPT") || typeCode == QLatin1String("RECEIPT_RETURN");
}

} // namespace

std::optional<Json> AmountValue(const QString &cell)
{
    QString text = cell.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    // Whole numbers stay integers, so "1500" is written as 1500 and not 1500.0.
    if (whole.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (ok)
            return Json(value);
    }
    // A whole number too long for 64 bits, such as one of 20 digits starting with 9, failed above
    // and is tried here as a double.
    if (whole.match(text).hasMatch() || decimal.match(text).hasMatch()) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok && std::isfinite(value))
            return Json(value);
    }
    // Returns the cell as typed, with its blanks, not the trimmed and altered copy.
    return Json(Utf8(cell));
}

Json AcceptGoodsJson(const AcceptGoodsParams &p)
{
    Json body = Json::object();
    body["release_order_number"] = Utf8(p.lbNumberDok);
    body["trade_sender_inn"] = Utf8(p.lbIdSender);
    PutName(body, "trade_sender_name", p.lbNameSender);
    body["trade_recipient_inn"] = Utf8(p.lbIdRes);
    PutName(body, "trade_recipient_name", p.lbNameRes);
    body["exporter_taxpayer_id"] = Utf8(p.lbIdTax);
    PutName(body, "exporter_name", p.lbNameTax);
    body["document_number"] = Utf8(p.lbDocN);
    body["document_date"] = Utf8(p.lbDocDate);
    body["transfer_date"] = Utf8(p.lbTransDate);
    // The acceptance moment is converted to UTC here, while the other dates go out as the window
    // shows them.
    body["acceptance_date"] = Utf8(UtcTimeStamp(p.now));
    body["request_type"] = "ACCEPTANCE";
    body["release_method"] = "CROSSBORDER";

    Json products = Json::array();
    const int rows = p.sgKode ? p.sgKode->RowCount() : 0;
    for (int row = 1; row < rows; ++row) {
        const StringTable &grid = *p.sgKode;
        Json product = Json::object();
        product["uit_code"] = Utf8(grid.Cells(kCodeColumn, row));
        product["accepted"] = true;
        product["tnved_code"] = Utf8(grid.Cells(kSecondColumn, row));
        // An empty cell yields no value, so the member is absent from the product.
        if (auto cost = AmountValue(grid.Cells(kCostColumn, row)))
            product["product_cost"] = std::move(*cost);
        if (auto tax = AmountValue(grid.Cells(kTaxColumn, row)))
            product["product_tax"] = std::move(*tax);
        products.push_back(std::move(product));
    }
    body["products"] = std::move(products);
    return body;
}

QByteArray AcceptGoodsBody(const AcceptGoodsParams &p)
{
    return Compact(AcceptGoodsJson(p));
}

Json ReceiptCancelJson(const QString &inn, const QString &receiptId)
{
    Json body = Json::object();
    body["inn"] = Utf8(inn);
    body["lk_receipt_id"] = Utf8(receiptId);
    return body;
}

QByteArray ReceiptCancelBody(const QString &inn, const QString &receiptId)
{
    return Compact(ReceiptCancelJson(inn, receiptId));
}

std::optional<StringTable> CodesToMove(const MoveCodesParams &p)
{
    const int rows = p.sgKode ? p.sgKode->RowCount() : 0;
    const int codeColumn = p.oldCodes ? kSecondColumn : kCodeColumn;
    // Looks for one non-blank old code before building anything; without one the caller gets
    // nothing instead of a table of blank codes.
    if (p.oldCodes) {
        bool any = false;
        for (int row = 1; row < rows && !any; ++row)
            any = !p.sgKode->Cells(kSecondColumn, row).trimmed().isEmpty();
        if (!any)
            return std::nullopt;
    }

    const bool receipt = IsReceipt(p.typeCode);
    // Keeps at least one row, so a grid with titles alone gives a table with one unfilled row.
    StringTable moved(3, std::max(rows - 1, 1));
    for (int row = 1; row < rows; ++row) {
        const StringTable &grid = *p.sgKode;
        QStringList cells{grid.Cells(kNumberColumn, row), grid.Cells(codeColumn, row)};
        if (receipt)
            cells << grid.Cells(kSecondColumn, row);
        // Shifted up by one because the result has no title row: grid row 1 lands in row 0.
        moved.SetRows(row - 1, cells);
    }
    return moved;
}

} // namespace info
