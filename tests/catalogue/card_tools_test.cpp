// The card table's two group tools of the clothing form, clicked on its tool bar: "1" turns
// a client's order sheet into card rows and writes the files of unlisted values beside the
// program; "2" lists the own cards from the fake catalogue and writes the GTINs by name.
#include "catalogue/card_feed_fixture.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/test_text.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QUrlQuery>

using namespace CatalogueFake;

namespace {

// Clicks the two group tools with real mouse events and compares what they leave in the grid, the
// dialogs, the files beside the program and the request log of the fake catalogue. A test starts
// the fake service, scripts its replies if the tool will ask for cards, and opens a form through
// WithForm. Inside that lambda OpenSheet fills the grid before ClickTool runs the tool. Grid and
// widget checks stay inside the lambda with the form pointer; dialog texts, files and requests are
// compared after it.
class CardToolsTest : public CardFeedTest
{
protected:
    static QToolButton *ToolOf(CardForm *f, const char *name)
    {
        // EXPECT and not ASSERT, because a fatal gtest assertion can't stand in a function that
        // returns a value. A null result goes on to the caller, which has to test it.
        auto *b = f->findChild<QToolButton *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static void ClickTool(CardForm *f, const char *name)
    {
        QToolButton *b = ToolOf(f, name);
        // A fatal failure here returns from this helper and not from the test body, so the test's
        // later checks still run and fail too.
        ASSERT_TRUE(b && b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The sheet in the table as opening its workbook leaves it, the editor on a clothing
    // heading (its kind list the sheet's kinds are looked up in).
    static void OpenSheet(CardForm *f, const QList<QStringList> &rows)
    {
        ASSERT_TRUE(ChooseEntry(qobject_cast<QComboBox *>(f->FieldByName("cbTnved_G")), "6104"));
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        // The first row sets the width; value(0) gives an empty list for a sheet with no rows, so
        // the width is then 0 and nothing is read out of range.
        f->sgNK->SetColCount(int(rows.value(0).size()));
        f->sgNK->SetRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            f->sgNK->SetRows(r, rows[r]);
    }
    static void Tick(CardForm *f, const QStringList &ticked)
    {
        // All six boxes are set both ways, not merely the wanted ones ticked, so the names built
        // don't depend on how the form starts.
        for (const char *name : {"cbBrand", "cbColor", "cbRazmer", "cbArt", "cbMaterial", "cbCountry"}) {
            auto *box = f->gbFullName->findChild<QCheckBox *>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            box->setChecked(ticked.contains(QLatin1String(name)));
        }
    }
    static QByteArray FileBeside(const QString &name)
    {
        QFile file(ProgramFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

const QStringList kClientSheetTitles{"Количество",  "Вид изделия", "Целевой пол", "Бренд",  "Модель", "Цвет",
                                     "Тип размера", "Размер",      "Состав",      "ТН ВЭД", "Страна"};

TEST_F(CardToolsTest, OrderSheetBecomesCardRowsAndHidesItsButton)
{
    StartOnFake();
    // What an earlier run left is replaced.
    QFile stale(ProgramFile(U("Цвет не возможен.txt")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("OLD\r\n");
    // Closed before the tool runs, so "OLD" is on disk by then; if the tool appended to the file,
    // the exact comparison at the end would show it.
    stale.close();
    WithForm([&](CardForm *f) {
        Tick(f, {"cbBrand", "cbColor", "cbRazmer", "cbArt"});
        // The first two rows differ in quantity, in "нет" against an empty brand and in letter
        // case, and must merge into one card of 10 + 5 = 15. The trousers bring an unlisted colour
        // and country.
        OpenSheet(
            f, {kClientSheetTitles,
                {"10", "платье", "женский", "нет", "123", "Белый", "РОССИЯ", "48", "хлопок", "6104420000", "Франция"},
                {"5", "платье", "женский", "", "123", "белый", "россия", "48", "хлопок", "6104420000", "Франция"},
                {"2", "брюки", "мужской", "Север", "7", "Изумрудно-Бирюзовый", "", "50", "шерсть", "6203110000",
                 "Атлантида"}});
        ASSERT_EQ(f->GroupTools.size(), 2);
        EXPECT_EQ(f->GroupTools[0]->text(), "1");
        EXPECT_EQ(f->GroupTools[1]->text(), "2");
        ClickTool(f, "sbCheck");
        // Row 0 holds the titles, so three rows mean two cards from three order rows.
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        EXPECT_EQ(f->sgNK->Cells(0, 1), "15");
        // Cells takes the column first, then the row. "нет" adds no brand although cbBrand is
        // ticked, and cotton and country are absent because their boxes aren't.
        EXPECT_EQ(f->sgNK->Cells(1, 1), "Платье женское, цвет белый, размер 48, артикул 123");
        EXPECT_EQ(f->sgNK->Cells(1, 2), "Брюки мужские Север, цвет изумрудно-бирюзовый, артикул 7");
        EXPECT_EQ(f->sgNK->Cells(13, 1), "FR");
        EXPECT_EQ(f->sgNK->Cells(15, 2), "Техническая карточка");
        EXPECT_EQ(f->CardTableMode, "TK");
        // Unlisted colours and countries are reported but don't make the run incomplete; an
        // unknown code does, as the next test shows.
        EXPECT_FALSE(ToolOf(f, "sbCheck")->isVisible()) << "a complete run hides it";
        EXPECT_TRUE(ToolOf(f, "sbPerebor")->isVisible());
        EXPECT_EQ(f->lbItog->text(), "2");
    });
    // The whole list is compared, so an extra dialog or another order fails. The total is 10 + 5 +
    // 2 = 17 both before and after the merge, which shows that no quantity was lost.
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{"Не удалось определить страну производства в таблице \r\nАТЛАНТИДА   исправьте ее и "
                           "попробуйте снова",
                           "Цвета отсутствуют в списке допустимых \r\nИЗУМРУДНО-БИРЮЗОВЫЙ   исправьте их и попробуйте "
                           "снова",
                           "Количество кодов в заказе: 17",
                           "Количество кодов в заказе клиента: 17\r\nКоличество кодов  после  обработки: 17",
                           "Сохраните таблицу для последующей работы"}));
    EXPECT_EQ(FileBeside(U("Страны не существуют.txt")), ToCp1251(U("АТЛАНТИДА\r\n")));
    EXPECT_EQ(FileBeside(U("Цвет не возможен.txt")), ToCp1251(U("ИЗУМРУДНО-БИРЮЗОВЫЙ\r\n")));
    EXPECT_EQ(FileBeside(U("Вид изделия кривой.txt")), "<none>") << "every kind is listed";
}

TEST_F(CardToolsTest, OrderSheetWithAnUnknownCodeStopsAndKeepsItsButton)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        // Both codes share the heading 6104; only 6104429999 in the second row is unknown, and the
        // message counts that row from 1 below the titles.
        OpenSheet(f,
                  {kClientSheetTitles,
                   {"10", "платье", "женский", "нет", "123", "Белый", "РОССИЯ", "48", "хлопок", "6104420000", "Китай"},
                   {"5", "платье", "мужской", "нет", "123", "Белый", "РОССИЯ", "48", "хлопок", "6104429999", "Китай"}});
        ClickTool(f, "sbCheck");
        EXPECT_EQ(f->sgNK->RowCount(), 3);
        // The client's sheet has columns 0 to 10, so a marked code in column 11 shows that the
        // table was already reshaped when the run stopped.
        EXPECT_EQ(f->sgNK->Cells(11, 2), "6104429999_НЕТ");
        EXPECT_EQ(f->sgNK->Cells(0, 1), "10") << "quantities untouched";
        EXPECT_TRUE(ToolOf(f, "sbCheck")->isVisible());
    });
    EXPECT_EQ(dialogs->Texts(), QStringList{"Не все строки содержат допустимый ТН ВЭД. Первая (2). Сохраните таблицу и "
                                            "отправьте клиенту для редактирования"});
}

TEST_F(CardToolsTest, GtinsByNameWalkEveryPageWithoutPausing)
{
    StartOnFake();
    // Replies are used in the order scripted: a first page, a refusal with status 500, a last
    // page. The total of 2500 cards is what makes the tool ask for three pages of 1000.
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(
            2500, {{.gtin = "4600000000107", .name = U("Платье \"Лето\""), .goodId = "11", .tnved = "6104420000"}}));
    catalogue.ScriptOnce(Call::ProductList, Refusal(500, {}));
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(2500, {{.gtin = "4600000000114", .name = U("Брюки"), .goodId = "12", .tnved = "6203420000"},
                               {.gtin = "4600000000121", .name = U("Шапка"), .goodId = "13", .tnved = "6505000000"}}));
    QDateTime before;
    WithForm([&](CardForm *f) {
        // Rows are 31 cells wide because the tool writes into columns 14 and 29; the titles start
        // empty, so "GTIN" and "good_ID" must come from the tool.
        QList<QStringList> rows{QStringList(31)};
        for (const char *name : {"Платье &quot;Лето&quot;", "Брюки", "Брюки", "Шапка"}) {
            QStringList row(31);
            row[1] = U(name);
            rows << row;
        }
        OpenSheet(f, rows);
        f->cbStatusNK->addItem(U("Черновик"));
        f->cbStatusNK->setCurrentText(U("Черновик"));
        // Read right before the click; the exact 0 expected afterwards allows no step of this
        // clock during the run.
        before = Now();
        ClickTool(f, "sbPerebor");
        EXPECT_EQ(f->sgNK->Cells(14, 0), "GTIN");
        EXPECT_EQ(f->sgNK->Cells(29, 0), "good_ID");
        // The 13 digits gain a leading zero, and "&quot;" in the cell matches the plain quotes of
        // the catalogue's name. The second "Брюки" gets nothing, since its card has gone to the
        // first.
        EXPECT_EQ(f->sgNK->Cols(14).mid(1), (QStringList{"04600000000107", "04600000000114", "", ""}));
        EXPECT_EQ(f->sgNK->Cols(29).mid(1), (QStringList{"11", "12", "", ""}));
    });
    const QList<FakeService::Request> pages = catalogue.Requests(Call::ProductList);
    ASSERT_EQ(pages.size(), 3);
    QStringList offsets;
    for (const FakeService::Request &r : pages) {
        offsets << QUrlQuery(r.query).queryItemValue("offset");
        EXPECT_EQ(QUrlQuery(r.query).queryItemValue("good_status"), "draft");
    }
    // The refused page at offset 1000 costs one dialog but doesn't end the walk, and it isn't
    // asked for again.
    EXPECT_EQ(offsets, (QStringList{"0", "1000", "2000"}));
    EXPECT_EQ(before.msecsTo(Now()), 0) << "no pause between pages";
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->Texts()[0].startsWith("Ошибка (500) при запросе карточек. Описание: "));
}

TEST_F(CardToolsTest, GtinsByNameAnswersThatEndIt)
{
    struct EndCase {
        FakeService::Reply reply;
        QString message;
        bool settingsShown;
    };
    // An empty message marks a case whose dialog text isn't fixed; it must then merely name the
    // endpoint that gave the unreadable answer.
    const QList<EndCase> cases{
        {ProductListPage(0, {}), "У Вас нет черновиков и карточек в статусе: Любой статус", false},
        {NotJson(), "", false},
        {TooLarge(120000, {U("Слишком много"), U("Сузьте период")}),
         "Слишком много\r\nСузьте период\r\nКоличество Ваших карточек в Национальном каталоге 120000\r\nИзмените "
         "диапазон дат запроса в настройках и повторите запрос",
         true},
    };
    StartOnFake();
    for (const EndCase &c : cases) {
        // The dialog recorder is shared by the cases, so without clearing, the count of one dialog
        // would fail from the second case on.
        dialogs->Clear();
        catalogue.ScriptOnce(Call::ProductList, c.reply);
        WithForm([&](CardForm *f) {
            OpenSheet(f, {QStringList(31), QStringList(31)});
            f->cbStatusNK->clear();
            // The first item added to an emptied combo box becomes the current one, and its text
            // is repeated in the message of the empty answer.
            f->cbStatusNK->addItem(U("Любой статус"));
            ClickTool(f, "sbPerebor");
            EXPECT_EQ(f->PageControl1->isTabVisible(2), c.settingsShown) << c.message.toStdString();
        });
        ASSERT_EQ(dialogs->Texts().size(), 1);
        if (c.message.isEmpty())
            EXPECT_TRUE(dialogs->Texts()[0].contains("/v4/product-list")) << dialogs->Texts()[0].toStdString();
        else
            EXPECT_EQ(dialogs->Texts()[0], c.message);
    }
}

} // namespace
