/*
 * Supplies fixed input for the introduction document together with the exact output expected from
 * it. Page() fills the values for the JSON bodies, whose texts in kGoldenBodies hold marks that
 * Golden() must expand before a comparison. FileParams() fills a separate set of values for the
 * XML files, which are written out in full, line by line. The codes and GTINs at the end serve the
 * fill from the catalogue cards. A changed value in Page() or FileParams() has to be changed in
 * the expected texts too, since those repeat the values as literals.
 */
#pragma once
// The page values with the golden introduction bodies and files they give, shared by the
// plain tests of the bodies and files and the window tests that send and write them.
#include "documents/core/introduction_body.h"
#include "documents/core/introduction_xml.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace introduction_golden {

using documents::IntroductionParams;
using Kind = documents::IntroductionKind;

// The length picks the member a code goes into. The 18 characters give uitu_code, uitu or kitu,
// depending on the kind of document.
inline constexpr char kCode18[] = "046012345678901234";
// The 18 characters of kCode18 with 00 in front. LP_INTRODUCE_GOODS still takes it as uitu_code,
// while the other bodies that tell the codes apart put it under uit or ki like the long code.
inline constexpr char kCode20[] = "00046012345678901234";
// The signs $, % and & in the serial part must reach the JSON unchanged.
inline constexpr char kCode31[] = "0104601234567890215aB3$cD%eF&gh";

// Every field of the page filled as a user would.
inline IntroductionParams Page(Kind kind, const StringTable &table)
{
    IntroductionParams p;
    p.kind = kind;
    p.INN_CZ = QStringLiteral("7707083893");
    // Written as 2026-03-10 in the bodies. LK_INDI_COMMISSIONING expects a time after it,
    // 07:20:30.456Z, which doesn't come from these values.
    p.DateVvod = QDate(2026, 3, 10);
    p.edTnVED = QStringLiteral("6403990000");
    p.edHu = QStringLiteral("500100732259");
    p.edNameTovar = QString::fromUtf8("Туфли «Ёлка»");
    // An index, not a country code: the CROSSBORDER body expects country_oksm 398 for it.
    p.cbTrans = 2;
    p.eExportInn = QStringLiteral("KZ123456789012");
    p.eNameInn = QString::fromUtf8("ТОО Алма");
    p.edPDNamber = QString::fromUtf8("ПД-7");
    p.PDDate = QDate(2026, 3, 1);
    // The middle part 250324 is the same day as dtFTS below, 25 March 2024.
    p.edFTS = QStringLiteral("10702070/250324/3012345");
    p.dtFTS = QDate(2024, 3, 25);
    p.edKodTo = QStringLiteral("10702070");
    // The part before the colon is what is sent: this text gives decision_code "10".
    p.cbReshTamog = QString::fromUtf8("10: Выпуск товаров разрешен");
    // The title is translated for the body: this one becomes CONFORMITY_DECLARATION, as in
    // kPermit.
    p.cbSertSootv = QString::fromUtf8("Декларация о соответствии");
    p.edSertSootv = QString::fromUtf8("ЕАЭС N RU Д-RU.РА01.В.12345/23");
    p.DateSertSootv = QDate(2023, 4, 5);
    p.cbAddRD = true;
    // As with the customs decision, the digits before the colon are taken, so the country is sent
    // as "156".
    p.ACcbCountry = QString::fromUtf8("156: КИТАЙ (CN|CHN)");
    // The blanks at both ends are deliberate: the LP_INTRODUCE_OST body expects the number without
    // them. The number and date also differ from edFTS and dtFTS by one, so a mix-up of the two
    // declarations shows.
    p.edCustom = QStringLiteral(" 10702070/250324/3012346 ");
    p.dtCustom = QDate(2024, 3, 26);
    // Keeps the address, not a copy, so the caller's table must outlive the returned values.
    p.sgKod = &table;
    return p;
}

// The typed permit document of Page() as a member.
inline const std::string kPermit =
    R"("certificate_document_data":[{"certificate_type":"CONFORMITY_DECLARATION",)"
    R"("certificate_number":"ЕАЭС N RU Д-RU.РА01.В.12345/23","certificate_date":"2023-04-05"}])";

// The permit-document member's value: a list of one object.
inline nlohmann::json PermitBlock(const char *type, const char *number, const char *date)
{
    nlohmann::json document = nlohmann::json::object();
    document["certificate_type"] = type;
    document["certificate_number"] = number;
    document["certificate_date"] = date;
    // The array is named explicitly because nlohmann can read bare braces around a single json
    // value as that value itself, which would lose the list.
    return nlohmann::json::array({document});
}

// A golden body with @18, @20, @31 standing for the codes and @P for the permit member.
inline QByteArray Golden(const char *text)
{
    std::string golden = text;
    // None of the values contains a mark, so the order of the pairs doesn't change the result.
    const std::pair<std::string, std::string> marks[] = {
        {"@18", kCode18}, {"@20", kCode20}, {"@31", kCode31}, {"@P", kPermit}};
    // The search goes on behind the inserted value: "@18" found at 10 is replaced by 18 characters
    // and the next search starts at 28. Inserted text is therefore not searched again for the same
    // mark.
    for (const auto &[mark, value] : marks)
        for (size_t at = golden.find(mark); at != std::string::npos; at = golden.find(mark, at + value.size()))
            golden.replace(at, mark.size(), value);
    return QByteArray::fromStdString(golden);
}

// One expected body: the kind to give to Page(), the document type name that goes with it, and the
// text with its marks.
struct GoldenBody {
    Kind kind;
    const char *type;
    // Not valid for a comparison as it stands; pass it through Golden() first.
    const char *golden;
};

// Every kind over the codes of 18, 20 and 31 characters, in this order, from Page().
inline const GoldenBody kGoldenBodies[] = {
    {Kind::IntroduceGoods, "LP_INTRODUCE_GOODS",
     R"({"participant_inn":"7707083893","production_date":"2026-03-10","producer_inn":"7707083893",)"
     R"("owner_inn":"7707083893","production_type":"OWN_PRODUCTION","products":[)"
     R"({"uitu_code":"@18","production_date":"2026-03-10","tnved_code":"6403990000",@P},)"
     R"({"uitu_code":"@20","production_date":"2026-03-10","tnved_code":"6403990000",@P},)"
     R"({"uit_code":"@31","production_date":"2026-03-10","tnved_code":"6403990000",@P}]})"},
    {Kind::ContractCommissioning, "LK_CONTRACT_COMMISSIONING",
     R"({"producer_inn":"7707083893","owner_inn":"500100732259","production_date":"2026-03-10",)"
     R"("production_order":"CONTRACT_PRODUCTION","products_list":[)"
     R"({"uitu":"@18","production_date":"2026-03-10","tnved_code":"6403990000",@P},)"
     R"({"uit":"@20","production_date":"2026-03-10","tnved_code":"6403990000",@P},)"
     R"({"uit":"@31","production_date":"2026-03-10","tnved_code":"6403990000",@P}]})"},
    {Kind::IndiCommissioning, "LK_INDI_COMMISSIONING",
     R"({"participant_inn":"7707083893","product_receiving_date":"2026-03-10T07:20:30.456Z","products_list":[)"
     R"({"uitu":"@18","product_receiving_date":"2026-03-10T07:20:30.456Z","productName":"Туфли «Ёлка»"},)"
     R"({"uit":"@20","product_receiving_date":"2026-03-10T07:20:30.456Z","productName":"Туфли «Ёлка»"},)"
     R"({"uit":"@31","product_receiving_date":"2026-03-10T07:20:30.456Z","productName":"Туфли «Ёлка»"}]})"},
    {Kind::Crossborder, "CROSSBORDER",
     R"({"trade_participant_inn":"7707083893","sender_tax_number":"KZ123456789012","exporter_name":"ТОО Алма",)"
     R"("country_oksm":"398","import_date":"2026-03-10","primary_document_number":"ПД-7",)"
     R"("primary_document_date":"2026-03-01","products_list":[)"
     R"({"kitu":"@18","tnved_code":"6403990000",@P},{"ki":"@20","tnved_code":"6403990000",@P},)"
     R"({"ki":"@31","tnved_code":"6403990000",@P}]})"},
    {Kind::FtsIntroduce, "LP_FTS_INTRODUCE",
     R"({"trade_participant_inn":"7707083893","declaration_number":"10702070/250324/3012345",)"
     R"("declaration_date":"2024-03-25","products_list":[{"ki":"@18"},{"ki":"@20"},{"ki":"@31"}]})"},
    {Kind::IntroduceOst, "LP_INTRODUCE_OST",
     R"({"products_list":[)"
     R"({"kitu":"@18","country":"156","declaration_number":"10702070/250324/3012346",)"
     R"("declaration_date":"2024-03-26",@P},)"
     R"({"ki":"@20","country":"156","declaration_number":"10702070/250324/3012346",)"
     R"("declaration_date":"2024-03-26",@P},)"
     R"({"ki":"@31","country":"156","declaration_number":"10702070/250324/3012346",)"
     R"("declaration_date":"2024-03-26",@P}],"trade_participant_inn":"7707083893"})"},
    {Kind::GoodsImport, "LP_GOODS_IMPORT",
     R"({"participant_inn":"7707083893","declaration_number":"10702070/250324/3012345",)"
     R"("declaration_date":"2024-03-25","customs_code":"10702070","decision_code":"10","products":[)"
     R"({"uit_code":"@18","tnved_code":"6403990000",@P},{"uit_code":"@20","tnved_code":"6403990000",@P},)"
     R"({"uit_code":"@31","tnved_code":"6403990000",@P}]})"},
};

using documents::IntroductionFileParams;
using documents::IntroductionFileRow;

inline const QString kInn = QStringLiteral("7707083893");
// Has <, & and a quotation mark in the serial part. The files keep them as they are inside CDATA,
// where escaping would change the code.
inline const QString kCode = QStringLiteral("0104600000000000215<&\"abcdefghij");
// The files write this one as kitu, unlike several of the JSON bodies, which treat 20 characters
// as a single item's code.
inline const QString kSscc20 = QStringLiteral("00046000000000000017");
// The same digits without the leading 00; it is expected as kitu as well.
inline const QString kSscc18 = QStringLiteral("046000000000000017");

inline IntroductionFileRow Row(const QString &code, const QString &tnved = {}, const QString &kind = {},
                               const QString &number = {}, const QString &date = {})
{
    // Filled by position, so the order must follow the fields of IntroductionFileRow. A row given
    // just a code has the other four fields empty.
    return {code, tnved, kind, number, date};
}

// Every field the files read, filled as a user would; two rows.
inline IntroductionFileParams FileParams(const QString &kind)
{
    IntroductionFileParams p;
    p.cbVvodVid = kind;
    p.INN_CZ = kInn;
    p.DateVvod = QDate(2024, 3, 25);
    // Differs from the 6403990000 of the rows below. The expected file has 6403910000 for both
    // products, so the page's value wins over the row's and loses its blanks.
    p.edTnVED = QStringLiteral(" 6403910000 ");
    // Appears in none of the three files below; for the home production file the owner is the
    // participant itself.
    p.edHu = QStringLiteral("500100732259");
    p.edFTS = QStringLiteral("10702070/200324/3012345");
    p.dtFTS = QDate(2024, 3, 20);
    p.cbSertSootv = QStringLiteral("Декларация о соответствии");
    // Blanks again, which the certificate_number of the expected file no longer has.
    p.edSertSootv = QStringLiteral(" ЕАЭС N RU Д-RU.РА01.В.12345/24 ");
    p.DateSertSootv = QDate(2024, 1, 10);
    // One code that gives an item tag and one that gives kitu, so both branches are in each file.
    p.rows = {Row(kCode, QStringLiteral("6403990000")), Row(kSscc20, QStringLiteral("6403990000"))};
    return p;
}

// The lines, each ended by CR LF.
inline QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray text;
    // The literals go in byte by byte, so Cyrillic text stays in the encoding of the source. The
    // last line gets its CR LF too.
    for (const char *line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// The file of FileParams("Производство РФ").
inline QByteArray IntroduceRfFile()
{
    // The permit is wrapped in a product element of its own inside certificate_document_data, at
    // the same indent as its parent. Comparisons are of bytes, so this spacing counts.
    return Lines({
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<introduce_rf version=\"9\">",
        "  <trade_participant_inn>7707083893</trade_participant_inn>",
        "  <producer_inn>7707083893</producer_inn>",
        "  <owner_inn>7707083893</owner_inn>",
        "  <production_date>2024-03-25</production_date>",
        "  <production_order>OWN_PRODUCTION</production_order>",
        "  <products_list>",
        "    <product>",
        "      <ki><![CDATA[0104600000000000215<&\"abcdefghij]]></ki>",
        "      <production_date>2024-03-25</production_date>",
        "      <tnved_code>6403910000</tnved_code>",
        "      <certificate_document_data>",
        "      <product>",
        "      <certificate_type>CONFORMITY_DECLARATION</certificate_type>",
        "      <certificate_number>ЕАЭС N RU Д-RU.РА01.В.12345/24</certificate_number>",
        "      <certificate_date>2024-01-10</certificate_date>",
        "      </product>",
        "      </certificate_document_data>",
        "    </product>",
        "    <product>",
        "      <kitu><![CDATA[00046000000000000017]]></kitu>",
        "      <production_date>2024-03-25</production_date>",
        "      <tnved_code>6403910000</tnved_code>",
        "      <certificate_document_data>",
        "      <product>",
        "      <certificate_type>CONFORMITY_DECLARATION</certificate_type>",
        "      <certificate_number>ЕАЭС N RU Д-RU.РА01.В.12345/24</certificate_number>",
        "      <certificate_date>2024-01-10</certificate_date>",
        "      </product>",
        "      </certificate_document_data>",
        "    </product>",
        "  </products_list>",
        "</introduce_rf>",
    });
}

// The file of FileParams("Получение от физических лиц") with a row of kSscc18 added.
inline QByteArray IndividualsFile()
{
    // Dates are written as 25.03.2024 here and not as 2024-03-25, and the item tag is kit instead
    // of ki.
    return Lines({
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<vvod_individuals action_id=\"5.3\" version=\"3\">",
        "  <trade_participant_inn>7707083893</trade_participant_inn>",
        "  <product_receiving_date>25.03.2024</product_receiving_date>",
        "  <products_list>",
        "    <product>",
        "      <kit><![CDATA[0104600000000000215<&\"abcdefghij]]></kit>",
        "      <product_receiving_date>25.03.2024</product_receiving_date>",
        "    </product>",
        "    <product>",
        "      <kitu><![CDATA[00046000000000000017]]></kitu>",
        "      <product_receiving_date>25.03.2024</product_receiving_date>",
        "    </product>",
        "    <product>",
        "      <kitu><![CDATA[046000000000000017]]></kitu>",
        "      <product_receiving_date>25.03.2024</product_receiving_date>",
        "    </product>",
        "  </products_list>",
        "</vvod_individuals>",
    });
}

// The file of FileParams("Импорт с ФТС").
inline QByteArray ImportFtsFile()
{
    // A product has just its code: the TN VED and the permit of FileParams() are left out, and the
    // date is that of the declaration, 20 March, not DateVvod.
    return Lines({
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<introduce_import_fts version=\"3\">",
        "  <trade_participant_inn>7707083893</trade_participant_inn>",
        "  <declaration_number>10702070/200324/3012345</declaration_number>",
        "  <declaration_date>2024-03-20</declaration_date>",
        "  <products_list>",
        "    <product>",
        "      <ki><![CDATA[0104600000000000215<&\"abcdefghij]]></ki>",
        "    </product>",
        "    <product>",
        "      <kitu><![CDATA[00046000000000000017]]></kitu>",
        "    </product>",
        "  </products_list>",
        "</introduce_import_fts>",
    });
}

// For the fill from the cards: two codes of GTIN A, one of the set GTIN B, one of GTIN C.
inline const QString kGtinA = QStringLiteral("04601234567893");
// The GTINs are not in alphabetical order of their names: B is the smallest, then C, then A. The
// tests of the fill rely on that to see the sorting.
inline const QString kGtinB = QStringLiteral("04601234567800");
inline const QString kGtinC = QStringLiteral("04601234567817");
// Must stay below kGtinA, as these strings are joined at start-up in the order of their
// definitions.
inline const QString kCodeA1 = QStringLiteral("01") + kGtinA + QStringLiteral("215aaaaa");
inline const QString kCodeA2 = QStringLiteral("01") + kGtinA + QStringLiteral("215bbbbb");
inline const QString kCodeB = QStringLiteral("01") + kGtinB + QStringLiteral("215ccccc");
inline const QString kCodeC = QStringLiteral("01") + kGtinC + QStringLiteral("215ddddd");

// The code information's fields of one of those codes: its GTIN, package kind and TN VED.
inline nlohmann::json CardCodeFields(const QString &code, const char *tnved)
{
    // Skips the leading 01 and takes the next 14 characters: kCodeB gives 04601234567800, which
    // equals kGtinB and so becomes a SET.
    const QString gtin = code.mid(2, 14);
    return {{"gtin", gtin.toStdString()}, {"packageType", gtin == kGtinB ? "SET" : "UNIT"}, {"tnVedEaes", tnved}};
}

} // namespace introduction_golden
