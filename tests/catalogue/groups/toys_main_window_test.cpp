// The main window's code table filled from the catalogue while the toys group is chosen: the toys
// columns under their label tags, the type of the article and of the service life before its value.
#include "app/markirovka.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/catalogue_caption_fixture.h"
#include "catalogue/core/code_table_fill.h"
#include "codes/codes_test.h"
#include "fake/catalogue_fake.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QToolButton>

namespace toys_main {

namespace {

class ToysMainWindowTest : public CatalogueCaptionFixture
{
};

TEST_F(ToysMainWindowTest, FillPutsTheToysColumnsUnderTheirTags)
{
    using ToysFillAttr = CatalogueFake::Attr;
    ASSERT_NO_FATAL_FAILURE(ChooseCaption(U("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ")));
    FillCodes({QStringLiteral("0104600000000107215AAAAA")});
    m->FormActivate();
    lists.SetCards(false, {CatalogueFake::CardOf(
                              QStringLiteral("4600000000107"), U("Кукла"),
                              {ToysFillAttr{U("Вид изделия"), U("КУКЛА"), QString(), 12},
                               ToysFillAttr{U("Модель / артикул"), QStringLiteral("K-1"), U("Артикул"), 13914},
                               ToysFillAttr{U("Возраст"), U("ОТ 3 ЛЕТ"), QString(), 23823},
                               ToysFillAttr{U("Срок службы"), QStringLiteral("5"), U("г; лет"), 23515},
                               ToysFillAttr{U("Вид товара"), U("ЛАБИРИНТ"), QString(), 23828},
                               ToysFillAttr{U("Минимальное значение"), QStringLiteral("1"), QString(), 24004}})});

    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    const int row = int(Column(1).indexOf(QStringLiteral("0104600000000107215AAAAA")));
    ASSERT_GE(row, 0) << dialogs->Texts().join(U(" | ")).toStdString();
    EXPECT_EQ(Grid()->Cells(4, row), QStringLiteral("4600000000107"));
    EXPECT_EQ(Grid()->Cells(5, row), U("Кукла"));
    EXPECT_EQ(Grid()->Cells(7, row), U("КУКЛА"));
    EXPECT_EQ(Grid()->Cells(8, row), U("Артикул"));
    EXPECT_EQ(Grid()->Cells(9, row), QStringLiteral("K-1"));
    EXPECT_EQ(Grid()->Cells(11, row), U("ОТ 3 ЛЕТ"));
    EXPECT_EQ(Grid()->Cells(13, row), U("г; лет"));
    EXPECT_EQ(Grid()->Cells(14, row), QStringLiteral("5"));
    // The own kind unchanged, no blank in front.
    EXPECT_EQ(Grid()->Cells(18, row), U("ЛАБИРИНТ"));
    EXPECT_EQ(Titles()->Cells(8, 0), U("Тип [Pr6]"));
    EXPECT_EQ(Titles()->Cells(9, 0), U("Модель / артикул [Pr7]"));
    EXPECT_EQ(Titles()->Cells(13, 0), U("Тип [Pr11]"));
    EXPECT_EQ(Titles()->Cells(14, 0), U("Срок службы [Pr12]"));
    // 24004 has no place of its own: the first free column from 29 on.
    EXPECT_NE(Grid()->Cells(17, row), QStringLiteral("1"));
    EXPECT_EQ(Grid()->Cells(33, row), QStringLiteral("1"));
}

} // namespace

} // namespace toys_main
