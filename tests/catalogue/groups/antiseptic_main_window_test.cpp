// The antiseptic group from the main window's side: a new card made like an existing product
// from the code table (the public card of the code's GTIN fills the editor, and the show that
// follows keeps its code, kind and filling; the next ordinary show starts the editor anew), and
// the group's TN VED reference opened by the pages' "?".
#include "catalogue/card_controls.h"
#include "catalogue/card_groups.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/antiseptic/antiseptic_form.h"
#include "catalogue/modal_after_request.h"
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "documents/introduction_page.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"
#include "support/test_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace antiseptic_main_window {

namespace {

const QString kAntisepticMainInn = QStringLiteral("7707083893");
// The same GTIN stands in the card the fake service returns and, after the "01" prefix, in the
// code put into the table, so the product found belongs to that code.
const QString kAntisepticAnalogueGtin = QStringLiteral("04600000000011");

class AntisepticMainWindowTest : public CodesTest
{
protected:
    // A service of the fixture's own answers the catalogue requests and records them, so a test
    // can set the reply beforehand and count the calls afterwards.
    FakeService fake;

    void SetUp() override
    {
        CodesTest::SetUp();
        {
            // The settings send the catalogue's requests to the fake service and name the test
            // authority its certificate is checked against. The inner block destroys the ini
            // object before the window is used.
            TIniFile ini(SettingsFileName());
            ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("Catalogue"), fake.Host());
            ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        }
        CurrentToken = QStringLiteral("tok-1");
        m->INN_CZ->setText(kAntisepticMainInn);
        QComboBox *groups = m->cbGrupp;
        groups->setCurrentIndex(groups->findText(U("АНТИСЕПТИКИ")));
        // findText gives -1 for a caption the box lacks, and setCurrentIndex(-1) leaves nothing
        // chosen. The assertion stops there instead of activating a group that isn't present.
        ASSERT_GE(groups->currentIndex(), 0);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is
        // sent by hand to let the window switch its group.
        emit groups->activated(groups->currentIndex());
    }
    void TearDown() override
    {
        // The group and the token are shared state that outlives the fixture, so both are set
        // here; otherwise the values of this test would reach the next one.
        ProductGroup = QStringLiteral("bio");
        CodesTest::TearDown();
        CurrentToken.clear();
    }
    static QString Text(const CardForm *f, const char *name) { return ControlText(f->FieldByName(name)); }
};

TEST_F(AntisepticMainWindowTest, TheShowKeepsTheCardOfTheAnalogue)
{
    using namespace CatalogueFake;
    // The last attribute carries its number "1" and its unit "л" apart, and they are expected in
    // two controls, edVolume and cbArtikul. The kind is the second of the 3808 list, so a form
    // that merely offers the first one is told from a form filled from the card.
    Card card = CardOf(kAntisepticAnalogueGtin, U("Антисептик Поляна"),
                       {Attr{"", "3808948000", {}, 13933}, Attr{"", U("АНТИСЕПТИК"), {}, 12},
                        Attr{"", U("СПРЕЙ"), {}, 416}, Attr{"", "1", U("л"), 15448}});
    card.brand = U("Поляна");
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({card}));
    FillCodes({QStringLiteral("01") + kAntisepticAnalogueGtin + QStringLiteral("21serial1")});
    ASSERT_TRUE(m->nAnalogAdd->isVisible());

    QString code, kind, filling, volume, unit;
    bool fillingShown = false, copied = false;
    // The second lambda runs while the form is open and copies what it needs into locals. Reading
    // after the call would be too late, since closing resets at least the copy mark.
    CardForm *form = WithModalAfterRequest<CardForm>([&] { m->nAnalogAdd->trigger(); },
                                                     [&](CardForm *f) {
                                                         code = Text(f, "edTNVED");
                                                         kind = Text(f, "ACcbVid");
                                                         filling = Text(f, "cbFormat");
                                                         volume = Text(f, "edVolume");
                                                         unit = Text(f, "cbArtikul");
                                                         // isVisibleTo(f) asks whether the panel is shown
                                                         // inside the form, whatever the state of the form's
                                                         // own window.
                                                         fillingShown = f->FieldByName("pFormat")->isVisibleTo(f);
                                                         copied = Text(f, "cbCopyTovar") == QLatin1String("1");
                                                     });
    // qobject_cast gives null for a form of another type and for a null pointer alike, so both end
    // the test before the form is read again.
    ASSERT_NE(qobject_cast<TNC_antiseptic_frm *>(form), nullptr);
    EXPECT_EQ(form, nk::CardFormOfCaption(U("АНТИСЕПТИКИ")));
    // One request in all: the show that follows the filling must not ask for the card again.
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), ProductPath()).size(), 1);
    EXPECT_TRUE(copied);
    // edTNVED holds the list's entry, the ten digits followed by a colon and a description, so the
    // start of the text is compared.
    EXPECT_TRUE(code.startsWith(QStringLiteral("3808948000"))) << code.toStdString();
    EXPECT_EQ(kind, U("АНТИСЕПТИК"));
    EXPECT_EQ(filling, U("СПРЕЙ"));
    EXPECT_TRUE(fillingShown);
    EXPECT_EQ(volume, QStringLiteral("1"));
    EXPECT_EQ(unit, U("л"));
    // Closing ends the copy: the next show offers the code's first kind again.
    EXPECT_EQ(Text(form, "cbCopyTovar"), QString());
    QString nextKind;
    WithModalAfterRequest<CardForm>([&] { m->nNK->trigger(); }, [&](CardForm *f) { nextKind = Text(f, "ACcbVid"); });
    // The copied kind was "АНТИСЕПТИК", the second of its list, so finding the first one here
    // proves that nothing of the copy is left.
    EXPECT_EQ(nextKind, U("ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО"));
}

// "?" of the introduction page opens the antiseptic reference: its text and its tree of 12
// nodes; a marked code double-clicked comes into the page's field, a code written with a
// blank before its colon is not taken.
TEST_F(AntisepticMainWindowTest, ReferenceOfTheGroupHandsAMarkedCode)
{
    QLineEdit *field = m->tsIntroduse->edTnVED;
    // Clears the field, opens the reference with "?" and double-clicks the one node that starts
    // with the given text. Without the clearing, a code from an earlier call could pass for a
    // fresh one. A null text or nodes skips that reading.
    auto open = [&](const QString &node, QStringList *text, int *nodes) {
        field->clear();
        return WithModalAfterRequest<DescriptionForm>(
            [&] { m->tsIntroduse->btnTNVED->click(); },
            [&](DescriptionForm *r) {
                if (text)
                    *text = r->RichEdit1->toPlainText().split(QLatin1Char('\n'));
                if (nodes) {
                    QTreeWidgetItemIterator it(r->TreeView1);
                    for (*nodes = 0; *it; ++it)
                        ++*nodes;
                }
                const QList<QTreeWidgetItem *> found =
                    r->TreeView1->findItems(node, Qt::MatchStartsWith | Qt::MatchRecursive);
                // ASSERT leaves just this lambda, which is why it must return void; the outer test
                // runs on with the failure recorded.
                ASSERT_EQ(found.size(), 1) << node.toStdString();
                // The mouse events take viewport coordinates, so the node has to be brought into
                // view before its rectangle is asked for.
                r->TreeView1->scrollToItem(found[0]);
                const QRect rect = r->TreeView1->visualItemRect(found[0]);
                QTest::mouseClick(r->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(r->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
            });
    };
    QStringList text;
    int nodes = 0;
    DescriptionForm *shown = open(QStringLiteral("3304990000:"), &text, &nodes);
    EXPECT_EQ(shown, nk::DescriptionFormOf(nk::CardFormOfCaption(U("АНТИСЕПТИКИ"))));
    EXPECT_EQ(field->text(), QStringLiteral("3304990000"));
    EXPECT_EQ(nodes, 12);
    EXPECT_TRUE(text.contains(U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ДЛЯ АНТИСЕПТИКОВ")));
    EXPECT_TRUE(text.contains(U("38: Прочие химические продукты")));
    open(QStringLiteral("3808948000:"), nullptr, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("3808948000"));
    open(QStringLiteral("3304100000 :"), nullptr, nullptr);
    // The field was emptied when the reference opened, so an empty text means that the double
    // click handed over nothing.
    EXPECT_EQ(field->text(), QString()) << "an unmarked code isn't taken";
}

} // namespace

} // namespace antiseptic_main_window
