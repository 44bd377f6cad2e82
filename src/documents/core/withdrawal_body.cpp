/*
 * Builds the JSON body of a withdrawal document from the page's fields. WithdrawalJson looks up
 * the record of the chosen reason, and its flags decide which members AddReasonMembers writes and
 * whether products carry a price. WithdrawalProducts takes the goods from one of three sources,
 * and WithdrawalBody turns the whole into bytes. The JSON type keeps insertion order, so the order
 * of the assignments is the order of members in the text.
 */
#include "documents/core/withdrawal_body.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/withdrawal_reasons.h"
#include "services/document_rules.h"

#include <string>

namespace documents {

namespace {

using Json = nlohmann::ordered_json;

void AddDocument(Json &body, const WithdrawalReason &r, const WithdrawalParams &p)
{
    body["document_date"] = Utf8(IsoDate(p.DateSpisan));
    body["document_number"] = Utf8(p.DocVivod);
    const std::string type = WithdrawalKindType(r, p.cbVidDoc);
    body["document_type"] = type;
    // The typed name is sent only with the type "OTHER"; other types leave the member out.
    if (type == "OTHER")
        body["primary_document_custom_name"] = Utf8(p.edNameDoc);
}

void AddReasonMembers(Json &body, const WithdrawalReason &r, const WithdrawalParams &p)
{
    if (r.country) {
        body["destination_country_code"] = Utf8(EaeuCountryCode(p.cbOKSM));
        body["importer_id"] = Utf8(p.edINNexp);
    }
    if (r.placeInBody) {
        const QString fias = TrimControls(p.acbFiasReceipt);
        const QString kpp = TrimControls(p.acbKppReceipt);
        if (!fias.isEmpty())
            body["fias_id"] = Utf8(fias);
        // A person has no KPP.
        if (TrimControls(p.INN_CZ).size() == 10 && !kpp.isEmpty())
            body["kpp"] = Utf8(kpp);
    }
    // One field, eOpisan, serves two members: the reason's description kind selects the contract
    // number or the free text, and for other kinds the text is not sent.
    if (r.description == WithdrawalDescription::Contract)
        body["state_contract_id"] = Utf8(p.eOpisan);
    if (r.description == WithdrawalDescription::Other)
        body["withdrawal_type_other"] = Utf8(p.eOpisan);
    if (WithdrawalBuyerSent(r, p.edPokINN))
        body["buyer_inn"] = Utf8(p.edPokINN);
    if (r.documents)
        AddDocument(body, r, p);
}

// The sources are tried in a fixed order: the marketplace's single code, the volume-sort lines,
// then the code table. The first that applies is the only one used.
Json WithdrawalProducts(const WithdrawalReason &r, const WithdrawalParams &p)
{
    Json list = Json::array();
    if (p.marketplace) {
        Json product = Json::object();
        product["cis"] = Utf8(p.edCisWB);
        product["product_cost"] = Utf8(PriceKopecks(p.edPriceWB));
        list.push_back(std::move(product));
        return list;
    }
    if (p.cboxOSU) {
        // Volume-sort lines carry a price only if the reason has a buyer and a buyer INN was
        // typed; all lines then share the same price.
        const bool cost = r.buyer != WithdrawalBuyer::None && !TrimControls(p.edPokINN).isEmpty();
        const std::string price = cost ? Utf8(PriceKopecks(p.edPriceWB)) : std::string();
        for (const GtinQuantity &row : p.osuRows) {
            if (TrimControls(row.quantity).isEmpty())
                continue;
            Json product = Json::object();
            product["gtin"] = Utf8(row.gtin);
            product["gtin_quantity"] = Utf8(row.quantity);
            if (cost)
                product["product_cost"] = price;
            list.push_back(std::move(product));
        }
        return list;
    }
    // Without a table the member "products" is still written, as an empty array.
    if (!p.sgKod)
        return list;
    const int rows = p.sgKod->RowCount();
    list.get_ref<Json::array_t &>().reserve(size_t(rows));
    // Converted once because it is the same for every row; left empty when the reason needs no
    // price or each row brings its own.
    const std::string fieldPrice = r.price && !p.ckbTabPrice ? Utf8(PriceKopecks(p.edPriceWB)) : std::string();
    for (int row = 0; row < rows; ++row) {
        Json product = Json::object();
        product["cis"] = Utf8(p.sgKod->Cells(kWithdrawalCodeColumn, row));
        if (r.price)
            product["product_cost"] = p.ckbTabPrice ? Utf8(RowPriceKopecks(p, row)) : fieldPrice;
        list.push_back(std::move(product));
    }
    return list;
}

} // namespace

QString WithdrawalDocType(const WithdrawalParams &p)
{
    return p.cboxOSU ? QStringLiteral("LK_GTIN_RECEIPT") : QStringLiteral("LK_RECEIPT");
}

// Falls back to "0" when the conversion yields nothing, so a price member is never an empty text.
QString PriceKopecks(const QString &price)
{
    const QString kopecks = Kopecks(price);
    return kopecks.isEmpty() ? QStringLiteral("0") : kopecks;
}

QString RowPriceKopecks(const WithdrawalParams &p, int row)
{
    if (p.ckbTabPrice && p.sgKod)
        return PriceKopecks(p.sgKod->Cells(p.cbPriceKol, row));
    return PriceKopecks(p.edPriceWB);
}

Json WithdrawalJson(const WithdrawalParams &p)
{
    static const WithdrawalReason kNone{};
    const WithdrawalReason *found = WithdrawalReasonOf(p.cbPrichina);
    // An unknown reason is replaced by a default record, so the code below can read its fields
    // without a null test.
    const WithdrawalReason &r = found ? *found : kNone;
    Json body = Json::object();
    body["inn"] = Utf8(TrimControls(p.INN_CZ));
    // The value may be a null pointer, from which no JSON string can be made, so it becomes an
    // empty text.
    body["action"] = r.value ? r.value : "";
    body["action_date"] = Utf8(IsoDate(p.DateReceipt));
    AddReasonMembers(body, r, p);
    body["products"] = WithdrawalProducts(r, p);
    return body;
}

QByteArray WithdrawalBody(const WithdrawalParams &p)
{
    // dump() without an indent writes no blanks between tokens, and it throws if a string is not
    // valid UTF-8. The byte array below makes its own copy, so the local text may go.
    const std::string text = WithdrawalJson(p).dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace documents
