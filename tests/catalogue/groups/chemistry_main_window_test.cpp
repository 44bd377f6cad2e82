// The main window's code table filled from the catalogue while the chemistry group is chosen:
// "Заполнить таблицу данными из ГС1" puts a razor's and a shampoo's attributes into the rows of
// their codes under the label tags, and the chemistry form's card table keeps its rows.
#include "app/markirovka.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/catalogue_caption_fixture.h"
#include "catalogue/core/code_table_fill.h"
#include "codes/codes_test.h"
#include "fake/catalogue_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QToolButton>

namespace chemistry_main {

namespace {

using namespace CatalogueFake;

class ChemistryMainWindowTest : public CatalogueCaptionFixture
{
protected:
    void ChooseChemistry() { ChooseCaption(U("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ")); }
};

TEST_F(ChemistryMainWindowTest, FillPutsTheCardsIntoTheirCodesRows)
{
    ASSERT_NO_FATAL_FAILURE(ChooseChemistry());
    FillCodes({QStringLiteral("0104600000000107215AAAAA"), QStringLiteral("4600000000114"), QString()});
    m->FormActivate();
    // A card the user was preparing stays in the form's table.
    CardForm *form = nk::CardFormOfCaption(U("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
    ASSERT_NE(form, nullptr);
    form->sgNK->SetColCount(31);
    form->sgNK->SetRowCount(2);
    form->sgNK->SetCells(1, 1, U("Моя карточка"));
    lists.SetCards(false,
                   {CardOf(QStringLiteral("4600000000107"), U("Бритва"),
                           {Attr{U("Вид товара"), U("БРИТВА"), QString(), 12},
                            Attr{U("Количество единиц употребления в потребительской упаковке"), U("10"), U("шт."), 25},
                            Attr{U("Количество лезвий"), U("3"), QString(), 2644},
                            Attr{U("Комплектация"), U("Станок"), QString(), 28}})});
    lists.SetCards(true, {CardOf(QStringLiteral("4600000000114"), U("Шампунь"),
                                 {Attr{U("Номинальное количество"), U("250"), U("мл"), 23820}})});

    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    const int razor = int(Column(1).indexOf(QStringLiteral("0104600000000107215AAAAA")));
    const int shampoo = int(Column(1).indexOf(QStringLiteral("4600000000114")));
    ASSERT_GE(razor, 0);
    ASSERT_GE(shampoo, 0);
    EXPECT_EQ(Grid()->Cells(4, razor), QStringLiteral("4600000000107"));
    EXPECT_EQ(Grid()->Cells(5, razor), U("Бритва"));
    EXPECT_EQ(Grid()->Cells(7, razor), U("БРИТВА"));
    EXPECT_EQ(Grid()->Cells(8, razor), QStringLiteral("10"));
    EXPECT_EQ(Grid()->Cells(9, razor), U("шт."));
    EXPECT_EQ(Grid()->Cells(11, razor), QStringLiteral("3"));
    EXPECT_EQ(Grid()->Cells(14, razor), U("Станок"));
    EXPECT_EQ(Grid()->Cells(5, shampoo), U("Шампунь"));
    EXPECT_EQ(Grid()->Cells(8, shampoo), QStringLiteral("250"));
    EXPECT_EQ(Grid()->Cells(9, shampoo), U("мл"));
    EXPECT_EQ(Titles()->Cells(5, 0), U("Наименование [Pr3]"));
    EXPECT_EQ(Titles()->Cells(8, 0), U("В упаковке [Pr6]"));
    EXPECT_EQ(Titles()->Cells(11, 0), U("Количество лезвий [Pr9]"));
    EXPECT_EQ(form->sgNK->Cells(1, 1), U("Моя карточка")) << "the card table is no work table";
    // The empty cell is no code: nothing asked for it, nothing missing.
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(lists.Requests().value(0).second, QStringList({"4600000000107", "4600000000114"}));
}

} // namespace

} // namespace chemistry_main
