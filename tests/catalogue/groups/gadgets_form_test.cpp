// The laptops-and-smartphones card form as the user meets it: opened from the main window, its
// category choosing the lists and the properties, the name it builds as the user types, the check
// as it stops, the cards it adds and loads back, and its reference choosing the category.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/gadgets/gadgets_form.h"
#include "catalogue/groups/gadgets/gadgets_reference.h"
#include "catalogue/groups/group_form_fixture.h"
#include "platform/clock.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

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

// "Карточки товаров" and the "Каталог" button open the gadgets form once its caption is chosen;
// the form offers the unit, the set and the two marketplace cards.
TEST_F(GadgetsFormTest, BothOpenersShowTheForm)
{
    ExpectOpenersShowKinds(U("   НОУТБУКИ И СМАРТФОНЫ"),
                           {U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")});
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
        ChooseListEntry("cbTovarGtin", 1);
        EXPECT_FALSE(Shown("pProperty"));
        EXPECT_FALSE(Shown("pArtikul"));
        ChooseListEntry("cbTovarGtin", 0);
        EXPECT_TRUE(Shown("pProperty"));
        EXPECT_TRUE(Shown("pArtikul"));
        ChooseCategory("Стационарные сотовые телефоны");
        ChooseListEntry("cbTovarGtin", 0);
        EXPECT_FALSE(Shown("pProperty"));
        // The marketplace cards have no GTIN.
        ChooseListEntry("cbTovarGtin", 2);
        EXPECT_FALSE(Shown("acGtinBox"));
        ChooseListEntry("cbTovarGtin", 3);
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

// The search button takes an EAN-13 only; the public card of one fills the emptied editor: its
// category's lists, its code, the colour, the processor, the memories with their units and the
// screen, the card in the catalogue marked by a disabled GTIN box.
TEST_F(GadgetsFormTest, SearchReadsThePublicCardOfAnEan13)
{
    using CatalogueFake::Attr;
    CatalogueFake::Card card = CatalogueFake::CardOf(
        U("4600000000107"), U("Смартфон Марка3"),
        {Attr{.value = U("8517130000"), .id = 13933}, Attr{.value = U("СМАРТФОН"), .id = 12},
         Attr{.value = U("БЕЛЫЙ"), .id = 36}, Attr{.value = U("6.1"), .id = 14548},
         Attr{.value = U("Apple"), .id = 21942}, Attr{.value = U("A15"), .id = 21573},
         Attr{.value = U("4"), .valueType = U("Гбайт"), .id = 21579},
         Attr{.value = U("1"), .valueType = U("Тбайт"), .id = 21639}, Attr{.value = U("26.30.22.110"), .id = 3961}});
    card.categories = {U("Смартфоны")};
    catalogue.SetCards(true, {card});
    Opened([&] {
        SetControlText(Field("acGtinBox"), U("04600000000107"));
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbSearchGTIN")), Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Введите EAN-13 для заполнения реквизитов")});
        EXPECT_TRUE(catalogue.Requests(CatalogueFake::Call::PublicCard).isEmpty());
        dialogs->Clear();
        TypeInto("edCpuModel", U("Старый"));
        SetControlText(Field("acGtinBox"), U("4600000000107"));
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbSearchGTIN")), Qt::LeftButton);
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::PublicCard).size(), 1)
            << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(Text("mmNK"), U("Смартфон Марка3"));
        EXPECT_EQ(Text("cbKategoriya"), U("Смартфоны"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8517130000"))) << Text("edTNVED").toStdString();
        const struct {
            const char *field, *text;
        } filled[] = {{"accbColor", "БЕЛЫЙ"}, {"edDisplay", "6.1"}, {"edCpuProduser", "Apple"},
                      {"edCpuModel", "A15"},  {"edOZU", "4"},       {"cbOZU", "Гбайт"},
                      {"edPZU", "1"},         {"cbPzu", "Тбайт"},   {"ACcbVid", "СМАРТФОН"}};
        for (const auto &c : filled)
            EXPECT_EQ(Text(c.field), U(c.text)) << c.field;
        EXPECT_FALSE(Field("acGtinBox")->isEnabled());
    });
}

} // namespace

} // namespace gadgets_form

namespace gadgets_form {

namespace {

class GadgetsSettingsTest : public CardFormOpeningTest
{
protected:
    // What activation and the settings button show, the form opened on `settings` with `inn`.
    struct GadgetsShown {
        QDate activated, tab;
        QDate stop, tabStop;
        QStringList ticked;
    };
    GadgetsShown Open(const QString &settings, const QString &inn)
    {
        StartWith(settings, inn);
        ChooseGroup(kGadgetsFormCaption);
        GadgetsShown s;
        WithForm([&](CardForm *f) {
            s.activated = f->dtpStartGS->date();
            s.stop = f->dtpStopGS->date();
            for (const char *box : {"cbBrand", "cbArt", "cbCPU", "cbDiagonal", "cbNamePZU", "cbNameOZU"})
                if (auto *b = f->findChild<QCheckBox *>(QString::fromLatin1(box)); b && b->isChecked())
                    s.ticked << QString::fromLatin1(box);
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            s.tab = f->dtpStartGS->date();
            s.tabStop = f->dtpStopGS->date();
        });
        return s;
    }
};

const QStringList kGadgetsAllBoxes = {U("cbBrand"),    U("cbArt"),     U("cbCPU"),
                                      U("cbDiagonal"), U("cbNamePZU"), U("cbNameOZU")};

// The start date as activation and the settings button read it: no participant, nothing stored,
// a stored date, an impossible one (each path falls back to its own default); the six name boxes
// from their keys.
TEST_F(GadgetsSettingsTest, DatesAndBoxesAsRead)
{
    const QDate today = PinnedNow().date();
    const struct {
        const char *name;
        const char *section;
        const char *inn;
        QDate activated, tab;
        QStringList ticked;
        QDate tabStop{}; // invalid: today
    } cases[] = {
        {"no participant", "", "", QDate(2026, 1, 1), QDate(2020, 1, 1), kGadgetsAllBoxes},
        {"nothing stored", "", "7707083893", QDate(2026, 1, 1), QDate(2020, 1, 1), kGadgetsAllBoxes},
        {"stored dates", "dateStartGS=15.03.2021\ndateStopGS=20.04.2022\n", "7707083893", QDate(2021, 3, 15),
         QDate(2021, 3, 15), kGadgetsAllBoxes, QDate(2022, 4, 20)},
        {"an impossible date: each path's default",
         "dateStartGS=31.02.2024\nCpuNK=0\nOzuNK=0\n",
         "7707083893",
         QDate(2026, 1, 1),
         QDate(2020, 1, 1),
         {U("cbBrand"), U("cbArt"), U("cbDiagonal"), U("cbNamePZU")}},
    };
    // The end date another form saved shows on the tab only; activation keeps today.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GadgetsShown s = Open(QStringLiteral("[7707083893]\n") + QString::fromUtf8(c.section), U(c.inn));
        EXPECT_EQ(s.activated, c.activated);
        EXPECT_EQ(s.tab, c.tab);
        EXPECT_EQ(s.stop, today);
        EXPECT_EQ(s.tabStop, c.tabStop.isValid() ? c.tabStop : today);
        EXPECT_EQ(s.ticked, c.ticked);
        Stop();
    }
}

// The standard values ask first, then tick the six boxes and save: the key, the start date, the
// six boxes and the count, in this order; no country, no end date.
TEST_F(GadgetsSettingsTest, StandardValuesSaveTheSixBoxes)
{
    StartWith(QStringLiteral("[Other]\nBrandNK=0\n"));
    ChooseGroup(kGadgetsFormCaption);
    QDate start;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        dialogs->QueueAnswer(mrYes);
        QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
        start = f->dtpStartGS->date();
    });
    EXPECT_EQ(start, QDate(2024, 9, 1));
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].text, U("Вы уверены, что хотите установить стандартные настройки?"));
    EXPECT_EQ(dialogs->Log()[0].caption, U("Сохранение настроек"));
    const QString file = Settings();
    qsizetype at = file.indexOf(QStringLiteral("dateStartGS=01.09.2024"));
    EXPECT_GE(at, 0) << file.toStdString();
    for (const char *line :
         {"BrandNK=1", "ArtikulNK=1", "CpuNK=1", "DisplayNK=1", "PzuNK=1", "OzuNK=1", "CountNK=25"}) {
        const qsizetype next = file.indexOf(QString::fromLatin1(line));
        EXPECT_GT(next, at) << line << "\n" << file.toStdString();
        at = next;
    }
    // Neither a country box nor the end date is kept.
    EXPECT_FALSE(file.contains(QStringLiteral("CountryNK"))) << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("dateStopGS"))) << file.toStdString();
}

} // namespace

} // namespace gadgets_form

namespace gadgets_form {

namespace {

// A laptop's prepared row of the 34 columns, its GTIN `gtin`.
QStringList GadgetsRow(const QString &gtin)
{
    QStringList row(34);
    const std::pair<int, const char *> cells[] = {{0, "8471"},        {1, "Ноутбук Марка2, X15"},
                                                  {2, "Марка2"},      {3, "НОУТБУК"},
                                                  {4, "ЧЕРНЫЙ"},      {5, "X15"},
                                                  {6, "Модель"},      {7, "26.20.11.110"},
                                                  {8, "ОТСУТСТВУЕТ"}, {9, "ОТСУТСТВУЕТ"},
                                                  {10, "8471300000"}, {11, "Единица товара"},
                                                  {12, "Ноутбуки"}};
    for (const auto &[col, text] : cells)
        row[col] = U(text);
    row[14] = gtin;
    return row;
}

QList<int> GadgetsAskedQuantities(const CatalogueFake::Catalogue &catalogue)
{
    QList<int> asked;
    for (const FakeService::Request &r : catalogue.Requests(CatalogueFake::Call::NewGtins))
        asked << QUrlQuery(r.query).queryItemValue(QStringLiteral("quantity")).toInt();
    return asked;
}

// 250 laptops without a GTIN: the drafts' button asks, gets them in 100, 100 and 50 five seconds
// apart, and sends the table with every row's GTIN.
TEST_F(GadgetsFormTest, MissingGtinsComeInBatches)
{
    Opened([&] {
        QList<QStringList> rows;
        for (int i = 0; i < 250; ++i)
            rows << GadgetsRow(QString());
        LoadPreparedCards(f, rows);
        const QDateTime before = Now();
        dialogs->QueueAnswer(mrOk);
        dialogs->QueueAnswer(mrOk);
        QTest::mouseClick(f->sbDraft, Qt::LeftButton);
        EXPECT_GE(before.msecsTo(Now()), 2 * 5000);
        EXPECT_EQ(dialogs->Log().value(0).text,
                  U("Не для всех товаров в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 250?"));
        const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(" | ").toStdString();
        const nlohmann::json sent = nlohmann::json::parse(feeds.first().body.toStdString());
        ASSERT_EQ(sent.size(), 250u);
        EXPECT_EQ(QString::fromStdString(sent.at(249).at("gtin").get<std::string>()), catalogue.Drafts().value(249));
        EXPECT_EQ(sent.at(0).at("moderation"), 0);
    });
    EXPECT_EQ(GadgetsAskedQuantities(catalogue), QList<int>({100, 100, 50}));
}

// More than 500 cards are refused before anything is asked or sent; 500 go.
TEST_F(GadgetsFormTest, FiveHundredCardsAtMost)
{
    Opened([&] {
        for (const int count : {501, 500}) {
            SCOPED_TRACE(count);
            QList<QStringList> rows;
            for (int i = 0; i < count; ++i)
                rows << GadgetsRow(U("4600000000107"));
            LoadPreparedCards(f, rows);
            dialogs->Clear();
            dialogs->QueueAnswer(mrOk);
            QTest::mouseClick(f->sbDraft, Qt::LeftButton);
        }
        EXPECT_EQ(catalogue.Requests(CatalogueFake::Call::Feed).size(), 1);
    });
    EXPECT_TRUE(GadgetsAskedQuantities(catalogue).isEmpty());
}

// The own cards: 1000 cards ask one page, 1001 two, 2000 three (the pages run to the total's
// thousands, each full); only the cards of 8471 and 8517 are listed.
TEST_F(GadgetsFormTest, OwnCardsPageByPage)
{
    const struct {
        int total, requests;
    } cases[] = {{1000, 1}, {1001, 2}, {2000, 3}};
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.total);
            const int before = int(catalogue.Requests(CatalogueFake::Call::ProductList).size());
            catalogue.Script(
                CatalogueFake::Call::ProductList,
                CatalogueFake::ProductListPage(
                    c.total, CatalogueFake::FullListPage(
                                 {{.gtin = U("4600000000107"), .name = U("Ноутбук"), .tnved = U("8471300000")},
                                  {.gtin = U("4600000000206"), .name = U("Лампа"), .tnved = U("8539100001")},
                                  {.gtin = U("4600000000305"), .name = U("Телефон"), .tnved = U("8517180000")}})));
            QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
            EXPECT_EQ(int(catalogue.Requests(CatalogueFake::Call::ProductList).size()) - before, c.requests);
            EXPECT_EQ(f->CardTableMode, U("AL"));
            EXPECT_EQ(f->sgNK->Cells(1, 1), U("4600000000107"));
            EXPECT_EQ(f->sgNK->Cells(1, 2), U("4600000000305"));
        }
    });
}

// One card by its EAN-13: a rate limit told with the wait its "retry-after" line gives among other
// lines; "{}" is a card the catalogue doesn't have. Neither fills the editor.
TEST_F(GadgetsFormTest, OneCardRateLimitAndNoCard)
{
    Opened([&] {
        catalogue.ScriptOnce(CatalogueFake::Call::PublicCard,
                             CatalogueFake::RateLimited(
                                 {{U("X-Request-Id"), U("7")}, {U("retry-after"), U("30")}, {U("X-Other"), U("1")}}));
        catalogue.ScriptOnce(CatalogueFake::Call::PublicCard, CatalogueFake::NoCard());
        SetControlText(Field("acGtinBox"), U("4600000000107"));
        dialogs->QueueAnswer(mrOk);
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbSearchGTIN")), Qt::LeftButton);
        SetControlText(Field("acGtinBox"), U("4600000000107"));
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbSearchGTIN")), Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(),
                  (QStringList{U("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
                                 "Следующую карточку получится создать через 30 сек."),
                               U("GTIN 4600000000107 не найден в системе. Попробуйте повторить запрос позже")}));
        EXPECT_TRUE(Text("mmNK").isEmpty() || Text("mmNK") != U("Смартфон Марка3"));
        EXPECT_TRUE(Field("acGtinBox")->isEnabled());
    });
}

} // namespace

} // namespace gadgets_form

namespace gadgets_form {

namespace {

// A card made by analogy: the public card read, the kind "Карточка ИМ" selected without its
// handler, the GTIN emptied and closed, the frame's caption telling a new card; the other card's
// id is not kept. A card that can't be read makes nothing.
TEST_F(GadgetsFormTest, CardByAnalogyIsAMarketplaceCard)
{
    CatalogueFake::Card card = CatalogueFake::CardOf(U("4600000000107"), U("Смартфон Марка3"), {});
    card.goodId = U("778899");
    catalogue.SetCards(true, {card});
    Opened([&] {
        ASSERT_TRUE(f->NewTechKart(U("4600000000107")));
        EXPECT_EQ(Text("cbTovarGtin"), U("Карточка ИМ"));
        EXPECT_EQ(Text("mmNK"), U("Смартфон Марка3"));
        EXPECT_EQ(Text("acGtinBox"), QString());
        EXPECT_FALSE(Field("acGtinBox")->isEnabled());
        EXPECT_EQ(ControlText(Field("edGoodId")), QString());
        auto *frame = f->findChild<QGroupBox *>(QStringLiteral("gbGtin"));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), U("Техническая карточка (новая)"));
        catalogue.ScriptOnce(CatalogueFake::Call::PublicCard, CatalogueFake::NoCard());
        EXPECT_FALSE(f->NewTechKart(U("4600000000206")));
    });
}

} // namespace

} // namespace gadgets_form

namespace gadgets_form {

namespace {

// A correction writes the processor, memories and screen for a laptop and empties them once the
// row's card is a mobile phone.
TEST_F(GadgetsFormTest, CorrectingAPhoneEmptiesItsProperties)
{
    Opened([&] {
        TypeLaptop();
        SetControlText(Field("acGtinBox"), U("4600000000107"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        f->sgNK->SetRow(1);
        f->sgNKClick();
        TypeInto("edCpuModel", U("Core i7"));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(21, 1), U("Core i7"));
        ChooseCategory("Мобильные телефоны");
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(12, 1), U("Мобильные телефоны"));
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("8517"));
        for (int col = 15; col <= 21; ++col)
            EXPECT_EQ(f->sgNK->Cells(col, 1), QString()) << col;
    });
}

} // namespace

} // namespace gadgets_form
