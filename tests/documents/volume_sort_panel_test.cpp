// Volume-sort accounting as a user drives it: the two linked boxes, the grid under the code
// table filled from the fake warehouse, the GTIN list, a workbook and the code table, and the
// grid saved as a workbook.
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/gtin_list.h"
#include "core/shared_state.h"
#include "documents/introduction_window.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_page.h"
#include "fake/json_reply_fake.h"
#include "fake/osu_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A sorts before B as text. The conversion test feeds B first and expects A in row 1, so swapping
// these values would break the expected row order.
const QString kPanelGtinA = QStringLiteral("04600000000011");
const QString kPanelGtinB = QStringLiteral("04600000000028");
const QString kPanelInn = QStringLiteral("7707083893");
const QString kSscc = QStringLiteral("146000000000000017");

// Joins the GS1 prefixes 01 (GTIN) and 21 (serial) without a separator or a tail. GTIN
// 04600000000011 with serial "1" gives 0104600000000011211.
QString PanelCode(const QString &gtin, const QString &serial)
{
    return QStringLiteral("01") + gtin + QStringLiteral("21") + serial;
}

// Finds the tab by its caption and sends a real mouse click to its centre. A caption that matches
// no tab does nothing here; the failure shows up later, when Click finds its button not visible.
void OpenTab(const QString &text)
{
    QTabBar *bar = Markirovka->PageControl1->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == text)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

// QAbstractButton::click() also works on a hidden button and does nothing on a disabled one, so
// both states are asserted first. ASSERT in a helper leaves only the helper: the calling test runs
// on after a failure here.
void Click(QAbstractButton *button)
{
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->click();
}

// Takes the first cols cells of the rows from 0 on, so the title row is part of the result and
// expected lists must begin with it.
QList<QStringList> GridRows(const StringGrid *grid, int cols)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid->RowCount(); ++r)
        rows << grid->Rows(r).mid(0, cols);
    return rows;
}

// Opens the window on the bio group with volume-sort accounting already switched on, so tests
// start with the panel visible and the grid empty. Server replies come from fake and warehouse,
// file choices and messages from dialogs.
class VolumeSortTest : public IntroductionWindowTest
{
protected:
    FakeService fake;
    // Built on fake, so it has to stay declared after it: members are constructed in the order of
    // declaration.
    OsuFake::Warehouse warehouse{fake};
    QTemporaryDir dir;
    // These two hold the state of the pages before accounting is switched on, for comparison once
    // it is switched off again.
    int m_commonReasons = 0;
    bool m_eaeuShown = false;
    VolumeSortPanel *panel = nullptr;
    StringGrid *grid = nullptr;

    void SetUp() override
    {
        IntroductionWindowTest::SetUp();
        // The settings are written before the window opens. The 250 given as hOsu is the value
        // TheTwoBoxesSwitchTogether expects as the panel's maximum height.
        WriteSettings(TrueApiDocsFake::HostSettings(fake, QString()) + QStringLiteral("[Application]\nhOsu=250\n"));
        Open(kBio);
        Markirovka->INN_CZ->setText(kPanelInn);
        CurrentToken = QStringLiteral("tok-1");
        panel = Markirovka->pOSU;
        grid = panel->sgOSU;
        // Must be read before SwitchOn, which cuts the reason list to one entry and hides
        // pEaEsShip. Read later, both values would describe the switched state and the comparison
        // would prove nothing.
        m_commonReasons = Markirovka->tsReceipt->cbPrichina->count();
        m_eaeuShown = !Markirovka->tsShipment->pEaEsShip->isHidden();
        // The grid and its tools show while volume-sort accounting is on.
        SwitchOn();
        // Drops what opening and switching may have logged, because tests look at the first log
        // entry and compare whole message lists.
        dialogs->Clear();
    }
    void TearDown() override
    {
        IntroductionWindowTest::TearDown();
        // The token is shared state outside the window, so it would otherwise carry over into the
        // next test.
        CurrentToken.clear();
    }

    // Ticks the shipment page's box as the user does.
    void SwitchOn()
    {
        // The box sits on this tab, and Click asserts visibility, so the tab has to come to the
        // front first.
        OpenTab(QStringLiteral("Отгрузка"));
        Click(Markirovka->tsShipment->cbOSU);
    }

    // Codes go into column 1 from row 0, as this table has no title row. EnableButton runs after
    // the cells are set, before Click asserts that the conversion button is enabled.
    void FillCodeTable(const QStringList &codes)
    {
        StringGrid *sgKod = Markirovka->sgKod;
        sgKod->SetRowCount(int(codes.size()));
        for (int r = 0; r < codes.size(); ++r)
            sgKod->SetCells(1, r, codes[r]);
        Markirovka->EnableButton();
    }

    // Leaves the withdrawal tab in front. A test that then needs the shipment page has to open its
    // tab again, while the panel's own buttons stay reachable.
    void ConvertCodes(const QStringList &codes)
    {
        FillCodeTable(codes);
        OpenTab(QStringLiteral("Вывод из оборота"));
        Click(Markirovka->tsReceipt->sbKmOsu);
    }

    // Writes a workbook into the temporary folder and returns its path. A row shorter than the
    // titles gives empty cells, since value(col) returns an empty string past the end. The result
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString WriteSheet(const QString &name, const QStringList &titles, const QList<QStringList> &rows)
    {
        const QString path = dir.filePath(name);
        WorkbookLayout layout;
        layout.sheetName = QStringLiteral("Лист1");
        layout.titles = titles;
        const bool ok = WriteWorkbook(path, layout, int(titles.size()), int(rows.size()),
                                      [&rows](int col, int row) { return rows[row].value(col); });
        EXPECT_TRUE(ok);
        return path;
    }
};

TEST_F(VolumeSortTest, TheTwoBoxesSwitchTogether)
{
    TMarkirovka *m = Markirovka;
    WithdrawalPage *receipt = m->tsReceipt;
    // On since SetUp ticked the shipment page's box.
    EXPECT_TRUE(receipt->cboxOSU->isChecked());
    EXPECT_TRUE(panel->isVisibleTo(m));
    EXPECT_EQ(panel->maximumHeight(), 250);
    EXPECT_TRUE(m->tsShipment->pEaEsShip->isHidden());
    EXPECT_FALSE(receipt->sbVivodXml->isEnabled());
    // Stops here on a wrong count, since the text and index checked next make sense only for a
    // list of one reason.
    ASSERT_EQ(receipt->cbPrichina->count(), 1);
    EXPECT_EQ(receipt->cbPrichina->itemText(0), QStringLiteral("Корректировка остатков (ОСУ)"));
    EXPECT_EQ(receipt->cbPrichina->currentIndex(), 0);

    // Puts a product row under the titles, so that the later row count of 1 proves the grid was
    // emptied and not merely empty from the start.
    ConvertCodes({PanelCode(kPanelGtinA, "1")});
    OpenTab(QStringLiteral("Отгрузка"));
    Click(m->tsShipment->cbOSU);
    EXPECT_FALSE(m->tsShipment->cbOSU->isChecked());
    EXPECT_FALSE(receipt->cboxOSU->isChecked());
    EXPECT_FALSE(panel->isVisibleTo(m));
    // The group's own layout: bio ships to the EAEU.
    EXPECT_TRUE(m_eaeuShown);
    EXPECT_FALSE(m->tsShipment->pEaEsShip->isHidden());
    EXPECT_EQ(receipt->cbPrichina->count(), m_commonReasons);
    // Switching off empties the grid.
    EXPECT_EQ(grid->RowCount(), 1);

    // A second round shows that switching off leaves both boxes and the panel able to come back.
    Click(m->tsShipment->cbOSU);
    EXPECT_TRUE(receipt->cboxOSU->isChecked());
    EXPECT_TRUE(panel->isVisibleTo(m));
}

TEST_F(VolumeSortTest, OneBalanceShowsNoTitlesButItsCardsTitles)
{
    warehouse.SetBalances({{5, kPanelGtinA}});
    // The card supplies the columns after the GTIN. Its boolean babyFoodProduct is expected as the
    // text "ДА" in column 11, under a title of its own.
    warehouse.SetCards(
        {OsuFake::Card("bio", kPanelGtinA, "Витамин С", {{"brand", "Марка"}, {"babyFoodProduct", true}})});
    Click(panel->sbSkladOSU);

    const auto sent = fake.Received(QStringLiteral("POST"), OsuFake::Warehouse::BalancePath());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    EXPECT_TRUE(sent[0].body.isEmpty());
    EXPECT_EQ(warehouse.InfoBlocks(), (QList<QStringList>{{kPanelGtinA}}));

    // With a single balance the grid has no fixed row, and the first three cells of row 0 stay
    // blank. Row 0 still exists, so the product is in row 1.
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(GridRows(grid, 5), (QList<QStringList>{{"", "", "", "Наименование", "Товарный знак"},
                                                     {"1", "5", kPanelGtinA, "Витамин С", "Марка"}}));
    EXPECT_EQ(grid->Cells(11, 1), QStringLiteral("ДА"));
    EXPECT_EQ(grid->Cells(11, 0), QStringLiteral("Для детского питания"));
    EXPECT_TRUE(panel->sbDelString->isVisibleTo(panel));
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('|').toStdString();
    // The withdrawal's file button reads the grid again.
    EXPECT_TRUE(Markirovka->tsReceipt->sbVivodXml->isEnabled());
}

// The window works with bio, so the milk card's GTIN must go. The cards come in the reverse order
// of the balances, so a match by position would pair them wrongly.
TEST_F(VolumeSortTest, AnotherGroupsGtinIsDropped)
{
    warehouse.SetBalances({{5, kPanelGtinA}, {7, kPanelGtinB}});
    warehouse.SetCards({OsuFake::Card("milk", kPanelGtinB, "Молоко"), OsuFake::Card("bio", kPanelGtinA, "Витамин С")});
    Click(panel->sbSkladOSU);

    // Both GTINs are asked about in one block: the balances set here hold just quantity and GTIN,
    // and the group comes with the card.
    EXPECT_EQ(warehouse.InfoBlocks(), (QList<QStringList>{{kPanelGtinA, kPanelGtinB}}));
    // Two balances arrived and one row is left, yet the titles and the fixed row are there. The
    // single-balance layout thus follows the balances received, not the rows kept.
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(GridRows(grid, 4),
              (QList<QStringList>{{"N", "Количество", "GTIN", "Наименование"}, {"1", "5", kPanelGtinA, "Витамин С"}}));
    // A column no card fills is hidden and gets no title.
    EXPECT_EQ(grid->ColWidths(4), -1);
    EXPECT_TRUE(grid->Cells(4, 0).isEmpty());
    // Lines() leaves out the title row, so one product in a grid of two rows gives one line.
    const auto lines = panel->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].gtin, kPanelGtinA);
    EXPECT_EQ(lines[0].quantity, QStringLiteral("5"));
}

TEST_F(VolumeSortTest, NoBalanceOfTheGroupEmptiesTheGridAndSaysSo)
{
    warehouse.SetBalances({{1, kPanelGtinB}});
    warehouse.SetCards({OsuFake::Card("milk", kPanelGtinB, "Молоко")});
    Click(panel->sbSkladOSU);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("На складе отсутствуют остатки по товарной группе ") + kBio});
    // An emptied grid keeps one row and one column. RowCount() of 1 therefore means no products,
    // here and in the other tests.
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_FALSE(panel->sbClearZ->isVisibleTo(panel));
}

// Two kinds of failure: an error status with the server's text, and a 200 reply whose "balances"
// is a string instead of a list. The row converted before the loop has to survive both.
TEST_F(VolumeSortTest, ARefusedOrUnreadableBalanceLeavesTheGrid)
{
    struct Case {
        const char *what;
        FakeService::Reply reply;
        QString message;
    } cases[] = {
        {"refused", JsonReplyFake::ErrorReply(403, QStringLiteral("Доступ запрещен")),
         QStringLiteral("Ошибка (403) Доступ запрещен")},
        {"no list", JsonReplyFake::Json(200, R"({"balances": "none"})"),
         QStringLiteral("Остатки на виртуальном складе не удалось прочитать: ответ сервера не похож на список "
                        "остатков")},
    };
    ConvertCodes({PanelCode(kPanelGtinA, "1")});
    for (const Case &c : cases) {
        // Queued afresh in each round, because the reply serves one request.
        fake.AnswerOnce(QStringLiteral("POST"), OsuFake::Warehouse::BalancePath(), c.reply);
        dialogs->Clear();
        Click(panel->sbSkladOSU);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{c.message}) << c.what;
        EXPECT_EQ(GridRows(grid, 3), (QList<QStringList>{{"№", "Количество", "GTIN"}, {"1", "1", kPanelGtinA}}))
            << c.what;
    }
    // No product cards were asked for, so the work stopped at the failed balance.
    EXPECT_TRUE(warehouse.InfoBlocks().isEmpty());
}

TEST_F(VolumeSortTest, CodesBecomeCountsWithAnSsccRowOfItsOwn)
{
    // Six entries become three rows. GTIN B comes with serials 1, 2 and 1 again, and the repeat is
    // not counted, which gives 2. GTIN A gives 1, as the entry with serial "xxxx" adds nothing.
    // The SSCC counts as 1 in a row of its own.
    ConvertCodes({PanelCode(kPanelGtinB, "1"), PanelCode(kPanelGtinA, "1"), PanelCode(kPanelGtinB, "2"),
                  PanelCode(kPanelGtinB, "1"), kSscc, PanelCode(kPanelGtinA, "xxxx")});
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(GridRows(grid, 3),
              (QList<QStringList>{
                  {"№", "Количество", "GTIN"}, {"1", "1", kPanelGtinA}, {"2", "2", kPanelGtinB}, {"3", "1", kSscc}}));
    // A grid made from codes is sent, not filed.
    EXPECT_FALSE(Markirovka->tsReceipt->sbVivodXml->isEnabled());

    // Row 0 holds the titles, so row 2 is GTIN B. After the deletion the numbers close up: the
    // SSCC goes from 3 to 2.
    grid->SetRow(2);
    Click(panel->sbDelString);
    EXPECT_EQ(GridRows(grid, 3),
              (QList<QStringList>{{"№", "Количество", "GTIN"}, {"1", "1", kPanelGtinA}, {"2", "1", kSscc}}));
    Click(panel->sbClearZ);
    EXPECT_EQ(grid->RowCount(), 1);
}

TEST_F(VolumeSortTest, TheGtinListGetsAQuantityColumn)
{
    const QString file = GtinBaseFile();
    // The list file is named after the participant's INN, so the INN set in SetUp decides which
    // file the button reads.
    ASSERT_TRUE(file.contains(kPanelInn));
    QFile list(file);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The file is semicolon-separated CP1251 text with CRLF line ends. The second name is quoted
    // and holds curly quotes; the grid is expected to lose the outer quotes and show the inner
    // ones as straight quotes.
    list.write(ToCp1251(QStringLiteral("N;GTIN;Наименование\r\n1;%1;\"Сок \u201DА\u201D\"\r\n2;%2;Чай\r\n")
                            .arg(kPanelGtinA, kPanelGtinB)));
    list.close();
    Click(panel->sbMyGtin);
    // The grid gets 22 columns although the file has three. An empty quantity column is put
    // between the number and the GTIN for the user to fill.
    EXPECT_EQ(grid->ColCount(), 22);
    EXPECT_EQ(GridRows(grid, 4), (QList<QStringList>{{"N", "Количество", "GTIN", "Наименование"},
                                                     {"1", "", kPanelGtinA, "Сок \"А\""},
                                                     {"2", "", kPanelGtinB, "Чай"}}));

    // A list of its title line only changes nothing.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("N;GTIN\r\n");
    list.close();
    Click(panel->sbMyGtin);
    // The title row and the two products of the first load are still there.
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(VolumeSortTest, AWorkbookFillsTheGridFromColumnA)
{
    // The sheet has no number column, so its column A lands in grid column 1. The row without a
    // GTIN is dropped and the rest are numbered 1 and 2, while the row without a quantity stays.
    const QString book = WriteSheet(QStringLiteral("osu.xlsx"), {"Количество", "GTIN", "Наименование"},
                                    {{"3", kPanelGtinA, "Сок"}, {"4", "", "без GTIN"}, {"", kPanelGtinB, "Чай"}});
    dialogs->QueueFile(book);
    Click(panel->sbOpenXls);
    // value(0) gives a default entry if no dialog was logged, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(dialogs->Log().value(0).text, QStringLiteral("Выбор файла для документов ОСУ"));
    EXPECT_EQ(GridRows(grid, 4), (QList<QStringList>{{"№", "Количество", "GTIN", "Наименование"},
                                                     {"1", "3", kPanelGtinA, "Сок"},
                                                     {"2", "", kPanelGtinB, "Чай"}}));
    EXPECT_EQ(grid->FixedRows(), 1);
    // The folder of the chosen file is remembered, not the file itself.
    EXPECT_EQ(TIniFile(SettingsFileName()).ReadString("Application", "PathOSU", QString()),
              QFileInfo(book).absolutePath());
    // GTIN B is in the grid but has no quantity, so Lines() leaves it out.
    const auto lines = panel->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].gtin, kPanelGtinA);
}

TEST_F(VolumeSortTest, AWorkbookWithoutGtinsEmptiesTheGridNoWorkbookLeavesIt)
{
    // The second row's GTIN is a single space, which counts as no GTIN just like the empty cell.
    const QString empty = WriteSheet(QStringLiteral("empty.xlsx"), {"Количество", "GTIN"}, {{"3", ""}, {"4", " "}});
    // Has the workbook extension but plain text inside, so the reader has to fail on the content.
    const QString text = dir.filePath(QStringLiteral("text.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Количество;GTIN\n");
    f.close();
    ConvertCodes({PanelCode(kPanelGtinA, "1")});
    dialogs->Clear();
    dialogs->QueueFile(empty);
    Click(panel->sbOpenXls);
    // The converted row is gone and no message is shown: a readable workbook without GTINs still
    // replaces the grid.
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());

    // A file that is no workbook is said so and changes nothing.
    ConvertCodes({PanelCode(kPanelGtinA, "1")});
    dialogs->Clear();
    dialogs->QueueFile(text);
    Click(panel->sbOpenXls);
    EXPECT_EQ(GridRows(grid, 3), (QList<QStringList>{{"№", "Количество", "GTIN"}, {"1", "1", kPanelGtinA}}));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Ошибка! Не удалось открыть файл с заказом")});
}

TEST_F(VolumeSortTest, TheEmptyGridIsSavedAsATemplateOf21Rows)
{
    // The name is given without an extension, and the file is read back below as шаблон.xlsx, so
    // saving adds it.
    dialogs->QueueFile(dir.filePath(QStringLiteral("шаблон")));
    Click(panel->sbSaveGtinXls);
    ASSERT_FALSE(dialogs->Log().isEmpty());
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Список товаров для ОСУ Korvana ИНН ") + kPanelInn);
    const XlsxReadResult read = ReadXlsxFirstSheet(dir.filePath(QStringLiteral("шаблон.xlsx")));
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    // The number column is not saved, so the sheet begins with the quantity, in the same layout
    // that loading expects.
    EXPECT_EQ(read.sheet.cells.Rows(0).mid(0, 2), (QStringList{"Количество", "GTIN"}));
    EXPECT_EQ(read.sheet.colCount, 2);
    // The title row and twenty rows below it.
    EXPECT_EQ(read.sheet.rowCount, 21);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->ColCount(), 1);
}

TEST_F(VolumeSortTest, ASavedGridLoadsBack)
{
    ConvertCodes({PanelCode(kPanelGtinA, "1"), PanelCode(kPanelGtinA, "2"), kSscc});
    // Column 1, row 2 is the quantity of the SSCC. Changing it from 1 to 9 shows that the edited
    // value is saved, not the count made from the codes.
    grid->SetCells(1, 2, QStringLiteral("9"));
    const QString path = dir.filePath(QStringLiteral("список.xlsx"));
    dialogs->QueueFile(path);
    Click(panel->sbSaveGtinXls);
    const XlsxReadResult read = ReadXlsxFirstSheet(path);
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();

    // Emptied first, so the rows checked below can come only from the workbook. Their numbers are
    // made anew on loading.
    Click(panel->sbClearZ);
    dialogs->QueueFile(path);
    Click(panel->sbOpenXls);
    EXPECT_EQ(GridRows(grid, 3),
              (QList<QStringList>{{"№", "Количество", "GTIN"}, {"1", "2", kPanelGtinA}, {"2", "9", kSscc}}));
}

} // namespace
