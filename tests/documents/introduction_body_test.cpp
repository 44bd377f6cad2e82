/*
 * Pins the JSON text that documents::IntroductionBody produces for a range of table rows, together
 * with the lookup of a kind by its item text and the cutting of the rows into parts. A test fills
 * a StringTable with codes and card cells, wraps it with Page into an IntroductionParams, changes
 * a few fields and asks for the body. Where exact text matters the body is compared as text;
 * elsewhere it is parsed first, so that one member can be examined alone. The fixture holds the
 * clock still, because an empty card date turns into the current day in the body.
 */
#include "documents/core/introduction_body.h"
#include "documents/introduction_golden.h"
#include "support/test_text.h"

#include "core/string_table.h"
#include "support/zoned_clock_scope.h"

#include <QByteArray>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

using documents::IntroductionKind;
using documents::IntroductionParams;
using Kind = IntroductionKind;
using namespace introduction_golden;

// Failures show the rows of a part.
void PrintTo(const RowRange &range, std::ostream *out)
{
    *out << range.first << ".." << range.last;
}

namespace {

// A code table of the given codes in column 1; the other columns empty.
StringTable IntroducedCodes(const QStringList &codes)
{
    // One row per code, and 23 columns so that the card columns written later by the permit and TN
    // VED tests exist.
    StringTable table(23, int(codes.size()));
    for (int row = 0; row < codes.size(); ++row)
        table.SetCells(documents::kCodeColumn, row, codes[row]);
    return table;
}

// The Clock at 10:20:30.456 Moscow time, the local zone.
class IntroductionBodyTest : public ::testing::Test
{
protected:
    // The body of every row of the table.
    static nlohmann::json Parsed(const IntroductionParams &p)
    {
        // The range is inclusive at both ends, hence RowCount() - 1. An empty table would give a
        // last row of -1, so a caller needs at least one code. Invalid JSON makes parse throw,
        // which fails the test that called this.
        const QByteArray body = documents::IntroductionBody(p, 0, p.sgKod->RowCount() - 1);
        return nlohmann::json::parse(body.toStdString());
    }

private:
    // POSIX zone strings count hours west of Greenwich, so "MSK-3" is three hours ahead of UTC.
    // GoogleTest builds a new fixture for each test, so each starts from this same moment. The
    // date returns as "2026-03-15" in the permit test.
    ZonedClockScope m_clock{"MSK-3", QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30, 456))};
};

// The body is compared whole here, so member order and escaping count, which a comparison of
// parsed JSON would not notice.
TEST_F(IntroductionBodyTest, GoldenBodiesPerKindForCodesOf18And20And31Characters)
{
    // Other tests take the first 30 characters of this code and append one digit to get distinct
    // codes of 31. A constant of another length would quietly change what they exercise.
    ASSERT_EQ(QString::fromLatin1(kCode31).size(), 31);
    const StringTable table = IntroducedCodes({U(kCode18), U(kCode20), U(kCode31)});
    for (const auto &c : kGoldenBodies) {
        const IntroductionParams p = Page(c.kind, table);
        EXPECT_EQ(documents::IntroductionBody(p, 0, 2), Golden(c.golden)) << c.type;
        EXPECT_EQ(documents::IntroductionDocType(c.kind), QString::fromLatin1(c.type));
    }
}

// The texts stand in the numeric order of the enum, so the index doubles as the expected value.
// Reordering either one breaks the pairing.
TEST_F(IntroductionBodyTest, KindsByTheirItemTexts)
{
    const char *texts[] = {
        "Производство РФ", "Контрактное производство РФ", "Получение от физических лиц", "Трансграничная торговля",
        "Импорт с ФТС",    "Маркировка остатков",         "Производство вне ЕАЭС"};
    for (int i = 0; i < 7; ++i) {
        // The start value exposes a lookup that returns true without writing its result: kind
        // would stay GoodsImport and differ from i, except at the index equal to GoodsImport
        // itself.
        Kind kind = Kind::GoodsImport;
        EXPECT_TRUE(documents::IntroductionKindOfText(U(texts[i]), kind)) << texts[i];
        EXPECT_EQ(int(kind), i) << texts[i];
    }
    // "Производство" begins two of the texts above but equals neither, so a match on the beginning
    // is not enough. A null string finds nothing either.
    Kind kind = Kind::IntroduceGoods;
    EXPECT_FALSE(documents::IntroductionKindOfText(U("Производство"), kind));
    EXPECT_FALSE(documents::IntroductionKindOfText(QString(), kind));
}

TEST_F(IntroductionBodyTest, OwnerIntroducingSwapsProducerAndOwner)
{
    const StringTable table = IntroducedCodes({U(kCode31)});
    IntroductionParams p = Page(Kind::ContractCommissioning, table);
    // With 1 here the page's own INN, 7707083893, goes out as owner_inn and the second INN,
    // 500100732259, as producer_inn.
    p.cbHu = 1;
    const nlohmann::json body = Parsed(p);
    EXPECT_EQ(body["producer_inn"], "500100732259");
    EXPECT_EQ(body["owner_inn"], "7707083893");
}

// The rows show what a card turns into. The kind is recognised with blanks around it, yet the
// number keeps its own: " RU Д-2 " is sent unchanged. A date such as 05.04.2023 becomes
// 2023-04-05, and an empty one becomes the fixture's day. A refusal letter, a blank number or an
// empty kind yields no block at all.
TEST_F(IntroductionBodyTest, PermitDocumentsFromTheCards)
{
    // kind, number, date of the card; the block the product must get (none: empty type)
    const struct {
        const char *kind;
        const char *number;
        const char *date;
        const char *type;
        const char *sentNumber;
        const char *sentDate;
    } rows[] = {
        {"Отказное письмо", "ОП-1", "05.04.2023", nullptr, nullptr, nullptr},
        {" Отказное письмо ", "ОП-1", "05.04.2023", nullptr, nullptr, nullptr},
        {"Сертификат соответствия", "RU C-1", "05.04.2023", "CONFORMITY_CERTIFICATE", "RU C-1", "2023-04-05"},
        {" Декларация о соответствии ", " RU Д-2 ", "01.12.2022", "CONFORMITY_DECLARATION", " RU Д-2 ", "2022-12-01"},
        {"Свидетельство о гос. регистрации", "RU.77.№5 中", "", "STATE_REGISTRATION_CERTIFICATE", "RU.77.№5 中",
         "2026-03-15"},
        {"Декларация о соответствии", "  ", "05.04.2023", nullptr, nullptr, nullptr},
        {"", "RU C-1", "05.04.2023", nullptr, nullptr, nullptr},
    };
    QStringList codes;
    // One digit replaces the last character, which keeps the codes distinct and 31 long as long as
    // there are at most ten rows.
    for (size_t i = 0; i < std::size(rows); ++i)
        codes << U(kCode31).left(30) + QString::number(i);
    StringTable table = IntroducedCodes(codes);
    for (int row = 0; row < int(std::size(rows)); ++row) {
        table.SetCells(documents::kPermitKindColumn, row, U(rows[row].kind));
        table.SetCells(documents::kPermitNumberColumn, row, U(rows[row].number));
        table.SetCells(documents::kPermitDateColumn, row, U(rows[row].date));
    }
    // IntroduceOst appears twice because its permits depend on cbAddRD: the block is expected when
    // ticked and absent when not. For IndiCommissioning and FtsIntroduce the tick is on and still
    // must add nothing.
    const struct {
        Kind kind;
        bool addRd;
        const char *productsKey; // nullptr: the kind never carries permits
    } kinds[] = {
        {Kind::IntroduceGoods, false, "products"},   {Kind::ContractCommissioning, false, "products_list"},
        {Kind::Crossborder, false, "products_list"}, {Kind::GoodsImport, false, "products"},
        {Kind::IntroduceOst, true, "products_list"}, {Kind::IntroduceOst, false, nullptr},
        {Kind::IndiCommissioning, true, nullptr},    {Kind::FtsIntroduce, true, nullptr},
    };
    for (const auto &k : kinds) {
        IntroductionParams p = Page(k.kind, table);
        p.sbSertGS = true;
        p.cbAddRD = k.addRd;
        // A number is typed although the cards are the source. If a row without a usable card fell
        // back to it, that row would gain a block and fail.
        p.edSertSootv = U("typed, not used");
        const nlohmann::json body = Parsed(p);
        // Kinds without permits still list their products, under products_list, and the absence
        // has to be checked there.
        const char *key = k.productsKey ? k.productsKey : "products_list";
        for (int row = 0; row < int(std::size(rows)); ++row) {
            const nlohmann::json &product = body.at(key).at(size_t(row));
            const bool expected = k.productsKey && rows[row].type;
            // Must be an ASSERT: the at() below throws when the member is missing.
            ASSERT_EQ(product.contains("certificate_document_data"), expected) << int(k.kind) << " row " << row;
            if (!expected)
                continue;
            EXPECT_EQ(product.at("certificate_document_data"),
                      PermitBlock(rows[row].type, rows[row].sentNumber, rows[row].sentDate))
                << int(k.kind) << " row " << row;
        }
    }
}

TEST_F(IntroductionBodyTest, TypedPermitDocumentOnlyWhenItsNumberIsGiven)
{
    const StringTable table = IntroducedCodes({U(kCode31), U(kCode20)});
    // Empty, spaces and a tab count as no number, so the product goes out without a block.
    for (const char *number : {"", "  ", "\t"}) {
        IntroductionParams p = Page(Kind::IntroduceGoods, table);
        p.edSertSootv = U(number);
        EXPECT_FALSE(Parsed(p)["products"][0].contains("certificate_document_data")) << '"' << number << '"';
    }
    // The date also goes for a state registration certificate (whose date field is hidden).
    IntroductionParams p = Page(Kind::GoodsImport, table);
    p.cbSertSootv = U("Свидетельство о гос. регистрации");
    p.edSertSootv = U(" СГР 1 ");
    // The typed number keeps its outer blanks, as a card's does, and the same block is expected on
    // both products, since a typed permit belongs to the page and not to a row.
    const nlohmann::json block = PermitBlock("STATE_REGISTRATION_CERTIFICATE", " СГР 1 ", "2023-04-05");
    const nlohmann::json body = Parsed(p);
    EXPECT_EQ(body["products"][0]["certificate_document_data"], block);
    EXPECT_EQ(body["products"][1]["certificate_document_data"], block);
}

TEST_F(IntroductionBodyTest, TnvedFromTheCodeInformation)
{
    // Ten characters, none, nine, eleven, and ten digits behind a blank. The last one has a length
    // of 11 as it stands, so it tells the kinds that trim from those that don't.
    const char *tnveds[] = {"6403990000", "", "640399000", "64039900001", " 6403990000"};
    QStringList codes;
    for (size_t i = 0; i < std::size(tnveds); ++i)
        codes << U(kCode31).left(30) + QString::number(i);
    StringTable table = IntroducedCodes(codes);
    for (int row = 0; row < int(std::size(tnveds)); ++row)
        table.SetCells(documents::kTnvedColumn, row, U(tnveds[row]));

    // Outside the EAEU: only a TN VED of exactly 10 characters goes.
    IntroductionParams p = Page(Kind::GoodsImport, table);
    p.cbTnvedGS = true;
    const nlohmann::json products = Parsed(p)["products"];
    for (int row = 0; row < int(std::size(tnveds)); ++row)
        EXPECT_EQ(products.at(size_t(row)).contains("tnved_code"), row == 0) << row;
    EXPECT_EQ(products.at(0)["tnved_code"], "6403990000");
    // Production in Russia trims it, contract production sends it as the cell holds it.
    p.kind = Kind::IntroduceGoods;
    // Row 4 loses its leading blank here. Row 1 shows that an empty cell still sends the member,
    // as "", where the import kind above leaves it out.
    EXPECT_EQ(Parsed(p)["products"][4]["tnved_code"], "6403990000");
    EXPECT_EQ(Parsed(p)["products"][1]["tnved_code"], "");
    p.kind = Kind::ContractCommissioning;
    EXPECT_EQ(Parsed(p)["products_list"][4]["tnved_code"], " 6403990000");
    // Unticked: the typed one for every row.
    p.cbTnvedGS = false;
    // Row 1 has an empty cell, so the value found there can come from the typed field alone.
    p.edTnVED = QStringLiteral("9999999999");
    EXPECT_EQ(Parsed(p)["products_list"][1]["tnved_code"], "9999999999");
}

// Expected texts are assembled by hand from the codes, which works because these codes hold no
// quote or backslash that JSON would escape.
TEST_F(IntroductionBodyTest, LeftoversRangeAndAddedPermitMembers)
{
    QStringList codes;
    for (int i = 0; i < 6; ++i)
        codes << QStringLiteral("0104601234567890215aB3$cD%eF&g") + QString::number(i);
    const StringTable table = IntroducedCodes(codes);
    IntroductionParams p = Page(Kind::IntroduceOst, table);
    p.cbAddRD = false;
    // What follows the last product, shared by the expected bodies below: the end of the array and
    // the participant's INN.
    const std::string tail = R"(],"trade_participant_inn":"7707083893"})";
    // Rows 2 to 4 inclusive give three products, each with nothing but its ki while cbAddRD is
    // off.
    EXPECT_EQ(documents::IntroductionBody(p, 2, 4).toStdString(),
              R"({"products_list":[{"ki":")" + codes[2].toStdString() + R"("},{"ki":")" + codes[3].toStdString()
                  + R"("},{"ki":")" + codes[4].toStdString() + R"("})" + tail);
    // A range past the table ends at its last row.
    EXPECT_EQ(documents::IntroductionJson(p, 4, 10)["products_list"].size(), 2u);
    EXPECT_EQ(documents::IntroductionJson(p, 5, 5)["products_list"][0]["ki"], codes[5].toStdString());

    // Ticked: a blank country and declaration leave theirs out; the permit stays.
    p.cbAddRD = true;
    p.ACcbCountry = QStringLiteral("  ");
    p.edCustom = QStringLiteral(" ");
    EXPECT_EQ(documents::IntroductionBody(p, 0, 0).toStdString(),
              R"({"products_list":[{"ki":")" + codes[0].toStdString() + "\"," + kPermit + "}" + tail);
    // The part before the colon is sent, without its blank: " 112: БЕЛАРУСЬ (BY|BLR)" gives "112".
    // Clearing the number then drops the permit, and edCustom is still blank from above, so the
    // country stands alone beside the ki.
    p.ACcbCountry = U(" 112: БЕЛАРУСЬ (BY|BLR)");
    p.edSertSootv.clear();
    EXPECT_EQ(documents::IntroductionBody(p, 0, 0).toStdString(),
              R"({"products_list":[{"ki":")" + codes[0].toStdString() + R"(","country":"112"})" + tail);
}

TEST_F(IntroductionBodyTest, EveryTypedTextParsesBackAsTyped)
{
    // Quotes, backslashes, control characters, Cyrillic and characters outside cp1251.
    const QString nasty = U("a\"b\\c\x01"
                            "d\te\nf\u2028g ё 中 𝄞\"");
    // The code carries a quote, a backslash, the 0x1d separator and 0x7f. It is joined from pieces
    // because a hex escape swallows the hex digits behind it: "\x7f93abcd" would be read as one
    // oversized escape. The break after \x01 in the text above has the same reason, as a "d"
    // follows.
    const QString code = U("01046012345678902\"1\\x\x1d") + QChar(0x7f) + U("93abcd");
    StringTable table = IntroducedCodes({code});
    table.SetCells(documents::kTnvedColumn, 0, nasty);
    table.SetCells(documents::kPermitKindColumn, 0, U("Сертификат соответствия"));
    table.SetCells(documents::kPermitNumberColumn, 0, nasty);

    IntroductionParams p = Page(Kind::IntroduceGoods, table);
    // Pointers to members of p, so the loop overwrites the fields themselves.
    for (QString *field : {&p.INN_CZ, &p.edTnVED, &p.edHu, &p.edNameTovar, &p.eExportInn, &p.eNameInn, &p.edPDNamber,
                           &p.edFTS, &p.edKodTo, &p.edSertSootv, &p.edCustom})
        *field = nasty;
    // These two are cut at the colon, so the special characters stand before it; the cases expect
    // just "\"\\" and "\\\"x" back.
    p.cbReshTamog = U("\"\\: nasty");
    p.ACcbCountry = U("\\\"x: nasty");
    const std::string n = nasty.toStdString();
    const std::string c = code.toStdString();

    const struct {
        Kind kind;
        bool cards; // column 18 instead of edSertSootv, column 16 instead of edTnVED
        // JSON pointer of a member and the text it must hold after parsing.
        std::vector<std::pair<const char *, std::string>> members;
    } cases[] = {
        {Kind::IntroduceGoods,
         false,
         {{"/participant_inn", n},
          {"/producer_inn", n},
          {"/owner_inn", n},
          {"/products/0/uit_code", c},
          {"/products/0/tnved_code", n},
          {"/products/0/certificate_document_data/0/certificate_number", n}}},
        {Kind::IntroduceGoods,
         true,
         {{"/products/0/tnved_code", n}, {"/products/0/certificate_document_data/0/certificate_number", n}}},
        {Kind::ContractCommissioning,
         false,
         {{"/producer_inn", n}, {"/owner_inn", n}, {"/products_list/0/uit", c}, {"/products_list/0/tnved_code", n}}},
        {Kind::IndiCommissioning,
         false,
         {{"/participant_inn", n}, {"/products_list/0/uit", c}, {"/products_list/0/productName", n}}},
        {Kind::Crossborder,
         true,
         {{"/trade_participant_inn", n},
          {"/sender_tax_number", n},
          {"/exporter_name", n},
          {"/primary_document_number", n},
          {"/products_list/0/ki", c},
          {"/products_list/0/tnved_code", n},
          {"/products_list/0/certificate_document_data/0/certificate_number", n}}},
        {Kind::FtsIntroduce,
         false,
         {{"/trade_participant_inn", n}, {"/declaration_number", n}, {"/products_list/0/ki", c}}},
        {Kind::GoodsImport,
         false,
         {{"/participant_inn", n},
          {"/declaration_number", n},
          {"/customs_code", n},
          {"/decision_code", "\"\\"},
          {"/products/0/uit_code", c},
          {"/products/0/certificate_document_data/0/certificate_number", n}}},
        {Kind::IntroduceOst,
         false,
         {{"/trade_participant_inn", n},
          {"/products_list/0/ki", c},
          {"/products_list/0/country", "\\\"x"},
          {"/products_list/0/declaration_number", n},
          {"/products_list/0/certificate_document_data/0/certificate_number", n}}},
    };
    // One p serves the whole loop, so kind and both card switches are set anew on each pass.
    for (const auto &k : cases) {
        p.kind = k.kind;
        p.sbSertGS = k.cards;
        p.cbTnvedGS = k.cards;
        nlohmann::json body;
        ASSERT_NO_THROW(body = Parsed(p)) << int(k.kind);
        // A pointer that leads nowhere yields "<missing>", so an absent member shows up as a plain
        // mismatch with its path.
        for (const auto &[pointer, value] : k.members)
            EXPECT_EQ(body.value(nlohmann::json::json_pointer(pointer), std::string("<missing>")), value)
                << int(k.kind) << ' ' << pointer;
    }
}

TEST_F(IntroductionBodyTest, LeftoversCutIntoDocumentsOfNCodes)
{
    QStringList codes;
    for (int i = 0; i < 12000; ++i)
        codes << QStringLiteral("0104601234567890215aB3$cD%e") + QString::number(i).rightJustified(5, QLatin1Char('0'));
    const StringTable table = IntroducedCodes(codes);
    IntroductionParams p = Page(Kind::IntroduceOst, table);
    p.cbSplitFile = true;
    p.edSplitFile = QStringLiteral("5000");
    // The inclusive ranges should be 0..4999, 5000..9999 and 10000..11999.
    const std::vector<RowRange> parts = documents::IntroductionParts(p);
    ASSERT_EQ(parts.size(), 3u);
    // Every code once, in table order, over bodies of 5000, 5000 and 2000 codes.
    const size_t sizes[] = {5000, 5000, 2000};
    // Runs on across the parts without a reset, so a code that is skipped, repeated or out of
    // order at a boundary breaks the comparison from there on.
    int row = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const nlohmann::json body =
            nlohmann::json::parse(documents::IntroductionBody(p, parts[i].first, parts[i].last).toStdString());
        ASSERT_EQ(body["products_list"].size(), sizes[i]) << i;
        for (const nlohmann::json &product : body["products_list"])
            ASSERT_EQ(product["ki"], codes[row++].toStdString());
    }
    EXPECT_EQ(row, 12000);

    // Settings that leave one part, 0..11999: a size above or equal to the number of codes, an
    // empty size, the box unticked, and a kind other than the leftovers.
    const struct {
        Kind kind;
        bool split;
        const char *size;
    } whole[] = {
        {Kind::IntroduceOst, true, "20000"}, {Kind::IntroduceOst, true, "12000"},  {Kind::IntroduceOst, true, ""},
        {Kind::IntroduceOst, false, "5000"}, {Kind::IntroduceGoods, true, "5000"},
    };
    for (const auto &w : whole) {
        p.kind = w.kind;
        p.cbSplitFile = w.split;
        p.edSplitFile = QString::fromLatin1(w.size);
        EXPECT_EQ(documents::IntroductionParts(p), (std::vector<RowRange>{{0, 11999}}))
            << int(w.kind) << ' ' << w.split << ' ' << w.size;
    }
}

} // namespace
