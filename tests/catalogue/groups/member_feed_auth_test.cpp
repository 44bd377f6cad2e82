// How the bicycle, footwear, protective-clothing and fur forms authorise their feeds while the
// producer's key is set: the table's feed by the key alone (footwear: the key beside the token),
// one card's feed by the token alone.
#include "catalogue/core/card_send_rules.h"
#include "catalogue/groups/bicycle/core/bicycle_descriptor.h"
#include "catalogue/groups/furslp/core/furslp_descriptor.h"
#include "catalogue/groups/lp4v/core/lp4v_descriptor.h"
#include "catalogue/groups/shoes/core/shoes_descriptor.h"
#include "core/shared_state.h"
#include "services/catalogue_request.h"

#include <gtest/gtest.h>

namespace member_feed_auth {

namespace {

using HeaderList = QList<QPair<QString, QString>>;

const HeaderList kMemberBearer{{QStringLiteral("Authorization"), QStringLiteral("Bearer tok-member-1")}};

} // namespace

TEST(MemberFeedAuth, TableFeedByKeyOneCardByToken)
{
    CurrentToken = QStringLiteral("tok-member-1");
    const struct {
        const char *group;
        const nk::CardDescriptor &d;
        HeaderList tableHeaders;
    } cases[] = {
        {"bicycle", BicycleDescriptor(), {}},
        {"footwear", ShoesDescriptor(), kMemberBearer},
        {"protective clothing", Lp4vDescriptor(), {}},
        {"fur", FurslpDescriptor(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const WebRequest table =
            CatalogueRequest(NkCall::SendCardFeed, {}, QStringLiteral("key-7"), "[]", 0, c.d.calls);
        EXPECT_EQ(table.query, QStringLiteral("?apikey=key-7"));
        EXPECT_EQ(table.headers, c.tableHeaders);
        const WebRequest one = CatalogueRequest(NkCall::SendFeed, {}, QStringLiteral("key-7"), "[]", 0, c.d.calls);
        EXPECT_EQ(one.query, QString());
        EXPECT_EQ(one.headers, kMemberBearer);
    }
    CurrentToken.clear();
}

// The feed status after a card: bicycle and footwear keep the GTIN box and say nothing on an
// answer other than 200; protective clothing and fur empty the box after a status that is not a
// rejection.
TEST(MemberFeedAuth, FeedStatusKeepsOrEmptiesTheGtinBox)
{
    const QString moderated = QStringLiteral(R"({"result":{"status":"Moderated"}})");
    const struct {
        const char *group;
        const nk::CardDescriptor &d;
        bool clears;
    } cases[] = {
        {"bicycle", BicycleDescriptor(), false},
        {"footwear", ShoesDescriptor(), false},
        {"protective clothing", Lp4vDescriptor(), true},
        {"fur", FurslpDescriptor(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const nk::FeedStatusReport ok = nk::ReadFeedStatusAnswer(200, moderated, QString(), c.d.sending);
        EXPECT_EQ(ok.message, QStringLiteral("Статус фида: Прошел модерацию"));
        EXPECT_EQ(ok.clearGtin, c.clears);
    }
    for (const nk::CardDescriptor *d : {&BicycleDescriptor(), &ShoesDescriptor()})
        EXPECT_EQ(nk::ReadFeedStatusAnswer(500, QString(), QString(), d->sending).message, QString());
}

} // namespace member_feed_auth
