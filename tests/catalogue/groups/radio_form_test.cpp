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
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>

namespace radio_form {

namespace {

const QString kRadioFormCaption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");

class RadioFormTest : public GroupFormFixture<TNC_radio_frm>
{
protected:
    RadioFormTest() : GroupFormFixture(kRadioFormCaption, QStringLiteral("tok-radio-1"), "not the radio form") { }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void ChooseKind(int entry) { ChooseListEntry("cbTovarGtin", entry); }
    bool PeremenOpen() const { return Shown("gbPeremen") && f->PeremenOpen(); }
};

// "Карточки товаров" and the "Каталог" button open the radio form once its caption is chosen;
// the form offers the four kinds.
TEST_F(RadioFormTest, BothOpenersShowTheForm)
{
    ExpectOpenersShowKinds(U("   РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"),
                           {U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")}, U(" ИНН: ") + kInn);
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

// The table's feed through the fake: 501 cards are refused, 500 go; 250 units without a GTIN get
// 100, 100 and 50 new ones, five seconds apart, before the feed goes and its status is asked.
TEST_F(RadioFormTest, TableCheckCountsAndGeneratesMissingGtinsInBatches)
{
    Opened([&] {
        ChooseKind(2);
        TypeInto("edArtikul", U("A-1"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        const QStringList row = f->sgNK->Rows(1);
        auto rows = [&](int count, const QString &kind) {
            f->sgNK->SetRowCount(count + 1);
            for (int r = 1; r <= count; ++r) {
                f->sgNK->SetRows(r, row);
                f->sgNK->SetCells(11, r, kind);
            }
        };
        rows(501, U("Карточка ИМ"));
        dialogs->Clear();
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Количество карточек в одном пакете не может превышать 500\r\n"
                                                  "Разделите таблицу на части и попробуйте снова")});
        EXPECT_TRUE(catalogue.Requests(CatalogueFake::Call::Feed).isEmpty());

        rows(250, U("Единица товара"));
        dialogs->Clear();
        const QDateTime before = Now();
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        QList<int> asked;
        for (const FakeService::Request &r : catalogue.Requests(CatalogueFake::Call::NewGtins))
            asked << QUrlQuery(r.query).queryItemValue(QStringLiteral("quantity")).toInt();
        EXPECT_EQ(asked, (QList<int>{100, 100, 50}));
        EXPECT_TRUE(dialogs->Texts().value(0).startsWith(U("Не для всех товаров в таблице заполнен ГТИН\r\n"
                                                           "Сгенерировать новые для отсутствующих 250")))
            << dialogs->Texts().join(" | ").toStdString();
        EXPECT_FALSE(f->sgNK->Cells(14, 250).isEmpty());
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::Feed).size(), 1)
            << dialogs->Texts().join(" | ").toStdString();
        // Two pauses between the batches, then the wait before the status.
        EXPECT_EQ(before.msecsTo(Now()), 15000);

        rows(500, U("Карточка ИМ"));
        dialogs->Clear();
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(nlohmann::json::parse(feeds.last().body.toStdString()).size(), 500u);
    });
}

// The own-card list asks 1000 cards a page: totals of 1000, 1001 and 2000 take 1, 2 and 3 requests
// (the pages run to the total's thousands, each full).
TEST_F(RadioFormTest, OwnCardListPages)
{
    const CatalogueFake::ListedGood lamp{
        .gtin = QStringLiteral("4600000000107"), .name = U("Лампа"), .tnved = QStringLiteral("9405410012")};
    Opened([&] {
        for (const auto &[total, requests] : {std::pair{1000, 1}, std::pair{1001, 2}, std::pair{2000, 3}}) {
            SCOPED_TRACE(total);
            const int before = int(catalogue.Requests(CatalogueFake::Call::ProductList).size());
            catalogue.Script(CatalogueFake::Call::ProductList,
                             CatalogueFake::ProductListPage(total, CatalogueFake::FullListPage({lamp})));
            dialogs->Clear();
            f->sbGetAllClick();
            EXPECT_EQ(catalogue.Requests(CatalogueFake::Call::ProductList).size() - before, requests);
            EXPECT_EQ(f->CardTableMode, U("AL"));
            EXPECT_EQ(f->sgNK->Cells(1, 1), QStringLiteral("4600000000107"));
        }
        // A card of another group is not listed.
        catalogue.Script(CatalogueFake::Call::ProductList,
                         CatalogueFake::ProductListPage(1, {{.gtin = QStringLiteral("4600000000114"),
                                                             .name = U("Ноутбук"),
                                                             .tnved = QStringLiteral("8471300000")}}));
        dialogs->Clear();
        f->sbGetAllClick();
        EXPECT_TRUE(dialogs->Texts().join(" | ").contains(U("У Вас нет карточек в статусе: ")))
            << dialogs->Texts().join(" | ").toStdString();
    });
}

// One own card read by a double click on its listed row: a 429 tells the limit with the wait its
// "retry-after" gives among other headers, and without one the limit alone; "{}" is no card.
TEST_F(RadioFormTest, OneCardRefusals)
{
    const CatalogueFake::ListedGood lamp{
        .gtin = QStringLiteral("4600000000107"), .name = U("Лампа"), .tnved = QStringLiteral("9405410012")};
    auto limited = [](const QList<QPair<QString, QString>> &headers) {
        FakeService::Reply r;
        r.status = 429;
        r.body = "{}";
        r.headers = headers;
        return r;
    };
    const QString limit = U("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1");
    Opened([&] {
        catalogue.Script(CatalogueFake::Call::ProductList, CatalogueFake::ProductListPage(1, {lamp}));
        f->sbGetAllClick();
        ASSERT_EQ(f->CardTableMode, U("AL"));
        const struct {
            const char *name;
            FakeService::Reply reply;
            QString text;
        } cases[] = {
            {"429 with its wait among other headers",
             limited({{QStringLiteral("X-Request-Id"), QStringLiteral("7")},
                      {QStringLiteral("retry-after"), QStringLiteral("30")},
                      {QStringLiteral("X-Other"), QStringLiteral("1")}}),
             limit + U("\r\nСледующую карточку получится создать через 30 сек.")},
            {"429 without a wait", limited({}), QString()},
            {"no card", FakeService::Reply{.body = "{}"},
             U("GTIN 4600000000107 не найден в системе. Попробуйте повторить запрос позже")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            catalogue.ScriptOnce(CatalogueFake::Call::OwnCard, c.reply);
            dialogs->Clear();
            f->sgNK->SetRow(1);
            f->sgNKDblClick();
            ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(" | ").toStdString();
            if (c.text.isEmpty())
                EXPECT_TRUE(dialogs->Texts().first().startsWith(limit)) << dialogs->Texts().first().toStdString();
            else
                EXPECT_EQ(dialogs->Texts().first(), c.text);
            EXPECT_TRUE(Text("edGoodId").isEmpty());
        }
    });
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

} // namespace

} // namespace radio_form

namespace radio_form {

namespace {

// A stored start date that names no real day.
class RadioBadDateTest : public RadioFormTest
{
protected:
    RadioBadDateTest() { extraSettings += QStringLiteral("[%1]\ndateStartGS=31.02.2024\nCountNK=40\n").arg(kInn); }
};

// The settings as a table: no INN, a missing date, a date that doesn't read; each at activation
// and on the settings button.
TEST_F(RadioFormTest, SettingsWithoutAnInn)
{
    m->INN_CZ->setText(QString());
    Opened([&] {
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2026, 1, 1));
        EXPECT_EQ(f->dtpStopGS->date(), Today());
        EXPECT_TRUE(f->edApiKey->isHidden());
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1));
    });
}

TEST_F(RadioBadDateTest, AStoredDateThatDoesNotReadFallsBack)
{
    Opened([&] {
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2026, 1, 1));
        // Read on the settings tab with the tab's own default, rather than stopping there.
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1));
        EXPECT_EQ(f->dtpStopGS->date(), Today());
    });
}

// An own card read into the editor: its group, its category's lists with the card's own code over
// the category's first, its kind, OKPD2 code and characteristic with its unit.
TEST_F(RadioFormTest, OwnCardFillsTheEditorByItsCategory)
{
    using CatalogueFake::Attr;
    const QString gtin = QStringLiteral("4600000000107");
    CatalogueFake::Card card =
        CatalogueFake::CardOf(gtin, U("Модуль светодиодный линейный"),
                              {Attr{.value = QStringLiteral("8539511099"), .id = 13933},
                               Attr{.value = U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"), .id = 12},
                               Attr{.value = QStringLiteral("26.11.22.223"), .id = 3961},
                               Attr{.value = QStringLiteral("M-7"), .valueType = U("Модель"), .id = 13914},
                               Attr{.value = U("ДЛИНА"), .id = 24003},
                               Attr{.value = QStringLiteral("10"), .valueType = U("м"), .id = 24004}});
    card.categories = {U("Модули светодиодные (LED)")};
    catalogue.SetCards(false, {card});
    const CatalogueFake::ListedGood listed{.gtin = gtin, .name = U("Модуль"), .tnved = QStringLiteral("8539511099")};
    Opened([&] {
        catalogue.Script(CatalogueFake::Call::ProductList, CatalogueFake::ProductListPage(1, {listed}));
        f->sbGetAllClick();
        ASSERT_EQ(f->CardTableMode, U("AL"));
        dialogs->Clear();
        f->sgNK->SetRow(1);
        f->sgNKDblClick();
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("8539: ")));
        EXPECT_EQ(Text("cbKategoriya"), U("Модули светодиодные (LED)"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8539511099: "))) << Text("edTNVED").toStdString();
        EXPECT_EQ(Entries("edTNVED").size(), 38);
        EXPECT_TRUE(Text("acOKPD").startsWith(U("26.11.22.223 "))) << Text("acOKPD").toStdString();
        EXPECT_EQ(Text("ACcbVid"), U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"));
        EXPECT_EQ(Text("edArtikul"), QStringLiteral("M-7"));
        EXPECT_EQ(Text("cbArtikul"), U("Модель"));
        EXPECT_EQ(Text("cbVidPX"), U("ДЛИНА"));
        EXPECT_EQ(Text("edMinPX"), QStringLiteral("10"));
        EXPECT_EQ(Text("cbMinPX"), U("м"));
        EXPECT_EQ(Text("mmNK"), U("Модуль светодиодный линейный"));
        EXPECT_FALSE(Field("acGtinBox")->isEnabled());
    });
}

// The search button takes a GTIN or an EAN-13 (13 or 14 characters) and reads its public card into
// an emptied editor: what the card does not name is not kept from the card before.
TEST_F(RadioFormTest, SearchReadsThePublicCardIntoAnEmptiedEditor)
{
    using CatalogueFake::Attr;
    CatalogueFake::Card card = CatalogueFake::CardOf(QStringLiteral("4600000000107"), U("Модуль светодиодный линейный"),
                                                     {Attr{.value = QStringLiteral("8539511099"), .id = 13933},
                                                      Attr{.value = U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"), .id = 12},
                                                      Attr{.value = QStringLiteral("26.11.22.223"), .id = 3961}});
    card.categories = {U("Модули светодиодные (LED)")};
    catalogue.SetCards(true, {card});
    Opened([&] {
        auto *search = qobject_cast<QPushButton *>(Field("sbSearchGTIN"));
        ASSERT_NE(search, nullptr);
        SetControlText(Field("acGtinBox"), QStringLiteral("460000000010"));
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Введите ГТИН или EAN-13 для заполнения реквизитов")});
        EXPECT_TRUE(catalogue.Requests(CatalogueFake::Call::PublicCard).isEmpty());
        dialogs->Clear();
        TypeInto("edArtikul", QStringLiteral("OLD-1"));
        SetControlText(Field("acGtinBox"), QStringLiteral("4600000000107"));
        QTest::mouseClick(search, Qt::LeftButton);
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::PublicCard).size(), 1)
            << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(Text("cbKategoriya"), U("Модули светодиодные (LED)"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8539511099"))) << Text("edTNVED").toStdString();
        EXPECT_EQ(Text("mmNK"), U("Модуль светодиодный линейный"));
        EXPECT_EQ(Text("edArtikul"), QString());
        EXPECT_FALSE(Field("acGtinBox")->isEnabled());
    });
}

// A new card like a published one is a marketplace card without a GTIN, captioned as new.
TEST_F(RadioFormTest, NewCardLikeAPublishedOne)
{
    using CatalogueFake::Attr;
    const QString gtin = QStringLiteral("4600000000107");
    CatalogueFake::Card card = CatalogueFake::CardOf(
        gtin, U("Фонарь"),
        {Attr{.value = QStringLiteral("8513100000"), .id = 13933}, Attr{.value = U("ФОНАРЬ"), .id = 12}});
    card.categories = {U("Фонари")};
    catalogue.SetCards(true, {card});
    Opened([&] {
        ASSERT_TRUE(f->NewTechKart(gtin)) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(Text("cbTovarGtin"), U("Карточка ИМ"));
        EXPECT_TRUE(Text("acGtinBox").isEmpty());
        EXPECT_FALSE(Field("acGtinBox")->isEnabled());
        auto *frame = qobject_cast<QGroupBox *>(Field("gbGtin"));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), U("Техническая карточка (новая)"));
        EXPECT_EQ(Text("cbKategoriya"), U("Фонари"));
    });
}

// A card read from the catalogue (its GTIN box disabled) asks before it is changed; Cancel turns
// the editor into a new card without a GTIN and adds nothing.
TEST_F(RadioFormTest, ExistingCardQuestionCancelled)
{
    Opened([&] {
        TypeInto("edArtikul", U("A-1"));
        QWidget *gtin = Field("acGtinBox");
        ASSERT_NE(gtin, nullptr);
        SetControlText(gtin, QStringLiteral("4600000000107"));
        gtin->setEnabled(false);
        dialogs->Clear();
        dialogs->QueueAnswer(mrCancel);
        Add();
        EXPECT_LE(f->sgNK->RowCount(), 1);
        EXPECT_EQ(dialogs->Texts(),
                  QStringList{U("Вы действительно хотите внести изменения в существующую карточку?")});
        EXPECT_TRUE(gtin->isEnabled());
        EXPECT_TRUE(Text("acGtinBox").isEmpty());
    });
}

// The service life takes "1,5" as "1.5" and refuses a second point and letters.
TEST_F(RadioFormTest, ServiceLifeTakesOnePoint)
{
    Opened([&] {
        auto *life = qobject_cast<QLineEdit *>(Field("edSrokSlug"));
        ASSERT_NE(life, nullptr);
        for (const char *typed : {"1", ",", "5", ".", "x", "2"})
            QTest::keyClicks(life, U(typed));
        EXPECT_EQ(life->text(), QStringLiteral("1.52"));
    });
}

} // namespace

} // namespace radio_form
