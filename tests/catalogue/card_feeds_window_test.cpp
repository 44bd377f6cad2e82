// The card form's two feeds against the fake catalogue: what the user is told, the feed
// id in edFeed and feed.ini, the key of the table's feed, and what is not sent.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

// The tests share one pattern: load cards, send them through SaveModerationAll (the table) or
// SaveModerationOne (the editor), then compare the returned text, edFeed and the recorded feed id.
// Requests that reached the fake are inspected after the form's block ends.
class CardFeedsWindow : public CardFeedTest
{
protected:
    // Fills the columns named by title through SparseRow, so a test varies the GTIN alone. The
    // group must be one that exists, such as 6101: a row with an unknown group makes the whole
    // table be refused before sending.
    QStringList Unit(CardForm *f, const QString &gtin)
    {
        return SparseRow(f, {{"Гр.ТНВЭД", "6101"},
                             {"Признак", "Единица товара"},
                             {"ГТИН", gtin},
                             {"Наименование товара", "Куртка"},
                             {"Вид изделия", "КУРТКА"}});
    }
};

TEST_F(CardFeedsWindow, AcceptedTableFeedFillsEdFeedAndFeedIniAndUsesTheKey)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Unit(f, "4600000000107"), Unit(f, "4600000000091")});
        // Set before the first send because the key has to appear in that request's query.
        f->ProducerApiKey = QStringLiteral("key-7");
        EXPECT_EQ(f->SaveModerationAll(1), "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-1");
        EXPECT_EQ(f->edFeed->text(), "feed-1");
        EXPECT_EQ(RecordedFeedId(PinnedKey()), "feed-1");
        EXPECT_EQ(f->SaveModerationAll(0), "Черновики карточек товаров успешно созданы. Присвоен feed_id feed-2");
        EXPECT_EQ(f->edFeed->text(), "feed-2");
        // Both feeds fall on the same pinned time, so the second is recorded under a key with "
        // (2)" and the entry of feed-1 keeps its own key.
        EXPECT_EQ(RecordedFeedId("15.03.2026_10:20:30 (2)__feed_id"), "feed-2");
    });
    const auto requests = catalogue.Requests(Call::Feed);
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].query.contains("apikey=key-7")) << requests[0].query.toStdString();
    const auto feed = nlohmann::json::parse(requests[0].body.toStdString());
    ASSERT_EQ(feed.size(), 2u);
    // Row order is kept in the body: the second table row, ending in 091, is element 1 of the
    // array.
    EXPECT_EQ(feed[1]["gtin"], "4600000000091");
}

TEST_F(CardFeedsWindow, FailedOrEmptyAnswersLeaveEdFeedEmptyAndFeedIniUnwritten)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Unit(f, "4600000000107")});
        const QString s500 = nk::NkHttpStatusText(500, f->Descriptor().status0Text);
        // A 500 is worded by the moderation argument, 1 for moderation and 0 for drafts. The last
        // three replies all end in the same text, whether the body can't be parsed, has no result
        // or holds an empty feed_id.
        const struct {
            const char *name;
            FakeService::Reply reply;
            int moderation;
            QString message;
        } cases[] = {
            {"refused", Refusal(500, {"сбой"}), 1, "Ошибка (500) при отправке на модерацию. Описание: " + s500},
            {"refused draft", Refusal(500, {"сбой"}), 0, "Ошибка (500) при сохранении черновиков. Описание: " + s500},
            {"not JSON", NotJson(), 1, "Пришел пустой ответ при создании карточек. Попробуйте позже."},
            {"{}", Ok("{}"), 1, "Пришел пустой ответ при создании карточек. Попробуйте позже."},
            {"no feed id", Ok(R"({"result":{"feed_id":""}})"), 1,
             "Пришел пустой ответ при создании карточек. Попробуйте позже."},
        };
        for (const auto &c : cases) {
            catalogue.ScriptOnce(Call::Feed, c.reply);
            // Seeded again on each pass, because the pass before left the field empty and the
            // check below would then prove nothing.
            f->edFeed->setText("old-feed");
            EXPECT_EQ(f->SaveModerationAll(c.moderation), c.message) << c.name;
            EXPECT_EQ(f->edFeed->text(), "") << c.name;
        }
    });
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "<none>");
}

TEST_F(CardFeedsWindow, CutOffAndUnreachableCatalogue)
{
    // Held outside the form's block so that the server outlives both sends.
    const std::unique_ptr<RawServer> server = CutOffServer();
    StartWith(QStringLiteral("[Hosts]\nCatalogue=127.0.0.1:%1\nExtraCA=%2\n").arg(server->Port()).arg(TestCaPemPath()));
    CurrentToken = QStringLiteral("tok-feed-1");
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Unit(f, "4600000000107")});
        f->edFeed->setText("old-feed");
        // With no HTTP answer the status is 0. The table puts that number in its message, while
        // the editor below has a sentence of its own.
        EXPECT_EQ(f->SaveModerationAll(1), "Ошибка (0) при отправке на модерацию. Описание: "
                                               + nk::NkHttpStatusText(0, f->Descriptor().status0Text));
        EXPECT_EQ(f->edFeed->text(), "");
        FillEditor(f);
        EXPECT_EQ(f->SaveModerationOne(1), "Не удалось создать карточку. Национальный каталог не доступен");
    });
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "<none>");
}

TEST_F(CardFeedsWindow, RefusedTablesSendNothing)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        // One bad row refuses the whole table: in "no group" the first card is good, yet nothing
        // goes out. Rows are counted from 1 in the messages, and rows of 31 blank cells count as
        // no cards.
        const struct {
            const char *name;
            QList<QStringList> rows;
            const char *message;
        } cases[] = {
            {"empty table", {}, "В таблице нет карточек для отправки"},
            {"empty rows", {QStringList(31), QStringList(31)}, "В таблице нет карточек для отправки"},
            {"no group",
             {Unit(f, "4600000000107"), SparseRow(f, {{"Гр.ТНВЭД", "нет"}, {"ГТИН", "4600000000091"}})},
             "В строке 2 указана не существующая группа ТН ВЭД"},
            {"catalogue id not a number",
             {SparseRow(f, {{"Гр.ТНВЭД", "6101"}, {"Id в каталоге", "1,\"x\":2"}})},
             "В строке 1 в столбце \"Id в каталоге\" должно стоять целое число"},
        };
        for (const auto &c : cases) {
            LoadPreparedCards(f, c.rows);
            f->edFeed->setText("old-feed");
            EXPECT_EQ(f->SaveModerationAll(1), QString::fromUtf8(c.message)) << c.name;
            // The rows are checked before edFeed is cleared, so a refused table keeps the old id,
            // unlike a failed send, which empties it.
            EXPECT_EQ(f->edFeed->text(), "old-feed") << c.name << ": nothing sent, nothing cleared";
        }
    });
    EXPECT_TRUE(Feeds().isEmpty());
}

TEST_F(CardFeedsWindow, EditorFeedGoesWithTheTokenOnly)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        FillEditor(f);
        // Set on purpose though the editor's feed must not carry it: the query is checked below to
        // have no apikey.
        f->ProducerApiKey = QStringLiteral("key-7");
        EXPECT_EQ(f->SaveModerationOne(1),
                  "Карточка товара успешно создана и отправлена на модерацию. Присвоен feed_id feed-1");
        EXPECT_EQ(f->edFeed->text(), "feed-1");
        EXPECT_EQ(RecordedFeedId(PinnedKey()), "feed-1");
        EXPECT_EQ(f->SaveModerationOne(0), "Черновик карточки товара создан успешно. Присвоен feed_id feed-2");

        // Scripted for one call only, so the two sends above get the fake's own feed ids and the
        // 403 needs a script of its own.
        catalogue.ScriptOnce(Call::Feed, Ok("{}"));
        EXPECT_EQ(f->SaveModerationOne(1), "Пришел пустой ответ при создании карточки. Попробуйте позже");
        EXPECT_EQ(f->edFeed->text(), "");
        catalogue.ScriptOnce(Call::Feed, Refusal(403, {"нет"}));
        EXPECT_EQ(f->SaveModerationOne(0),
                  "Ошибка (403) при сохранении черновика. " + nk::NkHttpStatusText(403, f->Descriptor().status0Text));
    });
    const auto requests = catalogue.Requests(Call::Feed);
    // Failed sends count too: two accepted, one answered "{}" and one refused make four.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_FALSE(requests[0].query.contains("apikey")) << requests[0].query.toStdString();
    EXPECT_TRUE(requests[0].headers.value("authorization").contains("tok-feed-1"));
}

} // namespace
