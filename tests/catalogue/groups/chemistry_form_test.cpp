// The chemistry card form as its user works it: opened from the main window, the editor set up
// by the group, the typed code and the category, the razor rows, and the check of a card.
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/chemistry/chemistry_form.h"
#include "catalogue/groups/chemistry_form_fixture.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>

namespace chemistry_form {

namespace {

const QString kChemistryOwnKind = QStringLiteral("Добавьте вид товара самостоятельно");

class ChemistryFormTest : public ChemistryFormFixture
{
protected:
    QString Text(const char *name) const { return ControlText(Field(name)); }
    bool Shown(const char *name) const { return Field(name)->isVisibleTo(f); }
    void ChooseGroupEntry(const char *group)
    {
        ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QString::fromLatin1(group))) << group;
    }
    void ChooseCategory(const QString &category)
    {
        ASSERT_TRUE(ChooseEntry(Box("cbKategoriya"), category, Qt::MatchExactly)) << category.toStdString();
    }
};

// "Карточки товаров" and the "Каталог" button open the form once the group is chosen.
TEST_F(ChemistryFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kChemistryFormCaption);
    ExpectBothOpenersShow<TNC_chemistry_frm>(U("Описание товаров (Национальный каталог)"),
                                             U("   КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
}

// The first show: the first group, its first code and category, the category's kinds and the
// name of the first kind alone.
TEST_F(ChemistryFormTest, StartsOnTheFirstGroup)
{
    Opened([&] {
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("3304: ")));
        EXPECT_EQ(Text("edTNVED"), U("3304100000: Средства для макияжа губ"));
        EXPECT_EQ(Text("cbKategoriya"), U("Косметика для губ"));
        EXPECT_EQ(Box("ACcbVid")->count(), 194);
        EXPECT_EQ(Text("ACcbVid"), U("BB-КРЕМ"));
        EXPECT_EQ(Text("mmNK"), U("Bb-крем"));
        EXPECT_TRUE(Shown("pNomKol") && Shown("pSostav") && Shown("pKinder"));
        EXPECT_FALSE(Shown("pVolume") || Shown("pKomplekt") || Shown("pSrokSlug"));
    });
}

// A code typed digit by digit: no category until it is whole; a code outside the table leaves
// the categories empty and the kind to be typed; the household groups answer to four digits.
TEST_F(ChemistryFormTest, TypedCodesChooseCategoriesAndKinds)
{
    Opened([&] {
        ChooseGroupEntry("3305");
        const struct {
            const char *code;
            int categories;
            const char *category;
            int kinds;
            const char *kind;
        } steps[] = {
            {"330590000", 0, "", 1, "Добавьте вид товара самостоятельно"},
            {"3305900009", 3, "Прочие косметические средства для волос", 61, "АКТИВАТОР"},
            {"3304990001", 0, "", 1, "Добавьте вид товара самостоятельно"},
            {"3402", 4, "Средства моющие, стиральные, чистящие", 48, "АНТИЭЛЕКТРОСТАТИК"},
            {"3304990000", 12, "Декоративная и уходовая косметика", 1, "Добавьте вид товара самостоятельно"},
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(s.code);
            TypeInto("edTNVED", QString::fromLatin1(s.code));
            EXPECT_EQ(Box("cbKategoriya")->count(), s.categories);
            EXPECT_EQ(Text("cbKategoriya"), U(s.category));
            EXPECT_EQ(Box("ACcbVid")->count(), s.kinds);
            // The kind box shows its text in upper case, the own-kind entry too.
            EXPECT_EQ(Text("ACcbVid"), U(s.kind).toUpper());
        }
        // A category chosen chooses its kinds: the eyes have the make-up list, the brows none.
        ChooseCategory(U("Косметика для глаз"));
        EXPECT_EQ(Box("ACcbVid")->count(), 194);
        ChooseCategory(U("Косметика для бровей"));
        EXPECT_EQ(Text("ACcbVid"), kChemistryOwnKind.toUpper());
    });
}

// The razors: the group shows the count in the package, the code its blades and its kit, and
// the name counts the package.
TEST_F(ChemistryFormTest, RazorRowsFollowTheGroupAndTheCode)
{
    Opened([&] {
        ChooseGroupEntry("8212");
        EXPECT_TRUE(Shown("pVolume"));
        EXPECT_FALSE(Shown("pNomKol") || Shown("pSostav") || Shown("pKinder"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8212101000")));
        EXPECT_EQ(Text("cbKategoriya"), U("Бритвы одноразовые"));
        EXPECT_EQ(Box("ACcbVid")->count(), 4);
        EXPECT_TRUE(Shown("edShape"));
        EXPECT_FALSE(Shown("pKomplekt"));

        TypeInto("edTNVED", QStringLiteral("8212109000"));
        EXPECT_EQ(Text("cbKategoriya"), U("Бритвы со сменными лезвиями / кассетами"));
        EXPECT_TRUE(Shown("pKomplekt"));
        EXPECT_TRUE(Shown("edShape"));
        TypeInto("edTNVED", QStringLiteral("8212900000"));
        EXPECT_EQ(Text("cbKategoriya"), U("Заменяемые части бритв"));
        EXPECT_FALSE(Shown("pKomplekt"));
        EXPECT_FALSE(Shown("edShape"));

        TypeInto("ACcbBrand", U("Ромашка"));
        TypeInto("edKolUpak", QStringLiteral("10"));
        TypeInto("edVolume", QStringLiteral("250"));
        EXPECT_EQ(Text("mmNK"), U("Крышка Ромашка, 10 шт."));

        // The service life shows for its usage only, and stays hidden on another group.
        ASSERT_TRUE(ChooseEntry(Box("cbCharakter"), U("СРОК СЛУЖБЫ")));
        EXPECT_TRUE(Shown("pSrokSlug"));
        ChooseGroupEntry("3401");
        EXPECT_FALSE(Shown("pSrokSlug"));
        EXPECT_EQ(Text("cbCharakter"), U("СРОК СЛУЖБЫ"));
        EXPECT_TRUE(Shown("pNomKol"));
    });
}

// A razor can't be a technical card: the check says so and the kind goes back to a unit.
TEST_F(ChemistryFormTest, RazorTechnicalCardIsRefused)
{
    Opened([&] {
        ChooseGroupEntry("8212");
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Техническая карточка")));
        TypeInto("ACcbBrand", U("Ромашка"));
        TypeInto("edKolUpak", QStringLiteral("10"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Создание технических карточек не доступно для ТН ВЭД 8212")});
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(f->sgNK->RowCount(), 1) << "nothing added";
    });
}

// An ordinary card without its composition is refused before it reaches the table.
TEST_F(ChemistryFormTest, CompositionIsAskedFor)
{
    Opened([&] {
        ChooseGroupEntry("3305");
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        TypeInto("edVolume", QStringLiteral("250"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо заполнить состав изделия")});
        EXPECT_EQ(f->sgNK->RowCount(), 1);
        qobject_cast<QPlainTextEdit *>(Field("mmSostav"))->setPlainText(U("Вода"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("3305"));
        EXPECT_EQ(f->sgNK->Cells(10, 1), U("Вода"));
        EXPECT_EQ(f->sgNK->Cells(11, 1), QStringLiteral("3305100000"));
        EXPECT_EQ(f->sgNK->Cells(17, 1), U("Шампуни"));
    });
}

// A workbook may write its yes/no cells in any case: a row loaded back ticks the boxes all the same.
TEST_F(ChemistryFormTest, YesCellsTickTheirBoxesInAnyCase)
{
    Opened([&] {
        ChooseGroupEntry("3305");
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        TypeInto("edVolume", QStringLiteral("250"));
        qobject_cast<QPlainTextEdit *>(Field("mmSostav"))->setPlainText(U("Вода"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        f->sgNK->SetCells(6, 1, U(" да "));
        f->sgNK->SetCells(24, 1, U("Да"));
        const QModelIndex index = f->sgNK->model()->index(1, 1);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("cbKinder"))->isChecked());
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("cbAutoRD"))->isChecked());
    });
}

// A razor with replaceable blades added to the table: its count, blades and kit take the
// quantity's, the children's and the composition's places, and the column is titled for the kit.
TEST_F(ChemistryFormTest, RazorRowKeepsItsOwnColumns)
{
    Opened([&] {
        ChooseGroupEntry("8212");
        TypeInto("edTNVED", QStringLiteral("8212109000"));
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        TypeInto("ACcbBrand", U("Ромашка"));
        TypeInto("edKolUpak", QStringLiteral("10"));
        TypeInto("edShape", QStringLiteral("3"));
        TypeInto("edVolume", QStringLiteral("250"));
        qobject_cast<QPlainTextEdit *>(Field("mmKomplekt"))->setPlainText(U("Станок, 2 кассеты"));
        qobject_cast<QPlainTextEdit *>(Field("mmSostav"))->setPlainText(U("Сталь"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        const QStringList row = f->sgNK->Rows(1);
        const std::vector<std::pair<int, const char *>> cells = {{0, "8212"},
                                                                 {3, "БРИТВА"},
                                                                 {4, "10"},
                                                                 {5, "шт."},
                                                                 {6, ""},
                                                                 {7, "3"},
                                                                 {9, ""},
                                                                 {10, "Станок, 2 кассеты"},
                                                                 {11, "8212109000"},
                                                                 {15, "Единица товара"}};
        for (const auto &[col, text] : cells)
            EXPECT_EQ(row.value(col), U(text)) << col;
        EXPECT_EQ(f->sgNK->Cells(10, 0), U("Комплектация"));
        EXPECT_EQ(f->sgNK->Cells(4, 0), U("Количество"));

        // Back into the editor: the count and the kit return to the razor's fields.
        ChooseGroupEntry("3305");
        const QModelIndex index = f->sgNK->model()->index(1, 1);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("8212")));
        EXPECT_EQ(Text("edKolUpak"), QStringLiteral("10"));
        EXPECT_EQ(Text("cbColUpak"), U("шт."));
        EXPECT_EQ(Text("mmKomplekt"), U("Станок, 2 кассеты"));
        EXPECT_TRUE(Shown("pKomplekt"));
    });
}

// The settings: 01.01.2025 at the activation, 01.01.2020 on the tab, the four name boxes of the
// participant's section; saved, the name follows them.
TEST_F(ChemistryFormTest, SettingsTabAndTheNameBoxes)
{
    Opened([&] {
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2025, 1, 1)) << "the activation's default";
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1)) << "the tab's default";
        const struct {
            const char *box, *caption;
            bool ticked;
        } boxes[] = {{"cbBrand", "Брэнд", true},
                     {"cbKolvo", "Количество", true},
                     {"cbMaterial", "Состав", false},
                     {"cbCountry", "Страна", false}};
        for (const auto &b : boxes) {
            auto *box = f->findChild<QCheckBox *>(QString::fromLatin1(b.box));
            ASSERT_NE(box, nullptr) << b.box;
            EXPECT_EQ(box->text(), U(b.caption));
            EXPECT_EQ(box->isChecked(), b.ticked) << b.box;
        }
        ClickBox(f->findChild<QCheckBox *>(QStringLiteral("cbCountry")));
        ClickBox(f->findChild<QCheckBox *>(QStringLiteral("cbKolvo")));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("CountryNK"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("ColvoNK"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("dateStartGS"), QString()), QStringLiteral("01.01.2020"));
    Opened([&] {
        ChooseGroupEntry("3305");
        TypeInto("edVolume", QStringLiteral("250"));
        TypeInto("ACcbBrand", U("Ромашка"));
        EXPECT_EQ(Text("mmNK"), U("Шампунь Ромашка, Россия"));
    });
}

} // namespace

} // namespace chemistry_form
