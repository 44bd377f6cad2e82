// The tyres card form as the user meets it: opened from the main window, its editor's
// defaults and lists, the name it builds as the user types, the cards it adds and loads back.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/tires_form.h"
#include "catalogue/groups/tires/tires_reference.h"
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

#include <algorithm>
#include <functional>

namespace tires_form {

namespace {

const QString kTiresFormCaption = QStringLiteral("ШИНЫ И ПОКРЫШКИ");

class TiresFormTest : public GroupFormFixture<TNC_tires_frm>
{
protected:
    TiresFormTest() : GroupFormFixture(kTiresFormCaption, QStringLiteral("tok-tires-1"), "not the tyres form") { }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    // The card kind chosen as the user chooses it.
    void ChooseKind(int entry)
    {
        Box("cbTovarGtin")->setCurrentIndex(entry);
        emit Box("cbTovarGtin")->activated(entry);
    }
};

// "Карточки товаров" and the "Каталог" button open the tyres form once its caption is chosen;
// the form offers a unit and a technical card only.
TEST_F(TiresFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kTiresFormCaption);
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
        ASSERT_NE(qobject_cast<TNC_tires_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   ШИНЫ И ПОКРЫШКИ"));
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Техническая карточка")}));
    }
}

// A new form: the defaults of every field, the lists offered, the group fixed to 4011.
TEST_F(TiresFormTest, DefaultsAndLists)
{
    Opened([&] {
        const struct {
            const char *field, *text;
        } defaults[] = {{"cbTovarGtin", "Единица товара"},
                        {"ACcbBrand", "Без товарного знака"},
                        {"cbArtikul", "Модель"},
                        {"acbArtikul", ""},
                        {"acCbSizeType", "мм"},
                        {"edProfil", "195"},
                        {"acbPercent", "65"},
                        {"ACcbDiam", "15"},
                        {"ACcbVid", "РАДИАЛЬНЫЙ (R)"},
                        {"sbSposobG", "БЕСКАМЕРНЫЕ"},
                        {"cbSezon", "ЛЕТНИЕ ШИНЫ"},
                        {"acbSpeed", "T: (190 КМ/Ч)"},
                        {"acbIndex", "95: (690 кг)"},
                        {"cbKategoria", ""}};
        for (const auto &d : defaults)
            EXPECT_EQ(Text(d.field).toUpper(), U(d.text).toUpper()) << d.field;
        EXPECT_TRUE(Text("edTNVED").startsWith(U("4011100003")));
        EXPECT_EQ(Entries("edTNVED").size(), 8);
        EXPECT_EQ(Entries("acbIndex").size(), 281);
        EXPECT_EQ(Entries("acbSpeed").size(), 47);
        EXPECT_EQ(Entries("ACcbBrand").size(), 88);
        EXPECT_EQ(Entries("acbPercent").size(), 24);
        EXPECT_EQ(Entries("acbArtikul"),
                  (QStringList{U("NordMaster EVO"), U("Comfort A5"), U("Deep Digger"), U("Deep Digger M/T"),
                               U("Grip 20"), U("Trace"), U("Trail"), U("И-520 Пилигрим"), U("Кама-219")}));
        EXPECT_EQ(Entries("cbKategoria").size(), 10);
        EXPECT_EQ(Entries("cbTnved_G"), QStringList{U("4011: Шины и покрышки пневматические резиновые новые")});
        EXPECT_FALSE(Shown("pGrupp"));
    });
}

// A model or a brand goes into the card as typed, also when it begins an entry of its box or
// differs from one only in case; an entry chosen goes in whole.
TEST_F(TiresFormTest, ModelAndBrandTakenAsTypedOrChosen)
{
    const struct {
        const char *name;
        const char *box;
        const char *typed;  // typed key by key, or
        const char *chosen; // the entry that begins so, chosen
        int column;
        const char *written;
    } cases[] = {
        {"a model in no list", "acbArtikul", "Hakka Green 3", nullptr, 4, "Hakka Green 3"},
        {"a model that begins two entries", "acbArtikul", "Deep", nullptr, 4, "Deep"},
        {"a model in another case", "acbArtikul", "nordmaster evo", nullptr, 4, "nordmaster evo"},
        {"a model chosen", "acbArtikul", nullptr, "Deep Digger M", 4, "Deep Digger M/T"},
        {"a model of Cyrillic letters chosen", "acbArtikul", nullptr, "Кама", 4, "Кама-219"},
        {"a brand that begins an entry", "ACcbBrand", "Nokian", nullptr, 2, "Nokian"},
    };
    Opened([&] {
        ChooseKind(1);
        TypeInto("acbArtikul", U("Nordman 7"));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            if (c.typed)
                TypeInto(c.box, U(c.typed));
            else
                ChooseBeginning(c.box, U(c.chosen));
            Add();
            const int row = f->sgNK->RowCount() - 1;
            ASSERT_GE(row, 1) << dialogs->Texts().join(" | ").toStdString();
            EXPECT_EQ(f->sgNK->Cells(c.column, row), U(c.written));
        }
    });
}

// A technical card added from the editor as typed: the load index and the speed cut at their
// colon, an index typed without one as typed; the row clicked loads back, an index of 9 showing
// its entry "9: (58 кг)".
TEST_F(TiresFormTest, AddedRowLoadsBack)
{
    Opened([&] {
        ChooseKind(1);
        TypeInto("acbArtikul", U("Nordman 7"));
        TypeInto("ACcbBrand", U("Nokian Tyres"));
        ChooseBeginning("acbSpeed", U("ZR:"));
        TypeInto("acbIndex", U("88"));
        ChooseBeginning("cbKategoria", U("Для мотоциклов"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->CardTableMode, U("TK"));
        const struct {
            int col;
            const char *text;
        } cells[] = {{0, "4011"},
                     {2, "Nokian Tyres"},
                     {3, "Модель"},
                     {4, "Nordman 7"},
                     {5, "мм"},
                     {6, "195"},
                     {7, "65"},
                     {8, "РАДИАЛЬНЫЙ (R)"},
                     {9, "15"},
                     {10, "88"},
                     {11, "ZR"},
                     {12, "ЛЕТНИЕ ШИНЫ"},
                     {13, "БЕСКАМЕРНЫЕ"},
                     {14, "4011100003"},
                     {15, ""},
                     {16, "Техническая карточка"},
                     {17, ""},
                     {18, "Для мотоциклов"}};
        for (const auto &c : cells)
            EXPECT_EQ(f->sgNK->Cells(c.col, 1), U(c.text)) << c.col;
        // A stored 9 finds its entry; a stored T finds its speed.
        f->sgNK->SetCells(10, 1, U("9"));
        f->sgNK->SetCells(11, 1, U("T"));
        TypeInto("acbArtikul", U("Другая"));
        f->sgNK->SetRow(1);
        f->sgNKClick();
        EXPECT_EQ(Text("acbArtikul"), U("Nordman 7"));
        EXPECT_EQ(Text("acbIndex"), U("9: (58 кг)"));
        EXPECT_EQ(Text("acbSpeed").toUpper(), U("T: (190 КМ/Ч)"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
        EXPECT_EQ(Text("cbKategoria"), U("Для мотоциклов"));
        // A value no entry begins with stays as read.
        f->sgNK->SetCells(10, 1, U("300"));
        f->sgNKClick();
        EXPECT_EQ(Text("acbIndex"), U("300"));
    });
}

// An index outside 0 to 279 is refused with its message and adds nothing.
TEST_F(TiresFormTest, LoadIndexOutsideItsRangeRefused)
{
    Opened([&] {
        ChooseKind(1);
        TypeInto("acbArtikul", U("Nordman 7"));
        for (const char *index : {"280", "-1", "abc"}) {
            SCOPED_TRACE(index);
            dialogs->Clear();
            TypeInto("acbIndex", U(index));
            Add();
            EXPECT_EQ(std::max(f->sgNK->RowCount(), 1), 1);
            EXPECT_EQ(dialogs->Texts(), QStringList{U("Индекс нагрузки на шину должен быть числом от 0 до 279")});
        }
    });
}

// "?" shows the tyres' reference with its 15 nodes; a double click on a code of ten digits puts
// it into the code box and closes the window, a heading changes nothing.
TEST_F(TiresFormTest, ReferenceHandsItsCodeToTheEditor)
{
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        Ttires_OpisanieFRM *seen = nullptr;
        int nodes = 0;
        bool openAfterHeading = false;
        QString caption;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<Ttires_OpisanieFRM *>(QApplication::activeModalWidget());
            if (!seen)
                return;
            caption = seen->windowTitle();
            QTreeWidgetItemIterator it(seen->TreeView1);
            for (; *it; ++it)
                ++nodes;
            auto dclick = [&](const char *code) {
                const QList<QTreeWidgetItem *> found = seen->TreeView1->findItems(
                    QString::fromLatin1(code) + QLatin1Char(':'), Qt::MatchStartsWith | Qt::MatchRecursive);
                if (found.size() != 1)
                    return;
                seen->TreeView1->scrollToItem(found[0]);
                const QRect rect = seen->TreeView1->visualItemRect(found[0]);
                QTest::mouseClick(seen->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(seen->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
            };
            dclick("401120");
            openAfterHeading = seen->isVisible();
            dclick("4011800000");
            if (seen->isVisible())
                seen->close();
        });
        QTest::mouseClick(question, Qt::LeftButton);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(caption, U("Описание кодов товарной номенклатуры"));
        EXPECT_EQ(nodes, 15);
        EXPECT_TRUE(openAfterHeading);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("4011800000"))) << Text("edTNVED").toStdString();
    });
}

// The name as the user types: the defaults with an empty model, a brand "нет", a construction
// not classified, the speed "ZR", and the letters as written once "Все буквы заглавные " is off.
TEST_F(TiresFormTest, NameFollowsTheEditor)
{
    Opened([&] {
        TypeInto("acbArtikul", QString());
        EXPECT_EQ(Text("mmNK"), U("АВТОШИНА 195/65R15  95T"));
        TypeInto("ACcbBrand", U("нет"));
        TypeInto("acbArtikul", U("Nordman 7"));
        EXPECT_EQ(Text("mmNK"), U("АВТОШИНА 195/65R15 NORDMAN 7 95T"));
        ChooseBeginning("ACcbVid", U("НЕ КЛАССИФИЦИРОВАНО"));
        EXPECT_EQ(Text("mmNK"), U("АВТОШИНА 195/65 15 NORDMAN 7 95T"));
        ChooseBeginning("acbSpeed", U("ZR:"));
        TypeInto("ACcbBrand", U("Nokian Tyres"));
        EXPECT_EQ(Text("mmNK"), U("АВТОШИНА NOKIAN TYRES 195/65 15 NORDMAN 7 95ZR"));
        auto *upper = f->findChild<QCheckBox *>(QStringLiteral("cbVReg"));
        ASSERT_NE(upper, nullptr);
        EXPECT_TRUE(upper->isChecked());
        upper->setChecked(false);
        // The box alone rebuilds nothing; the next change does.
        EXPECT_EQ(Text("mmNK"), U("АВТОШИНА NOKIAN TYRES 195/65 15 NORDMAN 7 95ZR"));
        TypeInto("acbArtikul", U("Nordman 8"));
        EXPECT_EQ(Text("mmNK"), U("Автошина Nokian Tyres 195/65 15 Nordman 8 95ZR"));
    });
}

// "Отправить все на модерацию": a kit row is refused with its row named and the group column
// left as it stood; without it the table goes as one feed whose item carries the ten-digit
// code's group, the cut load index and speed, and the catalogue's words come back.
TEST_F(TiresFormTest, TableGoesToModerationWithoutKitRows)
{
    Opened([&] {
        ChooseKind(1);
        TypeInto("acbArtikul", U("Nordman 7"));
        TypeInto("ACcbBrand", U("Nokian Tyres"));
        Add();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        f->sgNK->SetCells(16, 2, U("Комплект"));
        f->sgNK->SetCells(0, 1, U("40"));
        const QString title = f->sgNK->Cells(0, 0);
        dialogs->Clear();
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        EXPECT_TRUE(catalogue.Requests(CatalogueFake::Call::Feed).isEmpty());
        ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_TRUE(dialogs->Texts().first().contains(U("строки: 2)"))) << dialogs->Texts().first().toStdString();
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("40"));
        EXPECT_EQ(f->sgNK->Cells(0, 0), title);

        f->sgNK->SetCells(16, 2, U("Техническая карточка"));
        dialogs->Clear();
        dialogs->QueueAnswer(mrOk);
        dialogs->QueueAnswer(mrYes);
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(" | ").toStdString();
        const std::string body = feeds.first().body.toStdString();
        EXPECT_EQ(body.rfind(R"([{"is_tech_gtin":1,"moderation":1,"tnved":"4011","brand":"Nokian Tyres",)", 0), 0u)
            << body;
        EXPECT_NE(body.find(R"({"attr_id":14216,"attr_value":"95"},{"attr_id":14204,"attr_value":"T"})"),
                  std::string::npos)
            << body;
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("4011"));
        EXPECT_TRUE(dialogs->Texts().join(" | ").contains(U("успешно отправлены на модерацию")))
            << dialogs->Texts().join(" | ").toStdString();
    });
}

} // namespace

} // namespace tires_form
