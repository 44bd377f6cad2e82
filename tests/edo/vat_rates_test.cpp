// The rates each format's schema knows: the checks, the builders and the rewriter of a
// loaded document ask the same question.
#include "edo/core/vat_rates.h"

#include <gtest/gtest.h>

using namespace upd;

TEST(VatRates, EachFormatAllowsTheRatesOfItsSchema)
{
    const struct {
        const char *rate;
        bool in501;
        bool in503;
    } cases[] = {
        {"20%", true, true},    {"0%", true, true},      {"без НДС", true, true}, {"20/120", true, true},
        {"5%", false, true},    {"7%", false, true},     {"22%", false, true},    {"22/122", false, true},
        {"9,09%", false, true}, {"16,67%", false, true}, {"5/105", false, true},  {"", false, false},
        {" 20%", false, false}, {"2%", false, false},    {"20", false, false},    {"без ндс", false, false},
    };
    for (const auto &c : cases) {
        const QString rate = QString::fromUtf8(c.rate);
        EXPECT_EQ(RateAllowed(rate, false), c.in501) << c.rate << " in 5.01";
        EXPECT_EQ(RateAllowed(rate, true), c.in503) << c.rate << " in 5.03";
    }
}
