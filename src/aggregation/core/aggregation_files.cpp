/*
 * Writes four kinds of packaging document as XML through upload_xml::Writer. Each public writer
 * hands WriteFile a lambda with the body of its document, and WriteFile surrounds it with opening
 * the file, the declaration and finishing. The number given to each element is its indent in
 * blanks, and every Start needs its End in reverse order. The result of Finish is passed back
 * unchanged as the message for the user. Codes are written in the order given, without trimming or
 * removing duplicates.
 */
#include "aggregation/core/aggregation_files.h"

#include "aggregation/core/aggregation_texts.h"
#include "core/product_groups.h"
#include "services/upload_xml.h"

#include <functional>

namespace aggregation {

namespace {

// Writes the declaration and what `lines` adds, and puts the file in place.
QString WriteFile(const QString &path, const std::function<void(upload_xml::Writer &)> &lines)
{
    upload_xml::Writer xml(path);
    // When the file could not be opened the body is not run, and Finish supplies the message.
    if (xml.Failed())
        return xml.Finish();
    xml.Declaration();
    // The body runs before this function returns, which is why the callers' lambdas may capture
    // params by reference.
    lines(xml);
    return xml.Finish();
}

// The codes, each in a packing_product of product_list, with the blanks of the three levels.
void ProductList(upload_xml::Writer &xml, const int (&blanks)[3], QByteArrayView element, const QStringList &codes)
{
    // For blanks {0, 4, 6} the list stands at 0, each packing_product at 4 and the code at 6.
    // Without codes an empty product_list is still written.
    xml.Start(blanks[0], "product_list");
    for (const QString &code : codes) {
        xml.Start(blanks[1], "packing_product");
        xml.Cdata(blanks[2], element, code);
        xml.End(blanks[1], "packing_product");
    }
    xml.End(blanks[0], "product_list");
}

} // namespace

// The writers below do not consult this, so a caller has to ask before it writes.
QString AggregationFilesRefusal(const QString &productGroup)
{
    return GroupRulesOf(productGroup).noAggregationFiles ? XmlRefusedForGroup(productGroup) : QString();
}

QString WriteUnitPackFile(const QString &path, const UnitPackFileParams &params)
{
    return WriteFile(path, [&params](upload_xml::Writer &xml) {
        xml.Start(0, "unit_pack");
        xml.Start(3, "Document");
        xml.Start(6, "organisation");
        xml.Start(9, "id_info");
        xml.Empty(12, "LP_info", {{"LP_TIN", params.INN_CZ}});
        xml.End(9, "id_info");
        xml.End(6, "organisation");
        // Each package gets a pack_content of its own, with pack_code ahead of its members; a
        // package without members keeps only the code.
        for (const FilePackage &package : params.packages) {
            xml.Start(6, "pack_content");
            xml.Cdata(9, "pack_code", package.code);
            for (const QString &member : package.members)
                xml.Cdata(9, "cis", member);
            xml.End(6, "pack_content");
        }
        xml.End(3, "Document");
        xml.End(0, "unit_pack");
    });
}

QString WriteReaggregationFile(const QString &path, const ReaggregationFileParams &params)
{
    return WriteFile(path, [&params](upload_xml::Writer &xml) {
        xml.Start(0, "reaggregation", {{"action_id", QStringLiteral("32")}, {"version", QStringLiteral("2")}});
        xml.Text(0, "trade_participant_inn", params.INN_CZ);
        // The direction of the change is carried by this element alone; the codes are laid out the
        // same for both.
        xml.Text(0, "reaggregation_type", params.removing ? QStringLiteral("REMOVING") : QStringLiteral("ADDING"));
        xml.Text(0, "reaggregating_kitu", params.cbATK);
        ProductList(xml, {0, 4, 6}, "kit", params.codes);
        xml.End(0, "reaggregation");
    });
}

QString WriteDisaggregationFile(const QString &path, const DisaggregationFileParams &params)
{
    return WriteFile(path, [&params](upload_xml::Writer &xml) {
        xml.Start(0, "disaggregation", {{"action_id", QStringLiteral("31")}, {"version", QStringLiteral("2")}});
        xml.Text(0, "trade_participant_inn", params.INN_CZ);
        xml.Start(0, "packings_list");
        // Both branches below share this element and differ only in how the code is written: Cdata
        // for table codes, Text for cbATK.
        const auto packing = [&xml](const QString &code, bool cdata) {
            xml.Start(2, "packing");
            if (cdata)
                xml.Cdata(4, "kitu", code);
            else
                xml.Text(4, "kitu", code);
            xml.End(2, "packing");
        };
        // Just one source is used: with cbKillAll cbATK is ignored, and an empty codes list leaves
        // packings_list empty; otherwise codes is ignored and there is exactly one packing.
        if (params.cbKillAll)
            for (const QString &code : params.codes)
                packing(code, true);
        else
            packing(params.cbATK, false);
        xml.End(0, "packings_list");
        xml.End(0, "disaggregation");
    });
}

QString WriteAtkFile(const QString &path, const AtkFileParams &params)
{
    return WriteFile(path, [&params](upload_xml::Writer &xml) {
        xml.Start(0, "atk_aggregation", {{"version", QStringLiteral("1")}});
        xml.Text(4, "trade_participant_inn", params.INN_CZ);
        // The list is nested one level under the root here, so its blanks start at 4, where the
        // reaggregation file starts at 0.
        ProductList(xml, {4, 8, 12}, "ki", params.codes);
        xml.End(0, "atk_aggregation");
    });
}

} // namespace aggregation
