/*
 * Checks the JSON body and the document type produced from the fields of the withdrawal page. A
 * test takes a filled set of parameters from Page() for one reason, changes some fields and passes
 * it to WithdrawalBody. The result is compared byte by byte where exact text matters, or parsed
 * where member names, their order or single values matter. The reason decides which members
 * appear, while the volume-sort and marketplace switches replace the list of codes with another
 * source of products. Tests share constants and helpers but no changing state.
 */
#include "documents/core/withdrawal_body.h"
#include "documents/withdrawal_golden.h"
#include "support/test_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using documents::GtinQuantity;
using documents::WithdrawalParams;
using namespace withdrawal_golden;

namespace {

// Uses ordered_json because plain json sorts members by name and would hide a wrong order. Text
// that is not valid JSON makes parse throw, which fails the test.
nlohmann::ordered_json Parsed(const WithdrawalParams &p)
{
    return nlohmann::ordered_json::parse(documents::WithdrawalBody(p).toStdString());
}

// Gives the top-level names in document order. Members inside "products" are not included.
std::vector<std::string> MemberNames(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

using Keys_ = std::vector<std::string>;

} // namespace

TEST(WithdrawalBody, RetailOfTwoCodesAtTwelveFiftyIsGolden)
{
    // Two codes in the table show that the golden text holds a separate product for each of them.
    const StringTable table = WithdrawalCodeTable({U(kCode1), U(kCode2)});
    WithdrawalParams p = Page(U("Розничная реализация"), table);
    p.cbVidDoc = U("Кассовый чек");
    EXPECT_EQ(documents::WithdrawalBody(p), kRetailBody);
    EXPECT_EQ(documents::WithdrawalDocType(p), QStringLiteral("LK_RECEIPT"));
}

// The members of each reason, in the document's order, before "products".
TEST(WithdrawalBody, MembersOfEachReasonInOrder)
{
    // One code is enough here, because the price is checked on the first product only.
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    const Keys_ head{"inn", "action", "action_date"};
    const Keys_ document{"document_date", "document_number", "document_type"};
    // The kind "Прочее" adds the typed document name to the usual date, number and type.
    const Keys_ other{"document_date", "document_number", "document_type", "primary_document_custom_name"};
    struct Case {
        const char *reason;
        const char *kind;
        Keys_ members;
        const char *type; // document_type, nullptr: none
        // Whether the product is expected to carry product_cost. It depends on the reason: a
        // retail sale has it, a loss does not.
        bool cost;
    };
    // The kind chosen on the page maps to a fixed document_type: "Товарный чек" gives
    // SALES_RECEIPT, for example. Reasons listed with nullptr send no document members at all,
    // even where a kind is set.
    const Case cases[] = {
        {"Розничная реализация", "Товарный чек", document, "SALES_RECEIPT", true},
        {"Розничная реализация", "Прочее", other, "OTHER", true},
        {"Экспорт за пределы стран ЕАЭС", "Таможенная декларация", document, "CUSTOMS_DECLARATION", false},
        {"Утрата", "Прочее", other, "OTHER", false},
        {"Истечение срока годности", "Прочее", other, "OTHER", false},
        {"Уничтожение", "Акт уничтожения", document, "DESTRUCTION_ACT", false},
        {"Конфискация", "Универсальный передаточный документ", document, "UTD", false},
        {"Безвозмездная передача",
         "Товарная накладная",
         {"buyer_inn", "document_date", "document_number", "document_type"},
         "CONSIGNMENT_NOTE",
         false},
        {"Использование для производственных целей",
         "Акт протезно-ортопедического изделия",
         {"buyer_inn", "document_date", "document_number", "document_type"},
         "ORTHOPEDIC_PRODUCT_ACT",
         true},
        {"Продажа по государственному контракту", "Не указывается", {"state_contract_id"}, nullptr, false},
        {"Продажа по государственному (муниципальному) контракту",
         "Не указывается",
         {"state_contract_id"},
         nullptr,
         false},
        {"Продажа по сделке с государственной тайной", "Не указывается", {"state_contract_id"}, nullptr, false},
        {"Другое",
         "Прочее",
         {"withdrawal_type_other", "document_date", "document_number", "document_type", "primary_document_custom_name"},
         "OTHER",
         false},
        {"Трансграничная продажа в страны ЕАЭС",
         "Не указывается",
         {"destination_country_code", "importer_id"},
         nullptr,
         false},
        {"Аннулирование неиспользованных КМ", "", {}, nullptr, false},
        {"Рекламации", "", {}, nullptr, false},
        {"Дистанционная продажа", "", {"fias_id", "kpp"}, nullptr, true},
        {"Демонстрационные образцы", "", {"fias_id", "kpp"}, nullptr, true},
        {"Реализация через вендинговый аппарат", "", {"fias_id", "kpp"}, nullptr, true},
    };
    for (const Case &c : cases) {
        // All the fields below are filled for each case, whether its reason uses them or not. A
        // member sent under the wrong reason then shows up as an extra name and fails the
        // comparison.
        WithdrawalParams p = Page(U(c.reason), table);
        p.cbVidDoc = U(c.kind);
        p.edNameDoc = U("Акт & \"списания\"");
        p.edPokINN = QStringLiteral("500100732259");
        p.eOpisan = U("1234567890123456789012345");
        p.cbOKSM = 2;
        p.edINNexp = QStringLiteral("123456789012");
        p.acbFiasReceipt = QStringLiteral(" 8a6b0a6e-4c5d-4a2b-9c1d-0123456789ab ");
        p.acbKppReceipt = QStringLiteral("770701001");
        const nlohmann::ordered_json body = Parsed(p);
        // Builds the full expected list. For "Утрата" with "Прочее" that is three head names, four
        // document names and "products", eight in all. Comparing whole lists also proves that
        // nothing else is sent.
        Keys_ expected = head;
        expected.insert(expected.end(), c.members.begin(), c.members.end());
        expected.push_back("products");
        EXPECT_EQ(MemberNames(body), expected) << c.reason;
        if (c.type) {
            // The default "" turns a missing member into a plain mismatch instead of an exception.
            EXPECT_EQ(body.value("document_type", ""), c.type) << c.reason;
        }
        EXPECT_EQ(body["products"][0].contains("product_cost"), c.cost) << c.reason;
        if (body.contains("primary_document_custom_name")) {
            EXPECT_EQ(body["primary_document_custom_name"], "Акт & \"списания\"");
        }
    }
    // The loop checks this reason's names only, so its values are checked here. Position 2 in the
    // country list becomes 398, the ISO 3166 numeric code of Kazakhstan.
    WithdrawalParams eaeu = Page(U("Трансграничная продажа в страны ЕАЭС"), table);
    eaeu.cbOKSM = 2;
    eaeu.edINNexp = QStringLiteral("123456789012");
    EXPECT_EQ(Parsed(eaeu)["destination_country_code"], "398");
    EXPECT_EQ(Parsed(eaeu)["importer_id"], "123456789012");
}

TEST(WithdrawalBody, PlaceOfADistanceSaleByTheParticipantsKind)
{
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    // Page() fills in the ten-digit INN of an organisation, for which both the FIAS id and the KPP
    // are sent, with the surrounding spaces trimmed.
    WithdrawalParams p = Page(U("Дистанционная продажа"), table);
    p.acbFiasReceipt = QStringLiteral(" fias ");
    p.acbKppReceipt = QStringLiteral(" 770701001 ");
    EXPECT_EQ(Parsed(p)["fias_id"], "fias");
    EXPECT_EQ(Parsed(p)["kpp"], "770701001");
    // A twelve-digit INN belongs to a person. The KPP field is still filled but is no longer sent.
    p.INN_CZ = QStringLiteral("500100732259");
    EXPECT_EQ(MemberNames(Parsed(p)), (Keys_{"inn", "action", "action_date", "fias_id", "products"}));
    // An empty id leaves the member out altogether instead of sending an empty string.
    p.acbFiasReceipt.clear();
    EXPECT_EQ(MemberNames(Parsed(p)), (Keys_{"inn", "action", "action_date", "products"}));
}

TEST(WithdrawalBody, OwnUseSendsTheBuyerOnlyWhenTyped)
{
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    WithdrawalParams p = Page(U("Использование для собственных нужд"), table);
    p.cbVidDoc = U("Прочее");
    p.edNameDoc = U("Приказ");
    // Blanks count as no buyer, so the body below has no buyer_inn. The price is sent all the
    // same: 12.50 becomes "1250" in kopecks.
    p.edPokINN = QStringLiteral("  ");
    EXPECT_EQ(documents::WithdrawalBody(p),
              QByteArray(R"({"inn":"7707083893","action":"OWN_USE","action_date":"2026-03-15",)"
                         R"("document_date":"2026-03-14","document_number":"15","document_type":"OTHER",)"
                         R"("primary_document_custom_name":"Приказ",)"
                         R"("products":[{"cis":"0104600439931256215Rr7qM","product_cost":"1250"}]})"));
    p.edPokINN = QStringLiteral("500100732259");
    EXPECT_EQ(Parsed(p)["buyer_inn"], "500100732259");
    // Index 3 is the place right after inn, action and action_date, ahead of the document members.
    EXPECT_EQ(MemberNames(Parsed(p))[3], "buyer_inn");
}

TEST(WithdrawalBody, VolumeSortSendsQuantitiesPerGtin)
{
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    WithdrawalParams p = Page(U("Утрата"), table);
    p.cbVidDoc = U("Прочее");
    p.edNameDoc = U("Акт");
    // From here the products come from osuRows and the code in the table is ignored. The document
    // type changes along with them.
    p.cboxOSU = true;
    // The second row has a blank quantity and is skipped, so three rows give two products. The
    // quantities are sent as strings.
    p.osuRows = {{QStringLiteral("04600439931256"), QStringLiteral("5")},
                 {QStringLiteral("04600439931263"), QStringLiteral(" ")},
                 {QStringLiteral("04600439931270"), QStringLiteral("12")}};
    EXPECT_EQ(documents::WithdrawalDocType(p), QStringLiteral("LK_GTIN_RECEIPT"));
    EXPECT_EQ(documents::WithdrawalBody(p),
              QByteArray(R"({"inn":"7707083893","action":"LOSS","action_date":"2026-03-15",)"
                         R"("document_date":"2026-03-14","document_number":"15","document_type":"OTHER",)"
                         R"("primary_document_custom_name":"Акт","products":[)"
                         R"({"gtin":"04600439931256","gtin_quantity":"5"},)"
                         R"({"gtin":"04600439931270","gtin_quantity":"12"}]})"));

    // Own use: the price per GTIN only with a buyer.
    p.cbPrichina = U("Использование для собственных нужд");
    // Product 0 is looked at before a buyer is typed, when no price may appear.
    EXPECT_FALSE(Parsed(p)["products"][0].contains("product_cost"));
    p.edPokINN = QStringLiteral("500100732259");
    // Product 1 is the third grid row, as the blank one was skipped.
    EXPECT_EQ(Parsed(p)["products"][1]["product_cost"], "1250");

    // No row with a quantity gives an empty list, still a valid body.
    p.osuRows = {{QStringLiteral("04600439931256"), QString()}};
    // Parsing succeeded to get here, so the empty list did not damage the text around it.
    EXPECT_TRUE(Parsed(p)["products"].empty());
}

TEST(WithdrawalBody, MarketplaceCodeGoesAloneWithItsPriceInKopecks)
{
    // The table holds two codes, yet the body must contain just the one typed into edCisWB.
    const StringTable table = WithdrawalCodeTable({U(kCode1), U(kCode2)});
    WithdrawalParams p = Page(U("Дистанционная продажа"), table);
    // With a person's INN no KPP is expected, which keeps the exact text below short.
    p.INN_CZ = QStringLiteral("500100732259");
    p.marketplace = true;
    p.edCisWB = U(kCode2);
    // Replaces the page's usual price: "1250,00" becomes 125000 kopecks.
    p.edPriceWB = QStringLiteral("1250,00");
    EXPECT_EQ(documents::WithdrawalBody(p),
              QByteArray(R"({"inn":"500100732259","action":"DISTANCE","action_date":"2026-03-15",)"
                         R"("products":[{"cis":"0104600439931256215Rr7qM","product_cost":"125000"}]})"));
}

TEST(WithdrawalBody, PricesFromATableColumnInKopecksAndEveryValueEscaped)
{
    // Holds a quote and a backslash, the two characters that would break a JSON string if copied
    // as they are.
    const QString quoted = U("0104600439931256215R\"7\\qM");
    const StringTable table =
        WithdrawalCodeTable({U(kCode1), quoted}, {QStringLiteral("12,50"), QStringLiteral("0,00")});
    WithdrawalParams p = Page(U("Розничная реализация"), table);
    p.cbVidDoc = U("Кассовый чек");
    // Takes prices from the table column chosen by cbPriceKol instead of the page's single price.
    // "12,50" becomes "1250" and "0,00" becomes "0", so a zero price is sent and not left out.
    p.ckbTabPrice = true;
    p.cbPriceKol = 3;
    // Unescaped, this text would end the string early and add a member "x". The checks below
    // expect it back whole as the document number.
    p.DocVivod = U("15\"}, \"x\":\"");
    const QByteArray body = documents::WithdrawalBody(p);
    // The raw text is checked first, because parsing removes the escapes and could not show how
    // they were written.
    EXPECT_TRUE(body.contains(R"("cis":"0104600439931256215R\"7\\qM","product_cost":"0"})")) << body.constData();
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body.toStdString());
    EXPECT_EQ(parsed["products"][0]["product_cost"], "1250");
    EXPECT_EQ(parsed["products"][1]["cis"], quoted.toStdString());
    EXPECT_EQ(parsed["document_number"], p.DocVivod.toStdString());
    EXPECT_FALSE(parsed.contains("x"));
}
