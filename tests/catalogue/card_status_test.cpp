// "Поиск фида" and the drafts sent to moderation against the fake catalogue: what the user
// reads, the GTIN emptied, the rejection's lines in feed.ini, and which drafts are sent.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"

#include <QTabWidget>
#include <QUrlQuery>

using namespace CatalogueFake;

namespace {

// Adds to CardFeedTest the steps these tests share. A test starts the program on the fake
// catalogue, scripts the replies it needs, works the form inside WithForm, and then compares three
// traces left behind: the dialog texts, the requests the fake recorded, and the keys under
// "errors" in feed.ini. Scripting has to come before the button is pressed, because the request
// goes out during that click.
class CardStatus : public CardFeedTest
{
protected:
    // The feed id typed on the settings tab and "Поиск фида" pressed.
    static void AskStatus(CardForm *f, const QString &feedId)
    {
        f->PageControl1->setCurrentWidget(f->tsSettings);
        // keyClicks adds to what the field already holds. UnreadableReplyIsToldAndKeepsTheGtin
        // calls this four times on one form, so without the clearing its second request would ask
        // for "feed-42feed-42".
        f->edFeed->clear();
        QTest::keyClicks(f->edFeed, feedId);
        QTest::mouseClick(f->sbFeed, Qt::LeftButton);
    }
    static QString GtinText(CardForm *f)
    {
        // The box is reached by the same name that the tests pass to SetControl, so a rename has
        // to be made in both places.
        return qobject_cast<QComboBox *>(f->FieldByName("acGtinBox"))->currentText();
    }
    QStringList ModeratedIds() const
    {
        QStringList ids;
        // One id per recorded request, repeats kept, so a test can check the order of sending as
        // well as how often a draft went out.
        for (const FakeService::Request &r : catalogue.Requests(Call::Moderation))
            ids << QUrlQuery(r.query).queryItemValue("good_id");
        return ids;
    }
    static QStringList ErrorKeys()
    {
        TIniFile ini(nk::FeedIniPath());
        QStringList keys;
        // ReadSection gives the names of the keys, not their values; a test that needs a value
        // reads it separately with ReadString.
        ini.ReadSection(QStringLiteral("errors"), keys);
        return keys;
    }
};

TEST_F(CardStatus, ModeratedFeedIsToldAndEmptiesTheGtin)
{
    StartOnFake();
    catalogue.Script(Call::FeedStatus, FeedState("Moderated"));
    WithForm([&](CardForm *f) {
        SetControl(f, "acGtinBox", "4600000000107");
        // Has to be set before the button is pressed: the request checked below carries it as its
        // apikey parameter.
        f->ProducerApiKey = QStringLiteral("key-7");
        AskStatus(f, "feed-42");
        EXPECT_EQ(GtinText(f), "");
    });
    EXPECT_EQ(dialogs->Texts(), QStringList{"Статус фида: Прошел модерацию"});
    const auto requests = catalogue.Requests(Call::FeedStatus);
    // An ASSERT, since requests[0] is read next and an empty list has no such element.
    ASSERT_EQ(requests.size(), 1);
    const QUrlQuery query(requests[0].query);
    EXPECT_EQ(query.queryItemValue("feed_id"), "feed-42");
    EXPECT_EQ(query.queryItemValue("apikey"), "key-7");
    EXPECT_TRUE(ErrorKeys().isEmpty());
}

TEST_F(CardStatus, RejectedFeedShowsEveryErrorLineAndKeepsThemUnderOneKey)
{
    StartOnFake();
    // One card with two errors. The box repeats the GTIN before both, which makes two lines, while
    // feed.ini gets the same two lines joined by " | " as a single value.
    catalogue.Script(Call::FeedStatus, FeedState("Rejected", "Ошибки в карточках",
                                                 QList<FeedItem>{{"4600000000107", {"нет цвета", "нет размера"}}}));
    WithForm([&](CardForm *f) {
        SetControl(f, "acGtinBox", "4600000000107");
        AskStatus(f, "feed-42");
        EXPECT_EQ(GtinText(f), "4600000000107") << "a rejected card keeps its GTIN";
    });
    EXPECT_EQ(dialogs->Texts(), QStringList{"Запрос отклонен по причине: \r\nОшибки в карточках\r\n"
                                            "4600000000107  нет цвета\r\n4600000000107  нет размера\r\n"});
    const QStringList keys = ErrorKeys();
    // The key is a moment in time followed by "__error". Its exact text can be expected here only
    // because that moment is the same on each run.
    ASSERT_EQ(keys, QStringList{"15.03.2026_10:20:30__error"});
    TIniFile ini(nk::FeedIniPath());
    EXPECT_EQ(ini.ReadString("errors", keys[0], ""), "4600000000107  нет цвета | 4600000000107  нет размера");
}

TEST_F(CardStatus, ErrorStatusIsTold)
{
    StartOnFake();
    catalogue.ScriptOnce(Call::FeedStatus, Refusal(404, {}));
    WithForm([&](CardForm *f) {
        SetControl(f, "acGtinBox", "4600000000107");
        AskStatus(f, "feed-404");
        EXPECT_EQ(GtinText(f), "4600000000107");
    });
    // The wording after the code comes from the same function the program's texts use, so what is
    // fixed here is the "(404)" prefix and the choice of text, not the text itself.
    EXPECT_EQ(dialogs->Texts(), QStringList{"Ошибка (404) " + nk::NkHttpStatusText(404, LpDescriptor().status0Text)});
}

// A 200 that is not the catalogue's JSON tells no state: the user learns the reply could not
// be read (its status and the call), and the GTIN being worked on stays.
TEST_F(CardStatus, UnreadableReplyIsToldAndKeepsTheGtin)
{
    StartOnFake();
    // The bodies fail at different depths: not JSON at all, JSON that breaks off, a status that is
    // a number and not a string, and a result with no status. All four must lead to the same
    // message.
    const struct {
        const char *name;
        const char *body;
    } cases[] = {
        {"a page of the server's", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
        {"a cut-off body", R"({"result": {"status": "Moder)"},
        {"a numeric status", R"({"result": {"status": 2}})"},
        {"no status", R"({"result": {}})"},
    };
    WithForm([&](CardForm *f) {
        for (const auto &c : cases) {
            // The reply is scripted, the GTIN set and the dialog log cleared anew in each round,
            // so a case neither inherits a box nor an emptied field from the one before.
            catalogue.ScriptOnce(Call::FeedStatus, Ok(c.body));
            SetControl(f, "acGtinBox", "4600000000107");
            dialogs->Clear();
            AskStatus(f, "feed-42");
            EXPECT_EQ(GtinText(f), "4600000000107") << c.name;
            EXPECT_EQ(dialogs->Texts(), QStringList{"Не удалось прочитать ответ Национального каталога (статус 200) на "
                                                    "запрос GET /v3/feed-status"})
                << c.name;
        }
    });
    // One request per press, four in all: an unreadable reply is not asked for again.
    EXPECT_EQ(catalogue.Requests(Call::FeedStatus).size(), std::size(cases));
    EXPECT_TRUE(ErrorKeys().isEmpty());
}

TEST_F(CardStatus, NoCatalogueIsTold)
{
    // Takes the place of StartOnFake: the settings name a host that gives no connection, so no
    // HTTP status exists and the expected message holds no code.
    StartWith(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(NoConnectionHost(), TestCaPemPath()));
    CurrentToken = QStringLiteral("tok-feed-1"); // signed in, but no catalogue to reach
    WithForm([&](CardForm *f) { AskStatus(f, "feed-1"); });
    EXPECT_EQ(dialogs->Texts(), QStringList{"Не удалось получить статус фида. Национальный каталог не доступен"});
}

TEST_F(CardStatus, DraftsRunSendsExactDraftsAndSummarisesEveryFailure)
{
    StartOnFake();
    QString allAccepted, mixed;
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        allAccepted = f->SaveModerationDraft();
        // The scripted replies are used up in order: good-2 gets the 404, good-4 the refusal with
        // a reason, and good-11, with nothing scripted for it, is accepted as in the first run.
        catalogue.ScriptOnce(Call::Moderation, Refusal(404, {}));
        catalogue.ScriptOnce(Call::Moderation, ModerationReply("good-4", "Нет фото"));
        mixed = f->SaveModerationDraft();
    });
    EXPECT_EQ(allAccepted, "Карточки товаров успешно отправлены на модерацию\r\ngood-2\r\ngood-4\r\ngood-11\r\n");
    // A failure does not end the run: good-11 still goes out after two of them. The summary lists
    // the accepted ids first, then one line per failed id with its reason.
    EXPECT_EQ(mixed, "Карточки товаров успешно отправлены на модерацию\r\ngood-11\r\nID good-2: Ошибка (404) "
                         + nk::NkHttpStatusText(404, LpDescriptor().status0Text) + "\r\nID good-4: Нет фото\r\n");
    // "Черновик, Требует изменений" (good-3) is not sent.
    EXPECT_EQ(ModeratedIds(), (QStringList{"good-2", "good-4", "good-11", "good-2", "good-4", "good-11"}));
    EXPECT_TRUE(dialogs->Log().isEmpty()) << "no box of its own per error";
}

TEST_F(CardStatus, PopUpModerationSendsTheSelectedDraft)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        // Grid rows count the titles as row 0, so row 4 is the fourth card, good-4.
        f->sgNK->SetRow(4);
        f->N2->trigger();
    });
    EXPECT_EQ(dialogs->Texts(), QStringList{"Карточка c ID good-4 успешно отправлена на модерацию"});
    EXPECT_EQ(ModeratedIds(), QStringList{"good-4"});
    EXPECT_TRUE(catalogue.Requests(Call::FeedStatus).isEmpty());
}

} // namespace
