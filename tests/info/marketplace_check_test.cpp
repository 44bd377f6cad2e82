// "Контроль" of a marketplace table as a user presses it on the page "Вывод из оборота": the
// protocol in the memo and in its file, the table left for the withdrawal and the buttons, against
// the fake national system.
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/withdrawal_page.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/signed_program.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

// The INN of the signed-in participant and the default owner in Known, so a code passes the owner
// check unless a test says otherwise.
const QString kCheckInn = QStringLiteral("7707083893");
const QString kOtherInn = QStringLiteral("7736050003");
// Only put into the status bar and expected back in the protocol's header; the tests create no
// file at this path.
const QString kReport = QStringLiteral("/home/user/Отчет о продажах.xlsx");
// Closes a list of codes in the protocol. Several steps also write it when their list is empty.
const QString kSep = QStringLiteral("===============================");
const QString kOut = QStringLiteral("Вывод из оборота");
// The request for places of activity; tests count its calls to see whether the check asked for
// them.
const QString kModsList = QStringLiteral("/api/v3/true-api/mods/list");
// The clock of the program tests.
const QString kStamp = QStringLiteral("15.03.2026_10.20.30");

// The number is padded to five digits: CheckCode(2) ends in N00002.
QString CheckCode(int i)
{
    return QStringLiteral("0104601234567893215N%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A row of the marketplace table as the reading leaves it.
struct MarketCheckRow {
    // The other fields default to values that pass the check, so a test spells out only what makes
    // a row special.
    QString code;
    QString receipt = QStringLiteral("101");
    QString operation = QStringLiteral("Вывод из оборота");
};

// A test calls Open first, describes the codes with Known, fills the table with PutReport, presses
// the button with Check and then reads Memo, Codes and the saved file. Codes never passed to Known
// are unknown to the fake system.
class MarketplaceCheckTest : public SignedProgramTest<>
{
protected:
    // Answers the code lookups on the same fake that the tests query for received requests.
    // Blocks() gives the codes asked about, one list per lookup.
    CisFake::CisService cis{fake};
    // Null until Open sets it; PutReport, Check and Memo use it without a test.
    WithdrawalPage *page = nullptr;

    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings();
    }
    void TearDown() override
    {
        SignedProgramTest::TearDown();
        // TableMode is a global that outlives the fixture, so a mode of WB or OZ would otherwise
        // carry over into the next test.
        TableMode = QStringLiteral("CZ");
    }

    // The program signed in with the participant's INN, the group chosen by its caption (the
    // start group when none) and the withdrawal page opened by its tab.
    void Open(const QString &group = QString())
    {
        Start();
        if (!group.isEmpty()) {
            QComboBox *box = Markirovka->cbGrupp;
            box->setCurrentIndex(box->findText(group));
            // Setting the index from code does not emit activated, which Qt sends only for a
            // user's choice, so the signal is raised by hand to let the program react to the new
            // group.
            emit box->activated(box->currentIndex());
        }
        Markirovka->INN_CZ->setText(kCheckInn);
        HoldToken();
        Markirovka->GoodToken();
        QTabBar *bar = Markirovka->PageControl1->tabBar();
        // Looks the tab up by its caption and clicks its centre as a user would. If no tab has the
        // caption nothing is clicked, and the assertion below reports it.
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QStringLiteral("Вывод из оборота"))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        page = Markirovka->tsReceipt;
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
        // Drops whatever signing in has shown, so that a later empty log speaks about the check
        // alone.
        dialogs->Clear();
    }

    // The report read into the table: one code per row, the file named in the status bar.
    void PutReport(const QList<MarketCheckRow> &rows, const QString &mode = QStringLiteral("WB"))
    {
        // The mode decides the protocol's title and file name: "WB" gives WILDBERRIES and
        // Proverka_WB_, "OZ" gives OZON and Proverka_OZON_.
        TableMode = mode;
        StringGrid *grid = Markirovka->sgKod;
        grid->BeginUpdate();
        grid->Clear();
        // Twelve columns, counted from 0: the code is in column 1, the receipt in 5 and the
        // operation in 9. Columns 3 and 10 matter later, as the check puts the status and the
        // owner's INN there, the latter over the country.
        grid->SetColCount(12);
        grid->SetRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            grid->SetRows(r, {QString::number(r + 1), rows[r].code, QString(), QString(), QString(), rows[r].receipt,
                              QStringLiteral("14.03.2026"), QStringLiteral("0001234567"), QStringLiteral("150,00"),
                              rows[r].operation, QStringLiteral("Россия"), QStringLiteral("RUB")});
        grid->EndUpdate();
        Markirovka->sBarPanel1->setText(kReport);
        Markirovka->EnableButton();
        // Set after EnableButton so that these states hold. Withdrawal starts disabled, so finding
        // it enabled later proves that the check enabled it.
        page->sbCheckWB->setEnabled(true);
        page->sbVivodWB->setEnabled(false);
    }

    // The national system knows the code with this status and owner.
    void Known(const QString &code, const QString &status = QStringLiteral("INTRODUCED"),
               const QString &owner = kCheckInn)
    {
        // The product group is "shoes" whatever group Open has chosen.
        cis.SetInfo(code,
                    CisFake::Info(
                        code, status,
                        {{"ownerInn", owner.toStdString()}, {"productGroup", "shoes"}, {"productName", "Кроссовки"}}));
    }

    // A disabled button ignores the click, so a second check needs a new PutReport unless the
    // first one left the button enabled.
    void Check() { QTest::mouseClick(page->sbCheckWB, Qt::LeftButton); }

    // Blank lines stay as empty strings, so the protocol's spacing is compared as well.
    QStringList Memo() const { return page->mmWB->toPlainText().split(QLatin1Char('\n')); }
    QStringList Codes() const { return Markirovka->sgKod->Cols(1); }

    // Native separators, because the path is also compared with the one shown in the memo.
    static QString ProtocolPath(const QString &name) { return QDir::toNativeSeparators(ProgramFile(name)); }
    static QString Saved(const QString &path)
    {
        return QStringLiteral("Протокол проверки успешно сохранен в файл ") + path;
    }
    // Decodes the file from CP1251. It is opened without text mode, so the CR LF pairs reach the
    // comparison. The marker for a file that cannot be opened keeps it apart from an empty one.
    static QString FileText(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        return FromCp1251(file.readAll());
    }
    // The protocol's opening lines for a report of `rows` codes.
    static QStringList Header(int rows, bool wildberries = true)
    {
        // The protocol opens with a blank line. The number of codes is that of the report before
        // any step removes rows: five in the first test, although four are left.
        return {QString(),
                wildberries ? QStringLiteral("ПРОТОКОЛ ПРОВЕРКИ И ВЫГРУЗКИ ФАЙЛА ОТ WILDBERRIES")
                            : QStringLiteral("ПРОТОКОЛ ПРОВЕРКИ И ВЫГРУЗКИ ФАЙЛА ОТ OZON"),
                QStringLiteral("Проверяем файл:") + QString(10, QLatin1Char(' ')) + kReport,
                QStringLiteral("Количество кодов в файле: ") + QString::number(rows), QString()};
    }
};

// Follows the path on which every later step finds nothing wrong. The repeated code is listed once
// and its second row dropped, which takes five rows to four.
TEST_F(MarketplaceCheckTest, FiveRowsWithOneRepeatLeaveFourToWithdrawAndTheGoldenProtocol)
{
    Open();
    for (int i = 1; i <= 4; ++i)
        Known(CheckCode(i));
    // Code 2 comes twice; its first row is kept.
    PutReport({{CheckCode(1)},
               {CheckCode(2), QStringLiteral("102")},
               {CheckCode(3)},
               {CheckCode(2), QStringLiteral("902")},
               {CheckCode(4)}});
    Check();

    const QString path = ProtocolPath(QStringLiteral("Proverka_WB_") + kStamp + QStringLiteral(".txt"));
    QStringList protocol = Header(5);
    // The heading of the Cyrillic step has no result line of its own when nothing is found; the
    // heading of the status step follows at once.
    protocol << QStringLiteral("Проверка дублей в таблице...") << CheckCode(2) << kSep
             << QStringLiteral("Обнаружено 1 повторов. Все дубли были удалены") << QString()
             << QStringLiteral("Проверка заполнения номера кассового чека...")
             << QStringLiteral("Номер кассового чека заполнен для всех кодов") << QString()
             << QStringLiteral("Проверка кодов на наличие кириллицы...") << QStringLiteral("Проверка статуса кодов...")
             << QStringLiteral("Все коды найдены в ГИС МТ") << QString()
             << QStringLiteral("Проверка владельца кодов...") << QStringLiteral("Все коды принадлежат владельцу")
             << QString() << QStringLiteral("Проверка выбывших кодов...")
             << QStringLiteral("Выбывших кодов не обнаружено") << QString()
             << QStringLiteral("Проверка кодов для вывода...") << CheckCode(1) << CheckCode(2) << CheckCode(3)
             << CheckCode(4) << kSep << QStringLiteral("Осталось вывести из оборота 4 кодов") << QString();
    // The memo has one line more than the file: the message naming the file, which is not part of
    // the protocol itself.
    EXPECT_EQ(Memo(), QStringList(protocol) << Saved(path));
    // Each line in the file ends with CR LF, the blank last one included, hence the extra pair
    // after the join.
    EXPECT_EQ(FileText(path), protocol.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    EXPECT_EQ(Codes(), QStringList({CheckCode(1), CheckCode(2), CheckCode(3), CheckCode(4)}));
    // The second value is 102 and not 902, which shows that the first row of the repeat survived.
    EXPECT_EQ(Markirovka->sgKod->Cols(5), QStringList({"101", "102", "101", "101"}));
    // The rows are numbered anew: code 4 stood in row 5 and is now number 4.
    EXPECT_EQ(Markirovka->sgKod->Cols(0), QStringList({"1", "2", "3", "4"}));
    // The grid shows the status INTRODUCED by its Russian caption.
    EXPECT_EQ(Markirovka->sgKod->Cells(3, 0), QStringLiteral("В ОБОРОТЕ"));
    EXPECT_EQ(Markirovka->sgKod->Cells(10, 0), kCheckInn);
    EXPECT_EQ(TableMode, QStringLiteral("WB"));
    EXPECT_TRUE(page->sbVivodWB->isEnabled());
    EXPECT_FALSE(page->sbCheckWB->isEnabled());
    // The repeat is never asked about, and only the four codes are looked up.
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_EQ(cis.Blocks(), QList<QStringList>({{CheckCode(1), CheckCode(2), CheckCode(3), CheckCode(4)}}));
}

TEST_F(MarketplaceCheckTest, NoReceiptNumberClearsTheTableAndSavesTheProtocol)
{
    Open();
    // A receipt number of blanks counts as missing, just like an empty one, so both rows go.
    PutReport({{CheckCode(1), QString()}, {CheckCode(2), QStringLiteral("  ")}});
    Check();

    const QString path = ProtocolPath(QStringLiteral("Proverka_WB_") + kStamp + QStringLiteral(".txt"));
    QStringList protocol = Header(2);
    // With no row left after the receipt step the protocol ends there: the steps on Cyrillic,
    // status and owner are not even headed.
    protocol << QStringLiteral("Проверка дублей в таблице...") << kSep << QStringLiteral("Повторов не обнаружено.")
             << QString() << QStringLiteral("Проверка заполнения номера кассового чека...") << CheckCode(1)
             << CheckCode(2) << kSep << QStringLiteral("Не заполнен номер кассового чека для 2 кодов.Они были удалены")
             << QString() << QStringLiteral("Кодов для вывода не найдено!!!") << QString();
    EXPECT_EQ(Memo(), QStringList(protocol) << Saved(path));
    EXPECT_EQ(FileText(path), protocol.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // The emptied table also returns to the ordinary mode, "CZ".
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(Markirovka->sgKod->Cells(1, 0).isEmpty());
    EXPECT_FALSE(page->sbVivodWB->isEnabled());
    EXPECT_FALSE(page->pDopKKT->isVisible());
    EXPECT_FALSE(page->pFiasAdr->isVisible());
    // The check stopped before the national system: "Контроль" stays.
    EXPECT_TRUE(page->sbCheckWB->isEnabled());
    EXPECT_TRUE(cis.Blocks().isEmpty());
}

// Each bad row fails for one reason, and each step sees only what the earlier ones left: seven
// codes, six after the Cyrillic step, five after the unknown one, four after the foreign owner,
// and one after three more are dropped as retired, written off or of a wrong operation.
TEST_F(MarketplaceCheckTest, EveryCodeThatCannotBeWithdrawnIsListedAndDropped)
{
    Open();
    // Code 1 is unknown to the national system.
    Known(CheckCode(2), QStringLiteral("INTRODUCED"), kOtherInn);
    Known(CheckCode(3), QStringLiteral("RETIRED"));
    // Code 4 is in circulation and has the right owner; only its operation, a return, puts it in
    // the list of the retired.
    Known(CheckCode(4));
    Known(CheckCode(5));
    Known(CheckCode(7), QStringLiteral("WRITTEN_OFF"));
    // One Cyrillic letter among Latin ones. The code needs no Known entry because it is dropped
    // before the lookup.
    const QString cyrillic = QStringLiteral("0104601234567893215Nж0006");
    PutReport({{CheckCode(1)},
               {CheckCode(2)},
               {CheckCode(3)},
               {CheckCode(4), QStringLiteral("104"), QStringLiteral("Возврат в оборот")},
               {CheckCode(5), QStringLiteral("105")},
               {cyrillic},
               {CheckCode(7)}},
              QStringLiteral("OZ"));
    Check();

    const QString path = ProtocolPath(QStringLiteral("Proverka_OZON_") + kStamp + QStringLiteral(".txt"));
    QStringList protocol = Header(7, false);
    // The comparison is exact down to the blanks and separators. The Cyrillic step, for one, sets
    // a separator both before and after its list, while the others set one only after it.
    protocol << QStringLiteral("Проверка дублей в таблице...") << kSep << QStringLiteral("Повторов не обнаружено.")
             << QString() << QStringLiteral("Проверка заполнения номера кассового чека...")
             << QStringLiteral("Номер кассового чека заполнен для всех кодов") << QString()
             << QStringLiteral("Проверка кодов на наличие кириллицы...") << kSep << cyrillic << kSep
             << QStringLiteral("Обнаружено  1 кодов с кириллицей. Они были удалены") << QString()
             << QStringLiteral("Проверка статуса кодов...") << CheckCode(1) << kSep
             << QStringLiteral("Не найдены в ГИС МТ 1 кодов.Они были удалены") << QString()
             << QStringLiteral("Проверка владельца кодов...") << CheckCode(2) << kSep
             << QStringLiteral("Не принадлежат владельцу 1 кодов.Они были удалены") << QString()
             << QStringLiteral("Проверка выбывших кодов...") << CheckCode(3) << CheckCode(4) << CheckCode(7) << kSep
             << QStringLiteral("Уже выведены из оборота, списаны или с неверной операцией3 кодов.Они были удалены")
             << QString() << QStringLiteral("Проверка кодов для вывода...") << CheckCode(5) << kSep
             << QStringLiteral("Осталось вывести из оборота 1 кодов") << QString();
    EXPECT_EQ(Memo(), QStringList(protocol) << Saved(path));
    EXPECT_EQ(FileText(path), protocol.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // One code left: it alone is the table, in the same mode, and "Вывод" may send it.
    EXPECT_EQ(Codes(), QStringList{CheckCode(5)});
    // Only the first ten columns are compared. Number 5 has become 1, column 3 holds the status,
    // and the receipt details are those the report gave.
    EXPECT_EQ(Markirovka->sgKod->Rows(0).mid(0, 10),
              QStringList({"1", CheckCode(5), "", "В ОБОРОТЕ", "", "105", "14.03.2026", "0001234567", "150,00", kOut}));
    EXPECT_EQ(TableMode, QStringLiteral("OZ"));
    EXPECT_TRUE(page->sbVivodWB->isEnabled());
    EXPECT_FALSE(page->sbCheckWB->isEnabled());
    // The code of foreign characters never reaches the national system.
    EXPECT_EQ(cis.Blocks(), QList<QStringList>({{CheckCode(1), CheckCode(2), CheckCode(3), CheckCode(4), CheckCode(5),
                                                 CheckCode(7)}}));
}

// Both codes are found, but one belongs to another owner and the other is retired, so the table
// becomes empty only after the lookup.
TEST_F(MarketplaceCheckTest, NothingLeftToWithdrawClearsTheTable)
{
    Open();
    Known(CheckCode(1), QStringLiteral("INTRODUCED"), kOtherInn);
    Known(CheckCode(2), QStringLiteral("RETIRED"));
    PutReport({{CheckCode(1)}, {CheckCode(2)}});
    Check();

    const QString path = ProtocolPath(QStringLiteral("Proverka_WB_") + kStamp + QStringLiteral(".txt"));
    const QStringList memo = Memo();
    // Only the end of the memo matters here: the last heading, its result, a blank line and the
    // message about the saved file.
    EXPECT_EQ(memo.mid(memo.size() - 4),
              QStringList({QStringLiteral("Проверка кодов для вывода..."),
                           QStringLiteral("Кодов для вывода не найдено"), QString(), Saved(path)}));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(Markirovka->sgKod->Cells(1, 0).isEmpty());
    EXPECT_FALSE(page->sbVivodWB->isEnabled());
    // Unlike the stop at missing receipt numbers, which leaves the button enabled, this check went
    // through to the end.
    EXPECT_FALSE(page->sbCheckWB->isEnabled());
}

TEST_F(MarketplaceCheckTest, AWrongInnOrNoExchangeStopsBeforeTheProtocol)
{
    struct Case {
        const char *name;
        QString inn;
        bool token;
        QString message;
        bool painted;
    };
    // The first INN differs from the valid one in its last digit alone, which is a check digit.
    // The second case has a valid INN but no token, so each case fails for a single reason.
    const Case cases[] = {
        {"wrong INN", QStringLiteral("7707083894"), true, QStringLiteral("Введен некорректный ИНН участника оборота"),
         true},
        {"no exchange", kCheckInn, false,
         QStringLiteral("Для списания кодов необходимо настроить прямой обмен с ГИС МТ"), false},
    };
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.token)
            Markirovka->GoodToken();
        else
            Markirovka->ResetToken();
        PutReport({{CheckCode(1)}});
        Markirovka->INN_CZ->setText(c.inn);
        // Takes off the colour left by the previous case, so that a painted field can only come
        // from this check.
        PaintRequired(Markirovka->INN_CZ, false);
        // Text from an earlier run, to show that the memo is cleared even when the check stops at
        // once.
        page->mmWB->setPlainText(QStringLiteral("прежний протокол"));
        dialogs->Clear();
        Check();

        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
        EXPECT_TRUE(page->mmWB->toPlainText().isEmpty());
        // A stop this early leaves the table as it was, and the button enabled for another try.
        EXPECT_EQ(Codes(), QStringList{CheckCode(1)});
        EXPECT_TRUE(page->sbCheckWB->isEnabled());
        // One comparison serves both cases: the field must be painted for the wrong INN and must
        // not be for the missing exchange.
        EXPECT_EQ(PaintedColor(Markirovka->INN_CZ) == QColor(255, 221, 221), c.painted);
        if (c.painted) {
            EXPECT_EQ(Markirovka->focusWidget(), Markirovka->INN_CZ);
        }
        EXPECT_TRUE(cis.Blocks().isEmpty());
        // No protocol file of either mode may appear in the program's folder.
        EXPECT_TRUE(QDir(ProgramDir()).entryList({QStringLiteral("Proverka_*")}).isEmpty());
    }
}

TEST_F(MarketplaceCheckTest, OnlyAGroupOfASalePlaceAsksForThePlaces)
{
    // The start group (dietary supplements) needs no place.
    Open();
    Known(CheckCode(1));
    PutReport({{CheckCode(1)}});
    Check();
    // The place is decided by the group chosen in the program: the fake reports this code under
    // "shoes", and still no place is requested.
    EXPECT_TRUE(fake.Received(QStringLiteral("GET"), kModsList).isEmpty());
    EXPECT_TRUE(page->sbVivodWB->isEnabled());
}

// Goes through three checks in one session, with the count of place requests at 1, 2 and 2:
// nothing found, one place fetched, and a stored place that needs no request.
TEST_F(MarketplaceCheckTest, ShoesWithoutAFiasIdRequestThePlacesFirst)
{
    Open(QStringLiteral("ОБУВНЫЕ ТОВАРЫ"));
    Known(CheckCode(1));
    // Counts from the start of the test, so the expected numbers add up over the checks.
    const auto requests = [this] { return fake.Received(QStringLiteral("GET"), kModsList).size(); };

    // The national system has none, and the user adds none: the check ends without a protocol.
    fake.AnswerOnce(QStringLiteral("GET"), kModsList, JsonReplyFake::Json(200, R"({"result":[]})"));
    // Queued before the check, because the question comes up while the click is still being
    // handled.
    dialogs->QueueAnswer(mrNo);
    PutReport({{CheckCode(1)}});
    Check();
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Вывод из оборота без указания места осуществления деятельности не "
                                         "возможен\r\nДобавьте МОД в профиле личного кабинета честного знака и "
                                         "повторите вывод")});
    // The request for places precedes both the protocol and the code lookup, so neither has begun.
    EXPECT_TRUE(page->mmWB->toPlainText().isEmpty());
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_TRUE(page->sbCheckWB->isEnabled());

    // One place in the national system and none stored: the place fetched is the one used.
    dialogs->Clear();
    // No new report is needed: the stopped check left the table in place and the button enabled.
    fake.AnswerOnce(QStringLiteral("GET"), kModsList,
                    JsonReplyFake::Json(200, R"({"result":[{"fiasId":"f-1","address":"Адрес 1","kpp":"770101001"}]})"));
    Check();
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(page->acbFiasReceipt->currentText(), QStringLiteral("f-1"));
    // With exactly one place returned the user is asked nothing.
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_TRUE(page->sbVivodWB->isEnabled());

    // A place stored for the marketplace is not asked for again.
    {
        TIniFile ini(SettingsFileName());
        // The setting is kept under the participant's INN, with the product group in its key. The
        // value differs from the fetched f-1, so the field shows which source was used.
        ini.WriteString(kCheckInn, QStringLiteral("fiasWB_shoes"), QStringLiteral("f-9"));
    }
    PutReport({{CheckCode(1)}});
    Check();
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(page->acbFiasReceipt->currentText(), QStringLiteral("f-9"));
    EXPECT_TRUE(page->sbVivodWB->isEnabled());
}

// The second file gets (1) before its extension instead of replacing the first.
TEST_F(MarketplaceCheckTest, TwoChecksInOneSecondLeaveTwoFiles)
{
    Open();
    const QString first = ProtocolPath(QStringLiteral("Proverka_WB_") + kStamp + QStringLiteral(".txt"));
    const QString second = ProtocolPath(QStringLiteral("Proverka_WB_") + kStamp + QStringLiteral("(1).txt"));
    // A code without a receipt number is the shortest way to a saved protocol: no lookup is
    // needed, and the button stays enabled.
    PutReport({{CheckCode(1), QString()}});
    Check();
    // Read before the second check, so that the comparison below can reveal any change to the
    // first file.
    const QString firstText = FileText(first);
    PutReport({{CheckCode(1), QString()}, {CheckCode(2), QString()}});
    Check();

    EXPECT_EQ(Memo().constLast(), Saved(second));
    EXPECT_EQ(FileText(first), firstText);
    // The reports differ in size, so the counts 2 and 1 show which check wrote which file.
    EXPECT_TRUE(FileText(second).contains(QStringLiteral("Количество кодов в файле: 2\r\n")));
    EXPECT_TRUE(firstText.contains(QStringLiteral("Количество кодов в файле: 1\r\n")));
}

} // namespace
