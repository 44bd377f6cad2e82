// The protective-clothing card form as its user works it: opened from the main window, its
// first show, the groups and their categories, the gloves found by their code, the GTIN search,
// a card added to the table and the single card's feed.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/card_groups.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/clothing_form_fixture.h"
#include "catalogue/groups/lp4v/lp4v_form.h"
#include "catalogue/groups/lp4v/lp4v_reference.h"
#include "catalogue/modal_after_request.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <nlohmann/json.hpp>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrlQuery>

#include <functional>
#include <gtest/gtest.h>

namespace lp4v_form {

namespace {

const QString kLp4vCaption = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
const QString kLp4vGlovesGroup =
    QStringLiteral("Рукавицы, перчатки производственные и профессиональные в том числе огнестойкие");
const QString kLp4vBeltsGroup = QStringLiteral("Пояса, ремни, портупеи и патронташи, и прочие принадлежности к "
                                               "одежде из натуральной или композиционной кожи");

class Lp4vFormTest : public ClothingFormFixture<TNC_lp4v_frm>
{
protected:
    Lp4vFormTest() : ClothingFormFixture(kLp4vCaption, QStringLiteral("tok-lp4v-1"), "not the protective-clothing form")
    {
    }
    void StartLp4v(const QString &settings = QString()) { StartClothing(settings); }
    // The card table holding these rows under its titles, in mode "TK".
    void PutRows(const QList<QStringList> &rows)
    {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(31);
        f->sgNK->SetRowCount(int(rows.size()) + 1);
        for (int c = 0; c < f->Descriptor().columns.size(); ++c)
            f->sgNK->SetCells(c, 0, f->Descriptor().columns.at(c).title);
        for (int r = 0; r < rows.size(); ++r)
            f->sgNK->SetRows(r + 1, rows[r]);
        f->AutoSizeCardTable(0);
    }
    // A technical card of the men's suits code, the kind chosen as the user chooses it.
    void ChooseTechnicalSuit()
    {
        Choose("cbTnved_G", U("6203"));
        Choose("edTNVED", U("6203110000"));
        Choose("cbTovarGtin", U("Техническая карточка"), Qt::MatchExactly);
        emit Box("cbTovarGtin")->activated(Box("cbTovarGtin")->currentIndex());
    }
    void ClickRow(int row)
    {
        const QModelIndex index = f->sgNK->model()->index(row, 1);
        f->sgNK->scrollTo(index);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        ASSERT_EQ(f->sgNK->Row(), row);
    }
};

// "Карточки товаров" and the "Каталог" button open the form once its caption is chosen.
TEST_F(Lp4vFormTest, BothOpenersShowTheForm)
{
    StartLp4v();
    ExpectBothOpenersShow<TNC_lp4v_frm>(U("Описание товаров (Национальный каталог)"),
                                        U("   ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ"));
}

// The first show: the group 6103, its first code, its category and first kind, "РОССИЯ",
// "БЕЛЫЙ", the regulation of protective equipment and the name of the standard boxes. A later
// show keeps what the user chose but the card kind, which follows "techgtin" again.
TEST_F(Lp4vFormTest, FirstShowAndTheCardKindOfEveryShow)
{
    StartLp4v();
    Opened([&] {
        EXPECT_EQ(Box("cbTnved_G")->count(), 9);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("6103: ")));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("6103101000: ")));
        EXPECT_EQ(Box("edTNVED")->count(), 18);
        EXPECT_EQ(Text("cbKategoriya"), U("Одежда индивидуальной защиты"));
        EXPECT_EQ(Box("ACcbVid")->count(), 37);
        EXPECT_EQ(Text("ACcbVid"), U("БЕЗРУКАВКА"));
        EXPECT_EQ(Text("acCbSizeType"), U("РОССИЯ"));
        EXPECT_EQ(Box("acCbSizeType")->count(), 48);
        EXPECT_EQ(Text("ACcbColor"), U("БЕЛЫЙ"));
        EXPECT_EQ(Text("cbPol"), U("ЖЕНСКИЙ"));
        EXPECT_EQ(Text("mmSostav"), U("Хлопок 100%"));
        EXPECT_EQ(Text("ACcbBrand"), U("Без товарного знака"));
        EXPECT_EQ(Text("cbStandart"), U("ТР ТС 019/2011 \"О безопасности средств индивидуальной защиты\""));
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(Entries(Box("cbTovarGtin")),
                  (QStringList{U("Единица товара"), U("Набор"), U("Техническая карточка")}));
        EXPECT_EQ(Text("mmNK"), U("Безрукавка женская, цвет белый, размер , артикул "));
        EXPECT_FALSE(Field("mmNK")->isEnabled()) << "the name is built";
        // The protection switch of the settings and its dates of its own.
        auto *control = f->findChild<QCheckBox *>(QStringLiteral("cbKontrol"));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(), U("Отключить контроль признака индивидуальной защиты"));
        EXPECT_FALSE(control->isChecked());
        Choose("cbTnved_G", U("6506"));
        TypeInto("ACcbColor", U("СЕРЫЙ"));
    });
    TIniFile(SettingsFileName()).WriteString(kInn, QStringLiteral("techgtin"), QStringLiteral("1"));
    Opened([&] {
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("6506: ")));
        EXPECT_EQ(Text("ACcbColor"), U("СЕРЫЙ"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
        EXPECT_FALSE(Shown("acGtinBox")) << "a technical card has no GTIN";
    });
}

// The form keeps its dates under keys of its own and the protection switch beside them: read at
// activation, 01.02.2026 for a start never stored, and written by "Сохранить настройки".
TEST_F(Lp4vFormTest, SettingsOfItsOwn)
{
    StartLp4v(QStringLiteral("[7707083893]\ndateStartGS=01.06.2023\ndateStopGS=01.07.2024\n"));
    Opened([&] {
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2026, 2, 1)) << "the other forms' start date is not this one's";
        EXPECT_EQ(f->dtpStopGS->date(), Today());
        EXPECT_FALSE(f->findChild<QCheckBox *>(QStringLiteral("cbKontrol"))->isChecked());
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        f->dtpStartGS->setDate(QDate(2026, 3, 15));
        f->dtpStopGS->setDate(QDate(2026, 4, 20));
        ClickBox(f->findChild<QCheckBox *>(QStringLiteral("cbKontrol")));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    const QString file = Settings();
    for (const char *line :
         {"dateStartGS4=15.03.2026", "dateStopGS4=20.04.2026", "ControlNK=1", "dateStartGS=01.06.2023"})
        EXPECT_TRUE(file.contains(QString::fromLatin1(line))) << line << "\n" << file.toStdString();
    Opened([&] {
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2026, 3, 15));
        EXPECT_EQ(f->dtpStopGS->date(), QDate(2026, 4, 20));
        EXPECT_TRUE(f->findChild<QCheckBox *>(QStringLiteral("cbKontrol"))->isChecked());
    });
}

// Each group offers its codes, categories and the kinds of its first category; the gloves and
// the belts are groups named by a text.
TEST_F(Lp4vFormTest, GroupsOfferTheirCodesCategoriesAndKinds)
{
    StartLp4v();
    Opened([&] {
        const struct {
            QString group;
            int codes;
            const char *firstCode;
            QStringList categories;
            int kinds;
            const char *kind;
        } cases[] = {
            {U("6307"), 1, "6307200000", {U("Средства спасательные, страховочно-удерживающие")}, 7, "ЖИЛЕТ"},
            {U("6506"), 2, "6506101000", {U("Защитные головные уборы")}, 7, "КОЗЫРЁК"},
            {U("6211"),
             6,
             "6211321000",
             {U("Одежда индивидуальной защиты"), U("Предметы одежды индивидуальной защиты")},
             37,
             "БЕЗРУКАВКА"},
            {kLp4vGlovesGroup, 17, "3926200000", {U("Предметы одежды индивидуальной защиты")}, 10, "ВАРЕЖКА-ПРИХВАТКА"},
            {kLp4vBeltsGroup,
             2,
             "4203300000",
             {U("Аксессуары и принадлежности к одежде из кожи и специализированного назначения")},
             19,
             "ВОРОТНИК"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.group.toStdString());
            Choose("cbTnved_G", c.group, Qt::MatchExactly | Qt::MatchStartsWith);
            EXPECT_TRUE(Text("cbTnved_G").startsWith(c.group));
            EXPECT_EQ(Box("edTNVED")->count(), c.codes);
            EXPECT_TRUE(Text("edTNVED").startsWith(U(c.firstCode)));
            EXPECT_EQ(Entries(Box("cbKategoriya")), c.categories);
            EXPECT_EQ(Box("ACcbVid")->count(), c.kinds);
            EXPECT_EQ(Text("ACcbVid"), U(c.kind));
        }
        // The second category of 6211 offers the glove kinds.
        Choose("cbTnved_G", U("6211"));
        Choose("cbKategoriya", U("Предметы одежды индивидуальной защиты"));
        EXPECT_EQ(Box("ACcbVid")->count(), 10);
        EXPECT_EQ(Text("ACcbVid"), U("ВАРЕЖКА-ПРИХВАТКА"));
        // Keys other than digits never reach the code; its hint repeats it.
        TypeInto("edTNVED", U("62a1-1"));
        EXPECT_EQ(Text("edTNVED"), U("6211"));
        EXPECT_EQ(Field("edTNVED")->toolTip(), U("6211"));
    });
}

// A row of gloves loads into the editor with the gloves' group while another group is chosen;
// 6216000000 and a rescue vest find theirs too.
TEST_F(Lp4vFormTest, RowsLoadWithTheGroupOfTheirCode)
{
    StartLp4v();
    Opened([&] {
        auto row = [](const char *group, const char *code, const char *category, const char *kind) {
            QStringList cells(31);
            cells[0] = U(group);
            cells[1] = U("Перчатки мужские");
            cells[2] = U("Щит");
            cells[3] = U("Артикул");
            cells[4] = U("P-1");
            cells[5] = U(kind);
            cells[6] = U("ЧЕРНЫЙ");
            cells[7] = U("МУЖСКОЙ");
            cells[8] = U("РОССИЯ");
            cells[9] = U("10");
            cells[10] = U("Нитрил");
            cells[11] = U(code);
            cells[15] = U("Техническая карточка");
            cells[16] = U("CN");
            cells[17] = U(category);
            return cells;
        };
        PutRows({row("4015", "4015120001", "Предметы одежды индивидуальной защиты", "ПЕРЧАТКИ"),
                 row("6216", "6216000000", "Предметы одежды индивидуальной защиты", "РУКАВИЦЫ"),
                 row("6307", "6307200000", "Средства спасательные, страховочно-удерживающие", "ЖИЛЕТ"),
                 row("4203", "4203400000",
                     "Аксессуары и принадлежности к одежде из кожи и специализированного назначения", "НАРУКАВНИКИ")});
        const struct {
            int row;
            QString group;
            const char *code;
            const char *kind;
        } cases[] = {
            {1, kLp4vGlovesGroup, "4015120001", "ПЕРЧАТКИ"},
            {2, kLp4vGlovesGroup, "6216000000", "РУКАВИЦЫ"},
            {3, U("6307: "), "6307200000", "ЖИЛЕТ"},
            {4, kLp4vBeltsGroup, "4203400000", "НАРУКАВНИКИ"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.row);
            Choose("cbTnved_G", U("6103"));
            ClickRow(c.row);
            EXPECT_TRUE(Text("cbTnved_G").startsWith(c.group)) << Text("cbTnved_G").toStdString();
            EXPECT_TRUE(Text("edTNVED").startsWith(U(c.code))) << Text("edTNVED").toStdString();
            EXPECT_EQ(Text("cbKategoriya"), f->sgNK->Cells(17, c.row));
            EXPECT_EQ(Text("ACcbVid"), U(c.kind));
            EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
            EXPECT_TRUE(Text("ACcbCountry").startsWith(U("156: КИТАЙ")));
        }
    });
}

// The reference's text, and a code picked in it: the belts' codes choose the belts, the gloves'
// codes the gloves, a numbered group's code its group.
TEST_F(Lp4vFormTest, ReferenceChoosesTheGroupOfTheCode)
{
    StartLp4v();
    DescriptionForm *r = nk::DescriptionFormOf(nk::CardFormOfCaption(kLp4vCaption));
    ASSERT_NE(qobject_cast<Tlp4v_OpisanieFRM *>(r), nullptr);
    EXPECT_EQ(r->RichEdit1->toPlainText().split(QLatin1Char('\n')),
              QStringList(
                  {U(" "),
                   U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ СРЕДСТВ ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ C 01.03.2026 Г."),
                   U(" "), U("ДЛЯ СПРАВКИ!!!"),
                   U("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)")}));
    EXPECT_EQ(r->TreeView1->topLevelItemCount(), 12);
    const struct {
        const char *code;
        QString group;
    } cases[] = {
        {"4203300000", kLp4vBeltsGroup},  {"4203400000", kLp4vBeltsGroup},  {"3926200000", kLp4vGlovesGroup},
        {"4015120001", kLp4vGlovesGroup}, {"4203210000", kLp4vGlovesGroup}, {"6116102000", kLp4vGlovesGroup},
        {"6216000000", kLp4vGlovesGroup}, {"6307200000", U("6307: ")},      {"6211429000", U("6211: ")},
    };
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            Choose("cbTnved_G", U("6103"));
            DescriptionForm *ref = WithModalAfterRequest<DescriptionForm>(
                [&] { QTest::mouseClick(question, Qt::LeftButton); },
                [&](DescriptionForm *shown) { DoubleClick(shown, QString::fromLatin1(c.code)); });
            ASSERT_NE(ref, nullptr);
            EXPECT_TRUE(Text("cbTnved_G").startsWith(c.group)) << Text("cbTnved_G").toStdString();
            EXPECT_TRUE(Text("edTNVED").startsWith(U(c.code))) << Text("edTNVED").toStdString();
        }
    });
}

// The GTIN search asks the public card of 13 or 14 characters only; 12 are refused.
TEST_F(Lp4vFormTest, GtinSearchTakesThirteenOrFourteenCharacters)
{
    using namespace CatalogueFake;
    StartLp4v();
    Card card = CardOf(QStringLiteral("4600000000107"), U("Костюм мужской Щит"),
                       {Attr{U("ТН ВЭД"), QStringLiteral("6203110000"), QString(), 13933},
                        Attr{U("Вид"), U("КОСТЮМ"), QString(), 12}});
    catalogue.SetCards(true, {card});
    Opened([&] {
        auto *search = f->findChild<QPushButton *>(QStringLiteral("sbSearchGTIN"));
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(search->isVisible());
        const struct {
            const char *typed;
            bool asked;
        } cases[] = {
            {"460000000010", false},
            {"4600000000107", true},
            {"04600000000107", true},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            dialogs->Clear();
            const qsizetype before = catalogue.Requests(Call::PublicCard).size();
            TypeInto("acGtinBox", U(c.typed));
            // The box takes 13 characters at most: a 14th typed is dropped.
            EXPECT_EQ(Text("acGtinBox").size(), std::min<qsizetype>(U(c.typed).size(), 13));
            QTest::mouseClick(search, Qt::LeftButton);
            const QList<FakeService::Request> asked = catalogue.Requests(Call::PublicCard);
            if (!c.asked) {
                EXPECT_EQ(asked.size(), before);
                EXPECT_EQ(dialogs->Texts(), QStringList{U("Введите ГТИН или EAN-13 для заполнения реквизитов")});
                continue;
            }
            ASSERT_EQ(asked.size(), before + 1) << dialogs->Texts().join('|').toStdString();
            EXPECT_EQ(QUrlQuery(asked.last().query).queryItemValue(QStringLiteral("gtin")), Text("acGtinBox"));
            EXPECT_EQ(Text("mmNK"), U("Костюм мужской Щит"));
            EXPECT_EQ(Text("ACcbVid"), U("КОСТЮМ"));
        }
    });
}

// A card added from the editor and sent alone: the clothing code goes as its group with the
// personal-protection sign and the kind code.
TEST_F(Lp4vFormTest, CardAddedAndSentAlone)
{
    StartLp4v();
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(ChooseTechnicalSuit());
        Choose("ACcbVid", U("КОСТЮМ"), Qt::MatchExactly);
        Choose("cbPol", U("МУЖСКОЙ"));
        TypeInto("ACcbSize", U("52"));
        TypeInto("edArtikul", U("A-1"));
        EXPECT_EQ(Text("mmNK"), U("Костюм мужской, цвет белый, размер 52, артикул A-1"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join('|').toStdString();
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("6203"));
        EXPECT_EQ(f->sgNK->Cells(11, 1), U("6203110000"));
        EXPECT_EQ(f->sgNK->Cells(12, 1), U("ТР ТС 019/2011 \"О безопасности средств индивидуальной защиты\""));
        EXPECT_EQ(f->sgNK->Cells(15, 1), U("Техническая карточка"));
        EXPECT_EQ(f->sgNK->Cells(17, 1), U("Одежда индивидуальной защиты"));
        SetControl(f, "ACcbBrand", U("Щит"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
    });
    ASSERT_EQ(Feeds().size(), 1) << dialogs->Texts().join('|').toStdString();
    const auto feed = nlohmann::json::parse(Feeds().first().toStdString());
    ASSERT_TRUE(feed.is_array() && feed.size() == 1);
    EXPECT_EQ(feed[0].value("is_tech_gtin", 0), 1) << feed.dump();
    EXPECT_EQ(feed[0].at("tnved"), "6203");
    EXPECT_EQ(feed[0].at("categories").dump(), "[507001]");
    QStringList ids;
    for (const auto &a : feed[0].at("good_attrs"))
        ids << QString::number(a.at("attr_id").get<int>());
    EXPECT_TRUE(ids.contains(U("24346")) && ids.contains(U("3961"))) << feed.dump();
}

// One card typed whole goes with the kind first, the code and its two fixed attributes before the
// country, the documents and the participants, the regulation last.
TEST_F(Lp4vFormTest, OneCardAttributesInTheirOrder)
{
    StartLp4v();
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(ChooseTechnicalSuit());
        TypeInto("ACcbVid", U("НЕТ В СПРАВОЧНИКЕ"));
        TypeInto("ACcbVidMy", U("спецкостюм"));
        Choose("cbPol", U("МУЖСКОЙ"));
        TypeInto("ACcbSize", U("52"));
        TypeInto("edArtikul", U("A-1"));
        SetControl(f, "ACcbBrand", U("Щит"));
        SetControl(f, "mmSostav", U("Хлопок 100%"));
        Choose("ACcbCountry", U("643: "));
        SetControl(f, "edSGR", U("RU.77"));
        SetControl(f, "edProduser", U("ООО Щит"));
        SetControl(f, "edRost", U("171-176"));
        SetControl(f, "cbAge", U("ВЗРОСЛЫЙ"));
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
    });
    ASSERT_EQ(Feeds().size(), 1) << dialogs->Texts().join('|').toStdString();
    const auto feed = nlohmann::json::parse(Feeds().first().toStdString());
    QList<int> ids;
    for (const auto &a : feed.at(0).at("good_attrs"))
        ids << a.at("attr_id").get<int>();
    EXPECT_EQ(ids, (QList<int>{12, 23828, 13914, 36, 14013, 2483, 35, 13933, 3961, 24346, 2630, 23765, 2503, 14024, 557,
                               13836}))
        << feed.dump();
}

} // namespace

} // namespace lp4v_form
