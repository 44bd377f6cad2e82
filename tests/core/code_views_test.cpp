// Distinct codes of a table column and their counts per GTIN, over few codes and over
// enough codes that they are made distinct in parts.
#include "core/code_views.h"
#include "core/string_table.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The codes go into column 1 of a two-column table and column 0 is left unfilled, so reading the
// wrong column would not give the expected codes.
StringTable Column1(const QStringList &codes)
{
    StringTable t(2, int(codes.size()));
    for (int r = 0; r < codes.size(); ++r)
        t.SetCells(1, r, codes[r]);
    return t;
}

// Copies the bytes out of the views and sorts them, so the tests don't depend on the order in
// which the distinct codes are returned.
std::vector<QByteArray> Sorted(const std::vector<QByteArrayView> &views)
{
    std::vector<QByteArray> out;
    for (QByteArrayView v : views)
        out.push_back(v.toByteArray());
    std::sort(out.begin(), out.end());
    return out;
}

using Counts = std::vector<std::pair<std::string, int>>;

// Turns the counts into pairs that can be compared and printed. The order is kept, so a comparison
// also checks the order of the runs.
Counts Flat(const std::vector<KeyCount> &counts)
{
    Counts out;
    for (const KeyCount &c : counts)
        out.emplace_back(c.key.toStdString(), c.count);
    return out;
}

// A unit code of GTIN number `gtin` (14 digits) with serial `serial`.
QString Unit(int gtin, int serial)
{
    // Unit(3, 17) gives "01" + "00000000000003" + "21" + "000017", which is 2 + 14 + 2 + 6
    // characters.
    return QStringLiteral("01") + QStringLiteral("%1").arg(gtin, 14, 10, QLatin1Char('0')) + QStringLiteral("21")
           + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0')); // 24 characters: no package code
}

} // namespace

TEST(DistinctCodes, EachCodeOnceWithoutPlaceholders)
{
    struct Case {
        const char *what;
        QStringList codes;
        const char *placeholder;
        std::vector<QByteArray> expected; // sorted
    } cases[] = {
        {"a repeat counts once", {"A1", "B2", "A1"}, "xxxx", {"A1", "B2"}},
        {"a code that is the start of another stays apart", {"0104", "01046", "0104"}, "xxxx", {"0104", "01046"}},
        {"the placeholder anywhere in the code", {"xxxxA", "AxxxxB", "Axxx", "C"}, "xxxx", {"Axxx", "C"}},
        {"a placeholder of pattern characters is plain bytes", {"A.*B", "AzzB", "A.*"}, ".*B", {"A.*", "AzzB"}},
        {"no placeholder leaves none out", {"xxxx", "xxxx", "A"}, "", {"A", "xxxx"}},
        {"empty cells are no codes", {QString(), "A", QString()}, "xxxx", {"A"}},
    };
    for (const Case &c : cases) {
        // The table needs a name here: the views don't own their bytes, so it has to live until
        // they are copied.
        const StringTable table = Column1(c.codes);
        EXPECT_EQ(Sorted(DistinctCodes(table, 1, c.placeholder)), c.expected) << c.what;
    }
}

TEST(DistinctCodes, RepeatsFarApartAmongManyCodes)
{
    // More codes than one part holds: repeats of each code lie thousands of rows apart.
    QStringList codes;
    // The same 6000 codes three times over, 18000 rows in all, so a code comes back 6000 rows
    // later. The serial alone makes a code distinct; i % 7 spreads them over seven GTINs.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 6000; ++i)
            codes << Unit(i % 7, i);
    // Holds the placeholder "xxxx", so it must add neither a code nor a count.
    codes << QStringLiteral("xxxxxxxx");
    const StringTable table = Column1(codes);
    const std::vector<QByteArrayView> unique = DistinctCodes(table, 1, "xxxx");
    std::vector<QByteArray> sorted = Sorted(unique);
    EXPECT_EQ(sorted.size(), 6000u);
    // The size alone would also fit one code doubled and another lost. In sorted order equal codes
    // are neighbours, so std::unique finding none proves 6000 different ones.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // 6000 = 7 * 857 + 1: GTIN 0 gets 858 codes and the other six get 857.
    Counts expected;
    for (int g = 0; g < 7; ++g)
        expected.emplace_back(QStringLiteral("%1").arg(g, 14, 10, QLatin1Char('0')).toStdString(),
                              6000 / 7 + (g < 6000 % 7 ? 1 : 0));
    EXPECT_EQ(Flat(DistinctCodeCounts(table, 1, "xxxx")), expected);
}

TEST(DistinctCodeCounts, RunsOfTheSortedCodes)
{
    const QString gtin = QStringLiteral("04600000000017");
    // Sorted, the codes of the second case end in "21A", "22" and "23Z". The package code falls
    // between the two units, so the GTIN is counted in two runs of 1 instead of one run of 2.
    const QString sscc = QStringLiteral("01") + gtin + QStringLiteral("22"); // 18: a package of its own
    struct Case {
        const char *what;
        QStringList codes;
        Counts expected;
    } cases[] = {
        {"serials of one GTIN make one count",
         {QStringLiteral("01") + gtin + "21A", QStringLiteral("01") + gtin + "21B"},
         {{gtin.toStdString(), 2}}},
        {"a package code amid a GTIN's codes splits its count",
         {QStringLiteral("01") + gtin + "23Z", sscc, QStringLiteral("01") + gtin + "21A"},
         {{gtin.toStdString(), 1}, {sscc.toStdString(), 1}, {gtin.toStdString(), 1}}},
        {"a short code counts under what it has", {QStringLiteral("0104")}, {{"04", 1}}},
        {"nothing to count", {QStringLiteral("xxxx")}, {}},
    };
    // The temporary table lives to the end of the full expression, and Flat has copied the keys by
    // then.
    for (const Case &c : cases)
        EXPECT_EQ(Flat(DistinctCodeCounts(Column1(c.codes), 1, "xxxx")), c.expected) << c.what;
}
