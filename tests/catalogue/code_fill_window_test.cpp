// "Заполнить таблицу данными из ГС1" under each clothing caption: the three captions share the
// product group "lp", and the first-layer clothing form fills the code table for every one of
// them, a card's second article in the free columns and the archived detailed status told.
#include "app/markirovka.h"
#include "catalogue/core/code_table_fill.h"
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QToolButton>

namespace code_fill_window {

namespace {

using namespace CatalogueFake;

class CodeFillWindowTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteSettings(
            TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path())
                .replace(QStringLiteral("[Hosts]\n"), QStringLiteral("[Hosts]\nCatalogue=%1\n").arg(fake.Host()))
            + QStringLiteral("[CRPT]\nTokenDate=")
            + PinnedNow().addSecs(5 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00")) + "\n");
        StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("tok-1"));
    }
    void TearDown() override
    {
        CodesTest::TearDown();
        CurrentToken.clear();
    }
    void ChooseCaption(const QString &caption)
    {
        QComboBox *groups = m->cbGrupp;
        groups->setCurrentIndex(groups->findText(caption));
        ASSERT_GE(groups->currentIndex(), 0) << caption.toStdString();
        emit groups->activated(groups->currentIndex());
    }

    FakeService fake;
    CardLists lists{fake};
};

} // namespace

TEST_F(CodeFillWindowTest, EveryClothingCaptionTakesTheFirstLayerFill)
{
    Card dress = CardOf(QStringLiteral("4600000000107"), U("Платье летнее"),
                        {Attr{U("Вид товара"), U("ПЛАТЬЕ"), QString(), 12},
                         Attr{U("Модель / артикул производителя"), U("M-1"), U("Модель"), 13914},
                         Attr{U("Модель / артикул производителя"), U("A-2"), U("Артикул"), 13914},
                         Attr{U("Цвет"), U("БЕЛЫЙ"), QString(), 36}});
    dress.detailedStatus = {QStringLiteral("errors"), QStringLiteral("archived")};
    lists.SetCards(false, {dress});
    const QString code = QStringLiteral("0104600000000107215AAAAA");
    for (const char *caption :
         {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ"}) {
        SCOPED_TRACE(caption);
        ASSERT_NO_FATAL_FAILURE(ChooseCaption(U(caption)));
        ASSERT_EQ(ProductGroup, QStringLiteral("lp"));
        FillCodes({code});
        m->FormActivate();
        const qsizetype asked = lists.Requests().size();
        ASSERT_TRUE(m->btnCheckGS->isEnabled());
        QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

        EXPECT_EQ(lists.Requests().size(), asked + 1);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        const int row = int(Column(1).indexOf(code));
        ASSERT_GE(row, 0);
        // The code table's column c is the work table's c - 4.
        const struct {
            int col;
            const char *cell;
            const char *title;
        } cells[] = {
            {4, "4600000000107", ""},
            {5, "Платье летнее", "Наименование [Pr3]"},
            {7, "ПЛАТЬЕ", "Вид товара [Pr5]"},
            {8, "M-1", "Модель / артикул производителя [Pr6]"},
            {9, "Модель", "Тип [Pr7]"},
            {10, "БЕЛЫЙ", "Цвет [Pr8]"},
            {34, "A-2", "Модель / артикул производителя [Pr32]"},
            {35, "Артикул", "Тип [Pr33]"},
            {97, "Требует изменений; В архиве", "Детальный статус"},
        };
        for (const auto &c : cells) {
            EXPECT_EQ(Grid()->Cells(c.col, row), U(c.cell)) << c.col;
            if (*c.title)
                EXPECT_EQ(Titles()->Cells(c.col, 0), U(c.title)) << c.col;
        }
        dialogs->Clear();
    }
}

} // namespace code_fill_window
