// The main window's catalogue requests under the clothing captions. "Заполнить таблицу данными
// из ГС1": the three captions share the product group "lp", and the first-layer clothing form
// fills the code table for every one of them, a card's second article in the free columns and
// the archived detailed status told. "Создать аналогичный товар": the first-layer form opens on
// a new technical card that carries no id of the card it was made from.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/catalogue_caption_fixture.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/modal_after_request.h"
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>

namespace code_fill_window {

namespace {

using namespace CatalogueFake;

// Adds nothing to its base; it gives these tests a suite name of their own.
class CodeFillWindowTest : public CatalogueCaptionFixture
{
};

TEST_F(CodeFillWindowTest, EveryClothingCaptionTakesTheFirstLayerFill)
{
    // Two attributes share the id 13914, so the card shows both sides of the rule: the first, M-1,
    // belongs in the fixed place in columns 8 and 9, and A-2 moves to the first free pair, 34 and
    // 35.
    Card dress = CardOf(QStringLiteral("4600000000107"), U("Платье летнее"),
                        {Attr{U("Вид товара"), U("ПЛАТЬЕ"), QString(), 12},
                         Attr{U("Модель / артикул производителя"), U("M-1"), U("Модель"), 13914},
                         Attr{U("Модель / артикул производителя"), U("A-2"), U("Артикул"), 13914},
                         Attr{U("Цвет"), U("БЕЛЫЙ"), QString(), 36}});
    dress.detailedStatus = {QStringLiteral("errors"), QStringLiteral("archived")};
    lists.SetCards(false, {dress});
    // The code is 01, the GTIN-14 04600000000107, then 21 and the serial 5AAAAA; dropping the
    // leading zero gives the card's GTIN-13.
    const QString code = QStringLiteral("0104600000000107215AAAAA");
    for (const char *caption :
         {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ"}) {
        SCOPED_TRACE(caption);
        // A fatal assertion in a helper ends the helper and not its caller, so this wrapper is
        // what stops the test when the caption is not in the box.
        ASSERT_NO_FATAL_FAILURE(ChooseCaption(U(caption)));
        ASSERT_EQ(ProductGroup, QStringLiteral("lp"));
        FillCodes({code});
        m->FormActivate();
        // The requests add up over the three captions, so the click is measured against the count
        // just before it.
        const qsizetype asked = lists.Requests().size();
        ASSERT_TRUE(m->btnCheckGS->isEnabled());
        QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

        EXPECT_EQ(lists.Requests().size(), asked + 1);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        // The row is found by the code's text. indexOf gives -1 for a missing code, and the
        // assertion below stops the test before that is used as a row.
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
        // The number in a title's tag is the code table's column less two: column 34 carries
        // [Pr32]. An empty title in the list means that the title is not compared, not that it
        // must be empty.
        for (const auto &c : cells) {
            EXPECT_EQ(Grid()->Cells(c.col, row), U(c.cell)) << c.col;
            if (*c.title) {
                EXPECT_EQ(Titles()->Cells(c.col, 0), U(c.title)) << c.col;
            }
        }
        // Keeps a message recorded under one caption from failing the check for the next one, as
        // the checks above let the loop go on.
        dialogs->Clear();
    }
}

TEST_F(CodeFillWindowTest, AnalogueOnTheFirstLayerCaptionIsANewTechnicalCard)
{
    const QString caption = U("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)");
    ASSERT_NO_FATAL_FAILURE(ChooseCaption(caption));
    Card shirt = CardOf(QStringLiteral("4600000000107"), U("Футболка детская"), {});
    // The source card gets an id of its own, so an id copied into the new card would show.
    shirt.goodId = QStringLiteral("778899");
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({shirt}));
    FillCodes({QStringLiteral("0104600000000107215AAAAA")});
    m->FormActivate();
    ASSERT_TRUE(m->nAnalogAdd->isVisible());
    // The id and the enabled flag start with values that the checks below reject, so the test
    // can't pass on values that were not read from a form.
    QString goodId = QStringLiteral("<not shown>"), kind, gtin, title;
    bool gtinEnabled = true;
    CardForm *form = WithModalAfterRequest<CardForm>([&] { m->nAnalogAdd->trigger(); },
                                                     [&](CardForm *f) {
                                                         goodId = ControlText(f->FieldByRole(nk::FieldRole::GoodId));
                                                         kind = ControlText(f->FieldByRole(nk::FieldRole::CardKind));
                                                         QWidget *box = f->FieldByRole(nk::FieldRole::Gtin);
                                                         gtin = ControlText(box);
                                                         gtinEnabled = box && box->isEnabled();
                                                         // Climbs from the field through its parents,
                                                         // beginning with the field itself, and takes the
                                                         // nearest group box, so a box further out can't
                                                         // supply the title.
                                                         for (QWidget *w = f->FieldByRole(nk::FieldRole::GtinGroup); w;
                                                              w = w->parentWidget())
                                                             if (auto *group = qobject_cast<QGroupBox *>(w)) {
                                                                 title = group->title();
                                                                 break;
                                                             }
                                                     });
    // The form must be the very object that belongs to this caption; messages shown instead of it
    // are printed with the failure.
    ASSERT_EQ(form, nk::CardFormOfCaption(caption)) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(goodId, QString()) << "the other card's id stays behind";
    EXPECT_EQ(kind, U("Техническая карточка"));
    EXPECT_EQ(gtin, QString());
    EXPECT_FALSE(gtinEnabled);
    EXPECT_EQ(title, U("Техническая карточка (новая)"));
}

} // namespace

} // namespace code_fill_window
