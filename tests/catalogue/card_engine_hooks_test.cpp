// The engine's group features in a card form of its own, built over a known group's descriptor
// with the feature switched on, as a later group will have them: its tool bar's own tool, the
// heading that follows the code, the list's filter, range and question against the fake
// catalogue, the generation over a kind without GTIN, and a send refused for its dates.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"

#include <QLabel>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

using namespace CatalogueFake;

namespace {

// A form that answers its own tool and refuses unreadable dates, as a group's form would.
class HookedCardForm : public CardForm
{
public:
    explicit HookedCardForm(const nk::CardDescriptor &d) : CardForm(d) { }
    // Only notes the handler's name, so a test can check which tool was reported and in what
    // order.
    void GroupToolClick(const nk::GroupTool &tool) override { clicked << QString::fromLatin1(tool.handler); }
    bool UnreadableDatesRefused() const override { return refuseDates; }
    QStringList clicked;
    // Starts as a refusal. The test of dates turns it off later to get the engine's question over
    // the same table.
    bool refuseDates = true;
};

// Each test calls StartOnFake(), alters a copy of a group's descriptor, builds a form with Make()
// and works it through its widgets. Answers to dialogs and catalogue replies are queued before the
// click that uses them, since the click runs the whole exchange. The results are read from the
// form, the recorded requests and the recorded dialog texts.
class CardEngineHooks : public CardFeedTest
{
protected:
    // The form over `d` (kept alive by the test), shown beside the main window.
    HookedCardForm *Make(const nk::CardDescriptor &d)
    {
        // The old form must go before the next line replaces the descriptor it was built over. A
        // second Make() in one test therefore leaves the pointer from the first one dangling.
        m_form.reset();
        m_descriptor = std::make_unique<nk::CardDescriptor>(d);
        m_form = std::make_unique<HookedCardForm>(*m_descriptor);
        m_form->show();
        // Lets the pending show and layout events run, so that visibility checks and mouse clicks
        // meet a form that is really on screen.
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        // The same order as in Make(): form first, then its descriptor, and both before the base
        // fixture takes down what it set up.
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    // The offsets of the list requests in the order they were sent. Clearing the dialogs doesn't
    // clear them, so a test with several clicks sees the earlier offsets too.
    QStringList Offsets() const
    {
        QStringList offsets;
        for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
            offsets << QUrlQuery(r.query).queryItemValue("offset");
        return offsets;
    }
    // Members are destroyed in reverse order of declaration, so this one has to stay above m_form.
    std::unique_ptr<nk::CardDescriptor> m_descriptor; // outlives the form built over it
    std::unique_ptr<HookedCardForm> m_form;
};

// The antiseptic-like headings over the dietary-supplement form: the code decides the kinds,
// the category and whether a panel shows.
nk::CardDescriptor ByCodeDescriptor()
{
    nk::CardDescriptor d = BioDescriptor();
    nk::HeadingRules &h = d.headings;
    h.headingFromCode = true;
    // The heading taken when the start of the code can't be read as a number.
    h.codeHeadingDefault = 3304;
    // The two setups name the same panel, one as hidden and one as shown, so going from either
    // heading to the other changes it back.
    h.setups = {nk::HeadingSetup{.headings = {3304},
                                 .kindList = 1,
                                 .categories = {"Средства косметические антисептические"},
                                 .hidden = {"edFormVip"}},
                nk::HeadingSetup{.headings = {3808},
                                 .kindList = 2,
                                 .categories = {"Антибактериальные и дезинфицирующие средства"},
                                 .shown = {"edFormVip"}}};
    // The numbers are the keys that kindList refers to: heading 3304 takes list 1, heading 3808
    // list 2.
    h.kindLists = {{1, {"BB-КРЕМ", "ГЕЛЬ"}}, {2, {"ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО", "АНТИСЕПТИК"}}};
    return d;
}

// The GTIN, the name and the id all come from one running number: with `first` 5, the second good
// is 4600000000006, "Духи №6", id "6". Giving each page its own `first` keeps the goods of
// different pages apart.
QList<ListedGood> HookGoods(const QStringList &tnveds, int first = 1)
{
    QList<ListedGood> goods;
    for (int i = 0; i < tnveds.size(); ++i)
        goods.append({QString::number(4600000000000LL + first + i), QStringLiteral("Духи №%1").arg(first + i), "draft",
                      QString::number(first + i), tnveds[i]});
    return goods;
}

TEST_F(CardEngineHooks, AToolOfTheGroupsOwnRunsItsHandler)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.tools = {{"sbCheck", "1", {}, nk::GroupToolKind::Hook, "sbCheckClick"},
               {"sbPerebor", "2", {}, nk::GroupToolKind::Hook, "sbPereborClick"}};
    HookedCardForm *f = Make(d);
    auto *first = f->findChild<QToolButton *>("sbCheck");
    auto *second = f->findChild<QToolButton *>("sbPerebor");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), "1");
    ASSERT_TRUE(second->isVisible());
    // Clicked in the reverse of their order in the descriptor, so the recorded names show that
    // each button passes its own handler.
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(f->clicked, (QStringList{"sbPereborClick", "sbCheckClick"}));
}

TEST_F(CardEngineHooks, AChosenCodeSetsUpItsHeadingsKindsCategoryAndPanels)
{
    StartOnFake();
    const nk::CardDescriptor d = ByCodeDescriptor();
    HookedCardForm *f = Make(d);
    auto *codes = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Tnved10));
    auto *kinds = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Kind));
    auto *categories = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Category));
    ASSERT_TRUE(codes && kinds && categories);
    // The test's own codes replace the form's list, so the entry numbers in the cases are fixed.
    codes->clear();
    codes->addItems(
        {"3304990000: Прочие косметические средства", "3808948000: Средства дезинфицирующие прочие", "абвг: не код"});
    // The order matters: 3808 comes first and shows the panel, then 3304 has to hide it again and
    // replace both lists.
    const struct {
        int entry;
        QStringList kinds;
        QString category;
        bool panel;
    } cases[] = {
        {1, {"ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО", "АНТИСЕПТИК"}, "Антибактериальные и дезинфицирующие средства", true},
        {0, {"BB-КРЕМ", "ГЕЛЬ"}, "Средства косметические антисептические", false},
        // A code whose start is no number is of the default heading.
        {2, {"BB-КРЕМ", "ГЕЛЬ"}, "Средства косметические антисептические", false},
    };
    for (const auto &c : cases) {
        codes->setCurrentIndex(c.entry);
        // QComboBox emits activated() only for a choice by the user, not for setCurrentIndex(), so
        // the test emits it itself.
        emit codes->activated(c.entry); // the user's choice
        EXPECT_EQ(f->KindList, c.kinds) << c.entry;
        EXPECT_EQ(EntriesOf(kinds), c.kinds) << c.entry;
        EXPECT_EQ(kinds->currentText(), c.kinds.first()) << "the first kind chosen";
        EXPECT_EQ(EntriesOf(categories), QStringList{c.category}) << c.entry;
        EXPECT_EQ(categories->currentText(), c.category) << c.entry;
        // isVisibleTo() asks whether the panel would show within the form, whatever the state of
        // the window itself.
        EXPECT_EQ(f->FieldByName("edFormVip")->isVisibleTo(f), c.panel) << c.entry;
        EXPECT_EQ(codes->toolTip(), codes->currentText());
    }
    // The last case left "абвг: не код" chosen, so this is codeHeadingDefault and not a number
    // read from the code.
    EXPECT_EQ(f->CurrentHeading(), 3304);
}

TEST_F(CardEngineHooks, TheListKeepsTheGroupsCodesAndAsksBeforeFurtherPages)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    // With the headings emptied, the prefix and the first page's looser test alone decide which
    // cards are kept.
    d.ownCards.listHeadings.clear();
    d.ownCards.listPrefixes = {"3303"};
    d.ownCards.firstPageContains = {"3303"};
    d.ownCards.askBeforeAllPages = true;
    d.ownCards.noCardsText = "У Вас нет черновиков и карточек в статусе: ";
    d.ownCards.noCardsQueriesFeed = false;
    HookedCardForm *f = Make(d);

    // No: the first page alone; the code with 3303 in its middle is kept there. A full first page
    // (the rest T-shirts) asks before the next.
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(1500, FullListPage(HookGoods({"3303001000", "9033030000", "3304990000"}))));
    // The total of 1500 is more than one page of 1000, which brings up the question. The answer
    // has to wait in the queue because the dialog opens inside the click.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
    EXPECT_EQ(Offsets(), QStringList{"0"});
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{"ВНИМАНИЕ!!!\r\nУ Вас более 1 000 карточек в статусе Черновик ( Всего: 1500 )\r\n"
                           "Вы уверены что хотите увидеть их все?",
                           "В таблице будут видимы только 1000 карточек"}));
    // The heading row and two cards: 3303001000 by its prefix and 9033030000 by the 3303 inside
    // it. 3304990000 fits neither and is dropped.
    ASSERT_EQ(f->sgNK->RowCount(), 3);
    EXPECT_EQ(f->sgNK->Cells(2, 2), "Духи №2");

    // Yes: the further page too, where 3303 in the middle no longer counts.
    dialogs->Clear();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(1500, FullListPage(HookGoods({"3303009000"}))));
    // Numbered from 5, so №5 has 3303 only in the middle and №6 at the start. On a further page
    // the prefix alone counts, and only №6 may reach the table.
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(1500, HookGoods({"9033030000", "3303001000"}, 5)));
    QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
    // The first "0" is from the refused run above; this click added "0" and "1000".
    EXPECT_EQ(Offsets(), (QStringList{"0", "0", "1000"}));
    ASSERT_EQ(f->sgNK->RowCount(), 3);
    EXPECT_EQ(f->sgNK->Cells(2, 1), "Духи №1");
    EXPECT_EQ(f->sgNK->Cells(2, 2), "Духи №6");

    // Nothing of the group: the group's words, and no feed status asked.
    dialogs->Clear();
    // With an id in the field a status request would be possible, so its absence below is due to
    // noCardsQueriesFeed.
    f->edFeed->setText("feed-1");
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, HookGoods({"6203000000"})));
    QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{"У Вас нет черновиков и карточек в статусе: Черновик"});
    EXPECT_TRUE(catalogue.Requests(Call::FeedStatus).isEmpty());
}

TEST_F(CardEngineHooks, WithoutTimesTheListAsksForWholeDays)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.ownCards.listTimes = false;
    HookedCardForm *f = Make(d);
    EXPECT_FALSE(f->dtpStartTime->isVisibleTo(f));
    EXPECT_FALSE(f->dtpStopTime->isVisibleTo(f));
    f->dtpStartGS->setDate(QDate(2024, 9, 1));
    f->dtpStopGS->setDate(QDate(2024, 9, 30));
    // These times must not reach the request: the range runs from 00:00:00 of the first day to
    // 23:59:59 of the last, not from 08:00 to 09:00.
    f->dtpStartTime->setTime(QTime(8, 0, 0));
    f->dtpStopTime->setTime(QTime(9, 0, 0));
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(0, {}));
    QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
    // value(0) gives an empty request if none was sent, so the checks below fail with a readable
    // message instead of reading past the list.
    const QUrlQuery query(catalogue.Requests(Call::ProductList).value(0).query);
    // Fully decoded, because the space between date and time travels encoded in the query.
    EXPECT_EQ(query.queryItemValue("from_date", QUrl::FullyDecoded), "2024-09-01 00:00:00");
    EXPECT_EQ(query.queryItemValue("to_date", QUrl::FullyDecoded), "2024-09-30 23:59:59");
    // The form with times keeps them.
    EXPECT_TRUE(BioDescriptor().ownCards.listTimes);
}

TEST_F(CardEngineHooks, GeneratingOverAKindWithoutGtinAsksNothing)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.gtinTexts.generateNeedsGtinKind = true;
    HookedCardForm *f = Make(d);
    auto *kind = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::CardKind));
    auto *gtin = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Gtin));
    auto *generate = qobject_cast<QPushButton *>(f->FieldByName("sbGenerateGTIN"));
    ASSERT_TRUE(kind && gtin && generate);
    kind->setCurrentIndex(kind->findText("Техническая карточка"));
    emit kind->activated(kind->currentIndex());
    // A number left over from before: generating over a technical card has to clear it, not just
    // refrain from asking for a new one.
    gtin->setEditText("4600000000017");
    generate->click();
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
    EXPECT_EQ(gtin->currentText(), "");
    EXPECT_FALSE(gtin->isEnabled());
    // A unit card still asks for one.
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    generate->click();
    // The requests are counted over the whole test, so exactly one also confirms that the earlier
    // click sent none.
    EXPECT_EQ(catalogue.Requests(Call::NewGtins).size(), 1);
    EXPECT_TRUE(gtin->isEnabled());
    EXPECT_FALSE(gtin->currentText().isEmpty());
}

TEST_F(CardEngineHooks, ASendWithUnreadableDatesIsRefusedWhole)
{
    StartOnFake();
    HookedCardForm *f = Make(LpDescriptor());
    // The first card has no documents and is fit to send, the second has a month 13, and the third
    // has a certificate number with an empty date. The two bad ones must hold back the good one
    // too.
    LoadPreparedCards(f, {SendableCard(f),
                          SendableCard(f, {{"Декларация о соответствии", "ЕАЭС N RU Д-1"}, {"Дата ДС", "31.13.2026"}}),
                          SendableCard(f, {{"Сертификат соответствия", "ЕАЭС RU С-2"}, {"Дата СС", ""}})});
    f->sbAllModerationClick();
    EXPECT_TRUE(Feeds().isEmpty()) << "nothing is half-sent";
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
    // Both bad dates are listed in one message, numbered by table row with the first card as row
    // 1. An empty date is quoted as "" so the user can see what was read.
    EXPECT_EQ(dialogs->Texts(), QStringList{"Даты документов не читаются как дата дд.мм.гггг:\r\n"
                                            "строка 2, \"Дата ДС\": \"31.13.2026\"\r\n"
                                            "строка 3, \"Дата СС\": \"\"\r\n"
                                            "Исправьте даты и попробуйте снова. Карточки не отправлены"});
    // The engine's own way stays the question.
    dialogs->Clear();
    // Same form and same table: only the answer of UnreadableDatesRefused() changes, and with it a
    // flat refusal becomes a question the user may decline.
    f->refuseDates = false;
    dialogs->QueueAnswer(mrCancel);
    f->sbAllModerationClick();
    EXPECT_TRUE(Feeds().isEmpty());
    EXPECT_TRUE(dialogs->Texts("ask").value(0).endsWith("Отправить карточки без этих документов?"));
}

TEST_F(CardEngineHooks, TheReworkToolMakesTheOrderTechnicalCards)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.tools = {{"sbCheck", "1", {}, nk::GroupToolKind::OrderRework}};
    // The row says "Англия" in mixed case while the alias is in capitals, so the lookup has to
    // ignore case. The alias then leads to the country whose code is GB.
    d.orderRework.countryAliases = {{"АНГЛИЯ", "СОЕДИНЕННОЕ КОРОЛЕВСТВО"}};
    HookedCardForm *f = Make(d);
    QStringList row(13);
    row[0] = "5";
    row[1] = "Духи X";
    row[2] = "Brand";
    row[3] = "мл";
    row[4] = "50";
    row[10] = "Англия";
    // A copy that differs only in quantity, so the two lines are the same goods and must become
    // one card with 5 + 7 = 12 codes.
    QStringList more = row;
    more[0] = "7";
    QStringList titles(13);
    titles[0] = "Кол-во";
    titles[1] = "Наименование";
    f->ClearSgNk();
    f->CardTableMode = "TK";
    f->sgNK->SetColCount(13);
    f->sgNK->SetRowCount(3);
    f->sgNK->SetRows(0, titles);
    f->sgNK->SetRows(1, row);
    f->sgNK->SetRows(2, more);
    QTest::mouseClick(f->findChild<QToolButton *>("sbCheck"), Qt::LeftButton);
    // The sum is given before and after the rework. Equal numbers show that merging the lines lost
    // no codes.
    EXPECT_EQ(dialogs->Texts(), (QStringList{"Количество кодов в заказе: 12",
                                             "Количество кодов в заказе клиента: 12\r\nКоличество кодов  после  "
                                             "обработки: 12",
                                             "Сохраните таблицу для последующей работы"}));
    ASSERT_EQ(f->sgNK->RowCount(), 2);
    EXPECT_EQ(f->sgNK->Cells(0, 1), "12");
    // Name, brand, and then the volume with its unit are joined from columns 1, 2, 4 and 3 of the
    // order.
    EXPECT_EQ(f->sgNK->Cells(1, 1), "Духи X, Brand, 50 мл");
    EXPECT_EQ(f->sgNK->Cells(10, 1), "GB");
    EXPECT_EQ(f->sgNK->Cells(12, 1), "Техническая карточка");
    // The total counts cards in the table, one after merging, and not the 12 codes.
    EXPECT_EQ(f->lbItog->text(), "1");
}

TEST_F(CardEngineHooks, TheGtinsByNameToolWritesTheGroupsOwnColumnsOverEveryPage)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.tools = {{"sbFullZakaz", "2", {}, nk::GroupToolKind::GtinsByName}};
    // A listed card takes part only if its code begins with one of these texts. 14 and 17 are the
    // columns that receive the GTIN and the good's id.
    d.gtinsByName = {{"3304990000", "3808"}, 1, true, 14, 17};
    HookedCardForm *f = Make(d);
    f->ClearSgNk();
    f->CardTableMode = "TK";
    // Eighteen columns make 17 the last valid index, so the id column lies inside the table.
    f->sgNK->SetColCount(18);
    f->sgNK->SetRowCount(4);
    // The order has the quotes as &quot; and the catalogue as plain characters, and the next name
    // ends in a space. Both must still match, so names are compared after unescaping and trimming.
    f->sgNK->SetCells(1, 1, "Гель &quot;Чистый&quot;");
    f->sgNK->SetCells(1, 2, "Антисептик ");
    f->sgNK->SetCells(1, 3, "Духи");
    QList<ListedGood> first = HookGoods({"3304990000"});
    first[0].name = "Гель \"Чистый\"";
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2000, first));
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2000, HookGoods({"3303001000"}, 2)));
    // The match for the second row is only on this last page, so stopping early would leave it
    // without a GTIN. "Духи" has the same name as the third row but the code 3303001000, which
    // fits neither prefix.
    QList<ListedGood> last = HookGoods({"3808948000", "3303001000"}, 3);
    last[0].name = "Антисептик";
    last[1].name = "Духи";
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2000, last));
    QTest::mouseClick(f->findChild<QToolButton *>("sbFullZakaz"), Qt::LeftButton);
    EXPECT_EQ(Offsets(), (QStringList{"0", "1000", "2000"}));
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
    EXPECT_EQ(f->sgNK->Cells(14, 0), "GTIN");
    EXPECT_EQ(f->sgNK->Cells(17, 0), "good_ID");
    // The catalogue's 13 digits are padded with a leading zero to 14: 4600000000001 becomes
    // 04600000000001.
    EXPECT_EQ(f->sgNK->Cells(14, 1), "04600000000001");
    EXPECT_EQ(f->sgNK->Cells(17, 1), "1");
    EXPECT_EQ(f->sgNK->Cells(14, 2), "04600000000003");
    EXPECT_EQ(f->sgNK->Cells(17, 2), "3");
    EXPECT_EQ(f->sgNK->Cells(14, 3), "") << "a card of another group matches nothing";
}

TEST_F(CardEngineHooks, ARowLoadedIntoTheEditorSetsUpTheHeadingOfItsCode)
{
    StartOnFake();
    const nk::CardDescriptor d = ByCodeDescriptor();
    HookedCardForm *f = Make(d);
    auto *codes = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Tnved10));
    auto *kinds = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Kind));
    ASSERT_TRUE(codes && kinds);
    codes->clear();
    codes->addItems({"3304990000: Прочие косметические средства", "3808948000: Средства дезинфицирующие прочие"});
    // Starting on the 3304 code makes loading a 3808 row a real change of heading.
    codes->setCurrentIndex(0);
    // Columns are found by role, so the test doesn't depend on their order in the descriptor. The
    // asserts stop it before a missing column's negative index is used on the row.
    const int codeCol = nk::ColumnOfRole(d, nk::FieldRole::Tnved10);
    const int kindCol = nk::ColumnOfRole(d, nk::FieldRole::Kind);
    ASSERT_GE(codeCol, 0);
    ASSERT_GE(kindCol, 0);
    QStringList row(int(d.columns.size()));
    row[codeCol] = "3808948000";
    row[kindCol] = "АНТИСЕПТИК";
    LoadPreparedCards(f, {row});
    // No activated() is emitted here, so the kinds and the panel checked below must have been set
    // up by the load itself.
    f->LoadRowIntoEditor(1);
    EXPECT_EQ(codes->currentText(), "3808948000: Средства дезинфицирующие прочие");
    EXPECT_EQ(f->KindList, (QStringList{"ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО", "АНТИСЕПТИК"}));
    EXPECT_EQ(kinds->currentText(), "АНТИСЕПТИК") << "the row's kind, chosen after its heading's list";
    EXPECT_TRUE(f->FieldByName("edFormVip")->isVisibleTo(f));
}

TEST_F(CardEngineHooks, AFormThatKeepsNoFeedFileLeavesFeedIniAndItsLastId)
{
    StartOnFake();
    nk::CardDescriptor d = LpDescriptor();
    // Two separate switches: this one stops the accepted id being written to feed.ini, the next
    // keeps a single card's send from emptying the field. The id is still shown in the form.
    d.sending.recordsFeedIni = false;
    d.sending.oneCardClearsFeedId = false;
    HookedCardForm *f = Make(d);
    LoadPreparedCards(f, {SendableCard(f)});
    catalogue.ScriptOnce(Call::Feed, FeedAccepted("feed-77"));
    f->SaveModerationAll(1);
    EXPECT_EQ(f->edFeed->text(), "feed-77");
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "<none>") << "feed.ini is not written";

    // A refused card leaves the last id where it was.
    FillEditor(f);
    // The service refuses the card, so no new id arrives and the field shows only what the form
    // did before sending.
    catalogue.ScriptOnce(Call::Feed, Refusal(503, {}));
    f->SaveModerationOne(1);
    // Two feeds show that the single card really went out. Otherwise the unchanged id would prove
    // nothing.
    EXPECT_EQ(Feeds().size(), 2);
    EXPECT_EQ(f->edFeed->text(), "feed-77");

    // The engine's way: emptied before the card goes, the id recorded.
    HookedCardForm *engine = Make(LpDescriptor());
    // This is a new form over the unaltered descriptor, and `f` is gone since Make() ran again, so
    // the last id is put in by hand.
    engine->edFeed->setText("feed-77");
    FillEditor(engine);
    catalogue.ScriptOnce(Call::Feed, Refusal(503, {}));
    engine->SaveModerationOne(1);
    EXPECT_EQ(engine->edFeed->text(), "");
}

} // namespace
