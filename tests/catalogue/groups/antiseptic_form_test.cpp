// The antiseptic form as its user reaches and works it: opened from the main window with
// "АНТИСЕПТИКИ" chosen, its editor typed into (the code's kinds and filling, the name, the
// active substance), and the feeds the fake catalogue receives, byte for byte.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/core/group_tool_steps.h"
#include "catalogue/groups/antiseptic/antiseptic_form.h"
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"
#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"
#include "catalogue/groups/group_sample_rows.h"
#include "support/test_text.h"
#include "support/workbook_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace antiseptic_form {

namespace {

const QString kAntisepticCaption = QStringLiteral("АНТИСЕПТИКИ");

class AntisepticFormTest : public CardFeedTest
{
protected:
    // Started on the fake catalogue with a participant, "АНТИСЕПТИКИ" chosen as the user does.
    void StartAntiseptic()
    {
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(kInn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
        ChooseGroup(kAntisepticCaption);
        CurrentToken = QStringLiteral("tok-anti-1");
    }
    // Runs `body` while the form, opened from "Национальный каталог", is shown modally.
    void Opened(const std::function<void()> &body)
    {
        f = nullptr;
        WithForm([&](CardForm *shown) {
            f = qobject_cast<TNC_antiseptic_frm *>(shown);
            ASSERT_NE(f, nullptr) << "not the antiseptic form";
            body();
        });
        ASSERT_NE(f, nullptr) << "no form opened";
    }
    QWidget *Field(const char *name) const { return f->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    QCheckBox *Tick(const char *name) const { return qobject_cast<QCheckBox *>(Field(name)); }
    QString Text(const char *name) const { return ControlText(Field(name)); }
    bool Shown(const char *name) const { return Field(name)->isVisibleTo(f); }
    // Typed key by key over what the control holds.
    void TypeInto(const char *name, const QString &text) { TypeOver(Field(name), text); }
    // An entry chosen from a list as the user chooses it.
    void Choose(const char *name, const QString &start)
    {
        ASSERT_TRUE(ChooseEntry(Box(name), start)) << name << " has no " << start.toStdString();
    }
    void ChooseCode(int heading) { Choose("edTNVED", QString::number(heading)); }
    // A name switch of the settings tab.
    void Switch(const char *box, bool on)
    {
        auto *b = f->findChild<QCheckBox *>(QString::fromLatin1(box));
        ASSERT_NE(b, nullptr) << box;
        b->setChecked(on);
    }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void ClickRow(int row)
    {
        const QModelIndex index = f->sgNK->model()->index(row, 1);
        f->sgNK->scrollTo(index);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        ASSERT_EQ(f->sgNK->Row(), row);
    }
    // A unit that passes the check, typed: a gel with alcohol.
    void TypePassingUnit()
    {
        ChooseCode(3304);
        Choose("ACcbVid", U("ГЕЛЬ"));
        TypeInto("ACcbBrand", U("Лесная поляна"));
        TypeInto("edVolume", QStringLiteral("50"));
        if (!Tick("cbSpirt")->isChecked())
            ClickBox(Tick("cbSpirt"));
        TypeInto("edPercent", QStringLiteral("70"));
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
    }
    // The prepared rows put into the table whole, as a workbook leaves them.
    void PutRows(const QList<QStringList> &rows)
    {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(f->Descriptor().tableWidth);
        f->sgNK->SetRowCount(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i)
            f->sgNK->SetRows(i + 1, rows[i]);
        f->TitleSgNK();
    }

    TNC_antiseptic_frm *f = nullptr;
};

// "Карточки товаров" of "Национальный каталог" and the tool-bar button "Каталог" are disabled
// while a caption without a card form is chosen, and open this form modally, with its header,
// once "АНТИСЕПТИКИ" is.
TEST_F(AntisepticFormTest, OpenedFromTheMainWindowOnceItsCaptionIsChosen)
{
    StartAntiseptic();
    ChooseCaptionWithoutCardForm();
    EXPECT_FALSE(m->nNK->isEnabled());
    EXPECT_FALSE(m->sbNkGS->isEnabled());
    ChooseGroup(kAntisepticCaption);
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    EXPECT_EQ(m->sbNkGS->text(), QStringLiteral("Каталог"));
    const QList<CardFormOpener> openers = BothOpeners();
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        bool modal = false;
        QString title, group, panel, inn, formClass;
        const CardForm *form = WithForm(
            [&](CardForm *shown) {
                modal = shown->isModal();
                title = shown->windowTitle();
                group = shown->pGruppNk->text();
                panel = shown->pGruppNk->objectName();
                inn = shown->pINN->text();
                formClass = shown->Descriptor().formClass;
            },
            o.open);
        ASSERT_NE(form, nullptr);
        EXPECT_NE(qobject_cast<const TNC_antiseptic_frm *>(form), nullptr);
        EXPECT_TRUE(modal);
        EXPECT_EQ(formClass, QStringLiteral("TNC_antiseptic_frm"));
        EXPECT_EQ(title, U("Описание товаров (Национальный каталог)"));
        EXPECT_EQ(group, U("   АНТИСЕПТИКИ"));
        EXPECT_EQ(panel, QStringLiteral("pGruptg"));
        EXPECT_EQ(inn, U(" ИНН: 7707083893"));
        EXPECT_FALSE(form->isVisible());
    }
}

// The show offers the cosmetic code's 148 kinds, its category and no filling; the disinfectant
// code offers its two kinds, its category and the filling, and back again.
TEST_F(AntisepticFormTest, CodeDecidesKindsCategoryAndFilling)
{
    StartAntiseptic();
    Opened([&] {
        EXPECT_EQ(Box("edTNVED")->count(), 2);
        EXPECT_TRUE(Text("edTNVED").startsWith(QStringLiteral("3304990000: ")));
        EXPECT_EQ(f->KindList.size(), 148);
        EXPECT_EQ(EntriesOf(Box("ACcbVid")), antiseptic::KindsOf(3304));
        EXPECT_EQ(Text("ACcbVid"), U("BB-КРЕМ"));
        EXPECT_EQ(Text("cbKategoriya"), U("Средства косметические антисептические"));
        EXPECT_FALSE(Shown("pFormat"));
        EXPECT_FALSE(Shown("pKategoriya"));
        EXPECT_EQ(Text("cbPurpose"), U("АНТИСЕПТИК ДЛЯ КОЖИ"));
        EXPECT_EQ(Text("ACcbBrand"), U("Без товарного знака"));

        ChooseCode(3808);
        EXPECT_TRUE(Shown("pFormat"));
        EXPECT_EQ(Text("cbFormat"), U("ЖИДКОСТЬ"));
        EXPECT_EQ(EntriesOf(Box("ACcbVid")), QStringList({U("ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО"), U("АНТИСЕПТИК")}));
        EXPECT_EQ(Text("ACcbVid"), U("ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО"));
        EXPECT_EQ(Text("cbKategoriya"), U("Антибактериальные и дезинфицирующие средства"));
        EXPECT_EQ(antiseptic::CategoryId(Text("cbKategoriya")), QStringLiteral("234602"));
        EXPECT_TRUE(Text("cbTnved_G").startsWith(QStringLiteral("3808")));

        ChooseCode(3304);
        EXPECT_FALSE(Shown("pFormat"));
        EXPECT_EQ(Text("ACcbVid"), U("BB-КРЕМ"));
        EXPECT_TRUE(Text("cbTnved_G").startsWith(QStringLiteral("3304")));
    });
}

// The name as the editor is typed: the kind (and the purpose) at its head, the brand unless
// it reads as none, the filling for the disinfectants only, "объем" for "мл"/"л" and "вес"
// for "г"/"кг".
TEST_F(AntisepticFormTest, NameFollowsTheTypedCard)
{
    const struct {
        const char *name;
        int code;
        const char *kind, *brand, *filling, *volume, *unit;
        bool purpose, filled;
        const char *expected;
    } cases[] = {
        {"a gel", 3304, "ГЕЛЬ", "Лесная поляна", "", "50", "мл", false, true, "Гель Лесная поляна, объем 50 мл"},
        {"with the purpose", 3304, "ГЕЛЬ", "Лесная поляна", "", "50", "мл", true, true,
         "Гель антисептик для кожи Лесная поляна, объем 50 мл"},
        {"litres, no brand", 3808, "АНТИСЕПТИК", "Без товарного знака", "ЖИДКОСТЬ", "1", "л", false, true,
         "Антисептик, жидкость, объем 1 л"},
        {"grams", 3808, "АНТИСЕПТИК", " нет ", "ЖИДКОСТЬ", "100", "г", false, true, "Антисептик, жидкость, вес 100 г"},
        {"kilograms, a brand that only begins like none", 3808, "АНТИСЕПТИК", "Нет бренда", "СПРЕЙ", "2", "кг", false,
         true, "Антисептик Нет бренда, спрей, вес 2 кг"},
        {"the filling switched off", 3808, "АНТИСЕПТИК", "Без товарного знака", "ГЕЛЬ", "1", "л", false, false,
         "Антисептик, объем 1 л"},
    };
    StartAntiseptic();
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            Switch("cbNaznach", c.purpose);
            Switch("cbNapol", c.filled);
            ChooseCode(c.code);
            Choose("ACcbVid", U(c.kind));
            if (c.code == 3808)
                Choose("cbFormat", U(c.filling));
            Choose("cbArtikul", U(c.unit));
            TypeInto("ACcbBrand", U(c.brand));
            TypeInto("edVolume", U(c.volume));
            EXPECT_EQ(Text("mmNK"), U(c.expected));
        }
        // A filling chosen while the cosmetic code stands never enters.
        Switch("cbNaznach", false);
        Switch("cbNapol", true);
        ChooseCode(3304);
        Choose("cbFormat", U("ПЕНКА"));
        Choose("ACcbVid", U("ГЕЛЬ"));
        EXPECT_EQ(Text("mmNK"), U("Гель, объем 1 л"));
        // An own name stays whatever changes.
        ClickBox(Tick("ckbMy"));
        TypeInto("mmNK", U("Своё имя"));
        TypeInto("edVolume", QStringLiteral("3"));
        EXPECT_EQ(Text("mmNK"), U("Своё имя"));
    });
}

// The volume and the share take digits and one decimal separator, typed as "," or ".".
TEST_F(AntisepticFormTest, DecimalEditsTakeOneSeparator)
{
    StartAntiseptic();
    Opened([&] {
        const QString point = QLocale().decimalPoint();
        for (const char *edit : {"edVolume", "edPercent"}) {
            SCOPED_TRACE(edit);
            TypeInto(edit, QStringLiteral("1,5.7a"));
            EXPECT_EQ(Text(edit), QStringLiteral("1") + point + QStringLiteral("57"));
        }
    });
}

// "Спирт" shows the alcohol's kind and share in place of the other substance.
TEST_F(AntisepticFormTest, AlcoholBoxSwitchesTheSubstance)
{
    StartAntiseptic();
    Opened([&] {
        EXPECT_TRUE(Shown("edDV"));
        EXPECT_FALSE(Shown("cmbSpirt"));
        EXPECT_FALSE(Shown("pSpirtParam"));
        ClickBox(Tick("cbSpirt"));
        EXPECT_FALSE(Shown("edDV"));
        EXPECT_TRUE(Shown("cmbSpirt"));
        EXPECT_TRUE(Shown("pSpirtParam"));
        ClickBox(Tick("cbSpirt"));
        EXPECT_TRUE(Shown("edDV"));
        EXPECT_FALSE(Shown("pSpirtParam"));
    });
}

// Without alcohol the other substance is asked for, after the volume and the kind and before
// the GTIN; typed, the card is added with "НЕТ" and its substance.
TEST_F(AntisepticFormTest, SubstanceAskedForWithoutAlcohol)
{
    StartAntiseptic();
    Opened([&] {
        TypePassingUnit();
        ClickBox(Tick("cbSpirt"));
        TypeInto("edVolume", QString());
        TypeInto("acGtinBox", QStringLiteral("46"));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо указать объем")});
        EXPECT_EQ(f->sgNK->RowCount(), 1);

        TypeInto("edVolume", QStringLiteral("50"));
        Add();
        EXPECT_EQ(dialogs->Texts().value(1), U("Необходимо указать действующее вещество"));
        EXPECT_EQ(f->focusWidget(), Field("edDV"));
        EXPECT_EQ(dialogs->Texts().size(), 2) << "no GTIN question before the substance";

        TypeInto("edDV", U("Хлоргексидин"));
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->sgNK->Cells(7, 1), U("НЕТ"));
        EXPECT_EQ(f->sgNK->Cells(11, 1), U("Хлоргексидин"));
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("3304"));
        EXPECT_EQ(f->sgNK->Cells(12, 1), U("3304990000"));
    });
}

// A disinfectant card is added, clicked back into the editor whole (its code, filling and
// alcohol included) and corrected.
TEST_F(AntisepticFormTest, AddLoadAndCorrectARow)
{
    QStringList added, corrected;
    StartAntiseptic();
    Opened([&] {
        TypePassingUnit();
        ChooseCode(3808);
        Choose("ACcbVid", U("АНТИСЕПТИК"));
        Choose("cbFormat", U("СПРЕЙ"));
        Choose("cbSpirtDolya", U("ПО МАССЕ"));
        Choose("cmbSpirt", U("ИЗОПРОПИЛОВЫЙ"));
        TypeInto("edDS", U("Д-1"));
        TypeInto("edSGR", U("RU.77.01"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        added = f->sgNK->Rows(1);

        // The editor changed, then the row brings the card back.
        ChooseCode(3304);
        ClickBox(Tick("cbSpirt"));
        TypeInto("edPercent", QStringLiteral("1"));
        ClickRow(1);
        EXPECT_TRUE(Text("edTNVED").startsWith(QStringLiteral("3808948000")));
        EXPECT_TRUE(Shown("pFormat"));
        EXPECT_EQ(Text("cbFormat"), U("СПРЕЙ"));
        EXPECT_EQ(Text("ACcbVid"), U("АНТИСЕПТИК"));
        EXPECT_TRUE(Tick("cbSpirt")->isChecked());
        EXPECT_TRUE(Shown("pSpirtParam"));
        EXPECT_EQ(Text("edPercent"), QStringLiteral("70"));
        EXPECT_EQ(Text("cmbSpirt"), U("ИЗОПРОПИЛОВЫЙ СПИРТ (ПРОПАНОЛ-2)"));
        EXPECT_EQ(Text("acGtinBox"), QStringLiteral("4600000000107"));

        TypeInto("edPercent", QStringLiteral("65"));
        ASSERT_TRUE(f->sbCorrect->isVisibleTo(f));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        corrected = f->sgNK->Rows(1);
    });
    const std::vector<std::pair<int, const char *>> cells = {
        {0, "3808"},
        {1, "Антисептик Лесная поляна, спрей, объем 50 мл"},
        {4, "мл"},
        {5, "АНТИСЕПТИК"},
        {6, "АНТИСЕПТИК ДЛЯ КОЖИ"},
        {7, "ДА"},
        {8, "ПО МАССЕ"},
        {9, "ИЗОПРОПИЛОВЫЙ СПИРТ (ПРОПАНОЛ-2)"},
        {10, "70"},
        {12, "3808948000"},
        {13, "СПРЕЙ"},
        {14, "4600000000107"},
        {15, "Единица товара"},
        {16, "Антибактериальные и дезинфицирующие средства"},
        {17, ""},
        {18, "RU"},
        {19, "Д-1"},
        {23, "RU.77.01"},
    };
    for (const auto &[col, text] : cells)
        EXPECT_EQ(added.value(col), U(text)) << col;
    QStringList expected = added;
    expected[10] = QStringLiteral("65");
    EXPECT_EQ(corrected.mid(0, 24), expected.mid(0, 24));
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

// One prepared card by column number.
using AntisepticCells = std::vector<std::pair<int, const char *>>;

const AntisepticCells &kAntisepticRow = kSampleAntisepticRow;

QStringList AntisepticRow(const AntisepticCells &own)
{
    QStringList row(40);
    for (const AntisepticCells &cells : {kAntisepticRow, own})
        for (const auto &[col, text] : cells)
            row[col] = U(text);
    return row;
}

#define ANTI_UNIT_HEAD R"([{"gtin":"4600000000107","moderation":1,"tnved":"3304990000","brand":"Поляна",)"
#define ANTI_NAME R"("good_name":"Гель Поляна, объем 50 мл",)"
#define ANTI_ATTRS_HEAD                                                                                                     \
    R"("good_attrs":[{"attr_id":15448,"attr_value":"50","attr_value_type":"мл"},{"attr_id":12,"attr_value":"ГЕЛЬ"},)" \
    R"({"attr_id":4783,"attr_value":"АНТИСЕПТИК ДЛЯ КОЖИ"},)"
#define ANTI_ALCOHOL                                                                                                   \
    R"({"attr_id":22530,"attr_value":"ДА"},{"attr_id":22533,"attr_value":"ПО ОБЪЕМУ"},)"                     \
    R"j({"attr_id":22536,"attr_value":"70","attr_value_type":"ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"},)j"
#define ANTI_CODE R"({"attr_id":13933,"attr_value":"3304990000"})"
#define ANTI_END "]}]"

// The card table's feed, one case per rule: the alcohol block or the other substance, the
// filling of the disinfectants, the country, the registration 6001 and the permit documents
// as "number:::yyyy-mm-dd" (one whose date doesn't read is left out).
TEST_F(AntisepticFormTest, TableFeeds)
{
    const struct {
        const char *name;
        AntisepticCells own;
        int flag;
        std::string feed;
    } cases[] = {
        {"unit with the alcohol block",
         {},
         1,
         ANTI_UNIT_HEAD ANTI_NAME ANTI_ATTRS_HEAD ANTI_ALCOHOL ANTI_CODE ANTI_END},
        {"a known category, a draft",
         {{16, "Средства косметические антисептические"}},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"3304990000","brand":"Поляна","categories":[30121],)" ANTI_NAME
             ANTI_ATTRS_HEAD ANTI_ALCOHOL ANTI_CODE ANTI_END},
        {"no alcohol: the other substance, whatever the alcohol's cells hold",
         {{7, "НЕТ"}, {11, "Хлоргексидин"}},
         1,
         ANTI_UNIT_HEAD ANTI_NAME ANTI_ATTRS_HEAD
         R"({"attr_id":22530,"attr_value":"НЕТ"},{"attr_id":22539,"attr_value":"Хлоргексидин"},)" ANTI_CODE ANTI_END},
        {"the disinfectant code sends its filling",
         {{0, "3808"}, {12, "3808948000"}, {13, "ЖИДКОСТЬ"}, {16, "Кожные антисептики"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"3808948000","brand":"Поляна","categories":[234602],)" ANTI_NAME
             ANTI_ATTRS_HEAD ANTI_ALCOHOL
         R"({"attr_id":13933,"attr_value":"3808948000"},{"attr_id":416,"attr_value":"ЖИДКОСТЬ"})" ANTI_END},
        {"a country, the registration 6001 and both documents",
         {{18, " RU "}, {19, "Д-1"}, {20, "17.05.2020"}, {21, "С \"2\""}, {22, "18.06.2021"}, {23, " RU.77.01 "}},
         1,
         ANTI_UNIT_HEAD ANTI_NAME ANTI_ATTRS_HEAD ANTI_ALCOHOL ANTI_CODE
         R"(,{"attr_id":2630,"attr_value":"RU"},{"attr_id":6001,"attr_value":"RU.77.01"},)"
         R"({"attr_id":23557,"attr_value":"Д-1:::2020-05-17"},{"attr_id":23561,"attr_value":"С \"2\":::2021-06-18"})" ANTI_END},
        {"a declaration whose date doesn't read, a country of three letters",
         {{18, "RUS"}, {19, "Д-1"}, {20, "31.02.2020"}, {21, "С-2"}},
         1,
         ANTI_UNIT_HEAD ANTI_NAME ANTI_ATTRS_HEAD ANTI_ALCOHOL ANTI_CODE ANTI_END},
        {"technical card: no GTIN",
         {{15, "Техническая карточка"}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"3304990000","brand":"Поляна",)" ANTI_NAME ANTI_ATTRS_HEAD
             ANTI_ALCOHOL ANTI_CODE ANTI_END},
        {"existing card: its catalogue id",
         {{17, " 5012345 "}},
         1,
         R"([{"good_id":5012345,"moderation":1,)" ANTI_NAME ANTI_ATTRS_HEAD ANTI_ALCOHOL ANTI_CODE ANTI_END},
    };
    StartAntiseptic();
    Opened([&] {
        for (const auto &c : cases) {
            PutRows({AntisepticRow(c.own)});
            const auto before = Feeds().size();
            f->SaveModerationAll(c.flag);
            ASSERT_EQ(Feeds().size(), before + 1) << c.name;
            EXPECT_EQ(Feeds().last().toStdString(), c.feed) << c.name;
        }
    });
}

// The table's sends refuse a row of another group before anything else, naming its row; the
// moderation takes the groups from the codes first, so there the code decides.
TEST_F(AntisepticFormTest, TableSendsRefuseAnotherGroup)
{
    const QString refusal = U("Для маркировки допустимы группы ТН ВЭД 3304 и 3808 \r\n"
                              "Первая строка с неверной группой 2 ТН ВЭД: %1\r\n"
                              "Исправьте ошибки в шаблоне и загрузите его заново");
    const struct {
        const char *name;
        const char *group, *code;
        bool moderation;
        QString refused;
    } cases[] = {
        {"drafts: the group as the row has it", "3303", "3304990000", false, refusal.arg(QStringLiteral("3303"))},
        {"moderation: the group of the code", "3304", "3303001000", true, refusal.arg(QStringLiteral("3303"))},
    };
    StartAntiseptic();
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs->Clear();
            PutRows({AntisepticRow({}), AntisepticRow({{0, c.group}, {12, c.code}})});
            (c.moderation ? f->sbModerat : f->sbDraft)->click();
            EXPECT_EQ(dialogs->Texts(), QStringList{c.refused});
            EXPECT_TRUE(Feeds().isEmpty());
        }
    });
}

// The form keeps no feed file, and one card's feed that isn't accepted leaves the last feed id
// in place (an accepted one takes its own).
TEST_F(AntisepticFormTest, FeedIdsKeptWithoutAFeedFile)
{
    using namespace CatalogueFake;
    StartAntiseptic();
    QString afterRefusal, afterAccepted, afterTable;
    Opened([&] {
        TypePassingUnit();
        f->edFeed->setText(QStringLiteral("feed-old"));
        catalogue.ScriptOnce(Call::Feed, Refusal(500, {U("ошибка")}));
        f->SaveModerationOne(1);
        afterRefusal = f->edFeed->text();
        f->SaveModerationOne(1);
        afterAccepted = f->edFeed->text();
        PutRows({AntisepticRow({})});
        f->SaveModerationAll(1);
        afterTable = f->edFeed->text();
    });
    EXPECT_EQ(afterRefusal, QStringLiteral("feed-old"));
    EXPECT_EQ(afterAccepted, QStringLiteral("feed-1"));
    EXPECT_EQ(afterTable, QStringLiteral("feed-2"));
    EXPECT_FALSE(QFile::exists(nk::FeedIniPath()));
}

// The editor's card as the catalogue receives it: the alcohol block, the filling of a
// disinfectant, the documents from their pickers, the code always; a set is its components and
// the group's 19.
TEST_F(AntisepticFormTest, EditorFeeds)
{
    StartAntiseptic();
    std::string unit, disinfectant, set;
    Opened([&] {
        TypePassingUnit();
        TypeInto("mmNK", U("Гель Поляна, объем 50 мл"));
        ClickBox(Tick("ckbMy"));
        TypeInto("ACcbBrand", U("Поляна"));
        Choose("cbSpirtDolya", U("ПО ОБЪЕМУ"));
        Choose("cmbSpirt", U("ЭТИЛОВЫЙ"));
        TypeInto("ACcbCountry", QString());
        auto sendOne = [&] {
            const auto before = Feeds().size();
            f->SaveModerationOne(1);
            return Feeds().size() > before ? Feeds().last().toStdString() : std::string("<nothing sent>");
        };
        unit = sendOne();

        ChooseCode(3808);
        Choose("ACcbVid", U("АНТИСЕПТИК"));
        Choose("cbFormat", U("ГЕЛЬ"));
        ClickBox(Tick("cbSpirt"));
        TypeInto("edDV", U(" Хлоргексидин "));
        TypeInto("edSGR", U("RU.77.01"));
        TypeInto("edDS", U("Д-1"));
        qobject_cast<QDateTimeEdit *>(Field("tDS"))->setDate(QDate(2020, 5, 17));
        Choose("ACcbCountry", U("643: РОССИЯ"));
        disinfectant = sendOne();

        Choose("cbTovarGtin", U("Набор"));
        f->sgNabor->SetCells(0, 1, QStringLiteral("4600000000107"));
        f->sgNabor->SetCells(1, 1, QStringLiteral("2"));
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        set = sendOne();
    });
    EXPECT_EQ(unit, R"([{"gtin":"4600000000107","moderation":1,"tnved":"3304990000","brand":"Поляна",)"
                    R"("categories":[30121],)" ANTI_NAME ANTI_ATTRS_HEAD ANTI_ALCOHOL ANTI_CODE ANTI_END);
    EXPECT_EQ(disinfectant,
              R"([{"gtin":"4600000000107","moderation":1,"tnved":"3808948000","brand":"Поляна",)"
              R"("categories":[234602],"good_name":"Гель Поляна, объем 50 мл",)"
              R"("good_attrs":[{"attr_id":15448,"attr_value":"50","attr_value_type":"мл"},)"
              R"({"attr_id":12,"attr_value":"АНТИСЕПТИК"},{"attr_id":4783,"attr_value":"АНТИСЕПТИК ДЛЯ КОЖИ"},)"
              R"({"attr_id":416,"attr_value":"ГЕЛЬ"},{"attr_id":22530,"attr_value":"НЕТ"},)"
              R"({"attr_id":22539,"attr_value":"Хлоргексидин"},{"attr_id":2630,"attr_value":"RU"},)"
              R"({"attr_id":6001,"attr_value":"RU.77.01"},{"attr_id":23557,"attr_value":"Д-1:::2020-05-17"},)"
              R"({"attr_id":13933,"attr_value":"3808948000"}]}])");
    EXPECT_EQ(set, R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"3808948000","brand":"Поляна",)"
                   R"("good_name":"","set_gtins":[{"quantity":2,"gtin":"4600000000107"}],)"
                   R"("good_attrs":[{"attr_id":23768,"attr_value":19}]}])");
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 in the name, the brand,
// the registration and a document number reach the catalogue as a body that parses back to
// the same texts.
TEST_F(AntisepticFormTest, AwkwardTextsParseBack)
{
    const QString awkward = U("Гель \"Чистота\" \\ A\tB\nC ✓ 😀");
    StartAntiseptic();
    QByteArray body;
    Opened([&] {
        PutRows({AntisepticRow({{19, "Д-1"}, {20, "17.05.2020"}})});
        for (int col : {1, 2, 19, 23})
            f->sgNK->SetCells(col, 1, awkward + QString::number(col));
        f->SaveModerationAll(1);
        body = Feeds().value(0);
    });
    const nlohmann::json feed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    ASSERT_TRUE(feed.is_array()) << body.toStdString();
    const nlohmann::json &item = feed.at(0);
    // Sent trimmed, the name keeps its inner line break and tab.
    auto text = [&](int col) { return (awkward + QString::number(col)).trimmed().toStdString(); };
    EXPECT_EQ(item.at("good_name").get<std::string>(), text(1));
    EXPECT_EQ(item.at("brand").get<std::string>(), text(2));
    std::map<int, std::string> attrs;
    for (const nlohmann::json &a : item.at("good_attrs"))
        attrs[a.at("attr_id").get<int>()] = a.at("attr_value").get<std::string>();
    EXPECT_EQ(attrs[6001], text(23));
    EXPECT_EQ(attrs[23557], text(19) + ":::2020-05-17");
}

// An order row in the form's columns: the number of codes, name, brand, volume, unit, kind and
// country.
QStringList AntisepticOrderRow(const char *quantity, const char *name, const char *brand, const char *volume,
                               const char *unit, const char *country)
{
    QStringList row(40);
    row[0] = U(quantity);
    row[1] = U(name);
    row[2] = U(brand);
    row[3] = U(volume);
    row[4] = U(unit);
    row[5] = U(" гель ");
    row[18] = U(country);
    return row;
}

// Tool "1": brands and units cleaned, every row a technical card of the form's own kind, names
// with the brand and the volume, «Англия» coded, rows of one name merged (5 + 7 → 12) and a
// row without a number dropped after the count is told.
TEST_F(AntisepticFormTest, OrderReworkMergesRowsOfOneName)
{
    StartAntiseptic();
    QStringList texts;
    QList<QStringList> rows;
    Opened([&] {
        PutRows({AntisepticOrderRow("5", "Гель", " без товарного знака ", " 50 ", " МЛ ", "Англия"),
                 AntisepticOrderRow("7", "Гель", "", "50", "МЛ", "англия"),
                 AntisepticOrderRow(" 3 ", "Спрей", "Поляна", "1", "Л", "643: РОССИЯ"),
                 AntisepticOrderRow("", "Пусто", "", "1", "л", "")});
        ASSERT_EQ(f->GroupTools.size(), 2);
        EXPECT_EQ(f->GroupTools[0]->text(), QStringLiteral("1"));
        QTest::mouseClick(f->GroupTools[0], Qt::LeftButton);
        texts = dialogs->Texts();
        for (int r = 1; r < f->sgNK->RowCount(); ++r)
            rows << f->sgNK->Rows(r);
    });
    EXPECT_EQ(texts, QStringList({U("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку"),
                                  U("Количество кодов в заказе: 15"),
                                  U("Количество кодов в заказе клиента: 15\r\nКоличество кодов  после  обработки: 15"),
                                  U("Сохраните таблицу для последующей работы")}));
    ASSERT_EQ(rows.size(), 2);
    const struct {
        int col;
        const char *first, *second;
    } cells[] = {
        {0, "12", " 3 "},
        {1, "Гель, 50 мл", "Спрей, Поляна, 1 л"},
        {2, "Без товарного знака", "Поляна"},
        {3, "50", "1"},
        {4, "МЛ", "Л"},
        {5, "ГЕЛЬ", "ГЕЛЬ"},
        {15, "Техническая карточка", "Техническая карточка"},
        {18, "GB", "RU"},
    };
    for (const auto &c : cells) {
        EXPECT_EQ(rows[0].value(c.col), U(c.first)) << c.col;
        EXPECT_EQ(rows[1].value(c.col), U(c.second)) << c.col;
    }
}

// Tool "1" stops before the merge on a number of codes that doesn't read, naming its rows and
// keeping every row and number, and after the cleaning on a country the list doesn't hold.
TEST_F(AntisepticFormTest, OrderReworkStopsOnABadNumberOrCountry)
{
    StartAntiseptic();
    Opened([&] {
        const QList<QStringList> order = {AntisepticOrderRow("5", "Гель", "", "50", "мл", "РОССИЯ"),
                                          AntisepticOrderRow("7 шт", "Гель", "", "50", "мл", "РОССИЯ"),
                                          AntisepticOrderRow("1.5", "Гель", "", "50", "мл", "РОССИЯ")};
        PutRows(order);
        QTest::mouseClick(f->GroupTools[0], Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts().value(dialogs->Texts().size() - 1), nk::UnreadQuantitiesText({2, 3}));
        ASSERT_EQ(f->sgNK->RowCount(), 4) << "nothing merged or dropped";
        for (int r = 1; r < 4; ++r)
            EXPECT_EQ(f->sgNK->Cells(0, r), order[r - 1][0]) << "row " << r << " keeps its number";

        dialogs->Clear();
        PutRows({AntisepticOrderRow("5", "Гель", "", "50", "мл", "Атлантида"),
                 AntisepticOrderRow("7", "Гель", "", "50", "мл", "РОССИЯ")});
        QTest::mouseClick(f->GroupTools[0], Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{nk::UncodedCountryText(U("Атлантида"))});
        EXPECT_EQ(f->sgNK->RowCount(), 3) << "nothing merged";
    });
}

// Tool "2": the own cards of the form's two headings, page after page of a list of 2000,
// write "0" + their GTIN and their id into the rows of their name (a name's quotes as
// "&quot;"); a card of another heading is not taken.
TEST_F(AntisepticFormTest, GtinsByNameOverThePagesOfTheList)
{
    using namespace CatalogueFake;
    StartAntiseptic();
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(2000, {{"4607100000011", U("Гель \"Чистота\""), "draft", "11", "3304990000"},
                                                {"4607100000033", U("Гель"), "draft", "33", "3303001000"}}));
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(2000, {{"4607100000022", U("Спрей"), "draft", "22", "3808948000"}}));
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2000, {}));
    QList<QStringList> rows;
    Opened([&] {
        PutRows({AntisepticOrderRow("1", "Гель &quot;Чистота&quot;", "", "", "", ""),
                 AntisepticOrderRow("1", "Спрей", "", "", "", ""), AntisepticOrderRow("1", "Гель", "", "", "", "")});
        EXPECT_EQ(f->GroupTools[1]->text(), QStringLiteral("2"));
        QTest::mouseClick(f->GroupTools[1], Qt::LeftButton);
        for (int r = 0; r < f->sgNK->RowCount(); ++r)
            rows << f->sgNK->Rows(r);
    });
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value(14), QStringLiteral("GTIN"));
    EXPECT_EQ(rows[0].value(17), QStringLiteral("good_ID"));
    EXPECT_EQ(rows[1].value(14), QStringLiteral("04607100000011"));
    EXPECT_EQ(rows[1].value(17), QStringLiteral("11"));
    EXPECT_EQ(rows[2].value(14), QStringLiteral("04607100000022"));
    EXPECT_EQ(rows[2].value(17), QStringLiteral("22"));
    EXPECT_EQ(rows[3].value(14), QString()) << "a perfumery card isn't taken";
    EXPECT_EQ(rows[3].value(17), QString());
    QStringList offsets;
    for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
        offsets << QUrlQuery(r.query).queryItemValue(QStringLiteral("offset"));
    EXPECT_EQ(offsets, QStringList({"0", "1000", "2000"}));
}

// The settings tab: its name group and boxes, the start date's two defaults (activation and the
// tab), and the switches saved under the group's section, with or without a participant.
TEST_F(AntisepticFormTest, SettingsOfTheNameAndTheDates)
{
    StartAntiseptic();
    // The end date is read where another form stored it.
    TIniFile(SettingsFileName()).WriteString(kInn, QStringLiteral("dateStopGS"), QStringLiteral(" 15.03.2025 "));
    Opened([&] {
        EXPECT_EQ(f->dtpStopGS->date(), QDate(2025, 3, 15));
        EXPECT_EQ(f->gbFullName->title(), U("Использовать в наименовании"));
        const struct {
            const char *box, *caption;
            bool ticked;
        } boxes[] = {{"cbVidTovar", "Вид товара", true},
                     {"cbNaznach", "Назначение ", false},
                     {"cbBrand", "Товарный знак", true},
                     {"cbVolume", "Объем", true},
                     {"cbNapol", "Наполнение", true}};
        for (const auto &b : boxes) {
            auto *box = f->findChild<QCheckBox *>(QString::fromLatin1(b.box));
            ASSERT_NE(box, nullptr) << b.box;
            EXPECT_EQ(box->text(), U(b.caption));
            EXPECT_EQ(box->isChecked(), b.ticked) << b.box;
        }
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2024, 9, 1)) << "the activation's default";
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1)) << "the tab's default";
        EXPECT_EQ(f->dtpStopGS->date(), QDate(2025, 3, 15)) << "the tab reads it too";
        Switch("cbNaznach", true);
        Switch("cbNapol", false);
        f->dtpStopGS->setDate(QDate(2025, 4, 1));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ProductGroup, QStringLiteral("antiseptic"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("antiseptic"), QStringLiteral("NaznachNK"), QString()), "1");
    EXPECT_EQ(ini.ReadString(QStringLiteral("antiseptic"), QStringLiteral("NapolnNK"), QString()), "0");
    EXPECT_EQ(ini.ReadString(QStringLiteral("antiseptic"), QStringLiteral("VidTovarNK"), QString()), "1");
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("dateStartGS"), QString()), QStringLiteral("01.01.2020"));
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("dateStopGS"), QString()), QStringLiteral("15.03.2025"))
        << "the end date is never written";
    // The next activation reads the switches back: the purpose enters the name.
    Opened([&] {
        ChooseCode(3304);
        Choose("ACcbVid", U("ГЕЛЬ"));
        EXPECT_TRUE(Text("mmNK").startsWith(U("Гель антисептик для кожи"))) << Text("mmNK").toStdString();
    });
}

// The editor's card with quotes, backslashes, tabs, line breaks and characters outside cp1251
// in its own name, brand, registration and declaration: the body parses back to those texts.
TEST_F(AntisepticFormTest, AwkwardEditorTextsParseBack)
{
    const QString awkward = U("Гель \"Чистота\" \\ A\tB\nC ✓ 😀");
    StartAntiseptic();
    QByteArray body;
    Opened([&] {
        TypePassingUnit();
        ClickBox(Tick("ckbMy"));
        SetControl(f, "mmNK", awkward + QStringLiteral("1"));
        SetControl(f, "ACcbBrand", awkward + QStringLiteral("2"));
        SetControl(f, "edSGR", awkward + QStringLiteral("3"));
        SetControl(f, "edDS", awkward + QStringLiteral("4"));
        qobject_cast<QDateTimeEdit *>(Field("tDS"))->setDate(QDate(2020, 5, 17));
        f->SaveModerationOne(1);
        body = Feeds().value(0);
    });
    const nlohmann::json feed = nlohmann::json::parse(body.toStdString(), nullptr, false);
    ASSERT_TRUE(feed.is_array()) << body.toStdString();
    const nlohmann::json &item = feed.at(0);
    auto text = [&](const char *n) { return (awkward + QString::fromLatin1(n)).toStdString(); };
    EXPECT_EQ(item.at("good_name").get<std::string>(), text("1"));
    EXPECT_EQ(item.at("brand").get<std::string>(), text("2"));
    std::map<int, std::string> attrs;
    for (const nlohmann::json &a : item.at("good_attrs"))
        attrs[a.at("attr_id").get<int>()] = a.at("attr_value").get<std::string>();
    EXPECT_EQ(attrs[6001], text("3"));
    EXPECT_EQ(attrs[23557], text("4") + ":::2020-05-17");
}

class AntisepticWorkbookTest : public CardWorkbookFixture<AntisepticFormTest>
{
};

// An opened workbook: the form's own date columns ("Дата ДС", "Дата СС") read as dates, its
// category and country as they stand; the website's template refused with the table emptied;
// and the form has no template of its own to fill.
TEST_F(AntisepticWorkbookTest, OwnDatesReadAndTheWebsiteTemplateRefused)
{
    const QString stamp = QStringLiteral("2020-05-17 00:00:00");
    QStringList titles;
    for (const nk::CardColumn &c : AntisepticDescriptor().columns)
        titles << c.title;
    QStringList card = AntisepticRow({{16, "2020-05-17 00:00:00"},
                                      {18, "2020-05-17 00:00:00"},
                                      {19, "Д-1"},
                                      {20, "2020-05-17 00:00:00"},
                                      {21, "С-2"},
                                      {22, "2021-06-18 00:00:00"}})
                           .mid(0, 24);
    const QString cards = Path(QStringLiteral("cards.xlsx"));
    const QString website = Path(QStringLiteral("website.xlsx"));
    ASSERT_TRUE(WriteFixtureWorkbook(cards, {{QStringLiteral("Лист1"), {titles, card}}}));
    ASSERT_TRUE(WriteFixtureWorkbook(
        website, {{QStringLiteral("Лист1"), {titles.mid(0, 3), {"Tnved", "3304", ""}, {"value", "x", ""}}}}));
    StartAntiseptic();
    QStringList row;
    QList<QStringList> refused;
    bool templateButton = true;
    Opened([&] {
        templateButton = f->findChild<QWidget *>(QStringLiteral("sbXls")) != nullptr
                         || f->findChild<QWidget *>(QStringLiteral("pXlsx")) != nullptr;
        Open(f, cards);
        row = f->sgNK->Rows(1);
        Open(f, website);
        refused = GridRows(f->sgNK);
    });
    EXPECT_EQ(row.value(20), QStringLiteral("17.05.2020"));
    EXPECT_EQ(row.value(22), QStringLiteral("18.06.2021"));
    EXPECT_EQ(row.value(16), stamp) << "the category is no date";
    EXPECT_EQ(row.value(18), stamp) << "the country is no date";
    EXPECT_EQ(row.value(19), U("Д-1"));
    EXPECT_EQ(refused, QList<QStringList>{QStringList{""}});
    EXPECT_TRUE(dialogs->Texts("message").contains(
        U("Вы открыли шаблон, предназначенный для загрузки на сайте честного знака\r\n"
          "Работа с этим файлом не поддерживается. Сделайте шаблон из программы")));
    EXPECT_FALSE(templateButton);
}

// "Заполнить" writes the chosen country into the only card without asking; over several cards
// it asks first, and Cancel leaves them.
TEST_F(AntisepticFormTest, CountryAskedOnlyOverSeveralCards)
{
    StartAntiseptic();
    Opened([&] {
        TypePassingUnit();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        auto *fill = qobject_cast<QPushButton *>(Field("cbContry"));
        ASSERT_NE(fill, nullptr);
        ASSERT_TRUE(ChooseEntry(Box("ACcbCountry"), "(CN|", Qt::MatchContains));
        dialogs->Clear();
        QTest::mouseClick(fill, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_EQ(f->sgNK->Cells(18, 1), QStringLiteral("CN"));

        QStringList second = f->sgNK->Rows(1);
        second[14] = QStringLiteral("4600000000114");
        PutRows({f->sgNK->Rows(1), second});
        ASSERT_TRUE(ChooseEntry(Box("ACcbCountry"), "(FR|", Qt::MatchContains));
        dialogs->Clear();
        dialogs->QueueAnswer(mrCancel);
        QTest::mouseClick(fill, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts("ask"),
                  QStringList{U("ВНИМАНИЕ! Страна производства будет изменена во всех строках таблицы\r\n\r\n    "
                                "Вы уверены, что хотите заполнить таблицу выбранной страной?")});
        EXPECT_EQ(f->sgNK->Cells(18, 1), QStringLiteral("CN"));
        EXPECT_EQ(f->sgNK->Cells(18, 2), QStringLiteral("CN"));
    });
}

// A clicked row whose card kind is none of the form's loads as a technical card and says so; a
// code that no entry begins with is named; a sound row says nothing.
TEST_F(AntisepticFormTest, RowOfAnUnknownKindOrCode)
{
    StartAntiseptic();
    Opened([&] {
        TypePassingUnit();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        const QStringList sound = f->sgNK->Rows(1);
        QStringList otherKind = sound;
        otherKind[15] = U("Комплект");
        otherKind[14] = QStringLiteral("4600000000114");
        QStringList otherCode = sound;
        otherCode[12] = QStringLiteral("3303001000");
        otherCode[14] = QStringLiteral("4600000000121");
        LoadPreparedCards(f, {sound, otherKind, otherCode});
        const struct {
            int row;
            QStringList messages;
        } cases[] = {
            {2,
             {U("Не возможно однозначно определить вид создаваемой карточки\r\nУкажите в колонке \"Признак\" или "
                "\"Единица товара\" или \"Техническая карточка\"")}},
            {3,
             {U("В выбранной строке указан не верный ТН ВЭД 3303001000\r\nТН ВЭД необходимо выбрать из списка "
                "предложенных")}},
            {1, {}},
        };
        for (const auto &c : cases) {
            dialogs->Clear();
            ClickRow(c.row);
            EXPECT_EQ(dialogs->Texts("message"), c.messages) << c.row;
            if (c.row == 2) {
                EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
            }
        }
    });
}

} // namespace

} // namespace antiseptic_form
