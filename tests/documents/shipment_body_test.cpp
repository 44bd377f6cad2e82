/*
 * Checks the JSON text sent for an EAES shipment and the field checks that run ahead of EAES and
 * domestic shipments, all without a window. The body tests start from the Belarus parameters over
 * a small code table, change some fields, and either compare the whole text or parse it back into
 * an order-keeping object. The check tests run rows of inputs through a check function and reduce
 * the result to a message and a control name, so that a passing row is simply a pair of empty
 * texts.
 */
#include "documents/core/shipment_body.h"
#include "documents/shipment_golden.h"
#include "support/test_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace shipment_golden;
using documents::ShipmentCheck;

namespace {

// Because ordered_json keeps members as they stand in the text, comparing this list checks their
// order as well as their presence. A plain nlohmann::json would sort the keys by name and hide a
// changed order.
std::vector<std::string> Keys(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

// The message and the control of a check's problem, "" for none.
std::pair<QString, QString> Problem(const ShipmentCheck &check)
{
    // A null QString equals an empty one, so the {} entries in the case tables below match a check
    // without a problem.
    return check.problem ? std::pair{check.problem->message, check.problem->control} : std::pair{QString(), QString()};
}

} // namespace

TEST(EaesShipmentBody, BelarusIsGolden)
{
    const StringTable table = ShipmentCodeTable({U(kCode1), U(kCode2)});
    // The whole text is compared here, so spacing and member order count too. The tests below
    // parse the body and would not notice a change of spacing.
    EXPECT_EQ(documents::EaesShipmentBody(Belarus(table)), kBelarusBody);
}

// The country code for the three texts the document knows, the GLN for Belarus alone.
TEST(EaesShipmentBody, CountryCodeAndGlnByCountry)
{
    const StringTable table = ShipmentCodeTable({U(kCode2)});
    using K = std::vector<std::string>;
    const K tail{"document_num", "document_date", "transfer_date", "products"};
    struct Case {
        const char *country;
        const char *code; // nullptr: no receiver_country_code
        bool gln;
    };
    // The match is exact: one leading blank before the name of Belarus loses both the country code
    // and the GLN, just like a country without a code.
    const Case cases[] = {
        {"Республика Беларусь", "112", true},     {"Республика Казахстан", "398", false},
        {"Республика Армения", "051", false},     {"Кыргызская Республика", nullptr, false},
        {" Республика Беларусь", nullptr, false}, {"", nullptr, false},
    };
    for (const Case &c : cases) {
        documents::EaesShipmentParams p = Belarus(table);
        p.cbContryEAES = U(c.country);
        const nlohmann::ordered_json body = nlohmann::ordered_json::parse(documents::EaesShipmentBody(p).toStdString());
        // The expected list grows in document order, with the optional members between the INNs
        // and the tail. Armenia gives sender_inn, receiver_inn, receiver_country_code,
        // document_num and so on; Belarus adds receiver_gln after the code.
        K keys{"sender_inn", "receiver_inn"};
        if (c.code)
            keys.push_back("receiver_country_code");
        if (c.gln)
            keys.push_back("receiver_gln");
        keys.insert(keys.end(), tail.begin(), tail.end());
        EXPECT_EQ(Keys(body), keys) << c.country;
        if (c.code) {
            EXPECT_EQ(body["receiver_country_code"], c.code) << c.country;
        }
        EXPECT_EQ(documents::EaesCountryCode(U(c.country)), U(c.code ? c.code : "")) << c.country;
    }
}

// Texts go in as typed, quotes and back-slashes escaped: the document stays one JSON object with these values.
TEST(EaesShipmentBody, TextsAreEscapedNotTrimmed)
{
    // Put in raw, this text would close its string and its object and bring in a member "x". The
    // last back-slash would spoil what follows, and the blank at the end shows whether anything
    // trims.
    const QString tricky = U("A\"},\"x\":\"1\\ ");
    const StringTable table = ShipmentCodeTable({tricky, QString()});
    documents::EaesShipmentParams p = Belarus(table);
    p.INN_CZ = tricky;
    p.INN_Resiv = tricky;
    p.edGln = tricky;
    p.DocNamber = tricky;
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(documents::EaesShipmentBody(p).toStdString());
    const std::string typed = tricky.toStdString();
    for (const char *key : {"sender_inn", "receiver_inn", "receiver_gln", "document_num"})
        EXPECT_EQ(body[key], typed) << key;
    // Stops the test before the indexed reads below if a product is missing. The second code is
    // empty and still gets its own product, with an empty cis.
    ASSERT_EQ(body["products"].size(), 2u);
    EXPECT_EQ(body["products"][0]["cis"], typed);
    EXPECT_EQ(body["products"][1]["cis"], "");
    for (const auto &item : body.items())
        if (item.key() != "products") {
            EXPECT_TRUE(item.value().is_string()) << item.key();
        }
}

TEST(EaesShipmentChecks, FirstProblemOfTheFields)
{
    const QString belarus = documents::kBelarus;
    const QString armenia = U("Республика Армения");
    struct Case {
        int codes;
        QString receiver, number, country, gln;
        QString message, control;
        bool box;
    };
    // The limits from both sides: 30000 codes pass and 30001 do not; a GLN of 12 or 14 digits is
    // refused, while 13 digits with blanks around them pass, so blanks do not count towards the
    // length. A receiver of blanks counts as missing, and Armenia passes with no GLN.
    const Case cases[] = {
        {30000, kReceiver, kNumber, belarus, kGln, {}, {}, false},
        {30001, kReceiver, kNumber, belarus, kGln, documents::kEaesTooManyCodes, {}, true},
        {1, QString(), kNumber, armenia, QString(), documents::kEaesReceiverMissing, U("INN_Resiv"), false},
        {1, U("  "), kNumber, armenia, QString(), documents::kEaesReceiverMissing, U("INN_Resiv"), false},
        {1, kReceiver, QString(), armenia, QString(), U("Вы не указали номер первичного документа"), U("DocNamber"),
         false},
        // The number is taken as typed: blanks are a number here.
        {1, kReceiver, U(" "), armenia, QString(), {}, {}, false},
        {1, kReceiver, kNumber, armenia, QString(), {}, {}, false},
        {1, kReceiver, kNumber, belarus, U("481000000001"), documents::kEaesGlnLength, U("edGln"), true},
        {1, kReceiver, kNumber, belarus, U("48100000000170"), documents::kEaesGlnLength, U("edGln"), true},
        {1, kReceiver, kNumber, belarus, U(" 4810000000017 "), {}, {}, false},
    };
    for (const Case &c : cases) {
        const ShipmentCheck check = documents::CheckEaesFields({c.codes, c.receiver, c.number, c.country, c.gln});
        EXPECT_EQ(Problem(check), std::pair(c.message, c.control)) << c.codes << " " << c.receiver.toStdString();
        if (check.problem) {
            // The box flag is compared only where there is a problem, so its value in the passing
            // rows means nothing.
            EXPECT_EQ(check.box, c.box) << c.message.toStdString();
            // Every field named is marked; the count has no field.
            EXPECT_EQ(check.paint, !c.control.isEmpty()) << c.message.toStdString();
        }
    }
    EXPECT_EQ(documents::kEaesTooManyCodes, U("Количество кодов в одном документе не должно превышать 30 000"));
    EXPECT_EQ(documents::kEaesGlnLength,
              U("Глобальный номер места нахождения покупателя (GLN) должен быть тринадцати значным"));
}

TEST(DomesticShipmentChecks, FieldsThenGoods)
{
    using documents::DomesticShipmentParams;
    const QString inn = kInn;
    const QString receiver = U("7721546864");
    struct Case {
        DomesticShipmentParams p;
        QString message, control;
        bool ask;
    };
    // Sets hasCode, so the parameters have goods and a row below differs from a good one only by
    // the field it spoils.
    auto params = [&](QString participant, QString number, QString to) {
        DomesticShipmentParams p;
        p.INN_CZ = participant;
        p.DocNamber = number;
        p.INN_Resiv = to;
        p.hasCode = true;
        return p;
    };
    // The refused INNs differ from valid ones in the last digit alone, which is the check digit:
    // 7707083893 passes, 7707083894 does not. Blanks around an INN are tolerated. Unlike in the
    // EAES check, a document number of blanks counts as missing here.
    const Case fields[] = {
        {params(inn, U("1"), receiver), {}, {}, false},
        {params(U(" 7707083893 "), U("1"), U(" 7721546864 ")), {}, {}, false},
        {params(U("7707083894"), U("1"), receiver), U("Введен некорректный ИНН участника оборота"), U("INN_CZ"), false},
        {params(inn, U("  "), receiver), U("Вы не указали номер первичного документа"), U("DocNamber"), false},
        {params(inn, U("1"), U(" ")), U("Вы не указали ИНН получателя"), U("INN_Resiv"), false},
        {params(inn, U("1"), U("7721546865")), U("Внимание!!! Введен некорректный ИНН получателя, продолжаем?"),
         U("INN_Resiv"), true},
    };
    for (const Case &c : fields) {
        const ShipmentCheck check = documents::CheckShipmentFields(c.p);
        EXPECT_EQ(Problem(check), std::pair(c.message, c.control)) << c.message.toStdString();
        if (check.problem) {
            // Among these rows a wrong receiver INN is the one problem the user may override; a
            // missing one is not a question.
            EXPECT_EQ(check.problem->kind == FormProblem::Kind::Ask, c.ask) << c.message.toStdString();
        }
    }

    DomesticShipmentParams goods = params(inn, U("1"), receiver);
    goods.hasCode = false;
    EXPECT_EQ(Problem(documents::CheckShipmentGoods(goods)).first,
              U("Не введено ни одного кода маркировки, отгружать нечего!\r\n"
                "  Считайте Data Matrix сканером или загрузите из csv (pdf)."));
    // Volume-sort: the quantities count, not the code table.
    goods.volumeSort = true;
    // hasCode is still false from here to the passing check, so that pass can come only from the
    // quantities.
    const QString noQuantity = U("  Ни в одной строке не указано количество кодов, отгружать нечего!\r\n"
                                 "Введите количество кодов для отгрузки в одноименную колонку таблицы ");
    EXPECT_EQ(Problem(documents::CheckShipmentGoods(goods)).first, noQuantity);
    // A row with quantity 0 is as good as no row. Adding one row with 3 is then enough, even
    // though the zero row stays.
    goods.osu = {{U("04600439931256"), U("0")}};
    EXPECT_EQ(Problem(documents::CheckShipmentGoods(goods)).first, noQuantity);
    goods.osu.push_back({U("04600439931257"), U("3")});
    EXPECT_FALSE(documents::CheckShipmentGoods(goods).problem);
    goods.volumeSort = false;
    goods.hasCode = true;
    EXPECT_FALSE(documents::CheckShipmentGoods(goods).problem);
}
