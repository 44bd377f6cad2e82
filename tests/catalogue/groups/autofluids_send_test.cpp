// The automotive-fluids form's feeds as the catalogue fake receives them: one card typed into
// the editor, the prepared table, the sets table, the producer key's way and texts that must
// parse back as typed.
#include "catalogue/core/card_feed.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/autofluids_form_fixture.h"
#include "catalogue/package_level_form.h"

#include "support/workbook_fixture.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace autofluids_send {

namespace {

// Sends cards, tables, sets and package levels from the card form and compares the bodies the
// catalogue fake received. A test usually types a card with TypeCard inside Opened, sends it from
// the editor with SaveModerationOne or adds it to sgNK and sends the table, then reads the last
// feed after the form is done. The count of feeds taken before a send is what tells a new body
// from an earlier one. Exact strings are compared where the order and spacing of entries matter,
// parsed JSON where only the values do.
class AutofluidsSendTest : public AutofluidsFormFixture
{
protected:
    QList<FakeService::Request> FeedRequests() const { return catalogue.Requests(CatalogueFake::Call::Feed); }
    // The body of the last feed the catalogue received; "<nothing sent>" without one.
    std::string LastFeed(qsizetype before) const
    {
        // Without the comparison with `before`, a second send that sent nothing would pass on the
        // body of the first.
        const auto requests = FeedRequests();
        return requests.size() > before ? requests.last().body.toStdString() : std::string("<nothing sent>");
    }
    // The code goes first because it decides the lists the later choices are made from. Kind,
    // purpose, package and grade stay at their defaults, and the name is built by the form as
    // "Масло моторное, Ромашка, объем 4 л". The ASSERT macros only leave this method, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void TypeCard()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseCode(QStringLiteral("2710198200")));
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        TypeInto("ACcbBrand", U("Ромашка"));
        TypeInto("edVolume", QStringLiteral("4"));
        ASSERT_TRUE(ChooseEntry(Box("cbEi"), U("л"), Qt::MatchExactly));
        ASSERT_TRUE(ChooseEntry(Box("cbKategoria"), U("Масла моторные"), Qt::MatchExactly));
        qobject_cast<QPlainTextEdit *>(Field("mSostav"))->setPlainText(U("Базовое масло"));
    }
};

// The expected one-card body is cut into pieces so that the grade (15837) fits between the second
// and the third, and the excise entry (13796) after the last. The two cards of the test below
// differ in just these entries.
#define AF_SENT_HEAD                                                                                                   \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"2710198200","brand":"Ромашка","categories":[234539],)"  \
    R"("good_name":"Масло моторное, Ромашка, объем 4 л",)"
// The name and the brand go twice: as fields of the card above and again as the attributes 2478
// and 2504.
#define AF_SENT_KIND                                                                                                   \
    R"("good_attrs":[{"attr_id":2478,"attr_value":"Масло моторное, Ромашка, объем 4 л"},)"   \
    R"({"attr_id":2504,"attr_value":"Ромашка"},{"attr_id":12,"attr_value":"МАСЛО МОТОРНОЕ"},)"     \
    R"({"attr_id":13933,"attr_value":"2710198200"},)"
// The middle line needs the ~ delimiter: its value ends in a bracket followed by a quote, which
// would close a plain raw string too early.
#define AF_SENT_REST                                                                                                                                             \
    R"({"attr_id":2673,"attr_value":"УНИВЕРСАЛЬНОЕ"},{"attr_id":2710,"attr_value":"КАНИСТРА"},)"                                            \
    R"~({"attr_id":2713,"attr_value":"ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"},{"attr_id":2483,"attr_value":"Базовое масло"},)~" \
    R"({"attr_id":15448,"attr_value":"4","attr_value_type":"л"},)"

// One card typed and sent: the grade with its subscripts, "640" for the motor oils' entry and
// the words for the other; the producer key never goes with one card.
TEST_F(AutofluidsSendTest, OneCardAsTyped)
{
    std::string oil, notExcisable;
    qsizetype before = 0;
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        // A key has to be set here; otherwise its absence from the request would prove nothing.
        f->ProducerApiKey = QStringLiteral("key-7");
        before = FeedRequests().size();
        f->SaveModerationOne(1);
        oil = LastFeed(before);
        ASSERT_TRUE(ChooseEntry(Box("acbAkciz"), U("НЕ ЯВЛЯЕТСЯ"), Qt::MatchStartsWith));
        ASSERT_TRUE(ChooseEntry(Box("accbSyrie"), U("М-6з/10-В"), Qt::MatchExactly));
        // The count is taken again, since the first send has already added a feed.
        before = FeedRequests().size();
        f->SaveModerationOne(1);
        notExcisable = LastFeed(before);
    });
    // Neighbouring literals are joined by the compiler, so the macros and the grade between them
    // form one string. The grade must keep its subscript ₁ in the UTF-8 body.
    EXPECT_EQ(oil, AF_SENT_HEAD AF_SENT_KIND R"({"attr_id":15837,"attr_value":"М-8-В1₁"},)" AF_SENT_REST
                                             R"({"attr_id":13796,"attr_value":"640"}]}])");
    EXPECT_EQ(notExcisable,
              AF_SENT_HEAD AF_SENT_KIND R"({"attr_id":15837,"attr_value":"М-6з/10-В"},)" AF_SENT_REST
                                        R"({"attr_id":13796,"attr_value":"НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"}]}])");
    const auto requests = FeedRequests();
    // last() needs a non-empty list, so this check stops the test first.
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_FALSE(requests.last().query.contains(QStringLiteral("apikey")));
    EXPECT_TRUE(requests.last().headers.value(QStringLiteral("authorization")).startsWith(QStringLiteral("Bearer ")));
}

// The card added to the table goes in the table's feed with the producer key instead of the
// bearer.
TEST_F(AutofluidsSendTest, TableFeedOfAnAddedCard)
{
    std::string feed;
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        ASSERT_TRUE(ChooseEntry(Box("accbSyrie"), U("М-5W"), Qt::MatchStartsWith));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        // Two rows are the titles and the one added card; a card refused by the editor would leave
        // fewer.
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        f->ProducerApiKey = QStringLiteral("key-7");
        const qsizetype before = FeedRequests().size();
        f->SaveModerationAll(1);
        feed = LastFeed(before);
    });
    // The table's body differs from the one-card body in more than the key: the kind and the grade
    // come first, the code and the excise entry last, and the attributes 2478 and 2504 are absent.
    // The entries 2710 and 2713 carry a blank after the comma, so the literal must keep it.
    EXPECT_EQ(feed, R"([{"gtin":"4600000000107","moderation":1,"tnved":"2710198200","brand":"Ромашка",)"
                    R"("categories":[234539],"good_name":"Масло моторное, Ромашка, объем 4 л",)"
                    R"("good_attrs":[{"attr_id":12,"attr_value":"МАСЛО МОТОРНОЕ"},)"
                    R"({"attr_id":15837,"attr_value":"М-5W/40Д₂"},)"
                    R"({"attr_id":15448,"attr_value":"4","attr_value_type":"л"},)"
                    R"({"attr_id":2710, "attr_value":"КАНИСТРА"},)"
                    R"~({"attr_id":2713, "attr_value":"ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"},)~"
                    R"({"attr_id":2673,"attr_value":"УНИВЕРСАЛЬНОЕ"},{"attr_id":2483,"attr_value":"Базовое масло"},)"
                    R"({"attr_id":13933,"attr_value":"2710198200"},{"attr_id":13796,"attr_value":"640"}]}])");
    const auto requests = FeedRequests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.last().query.contains(QStringLiteral("apikey=key-7"))) << requests.last().query.toStdString();
    EXPECT_FALSE(requests.last().headers.contains(QStringLiteral("authorization")));
}

// "Отправить все на модерацию": the package's type and material go with a blank after the id's
// comma, every other entry without; a value that reads like such an entry stays as typed.
TEST_F(AutofluidsSendTest, TableFeedTextSpacesThePackageEntries)
{
    // The composition is given the unspaced form of a package entry, so a spacing step that also
    // touched typed text would change it.
    const QString lookalike = U(R"({"attr_id":2710,"attr_value":"x"})");
    QByteArray body;
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        qobject_cast<QPlainTextEdit *>(Field("mSostav"))->setPlainText(lookalike);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(U(" | ")).toStdString();
        dialogs->Clear();
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        // Adding the card to the table sends nothing, so the click on sbModerat must account for
        // the only feed.
        ASSERT_EQ(FeedRequests().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        body = FeedRequests().last().body;
    });
    EXPECT_EQ(body.count(R"("attr_id":2710, "attr_value":"КАНИСТРА")"), 1) << body.toStdString();
    EXPECT_EQ(body.count(R"~("attr_id":2713, "attr_value":"ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)")~"), 1)
        << body.toStdString();
    // Only the two package entries may have a comma, a blank and a quote in a row. Commas inside
    // the name are followed by a letter, and the typed lookalike has its quotes escaped, so a
    // backslash comes before them. A blank slipped into the lookalike is therefore caught by the
    // comparison at the end, not by this count.
    EXPECT_EQ(body.count(", \""), 2) << "no other entry is spaced: " << body.toStdString();
    const nlohmann::ordered_json feed = nlohmann::ordered_json::parse(body.toStdString());
    // Stays empty when the feed has no attribute 2483, and then the comparison below fails.
    std::string composition;
    for (const auto &a : feed.at(0).at("good_attrs"))
        if (a.at("attr_id") == 2483)
            composition = a.at("attr_value").get<std::string>();
    EXPECT_EQ(composition, lookalike.toStdString());
}

// The sets table goes as sets with the group's id, 23768 = 43.
TEST_F(AutofluidsSendTest, SetsTableWithTheGroupId)
{
    std::string feed;
    Opened([&] {
        const QStringList titles = f->Descriptor().setColumns;
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("NABOR");
        f->sgNK->SetColCount(int(titles.size()));
        f->sgNK->SetRowCount(3);
        f->sgNK->SetRows(0, titles);
        f->sgNK->SetRows(1,
                         {QStringLiteral("4600000000114"), U("Набор масел"), U("Ромашка"), QStringLiteral("2710198200"),
                          U("Масло и антифриз"), QStringLiteral("4600000000107"), QStringLiteral("2")});
        // A row with only the last two cells filled continues the set above it: its GTIN and
        // quantity become the second component, not a second set.
        f->sgNK->SetRows(2, {QString(), QString(), QString(), QString(), QString(), QStringLiteral("4600000000091"),
                             QStringLiteral("3")});
        const qsizetype before = FeedRequests().size();
        f->SendSetsFeed(1);
        feed = LastFeed(before);
    });
    // The attribute 23821 holds the total number of units, here 2 + 3 = 5, although the set has
    // just two components. Quantities are numbers in set_gtins, while this total is a string.
    EXPECT_EQ(feed, R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"2710198200","brand":"Ромашка",)"
                    R"("good_name":"Набор масел","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
                    R"({"quantity":3,"gtin":"4600000000091"}],"good_attrs":[)"
                    R"({"attr_id":16271,"attr_value":"Масло и антифриз"},{"attr_id":23768,"attr_value":43},)"
                    R"({"attr_id":23821,"attr_value":"5"}]}])");
}

// "Сохранить все в черновиках" asks nothing and checks nothing: the sets table goes as sets, the
// prepared table as cards (a workbook's technical card too), the listed cards not at all.
TEST_F(AutofluidsSendTest, DraftsOfTheWholeTableByItsLayout)
{
    const QString asked = U("Вы действительно хотите сохранить черновики всех карточек?");
    QTemporaryDir dir;
    QList<QByteArray> bodies;
    Opened([&] {
        const QStringList titles = f->Descriptor().setColumns;
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("NABOR");
        f->sgNK->SetColCount(int(titles.size()));
        f->sgNK->SetRowCount(2);
        f->sgNK->SetRows(0, titles);
        // The composition cell is left blank here, and the expected attributes further down
        // accordingly have no 16271 entry.
        f->sgNK->SetRows(1,
                         {QStringLiteral("4600000000114"), U("Набор масел"), U("Ромашка"), QStringLiteral("2710198200"),
                          QString(), QStringLiteral("4600000000107"), QStringLiteral("2")});
        f->pDraft->show();
        dialogs->Clear();
        QTest::mouseClick(f->sbDraft, Qt::LeftButton);
        EXPECT_FALSE(dialogs->Texts().contains(asked)) << dialogs->Texts().join(U(" | ")).toStdString();
        ASSERT_EQ(FeedRequests().size(), 1);

        // A workbook of a unit and a technical card, the kind the form's own list lacks.
        f->ClearSgNk();
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        QList<QStringList> rows;
        // Row 0 is copied too, as the workbook needs the titles above its cards.
        for (int r = 0; r < f->sgNK->RowCount(); ++r)
            rows << f->sgNK->Rows(r);
        // The technical card is the unit's row with two cells changed: its mark is replaced and
        // its GTIN emptied. Cells are found by title, so the test doesn't depend on the column
        // order.
        QStringList technical = rows[1];
        const QList<nk::CardColumn> &columns = f->Descriptor().columns;
        for (int c = 0; c < columns.size() && c < technical.size(); ++c) {
            if (columns[c].title == U("Признак"))
                technical[c] = U("Техническая карточка");
            if (columns[c].title == U("ГТИН"))
                technical[c] = QString();
        }
        rows << technical;
        const QString path = dir.filePath(QStringLiteral("fluids.xlsx"));
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Sheet1"), {rows.cbegin(), rows.cend()}}}));
        // The file has to be queued before the click, as the click opens the workbook and needs
        // the answer ready.
        dialogs->QueueFile(path);
        QTest::mouseClick(f->sbOpenNK, Qt::LeftButton);
        // The mode comes from loading the workbook, not from the test, and it decides that the
        // next draft goes as cards and not as sets.
        ASSERT_EQ(f->CardTableMode, QStringLiteral("TK"));
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(U(" | ")).toStdString();
        f->pDraft->show();
        dialogs->Clear();
        QTest::mouseClick(f->sbDraft, Qt::LeftButton);
        EXPECT_FALSE(dialogs->Texts().contains(asked)) << dialogs->Texts().join(U(" | ")).toStdString();
        ASSERT_EQ(FeedRequests().size(), 2) << dialogs->Texts().join(U(" | ")).toStdString();

        // Only the mode changes while the same rows stay in the table, so the unchanged count of 2
        // shows that the mode alone holds the feed back.
        f->CardTableMode = QStringLiteral("AL");
        f->pDraft->show();
        QTest::mouseClick(f->sbDraft, Qt::LeftButton);
        EXPECT_EQ(FeedRequests().size(), 2) << "listed cards are not sent again";
        for (const FakeService::Request &r : FeedRequests())
            bodies << r.body;
    });
    ASSERT_EQ(bodies.size(), 2);
    const nlohmann::json sets = nlohmann::json::parse(bodies[0].toStdString());
    EXPECT_EQ(sets.at(0).at("is_set"), 1);
    EXPECT_EQ(sets.at(0).at("moderation"), 0);
    // One component of 2 units gives the total "2". dump() writes compact JSON with sorted keys,
    // so the comparison doesn't depend on the spacing of the body sent.
    EXPECT_EQ(sets.at(0).at("good_attrs").dump(),
              R"([{"attr_id":23768,"attr_value":43},{"attr_id":23821,"attr_value":"2"}])");
    const nlohmann::json cards = nlohmann::json::parse(bodies[1].toStdString());
    ASSERT_EQ(cards.size(), 2u) << bodies[1].toStdString();
    EXPECT_EQ(cards.at(0).at("gtin"), "4600000000107");
    EXPECT_EQ(cards.at(0).at("moderation"), 0);
    // value() with a default of 0 turns a missing mark into a plain mismatch instead of an
    // exception.
    EXPECT_EQ(cards.at(1).value("is_tech_gtin", 0), 1) << bodies[1].toStdString();
    EXPECT_EQ(cards.at(1).at("moderation"), 0);
}

// An own card read by a double click on its listed row goes to moderation by its id: the
// moderation call of that id, no feed.
TEST_F(AutofluidsSendTest, ReadCardGoesToModerationByItsId)
{
    using namespace CatalogueFake;
    Card card = CardOf(QStringLiteral("4600000000107"), U("Масло моторное"),
                       {Attr{U("Код ТН ВЭД"), QStringLiteral("2710198200"), QString(), 13933},
                        Attr{U("Наименование"), U("Масло моторное"), QString(), 2478},
                        Attr{U("Товарный знак"), U("Ромашка"), QString(), 2504},
                        Attr{U("Объем"), QStringLiteral("4"), U("л"), 15448},
                        Attr{U("Состав"), U("Базовое масло"), QString(), 2483}});
    // The same id stands in the listed row and in the card. It is what the moderation call must
    // carry at the end.
    card.goodId = QStringLiteral("556677");
    card.categories = {U("Масла моторные")};
    catalogue.SetCards(false, {card});
    QList<FakeService::Request> moderated;
    Opened([&] {
        LoadListedCards(f, {f->Descriptor().listColumns,
                            {"1", "4600000000107", U("Масло моторное"), U("Ромашка"), "published", U("Опубликована"),
                             "556677", "", ""}});
        // Row 0 of the list holds the titles, so the card is row 1.
        ReadListedRow(f, 1);
        // One request for the own card shows that the editor was filled from the catalogue and not
        // just from the listed row.
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::OwnCard).size(), 1);
        ASSERT_EQ(Text("edGoodId"), QStringLiteral("556677"));
        dialogs->Clear();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
        moderated = catalogue.Requests(CatalogueFake::Call::Moderation);
        EXPECT_TRUE(FeedRequests().isEmpty()) << dialogs->Texts().join(U(" | ")).toStdString();
    });
    ASSERT_EQ(moderated.size(), 1);
    EXPECT_TRUE(moderated.first().query.contains(QStringLiteral("good_id=556677")))
        << moderated.first().query.toStdString();
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 in the name, the brand,
// the grade, the composition and the producer reach the catalogue as a body that parses back.
TEST_F(AutofluidsSendTest, AwkwardTextsParseBack)
{
    // The text covers what JSON must escape (quote, backslash, tab, line break) and what needs
    // real UTF-8: the emoji is two UTF-16 units in a QString and four bytes in the body. A
    // different digit is added for each field below, so values that changed places would be
    // noticed.
    const QString awkward = U("Масло \"Ромашка\" \\ A\tB\nC ✓ 😀 ₂");
    QByteArray body;
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        // The box is ticked before the name is set. The brand and the grade change afterwards, and
        // the name must still go out exactly as typed.
        auto *own = qobject_cast<QCheckBox *>(Field("ckbMy"));
        ClickBox(own);
        ASSERT_TRUE(own->isChecked());
        qobject_cast<QPlainTextEdit *>(Field("mmNK"))->setPlainText(awkward + U("1"));
        qobject_cast<QLineEdit *>(Field("ACcbBrand"))->setText(awkward + U("2"));
        // The grade is entered as free text because no entry of the list reads like this.
        Box("accbSyrie")->setEditText(awkward + U("3"));
        qobject_cast<QPlainTextEdit *>(Field("mSostav"))->setPlainText(awkward + U("4"));
        ClickBox(qobject_cast<QCheckBox *>(Field("cbNotMandat")));
        qobject_cast<QLineEdit *>(Field("edProduser"))->setText(awkward + U("5"));
        const qsizetype before = FeedRequests().size();
        f->SaveModerationOne(1);
        ASSERT_GT(FeedRequests().size(), before) << dialogs->Texts().join(U(" | ")).toStdString();
        body = FeedRequests().last().body;
    });
    // With exceptions off, a broken body gives a discarded value, which is no array, so the next
    // check fails and prints the body.
    const nlohmann::json feed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    ASSERT_TRUE(feed.is_array()) << body.toStdString();
    const nlohmann::json &item = feed.at(0);
    auto text = [&](int n) { return (awkward + QString::number(n)).toStdString(); };
    EXPECT_EQ(item.at("good_name").get<std::string>(), text(1));
    EXPECT_EQ(item.at("brand").get<std::string>(), text(2));
    // Keyed by attribute id, so the order of entries doesn't matter. An id that is absent reads as
    // an empty string and fails its comparison.
    std::map<int, std::string> attrs;
    for (const nlohmann::json &a : item.at("good_attrs"))
        attrs[a.at("attr_id").get<int>()] = a.at("attr_value").get<std::string>();
    EXPECT_EQ(attrs[2478], text(1));
    EXPECT_EQ(attrs[2504], text(2));
    EXPECT_EQ(attrs[15837], text(3));
    EXPECT_EQ(attrs[2483], text(4));
    EXPECT_EQ(attrs[2503], text(5));
}

} // namespace

} // namespace autofluids_send

namespace autofluids_send {

namespace {

// A card read with its package levels gets a new level through the package dialog; "на
// модерацию" sends it as the package feed of the card's id.
TEST_F(AutofluidsSendTest, PackageFeedOfANewLevel)
{
    using namespace CatalogueFake;
    Card card = CardOf(QStringLiteral("04600000000107"), U("Масло моторное"),
                       {Attr{U("Код ТН ВЭД"), QStringLiteral("2710198200"), QString(), 13933}});
    card.goodId = QStringLiteral("556677");
    catalogue.SetCards(false, {card});
    QByteArray body;
    Opened([&] {
        // The card is read by its 14-digit GTIN first: the package panel checked next and the id
        // 556677 in the feed both depend on it.
        ASSERT_TRUE(f->GetOneTovarGS1(QStringLiteral("04600000000107"), 1));
        ASSERT_FALSE(f->pUpac->isHidden());
        // The click on sbAddUpac doesn't return while the modal dialog is open, so the work in the
        // dialog is queued beforehand. The zero timer fires inside the dialog's own event loop,
        // when activeModalWidget can find it.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TUpakForm *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->cbLevel->setCurrentIndex(0);
            // setCurrentIndex doesn't emit activated, which Qt keeps for a user's choice, so the
            // signal is sent by hand for the dialog to react to the level.
            emit d->cbLevel->activated(0);
            // The package's GTIN is the unit's with the first digit 1 and a new check digit: the
            // weighted sum grows from 23 to 26, so the last digit goes from 7 to 4.
            d->edGtinUpak->setText(QStringLiteral("14600000000104"));
            d->edKolUpak->setFocus();
            QTest::keyClicks(d->edKolUpak, QStringLiteral("6"));
            QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
            // Closing comes after adding: it ends the modal loop and lets the click on sbAddUpac
            // return.
            QTest::mouseClick(d->sbCloseForm, Qt::LeftButton);
        });
        QTest::mouseClick(f->sbAddUpac, Qt::LeftButton);
        QTest::qWait(0);
        ASSERT_FALSE(f->sbUpakModeration->isHidden());
        dialogs->Clear();
        QTest::mouseClick(f->sbUpakModeration, Qt::LeftButton);
        ASSERT_EQ(FeedRequests().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        body = FeedRequests().last().body;
    });
    const nlohmann::json feed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    ASSERT_TRUE(feed.is_array()) << body.toStdString();
    // The feed names the card by its id as a number, not as text, and so does the multiplier
    // below.
    EXPECT_EQ(feed.at(0).at("good_id"), 556677) << body.toStdString();
    EXPECT_NE(body.indexOf("14600000000104"), -1) << body.toStdString();
    EXPECT_NE(body.indexOf("\"multiplier\":6"), -1) << body.toStdString();
}

} // namespace

} // namespace autofluids_send

namespace autofluids_send {

namespace {

// "Набор" lays the editor out for a set (its grid shown, the volume, the composition, the
// category and the optional box hidden, the name typed); the set goes with its components and
// the group's id.
TEST_F(AutofluidsSendTest, OneSetWithItsComponents)
{
    std::string feed;
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        // The switch is made on an already typed card: the code and the brand remain and go into
        // the feed, but the built name is emptied and has to be typed.
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Набор"), Qt::MatchExactly));
        EXPECT_FALSE(f->pNabor->isHidden());
        for (const char *hidden : {"pVolume", "pSostav", "cbKategoria", "cbNotMandat"})
            EXPECT_FALSE(Shown(hidden)) << hidden;
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("ckbMy"))->isChecked());
        EXPECT_EQ(Text("mmNK"), QString());
        qobject_cast<QPlainTextEdit *>(Field("mmNK"))->setPlainText(U("Набор масел"));
        // The arguments are column, row and text: column 0 takes the component's GTIN, column 1
        // its quantity.
        f->sgNabor->SetCells(0, 1, QStringLiteral("4600000000091"));
        f->sgNabor->SetCells(1, 1, QStringLiteral("2"));
        // The set needs a GTIN of its own, replacing the one TypeCard entered for the unit.
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        const qsizetype before = FeedRequests().size();
        f->SaveModerationOne(1);
        feed = LastFeed(before);

        // Going back to a unit must undo the set's layout, or the next card would lack its volume
        // and composition.
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Единица товара"), Qt::MatchExactly));
        EXPECT_TRUE(f->pNabor->isHidden());
        EXPECT_TRUE(Shown("pVolume") && Shown("pSostav") && Shown("cbNotMandat"));
    });
    // With components given, the group's id is the only attribute. Unlike the sets table's feed,
    // this one carries no total in 23821.
    EXPECT_EQ(feed, R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"2710198200","brand":"Ромашка",)"
                    R"("good_name":"Набор масел","set_gtins":[{"quantity":2,"gtin":"4600000000091"}],)"
                    R"("good_attrs":[{"attr_id":23768,"attr_value":43}]}])");
}

} // namespace

} // namespace autofluids_send

namespace autofluids_send {

namespace {

// A set without components is described by its composition and the number of its units.
TEST_F(AutofluidsSendTest, OneSetWithoutComponentsDescribesItself)
{
    std::string feed;
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Набор"), Qt::MatchExactly));
        qobject_cast<QPlainTextEdit *>(Field("mmNK"))->setPlainText(U("Набор масел"));
        // The blanks around the text are deliberate: the expected attribute 16271 has none, so the
        // value must be trimmed before it is sent.
        f->mmSostavNabor->setPlainText(U(" Масло моторное (4 л); Антифриз (1 л) "));
        f->edKolNabor->setText(QStringLiteral("2"));
        // A half-typed component row is no component.
        f->sgNabor->SetCells(0, 1, QStringLiteral("4600000000091"));
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        const qsizetype before = FeedRequests().size();
        f->SaveModerationOne(1);
        feed = LastFeed(before);
    });
    // There is no set_gtins at all, not even an empty one. The composition and the typed number of
    // units go as 16271 and 23821 in its place.
    EXPECT_EQ(feed, R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"2710198200","brand":"Ромашка",)"
                    R"("good_name":"Набор масел","good_attrs":[{"attr_id":23768,"attr_value":43},)"
                    R"~({"attr_id":16271,"attr_value":"Масло моторное (4 л); Антифриз (1 л)"},)~"
                    R"({"attr_id":23821,"attr_value":"2"}]}])");
}

// The table's feed refused: the status and its text, without "Описание: ".
TEST_F(AutofluidsSendTest, TableFeedRefusedSaysTheStatusText)
{
    using namespace CatalogueFake;
    // The same refusal is worded by the argument of the send: 1 speaks of moderation, 0 of drafts.
    const struct {
        int moderation;
        const char *words;
    } cases[] = {
        {1, "Ошибка (500) при отправке на модерацию. "},
        {0, "Ошибка (500) при сохранении черновиков. "},
    };
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard());
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        f->ProducerApiKey = QStringLiteral("key-7");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.moderation);
            // The refusal serves a single call, so it is scripted again for each case.
            catalogue.ScriptOnce(Call::Feed, Refusal(500, {QStringLiteral("сбой")}));
            // The expected text is the opening words plus the status text for 500. The fake's own
            // message "сбой" must not appear in it.
            EXPECT_EQ(f->SaveModerationAll(c.moderation),
                      U(c.words) + nk::NkHttpStatusText(500, f->Descriptor().status0Text));
        }
    });
}

} // namespace

} // namespace autofluids_send
