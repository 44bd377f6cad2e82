// The footwear card form as the user meets it: opened from the main window, its group deciding
// the codes, the kind and the picker, the materials it remembers and the cards it adds.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/shoes/core/shoes_lists.h"
#include "catalogue/groups/shoes/core/shoes_materials.h"
#include "catalogue/groups/shoes/shoes_form.h"
#include "catalogue/podbor_tnved.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"
#include "support/program_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace shoes_form {

namespace {

const QString kShoesFormCaption = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");

class ShoesFormTest : public GroupFormFixture<TNC_shoes_frm>
{
protected:
    ShoesFormTest() : GroupFormFixture(kShoesFormCaption, QStringLiteral("tok-shoes-1"), "not the footwear form") { }
    // The group whose entry begins with `group` chosen as the user chooses it.
    void ChooseShoesGroup(const char *group) { ChooseBeginning("cbTnved_G", QString::fromLatin1(group)); }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    // A technical card of 6401 that passes the check.
    void FillTechnicalCard()
    {
        Box("cbTovarGtin")->setCurrentIndex(1);
        emit Box("cbTovarGtin")->activated(1);
        ChooseShoesGroup("6401");
        TypeInto("edArtikul", U("A-1"));
    }
};

// "Карточки товаров" and the "Каталог" button open the footwear form once its group is chosen.
TEST_F(ShoesFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kShoesFormCaption);
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    const struct {
        const char *name;
        std::function<void()> open;
    } openers[] = {{"menu item", [this] { m->nNK->trigger(); }},
                   {"tool-bar button", [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }}};
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        QString group;
        QStringList kinds;
        CardForm *form = WithForm(
            [&](CardForm *shown) {
                group = shown->pGruppNk->text();
                kinds = EntriesOf(qobject_cast<QComboBox *>(shown->FieldByName(QStringLiteral("cbTovarGtin"))));
            },
            o.open);
        ASSERT_NE(qobject_cast<TNC_shoes_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   ОБУВНЫЕ ТОВАРЫ"));
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Техническая карточка")}));
    }
}

// The group's codes and kind; 6403 lists no code and shows the picker's button; every group
// change brings the colour and the size back to "ЧЕРНЫЙ" and "40" and keeps the category.
TEST_F(ShoesFormTest, TheGroupDecidesCodesKindAndPicker)
{
    Opened([&] {
        EXPECT_EQ(Entries("ACcbSize").size(), 119);
        EXPECT_EQ(f->KindList.size(), 117);
        const struct {
            const char *group;
            int codes;
            const char *kind;
            bool picker;
        } cases[] = {{"6402", 15, "БОТИНКИ", false},
                     {"6403", 0, "ТУФЛИ", true},
                     {"6404", 5, "ТАПОЧКИ", false},
                     {"6405", 7, "САБО", false},
                     {"6401", 4, "ГАЛОШИ", false}};
        Box("cbKategoria")->setCurrentIndex(4);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.group);
            TypeInto("ACcbColor", U("СИНИЙ"));
            TypeInto("ACcbSize", U("37,5"));
            ChooseShoesGroup(c.group);
            EXPECT_EQ(Entries("edTNVED").size(), c.codes);
            if (c.codes)
                EXPECT_TRUE(Text("edTNVED").startsWith(QString::fromLatin1(c.group)));
            else
                EXPECT_EQ(Text("edTNVED"), QString());
            EXPECT_EQ(Text("ACcbVid"), U(c.kind));
            EXPECT_EQ(Text("ACcbColor"), U("ЧЕРНЫЙ"));
            EXPECT_EQ(Text("ACcbSize"), U("40"));
            EXPECT_EQ(Shown("pNoTnVed"), c.picker);
            EXPECT_EQ(f->KindList, shoes::Kinds());
            EXPECT_EQ(Text("cbKategoria"), U("Обувь спортивная"));
        }
    });
}

// The size takes digits, commas and hyphens only.
TEST_F(ShoesFormTest, SizeTakesDigitsCommaAndHyphen)
{
    Opened([&] {
        TypeInto("ACcbSize", U("37,5"));
        EXPECT_EQ(Text("ACcbSize"), U("37,5"));
        TypeInto("ACcbSize", U("37-38"));
        EXPECT_EQ(Text("ACcbSize"), U("37-38"));
        TypeInto("ACcbSize", U("4a0Б"));
        EXPECT_EQ(Text("ACcbSize"), U("40"));
    });
}

// For 6403 the picker's "Закончить подбор" writes the code it reached into the code box;
// cancelling writes none.
TEST_F(ShoesFormTest, PickerGivesItsCodeFor6403)
{
    Opened([&] {
        ChooseShoesGroup("6403");
        auto *button = qobject_cast<QPushButton *>(Field("sbPodborTNVED"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Shown("pNoTnVed"));
        for (const bool finish : {false, true}) {
            SCOPED_TRACE(finish ? "finished" : "cancelled");
            QString reached;
            QTimer::singleShot(0, [&] {
                auto *picker = qobject_cast<TPodborTNVED *>(QApplication::activeModalWidget());
                if (!picker)
                    return;
                picker->ckSport->click();
                reached = picker->pTNVED->text();
                QTest::mouseClick(finish ? picker->sbFinish : picker->sbCancel, Qt::LeftButton);
                if (picker->isVisible())
                    picker->close();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(reached.size(), 10) << reached.toStdString();
            EXPECT_TRUE(reached.startsWith(U("6403")));
            EXPECT_EQ(Text("edTNVED"), finish ? reached : QString());
        }
    });
}

// Adding a card stores its materials: a text with a bracket or a line break, stored twice,
// reads back once and is offered by all three boxes; the name follows the settings' flags.
TEST_F(ShoesFormTest, AddingRemembersTheMaterials)
{
    Opened([&] {
        FillTechnicalCard();
        TypeInto("edVerch", U("Кожа [люкс]"));
        TypeInto("edPodkladka", U("Натуральная кожа"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->sgNK->Cells(8, 1), U("Кожа [люкс]"));
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("6401"));
        EXPECT_EQ(f->sgNK->Cells(14, 1), U("Техническая карточка"));
        const QStringList stored = shoes::StoredMaterials();
        EXPECT_EQ(stored.count(U("Кожа [люкс]")), 1);
        EXPECT_EQ(stored.count(U("Натуральная кожа")), 1);
        EXPECT_EQ(stored.count(U("ПЭТ")), 1);
        for (const char *box : {"edVerch", "edPodkladka", "edPodosva"})
            EXPECT_EQ(Entries(box), stored) << box;
    });
}

// A short code is refused before anything else of the code.
TEST_F(ShoesFormTest, ShortCodeRefused)
{
    Opened([&] {
        FillTechnicalCard();
        Box("edTNVED")->setEditText(U("640110000"));
        Add();
        EXPECT_EQ(std::max(f->sgNK->RowCount(), 1), 1);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Код ТН ВЭД должен быть десятизначным")});
    });
}

// A ten-digit code the footwear reference lacks asks; OK adds the card, Cancel does not.
TEST_F(ShoesFormTest, UnlistedCodeAsks)
{
    Opened([&] {
        FillTechnicalCard();
        const struct {
            const char *name;
            int answer;
            int rows;
        } cases[] = {{"cancelled", mrCancel, 1}, {"kept", mrOk, 2}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs->Clear();
            Box("edTNVED")->setEditText(U("6401100001"));
            dialogs->QueueAnswer(c.answer);
            Add();
            EXPECT_EQ(std::max(f->sgNK->RowCount(), 1), c.rows);
            EXPECT_EQ(dialogs->Texts(),
                      QStringList{U("ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике.\r\n  "
                                    "Вы уверены, что хотите оставить такой код 6401100001 ?")});
        }
        EXPECT_EQ(f->sgNK->Cells(11, 1), U("6401100001"));
    });
}

// A row clicked goes back into the editor as it was added: its group without the group's
// reset of colour and size, its code, kind and materials.
TEST_F(ShoesFormTest, RowLoadsBack)
{
    Opened([&] {
        FillTechnicalCard();
        ChooseShoesGroup("6404");
        TypeInto("ACcbColor", U("СИНИЙ"));
        TypeInto("ACcbSize", U("37,5"));
        TypeInto("edVerch", U("Текстиль"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        const QString code = f->sgNK->Cells(11, 1);
        EXPECT_TRUE(code.startsWith(U("6404"))) << code.toStdString();
        ChooseShoesGroup("6401");
        TypeInto("edVerch", U("Резина"));
        f->sgNK->SetRow(1);
        f->sgNKClick();
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("6404")));
        EXPECT_TRUE(Text("edTNVED").startsWith(code));
        EXPECT_EQ(Text("ACcbColor"), U("СИНИЙ"));
        EXPECT_EQ(Text("ACcbSize"), U("37,5"));
        EXPECT_EQ(Text("edVerch"), U("Текстиль"));
        EXPECT_EQ(Text("ACcbVid"), U("ТАПОЧКИ"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
    });
}

// Tool "1" on an order opened as cards: the rows of one name merged (5 + 3 = 8), "США" coded,
// the closing counts said, and the tool hidden once its work is done.
TEST_F(ShoesFormTest, OrderToolMergesTheOrder)
{
    Opened([&] {
        ASSERT_EQ(f->GroupTools.size(), 2);
        EXPECT_EQ(f->GroupTools[0]->text(), U("1"));
        EXPECT_EQ(f->GroupTools[1]->text(), U("2"));
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(19);
        f->sgNK->SetRowCount(3);
        const QStringList row = {U("5"),       U("Ботинки"),    QString(), U("Артикул"), U("A-1"),
                                 U("БОТИНКИ"), U("ЧЕРНЫЙ"),     U("40"),   U("Кожа"),    U("Кожа"),
                                 U("ПЭТ"),     U("6403990500"), U("США")};
        for (int col = 0; col < row.size(); ++col) {
            f->sgNK->SetCells(col, 1, row[col]);
            f->sgNK->SetCells(col, 2, row[col]);
        }
        f->sgNK->SetCells(0, 2, U("3"));
        dialogs->Clear();
        QTest::mouseClick(f->GroupTools[0], Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("8"));
        EXPECT_EQ(f->sgNK->Cells(12, 1), U("US"));
        EXPECT_EQ(f->sgNK->Cells(14, 1), U("Техническая карточка"));
        EXPECT_TRUE(dialogs->Texts().contains(
            U("Количество кодов в заказе клиента: 8\r\nКоличество кодов  после  обработки: 8")));
        EXPECT_TRUE(f->GroupTools[0]->isHidden());
        EXPECT_FALSE(f->GroupTools[1]->isHidden());
    });
}

} // namespace

} // namespace shoes_form
