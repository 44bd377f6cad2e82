// The laptops-and-smartphones card form as the user meets it: opened from the main window, its
// category choosing the lists and the properties, the name it builds as the user types, the check
// as it stops, the cards it adds and loads back, and its reference choosing the category.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/gadgets/gadgets_form.h"
#include "catalogue/groups/gadgets/gadgets_reference.h"
#include "catalogue/groups/group_form_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace gadgets_form {

namespace {

const QString kGadgetsFormCaption = QStringLiteral("НОУТБУКИ И СМАРТФОНЫ");

class GadgetsFormTest : public GroupFormFixture<TNC_gadgets_frm>
{
protected:
    GadgetsFormTest() : GroupFormFixture(kGadgetsFormCaption, QStringLiteral("tok-gadgets-1"), "not the gadgets form")
    {
    }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    // An entry of a list chosen as the user chooses it.
    void Choose(const char *name, int entry)
    {
        Box(name)->setCurrentIndex(entry);
        emit Box(name)->activated(entry);
    }
    void ChooseCategory(const char *category) { ChooseBeginning("cbKategoriya", U(category)); }
    // The example's laptop typed in: model, processor, memories and screen.
    void TypeLaptop()
    {
        TypeInto("ACcbBrand", U("Марка2"));
        TypeInto("edArtikul", U("X15"));
        TypeInto("edCpuProduser", U("Intel"));
        TypeInto("edCpuModel", U("Core i5"));
        TypeInto("edPZU", U("512"));
        TypeInto("edOZU", U("16"));
        TypeInto("edDisplay", U("15.6"));
    }
    QLineEdit *MainTnved() const
    {
        QWidget *page = m->findChild<QWidget *>(QStringLiteral("tsIntroduse"));
        return page ? page->findChild<QLineEdit *>(QStringLiteral("edTnVED")) : nullptr;
    }
};

} // namespace

// "Карточки товаров" and the "Каталог" button open the gadgets form once its caption is chosen;
// the form offers the unit, the set and the two marketplace cards.
TEST_F(GadgetsFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kGadgetsFormCaption);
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
        ASSERT_NE(qobject_cast<TNC_gadgets_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   НОУТБУКИ И СМАРТФОНЫ"));
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")}));
    }
}

// A new form starts on the laptops: their kinds, code and OKPD2 codes offered and the first of
// each chosen, the colour black, the model, ФНН and РРП "ОТСУТСТВУЕТ", the properties shown; no
// group row.
TEST_F(GadgetsFormTest, DefaultsAndLists)
{
    Opened([&] {
        const struct {
            const char *field, *text;
        } defaults[] = {{"cbTovarGtin", "Единица товара"},
                        {"cbKategoriya", "Ноутбуки"},
                        {"ACcbVid", "НОУТБУК"},
                        {"accbColor", "ЧЕРНЫЙ"},
                        {"ACcbBrand", "Без товарного знака"},
                        {"cbArtikul", "Модель"},
                        {"edFNN", "ОТСУТСТВУЕТ"},
                        {"edRRPP", "ОТСУТСТВУЕТ"},
                        {"cbPzu", "Гбайт"},
                        {"cbOZU", "Гбайт"}};
        for (const auto &d : defaults)
            EXPECT_EQ(Text(d.field), U(d.text)) << d.field;
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8471300000: "))) << Text("edTNVED").toStdString();
        EXPECT_TRUE(Text("acOKPD").startsWith(U("26.20.11.110 "))) << Text("acOKPD").toStdString();
        EXPECT_EQ(Entries("cbKategoriya"),
                  (QStringList{U("Ноутбуки"), U("Планшеты"), U("Электронные книги"), U("Смартфоны"),
                               U("Мобильные телефоны"), U("Стационарные сотовые телефоны")}));
        EXPECT_EQ(Entries("ACcbVid").size(), 7);
        EXPECT_EQ(Entries("acOKPD").size(), 6);
        EXPECT_EQ(Entries("accbColor").size(), 44);
        EXPECT_EQ(Entries("cbPzu"), (QStringList{U("Мбайт"), U("Гбайт"), U("Тбайт")}));
        EXPECT_EQ(Entries("cbOZU"), (QStringList{U("Мбайт"), U("Гбайт")}));
        EXPECT_TRUE(Shown("pProperty"));
        EXPECT_FALSE(Shown("pGrupp"));
        EXPECT_EQ(f->findChild<QCheckBox *>(QStringLiteral("cbCountry")), nullptr);
    });
}

// The category chooses the kinds, the codes and the OKPD2 codes; the phones hide the properties,
// the smartphones show them again; a set hides them whatever its category.
TEST_F(GadgetsFormTest, CategoryChoosesListsAndProperties)
{
    Opened([&] {
        ChooseCategory("Мобильные телефоны");
        EXPECT_FALSE(Shown("pProperty"));
        EXPECT_EQ(Entries("ACcbVid").size(), 6);
        EXPECT_EQ(Text("ACcbVid"), U("АППАРАТ ТЕЛЕФОННЫЙ СОТОВЫЙ МОБИЛЬНЫЙ"));
        EXPECT_EQ(Entries("edTNVED").size(), 2);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8517140000"))) << Text("edTNVED").toStdString();
        EXPECT_TRUE(Text("acOKPD").startsWith(U("26.30.22.110"))) << Text("acOKPD").toStdString();
        ChooseCategory("Смартфоны");
        EXPECT_TRUE(Shown("pProperty"));
        EXPECT_EQ(Text("ACcbVid"), U("СМАРТФОН"));
        EXPECT_EQ(Entries("edTNVED"), QStringList{U("8517130000: Смартфоны")});
        Choose("cbTovarGtin", 1);
        EXPECT_FALSE(Shown("pProperty"));
        EXPECT_FALSE(Shown("pArtikul"));
        Choose("cbTovarGtin", 0);
        EXPECT_TRUE(Shown("pProperty"));
        EXPECT_TRUE(Shown("pArtikul"));
        ChooseCategory("Стационарные сотовые телефоны");
        Choose("cbTovarGtin", 0);
        EXPECT_FALSE(Shown("pProperty"));
        // The marketplace cards have no GTIN.
        Choose("cbTovarGtin", 2);
        EXPECT_FALSE(Shown("acGtinBox"));
        Choose("cbTovarGtin", 3);
        EXPECT_FALSE(Shown("acGtinBox"));
    });
}

// The example's name as the user types it, the screen closed by the inch sign; without the
// screen's box the sign goes too; an own name is left alone.
TEST_F(GadgetsFormTest, NameFollowsTheEditor)
{
    Opened([&] {
        TypeLaptop();
        // The properties rebuild nothing by themselves; the next handler that rebuilds does.
        TypeInto("edArtikul", U("X15"));
        EXPECT_EQ(Text("mmNK"), U("Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6\""));
        auto *diagonal = f->findChild<QCheckBox *>(QStringLiteral("cbDiagonal"));
        ASSERT_NE(diagonal, nullptr);
        EXPECT_TRUE(diagonal->isChecked());
        diagonal->setChecked(false);
        TypeInto("ACcbBrand", U("нет"));
        EXPECT_EQ(Text("mmNK"), U("Ноутбук, X15, Core i5, 512 Гбайт, 16 Гбайт"));
        auto *own = qobject_cast<QCheckBox *>(Field("ckbMy"));
        ASSERT_NE(own, nullptr);
        own->setChecked(true);
        TypeInto("edArtikul", U("X16"));
        EXPECT_EQ(Text("mmNK"), U("Ноутбук, X15, Core i5, 512 Гбайт, 16 Гбайт"));
    });
}

// The check as the user meets it: an empty brand stops with its message and becomes "Без
// товарного знака", an empty ФНН "ОТСУТСТВУЕТ"; a card that passes is added with its 34 columns
// and loads back.
TEST_F(GadgetsFormTest, CheckFillsWhatStandsForNone)
{
    Opened([&] {
        TypeLaptop();
        TypeInto("ACcbBrand", QString());
        Add();
        EXPECT_EQ(std::max(f->sgNK->RowCount(), 1), 1);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо указать товарный знак")});
        EXPECT_EQ(Text("ACcbBrand"), U("Без товарного знака"));
        dialogs->Clear();
        TypeInto("edFNN", QString());
        Add();
        EXPECT_EQ(dialogs->Texts(),
                  QStringList{U("Необходимо заполнить Федеральный номенклатурный номер предмета снабжения (ФНН)")});
        EXPECT_EQ(Text("edFNN"), U("ОТСУТСТВУЕТ"));
        dialogs->Clear();
        TypeInto("edCpuModel", QString());
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо заполнить модель процессора")});
    });
}

TEST_F(GadgetsFormTest, AddedRowLoadsBack)
{
    Opened([&] {
        TypeLaptop();
        SetControlText(Field("acGtinBox"), U("4600000000107"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->CardTableMode, U("TK"));
        EXPECT_EQ(f->sgNK->ColCount(), 34);
        const struct {
            int col;
            const char *text;
        } cells[] = {{0, "8471"},
                     {1, "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6\""},
                     {2, "Марка2"},
                     {3, "НОУТБУК"},
                     {4, "ЧЕРНЫЙ"},
                     {5, "X15"},
                     {6, "Модель"},
                     {7, "26.20.11.110"},
                     {8, "ОТСУТСТВУЕТ"},
                     {9, "ОТСУТСТВУЕТ"},
                     {10, "8471300000"},
                     {11, "Единица товара"},
                     {12, "Ноутбуки"},
                     {13, ""},
                     {14, "4600000000107"},
                     {15, "15.6"},
                     {16, "512"},
                     {17, "Гбайт"},
                     {18, "16"},
                     {19, "Гбайт"},
                     {20, "Intel"},
                     {21, "Core i5"}};
        for (const auto &c : cells)
            EXPECT_EQ(f->sgNK->Cells(c.col, 1), U(c.text)) << c.col;
        EXPECT_EQ(f->sgNK->Cells(33, 0), U("Статус в каталоге"));
        // The row clicked loads back, its units chosen exactly.
        f->sgNK->SetCells(17, 1, U("Тбайт"));
        TypeInto("edCpuModel", U("Другой"));
        f->sgNK->SetRow(1);
        f->sgNKClick();
        EXPECT_EQ(Text("edCpuModel"), U("Core i5"));
        EXPECT_EQ(Text("cbPzu"), U("Тбайт"));
        EXPECT_EQ(Text("accbColor"), U("ЧЕРНЫЙ"));
        EXPECT_EQ(Text("cbKategoriya"), U("Ноутбуки"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8471300000")));
    });
}

// "?" shows the reference with its 8 nodes; a code chooses the form's category and goes into the
// main window's code edits, a heading changes nothing; the form's code is left as it was.
TEST_F(GadgetsFormTest, ReferenceChoosesTheCategory)
{
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        // The category's first code stands in the form's code box, whatever code was chosen.
        const struct {
            const char *code;
            const char *category;
            const char *formCode;
        } cases[] = {{"8517180000", "Мобильные телефоны", "8517140000"},
                     {"8517110000", "Стационарные сотовые телефоны", "8517110000"},
                     {"8517130000", "Смартфоны", "8517130000"},
                     {"8471300000", "Ноутбуки", "8471300000"}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            Tgadgets_OpisanieFRM *seen = nullptr;
            int nodes = 0;
            bool openAfterHeading = false;
            QString caption;
            QTimer::singleShot(0, [&] {
                seen = qobject_cast<Tgadgets_OpisanieFRM *>(QApplication::activeModalWidget());
                if (!seen)
                    return;
                caption = seen->windowTitle();
                seen->TreeView1->expandAll();
                QTreeWidgetItemIterator it(seen->TreeView1);
                for (; *it; ++it)
                    ++nodes;
                auto dclick = [&](const QString &code) {
                    const QList<QTreeWidgetItem *> found =
                        seen->TreeView1->findItems(code + QLatin1Char(':'), Qt::MatchStartsWith | Qt::MatchRecursive);
                    if (found.size() != 1)
                        return;
                    seen->TreeView1->scrollToItem(found[0]);
                    const QRect rect = seen->TreeView1->visualItemRect(found[0]);
                    QTest::mouseClick(seen->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
                    QTest::mouseDClick(seen->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
                };
                dclick(U("85171"));
                openAfterHeading = seen->isVisible();
                dclick(QString::fromLatin1(c.code));
                if (seen->isVisible())
                    seen->close();
            });
            QTest::mouseClick(question, Qt::LeftButton);
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(caption, U("Описание кодов товарной номенклатуры"));
            EXPECT_EQ(nodes, 8);
            EXPECT_TRUE(openAfterHeading);
            EXPECT_EQ(Text("cbKategoriya"), U(c.category));
            ASSERT_NE(MainTnved(), nullptr);
            EXPECT_EQ(MainTnved()->text(), QString::fromLatin1(c.code));
            EXPECT_TRUE(MainTnved()->toolTip().contains(U("\r\n"))) << MainTnved()->toolTip().toStdString();
            EXPECT_TRUE(Text("edTNVED").startsWith(QString::fromLatin1(c.formCode))) << Text("edTNVED").toStdString();
        }
    });
}

// One card to moderation through the fake: its feed carries the laptop's properties and the
// bearer token; the catalogue's feed id comes back into the settings tab's field.
TEST_F(GadgetsFormTest, OneCardGoesToModeration)
{
    Opened([&] {
        TypeLaptop();
        SetControlText(Field("acGtinBox"), U("4600000000107"));
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
        const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(" | ").toStdString();
        const std::string body = feeds.first().body.toStdString();
        EXPECT_EQ(body.rfind(R"([{"gtin":"4600000000107","moderation":1,"tnved":"8471300000","brand":"Марка2",)"
                             R"("categories":[30463],)",
                             0),
                  0u)
            << body;
        EXPECT_NE(body.find(R"({"attr_id":21639,"attr_value":"512","attr_value_type":"Гбайт"})"), std::string::npos)
            << body;
        EXPECT_TRUE(dialogs->Texts().join(" | ").contains(U("успешно создана и отправлена на модерацию")))
            << dialogs->Texts().join(" | ").toStdString();
        EXPECT_FALSE(f->edFeed->text().isEmpty());
    });
}

} // namespace gadgets_form
