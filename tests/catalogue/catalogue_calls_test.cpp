// The catalogue's calls against the fake catalogue: what each sends with the producer's
// key, a key of blanks and none; the exchange log; and the replies that go wrong.
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/test_ca.h"
#include "labels/core/ean13.h"
#include "platform/cp1251.h"
#include "services/exchange_log.h"
#include "support/program_fixture.h"
#include "support/program_test.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace CatalogueFake;

namespace {

// Holds only characters that need no percent-encoding, so the tests can append it to an expected
// query as it stands and search the log for the same text.
const QString kKey = QStringLiteral("sec-KEY-5");
const QString kCallGtinA = QStringLiteral("04600000000011");
const QString kCallGtinB = QStringLiteral("04600000000028");

// A feed whose values carry what broke a body built by hand: a quote, a backslash, a
// line break, and a character no ANSI code page holds.
nlohmann::ordered_json Feed()
{
    // ordered_json keeps the keys as inserted, good_name before tnved; the byte-for-byte
    // comparison with kFeedBody depends on that order.
    nlohmann::ordered_json card = {{"good_name", "Платье \"Лето\" \\ A\nB ✓"}, {"tnved", "6104"}};
    // array() makes the single card a list of one, so "goods" is a JSON array even with one
    // element.
    return {{"goods", nlohmann::ordered_json::array({card})}};
}
const QByteArray kFeedBody = "{\"goods\":[{\"good_name\":\"Платье \\\"Лето\\\" \\\\ A\\nB ✓\",\"tnved\":\"6104\"}]}";

// Fixture for the tests that go over the connection: a fake service of their own for each test,
// the settings pointed at it and a known token in place. The readers' tests that need no request
// use plain TEST instead.
class CatalogueCalls : public ProgramTest
{
protected:
    // Declared before the catalogue, which is built from it: members are constructed in this order
    // and destroyed in the reverse one.
    FakeService fake;
    Catalogue catalogue{fake};

    void SetUp() override
    {
        ProgramTest::SetUp();
        PointAt(fake.Host());
        // The token that the tests expect after "Bearer " and that must not turn up in the
        // exchange log.
        CurrentToken = QStringLiteral("tok-secret-3");
    }
    // The token and the log switch are set back here and not at the end of a test, because
    // TearDown also runs when an ASSERT has ended the test early.
    void TearDown() override
    {
        CurrentToken.clear();
        ExchangeLogOn = false;
        ProgramTest::TearDown();
    }
    // Writes the settings with the given host as the catalogue's address, along with the test CA's
    // file. Tests call it again after SetUp to turn the calls that follow to a host that doesn't
    // answer or to a server that cuts its reply short.
    static void PointAt(const QString &host)
    {
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(host, TestCaPemPath()));
    }
};

// Runs each row of the table with the real key, with blanks and with no key, and compares the one
// request the fake received with what the row and the key together call for. A new call needs only
// a new row.
TEST_F(CatalogueCalls, EveryCallSendsItsAddressAuthorisationKeepAliveAndBody)
{
    // How a call proves who is asking. KeyOrBearer sends the key in the address and no token, or
    // the token when there is no key; Bearer sends the token whatever the key; BearerPlusKey sends
    // the token and adds the key if there is one.
    enum class Auth { KeyOrBearer, Bearer, BearerPlusKey };
    // One-digit months, days and hours show that the dates are padded with zeros: this one must go
    // out as 2026-01-02%2003%3A04%3A05, with the blank and the colons encoded.
    const QDateTime from(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QDateTime to(QDate(2026, 2, 3), QTime(23, 59, 59));
    const struct {
        const char *name;
        // Rows whose call takes no key ignore the argument; they still run with all three keys,
        // and their request must be the same each time.
        std::function<WebReply(const QString &key)> call;
        const char *method;
        const char *path;
        const char *query; // without the key
        Auth auth;
        int keepAlive;
        QByteArray body;
    } cases[] = {
        {"new GTINs",
         [](const QString &k) { return GenerateGtin(2, k); },
         "POST",
         "/v3/generate-gtins",
         "quantity=2",
         Auth::KeyOrBearer,
         300,
         {}},
        {"available GTINs",
         [](const QString &k) { return NkGetAvailableGtins(k); },
         "POST",
         "/v3/generate-gtins",
         "exist=1",
         Auth::KeyOrBearer,
         300,
         {}},
        {"own card list",
         [&](const QString &k) { return GetProductList(2000, from, to, QStringLiteral("published"), k); },
         "GET",
         "/v4/product-list",
         "limit=1000&offset=2000&from_date=2026-01-02%2003%3A04%3A05&to_date=2026-02-03%2023%3A59%3A59"
         "&good_status=published",
         Auth::KeyOrBearer,
         300,
         {}},
        {"own card list, every status",
         [&](const QString &k) { return GetProductList(0, from, to, QString(), k); },
         "GET",
         "/v4/product-list",
         "limit=1000&offset=0&from_date=2026-01-02%2003%3A04%3A05&to_date=2026-02-03%2023%3A59%3A59",
         Auth::KeyOrBearer,
         300,
         {}},
        {"card table's feed", [](const QString &k) { return NkSendCardFeed(Feed(), k); }, "POST", "/v3/feed", "",
         Auth::KeyOrBearer, 300, kFeedBody},
        {"one card's feed", [](const QString &) { return NkSendFeed(Feed()); }, "POST", "/v3/feed", "", Auth::Bearer,
         120, kFeedBody},
        {"draft to moderation",
         [](const QString &) { return NkModerateDraft(QStringLiteral("g-1")); },
         "GET",
         "/v3/feed-moderation",
         "good_id=g-1",
         Auth::Bearer,
         300,
         {}},
        {"feed status",
         [](const QString &) {
             // This call returns its own answer type and not a WebReply, so its status is carried
             // over into one to fit the table. The loop reads nothing else from the reply.
             WebReply reply;
             reply.status = NkGetFeedStatus(QStringLiteral("feed-1")).status;
             return reply;
         },
         "GET",
         "/v3/feed-status",
         "feed_id=feed-1&verbose=true",
         Auth::Bearer,
         300,
         {}},
        {"card form's feed status",
         [](const QString &k) { return NkGetFeedStatusWithKey(QStringLiteral("feed-1"), k); },
         "GET",
         "/v3/feed-status",
         "feed_id=feed-1&verbose=true",
         Auth::BearerPlusKey,
         300,
         {}},
        {"own card",
         [](const QString &) { return NkGetOwnCard(kCallGtinA, 120); },
         "GET",
         "/v3/feed-product",
         "gtin=04600000000011",
         Auth::Bearer,
         120,
         {}},
        {"public card",
         [](const QString &) { return NkGetPublicCard(kCallGtinA, 300); },
         "GET",
         "/v3/product",
         "gtin=04600000000011",
         Auth::Bearer,
         300,
         {}},
        {"own cards",
         [](const QString &) {
             // The flag chooses the address: false asks for own cards at /v3/feed-product, true
             // for public ones at /v3/product. Several GTINs go in one "gtins" parameter, parted
             // by semicolons that stay unencoded.
             return NkGetCards({kCallGtinA, kCallGtinB}, false);
         },
         "GET",
         "/v3/feed-product",
         "gtins=04600000000011;04600000000028",
         Auth::Bearer,
         120,
         {}},
        {"public cards",
         [](const QString &) {
             return NkGetCards({kCallGtinA, kCallGtinB}, true);
         },
         "GET",
         "/v3/product",
         "gtins=04600000000011;04600000000028",
         Auth::Bearer,
         120,
         {}},
        {"documents to sign",
         [](const QString &k) {
             return GetProductDocuments({kCallGtinA, kCallGtinB}, k);
         },
         "POST", "/v3/feed-product-document", "", Auth::KeyOrBearer, 300,
         R"({"gtins":["04600000000011","04600000000028"],"publicationAgreement":true})"},
        {"one card's documents", [](const QString &) { return NkGetCardDocuments(kCallGtinA); }, "POST",
         "/v3/feed-product-document", "", Auth::Bearer, 300,
         R"({"gtins":["04600000000011"],"publicationAgreement":true})"},
        {"publish signed",
         [](const QString &) {
             // The signature carries +, / and =, which base64 uses and which must reach the body
             // unchanged; a slash escaped as \/ would fail the comparison.
             return SendSignedProducts({{QStringLiteral("g-1"), QStringLiteral("PD94"), QStringLiteral("MII+/=")}});
         },
         "POST", "/v3/feed-product-sign-pkcs", "", Auth::Bearer, 300,
         R"([{"goodId":"g-1","base64Xml":"PD94","signature":"MII+/="}])"},
    };
    for (const auto &c : cases) {
        // Blanks must act as no key at all: they neither add an apikey parameter nor take the
        // place of the token.
        for (const QString &key : {kKey, QStringLiteral("   "), QString()}) {
            SCOPED_TRACE(std::string(c.name) + ", key \"" + key.toStdString() + "\"");
            // The fake keeps the requests of the whole loop, so the count before the call marks
            // where this call's own begin.
            const qsizetype before = fake.Received().size();
            const WebReply reply = c.call(key);
            EXPECT_EQ(reply.status, 200);
            const QList<FakeService::Request> got = fake.Received().mid(before);
            // Exactly one: a call that sent nothing or asked twice fails here. It is an ASSERT
            // because the next line takes the first element.
            ASSERT_EQ(got.size(), 1);
            const FakeService::Request &r = got[0];
            // Whether the key belongs in the address: the real key with KeyOrBearer or
            // BearerPlusKey gives true, three blanks trim to nothing and give false, and a Bearer
            // call gives false even with the real key.
            const bool keyed = !key.trimmed().isEmpty() && c.auth != Auth::Bearer;
            QString query = QString::fromLatin1(c.query);
            // The key comes last, with an ampersand only when something stands before it:
            // "quantity=2" becomes "quantity=2&apikey=sec-KEY-5", and the feed's empty query
            // becomes "apikey=sec-KEY-5".
            if (keyed)
                query += (query.isEmpty() ? QString() : QStringLiteral("&")) + QStringLiteral("apikey=") + kKey;
            EXPECT_EQ(r.method, QString::fromLatin1(c.method));
            EXPECT_EQ(r.path, QString::fromLatin1(c.path));
            EXPECT_EQ(r.query, query);
            // Only a KeyOrBearer call that did send its key goes without the token.
            const bool bearer = c.auth != Auth::KeyOrBearer || !keyed;
            // The default value tells a header that wasn't sent from one sent empty, so a keyed
            // call must leave Authorization out altogether.
            EXPECT_EQ(r.headers.value(QStringLiteral("authorization"), QStringLiteral("<none>")),
                      bearer ? QStringLiteral("Bearer tok-secret-3") : QStringLiteral("<none>"));
            EXPECT_EQ(r.headers.value(QStringLiteral("keep-alive")), QString::number(c.keepAlive));
            // Expected on the GET requests too, though they have no body.
            EXPECT_EQ(r.headers.value(QStringLiteral("content-type")),
                      QStringLiteral("application/json; charset=UTF-8"));
            // Only the call that publishes signed documents declares base64. For the others a
            // missing header and an empty one both pass, as a null QString equals an empty one.
            EXPECT_EQ(r.headers.value(QStringLiteral("content-encoding")),
                      r.path.endsWith(QLatin1String("-sign-pkcs")) ? QStringLiteral("base64") : QString());
            EXPECT_EQ(r.body, c.body);
        }
    }
}

// The key never reaches the exchange log in the clear, not even in the address; the
// drafts sent to moderation and the one card's documents are not logged at all.
TEST_F(CatalogueCalls, LogMasksTheKeyAndLeavesOutModeration)
{
    // Starts the log empty, so what is read back below was written by this test's calls.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = true;
    // The blanks around the key test the masking as well: the key is sent trimmed, so a mask that
    // looked for the text as passed in would miss it and leave the key readable.
    EXPECT_EQ(GenerateGtin(1, QStringLiteral(" ") + kKey + QStringLiteral(" ")).status, 200);
    EXPECT_EQ(NkSendCardFeed(Feed(), kKey).status, 200);
    EXPECT_EQ(NkModerateDraft(QStringLiteral("g-77")).status, 200);
    EXPECT_EQ(NkGetCardDocuments(kCallGtinB).status, 200);
    EXPECT_EQ(NkGetFeedStatusWithKey(QStringLiteral("feed-9"), kKey).status, 200);

    // The log is kept in CP1251 and has to be decoded before the Cyrillic text can be compared.
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    // The searched text stops at "apikey=", so the test doesn't fix what stands in place of the
    // key; that the key itself is absent is checked separately below.
    EXPECT_TRUE(log.contains(QStringLiteral("/v3/generate-gtins?quantity=1&apikey="))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("/v3/feed?apikey="))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("/v3/feed-status?feed_id=feed-9&verbose=true&apikey=")));
    // Stops after the first word of the name, well before the check mark, which CP1251 can't hold.
    EXPECT_TRUE(log.contains(QStringLiteral("Document: {\"goods\":[{\"good_name\":\"Платье")));
    EXPECT_FALSE(log.contains(kKey)) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("tok-secret-3")));
    EXPECT_FALSE(log.contains(QStringLiteral("feed-moderation")));
    EXPECT_FALSE(log.contains(QStringLiteral("g-77")));
    // This GTIN is used only in the request for one card's documents, as g-77 is only in the
    // moderation request, so finding either would mean that call was logged.
    EXPECT_FALSE(log.contains(kCallGtinB));
    // Each sent as trimmed.
    EXPECT_EQ(catalogue.Requests(Call::NewGtins).value(0).query, QStringLiteral("quantity=1&apikey=") + kKey);
}

// Without a connection each call must come back with status 0 and empty text that the readers can
// take, and the older look-ups, which answer through reference parameters, must not leave a stale
// reply behind.
TEST_F(CatalogueCalls, NoReplyIsStatusZeroWithNothingRead)
{
    PointAt(NoConnectionHost());
    const WebReply none = GenerateGtin(1, kKey);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.failure, WebFailure::NoConnection);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_TRUE(NkReadDrafts(none.text).gtins.isEmpty());

    const NkFeedStatusAnswer feed = NkGetFeedStatus(QStringLiteral("feed-1"));
    EXPECT_EQ(feed.status, 0);
    // For status 0 the answer's text is a ready message for the user, not an empty string.
    EXPECT_EQ(feed.text, QStringLiteral("Не удалось получить статус фида. Национальный каталог не доступен"));

    // The one-card look-up leaves the caller's status as it was.
    int status = 77;
    // Starting values unlike any result show which of the two is touched: the reply must be
    // emptied, the 77 must stay.
    QString reply = QStringLiteral("old");
    GetNkProduct(kCallGtinA, status, reply);
    EXPECT_EQ(status, 77);
    EXPECT_TRUE(reply.isEmpty());
    reply = QStringLiteral("old");
    // Unlike the one-card look-up, this one does overwrite the status, here with 0. Its last two
    // parameters also come in the opposite order: reply first, then status.
    NkGetProductsByGtins({kCallGtinA}, true, reply, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(reply.isEmpty());
}

// Replies that arrive but refuse: each keeps its HTTP status, and the reader of that call still
// gets the reasons or the wait out of it.
TEST_F(CatalogueCalls, RefusalsAndTheRateLimit)
{
    catalogue.Script(Call::ProductList,
                     TooLarge(12345, {QStringLiteral("Слишком много карточек"), QStringLiteral("Сузьте период")}));
    // The dates don't matter, as the reply is scripted.
    const WebReply page =
        GetProductList(0, QDateTime::currentDateTime(), QDateTime::currentDateTime(), QString(), QString());
    EXPECT_EQ(page.status, 413);
    // The body of a 413 is read like a normal page: it has no goods, but it does tell the total,
    // 12345, and the reasons.
    const NkProductListPage read = NkReadProductList(page.text);
    EXPECT_EQ(read.total, 12345);
    EXPECT_TRUE(read.goods.isEmpty());
    EXPECT_EQ(read.errors, QStringList({QStringLiteral("Слишком много карточек"), QStringLiteral("Сузьте период")}));
    // The same reasons as one text: each ends with CR LF, the last one included.
    EXPECT_EQ(NkErrorsText(page.text), QStringLiteral("Слишком много карточек\r\nСузьте период\r\n"));

    // The wait is read from its own line, whatever follows it.
    catalogue.Script(Call::PublicCard, RateLimited({{QStringLiteral("Retry-After"), QStringLiteral("7")},
                                                    {QStringLiteral("X-Request-Id"), QStringLiteral("42")},
                                                    {QStringLiteral("X-Limit"), QStringLiteral("100")}}));
    const WebReply limited = NkGetPublicCard(kCallGtinA, 120);
    EXPECT_EQ(limited.status, 429);
    // Compared as an optional, so a wait that wasn't found fails the check instead of being
    // dereferenced. Text from the lines after it, such as the 42 or the 100, must not get into the
    // 7.
    EXPECT_EQ(RetryAfterSeconds(limited.headerText), std::optional<int>(7)) << limited.headerText.toStdString();

    catalogue.Script(Call::NewGtins, DraftsRefused(QStringLiteral("Лимит GTIN исчерпан")));
    const NkDrafts refused = NkReadDrafts(GenerateGtin(3, QString()).text);
    EXPECT_TRUE(refused.gtins.isEmpty());
    EXPECT_EQ(refused.error, QStringLiteral("Лимит GTIN исчерпан"));

    catalogue.Script(Call::FeedStatus, Refusal(404, {QStringLiteral("Фид не найден")}));
    const NkFeedStatusAnswer missing = NkGetFeedStatus(QStringLiteral("feed-0"));
    EXPECT_EQ(missing.status, 404);
    // A refusal with an HTTP status leaves the text empty, unlike status 0 or an unreadable 200,
    // which both give a message. Here the status is what tells the caller.
    EXPECT_EQ(missing.text, QString());
}

// Only GTINs are taken from the drafts: 13 digits, or a 0 and 13, with their check digit, as
// written; the others are named by their place in the list. A list of wrong ones is no refusal.
TEST(NkReadDrafts, TakesOnlyGtins)
{
    // The check digit by example: 4600000700014 sums to 4 + 6×3 + 7×3 + 1×3 = 46, so 4 completes
    // it to 50 and a final 5 is wrong. 14600000000104 has a fitting check digit but is still
    // refused, as its first of 14 digits isn't 0.
    const struct {
        const char *name;
        const char *reply;
        QStringList gtins;
        // The place counts from 1 over all drafts, good ones included: in the mixed row "123" is 1
        // and "<b>" is 3, with a good GTIN between them.
        QList<std::pair<int, QString>> wrong;
        // The refusal's reason, expected only where the list of drafts is empty; the row with both
        // a wrong GTIN and an error expects none.
        const char *error;
    } cases[] = {
        {"GTIN-13", R"({"result":{"drafts":[{"gtin":"4600000700014"}]}})", {"4600000700014"}, {}, ""},
        {"a 0 and 13", R"({"result":{"drafts":[{"gtin":"04600000700014"}]}})", {"04600000700014"}, {}, ""},
        {"as a number", R"({"result":{"drafts":[{"gtin":4600000700014}]}})", {"4600000700014"}, {}, ""},
        {"check digit off", R"({"result":{"drafts":[{"gtin":"4600000700015"}]}})", {}, {{1, "4600000700015"}}, ""},
        {"letters", R"({"result":{"drafts":[{"gtin":"ABCDEFGHIJKLM"}]}})", {}, {{1, "ABCDEFGHIJKLM"}}, ""},
        {"12 digits", R"({"result":{"drafts":[{"gtin":"460000070001"}]}})", {}, {{1, "460000070001"}}, ""},
        {"14 without the 0", R"({"result":{"drafts":[{"gtin":"14600000000104"}]}})", {}, {{1, "14600000000104"}}, ""},
        {"mixed",
         R"({"result":{"drafts":[{"gtin":"123"},{"gtin":"4600000000107"},{"gtin":"<b>"},{"gtin":"4600000700014"}]}})",
         {"4600000000107", "4600000700014"},
         {{1, "123"}, {3, "<b>"}},
         ""},
        {"wrong ones and an error", R"({"result":{"drafts":[{"gtin":"123"}],"error":"Лимит"}})", {}, {{1, "123"}}, ""},
        {"a refusal", R"({"result":{"drafts":[],"error":"Лимит"}})", {}, {}, "Лимит"},
    };
    for (const auto &c : cases) {
        // The literals are UTF-8 because of the Cyrillic reasons, so they are decoded explicitly.
        const NkDrafts drafts = NkReadDrafts(QString::fromUtf8(c.reply));
        EXPECT_EQ(drafts.gtins, c.gtins) << c.name;
        // Rebuilt as pairs so that one comparison covers the places, the values and their order.
        QList<std::pair<int, QString>> wrong;
        for (const nk::BadGtin &b : drafts.wrong)
            wrong.append({b.row, b.value});
        EXPECT_EQ(wrong, c.wrong) << c.name;
        EXPECT_EQ(drafts.error, QString::fromUtf8(c.error)) << c.name;
    }
}

// A generation's reply reads only with a `result` object: a refusal without a reason still
// reads, a page, a cut-off or empty body and an object of another shape don't. Only a body
// that holds something and isn't JSON is unreadable as such; an empty one is only empty.
TEST(NkReadDrafts, ReadsOnlyAResultObject)
{
    // The two flags are not opposites: "{}", a list, a bare number and an empty body are neither
    // read nor unreadable. The row cut after the result has a complete inner object but lacks the
    // outer brace, so nothing of it may be used.
    const struct {
        const char *name;
        const char *reply;
        bool read;
        bool unreadable;
    } cases[] = {
        {"drafts", R"({"result":{"drafts":[{"gtin":"4600000700014"}]}})", true, false},
        {"a refusal", R"({"result":{"drafts":[],"error":"Лимит"}})", true, false},
        {"no drafts, no reason", R"({"result":{}})", true, false},
        {"a page", "<html><body>Bad Gateway</body></html>", false, true},
        {"cut off", R"({"result":{"drafts":[{"gtin":"46000)", false, true},
        {"cut after the result", R"({"result":{"drafts":[]})", false, true},
        {"blanks and a line feed", " \n", false, false},
        {"empty", "", false, false},
        {"{}", "{}", false, false},
        {"result a list", R"({"result":[]})", false, false},
        {"result a text", R"({"result":"error"})", false, false},
        {"a number", "200", false, false},
    };
    for (const auto &c : cases) {
        const QString reply = QString::fromUtf8(c.reply);
        EXPECT_EQ(NkReadDrafts(reply).read, c.read) << c.name;
        EXPECT_EQ(NkReplyUnreadable(reply), c.unreadable) << c.name;
    }
}

// A reply of another shape reads as nothing: no feed id, no GTIN, no card, no state.
TEST_F(CatalogueCalls, RepliesOfAnotherShapeReadAsEmpty)
{
    // Each shape is given to five calls in turn, and each reader must return its empty value.
    const struct {
        const char *name;
        FakeService::Reply reply;
    } cases[] = {
        {"not JSON", NotJson()},
        {"no result", JsonReplyFake::Json(200, R"({"status":"ok"})")},
        {"result of another type", JsonReplyFake::Json(200, R"({"result":"feed-1"})")},
        {"empty object", JsonReplyFake::Json(200, "{}")},
        {"empty body", JsonReplyFake::Json(200, "")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const Call call : {Call::Feed, Call::NewGtins, Call::OwnCard, Call::FeedStatus, Call::Documents})
            catalogue.ScriptOnce(call, c.reply);
        const WebReply feed = NkSendFeed(Feed());
        // The exchange itself succeeded, so whatever is empty below comes from the reader and not
        // from a failed call.
        EXPECT_EQ(feed.status, 200);
        EXPECT_EQ(NkFeedId(feed.text), QString());
        const WebReply drafts = GenerateGtin(1, QString());
        EXPECT_EQ(NkReadDrafts(drafts.text).gtins, QStringList());
        EXPECT_EQ(NkReadDrafts(drafts.text).error, QString());
        const NkCards cards = NkReadCards(NkGetOwnCard(kCallGtinA, 120).text);
        EXPECT_TRUE(cards.cards.isEmpty());
        // Only "{}" means the catalogue has no such card; a broken or empty reply must not be
        // taken for that. QByteArray makes this a comparison of the text, where two char pointers
        // would compare addresses.
        EXPECT_EQ(cards.noCard, QByteArray(c.name) == "empty object");
        // A state that can't be read is not "waiting": the user learns the reply didn't read.
        const NkFeedStatusAnswer state = NkGetFeedStatus(QStringLiteral("feed-1"));
        EXPECT_EQ(state.text, QStringLiteral("Не удалось прочитать ответ Национального каталога (статус 200) на запрос "
                                             "GET /v3/feed-status"));
        const WebReply documents = GetProductDocuments({kCallGtinA}, QString());
        // The documents are read from the raw body, while the other readers here take the decoded
        // text.
        EXPECT_TRUE(NkReadDocuments(documents.body).xmls.isEmpty());
    }
}

// A reply cut off mid-body is no reply: nothing of its half is read.
TEST_F(CatalogueCalls, ReplyCutOffIsNoReply)
{
    // Held until the end of the test, since all three calls below go to this server.
    const std::unique_ptr<RawServer> server = CutOffServer();
    PointAt(QStringLiteral("127.0.0.1:%1").arg(server->Port()));
    const WebReply feed = NkSendFeed(Feed());
    EXPECT_EQ(feed.status, 0);
    // The status is 0 as with no connection; only the failure value tells the two apart.
    EXPECT_EQ(feed.failure, WebFailure::CutOff);
    EXPECT_TRUE(feed.text.isEmpty());
    EXPECT_TRUE(feed.body.isEmpty());
    EXPECT_EQ(NkFeedId(feed.text), QString());
    const WebReply documents = GetProductDocuments({kCallGtinA}, kKey);
    EXPECT_EQ(documents.status, 0);
    EXPECT_TRUE(documents.body.isEmpty());
    // The user gets the same message for a reply cut off as for a catalogue that can't be reached.
    EXPECT_EQ(NkGetFeedStatus(QStringLiteral("feed-1")).text,
              QStringLiteral("Не удалось получить статус фида. Национальный каталог не доступен"));
}

// Each feed state turns into the exact text shown to the user. A rejection has a heading, the
// feed's own error, then a line for each item with its GTIN, two blanks and the reason; without
// items it ends after the feed's error. Lines end with CR LF.
TEST_F(CatalogueCalls, FeedStatusTexts)
{
    const struct {
        FakeService::Reply reply;
        const char *text;
    } cases[] = {
        {FeedState(QStringLiteral("Received")), "Статус фида: На модерации"},
        {FeedState(QStringLiteral("Moderated")), "Статус фида: Прошел модерацию"},
        {FeedState(QStringLiteral("Signed")), "Статус фида: Подписан"},
        {FeedState(QStringLiteral("Processing")), "Статус фида: Ожидает обработки"},
        {FeedState(QStringLiteral("Rejected"), QStringLiteral("Ошибка фида"),
                   QList<FeedItem>{{kCallGtinA, {QStringLiteral("Нет бренда")}}}),
         "Запрос отклонен по причине: \r\nОшибка фида\r\n04600000000011  Нет бренда\r\n"},
        {FeedState(QStringLiteral("Rejected"), QStringLiteral("Ошибка фида")),
         "Запрос отклонен по причине: \r\nОшибка фида\r\n"},
    };
    for (const auto &c : cases) {
        catalogue.ScriptOnce(Call::FeedStatus, c.reply);
        const NkFeedStatusAnswer answer = NkGetFeedStatus(QStringLiteral("feed-1"));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.text, QString::fromUtf8(c.text)) << c.text;
    }
}

// Feed ids and new GTINs come in order; the documents are read as their bytes came.
TEST_F(CatalogueCalls, FakeHandsOutInOrderAndRepliesAreRead)
{
    EXPECT_EQ(NkFeedId(NkSendFeed(Feed()).text), QStringLiteral("feed-1"));
    // Both ways of sending a feed draw on one count of ids, so the second gets feed-2.
    EXPECT_EQ(NkFeedId(NkSendCardFeed(Feed(), kKey).text), QStringLiteral("feed-2"));
    EXPECT_EQ(catalogue.FeedIds(), QStringList({QStringLiteral("feed-1"), QStringLiteral("feed-2")}));

    const QStringList first = NkReadDrafts(GenerateGtin(2, kKey).text).gtins;
    const QStringList second = NkReadDrafts(GenerateGtin(1, kKey).text).gtins;
    // The sizes are asserted first, so that a short reply isn't hidden in the joined list: 2 and
    // then 1 must make up the fake's 3 drafts.
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first + second, catalogue.Drafts());
    EXPECT_EQ(NkReadDrafts(NkGetAvailableGtins(kKey).text).gtins, catalogue.Drafts());
    // Unit GTINs as the card check takes them: 13 digits, "46" first, the GS1 check digit last.
    for (const QString &gtin : catalogue.Drafts()) {
        EXPECT_EQ(gtin.size(), 13) << gtin.toStdString();
        EXPECT_TRUE(gtin.startsWith(QStringLiteral("46"))) << gtin.toStdString();
        // The check digit is worked out from the first 12 digits: 460000070001 would give 4.
        EXPECT_EQ(gtin.back(), labels::Ean13CheckDigit(gtin.left(12))) << gtin.toStdString();
    }
    // removeDuplicates returns how many it removed, so 0 means that no GTIN was handed out twice.
    EXPECT_EQ(catalogue.Drafts().removeDuplicates(), 0);

    EXPECT_EQ(NkReadModeration(NkModerateDraft(QStringLiteral("g-5")).text).goodId, QStringLiteral("g-5"));

    const WebReply documents = GetProductDocuments({kCallGtinA}, kKey);
    const NkDocuments read = NkReadDocuments(documents.body);
    ASSERT_EQ(read.xmls.size(), 1);
    // The documents were asked for by GTIN, and the GTIN is what goodId holds here.
    EXPECT_EQ(read.xmls[0].goodId, kCallGtinA);
    // The entity stays &amp;: the XML is handed on as bytes and not parsed on the way.
    EXPECT_EQ(read.xmls[0].xml, QByteArray("<doc gtin=\"04600000000011\">Товар &amp; цена</doc>"));

    const NkPublication published = NkReadPublication(
        SendSignedProducts({{QStringLiteral("g-1"), QStringLiteral("PD94"), QStringLiteral("MIIB")}}).text);
    // The list of signed goods is kept as its JSON text, brackets and quotes included.
    EXPECT_EQ(published.signedText, QStringLiteral("[\"g-1\"]"));
    EXPECT_TRUE(published.errors.isEmpty());
}

// Builds a card with the optional parts filled in and reads it back through a real request, then
// checks a GTIN with no card and the order of several cards.
TEST_F(CatalogueCalls, CardObjectsAreReadWhole)
{
    // The attribute's 15, like the 6 and the 3 below, goes in as a number, and the reader must
    // give each back as text.
    Card card = CardOf(kCallGtinA, QStringLiteral("Платье \"Лето\""),
                       {Attr{QStringLiteral("Цвет"), QStringLiteral("Синий"), QStringLiteral("шт"), 15}});
    card.brand = QStringLiteral("Бренд");
    card.detailedStatus = {QStringLiteral("draft"), QStringLiteral("errors")};
    card.isSet = true;
    // CardOf has already put in the card's own identifier, so this one lands at index 1. It is
    // also of type gtin, but the card's Gtin() must still be kCallGtinA and not the box's.
    card.identifiers.append(Identifier{QStringLiteral("gtin"), kCallGtinB, QStringLiteral("box"), 6});
    card.setGtins = {SetMember{kCallGtinB, 3}};
    // False sets the own cards, true the public ones; the public list stays unset until later in
    // this test, which is why the look-up of kCallGtinB finds no card.
    catalogue.SetCards(false, {card});

    const NkCards cards = NkReadCards(NkGetOwnCard(kCallGtinA, 120).text);
    ASSERT_EQ(cards.cards.size(), 1);
    const NkCardObject &c = cards.cards[0];
    EXPECT_EQ(c.Gtin(), kCallGtinA);
    // This number and the status "published" are not set in the test; they come with CardOf.
    EXPECT_EQ(c.goodId, QStringLiteral("112233"));
    EXPECT_EQ(c.goodName, QStringLiteral("Платье \"Лето\""));
    EXPECT_EQ(c.brandName, QStringLiteral("Бренд"));
    EXPECT_EQ(c.goodStatus, QStringLiteral("published"));
    EXPECT_EQ(c.goodDetailedStatus, QStringList({QStringLiteral("draft"), QStringLiteral("errors")}));
    EXPECT_TRUE(c.isSet);
    EXPECT_FALSE(c.isKit);
    ASSERT_EQ(c.identifiedBy.size(), 2);
    EXPECT_EQ(c.identifiedBy[1].level, QStringLiteral("box"));
    EXPECT_EQ(c.identifiedBy[1].multiplier, QStringLiteral("6"));
    ASSERT_EQ(c.goodAttrs.size(), 1);
    EXPECT_EQ(c.goodAttrs[0].id, QStringLiteral("15"));
    EXPECT_EQ(c.goodAttrs[0].value, QStringLiteral("Синий"));
    EXPECT_EQ(c.goodAttrs[0].valueType, QStringLiteral("шт"));
    ASSERT_EQ(c.setGtins.size(), 1);
    EXPECT_EQ(c.setGtins[0].quantity, QStringLiteral("3"));

    // A GTIN the catalogue doesn't know: "{}".
    EXPECT_TRUE(NkReadCards(NkGetPublicCard(kCallGtinB, 300).text).noCard);
    // Several cards: those found, in the order asked.
    catalogue.SetCards(true,
                       {CardOf(kCallGtinB, QStringLiteral("B"), {}), CardOf(kCallGtinA, QStringLiteral("A"), {})});
    // The fake holds B before A and the request names A first, so an "A" at the front shows that
    // the order follows the request.
    const NkCards several = NkReadCards(NkGetCards({kCallGtinA, kCallGtinB}, true).text);
    ASSERT_EQ(several.cards.size(), 2);
    EXPECT_EQ(several.cards[0].goodName, QStringLiteral("A"));
}

} // namespace
