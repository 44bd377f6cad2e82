// The card form's send buttons against the fake catalogue: the check and the questions
// before the whole table goes, the one-card buttons, and the one status request after the
// wait on the clock.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "platform/clock.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

// The waits are read from the pinned clock, so a test can demand exactly 5000 or 3000
// milliseconds, or 0 where no status is asked.
class CardSending : public CardFeedTest
{
protected:
    static QStringList Good(CardForm *f, const QHash<QString, QString> &cells = {}) { return SendableCard(f, cells); }
    // ASSERT leaves this helper and not the test that called it: a hidden button is reported and
    // not clicked, and the test's next lines still run.
    static void Click(QPushButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The feed ids of the recorded status requests, in order. Comparing the whole list checks both
    // which feeds were asked about and that each was asked about once.
    QStringList StatusFeedIds() const
    {
        QStringList ids;
        for (const FakeService::Request &r : catalogue.Requests(Call::FeedStatus))
            ids << QUrlQuery(r.query).queryItemValue("feed_id");
        return ids;
    }
    static QString Status0() { return LpDescriptor().status0Text; }
    // Milliseconds the pinned clock moved since `from`.
    static qint64 Waited(const QDateTime &from) { return from.msecsTo(Now()); }
};

TEST_F(CardSending, AllToModerationChecksAsksSendsThenWaitsFiveSecondsAndAsksTheStatusOnce)
{
    StartOnFake();
    // Declared outside the lambda because the wait is measured after the form's work is done.
    QDateTime before;
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f,
                          {Good(f, {{"Гр.ТНВЭД", "6101"}, {"Цвет", "синий"}}), Good(f, {{"ГТИН", "4600000000091"}})});
        // Taken after the table is loaded, so that loading can't count towards the wait.
        before = Now();
        Click(f->sbModerat);
        EXPECT_EQ(f->edFeed->text(), "feed-1");
        EXPECT_EQ(f->sgNK->Cells(0, 0), "Группа ТН ВЭД");
        // The row was loaded with 6101; sending replaces it with the first four digits of the
        // card's code, 6211423100.
        EXPECT_EQ(f->sgNK->Cells(0, 1), "6211") << "the group from the ten-digit code";
        EXPECT_EQ(f->sgNK->Cells(6, 1), "СИНИЙ") << "a lower-case listed colour passes, upper-cased";
    });
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{"Вы действительно хотите отправить все карточки на модерацию?",
                           "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-1",
                           "Статус фида: На модерации"}));
    EXPECT_EQ(Waited(before), 5000);
    EXPECT_EQ(StatusFeedIds(), QStringList{"feed-1"});
    const auto feed = nlohmann::json::parse(Feeds().value(0).toStdString());
    // Both cards travel in one feed. ASSERT, because the next line indexes into it.
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed[0]["tnved"], "6211423100") << "6211 sends its ten-digit code";
}

// The dialog log must hold a single entry in each case: the refusal comes before the question
// whether to send, so that question is never shown.
TEST_F(CardSending, RefusedTablesStopBeforeAnyRequest)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        const struct {
            const char *name;
            QList<QStringList> rows;
            const char *kind; // how the user is told
            const char *text;
        } cases[] = {
            {"501 cards", QList<QStringList>(501, Good(f)), "message",
             "Количество карточек в одном пакете не может превышать 500\r\nРазделите таблицу на части и попробуйте "
             "снова"},
            {"a set",
             {Good(f), Good(f, {{"Признак", "Набор"}})},
             "ask",
             "Не для всех товаров в таблице заполнен признак карточек\r\nУкажите его в колонке \"Признак\" (Единица "
             "товара, Комплект или Техническая карточка)"},
        };
        for (const auto &c : cases) {
            LoadPreparedCards(f, c.rows);
            // Empties the log after loading, so the count below covers just this click.
            dialogs->Clear();
            Click(f->sbModerat);
            ASSERT_EQ(dialogs->Log().size(), 1) << c.name;
            // The limit of 500 is shown as "message" and a wrong kind as "ask", matching the two
            // kinds of problem the check returns.
            EXPECT_EQ(dialogs->Log()[0].kind, c.kind) << c.name;
            EXPECT_EQ(dialogs->Log()[0].text, QString::fromUtf8(c.text)) << c.name;
        }
    });
    EXPECT_TRUE(Feeds().isEmpty());
    EXPECT_TRUE(StatusFeedIds().isEmpty());
}

TEST_F(CardSending, BadPermitDateIsNamedAndAskedBeforeTheSend)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Good(f, {{"Декларация о соответствии", "ЕАЭС N RU Д-1"}, {"Дата ДС", "31.13.2026"}})});
        // Answers the next question with Cancel. Later questions have no queued answer and count
        // as OK, which the second click relies on.
        dialogs->QueueAnswer(mrCancel);
        Click(f->sbDraft);
        EXPECT_TRUE(Feeds().isEmpty()) << "cancelled";
        // The table isn't loaded again: cancelling leaves it ready to send, and the date is asked
        // about anew. Clearing makes the first "ask" read below belong to the second click.
        dialogs->Clear();
        Click(f->sbDraft); // OK to the date, OK to the drafts
    });
    EXPECT_EQ(dialogs->Texts("ask").value(0), "Даты документов не читаются как дата дд.мм.гггг, документы не будут "
                                              "отправлены:\r\nстрока 1, \"Дата ДС\": \"31.13.2026\"\r\n"
                                              "Отправить карточки без этих документов?");
    ASSERT_EQ(Feeds().size(), 1);
    EXPECT_FALSE(Feeds()[0].contains("23557")) << "the declaration goes without its date only when agreed";
}

TEST_F(CardSending, UnlistedColourIsAskedAndCancelStops)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        // Typed in lower case but named in upper case in the question, since the check changes the
        // column before the questions are made.
        LoadPreparedCards(f, {Good(f, {{"Цвет", "фуксия-люкс"}})});
        dialogs->QueueAnswer(mrCancel);
        Click(f->sbModerat);
    });
    // A single dialog: Cancel here also skips the question whether to send the whole table.
    EXPECT_EQ(dialogs->Texts(), QStringList{"Цвета отсутствуют в списке допустимых \r\nФУКСИЯ-ЛЮКС  \r\n"
                                            "Вы уверены, что хотите их оставить?"});
    EXPECT_TRUE(Feeds().isEmpty());
}

TEST_F(CardSending, DraftsWaitThreeSecondsAndPollOnlyWithAFeedId)
{
    StartOnFake();
    QDateTime before;
    // Starts at -1, a value no wait gives, so the 0 expected below must come from the second
    // click.
    qint64 failedWait = -1;
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Good(f)});
        before = Now();
        Click(f->sbDraft);
        EXPECT_EQ(Waited(before), 3000);
        EXPECT_EQ(StatusFeedIds(), QStringList{"feed-1"});

        // Refuses just the next feed. It is set after the first send has succeeded, so one form
        // shows both outcomes.
        catalogue.ScriptOnce(Call::Feed, Refusal(500, {"сбой"}));
        dialogs->Clear();
        before = Now();
        Click(f->sbDraft);
        failedWait = Waited(before);
    });
    // The log was cleared before the second click, so these are its dialogs alone: the question
    // and the error, with no feed status after them.
    EXPECT_EQ(dialogs->Texts(), (QStringList{"Вы действительно хотите сохранить черновики всех карточек?",
                                             "Ошибка (500) при сохранении черновиков. Описание: "
                                                 + nk::NkHttpStatusText(500, Status0())}));
    EXPECT_EQ(failedWait, 0);
    EXPECT_EQ(StatusFeedIds(), QStringList{"feed-1"}) << "no request for an empty feed id";
}

TEST_F(CardSending, OneCardButtonsSendTheEditorsCardAndPollAfterThreeSeconds)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        FillEditor(f);
        // What the card's check asks for besides.
        SetControl(f, "edArtikul", "A-1");
        SetControl(f, "ACcbSize", "48");
        SetControl(f, "mmSostav", "Хлопок 100%");
        // The draft button goes first, so feed-1 is the draft and feed-2 the card for moderation.
        // The GTIN has to be filled in again on each pass.
        for (QPushButton *b : {f->sbSaveOneKard, f->sbModerationOne}) {
            // The status after each send empties the GTIN box.
            SetControl(f, "acGtinBox", "4600000000107");
            const QDateTime before = Now();
            Click(b);
            EXPECT_EQ(Waited(before), 3000) << b->objectName().toStdString();
        }
        // Set after the loop so that it meets the third send; the GTIN is filled in once more
        // because the second status emptied it.
        catalogue.ScriptOnce(Call::Feed, Refusal(403, {"нет"}));
        SetControl(f, "acGtinBox", "4600000000107");
        const QDateTime before = Now();
        Click(f->sbModerationOne);
        EXPECT_EQ(Waited(before), 0) << "a failed card is not polled";
    });
    // No question stands among these texts: unlike the buttons for the whole table, the one-card
    // buttons send without asking.
    EXPECT_EQ(
        dialogs->Texts(),
        (QStringList{"Черновик карточки товара создан успешно. Присвоен feed_id feed-1", "Статус фида: На модерации",
                     "Карточка товара успешно создана и отправлена на модерацию. Присвоен "
                     "feed_id feed-2",
                     "Статус фида: На модерации",
                     "Ошибка (403) при отправке на модерацию. " + nk::NkHttpStatusText(403, Status0())}));
    EXPECT_EQ(StatusFeedIds(), (QStringList{"feed-1", "feed-2"}));
    // The first feed came from sbSaveOneKard, and moderation 0 is what marks it as a draft.
    const auto first = nlohmann::json::parse(Feeds().value(0).toStdString());
    EXPECT_EQ(first[0]["moderation"], 0);
}

TEST_F(CardSending, ListedDraftsGoFromTheButtonAndTheirSummaryIsShown)
{
    StartOnFake();
    QDateTime before;
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        // Emitted by hand because QComboBox sends activated only when the user chooses an entry,
        // not when code sets one.
        emit f->cbStatOtbor->activated(0); // "Любой статус" shows the bulk buttons
        before = Now();
        Click(f->sbModerat);
    });
    // The button that sends a prepared table as one feed sends drafts by id here, without asking
    // first. Three of the eleven cards go, and the summary names them in list order.
    EXPECT_EQ(dialogs->Texts(),
              QStringList{"Карточки товаров успешно отправлены на модерацию\r\ngood-2\r\ngood-4\r\ngood-11\r\n"});
    EXPECT_EQ(Waited(before), 0) << "drafts give no feed id";
    EXPECT_TRUE(StatusFeedIds().isEmpty());
}

TEST_F(CardSending, PopUpModerationOfPreparedTableAsksLikeTheButton)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Good(f, {{"Признак", "Набор"}})});
        f->N2->trigger();
        LoadPreparedCards(f, {Good(f)});
        // Queued after the refused table has had its turn, so the Cancel meets the question
        // whether to send and not the refusal.
        dialogs->QueueAnswer(mrCancel);
        f->N2->trigger();
        EXPECT_TRUE(Feeds().isEmpty());
        f->N2->trigger();
    });
    const QStringList asks = dialogs->Texts("ask");
    // One dialog of this kind per trigger: the refused set, the question cancelled, and the same
    // question agreed to. Only the third leads to a feed and a status request.
    ASSERT_EQ(asks.size(), 3);
    EXPECT_TRUE(asks[0].startsWith("Не для всех товаров в таблице заполнен признак карточек"));
    EXPECT_EQ(asks[1], "Вы действительно хотите отправить все карточки на модерацию?");
    EXPECT_EQ(Feeds().size(), 1);
    EXPECT_EQ(StatusFeedIds(), QStringList{"feed-1"});
}

} // namespace
