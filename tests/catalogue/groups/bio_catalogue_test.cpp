// The dietary-supplement form's own cards against the fake catalogue: the list keeps the
// group's 22 TN VED headings, "РЕКВИЗИТЫ" turns the listed cards into card rows and lines of
// the participant's GTIN base, and one card is loaded by its GTIN into the editor.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "core/oksm_countries.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/test_text.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace CatalogueFake;

namespace {

const QString kBioGroupCaption = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
const QString kBioBaseFile = QStringLiteral("Gtin_bio_7707083893.txt");

QString BioGtin(int i)
{
    return QString::number(4607000000000LL + i);
}

// Two listed cards and their details: 1 a full card, 2 one without a TN VED code.
Card BioFullCard()
{
    Card c = CardOf(BioGtin(1), QStringLiteral("Витамин C \"Солнце\""),
                    {
                        Attr{"", "2106909200", {}, 13933},
                        Attr{"", "500", "мг", 22311},
                        Attr{"", "60", "шт.", 25},
                        Attr{"", "Таблетки \"шипучие\"", {}, 15776},
                        Attr{"", "Банка", {}, 2710},
                        Attr{"", "Пластик", {}, 2713},
                        Attr{"", "Витамины", {}, 15281},
                        Attr{"", "ДА", {}, 21505},
                        Attr{"", "Для взрослых", {}, 22305},
                        Attr{"", "По 1 таблетке", {}, 629},
                        Attr{"", "Аскорбиновая кислота", {}, 2483},
                        Attr{"", "24", "мес", 22287},
                        Attr{"", "Хранить в сухом месте", {}, 22308},
                        Attr{"", "ТУ 10.89.19-001", "ТУ", 4404},
                        Attr{"", "RU.77.99.11.003.R.000123.01.23", {}, 23765},
                        Attr{"", "ДА", {}, 23501},
                        Attr{"", "2", "г", 23502},
                        Attr{"", "Желатин", "12%", 23503},
                        Attr{"", "guid-producer", {}, 15964},
                        Attr{"", "guid-enterprise", {}, 15967},
                    });
    c.goodId = QStringLiteral("101");
    c.brand = QStringLiteral("Эвалар");
    c.status = QStringLiteral("published");
    c.categories = {QStringLiteral("21 Пищевые продукты"), QStringLiteral("Биологически активные добавки к пище"),
                    QStringLiteral("10 Прочее")};
    return c;
}

Card BioCardWithoutCode()
{
    Card c = CardOf(BioGtin(2), QStringLiteral("Омега-3"), {Attr{"", "Капсулы", {}, 15776}});
    c.goodId = QStringLiteral("102");
    c.brand = QStringLiteral("Без товарного знака");
    c.status = QStringLiteral("notsigned");
    c.isTechGtin = true;
    return c;
}

QList<ListedGood> BioListed()
{
    return {{BioGtin(1), QStringLiteral("Витамин C"), QStringLiteral("published"), QStringLiteral("101"),
             QStringLiteral("2106909200")},
            {BioGtin(2), QStringLiteral("Омега-3"), QStringLiteral("draft"), QStringLiteral("102"),
             QStringLiteral("1504201000")}};
}

const QString kBioBaseTitles = QStringLiteral(
    "№;GTIN;\"Наименование товара\";\"Товарный знак\";\"Тип продукта\";\"Тип упаковки\";\"Материал упаковки\";"
    "\"Форма выпуска\";\"Объем/вес единицы\";\"Срок годности\";\"ИНН произв.\";Страна;\"ТН ВЭД 10\";"
    "\"Состав продукта\";Рекомендации;\"Область применения\";\"Условия хранения\";\"Статус карточки\";Признак;");

// The two cards' lines, spelt out field by field.
const QString kBioFullLine =
    QStringLiteral("0;04607000000001;\"Витамин C &quot;Солнце&quot;\";\"Эвалар\";\"Витамины\";\"Банка\";\"Пластик\";"
                   "\"Таблетки &quot;шипучие&quot;\";\"500 мг\";\"24 мес\";\"7707083893\";\"\";\"2106909200\";"
                   "\"Аскорбиновая кислота\";\"По 1 таблетке\";\"Для взрослых\";\"Хранить в сухом месте\";\"\";"
                   "\"Единица товара\";\" \";");
const QString kBioNoCodeLine =
    QStringLiteral("0;04607000000002;\"Омега-3\";\"Без товарного знака\";\"\";\"\";\"\";\"Капсулы\";\" \";\" \";"
                   "\"7707083893\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"Техническая карточка\";\" \";");

class BioOwnCards : public CardFeedTest
{
protected:
    // The program as shipped: its start group is the dietary supplements, nothing chosen.
    void StartBio()
    {
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(kInn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
        CurrentToken = QStringLiteral("tok-feed-1");
    }
    // Runs act in the card form the main window opens, which must be the supplements'.
    void WithBioForm(const std::function<void(CardForm *)> &act)
    {
        const CardForm *seen = WithForm([&](CardForm *f) {
            ASSERT_EQ(f->Descriptor().caption, kBioGroupCaption);
            act(f);
        });
        ASSERT_NE(seen, nullptr) << "no form opened";
    }
    static void AskList(CardForm *f) { QTest::mouseClick(f->sbGetNK, Qt::LeftButton); }
    static void AskDetails(CardForm *f)
    {
        ASSERT_TRUE(f->sbRek->isVisible());
        QTest::mouseClick(f->sbRek, Qt::LeftButton);
    }
    static void DoubleClickRow(CardForm *f, int row)
    {
        const QModelIndex index = f->sgNK->model()->index(row, 2);
        f->sgNK->scrollTo(index);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        QTest::mouseDClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
    }
    static QString Text(const CardForm *f, const char *control) { return ControlText(f->FieldByName(control)); }
    static int ColumnTitled(const CardForm *f, const QString &title)
    {
        const QList<nk::CardColumn> &columns = f->Descriptor().columns;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].title == title)
                return c;
        return -1;
    }
};

// The list keeps the cards of the 22 groups only: a code of another group, a code holding a
// group's digits further on, a neighbouring heading and a short code are left out.
TEST_F(BioOwnCards, ListKeepsTheTwentyTwoGroups)
{
    const QStringList groups = {"1204", "1208", "1210", "1212", "1302", "1504", "1515", "1516", "1517", "1602", "1702",
                                "1704", "1806", "1904", "2101", "2106", "2202", "2922", "2923", "2936", "3001", "3002"};
    const QStringList strangers = {"3303001000", "9921060000", "1205109000", "120", "", "3004900002"};
    QList<ListedGood> goods;
    QStringList kept;
    for (int i = 0; i < groups.size(); ++i) {
        goods.append({BioGtin(i), QStringLiteral("БАД %1").arg(i), "draft", QString::number(i), groups[i] + "009000"});
        kept << BioGtin(i);
        if (i < strangers.size())
            goods.append({BioGtin(100 + i), "чужая", "draft", QString::number(100 + i), strangers[i]});
    }
    goods[0].status = "notsigned";
    StartBio();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(int(goods.size()), goods));
    WithBioForm([&](CardForm *f) {
        AskList(f);
        EXPECT_EQ(f->CardTableMode, "AL");
        ASSERT_EQ(f->sgNK->RowCount(), 23);
        EXPECT_EQ(f->sgNK->Rows(0), f->Descriptor().listColumns);
        QStringList listed;
        for (int r = 1; r < f->sgNK->RowCount(); ++r)
            listed << f->sgNK->Cells(1, r);
        EXPECT_EQ(listed, kept);
        EXPECT_EQ(f->sgNK->Rows(1), QStringList({"1", BioGtin(0), "БАД 0", "Бренд", "Ожидает подписания",
                                                 "Ожидает подписания", "0", "2026-01-02", "03:04:05"}));
        EXPECT_EQ(f->sgNK->Cells(0, 22), "22") << "the row's number, not its place in the reply";
        EXPECT_EQ(f->sgNK->Cells(4, 22), "Черновик");
        EXPECT_EQ(f->lbItog->text(), "22");
        EXPECT_TRUE(f->sbRek->isVisibleTo(f));
    });
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// "Все карточки в любом статусе" beside the status box: ticked, the cards of every status are
// asked for and the status box is locked on "Любой статус"; cleared, the status chosen before
// comes back and is asked for again.
TEST_F(BioOwnCards, AllCardsBoxAsksForEveryStatus)
{
    StartBio();
    const struct {
        const char *step;
        bool tick;         // the box clicked before the list is asked for
        const char *shown; // the status box's entry then
        bool locked;
        const char *asked; // good_status of the request; nullptr: none
    } steps[] = {
        {"a status chosen", false, "Опубликована", false, "published"},
        {"the box ticked", true, "Любой статус", true, nullptr},
        {"the box cleared", true, "Опубликована", false, "published"},
    };
    catalogue.Script(Call::ProductList, ProductListPage(0, {}));
    WithBioForm([&](CardForm *f) {
        auto *all = f->findChild<QCheckBox *>(QStringLiteral("ckbAll"));
        ASSERT_NE(all, nullptr);
        EXPECT_TRUE(all->isVisible());
        EXPECT_FALSE(all->isChecked());
        EXPECT_EQ(all->toolTip(), U("Все карточки в любом статусе"));
        EXPECT_EQ(f->cbStatusNK->currentText(), U("Черновик"));
        f->cbStatusNK->setCurrentIndex(f->cbStatusNK->findText(U("Опубликована")));
        emit f->cbStatusNK->activated(f->cbStatusNK->currentIndex());
        for (const auto &step : steps) {
            SCOPED_TRACE(step.step);
            dialogs->Clear();
            if (step.tick)
                ClickBox(all);
            EXPECT_EQ(f->cbStatusNK->currentText(), U(step.shown));
            EXPECT_EQ(f->cbStatusNK->isEnabled(), !step.locked);
            AskList(f);
            const QList<FakeService::Request> asked = catalogue.Requests(Call::ProductList);
            ASSERT_FALSE(asked.isEmpty());
            const QUrlQuery query(asked.last().query);
            if (step.asked) {
                EXPECT_EQ(query.queryItemValue(QStringLiteral("good_status")), U(step.asked));
            } else {
                EXPECT_FALSE(query.hasQueryItem(QStringLiteral("good_status"))) << asked.last().query.toStdString();
            }
            EXPECT_EQ(dialogs->Texts(), QStringList{U("У Вас нет карточек в статусе: ") + U(step.shown)});
        }
    });
}

// Only the dietary-supplement form has the box; the other forms ask by their status box alone.
TEST_F(BioOwnCards, AllCardsBoxOnlyInTheSupplementsForm)
{
    StartBio();
    for (int i = 0; i < m->cbGrupp->count(); ++i) {
        const QString caption = m->cbGrupp->itemText(i);
        SCOPED_TRACE(caption.toStdString());
        ChooseGroup(caption);
        bool hasBox = false;
        ASSERT_NE(WithForm([&](CardForm *f) { hasBox = f->findChild<QCheckBox *>(QStringLiteral("ckbAll")); }),
                  nullptr);
        EXPECT_EQ(hasBox, caption == kBioGroupCaption);
    }
}

// A double click on a listed card asks the catalogue for the participant's card of its GTIN
// and opens it in the editor as an existing card.
TEST_F(BioOwnCards, DoubleClickOpensTheListedCardInTheEditor)
{
    StartBio();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2, BioListed()));
    catalogue.SetCards(false, {BioFullCard(), BioCardWithoutCode()});
    WithBioForm([&](CardForm *f) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        AskList(f);
        DoubleClickRow(f, 2);
        EXPECT_EQ(ControlText(f->FieldByRole(nk::FieldRole::CardKind)), "Техническая карточка");
        EXPECT_EQ(ControlText(f->FieldByRole(nk::FieldRole::Gtin)), BioGtin(2));
        EXPECT_FALSE(f->FieldByRole(nk::FieldRole::Gtin)->isEnabled()) << "an existing card";
        EXPECT_EQ(ControlText(f->FieldByRole(nk::FieldRole::GoodId)), "102");
        EXPECT_EQ(ControlText(f->FieldByRole(nk::FieldRole::Name)), "Омега-3");
        EXPECT_EQ(f->CardTableMode, "AL") << "the look-up leaves the list";
    });
    const QList<FakeService::Request> asked = catalogue.Requests(Call::OwnCard);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QUrlQuery(asked[0].query).queryItemValue("gtin"), BioGtin(2));
    EXPECT_EQ(asked[0].headers.value("authorization"), "Bearer tok-feed-1");
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// "РЕКВИЗИТЫ": every listed card becomes a card row by the group's map, and its GTIN base
// line is written byte for byte. A card without a TN VED code has an empty code column (not
// the list's row number, which a feed of the table would send as the card's code).
TEST_F(BioOwnCards, DetailsMakeCardRowsAndTheBaseLines)
{
    StartBio();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2, BioListed()));
    catalogue.SetCards(false, {BioFullCard(), BioCardWithoutCode()});
    WithBioForm([&](CardForm *f) {
        AskList(f);
        ASSERT_EQ(f->sgNK->Cells(0, 2), "2") << "the list numbers its rows";
        AskDetails(f);
        EXPECT_EQ(f->CardTableMode, "TK");
        EXPECT_FALSE(f->sbRek->isVisibleTo(f));
        EXPECT_EQ(f->sgNK->ColCount(), 40);
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        QStringList full(40);
        const QList<std::pair<int, const char *>> cells = {
            {0, "2106909200"},
            {1, "Витамин C \"Солнце\""},
            {2, "Эвалар"},
            {3, "мг"},
            {4, "500"},
            {5, "Таблетки \"шипучие\""},
            {6, "Банка"},
            {7, "Пластик"},
            {8, "Витамины"},
            {9, "ДА"},
            {10, "Для взрослых"},
            {11, "По 1 таблетке"},
            {12, "Аскорбиновая кислота"},
            {13, "мес"},
            {14, "24"},
            {15, "Хранить в сухом месте"},
            {16, "ТУ"},
            {17, "ТУ 10.89.19-001"},
            {18, "RU.77.99.11.003.R.000123.01.23"},
            {19, "ДА"},
            {20, "г"},
            {21, "2"},
            {22, "12%"},
            {23, "Желатин"},
            {24, "guid-producer"},
            {25, "guid-enterprise"},
            {26, "4607000000001"},
            {27, "Единица товара"},
            {28, "Биологически активные добавки к пище"},
            {29, "101"},
            {31, "60"},
            {32, "шт."},
            {33, "Опубликована"},
        };
        for (const auto &[col, text] : cells)
            full[col] = QString::fromUtf8(text);
        const QStringList row1 = f->sgNK->Rows(1);
        for (int c = 0; c < 40; ++c)
            EXPECT_EQ(row1.value(c), full[c]) << "column " << c;

        const QStringList row2 = f->sgNK->Rows(2);
        const int code = ColumnTitled(f, "ТН ВЭД");
        ASSERT_EQ(code, 0);
        EXPECT_EQ(row2.value(code), "") << "no code on the card: none in the row";
        EXPECT_EQ(row2.value(5), "Капсулы");
        EXPECT_EQ(row2.value(26), BioGtin(2));
        EXPECT_EQ(row2.value(27), "Техническая карточка");
        EXPECT_EQ(row2.value(28), "") << "no categories";
        EXPECT_EQ(row2.value(33), "Ожидает подписания");
    });
    const QByteArray expected = ToCp1251(kBioBaseTitles + "\r\n" + kBioFullLine + "\r\n" + kBioNoCodeLine + "\r\n");
    const QByteArray bytes = ReadProgramFile(kBioBaseFile);
    EXPECT_TRUE(bytes == expected) << FromCp1251(bytes).toStdString();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// Line breaks of the catalogue's texts (CR LF, a bare LF, a bare CR) are blanks in the detailed
// table and in the base lines, one blank a character; every run appends its lines after what
// the file held, so a card detailed twice stands there twice and an older line of it stays.
TEST_F(BioOwnCards, DetailsKeepEachCellOnOneLineAndAppendToTheBase)
{
    StartBio();
    const QString oldLine = QStringLiteral("0;04607000000001;\"Старое наименование\";");
    WriteProgramFile(kBioBaseFile, ToCp1251(kBioBaseTitles + "\r\n" + oldLine + "\r\n"));
    Card card = CardOf(BioGtin(1), QStringLiteral("Витамин C\r\nшипучий"),
                       {
                           Attr{"", "2106909200", {}, 13933},
                           Attr{"", "Аскорбиновая\nкислота", {}, 2483},
                           Attr{"", "Хранить\rсухо", {}, 22308},
                       });
    card.goodId = QStringLiteral("101");
    card.brand = QStringLiteral("Эвалар");
    catalogue.SetCards(false, {card});
    const ListedGood listed{BioGtin(1), QStringLiteral("Витамин C"), QStringLiteral("published"), QStringLiteral("101"),
                            QStringLiteral("2106909200")};
    QStringList cells;
    WithBioForm([&](CardForm *f) {
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, {listed}));
            AskList(f);
            ASSERT_EQ(f->CardTableMode, "AL");
            dialogs->Clear(); // listing again asks before it empties the table
            AskDetails(f);
            ASSERT_EQ(f->sgNK->RowCount(), 2);
            cells = QStringList{f->sgNK->Cells(1, 1), f->sgNK->Cells(12, 1), f->sgNK->Cells(15, 1)};
            EXPECT_EQ(cells, (QStringList{"Витамин C  шипучий", "Аскорбиновая кислота", "Хранить сухо"}));
        }
    });
    const QString line =
        QStringLiteral("0;04607000000001;\"Витамин C  шипучий\";\"Эвалар\";\"\";\"\";\"\";\"\";\" \";\" \";"
                       "\"7707083893\";\"\";\"2106909200\";\"Аскорбиновая кислота\";\"\";\"\";\"Хранить сухо\";\"\";"
                       "\"Единица товара\";\" \";");
    const QByteArray expected = ToCp1251(kBioBaseTitles + "\r\n" + oldLine + "\r\n" + line + "\r\n" + line + "\r\n");
    const QByteArray bytes = ReadProgramFile(kBioBaseFile);
    EXPECT_TRUE(bytes == expected) << FromCp1251(bytes).toStdString();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// The group's base recipe appends; the clothing group's puts a GTIN written again in its place.
// A batch of "РЕКВИЗИТЫ" whose details don't come shows why, once, and the next batch is
// asked all the same: its rows keep what the list gave them and have no base line, the others
// become card rows and base lines.
TEST_F(BioOwnCards, FailedDetailsBatchIsToldAndTheRunGoesOn)
{
    const QString notReceived = QStringLiteral("Не удалось получить реквизиты товаров. Попробуйте позже");
    const QString unreadable = QStringLiteral("Не удалось разобрать ответ Национального каталога. Попробуйте позже");
    FakeService::Reply emptyBody;
    emptyBody.body = QByteArray();
    FakeService::Reply gone;
    gone.noReply = true;
    FakeService::Reply noCards;
    noCards.body = R"({"result":[]})";
    const struct {
        const char *name;
        FakeService::Reply second; // the answer to the second of three batches
        QString shown;
    } cases[] = {
        {"refused with the catalogue's errors", Refusal(500, {"Внутренняя ошибка"}), unreadable},
        {"a page of the server's", NotJson(), unreadable},
        {"no card in the result", noCards, unreadable},
        {"an answer without a body", emptyBody, notReceived},
        {"no answer at all", gone, notReceived},
    };
    StartBio();
    QList<ListedGood> goods;
    QList<Card> cards;
    for (int i = 1; i <= 60; ++i) {
        goods.append({BioGtin(i), QStringLiteral("БАД №%1").arg(i), QStringLiteral("published"), QString::number(i),
                      QStringLiteral("2106909200")});
        Card c = CardOf(BioGtin(i), QStringLiteral("Витамин №%1").arg(i), {Attr{"", "2106909200", {}, 13933}});
        c.goodId = QString::number(i);
        c.brand = QStringLiteral("Эвалар");
        cards << c;
    }
    catalogue.SetCards(false, cards);
    int baseLines = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype asked = catalogue.Requests(Call::OwnCards).size();
        catalogue.ScriptOnce(Call::ProductList, ProductListPage(60, goods));
        catalogue.ScriptOnce(Call::OwnCards, CardsReply(cards.mid(0, 25)));
        catalogue.ScriptOnce(Call::OwnCards, c.second);
        WithBioForm([&](CardForm *f) {
            AskList(f);
            ASSERT_EQ(f->CardTableMode, "AL");
            ASSERT_EQ(f->sgNK->RowCount(), 61);
            dialogs->Clear(); // listing again asks before it empties the table
            AskDetails(f);
            EXPECT_EQ(dialogs->Texts(), QStringList{c.shown});
            EXPECT_EQ(f->CardTableMode, "TK");
            EXPECT_FALSE(f->sbRek->isVisibleTo(f));
            for (int row : {1, 25, 51, 60}) {
                EXPECT_EQ(f->sgNK->Cells(1, row), QStringLiteral("Витамин №%1").arg(row)) << row;
                EXPECT_EQ(f->sgNK->Cells(26, row), BioGtin(row)) << row;
            }
            for (int row : {26, 50}) {
                EXPECT_EQ(f->sgNK->Cells(1, row), BioGtin(row)) << "as listed: " << row;
                EXPECT_EQ(f->sgNK->Cells(2, row), QStringLiteral("БАД №%1").arg(row)) << row;
                EXPECT_EQ(f->sgNK->Cells(26, row), "") << row;
            }
        });
        const QList<FakeService::Request> requests = catalogue.Requests(Call::OwnCards).mid(asked);
        ASSERT_EQ(requests.size(), 3) << "the batch after the failed one is asked";
        EXPECT_EQ(QUrlQuery(requests[2].query).queryItemValue("gtins", QUrl::FullyDecoded).split(';').size(), 10);
        const QStringList lines = FromCp1251(ReadProgramFile(kBioBaseFile)).split("\r\n", Qt::SkipEmptyParts);
        baseLines += 35;
        ASSERT_EQ(lines.size(), baseLines);
        EXPECT_TRUE(lines[baseLines - 35].startsWith("0;0" + BioGtin(1) + ";")) << lines[baseLines - 35].toStdString();
        EXPECT_TRUE(lines[baseLines - 10].startsWith("0;0" + BioGtin(51) + ";")) << lines[baseLines - 10].toStdString();
    }
}

// The base file is named by the trimmed INN, where every reader of it looks; its lines carry
// the INN as its field holds it.
TEST_F(BioOwnCards, BaseFileIsNamedByTheTrimmedInnAndItsLinesKeepItAsTyped)
{
    StartBio();
    m->INN_CZ->setText(QStringLiteral(" ") + kInn + QStringLiteral(" "));
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2, BioListed()));
    catalogue.SetCards(false, {BioFullCard(), BioCardWithoutCode()});
    WithBioForm([&](CardForm *f) {
        AskList(f);
        AskDetails(f);
    });
    QString expected = kBioBaseTitles + "\r\n" + kBioFullLine + "\r\n" + kBioNoCodeLine + "\r\n";
    expected.replace("\"" + kInn + "\"", "\" " + kInn + " \"");
    const QByteArray bytes = ReadProgramFile(kBioBaseFile);
    EXPECT_TRUE(bytes == ToCp1251(expected)) << FromCp1251(bytes).toStdString();
    EXPECT_EQ(QDir(ProgramDir()).entryList({"Gtin_*"}), QStringList{kBioBaseFile});
}

TEST(BioGtinBase, LinesAreAppendedWhereTheClothingGroupReplacesThem)
{
    const QString title = QStringLiteral("№;GTIN;");
    const QStringList file{title, "0;04607000000001;\"a\";", "0;04607000000002;\"b\";"};
    const QStringList fresh{"0;4607000000001;\"c\";", "0;04607000000003;\"d\";"};
    EXPECT_EQ(nk::MergeBaseLines(BioDescriptor().gtinBase, file, fresh), file + fresh);
    EXPECT_EQ(nk::MergeBaseLines(BioDescriptor().gtinBase, {}, fresh), QStringList{kBioBaseTitles} + fresh);
    const nk::CardDescriptor *clothing = nk::DescriptorOfCaption(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    ASSERT_NE(clothing, nullptr);
    EXPECT_EQ(nk::MergeBaseLines(clothing->gtinBase, file, fresh), (QStringList{title, fresh[0], file[2], fresh[1]}));
}

// The look-up of one card refused or answered with no card: the message, and the editor is
// left as it was (the look-up is false, so no half-filled card is taken up).
TEST_F(BioOwnCards, OneCardRefusalsLeaveTheEditor)
{
    StartBio();
    const QString gtin = BioGtin(1);
    const QString wait30 = "Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
                           "Следующую карточку получится создать через 30 сек.";
    const struct {
        const char *name;
        FakeService::Reply reply;
        QStringList texts;
    } cases[] = {
        {"rate limit, header as the catalogue writes it", RateLimited({{"Retry-After", "30"}}), {wait30}},
        {"rate limit, header in lower case", RateLimited({{"retry-after", "30"}}), {wait30}},
        {"rate limit, header in upper case among others",
         RateLimited({{"X-Request-Id", "retry-after: 5"}, {"RETRY-AFTER", " 30 "}}),
         {wait30}},
        {"no such card", NoCard(), {"GTIN " + gtin + " не найден в системе. Попробуйте повторить запрос позже"}},
        {"a page of the server's",
         NotJson(),
         {"Не удалось прочитать ответ Национального каталога (статус 200) на запрос GET /v3/feed-product"}},
        {"a cut-off body",
         Ok(R"({"result":[{"good_id":"7","good_name":"Ома)"),
         {"Не удалось прочитать ответ Национального каталога (статус 200) на запрос GET /v3/feed-product"}},
        {"a result that is no list",
         Ok(R"({"result":{"good_id":"7","good_name":"Омега"}})"),
         {"Не удалось прочитать ответ Национального каталога (статус 200) на запрос GET /v3/feed-product"}},
    };
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2, BioListed()));
    WithBioForm([&](CardForm *f) {
        AskList(f);
        for (const auto &c : cases) {
            catalogue.ScriptOnce(Call::OwnCard, c.reply);
            SetControl(f, "mmNK", "прежнее");
            dialogs->Clear();
            DoubleClickRow(f, 1);
            EXPECT_EQ(dialogs->Texts(), c.texts) << c.name;
            EXPECT_EQ(Text(f, "mmNK"), "прежнее") << c.name;
            EXPECT_TRUE(f->FieldByRole(nk::FieldRole::Gtin)->isEnabled()) << c.name;
            // What the new technical card goes on by: false, so no half-filled card opens.
            catalogue.ScriptOnce(Call::PublicCard, c.reply);
            EXPECT_FALSE(f->GetOneTovarGS1(gtin, 2)) << c.name;
            EXPECT_EQ(Text(f, "mmNK"), "прежнее") << c.name;
        }
    });
}

// Each attribute of a loaded card in its editor field: units chosen by the value type, boxes
// ticked unless "НЕТ", the share without its "%", the standard's kind upper-cased, the
// country found by name ("США" as the United States, not the Virgin Islands).
TEST_F(BioOwnCards, LoadedCardFillsTheEditorByTheMap)
{
    StartBio();
    const nk::CardDescriptor d = BioDescriptor();
    struct Expect {
        const char *control;
        const char *text;
    };
    const struct {
        const char *name;
        QList<Attr> attrs;
        QList<Expect> expected;
    } cases[] = {
        {"units by their value type",
         {Attr{"", "500", "мг", 22311}, Attr{"", "60", "шт.", 25}, Attr{"", "24", "мес", 22287},
          Attr{"", "2", "г", 23502}},
         {{"edVolume", "500"},
          {"cbEi", "мг"},
          {"edKolUpak", "60"},
          {"cbColUpak", "шт."},
          {"edSrok", "24"},
          {"cbEdSrok", "мес"},
          {"edMassa", "2"},
          {"cbMassa", "г"}}},
        {"a unit the list lacks chooses none", {Attr{"", "1", "тонна", 22311}}, {{"edVolume", "1"}, {"cbEi", ""}}},
        {"a unit of another letter case chooses none", {Attr{"", "1", "МГ", 22311}}, {{"cbEi", ""}}},
        {"the standard's kind upper-cased",
         {Attr{"", "ТУ 10.89", "ту", 4404}},
         {{"edGost", "ТУ 10.89"}, {"cbGost", "ТУ"}}},
        {"boxes ticked unless НЕТ",
         {Attr{"", "да", {}, 21505}, Attr{"", "НЕТ", {}, 23501}},
         {{"cbBad", "1"}, {"ckbVetis", ""}}},
        {"the share without its %",
         {Attr{"", "ДА", {}, 23501}, Attr{"", "Желатин", "12%", 23503}},
         {{"ckbVetis", "1"}, {"edXC_tovar", "Желатин"}, {"edDolya", "12"}}},
        {"a share that is no number", {Attr{"", "Желатин", "abc", 23503}}, {{"edDolya", "0"}}},
        {"a share of two %", {Attr{"", "Желатин", "12%%", 23503}}, {{"edDolya", "0"}}},
        {"texts as received, upper case where the picker is",
         {Attr{"", "Банка", {}, 2710}, Attr{"", "Пластик", {}, 2713}, Attr{"", "Витамины", {}, 15281},
          Attr{"", "Капсулы \"мягкие\"", {}, 15776}, Attr{"", "Для взрослых", {}, 22305},
          Attr{"", "По 1 капсуле", {}, 629}, Attr{"", "Рыбий жир", {}, 2483}, Attr{"", "Хранить при t < 25", {}, 22308},
          Attr{"", "СГР-1", {}, 23765}, Attr{"", "guid-1", {}, 15964}, Attr{"", "guid-2", {}, 15967},
          Attr{"", "Эвалар", {}, 2504}},
         {{"ACcbVid", "БАНКА"}, // upper-case pickers show capitals
          {"AcCbBox", "ПЛАСТИК"},
          {"cbTipTNVed", "ВИТАМИНЫ"},
          {"edFormVip", "Капсулы \"мягкие\""},
          {"edOblast", "Для взрослых"},
          {"mRekom", "По 1 капсуле"},
          {"mSostav", "Рыбий жир"},
          {"mUslovia", "Хранить при t < 25"},
          {"edSGR", "СГР-1"},
          {"edXC", "guid-1"},
          {"edXS_adr", "guid-2"},
          {"ACcbBrand", "Эвалар"}}},
        {"a later attribute of one id wins",
         {Attr{"", "1", {}, 15776}, Attr{"", "2", {}, 15776}},
         {{"edFormVip", "2"}}},
        {"the country by name", {Attr{"", " сша ", {}, 2630}}, {{"ACcbCountry", "840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)"}}},
        {"the country of China in full",
         {Attr{"", "КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)", {}, 2630}},
         {{"ACcbCountry", "156: КИТАЙ (CN|CHN)"}}},
    };
    for (const auto &c : cases) {
        CardForm form(d);
        catalogue.ScriptOnce(Call::PublicCard, CardsReply({CardOf(BioGtin(5), "Карточка", c.attrs)}));
        dialogs->Clear();
        EXPECT_TRUE(form.GetOneTovarGS1(BioGtin(5), 2)) << c.name;
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << c.name << ": " << dialogs->Texts().join('\n').toStdString();
        for (const Expect &e : c.expected)
            EXPECT_EQ(ControlText(form.FieldByName(e.control)), QString::fromUtf8(e.text))
                << c.name << ": " << e.control;
    }

    // A country found ticks the optional attributes and leaves the first tab in front; one the
    // list lacks leaves the country as it was.
    CardForm form(d);
    auto *optional = qobject_cast<QCheckBox *>(form.FieldByRole(nk::FieldRole::OptionalBox));
    ASSERT_NE(optional, nullptr);
    catalogue.ScriptOnce(Call::PublicCard, CardsReply({CardOf(BioGtin(5), "", {Attr{"", "РОССИЯ", {}, 2630}})}));
    ASSERT_TRUE(form.GetOneTovarGS1(BioGtin(5), 2));
    EXPECT_EQ(ControlText(form.FieldByName("ACcbCountry")), "643: РОССИЯ (RU|RUS)");
    EXPECT_TRUE(optional->isChecked());
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    catalogue.ScriptOnce(Call::PublicCard, CardsReply({CardOf(BioGtin(5), "", {Attr{"", "АТЛАНТИДА", {}, 2630}})}));
    ASSERT_TRUE(form.GetOneTovarGS1(BioGtin(5), 2));
    EXPECT_EQ(ControlText(form.FieldByName("ACcbCountry")), "643: РОССИЯ (RU|RUS)");
}

// The kind of a loaded card: the supplements list no kit, so a kit is a unit card; a set and
// a technical card find their entries, the technical card winning over the set.
TEST_F(BioOwnCards, LoadedCardKindByTheCatalogueFlags)
{
    StartBio();
    const struct {
        bool kit, set, tech;
        const char *kind;
    } cases[] = {
        {false, false, false, "Единица товара"},
        {true, false, false, "Единица товара"},
        {false, true, false, "Набор"},
        {true, true, true, "Техническая карточка"},
        {false, false, true, "Техническая карточка"},
    };
    CardForm form(BioDescriptor());
    for (const auto &c : cases) {
        Card card = CardOf(BioGtin(6), "Карточка", {});
        card.isKit = c.kit;
        card.isSet = c.set;
        card.isTechGtin = c.tech;
        catalogue.ScriptOnce(Call::PublicCard, CardsReply({card}));
        ASSERT_TRUE(form.GetOneTovarGS1(BioGtin(6), 2));
        EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::CardKind)), QString::fromUtf8(c.kind))
            << c.kit << c.set << c.tech;
    }
}

// The country of a card's details is the two letters of the list's entry that holds it.
TEST(BioCardRow, CountryColumnIsTheEntrysTwoLetters)
{
    const nk::CardDescriptor d = BioDescriptor();
    const struct {
        const char *value;
        const char *column;
    } cases[] = {
        {"РОССИЯ", "RU"}, {" китай ", "CN"}, {"КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)", "CN"},
        {"США", "US"},    {"АТЛАНТИДА", ""},
    };
    for (const auto &c : cases) {
        NkCardObject card;
        card.goodId = "1";
        card.goodAttrs = {NkAttr{"2630", QString(), QString::fromUtf8(c.value), QString()}};
        EXPECT_EQ(nk::CardToRow(d, card, "4607000000001").value(30), QString::fromUtf8(c.column)) << c.value;
    }
}

} // namespace
