// The toys card form as the user meets it: opened from the main window, its first show, what a
// TN VED code sets up as the user chooses or types it, the name it builds and the check's question.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/toys_form.h"
#include "catalogue/modal_after_request.h"
#include "documents/introduction_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "support/test_text.h"
#include "support/text_routes.h"
#include "support/workbook_fixture.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

namespace toys_form {

namespace {

const QString kToysFormCaption = QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ");

class ToysFormTest : public GroupFormFixture<TNC_toys_frm>
{
protected:
    ToysFormTest() : GroupFormFixture(kToysFormCaption, QStringLiteral("tok-toys-1"), "not the toys form") { }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    QCheckBox *Check(const char *name) const { return qobject_cast<QCheckBox *>(Field(name)); }
    QCheckBox *SettingBox(const char *name) const { return f->findChild<QCheckBox *>(QString::fromLatin1(name)); }
    void ChooseKind(const QString &kind)
    {
        QComboBox *box = Box("cbTovarGtin");
        const int index = box->findText(kind);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QList<QByteArray> FeedBodies() const
    {
        QList<QByteArray> bodies;
        for (const FakeService::Request &r : catalogue.Requests(CatalogueFake::Call::Feed))
            bodies << r.body;
        return bodies;
    }
    // A whole pram card in the editor, with a refusal letter so that no question is asked.
    void TypePramCard()
    {
        ChooseBeginning("acbMaterial", U("ПЛАСТМАССА"));
        TypeInto("edArtikul", U("A-15"));
        TypeInto("edSrokSlug", U("3"));
        TypeInto("acGtinBox", U("4600000000107"));
        Check("cbNotMandat")->click();
        Check("cbNoSert")->click();
        SetControlText(Field("edOtkP"), U("Маркировка остатков"));
    }
};

class ToysWorkbookTest : public CardWorkbookFixture<ToysFormTest>
{
};

// "Карточки товаров" and the "Каталог" button open the toys form once its caption is chosen; the
// form offers the three card kinds.
TEST_F(ToysFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kToysFormCaption);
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
        ASSERT_NE(qobject_cast<TNC_toys_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"));
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Набор"), U("Техническая карточка")}));
    }
}

// The first show: group 9503, its first code, the pram category and kinds, the first show's
// OKPD2 entry and the name; a second show keeps what the user chose.
TEST_F(ToysFormTest, FirstShowAndASecondShowKeepsTheChoices)
{
    Opened([&] {
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("9503: ")));
        EXPECT_EQ(Entries("cbTnved_G").size(), 2);
        EXPECT_EQ(Entries("edTNVED").size(), 20);
        EXPECT_EQ(Text("cbKategoriya"), U("Коляски для кукол"));
        EXPECT_EQ(Text("ACcbVid"), U("КОЛЯСКА ДЛЯ КУКОЛ"));
        EXPECT_EQ(Text("acOKPD"), U("32.40.31.110: Коляски для кукол"));
        EXPECT_EQ(Entries("acOKPD").size(), 154);
        EXPECT_EQ(Text("cbAge"), U("ОТ 1 ГОДА"));
        EXPECT_EQ(Text("cbArtikul"), U("Артикул"));
        EXPECT_EQ(Text("cbCharakter"), U("СРОК СЛУЖБЫ"));
        EXPECT_EQ(Text("cbSrokSlug"), U("г; лет"));
        EXPECT_FALSE(Shown("acPrivod"));
        EXPECT_FALSE(Shown("pSostav"));
        // The code's materials, the first chosen.
        EXPECT_EQ(Entries("acbMaterial"), toys::StartMaterials());
        EXPECT_EQ(Text("acbMaterial"), U("ДЕРЕВО"));
        ChooseBeginning("acbMaterial", U("ПЛАСТМАССА"));
        EXPECT_EQ(Text("mmNK"), U("Коляска для кукол, пластмасса, возраст от 1 года")) << "no article yet";
        TypeInto("edArtikul", U("A-15"));
        EXPECT_EQ(Text("mmNK"), U("Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15"));
        ChooseBeginning("edTNVED", U("9503003000"));
        ChooseBeginning("cbKategoriya", U("Поезда электрические детские"));
    });
    f = nullptr;
    Opened([&] {
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9503003000")));
        EXPECT_EQ(Text("cbKategoriya"), U("Поезда электрические детские"));
        EXPECT_EQ(Text("edArtikul"), U("A-15"));
    });
}

// A code chosen or typed: its categories (locked but for a choice), the drive type, the OKPD2
// entries, the kinds and materials.
TEST_F(ToysFormTest, CodeSetsCategoriesDriveAndOkpd)
{
    Opened([&] {
        ChooseBeginning("edTNVED", U("9503003000"));
        EXPECT_EQ(Entries("cbKategoriya").size(), 3);
        EXPECT_TRUE(Box("cbKategoriya")->isEnabled());
        EXPECT_EQ(Text("ACcbVid"), U("ВЕРТОЛЁТ"));
        EXPECT_EQ(Entries("acbMaterial").size(), 9);
        // Another category of the code keeps the kind and the material.
        ChooseBeginning("ACcbVid", U("ПОЕЗД"));
        ChooseBeginning("cbKategoriya", U("Поезда электрические детские"));
        EXPECT_EQ(Text("ACcbVid"), U("ПОЕЗД"));

        ChooseBeginning("edTNVED", U("9503001001"));
        EXPECT_EQ(Entries("cbKategoriya"), QStringList{U("Коляски для кукол")});
        EXPECT_FALSE(Box("cbKategoriya")->isEnabled());

        // A drive code shows the drive type and narrows the age; another hides it.
        ChooseBeginning("edTNVED", U("9503007500"));
        EXPECT_TRUE(Shown("acPrivod"));
        EXPECT_EQ(Text("acPrivod"), U("БЕЗ МЕХАНИЗМА"));
        ChooseBeginning("edTNVED", U("9503008100"));
        EXPECT_FALSE(Shown("acPrivod"));

        // A 9504 code offers its own OKPD2 entry only; a 9503 code all of them again.
        ChooseBeginning("cbTnved_G", U("9504"));
        EXPECT_EQ(Entries("edTNVED").size(), 3);
        ChooseBeginning("edTNVED", U("9504400000"));
        EXPECT_EQ(Entries("acOKPD"), QStringList{U("32.40.41.000 Карты игральные")});
        EXPECT_EQ(Text("acOKPD"), U("32.40.41.000 Карты игральные"));
        EXPECT_EQ(Text("cbKategoriya"), U("Карточные игры"));
        ChooseBeginning("cbTnved_G", U("9503"));
        ChooseBeginning("edTNVED", U("9503003500"));
        EXPECT_EQ(Entries("acOKPD").size(), 154);
        EXPECT_EQ(Text("acOKPD"), U("32.40.11.111: Куклы пластмассовые без механизмов"));

        // A code typed that the table lacks leaves no category and keeps the kinds.
        const QString kind = Text("ACcbVid");
        TypeInto("edTNVED", U("950300"));
        EXPECT_TRUE(Entries("cbKategoriya").isEmpty());
        EXPECT_EQ(Text("ACcbVid"), kind);
        TypeInto("edTNVED", U("9503003000"));
        EXPECT_EQ(Entries("cbKategoriya").size(), 3);
    });
}

// A mixed material shows the composition; "НЕТ В СПРАВОЧНИКЕ" the own kind, which names the card.
TEST_F(ToysFormTest, MaterialAndOwnKind)
{
    Opened([&] {
        ChooseBeginning("acbMaterial", U("КОМБИНИРОВАННЫЙ"));
        EXPECT_TRUE(Shown("pSostav"));
        ChooseBeginning("acbMaterial", U("ДЕРЕВО"));
        EXPECT_FALSE(Shown("pSostav"));
        ChooseBeginning("ACcbVid", U("НЕТ В СПРАВОЧНИКЕ"));
        EXPECT_TRUE(Shown("ACcbVidMy"));
        TypeInto("ACcbVidMy", U("ЛАБИРИНТ"));
        TypeInto("edArtikul", U("L-1"));
        EXPECT_EQ(Text("mmNK"), U("Лабиринт, дерево, возраст от 1 года, артикул L-1"));
    });
}

// A card without permit documents: the question; OK writes the leftovers' refusal and adds the
// card, Cancel shows the extra tab and adds nothing.
TEST_F(ToysFormTest, NoPermitDocumentsAsksOnce)
{
    Opened([&] {
        TypeInto("edArtikul", U("A-15"));
        TypeInto("edSrokSlug", U("3"));
        TypeInto("acGtinBox", U("4600000000107"));
        dialogs->QueueAnswer(mrCancel);
        Add();
        QStringList asked = dialogs->Texts(QStringLiteral("ask"));
        ASSERT_EQ(asked.size(), 1) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_TRUE(asked.first().startsWith(U("Вы не заполнили разрешительную документацию")));
        EXPECT_TRUE(Check("cbNotMandat")->isChecked());
        EXPECT_FALSE(Check("cbNoSert")->isChecked());
        EXPECT_TRUE(f->sgNK->RowCount() < 2 || f->sgNK->Cells(14, 1).isEmpty());

        dialogs->QueueAnswer(mrOk);
        Add();
        asked = dialogs->Texts(QStringLiteral("ask"));
        EXPECT_EQ(asked.size(), 2);
        EXPECT_TRUE(Check("cbNoSert")->isChecked());
        EXPECT_EQ(Text("edOtkP"), U("Маркировка остатков"));
        ASSERT_GE(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->sgNK->Cells(14, 1), U("4600000000107"));
        EXPECT_EQ(f->sgNK->Cells(18, 1), U("Маркировка остатков"));
        EXPECT_EQ(f->sgNK->Cells(12, 1), U("32.40.31.110"));
    });
}

// The standard settings clear "Материал" and "Возраст" (ticked at first) and keep the end date;
// the next activation reads them back.
TEST_F(ToysFormTest, StandardSettingsAndTheirReadBack)
{
    Opened([&] {
        EXPECT_TRUE(SettingBox("cbMaterial")->isChecked());
        EXPECT_TRUE(SettingBox("cbVozrast")->isChecked());
        EXPECT_TRUE(SettingBox("cbBrand")->isChecked());
        EXPECT_FALSE(SettingBox("cbCountry")->isChecked());
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        dialogs->QueueAnswer(mrYes);
        QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2024, 9, 1));
        EXPECT_FALSE(SettingBox("cbMaterial")->isChecked());
        EXPECT_FALSE(SettingBox("cbVozrast")->isChecked());
    });
    {
        TIniFile ini(SettingsFileName());
        EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("dateStartGS"), QString()), U("01.09.2024"));
        EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("MaterialNK"), QString()), U("0"));
        EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("AgeNK"), QString()), U("0"));
        EXPECT_FALSE(ini.ReadString(kInn, QStringLiteral("dateStopGS"), QString()).isEmpty());
        EXPECT_TRUE(ini.ReadBool(kInn, QStringLiteral("BrandNK"), false));
        ini.WriteString(kInn, QStringLiteral("dateStopGS"), QStringLiteral("15.03.2025"));
    }
    f = nullptr;
    Opened([&] {
        EXPECT_FALSE(SettingBox("cbMaterial")->isChecked());
        EXPECT_FALSE(SettingBox("cbVozrast")->isChecked());
        EXPECT_EQ(f->dtpStopGS->date(), QDate(2025, 3, 15));
    });
}

// The card buttons follow the tab in front: after the extra tab, the settings and their save
// bring the first tab back, with "Добавить в таблицу" under it.
TEST_F(ToysFormTest, CardButtonsComeBackWithTheFirstTab)
{
    Opened([&] {
        Check("cbNotMandat")->click();
        const int extra = f->PageControl1->indexOf(f->TabSheet2);
        ASSERT_TRUE(f->PageControl1->isTabVisible(extra));
        QTabBar *tabs = f->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(extra).center());
        ASSERT_EQ(f->PageControl1->currentIndex(), extra);
        EXPECT_TRUE(f->sbSaveGtin->isVisible());
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);
        EXPECT_TRUE(f->sbSaveGtin->isVisible());
        EXPECT_TRUE(f->sbSaveOneKard->isVisible());
    });
}

// The stored start of the card list as activation reads it: nothing stored starts in 2020, a
// text that is not a date at the beginning of 2025.
TEST_F(ToysFormTest, StoredStartDateReadOnActivation)
{
    const struct {
        const char *stored;
        QDate shown;
    } cases[] = {{"", QDate(2020, 1, 1)},
                 {"  ", QDate(2020, 1, 1)},
                 {"31.02.2021", QDate(2025, 1, 1)},
                 {"2021-03-15", QDate(2025, 1, 1)},
                 {" 15.03.2021 ", QDate(2021, 3, 15)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        {
            TIniFile ini(SettingsFileName());
            ini.WriteString(kInn, QStringLiteral("dateStartGS"), QString::fromUtf8(c.stored));
        }
        f = nullptr;
        Opened([&] { EXPECT_EQ(f->dtpStartGS->date(), c.shown); });
    }
}

// "РЕКВИЗИТЫ" writes the GTIN base of the group chosen in the main window: children's clothing
// names the file "lp3v", any other group the toys tag; an own kind is written for its listing.
TEST_F(ToysFormTest, DetailsBaseFileFollowsTheMainGroup)
{
    using namespace CatalogueFake;
    const QString inn = m->INN_CZ->text().trimmed();
    Card card = CardOf(QStringLiteral("4600000000107"), U("Лабиринт"),
                       {Attr{U("ТН ВЭД"), QStringLiteral("9503"), QString(), 3959},
                        Attr{U("Код ТН ВЭД"), QStringLiteral("9503007000"), QString(), 13933},
                        Attr{U("Вид товара"), U("НЕТ В СПРАВОЧНИКЕ"), QString(), 12},
                        Attr{U("Свой вид"), U("ЛАБИРИНТ"), QString(), 23828}});
    catalogue.SetCards(false, {card});
    const struct {
        QString mainCaption;
        QString file;
        QString other;
    } cases[] = {
        {U("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)"), U("Gtin_lp3v_") + inn + U(".txt"), U("Gtin_toys_") + inn + U(".txt")},
        {kToysFormCaption, U("Gtin_toys_") + inn + U(".txt"), U("Gtin_lp3v_") + inn + U(".txt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mainCaption.toStdString());
        QFile::remove(ProgramFile(c.file));
        QFile::remove(ProgramFile(c.other));
        f = nullptr;
        Opened([&] {
            LoadListedCards(
                f, {f->Descriptor().listColumns,
                    {"1", "4600000000107", U("Лабиринт"), "", "published", U("Опубликована"), "112233", "", ""}});
            {
                // The main window's group changes behind the open form.
                QSignalBlocker quiet(m->cbGrupp);
                const int at = m->cbGrupp->findText(c.mainCaption);
                ASSERT_GE(at, 0);
                m->cbGrupp->setCurrentIndex(at);
            }
            QTest::mouseClick(f->sbRek, Qt::LeftButton);
            QSignalBlocker quiet(m->cbGrupp);
            m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(kToysFormCaption));
        });
        const QStringList lines = FromCp1251(ReadProgramFile(c.file)).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines.at(1).startsWith(U("0;04600000000107;\"Лабиринт\";\"\";\"ЛАБИРИНТ\";")))
            << lines.at(1).toStdString();
        EXPECT_TRUE(ReadProgramFile(c.other).isEmpty());
    }
}

// The card table saved as a workbook and opened again: the same rows in the 32 columns, a quoted
// brand and the drive of a drive code kept.
TEST_F(ToysWorkbookTest, CardsSavedAndOpenedAgain)
{
    Opened([&] {
        TypePramCard();
        Add();
        ChooseBeginning("edTNVED", U("9503004100"));
        TypeInto("acGtinBox", U("4600000000114"));
        TypeInto("ACcbBrand", U("Игры \"Плюс\""));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        const QList<QStringList> before = GridRows(f->sgNK);
        const QString path = Path(QStringLiteral("toys.xlsx"));
        Save(f, path);
        ASSERT_TRUE(QFile::exists(path));
        Open(f, path);
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        EXPECT_EQ(f->sgNK->ColCount(), 32);
        const QList<QStringList> after = GridRows(f->sgNK);
        ASSERT_EQ(after.size(), before.size());
        for (int r = 1; r < after.size(); ++r)
            EXPECT_EQ(after[r], before[r].mid(0, after[r].size())) << r;
        EXPECT_EQ(f->sgNK->Cells(2, 2), U("Игры \"Плюс\""));
        EXPECT_EQ(f->sgNK->Cells(11, 2), U("9503004100"));
        EXPECT_EQ(f->sgNK->Cells(14, 2), U("4600000000114"));
    });
}

// A workbook row of a card already in the catalogue (its id in "Id в каталоге") clicked into the
// editor and saved as a draft goes as that card: its id, no new card's head.
TEST_F(ToysWorkbookTest, CatalogueCardRowGoesAsItself)
{
    nlohmann::ordered_json item;
    Opened([&] {
        TypePramCard();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(U(" | ")).toStdString();
        QList<QStringList> rows = GridRows(f->sgNK);
        const QList<nk::CardColumn> &columns = f->Descriptor().columns;
        int idColumn = -1;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].title == U("Id в каталоге"))
                idColumn = c;
        ASSERT_EQ(idColumn, 29);
        for (QStringList &row : rows)
            while (row.size() <= idColumn)
                row << QString();
        rows[0][idColumn] = U("Id в каталоге");
        rows[1][idColumn] = QStringLiteral("556677");
        const QString path = Path(QStringLiteral("toys-ids.xlsx"));
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Sheet1"), {rows.cbegin(), rows.cend()}}}));
        Open(f, path);
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        // An empty editor, then the row clicked.
        ChooseKind(U("Единица товара"));
        ClickCardRow(f, 1);
        EXPECT_EQ(Text("acGtinBox"), U("4600000000107"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(FeedBodies().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const auto feed = nlohmann::ordered_json::parse(FeedBodies().first().toStdString());
        ASSERT_EQ(feed.size(), 1u);
        item = feed[0];
    });
    QStringList head;
    for (auto it = item.begin(); it != item.end(); ++it)
        head << QString::fromStdString(it.key());
    EXPECT_EQ(head.mid(0, 3), (QStringList{"good_id", "moderation", "good_name"})) << item.dump();
    for (const char *member : {"gtin", "tnved", "brand", "categories"})
        EXPECT_FALSE(item.contains(member)) << member;
    EXPECT_EQ(item.value("good_id", nlohmann::ordered_json()).dump(), "556677");
    EXPECT_EQ(item.value("moderation", -1), 0);
}

// A unit card saved as a draft from the editor: the toys attributes in their order, the OKPD2
// code of the entry, the drive of a drive code; a 9504 code's own OKPD2 entry.
TEST_F(ToysFormTest, OneCardDraftThroughTheCatalogue)
{
    Opened([&] {
        ChooseBeginning("edTNVED", U("9503007500"));
        TypePramCard();
        ChooseBeginning("acPrivod", U("ЗАВОДНОЙ"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(FeedBodies().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const auto feed = nlohmann::json::parse(FeedBodies().first().toStdString());
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed[0].at("moderation"), 0);
        EXPECT_EQ(feed[0].at("tnved"), "9503007500");
        EXPECT_EQ(feed[0].at("categories").dump(), "[237056]");
        QStringList ids;
        QString okpd, drive;
        for (const auto &attr : feed[0].at("good_attrs")) {
            ids << QString::number(attr.at("attr_id").get<int>());
            if (attr.at("attr_id") == 3961)
                okpd = QString::fromStdString(attr.at("attr_value").get<std::string>());
            if (attr.at("attr_id") == 15453)
                drive = QString::fromStdString(attr.at("attr_value").get<std::string>());
        }
        EXPECT_EQ(ids.join(U(",")), U("12,13914,23823,2477,23513,23515,3961,15453,13933,23300"));
        EXPECT_EQ(okpd, U("32.40.11.111"));
        EXPECT_EQ(drive, U("ЗАВОДНОЙ"));

        // A playing-card code: its one OKPD2 entry goes out as the bare code, and no drive.
        ChooseBeginning("cbTnved_G", U("9504"));
        ChooseBeginning("edTNVED", U("9504400000"));
        TypeInto("edArtikul", U("K-36"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(FeedBodies().size(), 2) << dialogs->Texts().join(U(" | ")).toStdString();
        const auto cards = nlohmann::json::parse(FeedBodies().last().toStdString());
        EXPECT_EQ(cards[0].at("tnved"), "9504400000");
        QString cardsOkpd;
        for (const auto &attr : cards[0].at("good_attrs")) {
            EXPECT_NE(attr.at("attr_id"), 15453);
            if (attr.at("attr_id") == 3961)
                cardsOkpd = QString::fromStdString(attr.at("attr_value").get<std::string>());
        }
        EXPECT_EQ(cardsOkpd, U("32.40.41.000"));
    });
}

// What the context menu's paste or a drop brings into the code, the service life and the GTIN
// passes their filters, and the one-card feed carries what the fields hold.
TEST_F(ToysFormTest, PastedValuesGoOutFiltered)
{
    Opened([&] {
        ChooseBeginning("edTNVED", U("9503007500"));
        TypePramCard();
        const auto bring = [&](const char *name, const TextRoute &route, const QString &text) {
            QWidget *field = Field(name);
            if (auto *box = qobject_cast<QComboBox *>(field))
                field = box->lineEdit();
            qobject_cast<QLineEdit *>(field)->clear();
            field->setFocus();
            route.bring(field, text);
        };
        bring("edTNVED", kPasteRoutes[1], U("95 03\"00аб75-00"));
        bring("edSrokSlug", kPasteRoutes[1], U("12ab\"34"));
        bring("acGtinBox", kPasteRoutes[3], U("46 00 000 000-107\n"));
        EXPECT_EQ(Text("edTNVED"), U("9503007500"));
        EXPECT_EQ(Text("edSrokSlug"), U("1234"));
        EXPECT_EQ(Text("acGtinBox"), U("4600000000107"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(FeedBodies().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const auto feed = nlohmann::json::parse(FeedBodies().first().toStdString());
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed[0].at("tnved"), "9503007500");
        EXPECT_EQ(feed[0].at("gtin"), "4600000000107");
        QString life;
        for (const auto &attr : feed[0].at("good_attrs"))
            if (attr.at("attr_id") == 23515)
                life = QString::fromStdString(attr.at("attr_value").get<std::string>());
        EXPECT_EQ(life, U("1234"));
    });
}

// A card added to the table loads back on a click, its code bringing its own lists first.
TEST_F(ToysFormTest, AddedRowLoadsBack)
{
    Opened([&] {
        ChooseBeginning("edTNVED", U("9503003000"));
        ChooseBeginning("cbKategoriya", U("Поезда электрические детские"));
        ChooseBeginning("ACcbVid", U("ПОЕЗД"));
        TypePramCard();
        ChooseBeginning("cbCharakter", U("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(U(" | ")).toStdString();
        EXPECT_EQ(f->sgNK->Cells(17, 1), U("Поезда электрические детские"));
        EXPECT_EQ(f->sgNK->Cells(3, 1), U("ПОЕЗД"));
        ChooseBeginning("edTNVED", U("9503001001"));
        EXPECT_EQ(Text("ACcbVid"), U("КОЛЯСКА ДЛЯ КУКОЛ"));
        f->sgNK->SetRow(1);
        f->sgNKClick();
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9503003000")));
        EXPECT_EQ(Text("cbKategoriya"), U("Поезда электрические детские"));
        EXPECT_EQ(Text("ACcbVid"), U("ПОЕЗД"));
        EXPECT_EQ(Text("acbMaterial"), U("ПЛАСТМАССА"));
        // The usage read is the usage chosen.
        EXPECT_EQ(Text("cbCharakter"), U("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ"));
        EXPECT_EQ(Text("acOKPD"), U("32.40.11.111"));
    });
}

// A set from the editor: any GTIN goes into it, "04" included, and it carries the group's 27.
TEST_F(ToysFormTest, SetWithoutComponentsSavedAsADraft)
{
    Opened([&] {
        ChooseKind(U("Набор"));
        EXPECT_TRUE(f->pNabor->isVisible());
        TypeInto("acGtinBox", U("4600000000114"));
        SetControlText(Field("mmNK"), U("Набор \"Колясок\""));
        f->mmSostavNabor->setPlainText(U("Коляска (2 шт.)"));
        QTest::keyClicks(f->edKolNabor, QStringLiteral("2"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(FeedBodies().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const auto feed = nlohmann::json::parse(FeedBodies().first().toStdString());
        EXPECT_EQ(feed[0].value("is_set", 0), 1);
        EXPECT_FALSE(feed[0].contains("categories"));
        EXPECT_EQ(feed[0].at("good_attrs").dump(),
                  R"x([{"attr_id":23768,"attr_value":27},{"attr_id":16271,"attr_value":"Коляска (2 шт.)"},)x"
                  R"({"attr_id":23821,"attr_value":"2"}])");
    });
}

// The public card of a typed GTIN read into the editor: its code with its own lists, the OKPD2
// entry that begins with the card's code, the name of its own attribute, the usage as it came.
TEST_F(ToysFormTest, PublicCardOfATypedGtin)
{
    using ToysAttr = CatalogueFake::Attr;
    CatalogueFake::Card card = CatalogueFake::CardOf(
        QStringLiteral("4600000000107"), U("Карты"),
        {ToysAttr{U("ТН ВЭД"), QStringLiteral("9504400000"), QString(), 13933},
         ToysAttr{U("ОКПД2"), QStringLiteral("32.40.41.000"), QString(), 3961},
         ToysAttr{U("Наименование"), U("Карты игральные \"Рубашка\""), QString(), 2478},
         ToysAttr{U("Вид изделия"), U("ИГРА КАРТОЧНАЯ"), QString(), 12},
         ToysAttr{U("Материал"), U("КАРТОН"), QString(), 2477}, ToysAttr{U("Возраст"), U("ОТ 6 ЛЕТ"), QString(), 23823},
         ToysAttr{U("Использование"), U("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ"), QString(), 23513},
         ToysAttr{U("Модель"), QStringLiteral("K-36"), U("Артикул"), 13914}});
    card.brand = U("Рубашка");
    card.categories = {U("Карточные игры")};
    catalogue.SetCards(true, {card});
    Opened([&] {
        TypeInto("acGtinBox", U("4600000000107"));
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbSearchGTIN")), Qt::LeftButton);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("9504: "))) << dialogs->Texts().join(U(" | ")).toStdString();
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9504400000")));
        EXPECT_EQ(Text("acOKPD"), U("32.40.41.000 Карты игральные"));
        EXPECT_EQ(Text("mmNK"), U("Карты игральные \"Рубашка\""));
        EXPECT_EQ(Text("ACcbVid"), U("ИГРА КАРТОЧНАЯ"));
        EXPECT_EQ(Text("acbMaterial"), U("КАРТОН"));
        EXPECT_EQ(Text("cbAge"), U("ОТ 6 ЛЕТ"));
        EXPECT_EQ(Text("cbCharakter"), U("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ"));
        EXPECT_EQ(Text("edArtikul"), U("K-36"));
        EXPECT_EQ(Text("cbKategoriya"), U("Карточные игры"));
    });
}

// A listed card read by a double click, then a public card searched: the search starts from an
// emptied editor and package grid, so nothing of the first card stays; a listed row whose GTIN
// cell holds only blanks asks for nothing.
TEST_F(ToysFormTest, SearchAfterAReadCardKeepsNothingOfIt)
{
    using ToysReadAttr = CatalogueFake::Attr;
    CatalogueFake::Card first =
        CatalogueFake::CardOf(QStringLiteral("4600000000114"), U("Кукла"),
                              {ToysReadAttr{U("ТН ВЭД"), QStringLiteral("9503002100"), QString(), 13933},
                               ToysReadAttr{U("Модель"), QStringLiteral("OLD-1"), U("Артикул"), 13914}});
    first.identifiers << CatalogueFake::Identifier{U("gtin"), U("24600000000118"), U("box"), 4};
    catalogue.SetCards(false, {first});
    CatalogueFake::Card second =
        CatalogueFake::CardOf(QStringLiteral("4600000000107"), U("Карты"),
                              {ToysReadAttr{U("ТН ВЭД"), QStringLiteral("9504400000"), QString(), 13933}});
    catalogue.SetCards(true, {second});
    Opened([&] {
        LoadListedCards(f, {f->Descriptor().listColumns,
                            {"1", "4600000000114", U("Кукла"), "", "published", U("Опубликована"), "11", "", ""},
                            {"2", "   ", U("Пусто"), "", "published", U("Опубликована"), "12", "", ""}});
        auto doubleClick = [&](int row) {
            const QModelIndex index = f->sgNK->model()->index(row, 2);
            f->sgNK->scrollTo(index);
            QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
            QTest::mouseDClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        };
        doubleClick(2);
        EXPECT_TRUE(catalogue.Requests(CatalogueFake::Call::OwnCard).isEmpty());
        doubleClick(1);
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::OwnCard).size(), 1);
        EXPECT_EQ(Text("edArtikul"), QStringLiteral("OLD-1")) << dialogs->Texts().join(U(" | ")).toStdString();
        ASSERT_GE(f->sgUpak->RowCount(), 3);
        EXPECT_EQ(f->sgUpak->Cells(0, 2), QStringLiteral("24600000000118"));

        SetControlText(Field("acGtinBox"), QStringLiteral("4600000000107"));
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbSearchGTIN")), Qt::LeftButton);
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::PublicCard).size(), 1);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9504400000")));
        EXPECT_EQ(Text("edArtikul"), QString());
        for (int row = 1; row < f->sgUpak->RowCount(); ++row)
            EXPECT_NE(f->sgUpak->Cells(0, row), QStringLiteral("24600000000118")) << row;
    });
}

// The reference's "?" button: a heading or a subheading changes nothing; a code goes into the form
// with its own lists and into the main window's TN VED edit.
TEST_F(ToysFormTest, ReferenceHandsACodeWithItsLists)
{
    m->tsIntroduse->edTnVED->clear();
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        DescriptionForm *shown =
            WithModalAfterRequest<DescriptionForm>([&] { QTest::mouseClick(question, Qt::LeftButton); },
                                                   [&](DescriptionForm *ref) {
                                                       for (const char *node : {"9503", "95030035"}) {
                                                           DoubleClick(ref, QString::fromLatin1(node));
                                                           EXPECT_TRUE(ref->isVisible()) << node;
                                                       }
                                                       DoubleClick(ref, QStringLiteral("9503007500"));
                                                       EXPECT_FALSE(ref->isVisible());
                                                   });
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("9503007500")));
        EXPECT_EQ(Text("cbKategoriya"), U("Игрушки и модели со встроенным двигателем"));
        EXPECT_TRUE(Shown("acPrivod"));
        EXPECT_EQ(Text("ACcbVid"), U("ИГРУШЕЧНОЕ СООРУЖЕНИЕ"));
    });
    EXPECT_EQ(m->tsIntroduse->edTnVED->text(), QStringLiteral("9503007500"));
}

} // namespace

} // namespace toys_form
