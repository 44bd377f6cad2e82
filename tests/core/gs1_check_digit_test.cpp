#include "core/gs1_check_digit.h"

#include <QString>

#include <gtest/gtest.h>

// GTINs of every length and SSCCs, with their neighbours one digit off.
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
        // GS1's own examples and their neighbours with one digit changed.
        {"96385075", false},            //
        {"4600000000015", true},        // EAN-13
        {"4600000000016", false},       //
        {"04600000000015", true},       // GTIN-14: a leading 0 changes nothing
        {"14600000000012", true},       // GTIN-14 with an indicator digit
        {"14600000000015", false},      //
        {"046098765000000018", true},   // SSCC
        {"046098765000000019", false},  //
        {"106141411234567897", true},   // GS1's SSCC example
        {"00046098765000000018", true}, // "00" + SSCC: two more zeros weigh nothing
        {"04609876500000001\t", false}, // a TAB is no digit
        {"4600000000O15", false},       // a letter O where a 0 belongs
        {" 4600000000015", false},      // blanks are not trimmed
        {"４600000000015", false},      // a full-width digit is no decimal digit here
    };
    for (const auto &c : cases)
        EXPECT_EQ(Gs1CheckDigitValid(QString::fromUtf8(c.digits)), c.valid) << c.digits;
}

TEST(Gs1CheckDigit, OfTheFirstCharactersOnly)
{
    EXPECT_EQ(Gs1CheckDigit(QStringLiteral("460000000001"), 12), QLatin1Char('5'));
    // Characters after `count` are not read; a missing one counts as 0.
    EXPECT_EQ(Gs1CheckDigit(QStringLiteral("4600000000019999"), 12), QLatin1Char('5'));
    EXPECT_EQ(Gs1CheckDigit(QStringLiteral("46"), 3), Gs1CheckDigit(QStringLiteral("460"), 3));
    EXPECT_EQ(Gs1CheckDigit(QStringLiteral("04609876500000001"), 17), QLatin1Char('8'));
}
