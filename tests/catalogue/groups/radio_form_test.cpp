// The radio-electronics card form as the user meets it: opened from the main window, the group
// -> category -> kind lists, the variable characteristic, the reference tree, the cards it adds
// and loads back.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/radio/radio_form.h"
#include "catalogue/groups/radio/radio_reference.h"
#include "catalogue/modal_after_request.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "platform/clock.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace radio_form {

namespace {

const QString kRadioFormCaption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");

class RadioFormTest : public GroupFormFixture<TNC_radio_frm>
{
protected:
    RadioFormTest() : GroupFormFixture(kRadioFormCaption, QStringLiteral("tok-radio-1"), "not the radio form") { }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void ChooseKind(int entry)
    {
        Box("cbTovarGtin")->setCurrentIndex(entry);
        emit Box("cbTovarGtin")->activated(entry);
    }
    bool PeremenOpen() const { return Shown("gbPeremen") && f->PeremenOpen(); }
};

} // namespace

// "Карточки товаров" and the "Каталог" button open the radio form once its caption is chosen;
// the form offers the four kinds.
TEST_F(RadioFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kRadioFormCaption);
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    const struct {
        const char *name;
        std::function<void()> open;
    } openers[] = {{"menu item", [this] { m->nNK->trigger(); }},
                   {"tool-bar button", [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }}};
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        QString group, inn;
        QStringList kinds;
        CardForm *form = WithForm(
            [&](CardForm *shown) {
                group = shown->pGruppNk->text();
                inn = shown->pINN->text();
                kinds = EntriesOf(qobject_cast<QComboBox *>(shown->FieldByName(QStringLiteral("cbTovarGtin"))));
            },
            o.open);
        ASSERT_NE(qobject_cast<TNC_radio_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"));
        EXPECT_EQ(inn, U(" ИНН: ") + kInn);
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")}));
    }
}

// The first show: group 9405 and its first category, the unit kind, ФНН and РРП "ОТСУТСТВУЕТ".
TEST_F(RadioFormTest, FirstShow)
{
    Opened([&] {
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("9405: ")));
        EXPECT_EQ(Entries("cbTnved_G").size(), 9);
        EXPECT_EQ(Entries("cbKategoriya").size(), 11);
        EXPECT_EQ(Text("cbKategoriya"), U("Люстры, потолочное и настенное оборудование бытовое"));
        EXPECT_EQ(Entries("ACcbVid").size(), 13);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9405110013: ")));
        EXPECT_TRUE(Text("acOKPD").startsWith(U("27.40.25.111 ")));
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(Text("edFNN"), U("ОТСУТСТВУЕТ"));
        EXPECT_EQ(Text("edRRPP"), U("ОТСУТСТВУЕТ"));
        EXPECT_EQ(Text("ACcbBrand"), U("Без товарного знака"));
        EXPECT_EQ(Text("cbArtikul"), U("Артикул"));
        // This category has no variable characteristic.
        EXPECT_FALSE(PeremenOpen());
    });
}

// Choosing a group and a category as the user does: each brings its lists, the first entries
// chosen, the characteristic box open only for categories that have one.
TEST_F(RadioFormTest, GroupAndCategoryBringTheirLists)
{
    Opened([&] {
        ChooseBeginning("cbTnved_G", U("8534"));
        EXPECT_EQ(Entries("cbKategoriya"), QStringList{U("Печатные схемы")});
        EXPECT_EQ(Entries("ACcbVid").size(), 20);
        EXPECT_EQ(Entries("edTNVED").size(), 3);
        EXPECT_EQ(Entries("acOKPD").size(), 1);
        EXPECT_TRUE(Text("acOKPD").startsWith(U("26.12.10.000")));
        EXPECT_FALSE(PeremenOpen());

        // The lamp parts take their codes from the group they are chosen under.
        ChooseBeginning("cbTnved_G", U("8539"));
        ChooseBeginning("cbKategoriya", U("Части ламп"));
        EXPECT_EQ(Entries("edTNVED").size(), 4);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8539908001")));
        EXPECT_EQ(Entries("ACcbVid").size(), 32);
        EXPECT_TRUE(PeremenOpen());
        EXPECT_EQ(Entries("cbVidPX").size(), 5);
        ChooseBeginning("cbTnved_G", U("9405"));
        ChooseBeginning("cbKategoriya", U("Части ламп"));
        EXPECT_EQ(Entries("edTNVED").size(), 2);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9405920008")));
        EXPECT_EQ(Entries("acOKPD").size(), 4);

        // LED modules: length in millimetres first; the type chosen brings its units.
        ChooseBeginning("cbTnved_G", U("8539"));
        ChooseBeginning("cbKategoriya", U("Модули светодиодные"));
        EXPECT_EQ(Text("cbVidPX"), U("ДЛИНА"));
        EXPECT_EQ(Text("cbMinPX"), U("мм"));
        EXPECT_EQ(Entries("cbMaxPX"), (QStringList{U("мм"), U("м")}));
        EXPECT_TRUE(PeremenOpen());
        ChooseBeginning("cbVidPX", U("КОЛИЧЕСТВО"));
        EXPECT_EQ(Entries("cbMinPX"), QStringList{U("шт")});
        EXPECT_TRUE(Shown("pMinMax"));
        ChooseBeginning("cbVidPX", U("ПЕРЕМЕННАЯ"));
        EXPECT_FALSE(Shown("pMinMax"));

        // A set collapses the box whatever the category; a marketplace card opens it again.
        ChooseKind(1);
        EXPECT_FALSE(PeremenOpen());
        ChooseKind(2);
        EXPECT_TRUE(PeremenOpen());
        EXPECT_FALSE(Shown("acGtinBox"));
    });
}

// The name as the user types: the own kind behind "НЕТ В СПРАВОЧНИКЕ", a brand, the article.
TEST_F(RadioFormTest, NameFollowsTheEditor)
{
    Opened([&] {
        ChooseBeginning("ACcbVid", U("СВЕТИЛЬНИК СВЕТОДИОДНЫЙ ВСТРАИВАЕМЫЙ"));
        TypeInto("edArtikul", U("AB-12"));
        EXPECT_EQ(Text("mmNK"), U("Светильник светодиодный встраиваемый, артикул AB-12"));
        TypeInto("ACcbBrand", U("Марка1"));
        EXPECT_EQ(Text("mmNK"), U("Светильник светодиодный встраиваемый Марка1, артикул AB-12"));
        ChooseBeginning("ACcbVid", U("НЕТ В СПРАВОЧНИКЕ"));
        EXPECT_TRUE(Shown("ACcbVidMy"));
        EXPECT_EQ(Text("mmNK"), QString());
        TypeInto("ACcbVidMy", U("ДИММЕР УНИВЕРСАЛЬНЫЙ"));
        EXPECT_EQ(Text("mmNK"), U("Диммер универсальный Марка1, артикул AB-12"));
    });
}

// A unit card added: its row in the 32 columns; the row clicked loads back into the editor.
TEST_F(RadioFormTest, AddedRowLoadsBack)
{
    Opened([&] {
        ChooseBeginning("cbTnved_G", U("8539"));
        ChooseBeginning("cbKategoriya", U("Модули светодиодные"));
        ChooseBeginning("ACcbVid", U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"));
        TypeInto("edArtikul", U("M-7"));
        TypeInto("edMinPX", U("10"));
        TypeInto("edMaxPX", U("20"));
        ChooseKind(2);
        ChooseBeginning("ACcbVid", U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"));
        TypeInto("edArtikul", U("M-7"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->CardTableMode, U("TK"));
        EXPECT_EQ(f->sgNK->ColCount(), 32);
        const struct {
            int col;
            const char *text;
        } cells[] = {{0, "8539"},
                     {1, "Модуль светодиодный линейный, артикул M-7"},
                     {2, "Без товарного знака"},
                     {3, "МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"},
                     {4, ""},
                     {5, "M-7"},
                     {6, "Артикул"},
                     {7, "27.40.15.150"},
                     {8, "ОТСУТСТВУЕТ"},
                     {10, "8539511011"},
                     {11, "Карточка ИМ"},
                     {12, "Модули светодиодные (LED)"},
                     {14, ""},
                     {15, "ДЛИНА"}};
        for (const auto &c : cells)
            EXPECT_EQ(f->sgNK->Cells(c.col, 1), U(c.text)) << c.col;
        EXPECT_EQ(f->sgNK->Cells(31, 0), U("Статус в каталоге"));

        // Another category in the editor; the click brings the row's back.
        ChooseBeginning("cbTnved_G", U("8534"));
        f->sgNK->SetRow(1);
        f->sgNKClick();
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("8539")));
        EXPECT_EQ(Text("cbKategoriya"), U("Модули светодиодные (LED)"));
        EXPECT_EQ(Text("ACcbVid"), U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"));
        EXPECT_EQ(Text("edArtikul"), U("M-7"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Карточка ИМ"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8539511011")));
        EXPECT_EQ(Text("cbVidPX"), U("ДЛИНА"));
    });
}

// The check from the editor: a 27.40.39 OKPD2 code is refused with its message and adds nothing.
TEST_F(RadioFormTest, OkpdFormRefused)
{
    Opened([&] {
        ChooseKind(2);
        TypeInto("edArtikul", U("A-1"));
        TypeInto("acOKPD", U("27.40.39"));
        dialogs->Clear();
        Add();
        EXPECT_LE(f->sgNK->RowCount(), 1);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("ОКПД должен быть в формате XX.XX.XX.XXX")});
    });
}

// "?" shows the reference; a code not marked does nothing; 8504408300 moves the form to 8504
// and fills the main window's three edits.
TEST_F(RadioFormTest, ReferenceHandsItsCodeToTheFormAndTheMainWindow)
{
    DescriptionForm *r = nk::DescriptionFormOf(nk::CardFormOfCaption(kRadioFormCaption));
    ASSERT_NE(qobject_cast<Tradio_OpisanieFRM *>(r), nullptr);
    EXPECT_EQ(r->TreeView1->topLevelItemCount(), 8);
    EXPECT_EQ(r->RichEdit1->toPlainText().split(QLatin1Char('\n')).value(1),
              U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ЛАМП И СВЕТИЛЬНИКОВ"));
    for (QLineEdit *edit : {m->tsIntroduse->edTnVED, m->tsRemark->edTnVedRemark, m->tsKorrekt->edTnVedKorr})
        edit->clear();
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        DescriptionForm *shown =
            WithModalAfterRequest<DescriptionForm>([&] { QTest::mouseClick(question, Qt::LeftButton); },
                                                   [&](DescriptionForm *ref) {
                                                       for (const char *node : {"8537109100 ", "8504408", "8504"}) {
                                                           DoubleClick(ref, QString::fromLatin1(node));
                                                           EXPECT_TRUE(ref->isVisible()) << node;
                                                       }
                                                       DoubleClick(ref, QStringLiteral("8504408300"));
                                                       EXPECT_FALSE(ref->isVisible());
                                                   });
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("8504: ")));
        EXPECT_EQ(Text("cbKategoriya"), U("Выпрямители (РЭП)"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8504408300"))) << Text("edTNVED").toStdString();
    });
    for (QLineEdit *edit : {m->tsIntroduse->edTnVED, m->tsRemark->edTnVedRemark, m->tsKorrekt->edTnVedKorr}) {
        EXPECT_EQ(edit->text(), U("8504408300"));
        EXPECT_EQ(edit->toolTip(), U("8504408: прочие\r\n8504408300: выпрямители"));
    }
}

// A code of a group of several categories: the group is chosen, the user is told to choose the
// category first, and the code box keeps its text; the main window gets the code all the same.
TEST_F(RadioFormTest, ReferenceAsksForTheCategoryFirst)
{
    Opened([&] {
        ChooseBeginning("cbTnved_G", U("8534"));
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        dialogs->Clear();
        DescriptionForm *shown = WithModalAfterRequest<DescriptionForm>(
            [&] { QTest::mouseClick(question, Qt::LeftButton); },
            [&](DescriptionForm *ref) { DoubleClick(ref, QStringLiteral("9405210012")); });
        ASSERT_NE(shown, nullptr);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Сначала выберите категорию, а потом ТН ВЭД")});
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("9405: ")));
        EXPECT_EQ(Entries("cbKategoriya").size(), 11);
        // The group's first category and its first code, not the code chosen.
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9405110013"))) << Text("edTNVED").toStdString();
    });
    EXPECT_EQ(m->tsIntroduse->edTnVED->text(), U("9405210012"));
}

// The settings tab: activation's start date falls back on 01.01.2026, the settings button on
// 01.01.2020, the standard values set 01.09.2024.
TEST_F(RadioFormTest, SettingsDates)
{
    Opened([&] {
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2026, 1, 1));
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1));
        EXPECT_EQ(f->dtpStopGS->date(), Today());
        dialogs->QueueAnswer(mrNo);
        QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2024, 9, 1));
    });
}

} // namespace radio_form
