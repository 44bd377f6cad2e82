// The marketplace entry points driven as the user drives them: the "Опции" menu items and the
// tool-bar buttons, the file dialog answered by the script, the workbook read into the
// marketplace table on the withdrawal page or the XML file handed to the outgoing УПД.
#include "codes/codes_test.h"
#include "core/program_log.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/shipment_page.h"
#include "documents/withdrawal_page.h"
#include "edo/edo_out_form.h"
#include "labels/label_print_page.h"
#include "platform/cp1251.h"
#include "support/workbook_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using Rows = std::vector<QStringList>;

const QString kRunCode = QStringLiteral("0104601234567893215ABCDEFGHIJKL");
// Titles, filters and messages are compared whole, so a changed comma or line break in the
// program's text has to be repeated here.
const QString kWbTitle = QStringLiteral("Выбор файла отчета, акта или УПД от Wildberries");
const QString kWbFilter = QStringLiteral("Файлы отчетов,актов или УПД от Wildberries|*.xlsx;*.xml");
const QString kOzTitle = QStringLiteral("Выбор файла отчета, акта или УПД от OZON");
const QString kOzFilter = QStringLiteral("Файлы отчетов или УПД от OZON|*.xlsx;*.xml");
const QString kWbFailed = QStringLiteral(
    "Ошибка! Не удалось разобрать отчет от WildBerries\r\nПопробуйте открыть его в Excel и сохранить под "
    "другим именем\r\nЗатем снова загрузите в программу");
const QString kOzFailed =
    QStringLiteral("Ошибка! Не удалось разобрать отчет от Ozon\r\nПопробуйте открыть его в Excel и сохранить под "
                   "другим именем\r\nЗатем снова загрузите в программу");

// A code of the test's own numbering.
QString RunCode(int n)
{
    // The number is padded to four digits, so RunCode(7) ends in 0007 and codes stay equally long
    // up to 9999.
    return QStringLiteral("01046012345678932150000000%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A Wildberries sales report of 13 columns: country, price, currency, code, operation,
// receipt and date where that layout has them.
Rows WbReport(const QList<QPair<QString, QString>> &codesAndPrices)
{
    // Thirteen titles make this the wide layout, where the code is read from column 3, the price
    // from 1 and the operation from 6. The title row itself is skipped by the reader.
    Rows rows{{"Страна", "Цена", "Валюта", "КИЗ", "e", "f", "Операция", "Чек", "Дата", "j", "k", "l", "m"}};
    int n = 0;
    for (const auto &[code, price] : codesAndPrices) {
        // The row number, counted from 1, goes into both receipt and date: the second row gets R2
        // and 2024-03-12. The date has room for one digit only, so a report may have at most nine
        // rows.
        ++n;
        rows.push_back({"РФ", price, "RUB", code, "", "", "Вывод из оборота", QStringLiteral("R%1").arg(n),
                        QStringLiteral("2024-03-1%1T10:00:00").arg(n), "", "", "", "m"});
    }
    return rows;
}

// An УПД file as a marketplace sends it.
QString UpdText()
{
    // The text declares windows-1251, so tests must pass it through ToCp1251 before writing it;
    // UTF-8 bytes would contradict the declaration.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
        "<Файл ИдФайл=\"ON_NSCHFDOPPR_1_2_20240315_1\" ВерсФорм=\"5.01\" ВерсПрог=\"1С\">\r\n"
        "<Документ КНД=\"1115131\" Функция=\"ДОП\" ДатаИнфПр=\"15.03.2024\" ВремИнфПр=\"10.00.00\">\r\n"
        "<СвСчФакт НомерСчФ=\"77\" ДатаСчФ=\"15.03.2024\" КодОКВ=\"643\">\r\n"
        "<СвПрод><ИдСв><СвЮЛУч НаимОрг=\"ООО Ромашка\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/></ИдСв></СвПрод>\r\n"
        "</СвСчФакт>\r\n"
        "<ТаблСчФакт>\r\n"
        "<СведТов НомСтр=\"1\" НаимТов=\"Платье\" ОКЕИ_Тов=\"796\" КолТов=\"1\" ЦенаТов=\"100.00\" "
        "СтТовБезНДС=\"100.00\" НалСт=\"20%\" СтТовУчНал=\"120.00\">\r\n"
        "<ДопСведТов ПрТовРаб=\"1\"><НомСредИдентТов><КИЗ>0104601234567893215ABCDEFGHIJKL</КИЗ>"
        "</НомСредИдентТов></ДопСведТов>\r\n"
        "</СведТов>\r\n"
        "<ВсегоОпл СтТовБезНДСВсего=\"100.00\" СтТовУчНалВсего=\"120.00\"/>\r\n"
        "</ТаблСчФакт>\r\n"
        "</Документ>\r\n"
        "</Файл>");
}

// The fixture adds the marketplace steps to the codes fixture: it writes a workbook, queues the
// dialog's answer, starts the load from menu or button, clicks grid rows and watches for the modal
// window of the outgoing УПД.
class MarketplaceRunTest : public CodesTest
{
protected:
    void TearDown() override
    {
        CodesTest::TearDown();
        // TableMode and SignData are globals that a load leaves set. Without clearing them the
        // next test would start in the mode of this one.
        TableMode.clear();
        SignData.clear();
    }

    QString Book(const QString &name, const std::vector<FixtureSheet> &sheets)
    {
        const QString path = QDir(TempProgramHome::Path()).filePath(name);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a path.
        EXPECT_TRUE(WriteFixtureWorkbook(path, sheets));
        return path;
    }

    // The user picks "Опции" -> the item, the dialog answering with `file`.
    void Menu(const char *item, const QString &file)
    {
        // The answer has to be queued before the action is triggered, since the trigger runs the
        // whole load, dialog included, before it returns.
        dialogs->QueueFile(file);
        // `item` is the object name of the action, not the text shown in the menu, so renaming the
        // action breaks this lookup.
        m->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    }
    void Button(QToolButton *button, const QString &file)
    {
        dialogs->QueueFile(file);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void ClickRow(int row)
    {
        const QModelIndex index = Grid()->model()->index(row, 1);
        // The row is scrolled into view first, because the click goes to the centre of its visible
        // rectangle and has to fall inside the viewport. The viewport, not the view itself,
        // receives mouse events in a Qt item view.
        Grid()->scrollTo(index);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(index).center());
    }

    // Runs `open`; once the outgoing-УПД window is the active modal window, `inside` runs and the
    // window is closed. False when it never became so.
    bool WithUpdWindow(const std::function<void()> &open, const std::function<void()> &inside)
    {
        // `open` blocks in the window's own event loop, so the work inside the window has to come
        // from a timer that fires within that loop. The timer is started before `open`, and the
        // lambda may hold references to these locals because the timer is destroyed with them.
        bool seen = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == EDO_OutForm) {
                // Polling stops before `inside` runs, so that if `inside` processes events the
                // timer cannot enter this branch a second time.
                poll.stop();
                seen = true;
                inside();
                // Rejecting the window ends its modal loop and lets `open` return; without this
                // the test would hang here.
                EDO_OutForm->reject();
            } else if (waited.elapsed() > 10000) {
                poll.stop();
            }
        });
        poll.start(20);
        open();
        // This covers the case where `open` returned without showing the window, and `seen` is
        // then still false.
        poll.stop();
        return seen;
    }

    WithdrawalPage *Page() const { return m->tsReceipt; }
};

TEST_F(MarketplaceRunTest, AWildberriesSalesReportFillsTheMarketplaceTableOnTheWithdrawalPage)
{
    WriteSettings(QStringLiteral("[Application]\nPathWB=/reports/wb\n"));
    // Three codes are loaded beforehand so that the two rows expected later prove replacement:
    // rows added to the old ones, or a leftover third row, would show.
    FillCodes({RunCode(1), RunCode(2), RunCode(3)});
    const QString book = Book(QStringLiteral("продажи.xlsx"),
                              {{QStringLiteral("Отчет"), WbReport({{kRunCode, "1499.99"}, {RunCode(7), "12.5"}})}});
    Menu("WildBerriz1", book);

    // The log entry is read by index right below, so a missing dialog must end the test here. A
    // count of one also rules out a second dialog.
    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("open"));
    EXPECT_EQ(dialogs->Log()[0].text, kWbTitle);
    EXPECT_EQ(dialogs->Log()[0].filter, kWbFilter);
    EXPECT_EQ(dialogs->Log()[0].dir, QStringLiteral("/reports/wb"));
    // The folder offered came from PathWB, and after the load PathWB holds the folder of the
    // chosen file, ready for the next dialog.
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathWB=") + TempProgramHome::Path())) << Settings().toStdString();

    EXPECT_EQ(TableMode, QStringLiteral("WB"));
    // The 13 report columns are now 12: the price moved from column 1 to 8, while country and
    // currency went to 10 and 11. The time stays in the date cell, as this reader does not rewrite
    // ISO dates.
    EXPECT_EQ(TableRows(),
              (QStringList{"1|" + kRunCode + "||||R1|2024-03-11T10:00:00||1499,99|Вывод из оборота|РФ|RUB",
                           "2|" + RunCode(7) + "||||R2|2024-03-12T10:00:00||12,50|Вывод из оборота|РФ|RUB"}));
    // Empty columns hidden, the receipt column at least 60 wide, the titles over the shown ones.
    for (const int hidden : {2, 3, 4, 7})
        EXPECT_EQ(Grid()->ColWidths(hidden), -1) << hidden;
    EXPECT_GE(Grid()->ColWidths(5), 60);
    EXPECT_EQ(Titles()->ColCount(), 12);
    const QStringList titles{
        "№", "КИ (код идентификации)", "", "", "", "№ чека", "Дата чека", "", "Цена", "Операция", "Страна", "Валюта"};
    EXPECT_EQ(Titles()->Rows(0), titles);
    // The titles are a separate table above the grid, so each width must be equal, hidden columns
    // included, or the titles would stand over the wrong data.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c)) << c;

    EXPECT_EQ(m->PageControl1->currentWidget(), Page());
    EXPECT_TRUE(Page()->pWB->isVisibleTo(Page()));
    EXPECT_TRUE(Page()->imgWB->isVisibleTo(Page()));
    EXPECT_FALSE(Page()->imgOZ->isVisibleTo(Page()));
    // The reason is set by the load and locked, because a marketplace report is always laid out as
    // a remote sale.
    EXPECT_EQ(Page()->cbPrichina->currentText(), QStringLiteral("Дистанционная продажа"));
    EXPECT_FALSE(Page()->cbPrichina->isEnabled());
    // The remote sale lays the page out: it names no kind of document, nor a number and date.
    EXPECT_EQ(Page()->cbVidDoc->count(), 0);
    EXPECT_EQ(Page()->cbVidDoc->currentIndex(), -1);
    EXPECT_FALSE(Page()->cbVidDoc->isEnabled());
    EXPECT_FALSE(Page()->pDtNm->isVisibleTo(Page()));
    EXPECT_FALSE(Page()->DocVivod->isEnabled());
    EXPECT_FALSE(Page()->DateSpisan->isEnabled());
    // A fresh load enables the check button but not the withdrawal button.
    EXPECT_TRUE(Page()->sbCheckWB->isEnabled());
    EXPECT_FALSE(Page()->sbVivodWB->isEnabled());
    EXPECT_FALSE(m->tsShipment->ckbEaES->isVisibleTo(m->tsShipment));
    EXPECT_FALSE(m->tsShipment->cbNameWB->isChecked());
    // The first row shown, its price in kopecks.
    EXPECT_EQ(Page()->edCisWB->text(), kRunCode);
    EXPECT_EQ(Page()->DocVivod->text(), QStringLiteral("R1"));
    EXPECT_EQ(Page()->edPriceWB->text(), QStringLiteral("149999"));
    // The page shows only the day of 2024-03-11T10:00:00, and the price above it turns from
    // 1499,99 into 149999.
    EXPECT_EQ(Page()->DateSpisan->date(), QDate(2024, 3, 11));
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), book);
    EXPECT_EQ(m->sBar->toolTip(), book);
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("1"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// A report whose first code holds what a GS1 DataMatrix cannot carry (a Cyrillic serial, or a
// product name where the layout expects the code) is told in the program's own words naming
// the row; the encoder's English stands in the program log only.
TEST_F(MarketplaceRunTest, AFirstCodeOutsideTheGs1SetIsToldInRussianNamingItsRow)
{
    const QString log = QDir(TempProgramHome::Path()).filePath(QStringLiteral("Korvana.log"));
    // The log switches are globals that TearDown does not reset, so this test turns them off
    // itself before it reads the file.
    LogEnabled = true;
    LogFileName = log;
    // The second case shows that reading does not reject a product name: it drops the blank and
    // puts 01 in front, since the text does not begin with it. Only the encoder refuses it
    // afterwards.
    const struct {
        const char *name;
        QString firstCode;
        QString shown; // column 1 of row 1 after reading
    } cases[] = {
        {"a Cyrillic serial", QStringLiteral("0104601234567893215АБВГДЕЖЗИЙК"),
         QStringLiteral("0104601234567893215АБВГДЕЖЗИЙК")},
        {"a name in the code column", QStringLiteral("Платье женское"), QStringLiteral("01Платьеженское")},
    };
    int n = 0;
    for (const auto &c : cases) {
        // The dialogs keep their messages across loads, so they are cleared to let the comparison
        // below see this load alone.
        dialogs->Clear();
        Menu("WildBerriz1", Book(QStringLiteral("report%1.xlsx").arg(++n),
                                 {{QStringLiteral("Отчет"), WbReport({{c.firstCode, "100"}, {RunCode(2), "100"}})}}));
        ASSERT_EQ(TableMode, QStringLiteral("WB")) << c.name;
        EXPECT_EQ(Grid()->Cells(1, 0), c.shown) << c.name;
        // The list must hold exactly one message. The row is named as the user counts it, so row 0
        // of the grid is row 1 in the text.
        EXPECT_EQ(Messages(),
                  QStringList{QStringLiteral(
                      "Код в строке 1 содержит символы, которые не может нести GS1 DataMatrix (кириллицу, пробелы "
                      "или другие знаки): в коде маркировки допустимы только латинские буквы, цифры и знаки ! \" % "
                      "& ' ( ) * + , - . / : ; < = > ? _")})
            << c.name;
        // The picture must be empty after a refusal, so that a symbol of another code is not taken
        // for this one.
        EXPECT_TRUE(m->tsPrint->imgBarcode->pixmap().isNull()) << c.name;
    }
    // A good row clicked shows its symbol and says nothing; the bad one is named again.
    dialogs->Clear();
    // Row 1 holds RunCode(2), which the encoder accepts, so a refused row does not stop the rows
    // after it from working.
    ClickRow(1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(m->tsPrint->imgBarcode->pixmap().isNull());
    ClickRow(0);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Код в строке 1 содержит символы"))) << Messages()[0];
    LogEnabled = false;
    LogFileName.clear();

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in cp1251 and has to be decoded before Russian text can be searched for
    // in it.
    const QString written = FromCp1251(f.readAll());
    // Three errors are expected: one from each of the two loads, which show the first row at once,
    // and one from clicking row 0 again. The click on the good row adds none.
    EXPECT_EQ(written.count(QStringLiteral("Error 250: Extended ASCII characters are not supported by GS1")), 3)
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("(строка 1)"))) << written.toStdString();
}

// Prices of one decimal, of three and without any reach the withdrawal page in the right kopecks.
TEST_F(MarketplaceRunTest, ARowClickedShowsItsPriceInKopecksByValue)
{
    const QString book = Book(
        QStringLiteral("prices.xlsx"),
        {{QStringLiteral("Отчет"),
          WbReport({{RunCode(1), "1500"}, {RunCode(2), "1499.99"}, {RunCode(3), "12.5"}, {RunCode(4), "12.345"}})}});
    // This load goes through the tool-bar button, while the test before used the menu item; both
    // must lead to the same mode.
    Button(m->sbWB, book);
    ASSERT_EQ(TableMode, QStringLiteral("WB"));
    // The clicks begin at row 2 because row 0 is already shown after a load, and a click on it
    // could not prove that anything changed. Row 3 goes the longest way: 12.345 becomes 12,35 in
    // the table and 1235 on the page.
    const struct {
        int row;
        const char *table, *kopecks;
        QDate date;
    } cases[] = {
        {2, "12,50", "1250", {2024, 3, 13}},
        {0, "1500,00", "150000", {2024, 3, 11}},
        {3, "12,35", "1235", {2024, 3, 14}},
        {1, "1499,99", "149999", {2024, 3, 12}},
    };
    for (const auto &c : cases) {
        ClickRow(c.row);
        EXPECT_EQ(Grid()->Cells(8, c.row), QString::fromUtf8(c.table)) << c.row;
        EXPECT_EQ(Page()->edPriceWB->text(), QString::fromUtf8(c.kopecks)) << c.row;
        // WbReport numbers its rows from 1, so grid row 2 must show RunCode(3), receipt R3 and the
        // 13th of March.
        EXPECT_EQ(Page()->edCisWB->text(), RunCode(c.row + 1));
        EXPECT_EQ(Page()->DocVivod->text(), QStringLiteral("R%1").arg(c.row + 1));
        EXPECT_EQ(Page()->DateSpisan->date(), c.date) << c.row;
    }
}

TEST_F(MarketplaceRunTest, TheSheetOfAWorkbookIsChosenByCountAndByTheTitleKiz)
{
    // Each sheet holds one code numbered by the sheet's position, so the code in the first grid
    // row tells which sheet was really read.
    const auto sheet = [](const QString &title, int n) { return FixtureSheet{title, WbReport({{RunCode(n), "1"}})}; };
    // Two sheets give the second and one gives the first. With three, only the exact title КИЗ is
    // picked; "КИЗ " with a blank does not match, and the choice falls back to the first sheet.
    const struct {
        const char *name;
        std::vector<FixtureSheet> sheets;
        QStringList list;
        int chosen;
    } cases[] = {
        {"two sheets: the second", {sheet("Отчет", 1), sheet("Данные", 2)}, {"Отчет", "Данные"}, 1},
        {"one sheet: the first", {sheet("Отчет", 1)}, {"Отчет"}, 0},
        {"a third titled КИЗ", {sheet("a", 1), sheet("b", 2), sheet("КИЗ", 3)}, {"a", "b", "КИЗ"}, 2},
        {"КИЗ with a blank does not count", {sheet("a", 1), sheet("b", 2), sheet("КИЗ ", 3)}, {"a", "b", "КИЗ "}, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString book = Book(QStringLiteral("book%1.xlsx").arg(++n), c.sheets);
        Menu("WildBerriz1", book);
        QStringList list;
        for (int i = 0; i < Page()->CBList->count(); ++i)
            list << Page()->CBList->itemText(i);
        EXPECT_EQ(list, c.list) << c.name;
        EXPECT_EQ(Page()->CBList->currentIndex(), c.chosen) << c.name;
        // `chosen` counts from 0 and the codes from 1: index 2 must give RunCode(3). This checks
        // the data apart from the list's own index.
        EXPECT_EQ(Grid()->Cells(1, 0), RunCode(c.chosen + 1)) << c.name;
        // The list of sheets is filled and set, but stays hidden from the user.
        EXPECT_FALSE(Page()->CBList->isVisibleTo(Page()));
    }
}

TEST_F(MarketplaceRunTest, AnOzonReportFillsTheTableWithoutPricesAndItsOperations)
{
    WriteSettings(QStringLiteral("[Application]\nPathOZ=/reports/oz\n"));
    // The titles stand in the second row, below the period line. The first code carries a tail
    // that is cut off at 31 characters, and the second lacks its 01 and gets it.
    const Rows report{
        {"Период формирования отчета: 01.03.2024 - 31.03.2024"},
        {"Дата", "b", "Операция", "Чек", "ККТ", "f", "g", "h", "Код", "j", "k", "l"},
        {"2024-03-15 10:22:01", "", "Возврат", "R1", "K1", "", "", "", kRunCode + "TAIL", "", "", ""},
        {"15.03.2024", "", "", "R2", "K2", "", "", "", "46012345678932155555", "", "", ""},
    };
    Button(m->sbOzon, Book(QStringLiteral("ozon.xlsx"), {{QStringLiteral("Отчет"), report}}));

    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->Log()[0].text, kOzTitle);
    EXPECT_EQ(dialogs->Log()[0].filter, kOzFilter);
    EXPECT_EQ(dialogs->Log()[0].dir, QStringLiteral("/reports/oz"));
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathOZ=") + TempProgramHome::Path())) << Settings().toStdString();

    EXPECT_EQ(TableMode, QStringLiteral("OZ"));
    // This layout gives no price, so the table shows 0,00 and the page "000" below. The empty
    // operation of the second row becomes the withdrawal, while the first keeps "Возврат".
    EXPECT_EQ(TableRows(), (QStringList{"1|" + kRunCode + "||||R1|15.03.2024|K1|0,00|Возврат||",
                                        "2|0146012345678932155555||||R2|15.03.2024|K2|0,00|Вывод из оборота||"}));
    // Unlike the Wildberries titles, these name the cash register in column 7 and leave columns 10
    // and 11 empty.
    const QStringList titles{
        "№", "КИ (код идентификации)", "", "", "", "№ чека", "Дата чека", "№ ККТ", "Цена", "Операция", "", ""};
    EXPECT_EQ(Titles()->Rows(0), titles);
    EXPECT_TRUE(Page()->imgOZ->isVisibleTo(Page()));
    EXPECT_FALSE(Page()->imgWB->isVisibleTo(Page()));
    EXPECT_EQ(Page()->edCisWB->text(), kRunCode);
    EXPECT_EQ(Page()->edPriceWB->text(), QStringLiteral("000"));
    EXPECT_EQ(Page()->DateSpisan->date(), QDate(2024, 3, 15));
    EXPECT_FALSE(Page()->cbPrichina->isEnabled());
    EXPECT_TRUE(Page()->sbCheckWB->isEnabled());
    EXPECT_FALSE(Page()->sbVivodWB->isEnabled());
    // The progress bar must be gone once the load has finished.
    EXPECT_FALSE(m->ProgressBar1->isVisibleTo(m));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// A report.XML goes to the outgoing УПД like report.xml; Wildberries clears the table first,
// OZON leaves it.
TEST_F(MarketplaceRunTest, AnXmlFileOfAnyCaseGoesToTheOutgoingUpd)
{
    const QString text = UpdText();
    // The upper-case ending is used for Wildberries and the lower-case one for OZON, so each path
    // through the entry points also meets its own spelling.
    const QString upper = WriteFile(QStringLiteral("wb/report.XML"), ToCp1251(text));
    const QString lower = WriteFile(QStringLiteral("oz/upd.xml"), ToCp1251(text));
    const struct {
        const char *item;
        QString file;
        const char *mode;
        bool cleared;
    } cases[] = {{"WildBerriz1", upper, "xmlWB", true}, {"OZON1", lower, "xmlOZ", false}};
    for (const auto &c : cases) {
        // The table is filled again for each case: the first case clears it, and without new codes
        // the second could not show that OZON leaves it alone.
        FillCodes({RunCode(1), RunCode(2)});
        dialogs->Clear();
        // The values are copied while the window is open and compared after it has closed, so a
        // failed comparison cannot leave the modal window standing.
        QString mode, status, first;
        EXPECT_TRUE(WithUpdWindow([&] { Menu(c.item, c.file); },
                                  [&] {
                                      mode = EDO_OutForm->edEDO_id->text();
                                      status = EDO_OutForm->edEdoStatus->text();
                                      first = Grid()->Cells(1, 0);
                                  }))
            << c.item;
        EXPECT_EQ(mode, QString::fromLatin1(c.mode)) << c.item;
        EXPECT_EQ(status, QStringLiteral("Черновик")) << c.item;
        EXPECT_EQ(first, c.cleared ? QString() : RunCode(1)) << c.item;
        // The file's text is handed over through SignData, which must start with the XML
        // declaration.
        EXPECT_TRUE(SignData.startsWith(QStringLiteral("<?xml"))) << c.item;
        EXPECT_EQ(m->sBarPanel1->text(), c.file) << c.item;
        // An XML file does not switch the table to the report mode; only a sales report read from
        // a workbook does.
        EXPECT_NE(TableMode, QStringLiteral("WB")) << c.item;
    }
}

// What the withdrawal page shows of itself: the panels and fields the reason and the
// marketplace lay out, and the state of the primary document's fields.
QStringList PageLayout(const WithdrawalPage *page)
{
    // isVisibleTo asks whether a widget would show if the page were shown, so the result does not
    // depend on which tab is open. Each entry joins the object name with its state, and a
    // difference between two layouts names the widget.
    QStringList layout;
    for (const QWidget *w : std::initializer_list<const QWidget *>{
             page->pVivod, page->lbVidDoc, page->cbVidDoc, page->lbDateReceipt, page->DateReceipt, page->pDtNm,
             page->pContry, page->pDopVivod, page->pNameDocVivod, page->pDopKKT, page->pFiasAdr, page->pPok,
             page->pOpisan, page->pWB, page->imgWB, page->imgOZ})
        layout << w->objectName() + (w->isVisibleTo(page) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    for (const QWidget *w :
         std::initializer_list<const QWidget *>{page->cbPrichina, page->cbVidDoc, page->DocVivod, page->DateSpisan})
        layout << w->objectName() + (w->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
    layout << page->cbPrichina->currentText() << QString::number(page->cbVidDoc->count());
    return layout;
}

// The same report loaded again, or after the user cleared the table and chose another reason,
// leaves the withdrawal page as the first load left it, and as the user's own choice of the
// remote sale lays it out.
TEST_F(MarketplaceRunTest, EveryLoadOfAReportLaysTheWithdrawalPageOutAlike)
{
    const QString wb = Book(QStringLiteral("wb.xlsx"),
                            {{QStringLiteral("Отчет"), WbReport({{RunCode(1), "10"}, {RunCode(2), "20"}})}});
    const Rows ozon{
        {"Дата", "b", "Операция", "Чек", "ККТ", "f", "g", "h", "Код", "j", "k", "l"},
        {"2024-03-15 10:22:01", "", "", "R1", "K1", "", "", "", RunCode(1), "", "", ""},
    };
    const QString oz = Book(QStringLiteral("oz.xlsx"), {{QStringLiteral("Отчет"), ozon}});
    const struct {
        const char *item;
        QString file;
    } cases[] = {{"WildBerriz1", wb}, {"OZON1", oz}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        QComboBox *reason = Page()->cbPrichina;
        // Each case starts from a cleared table and the first reason in the list, so that the
        // layout recorded below is produced by the load and not left over from the previous case.
        m->btnClear->click();
        reason->setCurrentIndex(0);
        // In Qt setCurrentIndex does not emit `activated`, which stands for the user's own choice,
        // so the test sends it by hand.
        emit reason->activated(0);
        // The starting reason must differ from the remote sale; otherwise the load would have
        // nothing to change and the test would prove nothing.
        ASSERT_NE(reason->currentText(), QStringLiteral("Дистанционная продажа"));

        Menu(c.item, c.file);
        ASSERT_TRUE(TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ"));
        const QStringList first = PageLayout(Page());
        // The second load runs on top of the first with no clearing between them, which is where
        // panels shown or lists filled twice would appear.
        Menu(c.item, c.file);
        EXPECT_EQ(PageLayout(Page()), first);

        // The user clears the table, chooses a reason of their own and loads the report again.
        m->btnClear->click();
        const int retail = reason->findText(QStringLiteral("Розничная реализация"));
        reason->setCurrentIndex(retail);
        emit reason->activated(retail);
        // The number and date panel is visible under the retail reason, so the page really had
        // left the first layout before the next load.
        EXPECT_TRUE(Page()->pDtNm->isVisibleTo(Page()));
        Menu(c.item, c.file);
        EXPECT_EQ(PageLayout(Page()), first);

        // The remote sale as the user's choice lays the reason's part of the page out the same.
        EXPECT_EQ(reason->currentText(), QStringLiteral("Дистанционная продажа"));
        EXPECT_FALSE(Page()->pDtNm->isVisibleTo(Page()));
        EXPECT_FALSE(Page()->cbVidDoc->isVisibleTo(Page()));
        // The list of document kinds must be emptied again, since a reason chosen in between may
        // have filled it.
        EXPECT_EQ(Page()->cbVidDoc->count(), 0);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    }
}

// The primary document the user typed stays through fills of the code table and a marketplace
// file that sets no receipt; a report shows its receipt there, and once the table leaves the
// report the fields are empty and dated today again.
TEST_F(MarketplaceRunTest, TypedDocumentStaysUntilAReportShowsItsReceipt)
{
    WithdrawalPage *page = Page();
    // The number is typed by key clicks after a clear, because keys add to the text already in the
    // field.
    const auto typed = [page](const QString &number, const QDate &date) {
        page->DocVivod->clear();
        QTest::keyClicks(page->DocVivod, number);
        page->DateSpisan->setDate(date);
    };
    typed(QStringLiteral("15"), QDate(2026, 2, 3));
    // Filling the code table must not touch what the user typed; the same is checked next for an
    // XML file, which clears the table.
    FillCodes({RunCode(1), RunCode(2)});
    EXPECT_EQ(page->DocVivod->text(), QStringLiteral("15"));
    EXPECT_EQ(page->DateSpisan->date(), QDate(2026, 2, 3));

    // An УПД file of Wildberries clears the table and sets no receipt.
    const QString xml = WriteFile(QStringLiteral("upd.xml"), ToCp1251(UpdText()));
    EXPECT_TRUE(WithUpdWindow([&] { Menu("WildBerriz1", xml); }, [] {}));
    // A cleared table is one row of three empty cells, which prints as two bars.
    EXPECT_EQ(TableRows(), QStringList{"||"});
    EXPECT_EQ(page->DocVivod->text(), QStringLiteral("15"));
    EXPECT_EQ(page->DateSpisan->date(), QDate(2026, 2, 3));
    EXPECT_TRUE(page->DocVivod->isEnabled());

    Menu("WildBerriz1", Book(QStringLiteral("wb.xlsx"),
                             {{QStringLiteral("Отчет"), WbReport({{RunCode(1), "10"}, {RunCode(2), "20"}})}}));
    ASSERT_EQ(TableMode, QStringLiteral("WB"));
    // A report takes over both fields: the typed 15 gives way to the receipt of its first row, and
    // the fields are locked while the report is shown.
    EXPECT_EQ(page->DocVivod->text(), QStringLiteral("R1"));
    EXPECT_EQ(page->DateSpisan->date(), QDate(2024, 3, 11));
    EXPECT_FALSE(page->DocVivod->isEnabled());

    m->btnClear->click();
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(page->DocVivod->text(), QString());
    // Today is the pinned date of the test run, not the clock of the machine, so the result does
    // not depend on the day it runs.
    EXPECT_EQ(page->DateSpisan->date(), PinnedNow().date());
    EXPECT_TRUE(page->DocVivod->isEnabled());
    EXPECT_TRUE(page->DateSpisan->isEnabled());

    // With the report gone, typed values must be kept again, even when a row is deleted. The reset
    // belongs to leaving a report, not to every change of the table.
    typed(QStringLiteral("16"), QDate(2026, 2, 4));
    FillCodes({RunCode(3)});
    m->sbDel->click();
    EXPECT_EQ(page->DocVivod->text(), QStringLiteral("16"));
    EXPECT_EQ(page->DateSpisan->date(), QDate(2026, 2, 4));
}

TEST_F(MarketplaceRunTest, AFileThatIsNoWorkbookGivesTheMessageAndLeavesTheTableCleared)
{
    // The bytes begin with the signature of a zip archive, which an xlsx file is, but no archive
    // follows. The failure thus comes from unpacking and not from the file's name. The space after
    // \x04 also ends the escape, since the letter c would be read as a hex digit.
    const QString broken = WriteFile(QStringLiteral("report.xlsx"), QByteArray("PK\x03\x04 cut off"));
    // Wildberries reports a single message, while OZON first says that the file could not be read
    // and then gives the general advice; the order counts.
    const struct {
        const char *item;
        QStringList messages;
    } cases[] = {
        {"WildBerriz1", {kWbFailed}},
        {"OZON1", {QStringLiteral("Не удалось прочитать xlsx-файл отчета от OZON"), kOzFailed}},
    };
    for (const auto &c : cases) {
        FillCodes({RunCode(1), RunCode(2)});
        dialogs->Clear();
        Menu(c.item, broken);
        EXPECT_EQ(Messages(), c.messages) << c.item;
        // After a failed load the mode is back at CZ and the old codes are gone, so a half-loaded
        // report cannot be withdrawn.
        EXPECT_EQ(TableMode, QStringLiteral("CZ")) << c.item;
        EXPECT_EQ(TableRows(), QStringList{"||"}) << c.item;
        EXPECT_FALSE(Page()->sbVivodWB->isEnabled()) << c.item;
    }
}

TEST_F(MarketplaceRunTest, ACancelledDialogChangesNothing)
{
    FillCodes({RunCode(1)});
    for (const char *item : {"WildBerriz1", "OZON1"}) {
        // An empty file name is how the scripted dialog answers for a cancel.
        Menu(item, QString());
        // The code loaded before must still be there: the table is cleared only after a file has
        // been chosen, not when the dialog opens.
        EXPECT_EQ(TableRows(), QStringList{"1|" + RunCode(1) + "|"}) << item;
        EXPECT_EQ(TableMode, QStringLiteral("CZ")) << item;
        EXPECT_TRUE(Messages().isEmpty()) << item;
    }
    // A cancelled dialog must not write a folder to the settings, or the next one would start from
    // an empty path.
    EXPECT_FALSE(Settings().contains(QStringLiteral("PathWB")));
}

} // namespace
