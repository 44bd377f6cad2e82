// The automotive-fluids TN VED reference: its text and tree, and a code picked in it from the
// card form going into the form's code box (its group's lists following) and into the main
// window; a heading changes nothing.
#include "catalogue/description_form.h"
#include "catalogue/groups/autofluids/autofluids_reference.h"
#include "catalogue/groups/autofluids_form_fixture.h"
#include "catalogue/modal_after_request.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"

#include <QPushButton>
#include <QTreeWidget>

namespace autofluids_reference {

namespace {

// Checks the code reference attached to the card form, first on its own and then as the user
// reaches it from the form's question button. A picked code travels from the tree into the form's
// code box, which switches the lists, and on into the three main-window fields that MainFields
// gathers. The second test reads those fields after the form has closed.
class AutofluidsReferenceTest : public AutofluidsFormFixture
{
protected:
    QList<QLineEdit *> MainFields() const
    {
        return {m->tsIntroduse->edTnVED, m->tsRemark->edTnVedRemark, m->tsKorrekt->edTnVedKorr};
    }
};

TEST_F(AutofluidsReferenceTest, TextAndTree)
{
    DescriptionForm *r = nk::DescriptionFormOf(nk::CardFormOfCaption(kAutofluidsFormCaption));
    // The cast gives null for another group's reference class, so this ties the caption to its own
    // reference and not just to some description form.
    ASSERT_NE(qobject_cast<Tautofluids_OpisanieFRM *>(r), nullptr);
    EXPECT_EQ(r->windowTitle(), U("Описание кодов товарной номенклатуры"));
    EXPECT_EQ(r->RichEdit1->toPlainText().split(QLatin1Char('\n')),
              QStringList({U(" "), U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ МОТОРНЫХ МАСЕЛ"), U(" "),
                           U("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)")}));
    ASSERT_EQ(r->TreeView1->topLevelItemCount(), 3);
    EXPECT_TRUE(r->TreeView1->topLevelItem(0)->text(0).startsWith(U("27: ")));
    EXPECT_EQ(r->TreeView1->topLevelItem(2)->text(0), U("38: Прочие химические продукты"));
    EXPECT_EQ(r->TreeView1->topLevelItem(2)->childCount(), 2);
}

TEST_F(AutofluidsReferenceTest, PickedCodeGoesIntoTheFormAndTheMainWindow)
{
    // The fields are emptied first, so the code found in them at the end must have come from the
    // pick.
    for (QLineEdit *edit : MainFields())
        edit->clear();
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->toolTip(), U("Выбор из справочника ТН ВЭД ЕАЭС"));
        // Starting on an antifreeze code makes the later checks mean something: 3820 offers 2
        // OKPD2 codes and the antifreeze class, while the picked oil code must bring 18 and the
        // grade.
        ASSERT_NO_FATAL_FAILURE(ChooseCode(QStringLiteral("3820")));
        DescriptionForm *ref =
            WithModalAfterRequest<DescriptionForm>([&] { QTest::mouseClick(question, Qt::LeftButton); },
                                                   [&](DescriptionForm *r) {
                                                       // "27101" is an inner heading and "38" a top one.
                                                       // Neither is a full ten-digit code, so the double
                                                       // click must leave the reference open and 3820 in
                                                       // the form.
                                                       for (const char *heading : {"27101", "38"}) {
                                                           DoubleClick(r, QString::fromLatin1(heading));
                                                           EXPECT_TRUE(r->isVisible()) << heading;
                                                           EXPECT_TRUE(Text("edTNVED").startsWith(U("3820")))
                                                               << heading;
                                                       }
                                                       // A ten-digit code is a choice: the reference closes
                                                       // by itself and the form takes the code with its
                                                       // description.
                                                       DoubleClick(r, QStringLiteral("2710198800"));
                                                       EXPECT_FALSE(r->isVisible());
                                                   });
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(Text("edTNVED"), U("2710198800: Масло для шестерен и масло для редукторов"));
        // The oils' lists and grade follow the code.
        EXPECT_EQ(Entries("acOKPD").size(), 18);
        EXPECT_EQ(Text("cbTipTNVed"), U("МАСЛО МОТОРНОЕ"));
        EXPECT_TRUE(Shown("accbSyrie"));
        EXPECT_FALSE(Shown("acbAntifriz"));
    });
    for (QLineEdit *edit : MainFields())
        EXPECT_EQ(edit->text(), QStringLiteral("2710198800")) << edit->objectName().toStdString();
}

} // namespace

} // namespace autofluids_reference
