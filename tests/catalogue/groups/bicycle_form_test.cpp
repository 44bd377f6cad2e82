// The bicycle card form as the user meets it: opened from the main window, the TN VED group
// deciding the panels, the codes, the categories, the kinds and whether a set can be made; a
// card typed and added; a leftovers card read from the catalogue.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/bicycle/bicycle_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/modal_after_request.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "platform/clock.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <functional>

namespace bicycle_form {

namespace {

const QString kBicycleCaption = QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ");

class BicycleFormTest : public GroupFormFixture<TNC_bicycle_frm>
{
protected:
    BicycleFormTest() : GroupFormFixture(kBicycleCaption, QStringLiteral("tok-bicycle-1"), "not the bicycle form") { }
    void ChooseGroupOf(const char *group)
    {
        ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QString::fromLatin1(group))) << group;
    }
    // A technical card of the group typed whole (no GTIN to ask for).
    void TypeTechnicalCard(const char *group)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseGroupOf(group));
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Техническая карточка"), Qt::MatchExactly));
        ASSERT_TRUE(ChooseEntry(Box("edTNVED"), QString::fromLatin1(group)));
        TypeInto("ACcbVid", f->KindList.value(0));
        TypeInto("ACcbBrand", U("Stels"));
        TypeInto("edRama", QStringLiteral("20"));
        TypeInto("edMassa", QStringLiteral("12"));
        TypeInto("edArtikul", QStringLiteral("A-1"));
        TypeInto("edObod", QStringLiteral("26"));
        TypeInto("edProfil", QStringLiteral("2.1"));
    }
    void Add()
    {
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    }
};

// "Карточки товаров" and the "Каталог" button open the form once the group is chosen.
TEST_F(BicycleFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kBicycleCaption);
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    const struct {
        const char *name;
        std::function<void()> open;
    } openers[] = {{"menu item", [this] { m->nNK->trigger(); }},
                   {"tool-bar button", [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }}};
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        QString title;
        CardForm *form = WithForm([&](CardForm *shown) { title = shown->windowTitle(); }, o.open);
        ASSERT_NE(qobject_cast<TNC_bicycle_frm *>(form), nullptr);
        EXPECT_EQ(title, U("Описание товаров (Национальный каталог)"));
    }
}

// The group decides the panels, the codes, the categories, the kinds and the set kind.
TEST_F(BicycleFormTest, GroupDecidesPanelsListsAndKinds)
{
    Opened([&] {
        // A new form stands on the bicycles without a motor.
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("8712: ")));
        const struct {
            const char *group;
            bool engine, parts;
            int codes, categories;
            const char *kind;
            bool set;
        } cases[] = {
            {"8714", false, false, 4, 4, "РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА", false},
            {"9503", false, true, 1, 1, "ВЕЛОСИПЕД BMX", true},
            {"8711", true, true, 10, 3, "ВЕЛОСИПЕД С ДВИГАТЕЛЕМ ВНУТРЕННЕГО СГОРАНИЯ", false},
            {"8712", false, true, 2, 21, "ВЕЛОСИПЕД BMX", false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.group);
            ASSERT_NO_FATAL_FAILURE(ChooseGroupOf(c.group));
            EXPECT_EQ(Shown("pDvig"), c.engine);
            for (const char *panel : {"pTormoz", "pVilka", "pAmort", "pModArtSos"})
                EXPECT_EQ(Shown(panel), c.parts) << panel;
            EXPECT_EQ(Entries("edTNVED").size(), c.codes);
            EXPECT_EQ(Entries("cbKategoriya").size(), c.categories);
            // The kind box offers the form's kind list on its drop-down.
            EXPECT_EQ(f->KindList.value(0), U(c.kind));
            EXPECT_EQ(Entries("cbTovarGtin").contains(U("Набор")), c.set);
        }
        // The kinds stay those of the group's first category whatever category is chosen.
        ASSERT_TRUE(ChooseEntry(Box("cbKategoriya"), U("Велосипеды для инвалидов"), Qt::MatchExactly));
        EXPECT_EQ(f->KindList.value(0), U("ВЕЛОСИПЕД BMX"));
    });
}

// A frame added to the table writes none of the bicycle's parts, though the editor holds them.
TEST_F(BicycleFormTest, FrameLeavesThePartsColumnsEmpty)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard("8714"));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("8714"));
        EXPECT_EQ(f->sgNK->Cells(5, 1), U("РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА"));
        EXPECT_EQ(f->sgNK->Cells(7, 1), QStringLiteral("20"));
        EXPECT_EQ(f->sgNK->Cells(22, 1), QStringLiteral("12"));
        EXPECT_EQ(f->sgNK->Cells(23, 1), QStringLiteral("8714911001"));
        EXPECT_EQ(f->sgNK->Cells(24, 1), U("Техническая карточка"));
        for (int col : {3, 4, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 39})
            EXPECT_EQ(f->sgNK->Cells(col, 1), QString()) << col;
    });
}

// A motor bicycle without its power is refused; with it, its engine goes into the row.
TEST_F(BicycleFormTest, MotorBicycleNeedsItsPower)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard("8711"));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList({U("Необходимо указать мощность двигателя")}));
        EXPECT_EQ(f->sgNK->RowCount() > 1 ? f->sgNK->Cells(0, 1) : QString(), QString());
        TypeInto("edPover", QStringLiteral("250"));
        ASSERT_TRUE(ChooseEntry(Box("cbPoverEi"), U("Вт"), Qt::MatchExactly));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(19, 1), U("БЕНЗИНОВЫЙ"));
        EXPECT_EQ(f->sgNK->Cells(20, 1), QStringLiteral("250"));
        EXPECT_EQ(f->sgNK->Cells(21, 1), U("Вт"));
        EXPECT_EQ(f->sgNK->Cells(4, 1), QStringLiteral("A-1"));
    });
}

// A technical card whose group is written as two digits is a leftovers card: the dialog
// "Упрощенное описание для остатков" shows its group, kind, brand and model, and the load ends
// there. A card with its full code loads into the editor as usual.
TEST_F(BicycleFormTest, LeftoversCardOpensItsDialog)
{
    using namespace CatalogueFake;
    const struct {
        const char *group, *kind;
        bool toys;
        const char *shownKind;
    } cases[] = {
        {"95", "Велосипед трехколесный", true, "ВЕЛОСИПЕД ТРЕХКОЛЕСНЫЙ"},
        {"87", "Велосипед двухколесный", false, "ВЕЛОСИПЕД ДВУХКОЛЕСНЫЙ"},
        {"87", "Рама", false, "ВЕЛОСИПЕДНАЯ РАМА"},
    };
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.kind);
            Card leftovers =
                CardOf(QStringLiteral("04600000000107"), U("Остатки"),
                       {Attr{U("Группа"), QString::fromLatin1(c.group), QString(), 3959},
                        Attr{U("Вид"), U(c.kind), QString(), 12}, Attr{U("Бренд"), U("Stels"), QString(), 2504},
                        Attr{U("Модель"), U("Pilot 310"), QString(), 13914}});
            leftovers.isTechGtin = true;
            leftovers.goodId = QStringLiteral("555");
            catalogue.SetCards(false, {leftovers});
            bool toys = false, loaded = false;
            QString kind, brand, model, title;
            const TVeloForm *seen = WithModalAfterRequest<TVeloForm>(
                [&] { loaded = f->GetOneTovarGS1(QStringLiteral("04600000000107"), 1); },
                [&](TVeloForm *velo) {
                    title = velo->windowTitle();
                    toys = velo->rbToyVelo->isChecked();
                    kind = velo->cbVidOst->currentText();
                    brand = velo->edBrandOst->currentText();
                    model = velo->edModelOst->text();
                    QTest::mouseClick(velo->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
                });
            ASSERT_NE(seen, nullptr);
            EXPECT_TRUE(loaded);
            EXPECT_EQ(title, U("Упрощенное описание для остатков"));
            EXPECT_EQ(toys, c.toys);
            EXPECT_EQ(kind, U(c.shownKind));
            EXPECT_EQ(brand, U("Stels"));
            EXPECT_EQ(model, U("Pilot 310"));
            EXPECT_EQ(Text("edArtikul"), U("Pilot 310"));
            EXPECT_EQ(Text("cbArtikul"), U("Модель / Артикул"));
            EXPECT_EQ(Text("edGoodId"), QStringLiteral("555"));
            EXPECT_FALSE(Field("acGtinBox")->isEnabled());
        }
        // A card of a full code: no dialog, the editor takes it.
        Card whole = CardOf(QStringLiteral("04600000000114"), U("Велосипед"),
                            {Attr{U("Группа"), QStringLiteral("8712"), QString(), 3959},
                             Attr{U("Код ТН ВЭД"), QStringLiteral("8712003000"), QString(), 13933}});
        whole.isTechGtin = true;
        catalogue.SetCards(false, {whole});
        bool loaded = false;
        const TVeloForm *dialog = WithModalAfterRequest<TVeloForm>(
            [&] { loaded = f->GetOneTovarGS1(QStringLiteral("04600000000114"), 1); }, [](TVeloForm *) {});
        EXPECT_TRUE(loaded);
        EXPECT_EQ(dialog, nullptr);
        EXPECT_EQ(Text("mmNK"), U("Велосипед"));
        EXPECT_TRUE(Text("edTNVED").startsWith(QStringLiteral("8712003000")));
    });
}

// One card goes with the token, then its feed's status is asked three seconds later.
TEST_F(BicycleFormTest, OneCardWaitsThreeSecondsBeforeItsStatus)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard("8712"));
        dialogs->Clear();
        const QDateTime before = Now();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
        EXPECT_EQ(before.msecsTo(Now()), 3000);
        const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 1);
        EXPECT_EQ(feeds.first().headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-bicycle-1"));
        EXPECT_TRUE(feeds.first().body.startsWith(R"([{"is_tech_gtin":1,"moderation":1,"tnved":"8712003000")"))
            << feeds.first().body.toStdString();
        EXPECT_EQ(catalogue.Requests(CatalogueFake::Call::FeedStatus).size(), 1);
    });
}

// A set of toy bicycles sent alone: its head names no category, though the group's one stands
// chosen; a unit card of the same editor names it.
TEST_F(BicycleFormTest, OneSetGoesWithoutItsCategory)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(ChooseGroupOf("9503"));
        ASSERT_EQ(Entries("cbKategoriya").size(), 1);
        ASSERT_FALSE(Text("cbKategoriya").isEmpty());
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Набор"), Qt::MatchExactly));
        TypeInto("acGtinBox", QStringLiteral("4600000000503"));
        TypeInto("ACcbBrand", U("Stels"));
        SetControlText(Field("mmNK"), U("Набор велосипедов \"Малыш\""));
        f->sgNabor->SetCells(0, 1, QStringLiteral("4600000000107"));
        f->sgNabor->SetCells(1, 1, QStringLiteral("2"));
        dialogs->Clear();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
    });
    const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
    ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
    const auto set = nlohmann::ordered_json::parse(feeds.first().body.toStdString()).at(0);
    QStringList head;
    for (const auto &[member, value] : set.items())
        head << QString::fromStdString(member);
    EXPECT_EQ(head,
              (QStringList{"is_set", "gtin", "moderation", "tnved", "brand", "good_name", "set_gtins", "good_attrs"}))
        << set.dump();
    EXPECT_EQ(set.at("set_gtins").dump(), R"([{"quantity":2,"gtin":"4600000000107"}])");
}

} // namespace

} // namespace bicycle_form
