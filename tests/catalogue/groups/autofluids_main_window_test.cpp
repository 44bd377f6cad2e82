// The main window's code table filled from the catalogue while "МОТОРНЫЕ МАСЛА" is chosen:
// "Заполнить таблицу данными из ГС1" puts an oil's attributes into the row of its code under
// the automotive-fluids places and tags.
#include "app/markirovka.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/catalogue_caption_fixture.h"
#include "codes/codes_test.h"
#include "fake/catalogue_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace autofluids_main {

namespace {

using namespace CatalogueFake;

// Fills the main window's code table from the catalogue fake while one group is chosen by its
// caption, and checks where the card's values land and how many cards the fill asks for. Both
// tests follow one path: choose the group, put a code into the table, activate the form, give the
// fake its cards through `lists`, then click btnCheckGS. The results are read back from the grid,
// the titles, the dialogs, the fake's requests and the group's own card form.
class AutofluidsMainWindowTest : public CatalogueCaptionFixture
{
protected:
    void ChooseAutofluids() { ChooseCaption(U("МОТОРНЫЕ МАСЛА")); }
};

TEST_F(AutofluidsMainWindowTest, FillPutsTheOilIntoItsCodesRow)
{
    ASSERT_NO_FATAL_FAILURE(ChooseAutofluids());
    // The code is 01, the GTIN 04600000000107, 21 and the serial 5AAAAA. The card below carries
    // the same GTIN in 13 digits, without the leading zero, and must still match this row.
    FillCodes({QStringLiteral("0104600000000107215AAAAA")});
    m->FormActivate();
    lists.SetCards(false, {CardOf(QStringLiteral("4600000000107"), U("Масло моторное"),
                                  {Attr{U("Вид товара"), U("МАСЛО МОТОРНОЕ"), QString(), 12},
                                   Attr{U("Марка продукции"), U("М-8-В1\u2081"), QString(), 15837},
                                   Attr{U("Объем, вес"), QStringLiteral("4"), U("л"), 15448},
                                   Attr{U("Подакцизность"), QStringLiteral("640"), QString(), 13796},
                                   Attr{U("ОКПД2"), QStringLiteral("19.20.29.111"), QString(), 3961}})});

    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    // indexOf gives -1 when the code is in no row, so the check below stops the test before a
    // negative row is read and prints whatever the dialogs said.
    const int oil = int(Column(1).indexOf(QStringLiteral("0104600000000107215AAAAA")));
    ASSERT_GE(oil, 0) << dialogs->Texts().join(U(" | ")).toStdString();
    EXPECT_EQ(Grid()->Cells(4, oil), QStringLiteral("4600000000107"));
    EXPECT_EQ(Grid()->Cells(5, oil), U("Масло моторное"));
    EXPECT_EQ(Grid()->Cells(7, oil), U("МАСЛО МОТОРНОЕ"));
    EXPECT_EQ(Grid()->Cells(8, oil), U("М-8-В1\u2081"));
    EXPECT_EQ(Grid()->Cells(9, oil), QStringLiteral("4"));
    EXPECT_EQ(Grid()->Cells(10, oil), U("л"));
    EXPECT_EQ(Grid()->Cells(15, oil), QStringLiteral("640"));
    EXPECT_EQ(Grid()->Cells(19, oil), QStringLiteral("19.20.29.111"));
    EXPECT_EQ(Titles()->Cells(5, 0), U("Наименование [Pr3]"));
    EXPECT_EQ(Titles()->Cells(8, 0), U("Марка продукции [Pr6]"));
    EXPECT_EQ(dialogs->Texts(), QStringList());
    // value(0) gives an empty entry when nothing was asked, so a fill without a request fails here
    // instead of reading past the end.
    EXPECT_EQ(lists.Requests().value(0).second, QStringList({"4600000000107"}));
}

// The fill asks as many cards at a time as the participant's stored count, held to 1..25, and
// the group's form shows that count.
TEST_F(AutofluidsMainWindowTest, FillShowsItsBatchSizeInTheForm)
{
    // An unreadable word falls to 25, the upper end, and not to zero, which would have been raised
    // to 1.
    const struct {
        const char *stored;
        int shown;
    } cases[] = {{"40", 25}, {"3", 3}, {"0", 1}, {"много", 25}};
    const QString inn = QStringLiteral("7701234567");
    ASSERT_NO_FATAL_FAILURE(ChooseAutofluids());
    m->INN_CZ->setText(inn);
    FillCodes({QStringLiteral("0104600000000107215AAAAA")});
    m->FormActivate();
    lists.SetCards(false, {CardOf(QStringLiteral("4600000000107"), U("Масло моторное"), {})});
    CardForm *form = nk::CardFormOfCaption(U("МОТОРНЫЕ МАСЛА"));
    ASSERT_NE(form, nullptr);
    auto *count = form->findChild<QSpinBox *>(QStringLiteral("udKolGs"));
    ASSERT_NE(count, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        {
            TIniFile ini(SettingsFileName());
            ini.WriteString(inn, QStringLiteral("CountNK"), U(c.stored));
        }
        // 7 is the expected count of no case, so a fill that leaves the box alone fails.
        count->setValue(7);
        QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);
        EXPECT_EQ(count->value(), c.shown);
    }
}

} // namespace

} // namespace autofluids_main
