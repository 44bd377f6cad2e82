// The first-layer clothing card form as its user works it: opened from the main window, its
// first show, the card kind of every show, the kinds of a group's category and of a child's
// code, the gendered name, the own kind, a card added to the table and the order tool "1".
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/groups/clothing_form_fixture.h"
#include "catalogue/groups/lp3v/lp3v_form.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <functional>
#include <gtest/gtest.h>

namespace lp3v_form {

namespace {

const QString kLp3vCaption = QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)");

class Lp3vFormTest : public ClothingFormFixture<TNC_lp3v_frm>
{
protected:
    Lp3vFormTest()
        : ClothingFormFixture(kLp3vCaption, QStringLiteral("tok-lp3v-1"), "not the first-layer clothing form")
    {
    }
    void StartLp3v(const QString &settings = QString()) { StartClothing(settings); }
    // Runs `act` once the card form `open` shows is modal (the form may first wait for the
    // catalogue), then closes it; the form that was modal, nullptr when `open` showed none.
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
        open(); // returns once the modal form is closed, or at once when none was shown
        poll.stop();
        return seen;
    }
    static QByteArray FileBeside(const QString &name)
    {
        QFile file(ProgramFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

// "Карточки товаров" and the "Каталог" button open the form once its caption is chosen.
TEST_F(Lp3vFormTest, BothOpenersShowTheForm)
{
    StartLp3v();
    ExpectBothOpenersShow<TNC_lp3v_frm>(U("Описание товаров (Национальный каталог)"),
                                        U("   ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)"));
}

// The first show: 6107, its first code, the underwear's category and first kind, "РОССИЯ", "БЕЛЫЙ"
// and the name of the standard boxes. A later show keeps what the user chose but the card kind,
// which follows the participant's "techgtin" again.
TEST_F(Lp3vFormTest, FirstShowAndTheCardKindOfEveryShow)
{
    StartLp3v();
    Opened([&] {
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("6107: ")));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("6107110000: ")));
        EXPECT_EQ(Text("cbKategoriya"), U("Майки, трусы, комбинации, пижамы, халаты и аналогичные товары"));
        EXPECT_EQ(Box("ACcbVid")->count(), 72);
        EXPECT_EQ(Text("ACcbVid"), U("БЕЛЬЁ КОМПРЕССИОННОЕ"));
        EXPECT_EQ(Text("acCbSizeType"), U("РОССИЯ"));
        EXPECT_EQ(Box("acCbSizeType")->count(), 48);
        EXPECT_EQ(Text("ACcbColor"), U("БЕЛЫЙ"));
        EXPECT_EQ(Text("cbPol"), U("ЖЕНСКИЙ"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(Text("mmNK"), U("Бельё компрессионное женское, цвет белый, размер , артикул "));
        EXPECT_FALSE(Field("mmNK")->isEnabled()) << "the name is built";
        EXPECT_FALSE(Shown("ACcbVidMy"));
        Choose("cbTnved_G", U("6115"));
        TypeInto("ACcbColor", U("СЕРЫЙ"));
    });
    TIniFile(SettingsFileName()).WriteString(kInn, QStringLiteral("techgtin"), QStringLiteral("1"));
    Opened([&] {
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("6115: ")));
        EXPECT_EQ(Text("ACcbColor"), U("СЕРЫЙ"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
        EXPECT_FALSE(Shown("acGtinBox")) << "a technical card has no GTIN";
    });
}

// A group's categories choose their kinds; a child's code of 6111 chooses its own category.
TEST_F(Lp3vFormTest, KindsOfTheCategoryAndOfAChildsCode)
{
    StartLp3v();
    Opened([&] {
        Choose("cbTnved_G", U("6114"));
        EXPECT_EQ(Box("cbKategoriya")->count(), 26);
        EXPECT_EQ(Text("cbKategoriya"), U("Одежда второго и третьего слоя"));
        EXPECT_EQ(Box("ACcbVid")->count(), 223);
        EXPECT_EQ(Text("ACcbVid"), U("АБАЙЯ"));
        Choose("cbTnved_G", U("6112"));
        EXPECT_EQ(Entries(Box("cbKategoriya")), QStringList{U("Купальные костюмы")});
        EXPECT_EQ(Text("ACcbVid"), U("БАНДИНИ"));

        Choose("cbTnved_G", U("6111"));
        const struct {
            const char *code;
            const char *category;
            int kinds;
            const char *kind;
        } steps[] = {
            {"6111209000", "Одежда для детей от 0 до 3 лет", 49, "БЛУЗКА"},
            {"6111201000", "Предметы одежды для детей от 0 до 3 лет", 8, "БАШМАКИ"},
            {"6111901900", "Одежда для детей от 0 до 3 лет", 49, "БЛУЗКА"},
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(s.code);
            Choose("edTNVED", QString::fromLatin1(s.code));
            EXPECT_EQ(Entries(Box("cbKategoriya")), QStringList{U(s.category)});
            EXPECT_EQ(Box("ACcbVid")->count(), s.kinds);
            EXPECT_EQ(Text("ACcbVid"), U(s.kind));
            EXPECT_EQ(Box("ACcbVid")->itemText(s.kinds - 1), U("НЕТ В СПРАВОЧНИКЕ"));
        }
        // Keys other than digits never reach the code.
        TypeInto("edTNVED", U("61a1-1"));
        EXPECT_EQ(Text("edTNVED"), U("6111"));
    });
}

// Trousers, a jacket and a coat chosen with each gender: the name's ending follows the first word.
TEST_F(Lp3vFormTest, NameEndingsByGender)
{
    StartLp3v();
    Opened([&] {
        Choose("cbTnved_G", U("6114"));
        TypeInto("ACcbSize", U("48"));
        TypeInto("edArtikul", U("A-1"));
        const struct {
            const char *kind;
            const char *women, *men, *unisex;
        } cases[] = {
            {"БРЮКИ", "Брюки женские", "Брюки мужские", "Брюки унисекс"},
            {"БРЮКИ СПОРТИВНЫЕ", "Брюки спортивные женские", "Брюки спортивные мужские", "Брюки спортивные унисекс"},
            // A hyphen joins the words into one: its last letter decides.
            {"БРЮКИ-КАРГО", "Брюки-карго женское", "Брюки-карго мужское", "Брюки-карго унисекс"},
            {"КУРТКА ГОРНОЛЫЖНАЯ", "Куртка горнолыжная женская", "Куртка горнолыжная мужская",
             "Куртка горнолыжная унисекс"},
            {"ПЛАЩ", "Плащ женский", "Плащ мужской", "Плащ унисекс"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.kind);
            Choose("ACcbVid", U(c.kind), Qt::MatchExactly);
            const QString tail = U(", цвет белый, размер 48, артикул A-1");
            Choose("cbPol", U("ЖЕНСКИЙ"));
            EXPECT_EQ(Text("mmNK"), U(c.women) + tail);
            Choose("cbPol", U("МУЖСКОЙ"));
            EXPECT_EQ(Text("mmNK"), U(c.men) + tail);
            Choose("cbPol", U("УНИВЕРСАЛЬНЫЙ"));
            EXPECT_EQ(Text("mmNK"), U(c.unisex) + tail);
            Choose("cbPol", U("БЕЗ УКАЗАНИЯ"));
            EXPECT_EQ(Text("mmNK"), U(c.kind).left(1) + U(c.kind).mid(1).toLower() + tail);
        }
        // The own name: typing is the user's, changes leave it.
        ClickBox(qobject_cast<QCheckBox *>(Field("ckbMy")));
        EXPECT_TRUE(Field("mmNK")->isEnabled());
        qobject_cast<QPlainTextEdit *>(Field("mmNK"))->setPlainText(U("Мои брюки"));
        Choose("cbPol", U("ЖЕНСКИЙ"));
        TypeInto("ACcbSize", U("50"));
        EXPECT_EQ(Text("mmNK"), U("Мои брюки"));
    });
}

// "НЕТ В СПРАВОЧНИКЕ" shows the own kind, which names the card and goes into column 13; the
// card is added as a technical card.
TEST_F(Lp3vFormTest, OwnKindNamesTheCardAndGoesIntoTheTable)
{
    StartLp3v();
    Opened([&] {
        Choose("cbTovarGtin", U("Техническая карточка"), Qt::MatchExactly);
        emit Box("cbTovarGtin")->activated(Box("cbTovarGtin")->currentIndex());
        Choose("ACcbVid", U("НЕТ В СПРАВОЧНИКЕ"), Qt::MatchExactly);
        EXPECT_TRUE(Shown("ACcbVidMy"));
        TypeInto("ACcbVidMy", U("туника-платье"));
        Choose("cbPol", U("МУЖСКОЙ"));
        EXPECT_EQ(Text("mmNK"), U("Туника-платье мужское, цвет белый, размер , артикул "));
        TypeInto("ACcbSize", U("M"));
        TypeInto("edArtikul", U("T-1"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("sbSaveGtin")), Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join('|').toStdString();
        EXPECT_EQ(f->CardTableMode, U("TK"));
        EXPECT_EQ(f->sgNK->Cells(0, 0), U("Код ТНВЭД"));
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("6107"));
        EXPECT_EQ(f->sgNK->Cells(1, 1), U("Туника-платье мужское, цвет белый, размер M, артикул T-1"));
        EXPECT_EQ(f->sgNK->Cells(5, 1), U("НЕТ В СПРАВОЧНИКЕ"));
        EXPECT_EQ(f->sgNK->Cells(13, 1), U("туника-платье"));
        EXPECT_EQ(f->sgNK->Cells(15, 1), U("Техническая карточка"));
        EXPECT_EQ(f->sgNK->Cells(16, 1), U("RU"));
        EXPECT_EQ(f->sgNK->Cells(17, 1), U("Майки, трусы, комбинации, пижамы, халаты и аналогичные товары"));
        // Another kind hides the own kind again, which keeps its text.
        Choose("ACcbVid", U("ПИЖАМА"), Qt::MatchExactly);
        EXPECT_FALSE(Shown("ACcbVidMy"));
        EXPECT_EQ(Text("ACcbVidMy"), U("туника-платье"));
    });
}

// Button "1" on a client's order in the window: rebuilt and merged, «Англия» coded, an unlisted
// kind reported in its file beside the program, the button hidden after its complete run.
TEST_F(Lp3vFormTest, OrderToolOnAClientsOrder)
{
    StartLp3v();
    const QStringList titles{U("Количество"),  U("Вид изделия"), U("Целевой пол"), U("Бренд"),  U("Артикул"), U("Цвет"),
                             U("Тип размера"), U("Размер"),      U("Состав"),      U("ТН ВЭД"), U("Страна")};
    auto put = [&](const QList<QStringList> &rows) {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(16);
        f->sgNK->SetRowCount(int(rows.size()) + 1);
        f->sgNK->SetRows(0, titles);
        for (int r = 0; r < rows.size(); ++r)
            f->sgNK->SetRows(r + 1, rows[r]);
    };
    Opened([&] {
        put({{U("10"), U("ТРУСЫ"), U("ЖЕНСКИЙ"), U("нет"), U("A1"), U("БЕЛЫЙ"), U("РОССИЯ"), U("44"), U("Хлопок"),
              U("6107110000"), U("Англия")},
             {U("5"), U("трусы"), U("женский"), U(""), U("A1"), U("белый"), U("россия"), U("44"), U("Хлопок"),
              U("6107110000"), U("Англия")},
             {U("1"), U("ТОП"), U("ЖЕНСКИЙ"), U(""), U("B2"), U("ЧЕРНЫЙ"), U("РОССИЯ"), U("42"), U("Хлопок"),
              U("6109100000"), U("Китай")}});
        auto *one = f->findChild<QToolButton *>(QStringLiteral("sbCheck"));
        ASSERT_TRUE(one && one->isVisible());
        EXPECT_EQ(one->text(), U("1"));
        QTest::mouseClick(one, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("15"));
        EXPECT_EQ(f->sgNK->Cells(1, 1), U("Трусы женские, цвет белый, размер 44, артикул A1"));
        EXPECT_EQ(f->sgNK->Cells(16, 1), U("GB"));
        EXPECT_EQ(f->sgNK->Cells(16, 2), U("CN"));
        EXPECT_EQ(f->sgNK->Cells(15, 2), U("Техническая карточка"));
        EXPECT_FALSE(one->isVisible()) << "a complete run hides it";
        EXPECT_EQ(f->lbItog->text(), U("2"));
    });
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{U("Вид изделия отсутствуют в списке допустимых \r\nТОП   исправьте его и попробуйте снова"),
                           U("Количество кодов в заказе: 16"),
                           U("Количество кодов в заказе клиента: 16\r\nКоличество кодов  после  обработки: 16"),
                           U("Сохраните таблицу для последующей работы")}));
    EXPECT_EQ(FileBeside(U("Вид изделия кривой.txt")), ToCp1251(U("ТОП\r\n")));
    EXPECT_EQ(FileBeside(U("Цвет не возможен.txt")), "<none>");
}

// A card made by analogy from the main window's code table: the public card read into the
// editor as a new technical card, without the other card's id, and its draft creates a card.
TEST_F(Lp3vFormTest, AnalogueIsANewTechnicalCard)
{
    using namespace CatalogueFake;
    StartLp3v();
    Card publicCard = CardOf(QStringLiteral("4600000000107"), U("Трусы женские Север"),
                             {Attr{U("ТН ВЭД"), QStringLiteral("6107110000"), QString(), 13933},
                              Attr{U("Вид"), U("ТРУСЫ"), QString(), 12}, Attr{U("Пол"), U("ЖЕНСКИЙ"), QString(), 14013},
                              Attr{U("Размер"), QStringLiteral("44"), U("РОССИЯ"), 35},
                              Attr{U("Модель"), QStringLiteral("A-1"), U("Артикул"), 13914},
                              Attr{U("Состав"), U("Хлопок 100%"), QString(), 2483}});
    publicCard.goodId = QStringLiteral("778899");
    publicCard.brand = U("Север");
    catalogue.SetCards(true, {publicCard});
    m->sgKod->SetRowCount(2);
    m->sgKod->SetCells(1, 1, QStringLiteral("4600000000107"));
    m->sgKod->SetRow(1);
    CardForm *shown = WhenModal(
        [&](CardForm *form) {
            f = qobject_cast<TNC_lp3v_frm *>(form);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(Text("edGoodId"), QString()) << "the other card's id is not kept";
            EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
            EXPECT_EQ(Text("acGtinBox"), QString());
            EXPECT_FALSE(Field("acGtinBox")->isEnabled());
            EXPECT_EQ(qobject_cast<QGroupBox *>(Field("gbGtin"))->title(), U("Техническая карточка (новая)"));
            EXPECT_EQ(Text("mmNK"), U("Трусы женские Север"));
            EXPECT_TRUE(Text("edTNVED").startsWith(U("6107110000")));
            EXPECT_EQ(Text("ACcbVid"), U("ТРУСЫ"));
            EXPECT_EQ(Text("edArtikul"), U("A-1"));
            SetControl(f, "ACcbBrand", U("Север"));
            QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        },
        [&] { m->nAnalogAdd->trigger(); });
    ASSERT_NE(shown, nullptr) << dialogs->Texts().join('|').toStdString();
    ASSERT_EQ(Feeds().size(), 1) << dialogs->Texts().join('|').toStdString();
    const auto feed = nlohmann::json::parse(Feeds().first().toStdString());
    ASSERT_TRUE(feed.is_array() && feed.size() == 1);
    EXPECT_FALSE(feed[0].contains("good_id")) << feed.dump();
    EXPECT_EQ(feed[0].value("is_tech_gtin", 0), 1) << feed.dump();
    EXPECT_EQ(feed[0].at("moderation"), 0);
}

// A look-up that brings no card makes no new card: the form stays closed, the user is told why.
TEST_F(Lp3vFormTest, AnalogueWithoutACardOpensNothing)
{
    using namespace CatalogueFake;
    StartLp3v();
    m->sgKod->SetRowCount(2);
    m->sgKod->SetCells(1, 1, QStringLiteral("4600000000107"));
    m->sgKod->SetRow(1);
    const struct {
        const char *what;
        FakeService::Reply reply;
        QString message;
    } cases[] = {
        {"the limit without its wait", RateLimited({}),
         U("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\nПовторите запрос позже")},
        {"an empty result", CardsReply({}), U("Ошибка в структуре принятых данных")},
        {"no card", NoCard(), U("GTIN 4600000000107 не найден в системе. Попробуйте повторить запрос позже")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->Clear();
        catalogue.ScriptOnce(Call::PublicCard, c.reply);
        EXPECT_EQ(WhenModal([](CardForm *) {}, [&] { m->nAnalogAdd->trigger(); }), nullptr);
        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
    }
    EXPECT_TRUE(Feeds().isEmpty());
}

// A row clicked loads into the editor: its group, code, category and kind; an empty article
// type as "Модель / Артикул"; a row without an age shows none, not the age of the row before,
// so correcting it can't give it another row's age.
TEST_F(Lp3vFormTest, RowsLoadIntoTheEditor)
{
    StartLp3v();
    Opened([&] {
        QStringList first(31), second(31);
        for (QStringList *row : {&first, &second}) {
            (*row)[0] = U("6115");
            (*row)[1] = U("Колготки женские");
            (*row)[2] = U("Север");
            (*row)[5] = U("КОЛГОТКИ");
            (*row)[6] = U("ЧЕРНЫЙ");
            (*row)[7] = U("ЖЕНСКИЙ");
            (*row)[8] = U("РОССИЯ");
            (*row)[9] = U("2");
            (*row)[10] = U("Полиамид 100%");
            (*row)[11] = U("6115210000");
            (*row)[15] = U("Техническая карточка");
            (*row)[16] = U("CN");
            (*row)[17] = U("Чулочно-носочные изделия");
        }
        first[3] = U("Артикул");
        first[4] = U("K-1");
        first[28] = U("ВЗРОСЛЫЙ");
        second[3] = QString();
        second[4] = U("K-2");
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
        click(1);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("6115: ")));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("6115210000")));
        EXPECT_EQ(Text("cbKategoriya"), U("Чулочно-носочные изделия"));
        EXPECT_EQ(Text("ACcbVid"), U("КОЛГОТКИ"));
        EXPECT_EQ(Text("cbArtikul"), U("Артикул"));
        EXPECT_EQ(Text("cbAge"), U("ВЗРОСЛЫЙ"));
        EXPECT_TRUE(Text("ACcbCountry").startsWith(U("156: КИТАЙ")));
        EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
        click(2);
        EXPECT_EQ(Text("edArtikul"), U("K-2"));
        EXPECT_EQ(Text("cbArtikul"), U("Модель / Артикул"));
        EXPECT_EQ(Text("cbAge"), QString()) << "the age of the row before is not this row's";
        EXPECT_FALSE(qobject_cast<QCheckBox *>(Field("cbNotMandat"))->isChecked());
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(28, 2), QString());
    });
}

// Correcting a row takes the adding's country rule: a country typed rather than chosen is
// not written into the row, and the user is told.
TEST_F(Lp3vFormTest, CorrectionWritesOnlyAChosenCountry)
{
    StartLp3v();
    Opened([&] {
        Choose("cbTovarGtin", U("Техническая карточка"), Qt::MatchExactly);
        emit Box("cbTovarGtin")->activated(Box("cbTovarGtin")->currentIndex());
        TypeInto("ACcbSize", U("44"));
        TypeInto("edArtikul", U("A-1"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join('|').toStdString();
        EXPECT_EQ(f->sgNK->Cells(16, 1), U("RU"));
        dialogs->Clear();
        TypeInto("ACcbCountry", U("КИТАЙ"));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(16, 1), QString()) << "a country without its codes is no country of the row";
        EXPECT_EQ(dialogs->Texts(),
                  QStringList{U("ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка.")});
        Choose("ACcbCountry", U("156: КИТАЙ"));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(16, 1), U("CN"));
    });
}

// Button "2" walks the listing's pages and writes GTINs and ids into the rows of the cards'
// names; of 6211 only the form's swimwear codes count.
TEST_F(Lp3vFormTest, GtinsByNameOverTwoPages)
{
    using namespace CatalogueFake;
    StartLp3v();
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(1500,
                        {{.gtin = "4600000000107", .name = U("Трусы \"Лето\""), .goodId = "11", .tnved = "6107110000"},
                         {.gtin = "4600000000114", .name = U("Купальник"), .goodId = "12", .tnved = "6211200000"}}));
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(1500,
                        {{.gtin = "4600000000121", .name = U("Купальник"), .goodId = "13", .tnved = "6211120000"}}));
    Opened([&] {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(31);
        f->sgNK->SetRowCount(4);
        for (const auto &[row, name] : {std::pair{1, "Трусы &quot;Лето&quot;"}, {2, "Купальник"}, {3, "Шапка"}})
            f->sgNK->SetCells(1, row, U(name));
        auto *two = f->findChild<QToolButton *>(QStringLiteral("sbPerebor"));
        ASSERT_TRUE(two && two->isVisible());
        QTest::mouseClick(two, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(14, 0), U("GTIN"));
        EXPECT_EQ(f->sgNK->Cells(29, 0), U("good_ID"));
        EXPECT_EQ(f->sgNK->Cols(14).mid(1), (QStringList{U("04600000000107"), U("04600000000121"), QString()}));
        EXPECT_EQ(f->sgNK->Cols(29).mid(1), (QStringList{U("11"), U("13"), QString()}));
    });
    QStringList offsets;
    for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
        offsets << QUrlQuery(r.query).queryItemValue(QStringLiteral("offset"));
    EXPECT_EQ(offsets, (QStringList{U("0"), U("1000")}));
}

} // namespace

} // namespace lp3v_form
