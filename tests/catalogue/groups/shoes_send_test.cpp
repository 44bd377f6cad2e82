// The footwear form's sending as the user meets it against the fake catalogue: the table's feed
// with the token and the producer's key, its waits on the program's clock, the code's box
// painted by a failed check, the materials stored by the buttons that store them, a card made
// by analogy, tool "2" over several pages of own cards and a publication answered 504.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/shoes/core/shoes_materials.h"
#include "catalogue/groups/shoes/shoes_form.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "support/test_text.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

using namespace CatalogueFake;

namespace shoes_send {

namespace {

const QString kShoesSendCaption = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");

class ShoesSendTest : public GroupFormFixture<TNC_shoes_frm>
{
protected:
    ShoesSendTest() : GroupFormFixture(kShoesSendCaption, QStringLiteral("tok-shoes-1"), "not the footwear form") { }

    void ChooseShoesGroup(const char *group) { ChooseBeginning("cbTnved_G", QString::fromLatin1(group)); }
    void Click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A unit card of 6403 with its GTIN, code, article, brand and category, as typed.
    void FillUnitCard()
    {
        Box("cbTovarGtin")->setCurrentIndex(0);
        emit Box("cbTovarGtin")->activated(0);
        ChooseShoesGroup("6403");
        TypeInto("edTNVED", U("6403990500"));
        TypeInto("acGtinBox", U("4600000000107"));
        TypeInto("edArtikul", U("A-1"));
        TypeInto("ACcbBrand", U("Ромашка"));
        ChooseBeginning("cbKategoria", U("Обувь"));
    }
    // A technical card of 6401 that passes the check.
    void FillTechnicalCard()
    {
        Box("cbTovarGtin")->setCurrentIndex(1);
        emit Box("cbTovarGtin")->activated(1);
        ChooseShoesGroup("6401");
        TypeInto("edArtikul", U("A-1"));
    }
    QString Query(const FakeService::Request &r) const { return r.query; }
    static QString Bearer(const FakeService::Request &r)
    {
        return r.headers.value(QStringLiteral("authorization"), QStringLiteral("<none>"));
    }
    // Unit rows of 6403 without a GTIN, as an opened workbook leaves them.
    void PutUnitRowsWithoutGtins(int count)
    {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(28);
        f->sgNK->SetRowCount(count + 1);
        const nk::CardDescriptor &d = f->Descriptor();
        for (int col = 0; col < d.columns.size(); ++col)
            f->sgNK->SetCells(col, 0, d.columns[col].title);
        for (int row = 1; row <= count; ++row) {
            const QStringList cells = {U("6403"),
                                       U("Туфли %1").arg(row),
                                       U("Ромашка"),
                                       U("Артикул"),
                                       U("A-%1").arg(row),
                                       U("ТУФЛИ"),
                                       U("ЧЕРНЫЙ"),
                                       U("40"),
                                       U("Натуральная кожа"),
                                       U("Натуральная кожа"),
                                       U("ПЭТ"),
                                       U("6403990500"),
                                       QString(),
                                       QString(),
                                       U("Единица товара")};
            for (int col = 0; col < cells.size(); ++col)
                f->sgNK->SetCells(col, row, cells[col]);
        }
    }
};

// A producer's key stored for the participant.
class ShoesKeyedSendTest : public ShoesSendTest
{
protected:
    ShoesKeyedSendTest() { extraSettings = QStringLiteral("[7707083893]\napikeyGS= key-7 \n"); }
};

// "Отправить все на модерацию" sends the table's feed with the bearer token and the producer's
// key in the query, its body byte for byte (the four-digit group as "tnved"); one card's feed
// goes with the token only.
TEST_F(ShoesKeyedSendTest, TheTableFeedCarriesTheTokenAndTheKey)
{
    Opened([&] {
        ASSERT_EQ(f->ProducerApiKey, U("key-7"));
        FillUnitCard();
        Click(f->sbSaveGtin);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        dialogs->Clear();
        dialogs->QueueAnswer(mrOk); // "Вы действительно хотите отправить все карточки на модерацию?"
        Click(f->sbModerat);
        Click(f->sbModerationOne);
    });
    const QList<FakeService::Request> feeds = catalogue.Requests(Call::Feed);
    ASSERT_EQ(feeds.size(), 2) << dialogs->Texts().join(" | ").toStdString();
    EXPECT_EQ(Query(feeds[0]), U("apikey=key-7"));
    EXPECT_EQ(Bearer(feeds[0]), U("Bearer tok-shoes-1"));
    EXPECT_EQ(feeds[0].body.toStdString(),
              R"([{"gtin":"4600000000107","moderation":1,"tnved":"6403","brand":"Ромашка","categories":[30141],)"
              R"("good_name":"Туфли","good_attrs":[{"attr_id":13905,"attr_value":"ТУФЛИ"},)"
              R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
              R"({"attr_id":36,"attr_value":"ЧЕРНЫЙ"},{"attr_id":13886,"attr_value":"40"},)"
              R"({"attr_id":13898,"attr_value":"Натуральная кожа"},{"attr_id":13901,"attr_value":"Натуральная кожа"},)"
              R"({"attr_id":13902,"attr_value":"ПЭТ"},{"attr_id":13933,"attr_value":"6403990500"}]}])");
    EXPECT_EQ(Query(feeds[1]), QString());
    EXPECT_EQ(Bearer(feeds[1]), U("Bearer tok-shoes-1"));
    // The status asked after each with the key beside the token.
    const QList<FakeService::Request> states = catalogue.Requests(Call::FeedStatus);
    ASSERT_EQ(states.size(), 2);
    for (const FakeService::Request &r : states) {
        EXPECT_EQ(QUrlQuery(r.query).queryItemValue("apikey"), U("key-7"));
        EXPECT_EQ(Bearer(r), U("Bearer tok-shoes-1"));
    }
}

// The footwear waits on the program's clock: 3000 ms before the status after the table's feed,
// and 3000 ms between two batches of missing GTINs (250: 100, 100 and 50).
TEST_F(ShoesSendTest, WaitsOfThreeSeconds)
{
    const struct {
        const char *name;
        int missing;
        QStringList batches;
        qint64 waited;
    } cases[] = {
        {"one GTIN missing", 1, {U("1")}, 3000},
        {"250 GTINs missing", 250, {U("100"), U("100"), U("50")}, 3000 + 2 * 3000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype asked = catalogue.Requests(Call::NewGtins).size();
        qint64 waited = -1;
        QStringList filled;
        Opened([&] {
            PutUnitRowsWithoutGtins(c.missing);
            dialogs->Clear();
            dialogs->QueueAnswer(mrOk); // generate the missing GTINs
            dialogs->QueueAnswer(mrOk); // send them all
            const QDateTime before = Now();
            Click(f->sbModerat);
            waited = before.msecsTo(Now());
            filled = f->sgNK->Cols(13).mid(1);
        });
        QStringList batches;
        for (const FakeService::Request &r : catalogue.Requests(Call::NewGtins).mid(asked))
            batches << QUrlQuery(r.query).queryItemValue("quantity");
        EXPECT_EQ(batches, c.batches);
        EXPECT_EQ(waited, c.waited) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(filled.filter(QRegularExpression(QStringLiteral("^0?\\d{13}$"))).size(), c.missing)
            << filled.value(0).toStdString();
    }
}

// A client's order opened as the table holds its counts in column 0: either button sends the
// group of each row's ten-digit code, never the count, and the table shows the group after.
TEST_F(ShoesSendTest, BothButtonsSendTheGroupOfTheCodeNotTheOrdersCount)
{
    const struct {
        const char *button;
        QPushButton *CardForm::*member;
        int moderation;
    } cases[] = {{"sbModerat", &CardForm::sbModerat, 1}, {"sbDraft", &CardForm::sbDraft, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        const qsizetype sent = catalogue.Requests(Call::Feed).size();
        QStringList groups;
        Opened([&] {
            PutUnitRowsWithoutGtins(2);
            f->sgNK->SetCells(0, 0, U("Количество"));
            const QStringList gtins{U("4600000000107"), U("4600000000114")};
            for (int row = 1; row <= 2; ++row) {
                f->sgNK->SetCells(0, row, QStringLiteral("12"));
                f->sgNK->SetCells(13, row, gtins[row - 1]);
            }
            f->sgNK->SetCells(11, 2, U("6402990500"));
            dialogs->Clear();
            Click(f->*c.member);
            groups = f->sgNK->Cols(0);
        });
        const QList<FakeService::Request> feeds = catalogue.Requests(Call::Feed).mid(sent);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(" | ").toStdString();
        const auto feed = nlohmann::json::parse(feeds[0].body.toStdString());
        ASSERT_EQ(feed.size(), 2u);
        EXPECT_EQ(feed[0]["tnved"], "6403");
        EXPECT_EQ(feed[1]["tnved"], "6402");
        EXPECT_EQ(feed[0]["moderation"], c.moderation);
        EXPECT_EQ(groups, (QStringList{U("Группа ТН ВЭД"), U("6403"), U("6402")}));
    }
}

// A failed code step paints the code's box RGB(255, 221, 221) (empty, short, or not in the
// footwear tree, asked and kept); a key that changes its text gives its colour back. A card
// that passes leaves it as it was.
TEST_F(ShoesSendTest, AFailedCodePaintsItsBoxUntilTyped)
{
    Opened([&] {
        FillTechnicalCard();
        QComboBox *code = Box("edTNVED");
        const QColor plain = PaintedColor(code);
        ASSERT_NE(plain, kRequiredColor);
        const struct {
            const char *name;
            const char *typed;
            int answer; // to the question of an unlisted code; 0: none asked
            bool painted;
        } cases[] = {
            {"empty", "", 0, true},
            {"short", "640110000", 0, true},
            {"unlisted, cancelled", "6401100001", mrCancel, true},
            {"unlisted, kept", "6401100001", mrOk, true},
            {"listed", "6401100000", 0, false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            code->setEditText(U(c.typed));
            ASSERT_EQ(PaintedColor(code), plain);
            if (c.answer)
                dialogs->QueueAnswer(c.answer);
            Click(f->sbSaveGtin);
            EXPECT_EQ(PaintedColor(code) == kRequiredColor, c.painted);
            QTest::keyClick(code->lineEdit(), Qt::Key_End);
            QTest::keyClick(code->lineEdit(), *c.typed ? Qt::Key_Backspace : Qt::Key_6);
            EXPECT_EQ(PaintedColor(code), plain);
        }
    });
}

// The check's order: name, brand and GTIN, then the article, then the code's steps: a short
// code is refused only after the article, and its message is the only one.
TEST_F(ShoesSendTest, AShortCodeIsRefusedInItsPlace)
{
    Opened([&] {
        FillTechnicalCard();
        Box("edTNVED")->setEditText(U("640110000"));
        TypeInto("edArtikul", QString());
        Click(f->sbSaveGtin);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо заполнить артикул")});
        dialogs->Clear();
        TypeInto("edArtikul", U("A-1"));
        Click(f->sbSaveGtin);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Код ТН ВЭД должен быть десятизначным")});
        EXPECT_EQ(std::max(f->sgNK->RowCount(), 1), 1);
    });
}

// The single-card buttons store the materials after the answer is shown, whatever it was, and
// only once the card passed its check; a card refused by its check stores nothing.
TEST_F(ShoesSendTest, OneCardButtonsStoreTheMaterialsAfterTheAnswer)
{
    catalogue.Script(Call::Feed, Refusal(500, {U("сбой")}));
    Opened([&] {
        FillTechnicalCard();
        TypeInto("edVerch", U("Замша [мягкая]"));
        TypeInto("edArtikul", QString());
        Click(f->sbSaveOneKard);
        EXPECT_FALSE(shoes::StoredMaterials().contains(U("Замша [мягкая]"))) << "the check refused the card";
        EXPECT_EQ(catalogue.Requests(Call::Feed).size(), 0);
        TypeInto("edArtikul", U("A-1"));
        dialogs->Clear();
        for (QPushButton *button : {f->sbSaveOneKard, f->sbModerationOne}) {
            Click(button);
            EXPECT_TRUE(shoes::StoredMaterials().contains(U("Замша [мягкая]"))) << button->objectName().toStdString();
            for (const char *box : {"edVerch", "edPodkladka", "edPodosva"})
                EXPECT_TRUE(Entries(box).contains(U("Замша [мягкая]"))) << box;
        }
        EXPECT_EQ(dialogs->Texts().size(), 2) << dialogs->Texts().join(" | ").toStdString();
    });
    EXPECT_EQ(catalogue.Requests(Call::Feed).size(), 2);
}

// Viewing a listed card (double click, or "Просмотр") reads it into the editor and stores its
// materials.
TEST_F(ShoesSendTest, ViewingAListedCardStoresItsMaterials)
{
    Card own =
        CardOf(U("4600000000107"), U("Туфли"),
               {Attr{U("Верх"), U("Велюр"), QString(), 13898}, Attr{U("Подкладка"), U("Байка"), QString(), 13901},
                Attr{U("Подошва"), U("ТЭП"), QString(), 13902}, Attr{U("ТН ВЭД"), U("6403990500"), QString(), 13933}});
    catalogue.SetCards(false, {own});
    Opened([&] {
        LoadListedCards(f, {{U("№"), U("GTIN"), U("Наименование"), U("Товарный знак"), U("Статус"),
                             U("Подробный статус"), U("ID Товара")},
                            {U("1"), U("4600000000107"), U("Туфли"), U("Ромашка"), U("Опубликована"), U("Опубликована"),
                             U("112233")}});
        f->sgNK->SetRow(1);
        f->N1->trigger();
        EXPECT_EQ(Text("edVerch"), U("Велюр")) << dialogs->Texts().join(" | ").toStdString();
    });
    const QStringList stored = shoes::StoredMaterials();
    for (const char *material : {"Велюр", "Байка", "ТЭП"})
        EXPECT_TRUE(stored.contains(U(material))) << material;
}

// "Создать аналогичный товар" of the main window's code table: the public card becomes a new
// technical card whose feed names no existing card.
TEST_F(ShoesSendTest, AnAnalogueSendsNoGoodId)
{
    Card publicCard =
        CardOf(U("4600000000107"), U("Туфли Ромашка"),
               {Attr{U("ТН ВЭД"), U("6403990500"), QString(), 13933}, Attr{U("Бренд"), U("Ромашка"), QString(), 2504},
                Attr{U("Вид"), U("ТУФЛИ"), QString(), 13905}, Attr{U("Модель"), U("A-1"), U("Артикул"), 13914},
                Attr{U("Цвет"), U("ЧЕРНЫЙ"), QString(), 36}, Attr{U("Размер"), U("40"), QString(), 13886},
                Attr{U("Верх"), U("Велюр"), QString(), 13898}, Attr{U("Подкладка"), U("Байка"), QString(), 13901},
                Attr{U("Подошва"), U("ТЭП"), QString(), 13902}});
    publicCard.goodId = QStringLiteral("778899");
    publicCard.brand = U("Ромашка");
    catalogue.SetCards(true, {publicCard});
    ChooseGroup(kShoesSendCaption);
    m->sgKod->SetRowCount(2);
    m->sgKod->SetCells(1, 1, QStringLiteral("4600000000107"));
    m->sgKod->SetRow(1);
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TNC_shoes_frm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        poll.stop();
        shown = true;
        f = form;
        EXPECT_EQ(Text("edGoodId"), QString());
        EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        f->close();
    });
    poll.start();
    m->nAnalogAdd->trigger();
    poll.stop();
    ASSERT_TRUE(shown) << dialogs->Texts().join(" | ").toStdString();
    const QList<FakeService::Request> feeds = catalogue.Requests(Call::Feed);
    ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(" | ").toStdString();
    const auto feed = nlohmann::json::parse(feeds[0].body.toStdString());
    ASSERT_TRUE(feed.is_array() && feed.size() == 1) << feeds[0].body.toStdString();
    EXPECT_FALSE(feed[0].contains("good_id")) << feed.dump();
    EXPECT_EQ(feed[0].value("is_tech_gtin", 0), 1) << feed.dump();
}

// Tool "2" over 2500 own cards asks three pages (offsets 0, 1000, 2000) and gives every
// matched row its GTIN and its card id, on every page; a card of another code is never matched.
TEST_F(ShoesSendTest, ToolTwoGivesIdsOnEveryPage)
{
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(
            2500,
            {{.gtin = U("4600000000107"), .name = U("Туфли \"Лето\""), .goodId = U("11"), .tnved = U("6403990500")}}));
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(
            2500, {{.gtin = U("4600000000114"), .name = U("Сапоги"), .goodId = U("12"), .tnved = U("6403910000")},
                   {.gtin = U("4600000000138"), .name = U("Сумка"), .goodId = U("14"), .tnved = U("4202210000")}}));
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(
            2500, {{.gtin = U("4600000000121"), .name = U("Ботинки"), .goodId = U("13"), .tnved = U("6402910000")}}));
    QStringList gtins, ids;
    QString kindTitle;
    Opened([&] {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(19);
        f->sgNK->SetRowCount(5);
        f->sgNK->SetCells(1, 0, U("Наименование"));
        for (int row = 1; row <= 4; ++row)
            f->sgNK->SetCells(1, row,
                              QStringList{U("Туфли &quot;Лето&quot;"), U("Сапоги"), U("Ботинки"), U("Сумка")}[row - 1]);
        f->GroupTools[1]->click();
        gtins = f->sgNK->Cols(13).mid(1);
        ids = f->sgNK->Cols(18).mid(1);
        kindTitle = f->sgNK->Cells(14, 0);
        EXPECT_TRUE(f->GroupTools[0]->isHidden());
    });
    QStringList offsets;
    for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
        offsets << QUrlQuery(r.query).queryItemValue("offset");
    EXPECT_EQ(offsets, (QStringList{U("0"), U("1000"), U("2000")}));
    EXPECT_EQ(gtins, (QStringList{U("04600000000107"), U("04600000000114"), U("04600000000121"), QString()}));
    EXPECT_EQ(ids, (QStringList{U("11"), U("12"), U("13"), QString()}));
    EXPECT_EQ(kindTitle, U("Признак"));
}

// --- Publication answered 504 ------------------------------------------------------------

class ShoesPublicationTest : public ShoesSendTest
{
protected:
    ShoesPublicationTest()
    {
        const QString thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});
        extraSettings = QStringLiteral("[Crypto]\nCertStore=%1\n[CRPT]\nThumbPrint=%2\n").arg(store.Path(), thumbprint);
    }
    // Two listed cards awaiting a signature.
    static void ListTwoAwaiting(CardForm *form)
    {
        const QString awaits = U("Ожидает подписания");
        LoadListedCards(form, {{U("№"), U("GTIN"), U("Наименование"), U("Товарный знак"), U("Статус"),
                                U("Подробный статус"), U("ID Товара"), U("Дата"), U("Время")},
                               {U("1"), U("04600000000107"), U("Карточка 1"), U("Север"), awaits, awaits, U("good-1"),
                                U("01.12.2026"), U("10:00")},
                               {U("2"), U("04600000000114"), U("Карточка 2"), U("Север"), awaits, awaits, U("good-2"),
                                U("01.12.2026"), U("10:00")}});
    }
    // Two listed cards awaiting a signature, signed all; the error panel's text.
    QString SignAllOf(CardForm *form)
    {
        ListTwoAwaiting(form);
        form->cbStatOtbor->setCurrentIndex(0);
        emit form->cbStatOtbor->activated(0);
        form->mmErr->clear();
        QTest::mouseClick(form->sbSignAll, Qt::LeftButton);
        return form->mmErr->toPlainText();
    }
    TrueApiDocsFake::CertificateFolder store;
};

// The catalogue's 504 to the signed cards: the footwear form says they were published and the
// server had no time to process them; the clothing form says "Не известная ошибка".
TEST_F(ShoesPublicationTest, A504ToTheSignedCardsIsSaidInTheFormsOwnWords)
{
    const struct {
        const char *name;
        QString caption;
        QString said;
    } cases[] = {
        {"footwear", kShoesSendCaption, U("Ошибка (504) Карточки опубликованы, но сервер не успел их обработать")},
        {"clothing", kClothing, U("Ошибка (504) Не известная ошибка")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        catalogue.ScriptOnce(Call::PublishSigned, Refusal(504, {}));
        ChooseGroup(c.caption);
        QString memo;
        WithForm([&](CardForm *form) { memo = SignAllOf(form); });
        EXPECT_TRUE(memo.contains(c.said)) << memo.toStdString();
        EXPECT_TRUE(dialogs->Texts().join(U("|")).contains(c.said)) << dialogs->Texts().join(U("|")).toStdString();
    }
}

// Footwear says in its own words that signing needs the internet: the pop-up's card whose
// documents got no reply, and signed documents posted without a reply, by the pop-up or by the
// run over every waiting card; a signed answer names the cards signed. The bicycle form keeps
// the engine's words.
TEST_F(ShoesPublicationTest, SigningWithoutTheInternetIsSaidInTheFormsOwnWords)
{
    const QString card = U("Не удалось подписать карточку. Проверьте доступность интернета!");
    const QString cards = U("Не удалось подписать карточки. Проверьте доступность интернета!");
    const QString signedBoth = U(R"(Карточки "04600000000107","04600000000114" успешно подписаны и опубликованы)");
    FakeService::Reply silence;
    silence.noReply = true;
    const struct {
        const char *name;
        QString caption;
        bool popUp;
        std::optional<Call> silent; // the call that gets no reply
        QString said;               // what the user reads, in a message or on the error panel
        int posts;                  // the signed documents' posts made
    } cases[] = {
        {"footwear, the pop-up's documents", kShoesSendCaption, true, Call::Documents, card, 0},
        {"footwear, the pop-up's signed post", kShoesSendCaption, true, Call::PublishSigned, cards, 1},
        {"footwear, every waiting card's signed post", kShoesSendCaption, false, Call::PublishSigned, cards, 1},
        {"footwear, every waiting card signed", kShoesSendCaption, false, std::nullopt, signedBoth, 1},
        {"bicycle, the pop-up's documents", U("ВЕЛОСИПЕДЫ И РАМЫ"), true, Call::Documents,
         U("Ошибка (0) Запрос не отправлен. Проверьте доступность интернета"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        const qsizetype postsBefore = catalogue.Requests(Call::PublishSigned).size();
        if (c.silent)
            catalogue.ScriptOnce(*c.silent, silence);
        ChooseGroup(c.caption);
        QString memo;
        WithForm([&](CardForm *form) {
            if (c.popUp) {
                ListTwoAwaiting(form);
                form->sgNK->SetRow(1);
                form->N4->trigger();
            } else {
                memo = SignAllOf(form);
            }
        });
        EXPECT_EQ(catalogue.Requests(Call::PublishSigned).size() - postsBefore, c.posts);
        if (c.popUp) {
            EXPECT_EQ(dialogs->Texts(), QStringList{c.said});
        } else {
            EXPECT_TRUE(memo.contains(c.said)) << memo.toStdString();
        }
    }
}

} // namespace

} // namespace shoes_send
