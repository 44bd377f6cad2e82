#include "documents/core/return_xml.h"

#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "documents/core/return_body.h"
#include "services/upload_xml.h"

namespace documents {

namespace {

// Four blanks per level.
constexpr int kReturnHeader = 4;
constexpr int kReturnProduct = 8;
constexpr int kReturnInProduct = 12;

// The format's dates are day, month and year, whatever the user's regional settings.
const QString kFileDateFormat = QStringLiteral("dd.MM.yyyy");

// What follows the code in a product; the same in every product.
QByteArray ProductTail(const ReturnParams &p)
{
    upload_xml::Writer tail;
    if (p.cbTipDokReturn == ReturnKind::RemoteSale)
        tail.Text(kReturnInProduct, "paid", p.cbCostRet ? QStringLiteral("true") : QStringLiteral("false"));
    if (ReturnHasPrimaryDocument(p)) {
        tail.Text(kReturnInProduct, "primary_document_number", p.edDokNumberReturn);
        tail.Text(kReturnInProduct, "primary_document_date", p.DateReturn.toString(kFileDateFormat));
        tail.Text(kReturnInProduct, "primary_document_type", ReturnDocumentTypeCode(p.cbVidDokReturn));
        if (p.cbVidDokReturn == ReturnDocumentKind::Other)
            tail.Text(kReturnInProduct, "primary_document_custom_name", p.edNameDokRet);
    }
    return tail.Bytes();
}

} // namespace

QString WriteReturnFile(const QString &path, const ReturnParams &params)
{
    upload_xml::Writer xml(path);
    if (xml.Failed())
        return xml.Finish();
    xml.Start(0, "return", {{"version", QStringLiteral("1")}});
    // Trimmed as the check read it: a blank would make the number invalid.
    xml.Text(kReturnHeader, "trade_participant_inn", params.INN_CZ.trimmed());
    xml.Text(kReturnHeader, "return_type", ReturnTypeCode(params.cbTipDokReturn));
    xml.Start(kReturnHeader, "products_list");
    const QByteArray tail = ProductTail(params);
    const int rows = params.sgKod ? params.sgKod->RowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        xml.Start(kReturnProduct, "product");
        xml.Cdata(kReturnInProduct, "ki", params.sgKod->Cells(kCodeColumn, row));
        xml.Lines(tail);
        xml.End(kReturnProduct, "product");
    }
    xml.End(kReturnHeader, "products_list");
    xml.End(0, "return");
    return xml.Finish();
}

} // namespace documents
