/*
 * Pins down the rules that turn goods and document data into codes and texts: product-key names,
 * ISO dates, UTC stamps, kopeck amounts, row ranges, and permit and country codes. The tests
 * mostly run tables that pair an input with the exact text expected, where an empty text means the
 * input has no valid result. The date tests depend on the current time, so they run on a fixture
 * that pins both the clock and the zone; the others are plain tests without shared state.
 */
#include "services/document_rules.h"

#include "platform/clock.h"
#include "support/test_text.h"
#include "support/zoned_clock_scope.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Failures show the rows of a part.
void PrintTo(const RowRange &range, std::ostream *out)
{
    *out << range.first << ".." << range.last;
}

namespace {

// The Clock at 10:20:30.456 Moscow time, the local zone.
class ClockedTest : public ::testing::Test
{
    // Lives as long as the fixture object, so each test starts from a freshly set clock. The zone
    // is in POSIX form, where the sign is reversed: MSK-3 is three hours ahead of UTC.
    ZonedClockScope m_clock{"MSK-3", QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30, 456))};
};

TEST(ProductKey, PerDocumentAndCodeLength)
{
    // The expected key for a code of 18 characters, of 20, and of another length. The last column
    // also serves for length 19 below.
    const struct {
        const char *type;
        const char *at18;
        const char *at20;
        const char *at31;
    } cases[] = {
        {"LP_INTRODUCE_GOODS", "uitu_code", "uitu_code", "uit_code"},
        {"LK_CONTRACT_COMMISSIONING", "uitu", "uit", "uit"},
        {"LK_INDI_COMMISSIONING", "uitu", "uit", "uit"},
        {"CROSSBORDER", "kitu", "ki", "ki"},
        {"LP_INTRODUCE_OST", "kitu", "ki", "ki"},
        {"LP_FTS_INTRODUCE", "ki", "ki", "ki"},
        {"LP_GOODS_IMPORT", "uit_code", "uit_code", "uit_code"},
    };
    for (const auto &c : cases) {
        const ProductKeyRule *rule = ProductKeyRuleOf(c.type);
        // Stops the test on an unknown type, because the lines below dereference the rule.
        ASSERT_NE(rule, nullptr) << c.type;
        EXPECT_EQ(ProductKey(*rule, 18), c.at18) << c.type;
        EXPECT_EQ(ProductKey(*rule, 20), c.at20) << c.type;
        EXPECT_EQ(ProductKey(*rule, 31), c.at31) << c.type;
        EXPECT_EQ(ProductKey(*rule, 19), c.at31) << c.type; // only 18 and 20 name packages
    }
    EXPECT_EQ(ProductKeyRuleOf("LP_INTRODUCE"), nullptr); // a prefix of a known type
    EXPECT_EQ(ProductKeyRuleOf(""), nullptr);
}

TEST_F(ClockedTest, DatesForBodies)
{
    EXPECT_EQ(IsoDate(QDate(2023, 4, 5)), "2023-04-05");
    // An invalid date gives an empty text.
    EXPECT_EQ(IsoDate(QDate()), "");

    // Blanks around the date are trimmed and one-digit days and months are accepted. A blank card
    // date means the clock's day, but an impossible day, ISO order or a two-digit year gives an
    // empty text, not today.
    const struct {
        const char *card;
        const char *iso;
    } cases[] = {
        {"05.04.2023", "2023-04-05"}, {" 05.04.2023\t", "2023-04-05"},
        {"5.4.2023", "2023-04-05"},   {"", "2026-03-15"}, // today
        {" \t ", "2026-03-15"},       {"31.02.2023", ""},
        {"2023-04-05", ""},           {"05.04.23", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CardDateIso(U(c.card)), U(c.iso)) << '"' << c.card << '"';
}

TEST_F(ClockedTest, TimeStampsAreRealUtc)
{
    // 10:20:30.456 Moscow time is 07:20:30.456 UTC.
    EXPECT_EQ(UtcTimeStamp(Now()), "2026-03-15T07:20:30.456Z");
    // 01:00 at three hours ahead is 22:00 of the day before, so the day, month and year all
    // change.
    EXPECT_EQ(UtcTimeStamp(QDateTime(QDate(2026, 1, 1), QTime(1, 0), Qt::OffsetFromUTC, 3 * 3600)),
              "2025-12-31T22:00:00.000Z");
    // A time already in UTC is not shifted by the local zone.
    EXPECT_EQ(UtcTimeStamp(QDateTime(QDate(2026, 1, 1), QTime(1, 0), Qt::UTC)), "2026-01-01T01:00:00.000Z");
    // A picked day takes the time of day of the Clock.
    EXPECT_EQ(UtcTimeStampOn(QDate(2026, 3, 10)), "2026-03-10T07:20:30.456Z");
    // An invalid day falls back to the clock's own day.
    EXPECT_EQ(UtcTimeStampOn(QDate()), "2026-03-15T07:20:30.456Z");
    // The picked day is a local day: 15 March joined with 01:05:00.007 is converted as a whole,
    // which lands on 14 March in UTC.
    PinClock(QDateTime(QDate(2026, 3, 15), QTime(1, 5, 0, 7)));
    EXPECT_EQ(UtcTimeStampOn(QDate(2026, 3, 15)), "2026-03-14T22:05:00.007Z");
}

TEST(Kopecks, FromTwoDecimalPrices)
{
    // One decimal digit means tens of kopecks, so 12,5 gives 1250, and a whole number gains two
    // zeros. Leading zeros drop out: 0,05 gives 5. Spaces may group the rouble digits but not
    // split the kopecks. The largest amount has 17 digits, more than a double holds exactly.
    const struct {
        const char *price;
        const char *kopecks;
    } cases[] = {
        {"1234,56", "123456"},
        {"1234.56", "123456"},
        {"0,50", "50"},
        {"0,05", "5"},
        {"12,5", "1250"},
        {"12", "1200"},
        {"0", "0"},
        {"007,10", "710"},
        {" 1 234,00 ", "123400"},
        {"1\u00a0234,00", "123400"},
        {"999999999999999,99", "99999999999999999"},
        // not a price
        {"", ""},
        {"   ", ""},
        {"12,345", ""},
        {"12,", ""},
        {",5", ""},
        {"-5,00", ""},
        {"1,2,3", ""},
        {"12,3 4", ""},
        {"12р", ""},
        {"1e3", ""},
        {"1000000000000000,00", ""}, // beyond 15 rouble digits
        {"\u0661\u0662", ""},        // digits of another script
    };
    for (const auto &c : cases)
        EXPECT_EQ(Kopecks(U(c.price)), U(c.kopecks)) << '"' << c.price << '"';
}

TEST(CutIntoParts, ConsecutivePartsOfN)
{
    using Parts = std::vector<RowRange>;
    // Ranges count from zero and include both ends, so 12000 rows by 5000 give parts of 5000, 5000
    // and 2000.
    EXPECT_EQ(CutIntoParts(12000, 5000), (Parts{{0, 4999}, {5000, 9999}, {10000, 11999}}));
    EXPECT_EQ(CutIntoParts(12000, 20000), (Parts{{0, 11999}}));
    EXPECT_EQ(CutIntoParts(12000, 12000), (Parts{{0, 11999}}));
    EXPECT_EQ(CutIntoParts(10000, 5000), (Parts{{0, 4999}, {5000, 9999}}));
    // A single row left over forms its own part, with first equal to last.
    EXPECT_EQ(CutIntoParts(5001, 5000), (Parts{{0, 4999}, {5000, 5000}}));
    EXPECT_EQ(CutIntoParts(3, 1), (Parts{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(CutIntoParts(1, 5000), (Parts{{0, 0}}));
    // A size of zero or less means no cutting.
    EXPECT_EQ(CutIntoParts(12000, 0), (Parts{{0, 11999}}));
    EXPECT_EQ(CutIntoParts(12000, -3), (Parts{{0, 11999}}));
    // No rows give no parts, rather than one empty range.
    EXPECT_EQ(CutIntoParts(0, 5000), Parts{});

    EXPECT_EQ(CutIntoParts(12000, QStringLiteral(" 5000 ")), (Parts{{0, 4999}, {5000, 9999}, {10000, 11999}}));
    // A size that can't be read, or is too big for a 32-bit int like the last one, also leaves the
    // rows in one part.
    for (const char *unreadable : {"", "abc", "50x", "99999999999"})
        EXPECT_EQ(CutIntoParts(12000, QString::fromLatin1(unreadable)), (Parts{{0, 11999}})) << unreadable;
}

TEST(DocumentCodes, PermitKindsAndEaeuCountries)
{
    EXPECT_EQ(PermitDocTypeCode(U("Сертификат соответствия")), "CONFORMITY_CERTIFICATE");
    EXPECT_EQ(PermitDocTypeCode(U("Декларация о соответствии")), "CONFORMITY_DECLARATION");
    EXPECT_EQ(PermitDocTypeCode(U("Свидетельство о гос. регистрации")), "STATE_REGISTRATION_CERTIFICATE");
    // Names match whole and in their exact case.
    for (const char *other : {"Отказное письмо", "", "Сертификат", "сертификат соответствия"})
        EXPECT_EQ(PermitDocTypeCode(U(other)), "") << other;

    // The country is chosen by its position from 0 to 3, and an index outside that gives an empty
    // text.
    const char *codes[] = {"112", "417", "398", "051"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(EaeuCountryCode(i), QString::fromLatin1(codes[i])) << i;
    EXPECT_EQ(EaeuCountryCode(-1), "");
    EXPECT_EQ(EaeuCountryCode(4), "");
}

} // namespace
