// The footwear form's one card against the fake catalogue: a card read by its GTIN goes with the
// producer's key in place of the token, the GTIN box is emptied once a sent card is answered in a
// reply that reads, and a rejected feed lists its errors' texts alone without a line in feed.ini.
#include "catalogue/card_controls.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/feed_ini.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/shoes/shoes_form.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>

using namespace CatalogueFake;

namespace shoes_one_card {

namespace {

const QString kShoesOneCardCaption = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");
const QString kShoesOneCardGtin = QStringLiteral("4600000000107");

class ShoesOneCardTest : public GroupFormFixture<TNC_shoes_frm>
{
protected:
    ShoesOneCardTest() : GroupFormFixture(kShoesOneCardCaption, QStringLiteral("tok-shoes-9"), "not the footwear form")
    {
    }

    static QString AuthorizationOf(const FakeService::Request &r)
    {
        return r.headers.value(QStringLiteral("authorization"), QStringLiteral("<none>"));
    }
    // A unit card of 6403 that passes the check, its GTIN typed.
    void FillShoesUnitCard()
    {
        Box("cbTovarGtin")->setCurrentIndex(0);
        emit Box("cbTovarGtin")->activated(0);
        ChooseBeginning("cbTnved_G", QStringLiteral("6403"));
        TypeInto("edTNVED", U("6403990500"));
        TypeInto("acGtinBox", kShoesOneCardGtin);
        TypeInto("edArtikul", U("A-1"));
        TypeInto("ACcbBrand", U("Ромашка"));
        ChooseBeginning("cbKategoria", U("Обувь"));
    }
    // The listed own card of the GTIN viewed by "Просмотр".
    void ViewListedShoesCard()
    {
        LoadListedCards(f, {{U("№"), U("GTIN"), U("Наименование"), U("Товарный знак"), U("Статус"),
                             U("Подробный статус"), U("ID Товара")},
                            {U("1"), kShoesOneCardGtin, U("Туфли"), U("Ромашка"), U("Опубликована"), U("Опубликована"),
                             U("112233")}});
        f->sgNK->SetRow(1);
        f->N1->trigger();
    }
    // The feed id typed on the settings tab and "Поиск фида" pressed.
    void AskShoesFeedStatus(const QString &feedId)
    {
        f->PageControl1->setCurrentWidget(f->tsSettings);
        f->edFeed->clear();
        QTest::keyClicks(f->edFeed, feedId);
        QTest::mouseClick(f->sbFeed, Qt::LeftButton);
    }
    static QStringList ShoesFeedErrorKeys()
    {
        TIniFile ini(nk::FeedIniPath());
        QStringList keys;
        ini.ReadSection(QStringLiteral("errors"), keys);
        return keys;
    }
};

class ShoesKeyedOneCardTest : public ShoesOneCardTest
{
protected:
    ShoesKeyedOneCardTest() { extraSettings = QStringLiteral("[7707083893]\napikeyGS= key-9 \n"); }
};

// With the producer's key stored, a listed card viewed goes with the key in the query and no
// token, keep-alive 300; the card is read into the editor.
TEST_F(ShoesKeyedOneCardTest, AViewedCardGoesWithTheKeyInPlaceOfTheToken)
{
    catalogue.SetCards(false, {CardOf(kShoesOneCardGtin, U("Туфли"), {Attr{U("Верх"), U("Велюр"), QString(), 13898}})});
    Opened([&] {
        ASSERT_EQ(f->ProducerApiKey, U("key-9"));
        ViewListedShoesCard();
        EXPECT_EQ(Text("edVerch"), U("Велюр")) << dialogs->Texts().join(" | ").toStdString();
    });
    const QList<FakeService::Request> asked = catalogue.Requests(Call::OwnCard);
    ASSERT_EQ(asked.size(), 1);
    const QUrlQuery query(asked[0].query);
    EXPECT_EQ(query.queryItemValue("gtin"), kShoesOneCardGtin);
    EXPECT_EQ(query.queryItemValue("apikey"), U("key-9"));
    EXPECT_EQ(AuthorizationOf(asked[0]), U("<none>"));
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("keep-alive")), QStringLiteral("300"));
}

// Without a key the same look-up goes with the token and no key.
TEST_F(ShoesOneCardTest, AViewedCardGoesWithTheTokenWithoutAKey)
{
    catalogue.SetCards(false, {CardOf(kShoesOneCardGtin, U("Туфли"), {})});
    Opened([&] {
        ASSERT_TRUE(f->ProducerApiKey.isEmpty());
        ViewListedShoesCard();
    });
    const QList<FakeService::Request> asked = catalogue.Requests(Call::OwnCard);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(QUrlQuery(asked[0].query).hasQueryItem("apikey")) << asked[0].query.toStdString();
    EXPECT_EQ(AuthorizationOf(asked[0]), U("Bearer tok-shoes-9"));
}

// "Отправить одну карточку на модерацию": a 200 with a body that reads empties the GTIN box; an
// empty 200, one of blanks and a refusal leave it, and a page of the server's or a cut-off body
// is told with its status and call and leaves the editor as the user typed it. The status asked
// after it is refused, so only the send's answer decides.
TEST_F(ShoesOneCardTest, ASentCardEmptiesTheGtinBoxOnlyAfterA200WithABody)
{
    catalogue.Script(Call::FeedStatus, Refusal(401, {}));
    const QString unreadable = nk::NkUnreadableReplyText(200, NkCall::SendFeed);
    FakeService::Reply blanks = EmptyBody();
    blanks.body = " \r\n";
    const struct {
        const char *name;
        FakeService::Reply answer;
        QString gtinAfter;
        QString said; // the only message, where given
    } cases[] = {
        {"accepted", FeedAccepted(QStringLiteral("feed-77")), QString(), {}},
        {"200 without a body", EmptyBody(), kShoesOneCardGtin, {}},
        {"200 of blanks", blanks, kShoesOneCardGtin, {}},
        {"a page of the server's", NotJson(), kShoesOneCardGtin, unreadable},
        {"a cut-off body", CutOff(FeedAccepted(QStringLiteral("feed-77"))), kShoesOneCardGtin, unreadable},
        {"refused", Refusal(500, {U("сбой")}), kShoesOneCardGtin, {}},
    };
    Opened([&] {
        const QString gtinField = nk::FieldOfRole(f->Descriptor(), nk::FieldRole::Gtin);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            catalogue.ScriptOnce(Call::Feed, c.answer);
            FillShoesUnitCard();
            ASSERT_EQ(Text("acGtinBox"), kShoesOneCardGtin);
            QHash<QString, QString> typed = f->EditorValues();
            dialogs->Clear();
            QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
            EXPECT_EQ(Text("acGtinBox"), c.gtinAfter) << dialogs->Texts().join(" | ").toStdString();
            typed.insert(gtinField, c.gtinAfter);
            EXPECT_EQ(f->EditorValues(), typed);
            if (!c.said.isEmpty()) {
                EXPECT_EQ(dialogs->Texts(), QStringList{c.said});
            }
        }
    });
    EXPECT_EQ(catalogue.Requests(Call::Feed).size(), std::size(cases));
}

// "Поиск фида" of a rejected feed: the errors' texts alone, each on its line, nothing in
// feed.ini; without an answer the user still learns that the status could not be had.
TEST_F(ShoesOneCardTest, ARejectedFeedListsItsErrorsTextsAlone)
{
    catalogue.ScriptOnce(Call::FeedStatus,
                         FeedState("Rejected", U("Ошибки в карточках"),
                                   QList<FeedItem>{{kShoesOneCardGtin, {U("нет цвета"), U("нет размера")}},
                                                   {U("4600000000114"), {U("нет вида")}}}));
    FakeService::Reply none;
    none.noReply = true;
    catalogue.ScriptOnce(Call::FeedStatus, none);
    QStringList said;
    Opened([&] {
        AskShoesFeedStatus(QStringLiteral("feed-42"));
        said << dialogs->Texts();
        dialogs->Clear();
        AskShoesFeedStatus(QStringLiteral("feed-43"));
        said << dialogs->Texts();
    });
    EXPECT_EQ(said, (QStringList{U("Запрос отклонен по причине: \r\nнет цвета\r\nнет размера\r\nнет вида\r\n"),
                                 U("Не удалось получить статус фида. Национальный каталог не доступен")}));
    EXPECT_TRUE(ShoesFeedErrorKeys().isEmpty()) << ShoesFeedErrorKeys().join(" | ").toStdString();
}

} // namespace

} // namespace shoes_one_card
