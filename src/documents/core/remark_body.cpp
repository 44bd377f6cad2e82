/*
 * Builds one re-marking in two forms from the same RemarkParams: a JSON body and an indented XML
 * file. Both walk the code table row by row and take the old code, the TN VED and the permit
 * condition from the same helpers, so a change there reaches both forms. Member names and their
 * order differ between the two. No field is checked here, and sgKod must point to a table before
 * either build starts.
 */
#include "documents/core/remark_body.h"

#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "documents/core/remark_checks.h"
#include "services/document_rules.h"
#include "services/upload_xml.h"

#include <optional>

namespace documents {

namespace {

// Blanks before a child of the root, a product, what lies inside a product and the
// permit block's lines.
constexpr int kRemarkHeader = 4;
constexpr int kRemarkProduct = 8;
constexpr int kRemarkInProduct = 12;
constexpr int kPermit = 6;

// The old code of code-table row `row`; empty when it has none.
QString OldCode(const RemarkParams &p, int row)
{
    // A cell of blanks is no old code.
    return row < p.oldCodes.size() ? p.oldCodes[row].trimmed() : QString();
}

// With cbTnTab each row brings its own value from the code table, otherwise the page's single
// value is repeated for every row. Neither is trimmed here; for the typed one the page check asks
// for that through trimTnved.
QString Tnved(const RemarkParams &p, int row)
{
    return p.cbTnTab ? p.sgKod->Cells(kTnvedColumn, row) : p.edTnVedRemark;
}

// A ticked box with a blank number counts as no permit, so the whole block is left out instead of
// going out with an empty number.
bool HasPermit(const RemarkParams &p)
{
    return p.cbSertDoc && !p.edSgrRemark.trimmed().isEmpty();
}

} // namespace

QString RemarkPermitType(int index)
{
    switch (index) {
    case 0: return QStringLiteral("CONFORMITY_CERTIFICATE");
    case 1: return QStringLiteral("CONFORMITY_DECLARATION");
    case 2: return QStringLiteral("STATE_REGISTRATION_CERTIFICATE");
    default: return {};
    }
}

nlohmann::ordered_json RemarkJson(const RemarkParams &p)
{
    const std::string date = IsoDate(p.DateRemark).toStdString();
    // The permit belongs to the page, not to a row, so it is built once and copied into each
    // product.
    std::optional<nlohmann::ordered_json> permit;
    if (HasPermit(p)) {
        // The block keeps its own order: type, date, number.
        nlohmann::ordered_json doc;
        doc["certificate_type"] = RemarkPermitType(p.cbVidSert).toStdString();
        doc["certificate_date"] = IsoDate(p.dtpSgrRemark).toStdString();
        doc["certificate_number"] = p.edSgrRemark.toStdString();
        permit = nlohmann::ordered_json::array({doc});
    }
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (int r = 0; r < p.sgKod->RowCount(); ++r) {
        nlohmann::ordered_json product;
        // A row without an old code gets no member at all, not an empty one. With 3 rows and 2 old
        // codes, row 2 lies past the list and goes out with its new code only.
        if (const QString old = OldCode(p, r); !old.isEmpty())
            product["last_uin"] = old.toStdString();
        product["new_uin"] = p.sgKod->Cells(kCodeColumn, r).toStdString();
        product["remarking_date"] = date;
        if (permit)
            product["certificate_document_data"] = *permit;
        product["tnved_10"] = Tnved(p, r).toStdString();
        products.push_back(std::move(product));
    }
    nlohmann::ordered_json body;
    body["participant_inn"] = p.INN_CZ.toStdString();
    body["remarking_date"] = date;
    body["remarking_cause"] = RemarkCauseCode(p.cbReasonRemark).toStdString();
    body["products"] = std::move(products);
    return body;
}

QByteArray RemarkBody(const RemarkParams &p)
{
    return QByteArray::fromStdString(RemarkJson(p).dump());
}

QString WriteRemarkFile(const QString &path, const RemarkParams &p)
{
    upload_xml::Writer xml(path);
    // Finish supplies the returned text on this path too, so a writer that failed at once ends
    // here before any element is written.
    if (xml.Failed())
        return xml.Finish();
    const QString date = IsoDate(p.DateRemark);
    xml.Declaration();
    xml.Start(0, "remark", {{"version", QStringLiteral("7")}});
    xml.Text(kRemarkHeader, "trade_participant_inn", p.INN_CZ);
    xml.Text(kRemarkHeader, "remark_date", date);
    xml.Text(kRemarkHeader, "remark_cause", RemarkCauseCode(p.cbReasonRemark));
    xml.Start(kRemarkHeader, "products_list");
    const bool permit = HasPermit(p);
    for (int r = 0; r < p.sgKod->RowCount(); ++r) {
        xml.Start(kRemarkProduct, "product");
        if (const QString old = OldCode(p, r); !old.isEmpty())
            xml.Cdata(kRemarkInProduct, "last_ki", old);
        // A marking code may contain characters such as < or &, which CDATA lets stand unescaped.
        xml.Cdata(kRemarkInProduct, "new_ki", p.sgKod->Cells(kCodeColumn, r));
        xml.Text(kRemarkInProduct, "tnved_code_10", Tnved(p, r));
        xml.Text(kRemarkInProduct, "remark_date", date);
        if (permit) {
            xml.Start(kPermit, "certificate_document_data");
            // Unlike the JSON block, the fields sit in an inner "product" element, and the number
            // comes before the date.
            xml.Start(kPermit, "product");
            xml.Text(kPermit, "certificate_type", RemarkPermitType(p.cbVidSert));
            xml.Text(kPermit, "certificate_number", p.edSgrRemark);
            xml.Text(kPermit, "certificate_date", IsoDate(p.dtpSgrRemark));
            xml.End(kPermit, "product");
            xml.End(kPermit, "certificate_document_data");
        }
        xml.End(kRemarkProduct, "product");
    }
    xml.End(kRemarkHeader, "products_list");
    xml.End(0, "remark");
    return xml.Finish();
}

} // namespace documents
