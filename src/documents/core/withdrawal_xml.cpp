/*
 * Writes the codes of the table as an XML file for upload, with one product block per row. The
 * flags of the reason's row decide which elements appear, and the header elements come before the
 * product list. Values that are the same for each product are prepared once before the loop.
 * Errors reach the caller as the text that Finish returns.
 */
#include "documents/core/withdrawal_xml.h"

#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/core/withdrawal_body.h"
#include "documents/core/withdrawal_reasons.h"
#include "services/document_rules.h"
#include "services/upload_xml.h"

namespace documents {

namespace {

// The primary document's lines, the same in every product block.
void WriteDocument(upload_xml::Writer &xml, const WithdrawalReason &r, const WithdrawalParams &p)
{
    xml.Text(0, "primary_document_number", p.DocVivod);
    xml.Text(0, "primary_document_date", IsoDate(p.DateSpisan));
    const QString type = QString::fromLatin1(WithdrawalKindType(r, p.cbVidDoc));
    xml.Text(0, "primary_document_type", type);
    // Only the type OTHER says nothing about the document by itself, so the typed name goes along
    // with it.
    if (type == QLatin1String("OTHER"))
        xml.Text(0, "primary_document_custom_name", p.edNameDoc);
}

} // namespace

bool HasWithdrawalFile(const QString &reason)
{
    const WithdrawalReason *r = WithdrawalReasonOf(reason);
    // The order matters: a text outside the table has no row to read. "Фасовка" fails on its empty
    // value, EAS_TRADE on its country flag.
    return r && *r->value && !r->country;
}

QString WriteWithdrawalFile(const QString &path, const WithdrawalParams &p)
{
    const WithdrawalReason *r = WithdrawalReasonOf(p.cbPrichina);
    // Leaves before a writer for the path is created.
    if (!r || !HasWithdrawalFile(p.cbPrichina))
        return XmlNotSupported(p.cbPrichina);
    upload_xml::Writer xml(path);
    if (xml.Failed())
        return xml.Finish();
    xml.Declaration();
    xml.Start(0, "withdrawal", {{"version", QStringLiteral("8")}});
    xml.Text(0, "trade_participant_inn", p.INN_CZ);
    xml.Text(0, "withdrawal_type", QString::fromLatin1(r->value));
    xml.Text(0, "withdrawal_date", IsoDate(p.DateReceipt));
    // Both conditions are needed: PRODUCTION_USE may have a buyer, but does not set fileBuyer, so
    // its file gets no buyer_inn.
    if (r->fileBuyer && WithdrawalBuyerSent(*r, p.edPokINN))
        xml.Text(0, "buyer_inn", p.edPokINN);
    if (r->description == WithdrawalDescription::Contract)
        xml.Text(0, "state_contract_id", p.eOpisan);
    if (r->description == WithdrawalDescription::Other)
        xml.Text(0, "withdrawal_type_other", p.eOpisan);
    // A writer without a path collects the lines in memory, and their bytes are repeated in each
    // product. They stay empty when the reason has no fileDocuments.
    upload_xml::Writer documentLines;
    if (r->fileDocuments)
        WriteDocument(documentLines, *r, p);
    const QByteArray document = documentLines.Bytes();
    const QString fieldCost = PriceKopecks(p.edPriceWB);
    xml.Start(0, "products_list");
    // Without a table the product list is written empty.
    const int rows = p.sgKod ? p.sgKod->RowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        xml.Start(0, "product");
        // CDATA lets a code contain characters such as < and & without escaping.
        xml.Cdata(0, "cis", p.sgKod->Cells(kWithdrawalCodeColumn, row));
        if (r->fileCost)
            xml.Text(0, "cost", p.ckbTabPrice ? RowPriceKopecks(p, row) : fieldCost);
        xml.Lines(document);
        xml.End(0, "product");
    }
    xml.End(0, "products_list");
    xml.End(0, "withdrawal");
    return xml.Finish();
}

} // namespace documents
