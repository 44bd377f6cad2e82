// How the bicycle, footwear, protective-clothing and fur forms authorise their feeds while the
// producer's key is set: the table's feed by the key alone (footwear: the key beside the token),
// one card's feed by the token alone.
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

} // namespace member_feed_auth
