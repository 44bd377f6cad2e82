// The card form while nobody is signed in to the national system: no catalogue call that
// needs the token goes out, and the user is told to set up the exchange instead of reading
// the catalogue's refusal.
#include "catalogue/card_feed_fixture.h"
#include "services/service_texts.h"

#include <QTabWidget>

#include <functional>

using namespace CatalogueFake;

namespace {

class CardSignIn : public CardFeedTest
{
protected:
    static void Click(QWidget *w)
    {
        auto *b = qobject_cast<QAbstractButton *>(w);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(CardSignIn, NoCatalogueCallGoesOutWithoutAToken)
{
    StartOnFake();
    CurrentToken.clear();
    const struct {
        const char *name;
        std::function<void(CardForm *)> act;
    } cases[] = {
        {"Поиск фида",
         [](CardForm *f) {
             f->PageControl1->setCurrentWidget(f->tsSettings);
             f->edFeed->setText("feed-1");
             Click(f->sbFeed);
         }},
        {"Сгенерировать", [](CardForm *f) { Click(f->FieldByName("sbGenerateGTIN")); }},
        {"Заполнить доступными", [](CardForm *f) { Click(f->FieldByName("sbMyGtin")); }},
        {"Сохранить черновик одной карточки",
         [](CardForm *f) {
             FillEditor(f);
             SetControl(f, "edArtikul", "A-1");
             SetControl(f, "ACcbSize", "48");
             SetControl(f, "mmSostav", "Хлопок 100%");
             Click(f->sbSaveOneKard);
         }},
        {"Отправить все на модерацию (подготовленные карточки)",
         [](CardForm *f) {
             LoadPreparedCards(f, {SendableCard(f)});
             Click(f->sbModerat);
         }},
        {"Отправить все на модерацию (черновики каталога)",
         [](CardForm *f) {
             LoadListedCards(f, ListedCardRows());
             f->pModerat->show(); // the list holds drafts
             Click(f->sbModerat);
         }},
    };
    WithForm([&](CardForm *f) {
        for (const auto &c : cases) {
            f->PageControl1->setCurrentIndex(0);
            dialogs->Clear();
            c.act(f);
            ASSERT_FALSE(dialogs->Log().isEmpty()) << c.name;
            EXPECT_EQ(dialogs->Log().last().text, kSetUpExchange) << c.name;
            EXPECT_EQ(dialogs->Texts("message"), QStringList{kSetUpExchange}) << c.name;
        }
    });
    EXPECT_TRUE(fake.Received().isEmpty());
}

// A producer's key stands in for the token where the catalogue takes one: those calls still go.
TEST_F(CardSignIn, ProducerKeyGoesWithoutAToken)
{
    StartOnFake();
    CurrentToken.clear();
    WithForm([&](CardForm *f) {
        f->ProducerApiKey = QStringLiteral("key-7");
        Click(f->FieldByName("sbGenerateGTIN"));
    });
    EXPECT_EQ(catalogue.Requests(Call::NewGtins).size(), 1);
    EXPECT_FALSE(dialogs->Texts().contains(kSetUpExchange));
}

} // namespace
