// The natural-fur card form as its user works it: opened from the main window, its first show,
// the fur and garment a typed code presets, the dyed box, the garment grammar of the name, a set
// with a short code refused, a card made from a public card, and the main window's code table
// filled with the fur cards' attributes.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/furslp/furslp_form.h"
#include "catalogue/groups/furslp/furslp_reference.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/modal_after_request.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace furslp_form {

namespace {

const QString kFurslpFormCaption = QStringLiteral("НАТУРАЛЬНЫЙ МЕХ");

class FurslpFormTest : public GroupFormFixture<TNC_furslp_frm>
{
protected:
    FurslpFormTest() : GroupFormFixture(kFurslpFormCaption, QStringLiteral("tok-furslp-1"), "not the fur form") { }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void Tick(const char *name, bool ticked)
    {
        auto *box = qobject_cast<QCheckBox *>(Field(name));
        ASSERT_NE(box, nullptr) << name;
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_EQ(box->isChecked(), ticked) << name;
    }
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
    // Runs `act` once the card form `open` shows is modal, then closes it; the form, nullptr
    // when `open` showed none.
    CardForm *WhenModal(const std::function<void(CardForm *)> &act, const std::function<void()> &open)
    {
        CardForm *seen = nullptr;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *form = qobject_cast<CardForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            poll.stop();
            seen = form;
            act(form);
            if (form->isVisible())
                form->close();
        });
        poll.start();
        open();
        poll.stop();
        return seen;
    }
};

// "Карточки товаров" and the "Каталог" button open the fur form once its caption is chosen.
TEST_F(FurslpFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kFurslpFormCaption);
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
        ASSERT_NE(qobject_cast<TNC_furslp_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   НАТУРАЛЬНЫЙ МЕХ"));
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Набор")}));
    }
}

// The first show: the mink code, the coat kind, mink, black, Russia; the size and the article
// typed make the name.
TEST_F(FurslpFormTest, FirstShowAndTheName)
{
    Opened([&] {
        EXPECT_EQ(Text("edTNVED"), U("4303109010: Предметы одежды из норки"));
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("4303: ")));
        EXPECT_EQ(Text("cbKategoriya"), U("Одежда и принадлежности из натурального меха"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(Text("cbVidTovar"), U("ПОЛУШУБОК"));
        EXPECT_EQ(Entries("cbVidTovar").size(), 13);
        EXPECT_EQ(Text("ACcbVid"), U("НОРКА"));
        EXPECT_EQ(Entries("ACcbVid").size(), 64) << "the fur kinds are the full list";
        EXPECT_EQ(Text("ACcbColor"), U("ЧЕРНЫЙ"));
        EXPECT_EQ(Text("acCbSizeType"), U("РОССИЯ"));
        EXPECT_EQ(Text("mmSostav"), U("Натуральный мех"));
        EXPECT_EQ(Text("cbPol"), U("ЖЕНСКИЙ"));
        EXPECT_EQ(Text("ACcbCountry"), U("643: РОССИЯ (RU|RUS)"));
        EXPECT_FALSE(Field("mmNK")->isEnabled()) << "the name is built";
        TypeInto("ACcbSize", U("48"));
        TypeInto("edArtikul", U("A1"));
        EXPECT_EQ(Text("mmNK"), U("Полушубок женский, цвет черный, размер 48, артикул A1"));
    });
}

// A typed code presets the fur kind and the coat; a set keeps both.
TEST_F(FurslpFormTest, TypedCodePresetsFurAndGarment)
{
    Opened([&] {
        const struct {
            const char *code;
            const char *fur;
        } cases[] = {
            {"4303109060", "ОВЧИНА (ЛЮБЫХ ПОРОД)"},
            {"4303109010", "НОРКА"},
            {"4303109050", "ЕНОТ (ЕНОТ ПОЛОСКУН)"},
            {"4303109080", "АНТИЛОПА"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            SetControlText(Field("cbVidTovar"), U("ДУБЛЕНКА"));
            TypeInto("edTNVED", U(c.code));
            EXPECT_EQ(Text("ACcbVid"), U(c.fur));
            EXPECT_EQ(Text("cbVidTovar"), U("ШУБА"));
            EXPECT_EQ(Field("edTNVED")->toolTip(), U(c.code));
        }
        EXPECT_TRUE(Text("mmNK").startsWith(U("Шуба женская"))) << Text("mmNK").toStdString();
        ChooseKind(U("Набор"));
        SetControlText(Field("ACcbVid"), U("БОБР"));
        TypeInto("edTNVED", U("4303109060"));
        EXPECT_EQ(Text("ACcbVid"), U("БОБР")) << "a set keeps its fur kind";
    });
}

// The garment's first word decides the gender's ending.
TEST_F(FurslpFormTest, NameEndingsOfTheGarment)
{
    Opened([&] {
        TypeInto("ACcbSize", U("48"));
        TypeInto("edArtikul", U("A1"));
        const struct {
            const char *garment;
            const char *gender;
            const char *begins;
        } cases[] = {
            {"ДУБЛЕНКА", "МУЖСКОЙ", "Дубленка мужская, "},
            {"ЖАКЕТ", "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)", "Жакет унисекс, "},
            {"ТУЛУП", "ЖЕНСКИЙ", "Тулуп женский, "},
            {"ПОЛУШУБОК", "МУЖСКОЙ", "Полушубок мужской, цвет черный, размер 48, артикул A1"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.garment);
            SetControlText(Field("cbVidTovar"), U(c.garment));
            ChooseBeginning("cbPol", U(c.gender));
            EXPECT_TRUE(Text("mmNK").startsWith(U(c.begins))) << Text("mmNK").toStdString();
        }
        // The garment alone rebuilds nothing: its word joins the name at the next rebuild.
        SetControlText(Field("cbVidTovar"), U("ШУБА"));
        EXPECT_TRUE(Text("mmNK").startsWith(U("Полушубок мужской"))) << Text("mmNK").toStdString();
        ChooseBeginning("cbPol", U("ЖЕНСКИЙ"));
        EXPECT_TRUE(Text("mmNK").startsWith(U("Шуба женская, "))) << Text("mmNK").toStdString();
    });
}

// "Мех окрашен" goes into the row as ДА or НЕТ; the fur kind and the code beside it.
TEST_F(FurslpFormTest, DyedBoxGoesIntoTheRow)
{
    Opened([&] {
        TypeInto("ACcbSize", U("48"));
        TypeInto("edArtikul", U("A1"));
        TypeInto("acGtinBox", U("4600000000107"));
        Tick("cbOkras", true);
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(U(" | ")).toStdString();
        TypeInto("acGtinBox", U("4600000000114"));
        Tick("cbOkras", false);
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(U(" | ")).toStdString();
        EXPECT_EQ(f->CardTableMode, U("TK"));
        EXPECT_EQ(f->sgNK->Cells(13, 1), U("ДА"));
        EXPECT_EQ(f->sgNK->Cells(13, 2), U("НЕТ"));
        EXPECT_EQ(f->sgNK->Cells(12, 1), U("НОРКА"));
        EXPECT_EQ(f->sgNK->Cells(11, 1), U("4303109010"));
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("4303"));
        EXPECT_EQ(f->sgNK->Cells(5, 1), U("ПОЛУШУБОК"));
        EXPECT_EQ(f->sgNK->Cells(16, 1), U("RU"));
        EXPECT_EQ(f->sgNK->Cells(0, 0), U("Код ТНВЭД"));
        EXPECT_EQ(f->sgNK->Cells(13, 0), U("Крашеный?"));
    });
}

// A set whose code is shorter than ten characters is refused before it goes; nothing is sent.
TEST_F(FurslpFormTest, SetWithAShortCodeRefused)
{
    Opened([&] {
        ChooseKind(U("Набор"));
        TypeInto("acGtinBox", U("4600000000114"));
        SetControlText(Field("mmNK"), U("Набор шуб"));
        TypeInto("edTNVED", U("4303"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо указать 10-значный код ТН ВЭД")});
        EXPECT_TRUE(FeedBodies().isEmpty());
    });
}

// A card made from a public card: a new unit card, the other card's id dropped, the GTIN box
// open; a GTIN of this country's prefix "46" is emptied, another kept.
TEST_F(FurslpFormTest, AnalogueIsANewUnitCard)
{
    using namespace CatalogueFake;
    const struct {
        const char *gtin;
        const char *kept;
    } cases[] = {{"4600000000107", ""}, {"4000000000104", "4000000000104"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gtin);
        Card publicCard =
            CardOf(QString::fromLatin1(c.gtin), U("Шуба женская Север"),
                   {Attr{U("ТН ВЭД"), QStringLiteral("4303109060"), QString(), 13933},
                    Attr{U("Вид изделия"), U("ШУБА"), QString(), 12}, Attr{U("Вид меха"), U("ПЕСЕЦ"), QString(), 15659},
                    Attr{U("Мех окрашен"), U("ДА"), QString(), 15663}, Attr{U("Пол"), U("ЖЕНСКИЙ"), QString(), 14013},
                    Attr{U("Размер"), QStringLiteral("48"), U("РОССИЯ"), 35},
                    Attr{U("Модель"), QStringLiteral("A-1"), U("Артикул"), 13914}});
        publicCard.goodId = QStringLiteral("778899");
        publicCard.brand = U("Север");
        catalogue.SetCards(true, {publicCard});
        ChooseGroup(kFurslpFormCaption);
        m->sgKod->SetRowCount(2);
        m->sgKod->SetCells(1, 1, QString::fromLatin1(c.gtin));
        m->sgKod->SetRow(1);
        CardForm *shown = WhenModal(
            [&](CardForm *form) {
                f = qobject_cast<TNC_furslp_frm *>(form);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(Text("edGoodId"), QString()) << "the other card's id is not kept";
                EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
                EXPECT_EQ(Text("acGtinBox"), U(c.kept));
                EXPECT_TRUE(Field("acGtinBox")->isEnabled());
                EXPECT_EQ(Text("mmNK"), U("Шуба женская Север"));
                EXPECT_TRUE(Text("edTNVED").startsWith(U("4303109060")));
                EXPECT_EQ(Text("ACcbVid"), U("ПЕСЕЦ")) << "the card's fur kind, not the code's";
                EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("cbOkras"))->isChecked());
                EXPECT_EQ(Text("edArtikul"), U("A-1"));
            },
            [&] { m->nAnalogAdd->trigger(); });
        ASSERT_NE(shown, nullptr) << dialogs->Texts().join(U("|")).toStdString();
    }
}

// A refused generation invites technical cards, which this form has not: the card keeps its
// kind (a set stays a set, a unit a unit), and the participant's "techgtin" is stored.
TEST_F(FurslpFormTest, RefusedGenerationKeepsTheKind)
{
    Opened([&] {
        for (const char *kind : {"Единица товара", "Набор"}) {
            SCOPED_TRACE(kind);
            ChooseKind(U(kind));
            dialogs->Clear();
            catalogue.ScriptOnce(CatalogueFake::Call::NewGtins, CatalogueFake::DraftsRefused(U("Нет договора")));
            QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbGenerateGTIN")), Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(),
                      QStringList{U("Нет договора\r\nВы можете создавать технические карточки для перемаркировки")});
            EXPECT_EQ(Text("cbTovarGtin"), U(kind));
        }
    });
    TIniFile ini(SettingsFileName());
    EXPECT_TRUE(ini.ReadBool(kInn, QStringLiteral("techgtin"), false));
}

// The button beside the GTIN box: 12 characters are refused; 13 or 14 load the public card into
// a cleared editor as a new card, its id dropped and a GTIN of "46" emptied.
TEST_F(FurslpFormTest, SearchByGtinMakesANewCard)
{
    using namespace CatalogueFake;
    auto publicCard = [](const char *gtin) {
        Card card = CardOf(U(gtin), U("Жилет мужской Север"),
                           {Attr{U("ТН ВЭД"), QStringLiteral("4303109020"), QString(), 13933},
                            Attr{U("Вид изделия"), U("ЖИЛЕТ"), QString(), 12},
                            Attr{U("Вид меха"), U("ЛИСИЦА"), QString(), 15659},
                            Attr{U("Пол"), U("МУЖСКОЙ"), QString(), 14013}});
        card.goodId = QStringLiteral("778899");
        return card;
    };
    Opened([&] {
        auto *search = qobject_cast<QPushButton *>(Field("sbSearchGTIN"));
        ASSERT_NE(search, nullptr);
        TypeInto("edArtikul", U("старый"));
        TypeInto("acGtinBox", U("460000000010"));
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Введите ГТИН или EAN-13 для заполнения реквизитов")});
        EXPECT_EQ(Text("edArtikul"), U("старый")) << "nothing loaded";
        // The card's own GTIN stays in the box unless it is one of "46".
        const struct {
            const char *gtin;
            const char *kept;
        } cases[] = {{"4600000000107", ""}, {"04600000000107", "04600000000107"}};
        for (const auto &[gtin, kept] : cases) {
            SCOPED_TRACE(gtin);
            catalogue.SetCards(true, {publicCard(gtin)});
            dialogs->Clear();
            SetControlText(Field("acGtinBox"), U(gtin));
            TypeInto("edArtikul", U("старый"));
            QTest::mouseClick(search, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList());
            EXPECT_EQ(Text("mmNK"), U("Жилет мужской Север"));
            EXPECT_EQ(Text("cbVidTovar"), U("ЖИЛЕТ"));
            EXPECT_EQ(
                Text("ACcbVid"),
                U("ЛИСИЦА (В ТОМ ЧИСЛЕ КРАСНАЯ, КРЕСТОВКА, КОРСАК, СЕРЕБРИСТО-ЧЕРНАЯ, ЧЕРНО-БУРАЯ, СНЕЖНАЯ, ФЕНЕК)"))
                << "sought in the full list";
            EXPECT_EQ(Text("edArtikul"), QString()) << "the editor was cleared first";
            EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("cbAutoRD"))->isChecked()) << "cleared ticked";
            EXPECT_EQ(ControlText(Field("tDS")), U("01.01.2000"));
            EXPECT_EQ(ControlText(Field("tSS")), U("01.01.2000"));
            EXPECT_EQ(Text("edGoodId"), QString());
            EXPECT_EQ(Text("acGtinBox"), U(kept));
            EXPECT_TRUE(Field("acGtinBox")->isEnabled());
        }
    });
}

// A row loads into the editor: the dyed box from "ДА", the codes' attachment from column 19, the
// gender and age by their beginning, a kind the list lacks leaves none; correcting with the
// optional box clear empties 18 to 28 and keeps the id and the status.
TEST_F(FurslpFormTest, RowsLoadAndCorrect)
{
    Opened([&] {
        QStringList first(31), second(31);
        for (QStringList *row : {&first, &second}) {
            (*row)[0] = U("4303");
            (*row)[1] = U("Шуба мужская");
            (*row)[2] = U("Север");
            (*row)[3] = U("Модель");
            (*row)[4] = U("M-1");
            (*row)[5] = U("ШУБА");
            (*row)[6] = U("КОРИЧНЕВЫЙ");
            (*row)[7] = U("МУЖСКОЙ");
            (*row)[8] = U("РОССИЯ");
            (*row)[9] = U("52");
            (*row)[10] = U("Мех");
            (*row)[11] = U("4303109030");
            (*row)[12] = U("ПЕСЕЦ");
            (*row)[14] = U("4600000000107");
            (*row)[16] = U("CN");
            (*row)[17] = U("Одежда и принадлежности из натурального меха");
            (*row)[29] = U("778899");
            (*row)[30] = U("Опубликована");
        }
        first[13] = U("ДА");
        first[15] = U("Единица товара");
        first[19] = U("ДА");
        first[24] = U("ООО Мех");
        first[28] = U("ВЗРОСЛЫЙ");
        second[13] = U("НЕТ");
        second[15] = U("Техническая карточка");
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(31);
        f->sgNK->SetRowCount(3);
        for (int c = 0; c < f->Descriptor().columns.size(); ++c)
            f->sgNK->SetCells(c, 0, f->Descriptor().columns.at(c).title);
        f->sgNK->SetRows(1, first);
        f->sgNK->SetRows(2, second);
        f->AutoSizeCardTable(0);
        auto click = [&](int row) {
            const QModelIndex index = f->sgNK->model()->index(row, 1);
            f->sgNK->scrollTo(index);
            QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
            ASSERT_EQ(f->sgNK->Row(), row);
        };
        auto ticked = [&](const char *name) { return qobject_cast<QCheckBox *>(Field(name))->isChecked(); };
        click(1);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("4303109030")));
        EXPECT_EQ(Text("ACcbVid"), U("ПЕСЕЦ")) << "the row's fur kind, not the code's";
        EXPECT_EQ(Text("cbVidTovar"), U("ШУБА"));
        EXPECT_EQ(Text("cbArtikul"), U("Модель"));
        EXPECT_EQ(Text("cbPol"), U("МУЖСКОЙ"));
        EXPECT_EQ(Text("ACcbColor"), U("КОРИЧНЕВЫЙ"));
        EXPECT_TRUE(ticked("cbOkras"));
        EXPECT_TRUE(ticked("cbAutoRD"));
        EXPECT_TRUE(ticked("cbNotMandat"));
        EXPECT_EQ(Text("edProduser"), U("ООО Мех"));
        EXPECT_EQ(Text("cbAge"), U("ВЗРОСЛЫЙ"));
        EXPECT_TRUE(Text("ACcbCountry").startsWith(U("156: КИТАЙ")));
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(Text("edGoodId"), U("778899"));
        click(2);
        EXPECT_FALSE(ticked("cbOkras"));
        EXPECT_FALSE(ticked("cbAutoRD"));
        EXPECT_FALSE(ticked("cbNotMandat"));
        EXPECT_EQ(Text("cbAge"), QString()) << "the age of the row before is not this row's";
        EXPECT_EQ(Text("cbTovarGtin"), QString()) << "a kind the list lacks chooses none";
        // A kind chosen, the row corrected with the optional attributes clear.
        click(1);
        Tick("cbNotMandat", false);
        TypeInto("edArtikul", U("M-2"));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(4, 1), U("M-2")) << dialogs->Texts().join(U(" | ")).toStdString();
        EXPECT_EQ(f->sgNK->Cells(13, 1), U("ДА"));
        for (int col : {19, 24, 28})
            EXPECT_EQ(f->sgNK->Cells(col, 1), QString()) << col;
        EXPECT_EQ(f->sgNK->Cells(29, 1), U("778899"));
        EXPECT_EQ(f->sgNK->Cells(30, 1), U("Опубликована"));
        // Described again: the box writes "ДА", a clear box nothing.
        Tick("cbNotMandat", true);
        Tick("cbAutoRD", true);
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(19, 1), U("ДА"));
        Tick("cbAutoRD", false);
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(19, 1), QString());
    });
}

// The reference: its text and eight nodes; a code picked there presets the fur and the coat.
TEST_F(FurslpFormTest, ReferencePicksACode)
{
    DescriptionForm *r = nk::DescriptionFormOf(nk::CardFormOfCaption(kFurslpFormCaption));
    ASSERT_NE(qobject_cast<Tfurslp_OpisanieFRM *>(r), nullptr);
    EXPECT_EQ(r->RichEdit1->toPlainText().split(QLatin1Char('\n')).value(1),
              U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ НАТУРАЛЬНОГО МЕХА, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ C 01.03.2026 Г."));
    ASSERT_EQ(r->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(r->TreeView1->topLevelItem(0)->childCount(), 7);
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        DescriptionForm *ref = WithModalAfterRequest<DescriptionForm>(
            [&] { QTest::mouseClick(question, Qt::LeftButton); },
            [&](DescriptionForm *shown) { DoubleClick(shown, QStringLiteral("4303109040")); });
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(Text("edTNVED"), U("4303109040: Предметы одежды из кролика или зайца"));
        EXPECT_EQ(Text("ACcbVid"), U("КРОЛИК (В ТОМ ЧИСЛЕ РЕКС-РЕББИТ, ОРИЛАГ И ПРОЧИЕ)"));
        EXPECT_EQ(Text("cbVidTovar"), U("ШУБА"));
    });
}

// The start date of a participant without settings: 01.01.2026 at activation, 01.01.2020 on the
// settings tab, 01.09.2024 by the standard settings, which tick the fur box and never store
// the end date.
TEST_F(FurslpFormTest, SettingsDatesAndTheFurBox)
{
    Opened([&] {
        auto *fur = f->findChild<QCheckBox *>(QStringLiteral("cbMex"));
        ASSERT_NE(fur, nullptr);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2026, 1, 1));
        EXPECT_FALSE(fur->isChecked());
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1));
        dialogs->QueueAnswer(mrYes);
        QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2024, 9, 1));
        EXPECT_TRUE(fur->isChecked());
    });
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("dateStartGS"), QString()), U("01.09.2024"));
    EXPECT_TRUE(ini.ReadBool(kInn, QStringLiteral("MexNK"), false));
    EXPECT_EQ(ini.ReadString(kInn, QStringLiteral("dateStopGS"), U("none")), U("none"));
}

// A set saved as a draft from the editor: without components it goes with its composition and
// unit count after the fur's id 49, and without a category.
TEST_F(FurslpFormTest, SetWithoutComponentsSavedAsADraft)
{
    Opened([&] {
        ChooseKind(U("Набор"));
        TypeInto("acGtinBox", U("4600000000114"));
        SetControlText(Field("mmNK"), U("Набор \"Зима\""));
        f->mmSostavNabor->setPlainText(U("Шуба (1 шт.)\tЖилет"));
        QTest::keyClicks(f->edKolNabor, QStringLiteral("2"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(FeedBodies().size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const auto feed = nlohmann::json::parse(FeedBodies().first().toStdString());
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed[0].value("is_set", 0), 1);
        EXPECT_EQ(feed[0].at("moderation"), 0);
        EXPECT_FALSE(feed[0].contains("categories"));
        EXPECT_FALSE(feed[0].contains("set_gtins"));
        EXPECT_EQ(feed[0].at("good_name"), "Набор \"Зима\"");
        EXPECT_EQ(feed[0].at("good_attrs").dump(),
                  R"x([{"attr_id":23768,"attr_value":49},{"attr_id":16271,"attr_value":"Шуба (1 шт.)\tЖилет"},)x"
                  R"({"attr_id":23821,"attr_value":"2"}])");
    });
}

} // namespace

} // namespace furslp_form
