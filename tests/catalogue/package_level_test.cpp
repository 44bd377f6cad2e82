// Package levels of a card: the box GTIN and the name after a count, the feed of a
// package grid's new rows, and the package dialog driven from a card form that holds a
// package grid, against the fake catalogue.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/package_levels.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/package_level_form.h"
#include "core/gs1_check_digit.h"
#include "support/test_text.h"

#include <QPushButton>

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

// Runs the package rules directly on fixed tables first, then through the real dialog opened from
// a card form that talks to a fake catalogue. A dialog test sets the card id and GTIN on the form,
// acts inside WithDialog while the dialog is modal, and afterwards reads the grid rows, the
// request bodies and the recorded messages. The state that ties these together is the mark in grid
// column 5: a row enters as kPackageRowNew, goes into the next feed, is then marked
// kPackageRowSent and is left out of later feeds.
TEST(PackageLevels, BoxGtinFromTheContainedGtin)
{
    // The box value is the first 13 digits, without the check digit. From 14 digits both the
    // leading digit and the old check digit go: 0|460000000001|2 with prefix 1 gives
    // 1460000000001. Lengths of 12 and 15, a letter among the digits, and a prefix that is empty
    // or no digit are refused.
    const struct {
        const char *contained;
        const char *prefix;
        const char *box; // "" refused
    } cases[] = {
        {"04600000000012", "1", "1460000000001"},
        {"04600000000012", "2", "2460000000001"},
        // 13 digits keep their first digit.
        {"4600000000012", "1", "1460000000001"},
        {" 04600000000012 ", "9", "9460000000001"},
        {"460000000001", "1", ""},
        {"046000000000123", "1", ""},
        {"0460000000A012", "1", ""},
        {"", "1", ""},
        {"04600000000012", "", ""},
        {"04600000000012", "x", ""},
    };
    for (const auto &c : cases) {
        const QString box = nk::BoxGtin(U(c.contained), U(c.prefix));
        // A refusal is an empty string, so these cases leave the loop before the length and check
        // digit are looked at.
        if (!*c.box) {
            EXPECT_EQ(box, QString()) << c.contained << " " << c.prefix;
            continue;
        }
        ASSERT_EQ(box.size(), 14) << c.contained;
        EXPECT_EQ(box.left(13), U(c.box)) << c.contained;
        EXPECT_TRUE(Gs1CheckDigitValid(box)) << box.toStdString();
    }
    // The GS1 digit worked by hand: 2460000000001 -> 3*(2+6+0+0+0+0+1) + (4+0+0+0+0+0) = 31.
    EXPECT_EQ(nk::BoxGtin(U("04600000000012"), U("2")), U("24600000000019"));
}

// The count ending is a space, the number and a Cyrillic Х. An ending already there is replaced,
// so retyping a count does not pile up endings: "Куртка 1Х" with 12 becomes "Куртка 12Х". A name
// that ends in Х without a number before it stays as it is, and an empty name still gets the
// leading space.
TEST(PackageLevels, NameFollowsTheTypedCount)
{
    const struct {
        const char *name;
        const char *count;
        const char *result;
    } cases[] = {
        {"Куртка", "1", "Куртка 1Х"},
        {"Куртка 1Х", "12", "Куртка 12Х"},
        {"  Куртка синяя 6Х ", "4", "Куртка синяя 4Х"},
        {"КОРОБХ", "4", "КОРОБХ"},
        // A Latin X is no ending of the count.
        {"Box X", "2", "Box X 2Х"},
        {"", "3", " 3Х"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::NameWithCount(U(c.name), U(c.count)), U(c.result)) << c.name;
}

// Six columns by four rows, row 0 being the titles. The rows cover the three states of the mark in
// column 5: empty for the consumer unit itself, new, and already sent. Only row 2 is therefore due
// for sending.
StringTable PackageGridFixture()
{
    StringTable grid(6, 4);
    grid.SetRows(0, {U("ГТИН"), U("Кол-во"), U("Тип"), U("Наименование упаковки"), U("ГТИН в упаковке")});
    grid.SetRows(1, {U("04600000000012"), U("1"), U("Потребительская"), U("Куртка"), QString(), QString()});
    grid.SetRows(2, {U("14600000000019"), U("6"), U("Групповая"), U("Куртка \"6\" 6Х"), U("04600000000012"),
                     nk::kPackageRowNew});
    grid.SetRows(
        3, {U("24600000000016"), U("4"), U("Транспортная"), U("Короб"), U("14600000000019"), nk::kPackageRowSent});
    return grid;
}

TEST(PackageLevels, OnlyNewRowsGoIntoTheFeed)
{
    StringTable grid = PackageGridFixture();
    // The card GTIN is given with spaces around it, and the feed below must hold it trimmed.
    const nk::PackageRowsFeed built = nk::BuildPackageRowsFeed(U("112233"), U(" 04600000000012 "), grid);
    ASSERT_EQ(built.refusal, QString());
    EXPECT_EQ(built.rows, QList<int>{2});
    // Compared as text, so the order of the keys counts too: good_id, moderation, identified_by,
    // good_attrs is not alphabetical, and the feed has to keep the order of insertion. The card's
    // own GTIN leads as the trade unit with multiplier 1, the new row follows, and both attributes
    // name that row by its gtin. The quotes in the name must come out escaped.
    EXPECT_EQ(built.feed.dump(),
              R"([{"good_id":112233,"moderation":1,"identified_by":[)"
              R"({"value":"04600000000012","type":"gtin","multiplier":1,"level":"trade-unit"},)"
              R"({"value":"14600000000019","type":"gtin","multiplier":6,"level":"inner-pack"}],"good_attrs":[)"
              R"({"attr_id":4424,"attr_value":"Куртка \"6\" 6Х","gtin":"14600000000019"},)"
              R"({"attr_id":13763,"attr_value_type":"gtin","attr_value":"04600000000012","gtin":"14600000000019"}]}])");

    // Marking takes the row numbers the feed was built from, so just the rows that were in it
    // change state. A second build from the same grid then has no rows and an empty feed.
    nk::MarkPackageRowsSent(grid, built.rows);
    EXPECT_FALSE(nk::HasNewPackageRows(grid));
    const nk::PackageRowsFeed again = nk::BuildPackageRowsFeed(U("112233"), U("04600000000012"), grid);
    EXPECT_TRUE(again.rows.isEmpty());
    EXPECT_TRUE(again.feed.empty());

    // A card id or a count that is no whole number sends nothing.
    StringTable refused = PackageGridFixture();
    EXPECT_FALSE(nk::BuildPackageRowsFeed(U("11x"), U("04600000000012"), refused).refusal.isEmpty());
    // Cells are addressed column first, then row: this is the count of row 2, the one new row. A
    // count in another row would not test the refusal, as that row might not be read.
    refused.SetCells(1, 2, U("6,5"));
    const nk::PackageRowsFeed badCount = nk::BuildPackageRowsFeed(U("112233"), U("04600000000012"), refused);
    EXPECT_EQ(badCount.refusal, U("Количество в упаковке должно быть целым числом"));
    EXPECT_TRUE(badCount.rows.isEmpty());
}

TEST(PackageLevels, AnswersOfTheRowsFeed)
{
    // Status 0 stands for no answer at all, and a 200 with an empty body is still a failure. Only
    // the reply that carries a feed_id yields an id to keep.
    const struct {
        int status;
        const char *reply;
        const char *message;
        const char *feedId;
    } cases[] = {
        {200, R"({"result":{"feed_id":"77"}})",
         "Упаковки успешно созданы и отправлены на модерацию. Присвоен feed_id 77", "77"},
        {200, "", "Пришел пустой ответ при добавлении упаковок. Попробуйте позже", ""},
        {0, "", "Не удалось добавить упаковки. Национальный каталог не доступен", ""},
    };
    for (const auto &c : cases) {
        const nk::FeedAnswer a = nk::PackageRowsFeedAnswer(c.status, U(c.reply), QString());
        EXPECT_EQ(a.message, U(c.message)) << c.status;
        EXPECT_EQ(a.feedId, U(c.feedId)) << c.status;
    }
    // Only the opening of the message is compared for a server error, which has to name the
    // status.
    EXPECT_TRUE(nk::PackageRowsFeedAnswer(500, QString(), QString())
                    .message.startsWith(U("Ошибка (500) при отправке упаковок на модерацию. ")));
}

// A card form with a package grid, as a group that has one will be.
nk::CardDescriptor PackagedDescriptor(bool rowsBack)
{
    // Starts from an existing group's descriptor and changes just the two package settings, so the
    // rest of the form is built as for that group. With rowsBack false the form has the grid, but
    // the dialog adds no row to it.
    nk::CardDescriptor d = LpDescriptor();
    d.packageGrid = true;
    d.packageRowsBack = rowsBack;
    return d;
}

// Fixture for tests that click through the dialog. Everything done to the dialog has to happen
// inside the act given to WithDialog, because the click that opens it does not return until the
// dialog is closed.
class PackageDialogTest : public CardFeedTest
{
protected:
    void SetUp() override
    {
        CardFeedTest::SetUp();
        StartOnFake();
    }

    // The dialog opened by the form's package button; act runs while it is modal.
    void WithDialog(CardForm &form, const std::function<void(TUpakForm *)> &act)
    {
        bool seen = false;
        // Queued before the click: the modal dialog runs its own event loop inside mouseClick, and
        // this timer fires in that loop. Started after the click, it would come too late and the
        // test would hang on the open dialog.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TUpakForm *>(QApplication::activeModalWidget());
            seen = d != nullptr;
            if (!d)
                return;
            act(d);
            // The act may have closed the dialog itself. If it is still up it must be closed here,
            // or the click below never returns.
            if (d->isVisible())
                QTest::mouseClick(d->sbCloseForm, Qt::LeftButton);
        });
        QTest::mouseClick(form.sbAddUpac, Qt::LeftButton);
        // If no dialog came up, the timer is still pending. It has to run now, while the locals it
        // captured by reference are alive.
        QTest::qWait(0);
        EXPECT_TRUE(seen) << "no package dialog";
    }
    static void ChooseLevel(TUpakForm *d, int level, int prefix = 0)
    {
        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user,
        // so the signal is emitted by hand. The prefix is chosen only for levels above 0.
        d->cbLevel->setCurrentIndex(level);
        emit d->cbLevel->activated(level);
        if (level) {
            d->cbPrefix->setCurrentIndex(prefix);
            emit d->cbPrefix->activated(prefix);
        }
    }
    static void TypeCount(TUpakForm *d, const QString &count)
    {
        d->edKolUpak->setFocus();
        // Typed key by key, as setText would not emit textEdited and would bypass the edit's key
        // handling.
        QTest::keyClicks(d->edKolUpak, count);
    }
    static nlohmann::json Body(const FakeService::Request &r) { return nlohmann::json::parse(r.body.toStdString()); }
};

TEST_F(PackageDialogTest, ALevelSentPolledAddedAndSentAgainWithoutDuplicates)
{
    const nk::CardDescriptor descriptor = PackagedDescriptor(true);
    CardForm form(descriptor);
    form.show();
    SetControl(&form, "edGoodId", "112233");
    SetControl(&form, "acGtinBox", "04600000000012");
    ASSERT_NE(form.sgUpak, nullptr);
    // Drops whatever was told while the form was set up, so that the count of two messages below
    // covers the dialog alone.
    dialogs->Clear();
    EXPECT_TRUE(form.sbUpakModeration->isHidden());

    QString title, generated, name;
    WithDialog(form, [&](TUpakForm *d) {
        title = d->windowTitle();
        // The name goes in before the count, since typing the count is what appends "12Х" to it.
        d->mmName->setPlainText(U("Куртка"));
        // Prefix index 1 is the digit 2: 2 + 460000000001 has the weighted sum 31, so the check
        // digit is 9 and the GTIN 24600000000019.
        ChooseLevel(d, 1, 1);
        QTest::mouseClick(d->sbGenerate, Qt::LeftButton);
        generated = d->edGtinUpak->text();
        TypeCount(d, U("12"));
        name = d->mmName->toPlainText();
        QTest::mouseClick(d->sbSendModeration, Qt::LeftButton);
        QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
        EXPECT_EQ(d->edGtinUpak->text(), QString());
        EXPECT_EQ(d->edKolUpak->text(), QString());
    });
    EXPECT_EQ(title, U("Добавление уровня упаковки"));
    EXPECT_EQ(generated, U("24600000000019"));
    EXPECT_EQ(name, U("Куртка 12Х"));

    // Sent, its id kept, its status asked after the wait.
    const QList<FakeService::Request> sent = catalogue.Requests(Call::Feed);
    ASSERT_EQ(sent.size(), 1);
    const nlohmann::json level = Body(sent[0]);
    EXPECT_EQ(level[0]["identified_by"][1]["level"], "box");
    EXPECT_EQ(level[0]["identified_by"][1]["multiplier"], 12);
    EXPECT_EQ(level[0]["identified_by"][0]["level"], "trade-unit");
    EXPECT_EQ(form.edFeed->text(), U("feed-1"));
    EXPECT_EQ(RecordedFeedId(PinnedKey()), U("feed-1"));
    EXPECT_EQ(catalogue.Requests(Call::FeedStatus).size(), 1);
    const QStringList told = dialogs->Texts(U("message"));
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], U("Упаковка успешно создана и отправлена на модерацию. Присвоен feed_id feed-1"));
    EXPECT_TRUE(told[1].startsWith(U("Статус фида: "))) << told[1].toStdString();

    // Added to the grid as a new row.
    ASSERT_EQ(form.sgUpak->RowCount(), 2);
    // The row enters the grid as new although the dialog has already sent this level, so the
    // form's button sends it once more and the feed count goes from 1 to 2.
    EXPECT_EQ(form.sgUpak->Rows(1), (QStringList{U("24600000000019"), U("12"), U("Транспортная"), U("Куртка 12Х"),
                                                 U("04600000000012"), nk::kPackageRowNew}));
    EXPECT_FALSE(form.sbUpakModeration->isHidden());

    // "на модерацию" sends the new row once.
    QTest::mouseClick(form.sbUpakModeration, Qt::LeftButton);
    ASSERT_EQ(catalogue.Requests(Call::Feed).size(), 2);
    EXPECT_EQ(Body(catalogue.Requests(Call::Feed)[1])[0]["identified_by"].size(), 2u);
    EXPECT_EQ(form.sgUpak->Cells(5, 1), nk::kPackageRowSent);
    EXPECT_EQ(form.edFeed->text(), U("feed-2"));
    EXPECT_TRUE(form.sbUpakModeration->isHidden());

    // A group package added later: the next send holds it alone.
    WithDialog(form, [&](TUpakForm *d) {
        ChooseLevel(d, 0);
        // A GTIN entered by hand is taken as well, without the generate button.
        d->edGtinUpak->setText(U("14600000000026"));
        TypeCount(d, U("6"));
        QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
    });
    ASSERT_EQ(form.sgUpak->RowCount(), 3);
    QTest::mouseClick(form.sbUpakModeration, Qt::LeftButton);
    ASSERT_EQ(catalogue.Requests(Call::Feed).size(), 3);
    const nlohmann::json third = Body(catalogue.Requests(Call::Feed)[2]);
    // Two entries are the trade unit and the one new row. A third would mean that the row already
    // sent went out again.
    ASSERT_EQ(third[0]["identified_by"].size(), 2u);
    EXPECT_EQ(third[0]["identified_by"][1]["value"], "14600000000026");
    EXPECT_EQ(third[0]["identified_by"][1]["level"], "inner-pack");
    EXPECT_EQ(third[0]["good_attrs"].size(), 2u);
    // Nothing new: nothing sent.
    QTest::mouseClick(form.sbUpakModeration, Qt::LeftButton);
    EXPECT_EQ(catalogue.Requests(Call::Feed).size(), 3);
}

TEST_F(PackageDialogTest, TheSameLevelAddedTwiceIsOneRow)
{
    const nk::CardDescriptor descriptor = PackagedDescriptor(true);
    CardForm form(descriptor);
    form.show();
    SetControl(&form, "edGoodId", "112233");
    SetControl(&form, "acGtinBox", "04600000000012");
    WithDialog(form, [&](TUpakForm *d) {
        // Both passes generate the same GTIN, 14600000000012, so the second add must find the
        // existing row and overwrite its count, 6 becoming 8. Two rows are the titles and that one
        // level.
        for (const char *count : {"6", "8"}) {
            ChooseLevel(d, 1, 0);
            QTest::mouseClick(d->sbGenerate, Qt::LeftButton);
            TypeCount(d, U(count));
            QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
        }
    });
    ASSERT_EQ(form.sgUpak->RowCount(), 2);
    EXPECT_EQ(form.sgUpak->Cells(0, 1), U("14600000000012"));
    EXPECT_EQ(form.sgUpak->Cells(1, 1), U("8"));
    EXPECT_EQ(form.sgUpak->Cells(5, 1), nk::kPackageRowNew);
    EXPECT_TRUE(catalogue.Requests(Call::Feed).isEmpty());
}

TEST_F(PackageDialogTest, AFormTheDialogDoesNotWriteBackGetsNoRow)
{
    const nk::CardDescriptor descriptor = PackagedDescriptor(false);
    CardForm form(descriptor);
    form.show();
    SetControl(&form, "edGoodId", "112233");
    SetControl(&form, "acGtinBox", "04600000000012");
    QString gtinAfter, countAfter;
    WithDialog(form, [&](TUpakForm *d) {
        ChooseLevel(d, 1, 0);
        QTest::mouseClick(d->sbGenerate, Qt::LeftButton);
        TypeCount(d, U("6"));
        QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
        // Read while the dialog is up. The fields are emptied as after a successful add, even
        // though the grid keeps only its title row.
        gtinAfter = d->edGtinUpak->text();
        countAfter = d->edKolUpak->text();
    });
    EXPECT_EQ(form.sgUpak->RowCount(), 1);
    EXPECT_EQ(gtinAfter, QString());
    EXPECT_EQ(countAfter, QString());
    EXPECT_TRUE(form.sbUpakModeration->isHidden());
}

TEST_F(PackageDialogTest, AGroupLevelWithoutGtinAsksAndGenerates)
{
    const nk::CardDescriptor descriptor = PackagedDescriptor(true);
    CardForm form(descriptor);
    form.show();
    SetControl(&form, "edGoodId", "112233");
    SetControl(&form, "acGtinBox", "04600000000012");
    const struct {
        // Cancel comes first because the requests are counted over both passes: 0 after the
        // refusal, then 1 after the consent.
        int answer;
        int feeds;
    } cases[] = {{mrCancel, 0}, {mrOk, 1}};
    for (const auto &c : cases) {
        dialogs->Clear();
        dialogs->QueueAnswer(c.answer);
        QString generated;
        WithDialog(form, [&](TUpakForm *d) {
            ChooseLevel(d, 0);
            TypeCount(d, U("6"));
            // Set after the count, unlike in the first dialog test: typing the count later would
            // append " 6Х" and the name checked below would differ.
            d->mmName->setPlainText(U("Куртка \"зимняя\""));
            QTest::mouseClick(d->sbSendDraft, Qt::LeftButton);
            generated = d->edGtinUpak->text();
        });
        EXPECT_EQ(dialogs->Texts(U("ask")), QStringList{U("Вы не указали ГТИН упаковки. Сгенерировать новый ГТИН?")});
        EXPECT_EQ(catalogue.Requests(Call::Feed).size(), c.feeds) << c.answer;
        EXPECT_EQ(generated.isEmpty(), c.feeds == 0);
    }
    const nlohmann::json draft = Body(catalogue.Requests(Call::Feed)[0]);
    EXPECT_EQ(draft[0]["moderation"], 0);
    EXPECT_EQ(draft[0]["identified_by"][1]["level"], "inner-pack");
    EXPECT_EQ(draft[0]["good_attrs"][0]["attr_value"], "Куртка \"зимняя\"");
    // Parsing has already undone the escapes in the check above, so the raw body is searched to
    // see that the quotes travelled escaped.
    EXPECT_NE(catalogue.Requests(Call::Feed)[0].body.indexOf(R"(Куртка \"зимняя\")"), -1);
}

} // namespace
