/*
 * Checks the per-group order settings that OrderProfileOf looks up by group code and caption,
 * including what it returns for a group without a row of its own.
 */
#include "orders/core/order_profiles.h"

#include <gtest/gtest.h>

TEST(OrderProfiles, TechnicalGtinsAreToldTheirMethodByGroupAndCaption)
{
    // One group code can hold several captions: "lp" gives false for one and true for two others,
    // so the code alone doesn't decide.
    const struct {
        const char *group;
        const char16_t *caption;
        bool leftovers;
    } cases[] = {
        // clang-format off
        {"lp", u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", false},
        {"lp", u"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", true},
        {"lp", u"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", true},
        {"antiseptic", u"АНТИСЕПТИКИ", true},
        {"shoes", u"ОБУВНЫЕ ТОВАРЫ", false},
        {"beer", u"", false}, // a group without a row
        // clang-format on
    };
    for (const auto &c : cases)
        EXPECT_EQ(OrderProfileOf(QString::fromLatin1(c.group), QString::fromUtf16(c.caption)).technicalAsLeftovers,
                  c.leftovers)
            << c.group;
}

TEST(OrderProfiles, DeviceLinesTakeTheirColumnsFromTheList)
{
    // The three columns are not in ascending order; -1 in all of them means the group takes
    // nothing from the list.
    EXPECT_EQ(OrderProfileOf(QStringLiteral("radio"), QString()).listColumns, (std::array<int, 3>{3, 5, 4}));
    EXPECT_EQ(OrderProfileOf(QStringLiteral("gadgets"), QString()).listColumns, (std::array<int, 3>{-1, -1, -1}));
}
