// The main window's catalogue requests reach the chosen group's windows: the code table's
// and the GTIN list's titles, a new card made by analogy, and the "?" of the three pages.
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/core/group_services.h"
#include "catalogue/description_form.h"
#include "catalogue/modal_after_request.h"
#include "codes/codes_test.h"
#include "connection/signed_in_test.h"
#include "connection/true_api_page.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "fake/catalogue_fake.h"
#include "fake/gtin_list_fake.h"
#include "fake/test_ca.h"
#include "orders/result_grid.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Drives the program's real windows against a scripted HTTP service to show that the caption
// chosen in the group selector decides which titles, card form and reference appear. The fixture
// writes the fake's host to the settings, sets a token and an INN, then chooses clothing. The
// tests that follow click or trigger a control and compare the outcome with the nk:: lookup for
// the same caption, so the window and the lookup must agree. Forms that open modally are inspected
// from a callback while they are up. The GTIN-list test runs on the signed-in fixture instead and
// therefore sets the INN and caption itself before opening its window.
const QString kDispatchCaption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
const QString kDispatchInn = QStringLiteral("7707083893");
const QString kDispatchGtin = QStringLiteral("04600000000011");

void ChooseCaption(TMarkirovka *m, const QString &caption)
{
    m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(caption));
    ASSERT_GE(m->cbGrupp->currentIndex(), 0);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand; without it slots on that signal would not run and the former group would stay in
    // force.
    emit m->cbGrupp->activated(m->cbGrupp->currentIndex());
}

class GroupDispatchTest : public CodesTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so scripted answers and recorded
    // requests do not pass from one test to the next.
    FakeService fake;

    // The caption is chosen last, when hosts, token and INN are already in place.
    void SetUp() override
    {
        CodesTest::SetUp();
        TIniFile ini(SettingsFileName());
        // Both services get the same host, so a request to either one lands in this one fake and
        // is counted there.
        for (const char *service : {"TrueApi", "Catalogue"})
            ini.WriteString(QStringLiteral("Hosts"), QString::fromLatin1(service), fake.Host());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        CurrentToken = QStringLiteral("tok-1"); // the catalogue's bearer
        m->INN_CZ->setText(kDispatchInn);
        ChooseCaption(m, kDispatchCaption);
    }
    // The chosen group and the token are put back by hand, so that a later test does not start
    // with clothing chosen or a token set.
    void TearDown() override
    {
        ProductGroup = QStringLiteral("bio");
        CodesTest::TearDown();
        CurrentToken.clear();
    }

    // Finds the node by its code and a colon, as node texts start with "code:". The colon keeps a
    // heading apart from the longer codes under it: "6101:" does not match "6101201000: ...".
    static void DoubleClickNode(DescriptionForm *ref, const QString &code)
    {
        const QList<QTreeWidgetItem *> found =
            ref->TreeView1->findItems(code + QLatin1Char(':'), Qt::MatchStartsWith | Qt::MatchRecursive);
        // Exactly one match is required before found[0] is used; with none, the index would be out
        // of range.
        ASSERT_EQ(found.size(), 1) << code.toStdString();
        // The recursive search also returns nodes that are out of view, and visualItemRect gives a
        // usable rectangle only for a node on show, so scrolling must come before it.
        ref->TreeView1->scrollToItem(found[0]);
        const QRect rect = ref->TreeView1->visualItemRect(found[0]);
        // The plain click goes to the node first, as in a double-click by hand, and both go to the
        // viewport, whose coordinates the rectangle is in.
        QTest::mouseClick(ref->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(ref->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

// The fill from the saved GTIN list titles the clothing columns with the group's own
// titles, columns hidden by the fill left untitled.
TEST_F(GroupDispatchTest, CodeTableTitlesAfterChoosingClothing)
{
    // The code is "01", the 14-digit GTIN, "21" and a serial; its GTIN is the same as in the saved
    // list's line, which is how the two can be matched.
    FillCodes({QStringLiteral("01") + kDispatchGtin + QStringLiteral("21serial1")});
    QStringList fields;
    // Eighteen values, numbered 5 to 22 like the table columns whose titles are checked below.
    for (int i = 5; i <= 22; ++i)
        fields << QStringLiteral("значение поля %1").arg(i);
    // The file name carries the INN set in SetUp, so the two must stay equal for the list to be
    // found. The text is written in code page 1251 with a CR LF line end.
    WriteFile(QStringLiteral("Gtin_lp_") + kDispatchInn + QStringLiteral(".txt"),
              ToCp1251(QStringLiteral("1;") + kDispatchGtin + QLatin1Char(';') + fields.join(QLatin1Char(';'))
                       + QStringLiteral("\r\n")));
    QTest::mouseClick(m->btnFillGTIN, Qt::LeftButton);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();

    // With each width at 50 no column counts as hidden, so the lookup returns all 23 titles to
    // compare with.
    const QStringList expected = nk::CodeTableTitles(kDispatchCaption, QList<int>(60, 50));
    ASSERT_EQ(expected.size(), 23);
    for (int c = 5; c <= 22; ++c) {
        ASSERT_NE(Titles()->ColWidths(c), -1) << c;
        EXPECT_EQ(Titles()->Cells(c, 0), expected[c]) << c;
    }
    EXPECT_EQ(Titles()->Cells(5, 0), QStringLiteral("Наименование [Pr3]"));
    EXPECT_EQ(Titles()->Cells(20, 0), QStringLiteral("ИНН производителя [Pr18]"));
    // Which of the first five columns the fill hides is left open; only those found hidden are
    // checked.
    for (int c = 0; c < 5; ++c)
        if (Titles()->ColWidths(c) == -1) {
            EXPECT_EQ(Titles()->Cells(c, 0), QString()) << "a hidden column keeps the emptied title " << c;
        }
}

// A card made by analogy: the public card of the current code's GTIN is loaded as a new
// technical card and the clothing form shown; a package code or a card that can't be
// loaded shows no form.
TEST_F(GroupDispatchTest, AnalogueFromTheCurrentCode)
{
    using namespace CatalogueFake;
    fake.Answer(QStringLiteral("GET"), ProductPath(),
                CardsReply({CardOf(kDispatchGtin, QStringLiteral("Платье летнее"), {})}));
    FillCodes({QStringLiteral("01") + kDispatchGtin + QStringLiteral("21serial1")});
    ASSERT_TRUE(m->nAnalogAdd->isVisible());

    // The first callback starts the action and the second checks the form while it is open; the
    // call returns the form, or nullptr when none was shown.
    CardForm *form =
        WithModalAfterRequest<CardForm>([&] { m->nAnalogAdd->trigger(); },
                                        [&](CardForm *f) {
                                            auto *kind =
                                                qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::CardKind));
                                            ASSERT_NE(kind, nullptr);
                                            EXPECT_EQ(kind->currentText(), QStringLiteral("Техническая карточка"));
                                            QWidget *gtin = f->FieldByRole(nk::FieldRole::Gtin);
                                            ASSERT_NE(gtin, nullptr);
                                            // The new card must not take over the GTIN of the card
                                            // it was copied from: the field is empty and can't be
                                            // edited.
                                            EXPECT_FALSE(gtin->isEnabled());
                                            EXPECT_EQ(qobject_cast<QComboBox *>(gtin)->currentText(), QString());
                                            auto *name = f->FieldByRole(nk::FieldRole::Name);
                                            ASSERT_NE(name, nullptr);
                                            auto *box = f->findChild<QGroupBox *>(QStringLiteral("gbTovar"));
                                            ASSERT_NE(box, nullptr);
                                            EXPECT_EQ(box->title(), QStringLiteral("Техническая карточка (новая)"));
                                        });
    ASSERT_EQ(form, nk::CardFormOfCaption(kDispatchCaption));
    // For 010460000000001121serial1 the request carries the thirteen digits 4600000000011, without
    // the GTIN's leading zero.
    const QList<FakeService::Request> asked = fake.Received(QStringLiteral("GET"), ProductPath());
    ASSERT_EQ(asked.size(), 1);
    // The code's GTIN after "010".
    EXPECT_TRUE(asked[0].query.contains(QStringLiteral("gtin=4600000000011"))) << asked[0].query.toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();

    struct Case {
        const char *what;
        QString code;
        // Decides both whether a 404 is scripted and how many requests are expected: one when
        // true, none when false.
        bool refused;
        QString message;
    };
    const Case cases[] = {
        {"an SSCC asks nothing", QStringLiteral("046000000000000011"), false,
         QStringLiteral(
             "В ГС1 РУС отсутствует информация об SSCC-упаковках\r\nСоздать копию карточки товара не получится.")},
        {"a refused card shows no form", QStringLiteral("01") + kDispatchGtin + QStringLiteral("21serial1"), true,
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Requests and messages of the previous run are dropped, so the counts below belong to
        // this case alone.
        fake.Clear();
        dialogs->Clear();
        if (c.refused)
            fake.Answer(QStringLiteral("GET"), ProductPath(), Refusal(404, {QStringLiteral("нет карточки")}));
        FillCodes({c.code});
        EXPECT_EQ(WithModalAfterRequest<CardForm>([&] { m->nAnalogAdd->trigger(); }, [](CardForm *) {}), nullptr);
        EXPECT_EQ(fake.Received(QStringLiteral("GET"), ProductPath()).size(), c.refused ? 1 : 0);
        ASSERT_EQ(Messages().size(), 1);
        // A refusal must still give exactly one message, but its wording is checked only where the
        // case names it.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(Messages()[0], c.message);
        }
    }
}

// "?" on each of the three pages opens the clothing reference; a double-clicked code of
// heading 6101 comes back into the page's field, and the page's check finds it there.
TEST_F(GroupDispatchTest, QuestionOnEachPageFindsTheClothingCode)
{
    m->tsKorrekt->cbTnvedKor->click();
    // isHidden reads the button's own flag, so the check holds even if the correction page is not
    // the tab on show.
    ASSERT_FALSE(m->tsKorrekt->sbSpravTNVed->isHidden()) << "shown once its box is ticked";
    struct Case {
        const char *page;
        QToolButton *button;
        QLineEdit *field;
    };
    const Case cases[] = {
        {"introduction", m->tsIntroduse->btnTNVED, m->tsIntroduse->edTnVED},
        {"re-marking", m->tsRemark->sbTnVedRemafk, m->tsRemark->edTnVedRemark},
        {"correction", m->tsKorrekt->sbSpravTNVed, m->tsKorrekt->edTnVedKorr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Emptied first, so that a code already in the field can't pass for the one brought back
        // by the double-click.
        c.field->clear();
        DescriptionForm *shown = WithModalAfterRequest<DescriptionForm>(
            [&] { c.button->click(); }, [](DescriptionForm *r) { DoubleClickNode(r, "6101201000"); });
        // Compared by address: the three pages must open the very reference that belongs to the
        // clothing card form, not one of their own.
        EXPECT_EQ(shown, nk::DescriptionFormOf(nk::CardFormOfCaption(kDispatchCaption)));
        EXPECT_EQ(c.field->text(), QStringLiteral("6101201000"));
        EXPECT_TRUE(nk::FindInGroupTree(m->cbGrupp->currentText(), c.field->text()));
    }

    // A caption without a built form opens nothing: every group has its form, so the selector
    // is given a row the program doesn't know.
    const QString noForm = QStringLiteral("ГРУППА БЕЗ КАРТОЧЕК ТОВАРОВ");
    // The row has to be added before ChooseCaption, which fails on a caption the selector doesn't
    // hold.
    m->cbGrupp->addItem(noForm);
    ChooseCaption(m, noForm);
    for (const Case &c : cases)
        EXPECT_EQ(WithModalAfterRequest<DescriptionForm>([&] { c.button->click(); }, [](DescriptionForm *) {}), nullptr)
            << c.page;
}

// The national-system window's GTIN list under the clothing caption: the group's rows
// and its titles over the shown columns.
class GroupOrderGridTest : public SignedInTest
{
};

// Three cards are served and the middle one belongs to another group. The caption is chosen before
// the window opens and the list is asked for.
TEST_F(GroupOrderGridTest, GtinListTitlesAfterChoosingClothing)
{
    GtinListFake::Catalogue catalogue(fake);
    QList<GtinListFake::Card> cards = GtinListFake::Cards(3);
    for (GtinListFake::Card &card : cards) {
        card.productGroupId = QStringLiteral("1");
        card.brand = QStringLiteral("Марка");
        card.tnVedCode = QStringLiteral("6101");
        card.tnVedCode10 = QStringLiteral("6101201000");
        card.color = QStringLiteral("синий");
    }
    cards[1].productGroupId = QStringLiteral("37"); // another group's card is left out
    catalogue.SetCards(cards);
    m->INN_CZ->setText(kDispatchInn);
    ChooseCaption(m, kDispatchCaption);
    OpenWindow();
    QTest::mouseClick(f->TabSheet2->sbGetGtin, Qt::LeftButton);

    StringGrid *grid = f->Results().sgZakaz;
    // The title row and two cards; the third card takes row 2, so the one left out leaves no gap.
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(1, 1), cards[0].gtin);
    EXPECT_EQ(grid->Cells(1, 2), cards[2].gtin);
    EXPECT_EQ(grid->Cells(6, 1), QStringLiteral("синий"));
    EXPECT_EQ(grid->Cells(13, 1), QStringLiteral("6101201000"));
    const nk::CardDescriptor *group = nk::DescriptorOfCaption(kDispatchCaption);
    ASSERT_NE(group, nullptr);
    const QStringList &expected = group->services.orderGridTitles;
    // These columns must be wider than 10, because from column 8 on a title is given only above
    // that width. The others are not checked, as their width may leave them untitled.
    for (int c : {0, 1, 2, 3, 6, 13, 14, 18, 19}) {
        ASSERT_GT(grid->ColWidths(c), 10) << c;
        EXPECT_EQ(grid->Cells(c, 0), expected[c]) << c;
    }
    EXPECT_EQ(grid->Rows(0).mid(3, 1), QStringList({"Бренд"})) << "not the fall-back's \"Товарный знак\"";
    EXPECT_EQ(grid->Cells(19, 0), QStringLiteral("Тип карточки"));
    EXPECT_EQ(grid->Cells(19, 1), QStringLiteral("Единица товара"));
}

} // namespace
