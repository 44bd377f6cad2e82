/*
 * Turns the introduction page's fields and a range of code-table rows into the JSON body of one of
 * seven document kinds. The kKinds table ties each kind to its list text, document type and
 * builder; IntroductionBody goes through IntroductionJson to the builder found there and
 * serialises the result. A builder writes the document's own members and leaves the product list
 * to Products, passing a callback that adds what its kind needs to each product. IntroductionParts
 * supplies the row ranges, one per document. The JSON type keeps insertion order, so the order of
 * the assignments is the order in the output.
 */
#include "documents/core/introduction_body.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"
#include "services/document_rules.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace documents {

namespace {

using Json = nlohmann::ordered_json;

// The text is held by address, so the table uses the same strings as the page's kind list and no
// copy can drift from them.
struct KindRow {
    const QString *text;
    const char *documentType;
    Json (*build)(const IntroductionParams &, int, int);
};

// In the order of IntroductionKind.
const KindRow kKinds[] = {
    {&kKindRussia, "LP_INTRODUCE_GOODS", IntroduceGoodsJson},
    {&kKindContract, "LK_CONTRACT_COMMISSIONING", ContractCommissioningJson},
    {&kKindPersons, "LK_INDI_COMMISSIONING", IndiCommissioningJson},
    {&kKindCrossborder, "CROSSBORDER", CrossborderJson},
    {&kKindFts, "LP_FTS_INTRODUCE", FtsIntroduceJson},
    {&kKindLeftovers, "LP_INTRODUCE_OST", IntroduceOstJson},
    {&kKindImport, "LP_GOODS_IMPORT", GoodsImportJson},
};

// The enum value is the index into kKinds, so enum and table must keep the same order. A value out
// of range is pulled to the nearest end: -1 gives row 0, 9 gives row 6.
const KindRow &RowOf(IntroductionKind kind)
{
    return kKinds[std::clamp(int(kind), 0, int(std::size(kKinds)) - 1)];
}

// The result is an array holding a single object, even though there is just one permit. Number and
// date are written as passed; callers decide beforehand whether there is a permit at all.
Json PermitBlock(const QString &kind, const QString &number, const QString &isoDate)
{
    Json document = Json::object();
    document["certificate_type"] = Utf8(PermitDocTypeCode(kind));
    document["certificate_number"] = Utf8(number);
    document["certificate_date"] = Utf8(isoDate);
    return Json::array({std::move(document)});
}

// The rows of a body and what each product takes from the page and its row.
class Products
{
public:
    // Keeps a reference to p, so p and its table must outlive this object. The product key rule
    // follows p.kind, not the builder that was called, so a builder called directly needs p.kind
    // set to its own kind.
    Products(const IntroductionParams &p, int firstRow, int lastRow, bool withPermits) : m_p(p)
    {
        if (p.sgKod) {
            // Cuts the range to the table: for 5 rows, -2 .. 9 becomes 0 .. 4. Without a table the
            // range stays 0 .. -1, which List treats as empty before it touches the table.
            m_first = std::max(firstRow, 0);
            m_last = std::min(lastRow, p.sgKod->RowCount() - 1);
        }
        // List dereferences this pointer, so a document type added to kKinds needs a product key
        // rule as well.
        m_rule = ProductKeyRuleOf(RowOf(p.kind).documentType);
        m_withPermits = withPermits;
        // The typed permit is the same for every row, so it is built once here. Without a number
        // it stays null and no product gets the block.
        if (withPermits && !p.sbSertGS && !TrimControls(p.edSertSootv).isEmpty())
            m_typedPermit = PermitBlock(p.cbSertSootv, p.edSertSootv, IsoDate(p.DateSertSootv));
    }

    // The product list: per row the code under its key, then what `fill` adds.
    template <class Fill>
    Json List(Fill fill) const
    {
        // Starting from an array makes an empty range come out as [] and not as null.
        Json list = Json::array();
        if (m_last < m_first)
            return list;
        list.get_ref<Json::array_t &>().reserve(size_t(m_last - m_first + 1));
        for (int row = m_first; row <= m_last; ++row) {
            const QString code = m_p.sgKod->Cells(kCodeColumn, row);
            Json product = Json::object();
            // The member name depends on the document type's rule and on the length of the code,
            // so rows of one document can use different keys. The code is written before fill runs
            // and thus stands first in the product.
            product[std::string(ProductKey(*m_rule, code.size()))] = Utf8(code);
            fill(product, row);
            list.push_back(std::move(product));
        }
        return list;
    }

    // The row's TN VED: its column 16 or the typed one.
    QString Tnved(int row) const { return m_p.cbTnvedGS ? m_p.sgKod->Cells(kTnvedColumn, row) : m_p.edTnVED; }

    // The permit-document block, where the row or the page has one.
    void AddPermit(Json &product, int row) const
    {
        if (!m_withPermits)
            return;
        // With typed permits the table's permit columns are not read.
        if (!m_p.sbSertGS) {
            if (!m_typedPermit.is_null())
                product["certificate_document_data"] = m_typedPermit;
            return;
        }
        const QString kind = TrimControls(m_p.sgKod->Cells(kPermitKindColumn, row));
        const QString number = m_p.sgKod->Cells(kPermitNumberColumn, row);
        // A row without a kind or number, or with a refusal letter, simply gets no block; the
        // product itself stays in the list. The number is trimmed only for this test and goes out
        // as the table holds it.
        if (kind.isEmpty() || kind == kRefusalLetter || TrimControls(number).isEmpty())
            return;
        product["certificate_document_data"] =
            PermitBlock(kind, number, CardDateIso(m_p.sgKod->Cells(kPermitDateColumn, row)));
    }

private:
    const IntroductionParams &m_p;
    const ProductKeyRule *m_rule = nullptr;
    int m_first = 0;
    // Last before first marks an empty range.
    int m_last = -1;
    bool m_withPermits = false;
    Json m_typedPermit; // null: none
};

} // namespace

QString IntroductionDocType(IntroductionKind kind)
{
    return QString::fromLatin1(RowOf(kind).documentType);
}

// The text must match exactly, including case and blanks. On false, kind keeps the value the
// caller gave it.
bool IntroductionKindOfText(const QString &text, IntroductionKind &kind)
{
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (text == *kKinds[i].text) {
            kind = IntroductionKind(i);
            return true;
        }
    return false;
}

std::vector<RowRange> IntroductionParts(const IntroductionParams &p)
{
    const int rows = p.sgKod ? p.sgKod->RowCount() : 0;
    // The split applies to leftovers alone; a ticked cbSplitFile is ignored for the other kinds.
    if (p.kind == IntroductionKind::IntroduceOst && p.cbSplitFile)
        return CutIntoParts(rows, p.edSplitFile);
    // A part as large as the table puts all rows into one document.
    return CutIntoParts(rows, rows);
}

Json IntroduceGoodsJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, true);
    const std::string inn = Utf8(p.INN_CZ);
    const std::string date = Utf8(IsoDate(p.DateVvod));
    Json body = Json::object();
    body["participant_inn"] = Utf8(TrimControls(p.INN_CZ));
    body["production_date"] = date;
    body["producer_inn"] = inn;
    // Own production: the participant is both producer and owner, so one INN fills both members.
    body["owner_inn"] = inn;
    body["production_type"] = "OWN_PRODUCTION";
    body["products"] = products.List([&](Json &product, int row) {
        product["production_date"] = date;
        product["tnved_code"] = Utf8(TrimControls(products.Tnved(row)));
        products.AddPermit(product, row);
    });
    return body;
}

Json ContractCommissioningJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, true);
    const bool byOwner = p.cbHu == 1; // "Собственник" introduces: the other party produced
    const std::string date = Utf8(IsoDate(p.DateVvod));
    Json body = Json::object();
    // The participant takes the side chosen in cbHu and edHu fills the other. With cbHu 1, INN_CZ
    // is the owner and edHu the producer; any other value swaps them.
    body["producer_inn"] = Utf8(byOwner ? p.edHu : p.INN_CZ);
    body["owner_inn"] = Utf8(byOwner ? p.INN_CZ : p.edHu);
    body["production_date"] = date;
    body["production_order"] = "CONTRACT_PRODUCTION";
    body["products_list"] = products.List([&](Json &product, int row) {
        product["production_date"] = date;
        product["tnved_code"] = Utf8(products.Tnved(row));
        products.AddPermit(product, row);
    });
    return body;
}

Json IndiCommissioningJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, false);
    // Taken once, so the document and all its products carry the same time stamp.
    const std::string received = Utf8(UtcTimeStampOn(p.DateVvod));
    const bool named = !TrimControls(p.edNameTovar).isEmpty();
    const std::string name = Utf8(p.edNameTovar);
    Json body = Json::object();
    body["participant_inn"] = Utf8(p.INN_CZ);
    body["product_receiving_date"] = received;
    body["products_list"] = products.List([&](Json &product, int) {
        product["product_receiving_date"] = received;
        // A name of nothing but trimmed characters leaves the member out; otherwise it is sent as
        // typed.
        if (named)
            product["productName"] = name;
    });
    return body;
}

Json CrossborderJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, true);
    Json body = Json::object();
    body["trade_participant_inn"] = Utf8(p.INN_CZ);
    body["sender_tax_number"] = Utf8(p.eExportInn);
    body["exporter_name"] = Utf8(p.eNameInn);
    body["country_oksm"] = Utf8(EaeuCountryCode(p.cbTrans));
    body["import_date"] = Utf8(IsoDate(p.DateVvod));
    body["primary_document_number"] = Utf8(p.edPDNamber);
    body["primary_document_date"] = Utf8(IsoDate(p.PDDate));
    body["products_list"] = products.List([&](Json &product, int row) {
        product["tnved_code"] = Utf8(products.Tnved(row));
        products.AddPermit(product, row);
    });
    return body;
}

Json FtsIntroduceJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, false);
    Json body = Json::object();
    body["trade_participant_inn"] = Utf8(p.INN_CZ);
    body["declaration_number"] = Utf8(p.edFTS);
    body["declaration_date"] = Utf8(IsoDate(p.dtFTS));
    // Products carry nothing but their code here, hence the empty callback.
    body["products_list"] = products.List([](Json &, int) {});
    return body;
}

Json GoodsImportJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, true);
    Json body = Json::object();
    body["participant_inn"] = Utf8(p.INN_CZ);
    body["declaration_number"] = Utf8(p.edFTS);
    body["declaration_date"] = Utf8(IsoDate(p.dtFTS));
    body["customs_code"] = Utf8(p.edKodTo);
    // Keeps the code in front of the item's text: "10: ..." gives "10".
    body["decision_code"] = Utf8(p.cbReshTamog.left(2));
    body["products"] = products.List([&](Json &product, int row) {
        const QString tnved = products.Tnved(row);
        // A TN VED of any other length is left out of the product instead of being sent.
        if (tnved.size() == 10)
            product["tnved_code"] = Utf8(tnved);
        products.AddPermit(product, row);
    });
    return body;
}

Json IntroduceOstJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    const Products products(p, firstRow, lastRow, p.cbAddRD);
    // The leading three characters are the country code: "112: ..." gives "112".
    const QString country = TrimControls(p.ACcbCountry).left(3);
    const QString declaration = TrimControls(p.edCustom);
    const std::string countryCode = Utf8(country);
    const std::string declarationNumber = Utf8(declaration);
    const std::string declarationDate = Utf8(IsoDate(p.dtCustom));
    Json body = Json::object();
    body["products_list"] = products.List([&](Json &product, int row) {
        // Without cbAddRD a product holds only its code; country, declaration and permit are
        // dropped even if filled in.
        if (!p.cbAddRD)
            return;
        if (!country.isEmpty())
            product["country"] = countryCode;
        if (!declaration.isEmpty()) {
            product["declaration_number"] = declarationNumber;
            product["declaration_date"] = declarationDate;
        }
        products.AddPermit(product, row);
    });
    // Assigned after the list, so the INN follows the products in the output.
    body["trade_participant_inn"] = Utf8(p.INN_CZ);
    return body;
}

Json IntroductionJson(const IntroductionParams &p, int firstRow, int lastRow)
{
    return RowOf(p.kind).build(p, firstRow, lastRow);
}

QByteArray IntroductionBody(const IntroductionParams &p, int firstRow, int lastRow)
{
    // A lone surrogate in a typed text must not stop the body: it goes as U+FFFD.
    return QByteArray::fromStdString(
        IntroductionJson(p, firstRow, lastRow).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace documents
