// The catalogue's request rows: address, authorisation, keep-alive and log policy of
// every call, with the producer's key, a key of blanks and none.
#include "core/shared_state.h"
#include "services/catalogue_request.h"
#include "services/secret_mask.h"

#include <gtest/gtest.h>

namespace {

const QString kApiKey = QStringLiteral("key-77");

// Finds the header by its exact name and returns the first match. The marker text for a missing
// header keeps it apart from one that is present but empty.
QString Authorization(const WebRequest &r)
{
    for (const auto &[name, value] : r.headers)
        if (name == QLatin1String("Authorization"))
            return value;
    return QStringLiteral("<none>");
}

// The token is a global that request building reads, so it is set before a test and cleared after
// it, lest it leak into tests of other suites.
class CatalogueRequestRows : public ::testing::Test
{
protected:
    void SetUp() override { CurrentToken = QStringLiteral("tok-9"); }
    void TearDown() override { CurrentToken.clear(); }
};

TEST_F(CatalogueRequestRows, EveryCallWithAKeyABlankKeyAndNone)
{
    // The key travels as "apikey" only where a key may replace the token (then without
    // Authorization) and on the card form's feed status (besides it).
    enum Key { With, Blank, None };
    // One row is a call with its inputs and the request expected from it. Where a call appears
    // with several kinds of key, the rows show what the key changes.
    const struct {
        NkCall call;
        // Arguments by position. For ProductList they are offset, start, end and status: the
        // "1000" of the first row becomes offset=1000, while limit stays 1000 in both rows. An
        // empty status leaves good_status out of the query altogether.
        QStringList values;
        Key key;
        const char *method;
        // Compared as one encoded string, so the order of the query members counts too. In a list
        // of numbers the semicolon stays as it is but an ampersand is encoded: "01;0&2" becomes
        // "01;0%262".
        const char *pathAndQuery;
        // False in the rows where a usable key takes the token's place. With a blank key or none,
        // the same calls fall back to the token. FeedStatusKeyed sends both.
        bool bearer;
        // 120 for SendFeed and for the two calls that take a list of cards, 300 for the others.
        int keepAlive;
        // False for both moderation calls and for CardDocuments. That last call shares its path
        // with ProductDocuments but ignores the key and is not logged.
        bool logged;
    } cases[] = {
        {NkCall::NewGtins, {"5"}, With, "POST", "/v3/generate-gtins?quantity=5&apikey=key-77", false, 300, true},
        {NkCall::NewGtins, {"5"}, Blank, "POST", "/v3/generate-gtins?quantity=5", true, 300, true},
        {NkCall::NewGtins, {"5"}, None, "POST", "/v3/generate-gtins?quantity=5", true, 300, true},
        {NkCall::AvailableGtins, {}, With, "POST", "/v3/generate-gtins?exist=1&apikey=key-77", false, 300, true},
        {NkCall::AvailableGtins, {}, None, "POST", "/v3/generate-gtins?exist=1", true, 300, true},
        {NkCall::ProductList,
         {"1000", "2026-01-01 00:00:00", "2026-02-01 23:59:59", "draft"},
         With,
         "GET",
         "/v4/product-list?limit=1000&offset=1000&from_date=2026-01-01%2000%3A00%3A00"
         "&to_date=2026-02-01%2023%3A59%3A59&good_status=draft&apikey=key-77",
         false,
         300,
         true},
        {NkCall::ProductList,
         {"0", "2026-01-01 00:00:00", "2026-02-01 23:59:59", ""},
         Blank,
         "GET",
         "/v4/product-list?limit=1000&offset=0&from_date=2026-01-01%2000%3A00%3A00&to_date=2026-02-01%2023%3A59%3A59",
         true,
         300,
         true},
        {NkCall::SendCardFeed, {}, With, "POST", "/v3/feed?apikey=key-77", false, 300, true},
        {NkCall::SendCardFeed, {}, Blank, "POST", "/v3/feed", true, 300, true},
        {NkCall::SendFeed, {}, With, "POST", "/v3/feed", true, 120, true},
        {NkCall::SendFeed, {}, None, "POST", "/v3/feed", true, 120, true},
        {NkCall::ModerateDraft, {"g1"}, With, "GET", "/v3/feed-moderation?good_id=g1", true, 300, false},
        {NkCall::ModerateDrafts, {"g1"}, With, "GET", "/v3/feed-moderation?good_id=g1", true, 300, false},
        {NkCall::FeedStatus, {"77"}, With, "GET", "/v3/feed-status?feed_id=77&verbose=true", true, 300, true},
        {NkCall::FeedStatusKeyed,
         {"77"},
         With,
         "GET",
         "/v3/feed-status?feed_id=77&verbose=true&apikey=key-77",
         true,
         300,
         true},
        {NkCall::FeedStatusKeyed, {"77"}, Blank, "GET", "/v3/feed-status?feed_id=77&verbose=true", true, 300, true},
        {NkCall::OwnCard, {"0460"}, With, "GET", "/v3/feed-product?gtin=0460", true, 300, true},
        {NkCall::PublicCard, {"0460"}, None, "GET", "/v3/product?gtin=0460", true, 300, true},
        {NkCall::OwnCards, {"01;02"}, With, "GET", "/v3/feed-product?gtins=01;02", true, 120, true},
        {NkCall::PublicCards, {"01;0&2"}, None, "GET", "/v3/product?gtins=01;0%262", true, 120, true},
        {NkCall::ProductDocuments, {}, With, "POST", "/v3/feed-product-document?apikey=key-77", false, 300, true},
        {NkCall::ProductDocuments, {}, Blank, "POST", "/v3/feed-product-document", true, 300, true},
        {NkCall::CardDocuments, {}, With, "POST", "/v3/feed-product-document", true, 300, false},
        {NkCall::PublishSigned, {}, With, "POST", "/v3/feed-product-sign-pkcs", true, 300, true},
    };
    for (const auto &c : cases) {
        // A blank key is three spaces, not an empty string, so these rows prove that blanks count
        // as no key: no apikey member, and the token is used.
        const QString key = c.key == With ? kApiKey : (c.key == Blank ? QStringLiteral("   ") : QString());
        const WebRequest r = CatalogueRequest(c.call, c.values, key);
        // Names the failing row, since all rows share the same expectations.
        SCOPED_TRACE(c.pathAndQuery);
        EXPECT_EQ(r.service, Service::Catalogue);
        EXPECT_EQ(r.method, QString::fromLatin1(c.method));
        EXPECT_EQ(r.path + r.query, QString::fromLatin1(c.pathAndQuery));
        EXPECT_EQ(Authorization(r), c.bearer ? QStringLiteral("Bearer tok-9") : QStringLiteral("<none>"));
        EXPECT_EQ(r.keepAlive, c.keepAlive);
        EXPECT_EQ(r.log, c.logged ? WebRequest::Log::WhileSwitchOn : WebRequest::Log::Never);
        EXPECT_EQ(r.contentType, QStringLiteral("application/json; charset=UTF-8"));
    }
}

TEST_F(CatalogueRequestRows, OneCardKeepAliveIsTheCallersAndPublishingSaysBase64)
{
    // The fifth argument replaces the row's 300 for this request; left out, as in the next line,
    // the row's value holds.
    EXPECT_EQ(CatalogueRequest(NkCall::OwnCard, {"1"}, QString(), QByteArray(), 120).keepAlive, 120);
    EXPECT_EQ(CatalogueRequest(NkCall::PublicCard, {"1"}).keepAlive, 300);
    const WebRequest publish = CatalogueRequest(NkCall::PublishSigned, {}, QString(), "[]");
    EXPECT_TRUE(publish.headers.contains(qMakePair(QStringLiteral("Content-encoding"), QStringLiteral("base64"))));
    // The publishing call logs its body right after "Document", without the colon and space that
    // SendFeed uses below. A request without a body gives no log lines.
    EXPECT_EQ(publish.logLines, QStringList{QStringLiteral("Document[]")});
    EXPECT_EQ(CatalogueRequest(NkCall::SendFeed, {}, QString(), "{\"a\":1}").logLines,
              QStringList{QStringLiteral("Document: {\"a\":1}")});
    EXPECT_TRUE(CatalogueRequest(NkCall::FeedStatus, {"1"}).logLines.isEmpty());
}

// A typed value stays one value: it adds no query member of its own.
TEST_F(CatalogueRequestRows, QueryValuesArePercentEncoded)
{
    // "&" and "=" inside a value become %26 and %3D, so "1&x=2" can't start a member x. Cyrillic
    // goes out as UTF-8, two bytes a letter: three letters make six escapes.
    const struct {
        QString value;
        const char *query;
    } cases[] = {
        {QStringLiteral("1&x=2"), "?feed_id=1%26x%3D2&verbose=true"},
        {QStringLiteral("a b?#"), "?feed_id=a%20b%3F%23&verbose=true"},
        {QStringLiteral("фид"), "?feed_id=%D1%84%D0%B8%D0%B4&verbose=true"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogueRequest(NkCall::FeedStatus, {c.value}).query, QString::fromLatin1(c.query)) << c.query;
    // The key is encoded like other values, or its "&" would split it and add a member y.
    EXPECT_EQ(CatalogueRequest(NkCall::SendCardFeed, {}, QStringLiteral("k&y=1")).query,
              QStringLiteral("?apikey=k%26y%3D1"));
}

TEST_F(CatalogueRequestRows, KeyIsSentTrimmedAndMaskedWherePrinted)
{
    // Blanks and the tab around the key are dropped before it enters the query, so the key sent
    // and the key masked are the same text.
    const WebRequest r = CatalogueRequest(NkCall::NewGtins, {"1"}, QStringLiteral("  sec-KEY-41 \t"));
    EXPECT_EQ(r.query, QStringLiteral("?quantity=1&apikey=sec-KEY-41"));
    const QString url = RequestUrl(r);
    EXPECT_TRUE(url.endsWith(QStringLiteral("apikey=sec-KEY-41")));
    // The key stands twice: as the apikey member of the address and in plain text after it. Both
    // have to disappear, so masking can't rest on the member's name alone.
    const QString masked = MaskSecrets(QStringLiteral("Request: ") + url + QStringLiteral("\r\nkey was sec-KEY-41"));
    EXPECT_FALSE(masked.contains(QStringLiteral("sec-KEY-41"))) << masked.toStdString();
    EXPECT_EQ(NkKey(QStringLiteral("  ")), QString());
}

// A card form's own policy for some calls: authorisation, keep-alive and the log over the
// row's, the other calls and members as the row has them.
TEST_F(CatalogueRequestRows, AFormsPoliciesOverTheRows)
{
    using L = NkCallPolicy::Log;
    // A policy names just the members it changes; those left out of the initializer keep the row's
    // behaviour. BearerPlusKey sends the token beside the key, and Bearer drops the key, so
    // NewGtins loses its apikey member although a key is passed.
    const NkCallPolicies policies{
        {.call = NkCall::SendCardFeed, .auth = NkAuth::BearerPlusKey},
        {.call = NkCall::NewGtins, .auth = NkAuth::Bearer, .keepAlive = 45},
        {.call = NkCall::SendFeed, .keepAlive = 300},
        {.call = NkCall::ModerateDraft, .log = L::ReplyOnly},
        {.call = NkCall::ModerateDrafts, .log = L::Both},
        {.call = NkCall::PublishSigned, .log = L::None},
        {.call = NkCall::OwnCard, .keepAlive = 300},
    };
    const struct {
        NkCall call;
        QStringList values;
        const char *pathAndQuery;
        bool bearer;
        // The policy wins over both other sources: SendFeed rises from its row's 120 to 300, and
        // NewGtins falls from 300 to 45.
        int keepAlive;
        bool logged;
        // Separate from logged: ReplyOnly turns logging on but leaves the request out, giving true
        // and false. With None it is the other way round, since logging as a whole is off and this
        // flag keeps its true.
        bool requestLogged;
    } cases[] = {
        {NkCall::SendCardFeed, {}, "/v3/feed?apikey=key-77", true, 300, true, true},
        {NkCall::NewGtins, {"2"}, "/v3/generate-gtins?quantity=2", true, 45, true, true},
        {NkCall::SendFeed, {}, "/v3/feed", true, 300, true, true},
        {NkCall::ModerateDraft, {"g1"}, "/v3/feed-moderation?good_id=g1", true, 300, true, false},
        {NkCall::ModerateDrafts, {"g2"}, "/v3/feed-moderation?good_id=g2", true, 300, true, true},
        {NkCall::PublishSigned, {}, "/v3/feed-product-sign-pkcs", true, 300, false, true},
        // Over the caller's keep-alive too.
        {NkCall::OwnCard, {"0460"}, "/v3/feed-product?gtin=0460", true, 300, true, true},
        // A call without a policy keeps its row.
        {NkCall::ProductDocuments, {}, "/v3/feed-product-document?apikey=key-77", false, 300, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pathAndQuery);
        // OwnCard is given 120 by the caller to show that the policy's 300 overrides it. Zero
        // stands for no wish of the caller, so ProductDocuments, which has no policy, keeps its
        // row's 300.
        const int callers = c.call == NkCall::OwnCard ? 120 : 0;
        const WebRequest r = CatalogueRequest(c.call, c.values, kApiKey, QByteArray(), callers, policies);
        EXPECT_EQ(r.path + r.query, QString::fromLatin1(c.pathAndQuery));
        EXPECT_EQ(Authorization(r), c.bearer ? QStringLiteral("Bearer tok-9") : QStringLiteral("<none>"));
        EXPECT_EQ(r.keepAlive, c.keepAlive);
        EXPECT_EQ(r.log, c.logged ? WebRequest::Log::WhileSwitchOn : WebRequest::Log::Never);
        // Whether the request part is logged matters only when r.log allows logging at all, so the
        // two are checked apart.
        EXPECT_EQ(r.logRequest, c.requestLogged);
    }
    // Without policies the listed drafts are the one draft's row: never logged.
    const WebRequest listed = CatalogueRequest(NkCall::ModerateDrafts, {"g3"});
    // The same call is logged in the table above, so this shows that the change comes from the
    // policy and not from the call.
    EXPECT_EQ(listed.path + listed.query, QStringLiteral("/v3/feed-moderation?good_id=g3"));
    EXPECT_EQ(listed.log, WebRequest::Log::Never);
    EXPECT_EQ(Authorization(listed), QStringLiteral("Bearer tok-9"));
}

} // namespace
