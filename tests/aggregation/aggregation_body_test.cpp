/*
 * Checks document types and the exact JSON text built from tables of codes for packing, repacking,
 * removal, unpacking and the ATK operations. The document tests fill a StringTable through
 * Table(), hand its address over in the parameters or pass it directly, and compare Dump() with a
 * golden string. Where documents follow the table's own packages, TablePackages() runs first: it
 * groups row numbers by package code, and those numbers mean something only for the table they
 * came from. The goldens pin key order, trimming and escaping along with the values.
 */
#include "aggregation/core/aggregation_body.h"
#include "aggregation/core/atk_body.h"

#include "core/product_groups.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace aggregation;

namespace {

const QString kBodyInn = QStringLiteral("7707083893");
const QString kSscc18 = QStringLiteral("046098765000000018");
// kSscc18 with "00" in front: 20 characters against 18. Tests that tell packages from other codes
// by length need both forms.
const QString kSscc20 = QStringLiteral("00046098765000000018");
const QString kCode31 = QStringLiteral("0104600000000017215abcdefghij91");
// A code with a quote and a backslash, as the JSON library must escape them.
const QString kAwkward = QStringLiteral("0104600000000024215\"q\\x");

// Column 1 the member, column 2 its package.
StringTable Table(const std::vector<std::pair<QString, QString>> &rows)
{
    // StringTable never has fewer than one row, so an empty list still gives a table with one
    // empty row. The six columns leave room for both columns written below; a write outside the
    // table would be ignored without a sign.
    StringTable table(6, int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        table.SetCells(kMemberColumn, row, rows[size_t(row)].first);
        table.SetCells(kPackageColumn, row, rows[size_t(row)].second);
    }
    // StringTable is move-only, so the rows leave here without being copied.
    return table;
}

std::string Dump(const PackageDocument &document)
{
    // The text is compact and keeps the order of the keys: participantId stands before
    // aggregationUnits, so adding the same fields in another order breaks the goldens.
    return document.body.dump();
}

} // namespace

// The package number comes from edSSCC, since column 2 is empty here, and both rows become members
// of that one unit.
TEST(AggregationBody, OnePackageSendsTheTypedCodeAndEveryRowEscaped)
{
    const StringTable table = Table({{kCode31, {}}, {kAwkward, {}}});
    // The parameters hold only a pointer to the table, so the table must outlive every document
    // call made with them. The spaces around both numbers are there to be trimmed: the golden has
    // none.
    const AggregationParams p{.INN_CZ = QStringLiteral(" 7707083893 "),
                              .edSSCC = QStringLiteral(" 046098765000000018 "),
                              .cbTypeUpak = PackageType::Sscc,
                              .ProductGroup = QStringLiteral("bio"),
                              .sgKod = &table};
    const PackageDocument document = OnePackageDocument(p);
    EXPECT_EQ(document.type, QStringLiteral("AGGREGATION_DOCUMENT"));
    // In a raw literal the backslashes are literal: the four characters "q\x at the end of
    // kAwkward must come out as the six characters \"q\\x.
    EXPECT_EQ(Dump(document),
              R"({"participantId":"7707083893","aggregationUnits":[{"unitSerialNumber":"046098765000000018",)"
              R"("aggregationType":"AGGREGATION","sntins":["0104600000000017215abcdefghij91",)"
              R"("0104600000000024215\"q\\x"]}]})");
}

TEST(AggregationBody, SetsGoAsTheGroupSendsThem)
{
    const StringTable table = Table({{kCode31, {}}});
    const QString set = QStringLiteral("0104600000000031215setcode");
    struct Case {
        const char *group;
        const char *type;
        const char *golden;
    };
    // The same set and member give two shapes. For bio both the document type and aggregationType
    // are SETS_AGGREGATION; for radio the unit stays an AGGREGATION and is marked by an extra
    // unitSerialNumberType of PRODUCT_SET.
    const Case cases[] = {
        {"bio", "SETS_AGGREGATION",
         R"({"participantId":"7707083893","aggregationUnits":[{"unitSerialNumber":"0104600000000031215setcode",)"
         R"("aggregationType":"SETS_AGGREGATION","sntins":["0104600000000017215abcdefghij91"]}]})"},
        {"radio", "AGGREGATION_DOCUMENT",
         R"({"participantId":"7707083893","aggregationUnits":[{"unitSerialNumber":"0104600000000031215setcode",)"
         R"("aggregationType":"AGGREGATION","unitSerialNumberType":"PRODUCT_SET",)"
         R"("sntins":["0104600000000017215abcdefghij91"]}]})"},
    };
    for (const Case &c : cases) {
        const AggregationParams p{.INN_CZ = kBodyInn,
                                  .edSSCC = set,
                                  .cbTypeUpak = PackageType::Kin,
                                  .ProductGroup = QString::fromLatin1(c.group),
                                  .sgKod = &table};
        const PackageDocument one = OnePackageDocument(p);
        EXPECT_EQ(one.type, QString::fromLatin1(c.type)) << c.group;
        EXPECT_EQ(Dump(one), c.golden) << c.group;
        // The table's sets go the same way.
        const StringTable sets = Table({{kCode31, set}});
        // The packages passed below carry row numbers of `sets`, so sgKod has to point at that
        // table too and not at the one `p` uses.
        AggregationParams all = p;
        all.sgKod = &sets;
        const PackageDocument fromTable = AllInOneDocument(all, TablePackages(sets));
        EXPECT_EQ(fromTable.type, QString::fromLatin1(c.type)) << c.group;
        EXPECT_EQ(Dump(fromTable), c.golden) << c.group;
    }
}

// The flag behind the two shapes of a set: true for radio, false for bio. The code "unknown" must
// answer false as well.
TEST(AggregationBody, TheGroupsThatSendSetsAsAggregation)
{
    for (const char *code :
         {"carparts", "meat", "furslp", "polymer", "radio", "gadgets", "nicotindev", "homeware", "fertilizers"})
        EXPECT_TRUE(GroupRulesOf(QString::fromLatin1(code)).setsAsAggregation) << code;
    for (const char *code : {"bio", "lp", "shoes", "chemistry", "milk", "unknown"})
        EXPECT_FALSE(GroupRulesOf(QString::fromLatin1(code)).setsAsAggregation) << code;
}

TEST(AggregationBody, PackagesAreTheRunsOfColumnTwoAndASplitPackageIsSentOnce)
{
    struct Case {
        const char *name;
        std::vector<std::pair<QString, QString>> rows;
        // The expected package codes, each with its row numbers counted from 0.
        std::vector<std::pair<QString, std::vector<int>>> packages;
    };
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString ab = QStringLiteral("AB"); // a code that begins with another
    // In "split A" rows 0, 1 and 3 name A and row 2 names B, so A gets {0, 1, 3} although B
    // interrupts it. Rows without a package are kept, gathered under an empty code. Codes are
    // compared trimmed and whole, so " A " joins A while AB stays apart.
    const Case cases[] = {
        {"grouped", {{"1", a}, {"2", a}, {"3", b}}, {{a, {0, 1}}, {b, {2}}}},
        {"split A", {{"1", a}, {"2", a}, {"3", b}, {"4", a}}, {{a, {0, 1, 3}}, {b, {2}}}},
        {"trimmed", {{"1", " A "}, {"2", a}, {"3", ab}}, {{a, {0, 1}}, {ab, {2}}}},
        {"empty first", {{"1", {}}, {"2", b}, {"3", {}}}, {{{}, {0, 2}}, {b, {1}}}},
        {"one empty row, as a table always has", {}, {{{}, {0}}}},
    };
    for (const Case &c : cases) {
        const StringTable table = Table(c.rows);
        const std::vector<TablePackage> packages = TablePackages(table);
        // A wrong count has to stop the test here, because the loop below indexes the expected
        // list by the same i.
        ASSERT_EQ(packages.size(), c.packages.size()) << c.name;
        for (size_t i = 0; i < packages.size(); ++i) {
            EXPECT_EQ(packages[i].code, c.packages[i].first) << c.name;
            EXPECT_EQ(packages[i].rows, c.packages[i].second) << c.name;
        }
    }
}

TEST(AggregationBody, AllInOneAndEachPackageTrimTheMembers)
{
    const StringTable table = Table({{" 1\"x ", kSscc20}, {"2", kSscc20}, {"3", kSscc18}, {"4", kSscc20}});
    const AggregationParams p{.INN_CZ = kBodyInn, .cbTypeUpak = PackageType::Sscc, .sgKod = &table};
    // Gives two packages: kSscc20 with rows 0, 1 and 3, and kSscc18 with row 2.
    const std::vector<TablePackage> packages = TablePackages(table);
    const PackageDocument all = AllInOneDocument(p, packages);
    EXPECT_EQ(all.type, QStringLiteral("AGGREGATION_DOCUMENT"));
    EXPECT_EQ(Dump(all), R"({"participantId":"7707083893","aggregationUnits":[)"
                         R"({"unitSerialNumber":"00046098765000000018","aggregationType":"AGGREGATION",)"
                         R"("sntins":["1\"x","2","4"]},)"
                         R"({"unitSerialNumber":"046098765000000018","aggregationType":"AGGREGATION",)"
                         R"("sntins":["3"]}]})");
    ASSERT_EQ(packages.size(), 2U);
    // One document per package: it holds the single unit of the package passed in, where the
    // all-in-one document lists both units.
    const PackageDocument second = EachPackageDocument(p, packages[1]);
    EXPECT_EQ(second.type, QStringLiteral("AGGREGATION_DOCUMENT"));
    EXPECT_EQ(Dump(second), R"({"participantId":"7707083893","aggregationUnits":[)"
                            R"({"unitSerialNumber":"046098765000000018","aggregationType":"AGGREGATION",)"
                            R"("sntins":["3"]}]})");
}

// Codes of 18 and 20 characters go under kitu, those of 19 and 31 under uit_uitu. code19 is
// kSscc18 with one more digit, so a test on the beginning of the code would misplace it. The order
// of the rows is kept.
TEST(AggregationBody, TransformationPutsPackagesUnderKituByLength)
{
    const QString code19 = QStringLiteral("0460987650000000181");
    const StringTable table = Table({{kSscc20, {}}, {kCode31, {}}, {kSscc18, {}}, {code19, {}}, {kAwkward, {}}});
    TransformParams p{.INN_CZ = kBodyInn, .removing = false, .cbATK = kSscc20, .sgKod = &table};
    const PackageDocument adding = TransformDocument(p);
    EXPECT_EQ(adding.type, QStringLiteral("REAGGREGATION_DOCUMENT"));
    EXPECT_EQ(Dump(adding), R"({"participant_inn":"7707083893","reaggregation_type":"ADDING","uit_uitu_list":[)"
                            R"({"kitu":"00046098765000000018"},{"uit_uitu":"0104600000000017215abcdefghij91"},)"
                            R"({"kitu":"046098765000000018"},{"uit_uitu":"0460987650000000181"},)"
                            R"({"uit_uitu":"0104600000000024215\"q\\x"}],"uitu":"00046098765000000018"})");
    // Only the direction changes, so the same parameters are used again.
    p.removing = true;
    EXPECT_EQ(TransformDocument(p).body["reaggregation_type"], "REMOVING");
}

// Only the rows listed in the package are taken: packages[0] has rows 0 and 2, which skips " 2 "
// in row 1. The package's code becomes uitu.
TEST(AggregationBody, RemovalTakesTheMembersOfOnePackage)
{
    const StringTable table = Table({{kCode31, kSscc20}, {" 2 ", kSscc18}, {"3", kSscc20}});
    const std::vector<TablePackage> packages = TablePackages(table);
    ASSERT_EQ(packages.size(), 2U);
    EXPECT_EQ(Dump(RemovalDocument(QStringLiteral(" 7707083893"), table, packages[0])),
              R"({"participant_inn":"7707083893","reaggregation_type":"REMOVING","uit_uitu_list":[)"
              R"({"uit_uitu":"0104600000000017215abcdefghij91"},{"uit_uitu":"3"}],"uitu":"00046098765000000018"})");
    EXPECT_EQ(Dump(RemovalDocument(kBodyInn, table, packages[1])),
              R"({"participant_inn":"7707083893","reaggregation_type":"REMOVING","uit_uitu_list":[)"
              R"({"uit_uitu":"2"}],"uitu":"046098765000000018"})");
}

// cbKillAll picks the source: false sends the one code in cbATK and no rows, true sends each row's
// member and leaves cbATK out. Here every code goes under uitu, whatever its length.
TEST(AggregationBody, DisaggregationOfOneAndOfEveryRow)
{
    const StringTable table = Table({{QStringLiteral(" ") + kSscc20, {}}, {kAwkward, {}}});
    DisaggregationParams p{
        .INN_CZ = kBodyInn, .cbKillAll = false, .cbATK = QStringLiteral(" 046098765000000018 "), .sgKod = &table};
    const PackageDocument one = DisaggregationDocument(p);
    EXPECT_EQ(one.type, QStringLiteral("DISAGGREGATION_DOCUMENT"));
    EXPECT_EQ(Dump(one), R"({"participant_inn":"7707083893","products_list":[{"uitu":"046098765000000018"}]})");
    p.cbKillAll = true;
    EXPECT_EQ(Dump(DisaggregationDocument(p)),
              R"({"participant_inn":"7707083893","products_list":[{"uitu":"00046098765000000018"},)"
              R"({"uitu":"0104600000000024215\"q\\x"}]})");
}

// Forming lists the rows and leaves the ATK code out, Disaggregation sends the ATK code without
// the rows, and Transformation needs both. `removing` shows only in Transformation, as REMOVING or
// ADDING.
TEST(AtkBody, TheThreeBodies)
{
    const StringTable table = Table({{kCode31, {}}, {kAwkward, {}}});
    // The quote inside checks that the ATK code is escaped like the members are.
    const QString atk = QStringLiteral("0777070838931234\"67890123");
    struct Case {
        AtkKind kind;
        bool removing;
        const char *type;
        const char *golden;
    };
    const Case cases[] = {
        {AtkKind::Forming, false, "ATK_AGGREGATION",
         R"({"trade_participant_inn":"7707083893","products_list":[{"ki":"0104600000000017215abcdefghij91"},)"
         R"({"ki":"0104600000000024215\"q\\x"}]})"},
        {AtkKind::Transformation, true, "ATK_TRANSFORMATION",
         R"({"trade_participant_inn":"7707083893","atk":"0777070838931234\"67890123",)"
         R"("transformation_type":"REMOVING","products_list":[{"ki":"0104600000000017215abcdefghij91"},)"
         R"({"ki":"0104600000000024215\"q\\x"}]})"},
        {AtkKind::Transformation, false, "ATK_TRANSFORMATION",
         R"({"trade_participant_inn":"7707083893","atk":"0777070838931234\"67890123",)"
         R"("transformation_type":"ADDING","products_list":[{"ki":"0104600000000017215abcdefghij91"},)"
         R"({"ki":"0104600000000024215\"q\\x"}]})"},
        {AtkKind::Disaggregation, false, "ATK_DISAGGREGATION",
         R"({"trade_participant_inn":"7707083893","products_list":[{"atk":"0777070838931234\"67890123"}]})"},
    };
    for (const Case &c : cases) {
        const AtkParams p{.kind = c.kind,
                          .INN_CZ = QStringLiteral(" 7707083893 "),
                          .cbATK_A = QStringLiteral(" ") + atk,
                          .removing = c.removing,
                          .sgKod = &table};
        const PackageDocument document = AtkDocument(p);
        // The golden labels a failure because the two Transformation cases share one type.
        EXPECT_EQ(document.type, QString::fromLatin1(c.type)) << c.golden;
        EXPECT_EQ(Dump(document), c.golden);
    }
}
