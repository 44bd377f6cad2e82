// The main window's code table filled from the catalogue while natural fur is chosen:
// "Заполнить таблицу данными из ГС1" puts a fur coat's attributes beside every code of its GTIN
// under the label tags, and the fur form's card table keeps the card the user was preparing.
#include "app/markirovka.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/catalogue_caption_fixture.h"
#include "codes/codes_test.h"
#include "fake/catalogue_fake.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QToolButton>

namespace furslp_main {

namespace {

using namespace CatalogueFake;

const QString kFurslpMainCaption = QStringLiteral("НАТУРАЛЬНЫЙ МЕХ");

class FurslpMainWindowTest : public CatalogueCaptionFixture
{
};

TEST_F(FurslpMainWindowTest, FillPutsTheFurCardIntoItsCodesRows)
{
    ASSERT_NO_FATAL_FAILURE(ChooseCaption(kFurslpMainCaption));
    // Two codes of one GTIN, and a code of another GTIN whose serial holds the first GTIN.
    FillCodes({QStringLiteral("0104600000000107215AAAAA"), QStringLiteral("04600000000107"),
               QStringLiteral("0104600000000114214600000000107")});
    m->FormActivate();
    CardForm *form = nk::CardFormOfCaption(kFurslpMainCaption);
    ASSERT_NE(form, nullptr);
    form->sgNK->SetColCount(31);
    form->sgNK->SetRowCount(2);
    form->sgNK->SetCells(1, 1, U("Моя шуба"));
    Card coat = CardOf(
        QStringLiteral("4600000000107"), U("Шуба женская"),
        {Attr{U("Вид изделия"), U("ШУБА"), QString(), 12}, Attr{U("Модель / артикул"), U("A1"), U("Артикул"), 13914},
         Attr{U("Цвет"), U("ЧЕРНЫЙ"), QString(), 36}, Attr{U("Размер"), U("48"), U("РОССИЯ"), 35},
         Attr{U("Вид меха"), U("НОРКА"), QString(), 15659}, Attr{U("Мех окрашен"), U("ДА"), QString(), 15663},
         Attr{U("Целевой пол"), U("ЖЕНСКИЙ"), QString(), 14013}});
    coat.brand = U("Север");
    lists.SetCards(false, {coat});

    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    for (const char *code : {"0104600000000107215AAAAA", "04600000000107"}) {
        SCOPED_TRACE(code);
        const int row = int(Column(1).indexOf(QString::fromLatin1(code)));
        ASSERT_GE(row, 0);
        EXPECT_EQ(Grid()->Cells(4, row), QStringLiteral("4600000000107"));
        EXPECT_EQ(Grid()->Cells(5, row), U("Шуба женская"));
        EXPECT_EQ(Grid()->Cells(6, row), U("Север"));
        EXPECT_EQ(Grid()->Cells(7, row), U("ШУБА"));
        EXPECT_EQ(Grid()->Cells(8, row), U("A1"));
        EXPECT_EQ(Grid()->Cells(11, row), U("48"));
        EXPECT_EQ(Grid()->Cells(12, row), U("РОССИЯ"));
        EXPECT_EQ(Grid()->Cells(13, row), U("НОРКА"));
        EXPECT_EQ(Grid()->Cells(14, row), U("ДА"));
        EXPECT_EQ(Grid()->Cells(15, row), U("ЖЕНСКИЙ"));
    }
    const int other = int(Column(1).indexOf(QStringLiteral("0104600000000114214600000000107")));
    ASSERT_GE(other, 0);
    EXPECT_EQ(Grid()->Cells(5, other), QString()) << "a code is matched by its GTIN, not by a part of it";
    EXPECT_EQ(Titles()->Cells(5, 0), U("Наименование [Pr3]"));
    EXPECT_EQ(Titles()->Cells(13, 0), U("Вид меха [Pr11]"));
    EXPECT_EQ(form->sgNK->Cells(1, 1), U("Моя шуба")) << "the card table is no work table";
}

} // namespace

} // namespace furslp_main
