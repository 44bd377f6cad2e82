// The document's codes on their way into the main table: one goods line's codes and the
// volume-sort rows of multi-pack codes.
#include "edo/core/edo_doc_codes.h"

#include "support/test_text.h"

#include <gtest/gtest.h>

namespace {

// Rows belong to a line by the text before their first semicolon, compared whole. For "1" the near
// misses must stay out: "10" and "11" begin with it, the fifth row has it inside a quoted field,
// and the last row's "1 " carries a space.
TEST(EdoDocCodes, AGoodsLineKeepsExactlyItsOwnCodes)
{
    const QStringList all = {U("1;\"a\";;\"x\";\"1,00\";1"),   U("10;\"b\";;\"y\";\"1,00\";10"),
                             U("11;\"c\";;\"z\";\"1,00\";11"), U("1;\"d\";;\"x\";\"1,00\";1"),
                             U("2;\"1;\";;\"w\";\"1,00\";2"),  U("1 ;\"e\";;\"v\";\"1,00\";1")};
    const QStringList copy = all;
    EXPECT_EQ(edo::CodesOfGoodsLine(all, U("1")), (QStringList{all[0], all[3]}));
    EXPECT_EQ(edo::CodesOfGoodsLine(all, U("10")), QStringList{all[1]});
    EXPECT_EQ(edo::CodesOfGoodsLine(all, U("2")), QStringList{all[4]});
    EXPECT_TRUE(edo::CodesOfGoodsLine(all, U("3")).isEmpty());
    // An empty line number selects nothing, and the source list is left as it was.
    EXPECT_TRUE(edo::CodesOfGoodsLine(all, QString()).isEmpty());
    EXPECT_EQ(all, copy);
}

TEST(EdoDocCodes, MultiPackCodesGiveVolumeSortRows)
{
    // A row needs "02", 14 digits, then "37"; what follows is the count. In "02046000000000243712"
    // that gives 04600000000024 and "12". An empty count still makes a row, and trailing spaces go
    // while inner ones stay.
    const struct {
        const char *code;
        const char *count; // nullptr: no row
        const char *gtin;
    } cases[] = {
        {"020460000000002437", "", "04600000000024"},
        {"02046000000000243712", "12", "04600000000024"},
        {"0204600000000024371 2 ", "1 2", "04600000000024"},
        {"02046000000000243", nullptr, nullptr},    // too short
        {"01046000000000243712", nullptr, nullptr}, // not a multi-pack
        {"02046000000000243812", nullptr, nullptr}, // no count
        {"0104600000000017215000000000001", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const auto row = edo::VolumeSortRowOf(U(c.code), U("Молоко"));
        ASSERT_EQ(row.has_value(), c.count != nullptr) << c.code;
        // Below here count and gtin are not nullptr.
        if (!row)
            continue;
        EXPECT_EQ(row->count, U(c.count)) << c.code;
        EXPECT_EQ(row->gtin, U(c.gtin)) << c.code;
        EXPECT_EQ(row->name, U("Молоко"));
    }
}

} // namespace
