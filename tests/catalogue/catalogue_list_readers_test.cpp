// The card replies and the own card list are read element by element: a reply cut off, a
// repeated member or a value of another type must read as the whole reply does.
#include "catalogue/core/catalogue_readers.h"

#include <gtest/gtest.h>

namespace {

// Flattens the cards to their names in reply order, so one comparison checks how many were read,
// which ones and in what order.
QStringList Names(const NkCards &cards)
{
    QStringList names;
    for (const NkCardObject &c : cards.cards)
        names << c.goodName;
    return names;
}

// Does for a list page what Names does for a card reply; the page's total and errors are compared
// apart from it.
QStringList PageGtins(const NkProductListPage &page)
{
    QStringList gtins;
    for (const NkListedCard &c : page.goods)
        gtins << c.gtin;
    return gtins;
}

} // namespace

TEST(CatalogueListReaders, CardRepliesOfAwkwardShapes)
{
    // An element that is no object is skipped and its neighbours kept, while a reply cut off loses
    // even the complete card before the cut. Of a repeated result the last one counts, even when
    // it is not an array. Among these replies noCard is true just for "{}"; an empty result array
    // gives the same empty names with noCard false.
    const struct {
        const char *name;
        const char *reply;
        QStringList names;
        bool noCard;
    } cases[] = {
        {"two cards, one no object",
         R"({"result":[{"good_name":"A"},7,{"good_name":"B\"\\C"}]})",
         {"A", "B\"\\C"},
         false},
        {"cut off after a card", R"({"result":[{"good_name":"A"},{"good_na)", {}, false},
        {"the result repeated", R"({"result":[{"good_name":"A"}],"result":[{"good_name":"B"}]})", {"B"}, false},
        {"the result replaced by an object", R"({"result":[{"good_name":"A"}],"result":{}})", {}, false},
        {"a key that begins alike", R"({"results":[{"good_name":"A"}],"resul":[{"good_name":"B"}]})", {}, false},
        {"an empty result is a reply", R"({"result":[]})", {}, false},
        {"no such card", "{}", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const NkCards cards = NkReadCards(QString::fromUtf8(c.reply));
        EXPECT_EQ(Names(cards), c.names);
        EXPECT_EQ(cards.noCard, c.noCard);
    }
}

TEST(CatalogueListReaders, CardListPagesOfAwkwardShapes)
{
    // The total may come as a text, so "2" reads as 2, and an error may be a text or an object
    // whose message is taken. A repeated goods replaces the list read before it, yet the total 5
    // standing between the two stays. A repeated result drops the goods of the first one as well.
    const struct {
        const char *name;
        const char *reply;
        QStringList gtins;
        int total;
        QStringList errors;
    } cases[] = {
        {"the list between its total and errors",
         R"({"result":{"total":"2","goods":[{"gtin":"01"},{"gtin":"02"}],"errors":["e1",{"message":"e2"}]}})",
         {"01", "02"},
         2,
         {"e1", "e2"}},
        {"cut off in the list", R"({"result":{"total":2,"goods":[{"gtin":"01"},)", {}, 0, {}},
        {"the goods repeated",
         R"({"result":{"goods":[{"gtin":"01"}],"total":5,"goods":[{"gtin":"02"}]}})",
         {"02"},
         5,
         {}},
        {"the result repeated without goods",
         R"({"result":{"goods":[{"gtin":"01"}]},"result":{"total":3}})",
         {},
         3,
         {}},
        {"the goods a text", R"({"result":{"goods":"[{\"gtin\":\"01\"}]","total":1}})", {}, 1, {}},
        {"the goods outside the result", R"({"goods":[{"gtin":"01"}],"result":{"total":1}})", {}, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const NkProductListPage page = NkReadProductList(QString::fromUtf8(c.reply));
        EXPECT_EQ(PageGtins(page), c.gtins);
        EXPECT_EQ(page.total, c.total);
        EXPECT_EQ(page.errors, c.errors);
    }
    // A value of another type is written out as its JSON text, the object's members sorted.
    const NkProductListPage typed = NkReadProductList(QStringLiteral(
        R"({"result":{"goods":[{"gtin":4600000000011,"good_detailed_status":["draft","errors"],"good_id":1.5,)"
        R"("good_name":{"b":1,"a":"\u0416"},"brand_name":null}]}})"));
    // Stops the test if the card was not read, since the lines below index goods[0].
    ASSERT_EQ(typed.goods.size(), 1);
    // The number needs more than 32 bits and must come out with all its digits, not in exponent
    // form.
    EXPECT_EQ(typed.goods[0].gtin, QStringLiteral("4600000000011"));
    EXPECT_EQ(typed.goods[0].goodDetailedStatus, QStringLiteral(R"(["draft","errors"])"));
    EXPECT_EQ(typed.goods[0].goodId, QStringLiteral("1.5"));
    EXPECT_EQ(typed.goods[0].goodName, QStringLiteral(R"({"a":"Ж","b":1})"));
    // A null member gives an empty text, not the word "null".
    EXPECT_EQ(typed.goods[0].brandName, QString());
}
