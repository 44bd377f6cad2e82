/*
 * Builds the JSON body of a return into circulation from the page's fields and the code table.
 * Members that are equal for all codes are gathered once and copied in behind each row's code. The
 * type lookups and the primary-document condition are shared with the XML writer, so a change to
 * them alters both outputs.
 */
#include "documents/core/return_body.h"

#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "services/document_rules.h"

namespace documents {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

QString ReturnTypeCode(ReturnKind kind)
{
    return kind == ReturnKind::RemoteSale ? QStringLiteral("REMOTE_SALE_RETURN") : QStringLiteral("RETAIL_RETURN");
}

QString ReturnDocumentTypeCode(ReturnDocumentKind kind)
{
    switch (kind) {
    case ReturnDocumentKind::Receipt: return QStringLiteral("RECEIPT");
    case ReturnDocumentKind::SalesReceipt: return QStringLiteral("SALES_RECEIPT");
    case ReturnDocumentKind::Other: break;
    }
    return QStringLiteral("OTHER");
}

// A retail return ignores cbCostRet: Retail with false still carries the document, while
// RemoteSale with false does not.
bool ReturnHasPrimaryDocument(const ReturnParams &p)
{
    return p.cbTipDokReturn == ReturnKind::Retail || p.cbCostRet;
}

Json ReturnJson(const ReturnParams &p)
{
    // What follows the code is the same in every product.
    Json tail = Json::object();
    // For a distance sale the member is present even when it is false; a retail return leaves it
    // out.
    if (p.cbTipDokReturn == ReturnKind::RemoteSale)
        tail["paid"] = p.cbCostRet;
    if (ReturnHasPrimaryDocument(p)) {
        tail["primary_document_date"] = IsoDate(p.DateReturn).toStdString();
        tail["primary_document_number"] = p.edDokNumberReturn.toStdString();
        if (p.cbVidDokReturn == ReturnDocumentKind::Other)
            tail["primary_document_custom_name"] = p.edNameDokRet.toStdString();
        tail["primary_document_type"] = ReturnDocumentTypeCode(p.cbVidDokReturn).toStdString();
    }

    Json products = Json::array();
    // A null table counts as no rows and gives an empty products_list.
    const int rows = p.sgKod ? p.sgKod->RowCount() : 0;
    products.get_ref<Json::array_t &>().reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        Json product = Json::object();
        product["ki"] = p.sgKod->Cells(kCodeColumn, row).toStdString();
        for (const auto &[key, value] : tail.items())
            product[key] = value;
        products.push_back(std::move(product));
    }

    Json body = Json::object();
    body["products_list"] = std::move(products);
    body["return_type"] = ReturnTypeCode(p.cbTipDokReturn).toStdString();
    body["trade_participant_inn"] = p.INN_CZ.trimmed().toStdString();
    return body;
}

QByteArray ReturnBody(const ReturnParams &p)
{
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw. The indent of -1 keeps everything on one line.
    return QByteArray::fromStdString(ReturnJson(p).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace documents
