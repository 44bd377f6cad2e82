/*
 * Turns the rows of the code table and the values of the page into the XML file of one
 * introduction kind. IntroductionFileRows copies the table into plain rows, which the caller hands
 * back in params.rows, and WriteIntroductionFile then needs no table. It picks the root element by
 * kind, writes the header elements of that kind, lets WriteProducts add one product per row, and
 * closes the root. Permit documents come either from the typed fields or from the row, and both
 * ways end in the same Permit value, so the product writer doesn't care which was used.
 */
#include "documents/core/introduction_xml.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_body.h"
#include "platform/clock.h"
#include "services/document_rules.h"
#include "services/upload_xml.h"

#include <optional>

namespace documents {

namespace {

// Blanks before a child of the root, a product, and what lies inside a product.
constexpr int kHeader = 2;
constexpr int kProduct = 4;
constexpr int kInProduct = 6;

// Both the filling of empty dates in IntroductionFileRows and the writing in CardPermit ask this,
// so a date is put into the table just for rows whose permit can reach the file. A kind or number
// made only of what TrimControls removes counts as missing.
bool HasCardPermit(const IntroductionFileRow &row)
{
    const QString kind = TrimControls(row.permitKind);
    return !kind.isEmpty() && kind != kRefusalLetter && !TrimControls(row.permitNumber).isEmpty();
}

// The cards give "dd.mm.yyyy"; a date filled in here is "yyyy-mm-dd".
std::optional<QDate> ReadPermitDate(const QString &text)
{
    const QString trimmed = TrimControls(text);
    // The second form is needed because IntroductionFileRows puts today's date into the row as
    // "yyyy-mm-dd". "05.03.2024" is read by the first form; "2024-03-05" fails there and is read
    // by the second.
    for (const char *format : {"dd.MM.yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(trimmed, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

// A permit document as the file writes it.
struct Permit {
    QString type; // the national system's code of the kind
    QString number;
    QString date; // "yyyy-mm-dd"
};

// The number alone decides whether there is a typed permit: with an empty one the kind and the
// date are ignored.
std::optional<Permit> TypedPermit(const IntroductionFileParams &params)
{
    const QString number = TrimControls(params.edSertSootv);
    if (number.isEmpty())
        return std::nullopt;
    return Permit{PermitDocTypeCode(params.cbSertSootv), number, IsoDate(params.DateSertSootv)};
}

std::optional<Permit> CardPermit(const IntroductionFileRow &row)
{
    if (!HasCardPermit(row))
        return std::nullopt;
    // An empty date is today's (the table gets it when the rows are taken).
    const std::optional<QDate> date =
        TrimControls(row.permitDate).isEmpty() ? std::optional<QDate>(Today()) : ReadPermitDate(row.permitDate);
    // A date in neither form drops the whole permit: the product is written without its
    // certificate block rather than with an empty date.
    if (!date)
        return std::nullopt;
    return Permit{PermitDocTypeCode(TrimControls(row.permitKind)), TrimControls(row.permitNumber), IsoDate(*date)};
}

// An SSCC, with or without its "00", is a package code.
bool IsSscc(const QString &code)
{
    // Only the length is looked at: 18 characters, or 20 with the leading "00".
    return code.size() == 18 || code.size() == 20;
}

// What follows the code in a product.
void WriteProductTail(upload_xml::Writer &xml, const IntroductionFileParams &params, const QString &tnved,
                      const std::optional<Permit> &permit)
{
    // The receipt date is written as "dd.mm.yyyy" here and in the header, unlike the other dates
    // of the file.
    if (params.cbVvodVid == kKindPersons)
        xml.Text(kInProduct, "product_receiving_date", params.DateVvod.toString(QStringLiteral("dd.MM.yyyy")));
    // Goods from persons end here with the receipt date alone, and the FTS import gets nothing
    // after the code: TN VED and permit belong to the two production kinds.
    if (params.cbVvodVid != kKindRussia && params.cbVvodVid != kKindContract)
        return;
    xml.Text(kInProduct, "production_date", IsoDate(params.DateVvod));
    xml.Text(kInProduct, "tnved_code", tnved);
    if (!permit)
        return;
    // Both levels use the same indent, so the nesting rests on the order of the Start and End
    // calls alone: the inner "product" has to be closed first.
    xml.Start(kInProduct, "certificate_document_data");
    xml.Start(kInProduct, "product");
    xml.Text(kInProduct, "certificate_type", permit->type);
    xml.Text(kInProduct, "certificate_number", permit->number);
    xml.Text(kInProduct, "certificate_date", permit->date);
    xml.End(kInProduct, "product");
    xml.End(kInProduct, "certificate_document_data");
}

void WriteProducts(upload_xml::Writer &xml, const IntroductionFileParams &params)
{
    // This name holds for codes that aren't an SSCC; a code of SSCC length is written as "kitu" in
    // every kind.
    const QByteArrayView codeElement = params.cbVvodVid == kKindPersons ? "kit" : "ki";
    const QString typedTnved = TrimControls(params.edTnVED);
    const std::optional<Permit> typedPermit = TypedPermit(params);
    // Unless a column of the row changes them, the lines after the code are the same in every
    // product: made once, a million products are written as fast as the disk takes them.
    const bool perRow = params.cbTnvedGS || params.sbSertGS;
    // Has no path: its bytes are taken back below and repeated in each product. It stays empty
    // when the tail is made per row.
    upload_xml::Writer fixedTail;
    if (!perRow)
        WriteProductTail(fixedTail, params, typedTnved, typedPermit);
    const QByteArray tail = fixedTail.Bytes();
    xml.Start(kHeader, "products_list");
    for (const IntroductionFileRow &row : params.rows) {
        xml.Start(kProduct, "product");
        xml.Cdata(kInProduct, IsSscc(row.code) ? "kitu" : codeElement, row.code);
        // The two flags work apart: with only cbTnvedGS set, each product has the TN VED of its
        // row and the typed permit.
        if (perRow)
            WriteProductTail(xml, params, params.cbTnvedGS ? row.tnved : typedTnved,
                             params.sbSertGS ? CardPermit(row) : typedPermit);
        else
            xml.Lines(tail);
        xml.End(kProduct, "product");
    }
    xml.End(kHeader, "products_list");
}

// The root element of the kind's file; empty for a kind without one.
QByteArrayView RootName(const QString &kind)
{
    if (kind == kKindRussia)
        return "introduce_rf";
    if (kind == kKindContract)
        return "introduce_contract";
    if (kind == kKindPersons)
        return "vvod_individuals";
    if (kind == kKindFts)
        return "introduce_import_fts";
    return {};
}

} // namespace

// Asks the same list that WriteIntroductionFile starts from, so the two can't disagree about a
// kind.
bool HasIntroductionFile(const QString &kind)
{
    return !RootName(kind).isEmpty();
}

std::vector<IntroductionFileRow> IntroductionFileRows(StringTable &table, bool permitFromCards)
{
    std::vector<IntroductionFileRow> rows(size_t(table.RowCount()));
    // Taken once before the loop, so rows filled in one call share a date even if midnight passes
    // meanwhile.
    const QString today = IsoDate(Today());
    for (int r = 0; r < table.RowCount(); ++r) {
        IntroductionFileRow &row = rows[size_t(r)];
        row.code = table.Cells(kCodeColumn, r);
        row.tnved = table.Cells(kTnvedColumn, r);
        // Without permits from the cards, the permit columns are neither read nor changed, and
        // those fields of the row stay empty.
        if (!permitFromCards)
            continue;
        row.permitKind = table.Cells(kPermitKindColumn, r);
        row.permitNumber = table.Cells(kPermitNumberColumn, r);
        row.permitDate = table.Cells(kPermitDateColumn, r);
        if (HasCardPermit(row) && TrimControls(row.permitDate).isEmpty()) {
            row.permitDate = today;
            table.SetCells(kPermitDateColumn, r, today);
        }
    }
    return rows;
}

QString WriteIntroductionFile(const QString &path, const IntroductionFileParams &params)
{
    const QString &kind = params.cbVvodVid;
    const QByteArrayView root = RootName(kind);
    // Checked before a writer is made for the path, so an unsupported kind leaves the path alone.
    if (root.isEmpty())
        return XmlNotSupported(kind);
    upload_xml::Writer xml(path);
    if (xml.Failed())
        return xml.Finish();
    const QString inn = params.INN_CZ;
    xml.Declaration();
    if (kind == kKindRussia) {
        xml.Start(0, root, {{"version", QStringLiteral("9")}});
        // For own production the participant is also the producer and the owner, hence one INN
        // three times.
        xml.Text(kHeader, "trade_participant_inn", inn);
        xml.Text(kHeader, "producer_inn", inn);
        xml.Text(kHeader, "owner_inn", inn);
        xml.Text(kHeader, "production_date", IsoDate(params.DateVvod));
        xml.Text(kHeader, "production_order", QStringLiteral("OWN_PRODUCTION"));
    } else if (kind == kKindContract) {
        // The participant is the producer or the owner; edHu is the other party.
        const bool producer = params.cbHu == 0;
        xml.Start(0, root, {{"version", QStringLiteral("7")}});
        xml.Text(kHeader, "producer_inn", producer ? inn : params.edHu);
        xml.Text(kHeader, "owner_inn", producer ? params.edHu : inn);
        xml.Text(kHeader, "production_date", IsoDate(params.DateVvod));
        xml.Text(kHeader, "production_order", QStringLiteral("CONTRACT_PRODUCTION"));
    } else if (kind == kKindPersons) {
        xml.Start(0, root, {{"action_id", QStringLiteral("5.3")}, {"version", QStringLiteral("3")}});
        xml.Text(kHeader, "trade_participant_inn", inn);
        xml.Text(kHeader, "product_receiving_date", params.DateVvod.toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        // RootName has already turned away other kinds, so this branch is the FTS import. A kind
        // added to RootName needs its own branch above, or it would get this header.
        xml.Start(0, root, {{"version", QStringLiteral("3")}});
        xml.Text(kHeader, "trade_participant_inn", inn);
        xml.Text(kHeader, "declaration_number", params.edFTS);
        xml.Text(kHeader, "declaration_date", IsoDate(params.dtFTS));
    }
    WriteProducts(xml, params);
    xml.End(0, root);
    return xml.Finish();
}

} // namespace documents
