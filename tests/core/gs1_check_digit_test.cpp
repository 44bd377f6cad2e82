#include "core/gs1_check_digit.h"

#include <QString>

#include <gtest/gtest.h>

TEST(Gs1CheckDigitValid, Table)
{
    const struct {
        const char *digits;
        bool valid;
    } cases[] = {
        {"4600000700014", true},  // GTIN-13
        {"4600000700015", false}, // the same, check digit one off
        {"4600000000107", true},
        {"4600000000103", false},
        {"04600000700014", true}, // GTIN-14: a leading 0 changes nothing
        {"14600000000104", true}, // GTIN-14 of a package level
        {"14600000000100", false},
        {"4601234567893", true},
        {"4601234567890", false},
        {"96385074", true},           // GTIN-8
        {"036000291452", true},       // GTIN-12
        {"046012345678901239", true}, // SSCC
        {"046012345678901235", false},
        {"0000000000000", true},   // all zeros sum to 0
        {"ABCDEFGHIJKLM", false},  // letters
        {"460000070001A", false},  // a letter in the check place
        {"46000007000１4", false}, // a full-width digit is no digit
        {" 4600000700014", false}, // a blank is no digit
        {"4600000700014 ", false},
        {"00", true}, // the shortest number with a check digit
        {"0", false}, // a check digit alone checks nothing
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Gs1CheckDigitValid(QString::fromUtf8(c.digits)), c.valid) << c.digits;
}
