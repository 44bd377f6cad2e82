// The EDO journal of the national-system window as a user works it: the window opened from
// the main menu, the EDO page's tab clicked, days picked, a count typed, "Входящие ЭДО Лайт"
// or "Исходящие ЭДО Лайт" pressed against the EDO lite fake; what the grid and the status
// line show, the document buttons by the chosen row and what they open.
#include "edo/edo_page.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/core/zakaz_grid_mode.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "edo/core/edo_lists.h"
#include "edo/edo_out_window.h"
#include "edo/edo_viewer.h"
#include "edo/upd_window_fixtures.h"
#include "fake/edo_lite_fake.h"
#include "orders/result_grid.h"
#include "platform/cp1251.h"
#include "support/program_test.h"
#include "support/settings_value.h"
#include "support/test_text.h"
#include "support/zoned_clock_scope.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>

using EdoLiteFake::ListEntry;

namespace {

const QString kJournalInn = QStringLiteral("7707083893");
// 21:00 UTC on 31.12.2023, 00:00 of 01.01.2024 in Moscow.
constexpr qint64 kJournalNewYear = 1704056400;
// 23:59:59 of 31.01.2024 in Moscow.
constexpr qint64 kJournalJanuaryEnd = 1706734799;

ListEntry JournalEntry(const QString &id, qint64 price, int type, int status, qint64 created)
{
    ListEntry e;
    e.id = id;
    e.number = QStringLiteral("Н-") + id;
    e.totalPrice = price;
    e.totalVatAmount = price / 6;
    e.partyName = QStringLiteral("ООО \"Сторона ") + id + QLatin1Char('"');
    e.partyInn = QStringLiteral("7736207543");
    e.type = type;
    e.status = status;
    e.date = kJournalNewYear;
    e.createTimeStamp = created;
    return e;
}

QList<nlohmann::ordered_json> JournalIncoming(const QList<ListEntry> &entries)
{
    QList<nlohmann::ordered_json> items;
    for (const ListEntry &e : entries)
        items << EdoLiteFake::IncomingItem(e);
    return items;
}

QList<nlohmann::ordered_json> JournalOutgoing(const QList<ListEntry> &entries)
{
    QList<nlohmann::ordered_json> items;
    for (const ListEntry &e : entries)
        items << EdoLiteFake::OutgoingItem(e);
    return items;
}

// An УПД of the sender with one goods line of these codes, as the service keeps it (cp1251).
QByteArray JournalUpd(const QStringList &codes)
{
    return ToCp1251(
        upd_window::Upd501(QStringLiteral("<СвЮЛУч НаимОрг=\"ООО Вега\" ИННЮЛ=\"7736207543\" КПП=\"770101001\"/>"),
                           QStringLiteral("<СвЮЛУч НаимОрг=\"Покупатель\" ИННЮЛ=\"7707083893\" КПП=\"770101001\"/>"),
                           upd_window::GoodsLine501(1, codes)));
}

class JournalUrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class EdoPageTest : public ProgramTest
{
protected:
    FakeService edo;
    std::unique_ptr<EdoLiteFake::IncomingDocs> docs;
    std::optional<ZonedClockScope> zone;
    TSUZ_Form *suz = nullptr;
    EdoPage *page = nullptr;
    StringGrid *grid = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        // Moscow time, so that the local days of the pickers differ from UTC days.
        zone.emplace("MSK-3", PinnedNow());
        WriteSettings(EdoLiteFake::Settings(edo) + QStringLiteral("TrueApi=") + edo.Host()
                      + QStringLiteral("\n[Application]\nSuz_notPablic=1\n[CRPT]\nTokenDate=")
                      + PinnedNow().addDays(1).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"))
                      + QStringLiteral("\nTokenCRPT=stored-token-0123456789\n[Ovner]\nINN=") + kJournalInn
                      + QStringLiteral("\n"));
        docs = std::make_unique<EdoLiteFake::IncomingDocs>(edo);
        Start();
        CurrentToken = QStringLiteral("tok-journal");
        Markirovka->INN_CZ->setText(kJournalInn);
    }
    void TearDown() override
    {
        if (frm_EDO)
            frm_EDO->hide();
        if (SUZ_Form)
            SUZ_Form->hide();
        CurrentToken.clear();
        ZakazGridMode.clear();
        docs.reset();
        ProgramTest::TearDown();
        zone.reset();
    }

    // The window from the main menu, its EDO tab clicked (which lists the incoming documents
    // once), the journal's days set to January 2024.
    void OpenJournal()
    {
        Markirovka->findChild<QAction *>(QStringLiteral("N4"))->trigger();
        suz = SUZ_Form;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(suz));
        ASSERT_TRUE(suz->PageControl1->isTabVisible(2));
        QTabBar *bar = suz->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        ASSERT_EQ(suz->PageControl1->currentIndex(), 2);
        page = suz->TabSheet3;
        grid = suz->Results().sgZakaz;
        page->dtEDO_N->setDate(QDate(2024, 1, 1));
        page->dtEDO_E->setDate(QDate(2024, 1, 31));
        dialogs->Clear();
    }

    void TypeCount(const QString &count) { TypeKeys(page->edKolEDO, count); }
    void PressIncoming() { QTest::mouseClick(page->cbInput, Qt::LeftButton); }
    void PressOutgoing() { QTest::mouseClick(page->sbOutput, Qt::LeftButton); }

    QString Status() const { return suz->lbErr->text(); }

    QStringList GridRow(int row) const { return grid->Rows(row); }

    void ClickRow(int row)
    {
        grid->scrollTo(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }

    // Runs `act` on the viewer as soon as it shows modally, then closes it; true once it did.
    std::shared_ptr<bool> CloseViewerWhenShown(const std::function<void()> &act = {})
    {
        auto shown = std::make_shared<bool>(false);
        auto *timer = new QTimer(frm_EDO);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, frm_EDO, [timer, shown, act] {
            if (!frm_EDO->isVisible() || QApplication::activeModalWidget() != frm_EDO)
                return;
            *shown = true;
            timer->stop();
            timer->deleteLater();
            if (act)
                act();
            frm_EDO->reject();
        });
        timer->start();
        return shown;
    }
};

TEST_F(EdoPageTest, IncomingListShowsThePeriodsDocuments)
{
    docs->SetList(true, JournalIncoming({JournalEntry(QStringLiteral("in-1"), 45678, 502, 4, kJournalNewYear),
                                         JournalEntry(QStringLiteral("in-2"), 7, 500, 3, kJournalJanuaryEnd),
                                         // Created the day after the period: not listed.
                                         JournalEntry(QStringLiteral("in-3"), 1, 500, 3, kJournalJanuaryEnd + 1)}));
    OpenJournal();
    // The page's own tab already listed once, with the window's days.
    ASSERT_FALSE(docs->ListRequests(true).isEmpty());
    EXPECT_EQ(ZakazGridMode, U("EDO_IN"));

    TypeCount(U("250"));
    PressIncoming();
    const QList<EdoLiteFake::ListQuery> sent = docs->ListRequests(true);
    ASSERT_FALSE(sent.isEmpty());
    const EdoLiteFake::ListQuery &q = sent.last();
    EXPECT_EQ(q.keys, QStringList({U("limit"), U("offset"), U("created_from"), U("created_to")}));
    EXPECT_EQ(q.Value(U("limit")), U("250"));
    EXPECT_EQ(q.Value(U("offset")), U("0"));
    // The whole local days, as real moments.
    EXPECT_EQ(q.Value(U("created_from")), QString::number(kJournalNewYear));
    EXPECT_EQ(q.Value(U("created_to")), QString::number(kJournalJanuaryEnd));
    EXPECT_EQ(page->edKolEDO->text(), U("250"));

    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(ZakazGridMode, U("EDO_IN"));
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->ColCount(), 11);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(GridRow(0), edo::EdoIncomingTitles());
    EXPECT_EQ(GridRow(1), QStringList({U("1"), U("Н-in-1"), U("456.78"), U("ООО \"Сторона in-1\""), U("7736207543"),
                                       U("УПД с функцией СЧФ (Счёт-фактура)"), U("Подписан"), U("01.01.2024"),
                                       U("01.01.2024  00:00:00"), U("in-1"), U("502")}));
    EXPECT_EQ(GridRow(2)[2], U("0.07"));
    EXPECT_EQ(GridRow(2)[8], U("31.01.2024  23:59:59"));
    // Every column fitted to its text.
    for (int c = 0; c < grid->ColCount(); ++c)
        EXPECT_GE(grid->ColWidths(c), grid->TextWidth(grid->Cells(c, 1))) << c;
    EXPECT_FALSE(page->gbDocEdo->isHidden());
    // The first document row is the chosen one: signed, so it can't be signed again.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_FALSE(page->sbSign_EDO->isEnabled());
    EXPECT_TRUE(page->sbViewEDO->isEnabled());
}

TEST_F(EdoPageTest, TheCountIsCorrectedInBothLists)
{
    docs->SetList(true, JournalIncoming({JournalEntry(QStringLiteral("in-1"), 100, 502, 3, kJournalNewYear)}));
    docs->SetList(false, JournalOutgoing({JournalEntry(QStringLiteral("out-1"), 100, 504, 1, kJournalNewYear)}));
    OpenJournal();
    const struct {
        const char *typed, *sent;
    } cases[] = {{"abc", "100"}, {"", "100"}, {"0", "100"}, {"-5", "100"}, {"20000", "10000"}, {"250", "250"}};
    for (const auto &c : cases) {
        for (bool incoming : {true, false}) {
            TypeCount(QString::fromLatin1(c.typed));
            incoming ? PressIncoming() : PressOutgoing();
            const QList<EdoLiteFake::ListQuery> sent = docs->ListRequests(incoming);
            ASSERT_FALSE(sent.isEmpty());
            EXPECT_EQ(sent.last().Value(U("limit")), QString::fromLatin1(c.sent)) << c.typed << incoming;
            // The field keeps what was sent.
            EXPECT_EQ(page->edKolEDO->text(), QString::fromLatin1(c.sent)) << c.typed << incoming;
            EXPECT_EQ(grid->RowCount(), 2) << c.typed << incoming;
        }
    }
}

TEST_F(EdoPageTest, IncomingRefusalsInTheStatusLine)
{
    OpenJournal();
    const QByteArray withoutSender =
        EdoLiteFake::ListJson({EdoLiteFake::IncomingItem(JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear)),
                               nlohmann::ordered_json::parse(R"({"id":"in-2","type":502,"status":3,"date":1,)"
                                                             R"("create_time_stamp":1})"),
                               EdoLiteFake::IncomingItem(JournalEntry(U("in-3"), 5, 502, 3, kJournalNewYear))});
    const struct {
        const char *what;
        FakeService::Reply reply;
        QString status;
        int rows; // grid rows after the list, title row included
    } cases[] = {
        {"no reply", EdoLiteFake::NoReplyAtAll(), U("Сервер ЭДО не отвечает или отсутствует интернет"), 1},
        {"401", EdoLiteFake::ListUnauthorized(),
         U("Ошибка (401) при получении входящих документов ЭДО. Попробуйте повторить запрос позже"), 1},
        {"no domain", EdoLiteFake::DomainDoesNotExist(), U("Ошибка: Домен не существует"), 1},
        {"empty", EdoLiteFake::JsonReply(200, QByteArray()),
         U("Ошибка получения журнала документов. Нет ответа от сервера"), 1},
        {"not json", EdoLiteFake::NotJson(), edo::kEdoUnreadableReplyText, 1},
        {"no items", EdoLiteFake::JsonReply(200, "{\"count\":3}"), edo::kEdoUnreadableReplyText, 1},
        {"element without sender", EdoLiteFake::JsonReply(200, withoutSender),
         U("Журнал документов получен не полностью: документ 2 из 3 не удалось прочитать, показаны документы до "
           "него (1)"),
         2},
    };
    for (const auto &c : cases) {
        // A full list first: the group of the chosen document is shown.
        docs->SetList(true, JournalIncoming({JournalEntry(U("in-9"), 5, 502, 3, kJournalNewYear)}));
        PressIncoming();
        ASSERT_FALSE(page->gbDocEdo->isHidden()) << c.what;
        docs->ScriptList(true, c.reply);
        PressIncoming();
        EXPECT_EQ(Status(), c.status) << c.what;
        EXPECT_EQ(grid->RowCount(), c.rows) << c.what;
        // No document row left: nothing for the document buttons to act on.
        EXPECT_EQ(page->gbDocEdo->isHidden(), c.rows < 2) << c.what;
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << c.what;
    }
    // The rows before the unreadable element stay, without a spare row.
    EXPECT_EQ(grid->Cells(9, 1), U("in-1"));
    EXPECT_EQ(grid->Cells(0, 1), U("1"));
}

TEST_F(EdoPageTest, AnEmptyPeriodShowsTheNewestIncomingDocuments)
{
    // Both created before the period.
    docs->SetList(true, JournalIncoming({JournalEntry(U("old-1"), 5, 502, 3, kJournalNewYear - 86400),
                                         JournalEntry(U("old-2"), 5, 500, 3, kJournalNewYear - 1)}));
    OpenJournal();
    const int before = int(docs->ListRequests(true).size());
    PressIncoming();
    const QList<EdoLiteFake::ListQuery> sent = docs->ListRequests(true);
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_TRUE(sent[before].Has(U("created_from")));
    EXPECT_EQ(sent[before + 1].raw, U("limit=20&offset=0"));
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(9, 1), U("old-1"));
    EXPECT_EQ(grid->Cells(9, 2), U("old-2"));
    // The user learns these are no documents of the period.
    EXPECT_EQ(Status(), edo::kEdoLatestShownText);
    EXPECT_FALSE(page->gbDocEdo->isHidden());

    // Nothing at all: the empty grid, said so.
    docs->SetList(true, {});
    PressIncoming();
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(Status(), edo::kEdoNoIncomingText);
    EXPECT_TRUE(page->gbDocEdo->isHidden());

    // The second try's own failures are reported as the first's.
    docs->ScriptListOnce(true, EdoLiteFake::JsonReply(200, "{\"items\":[],\"count\":0}"));
    docs->ScriptList(true, EdoLiteFake::ListUnauthorized());
    PressIncoming();
    EXPECT_EQ(Status(), U("Ошибка (401) при получении входящих документов ЭДО. Попробуйте повторить запрос позже"));
    docs->ScriptListOnce(true, EdoLiteFake::JsonReply(200, "{\"items\":[],\"count\":0}"));
    docs->ScriptList(true, EdoLiteFake::NoReplyAtAll());
    PressIncoming();
    EXPECT_EQ(Status(), U("Сервер ЭДО не отвечает или отсутствует интернет"));
}

TEST_F(EdoPageTest, OutgoingListShowsThePeriodsDocuments)
{
    docs->SetList(false, JournalOutgoing({JournalEntry(U("out-1"), 45678, 504, 5, kJournalNewYear),
                                          JournalEntry(U("out-2"), 7, -2, 4, kJournalNewYear + 60)}));
    OpenJournal();
    TypeCount(U("250"));
    PressOutgoing();
    const QList<EdoLiteFake::ListQuery> sent = docs->ListRequests(false);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].keys, QStringList({U("limit"), U("created_from"), U("created_to")}));
    EXPECT_EQ(sent[0].Value(U("limit")), U("250"));
    EXPECT_EQ(sent[0].Value(U("created_from")), QString::number(kJournalNewYear));
    EXPECT_EQ(sent[0].Value(U("created_to")), QString::number(kJournalJanuaryEnd));

    EXPECT_EQ(ZakazGridMode, U("EDO_OU"));
    EXPECT_EQ(Status(), QString());
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->ColCount(), 10);
    EXPECT_EQ(GridRow(0), edo::EdoOutgoingTitles());
    EXPECT_EQ(GridRow(1), QStringList({U("1"), U("Н-out-1"), U("01.01.2024"), U("ООО \"Сторона out-1\""),
                                       U("7736207543"), U("УПД с функцией СЧФДОП (Счёт-фактура+Накладная)"),
                                       U("Подписан с расхождениями"), U("456.78"), U("76.13"), U("out-1")}));
    EXPECT_EQ(GridRow(2)[7], U("0.07"));
    EXPECT_EQ(GridRow(2)[8], U("0.01"));
    EXPECT_FALSE(page->gbDocEdo->isHidden());

    // An empty period: an empty grid, the group hidden.
    docs->SetList(false, {});
    PressOutgoing();
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_TRUE(page->gbDocEdo->isHidden());
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(docs->ListRequests(false).size(), 2);
}

TEST_F(EdoPageTest, OutgoingRefusals)
{
    OpenJournal();
    const QByteArray withoutRecipient =
        EdoLiteFake::ListJson({EdoLiteFake::OutgoingItem(JournalEntry(U("out-1"), 5, 504, 1, kJournalNewYear)),
                               nlohmann::ordered_json::parse(R"({"id":"out-2","type":504,"status":1,"date":1})")});
    const struct {
        const char *what;
        FakeService::Reply reply;
        QString status, message;
        int rows;
    } cases[] = {
        {"no reply", EdoLiteFake::NoReplyAtAll(), QString(), U("Сервер ЭДО лайт не отвечает или отсутствует интернет"),
         1},
        {"401", EdoLiteFake::ListUnauthorized(),
         U("Ошибка получения журнала документов.(401) Unauthorized. Описание Token is expired"), QString(), 1},
        {"500 not json", EdoLiteFake::JsonReply(500, "<html>"),
         U("Ошибка получения журнала документов.(500) . Описание "), QString(), 1},
        {"not json", EdoLiteFake::NotJson(), edo::kEdoUnreadableReplyText, QString(), 1},
        {"element without recipient", EdoLiteFake::JsonReply(200, withoutRecipient),
         U("Журнал документов получен не полностью: документ 2 из 2 не удалось прочитать, показаны документы до "
           "него (1)"),
         QString(), 2},
    };
    for (const auto &c : cases) {
        docs->SetList(false, JournalOutgoing({JournalEntry(U("out-9"), 5, 504, 1, kJournalNewYear)}));
        PressOutgoing();
        ASSERT_FALSE(page->gbDocEdo->isHidden()) << c.what;
        dialogs->Clear();
        docs->ScriptList(false, c.reply);
        PressOutgoing();
        EXPECT_EQ(Status(), c.status) << c.what;
        EXPECT_EQ(dialogs->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
        EXPECT_EQ(grid->RowCount(), c.rows) << c.what;
        EXPECT_EQ(page->gbDocEdo->isHidden(), c.rows < 2) << c.what;
    }
    // The read rows stay, with no spare row after them.
    EXPECT_EQ(grid->Cells(9, 1), U("out-1"));
}

// The buttons of the chosen document follow the row clicked.
TEST_F(EdoPageTest, DocumentButtonsFollowTheRow)
{
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-2"), 5, 502, 4, kJournalNewYear),
                                         JournalEntry(U("in-3"), 5, -10000, 2, kJournalNewYear)}));
    docs->SetList(false, JournalOutgoing({JournalEntry(U("out-1"), 5, 504, 1, kJournalNewYear),
                                          JournalEntry(U("out-2"), 5, -2, 4, kJournalNewYear)}));
    OpenJournal();
    PressIncoming();
    const struct {
        bool incoming;
        int row;
        bool sign, view, skan;
    } cases[] = {
        {true, 1, true, true, true},     // awaiting the signature
        {true, 2, false, true, true},    // signed
        {true, 3, true, false, false},   // reconciliation act
        {false, 1, false, true, true},   // an outgoing УПД
        {false, 2, false, false, false}, // a contract
    };
    for (const auto &c : cases) {
        if (c.incoming != (ZakazGridMode == QLatin1String("EDO_IN")))
            c.incoming ? PressIncoming() : PressOutgoing();
        ClickRow(c.row);
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(page->sbSign_EDO->isEnabled(), c.sign) << c.incoming << c.row;
        EXPECT_EQ(page->sbViewEDO->isEnabled(), c.view) << c.incoming << c.row;
        EXPECT_EQ(page->sbSkanEDO->isEnabled(), c.skan) << c.incoming << c.row;
    }
}

// A double click on an incoming row asks for the fixed event and opens the viewer modally
// with the row's document; a reconciliation act opens nothing.
TEST_F(EdoPageTest, DoubleClickOpensTheIncomingDocument)
{
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-2"), 5, -10000, 2, kJournalNewYear)}));
    OpenJournal();
    PressIncoming();
    ClickRow(1);
    const auto shown = CloseViewerWhenShown();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    EXPECT_TRUE(*shown);
    EXPECT_EQ(frm_EDO->edEDO_id->text(), U("in-1"));
    EXPECT_EQ(frm_EDO->edTipEdo->text(), U("502"));
    EXPECT_EQ(edo.Received(U("GET"), EdoLiteFake::FixedEventPath(U("in-1"))).size(), 1);

    frm_EDO->edEDO_id->clear();
    ClickRow(2);
    const auto again = CloseViewerWhenShown();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    QApplication::processEvents();
    EXPECT_FALSE(*again);
    EXPECT_EQ(frm_EDO->edEDO_id->text(), QString());
    EXPECT_TRUE(edo.Received(U("GET"), EdoLiteFake::FixedEventPath(U("in-2"))).isEmpty());
}

// "Просмотр" of an incoming row opens the viewer modally on the row's document: the title
// kind by the type, the sign group by the status; a reconciliation act opens nothing.
TEST_F(EdoPageTest, ViewOpensTheIncomingDocument)
{
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-2"), 5, 500, 4, kJournalNewYear),
                                         JournalEntry(U("in-3"), 5, -10000, 2, kJournalNewYear)}));
    // The first is not served: its title keeps the kind the journal gave (a document read
    // names its own kind).
    docs->AddDocument(U("in-2"), JournalUpd({upd_window::Kiz(2)}));
    OpenJournal();
    PressIncoming();
    const struct {
        int row;
        QString id, kind, seller;
        bool signShown;
    } cases[] = {
        {1, U("in-1"), U("  Счет-фактура № "), QString(), true},
        {2, U("in-2"), U("  Товарная накладная № "), U("ООО Вега"), false},
    };
    for (const auto &c : cases) {
        ClickRow(c.row);
        QString title, seller, tip;
        bool signShown = false;
        const auto shown = CloseViewerWhenShown([&] {
            title = frm_EDO->pNameSF->text();
            seller = frm_EDO->edSeller->text();
            tip = frm_EDO->edTipEdo->text();
            signShown = frm_EDO->pnSignEDO->isVisible();
        });
        QTest::mouseClick(page->sbViewEDO, Qt::LeftButton);
        ASSERT_TRUE(*shown) << c.row;
        EXPECT_TRUE(title.startsWith(c.kind)) << title.toStdString();
        EXPECT_EQ(seller, c.seller);
        EXPECT_EQ(tip, grid->Cells(10, c.row));
        EXPECT_EQ(signShown, c.signShown) << c.row;
        EXPECT_EQ(edo.Received(U("GET"), EdoLiteFake::IncomingContentPath(c.id)).size(), 1) << c.row;
    }
    // The button is off for a reconciliation act, and its handler does nothing either.
    ClickRow(3);
    EXPECT_FALSE(page->sbViewEDO->isEnabled());
    const auto act = CloseViewerWhenShown();
    page->sbViewEDOClick();
    QApplication::processEvents();
    EXPECT_FALSE(*act);
    EXPECT_TRUE(edo.Received(U("GET"), EdoLiteFake::IncomingContentPath(U("in-3"))).isEmpty());
}

TEST_F(EdoPageTest, AnXmlOfAnotherEdoOpensInTheViewer)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(U("УПД от поставщика.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(JournalUpd({upd_window::Kiz(5)}));
    }
    OpenJournal();
    // Cancelled: nothing opens, no folder kept.
    QTest::mouseClick(page->sbEDOOpen, Qt::LeftButton);
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].kind, U("open"));
    EXPECT_EQ(dialogs->Log()[0].text, U("Файл выгрузки документа из ЭДО"));
    EXPECT_EQ(dialogs->Log()[0].filter, U("Файлы полученные по ЭДО (*.xml)|*.xml"));
    EXPECT_EQ(IniValue(U("Application"), U("PathEDO")), IniValue(U("Application"), U("NoSuchKey")));
    EXPECT_FALSE(frm_EDO->isVisible());

    frm_EDO->edEDO_id->setText(U("in-left-over"));
    EdoDocCodes->append(U("старый код"));
    dialogs->QueueFile(path);
    QString seller, id;
    int codes = -1;
    const auto shown = CloseViewerWhenShown([&] {
        seller = frm_EDO->edSeller->text();
        id = frm_EDO->edEDO_id->text();
        codes = int(EdoDocCodes->size());
    });
    QTest::mouseClick(page->sbEDOOpen, Qt::LeftButton);
    ASSERT_TRUE(*shown);
    EXPECT_EQ(seller, U("ООО Вега"));
    EXPECT_EQ(id, QString());
    // Only the file's code: the list of the document before is gone.
    EXPECT_EQ(codes, 1);
    // The folder is kept at once and the next dialog opens there.
    EXPECT_EQ(IniValue(U("Application"), U("PathEDO")), QDir(folder.path()).absolutePath());
    dialogs->Clear();
    QTest::mouseClick(page->sbEDOOpen, Qt::LeftButton);
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].dir, QDir(folder.path()).absolutePath());
    // No EDO lite document is asked for a document read from a file.
    for (const FakeService::Request &r : edo.Received())
        EXPECT_FALSE(r.path.endsWith(U("/content"))) << r.path.toStdString();
}

namespace {

// Where reading a cut document stops: the last character of its text.
QString JournalCutPlace(const QByteArray &cut)
{
    const QString text = FromCp1251(cut);
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    return U("(строка ") + QString::number(text.count(u'\n') + 1) + U(", позиция ")
           + QString::number(text.size() - lastBreak - 1) + u')';
}

} // namespace

// An incoming document that does not read whole is not shown in part: the viewer says what
// could not be read and where, shows no goods and no totals of them, and does not offer it for
// signing (the sign handler refuses too); the journal's code check says the same instead of
// "no codes". A whole document beside them is shown and offered.
TEST_F(EdoPageTest, AnIncomingDocumentNotReadWholeIsSaidAndNotOffered)
{
    const QByteArray whole = JournalUpd({upd_window::Kiz(1)});
    // Cut inside the goods line's name.
    const QByteArray cut = whole.left(whole.indexOf(ToCp1251(U("НаимТов=\""))) + 12);
    ASSERT_GT(cut.size(), 100);
    const QByteArray binary = QByteArrayLiteral("%PDF-1.4\n\xe2\xe3\xcf\xd3\r\n\x00\x01<Файл>%%EOF\n");
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-cut"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-bin"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-ok"), 5, 502, 3, kJournalNewYear)}));
    docs->AddDocument(U("in-cut"), cut);
    docs->AddDocument(U("in-bin"), binary);
    docs->AddDocument(U("in-ok"), whole);
    OpenJournal();
    PressIncoming();
    const auto rowOf = [&](const QString &id) {
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->Cells(9, row) == id)
                return row;
        return -1;
    };
    const QString cutText =
        U("Не удалось прочитать документ ЭДО лайт «in-cut»: текст документа обрывается ") + JournalCutPlace(cut);
    const struct {
        QString id;
        QString failure; // empty: read whole
    } cases[] = {
        {U("in-cut"), cutText},
        {U("in-bin"), U("Не удалось прочитать документ ЭДО лайт «in-bin»: это не XML-документ (строка 1, позиция 1)")},
        {U("in-ok"), QString()},
    };
    for (const auto &c : cases) {
        const int row = rowOf(c.id);
        ASSERT_GE(row, 1) << c.id.toStdString();
        ClickRow(row);
        dialogs->Clear();
        EdoDocCodes->append(U("код документа до этого"));
        bool failShown = false, signShown = false, signEnabled = true, signerShown = false, totalsShown = true;
        QString failText;
        int goodsRows = 0, codes = -1;
        QStringList refusal;
        const auto shown = CloseViewerWhenShown([&] {
            failShown = frm_EDO->lbFailEDO->isVisible();
            failText = frm_EDO->lbFailEDO->text();
            signShown = frm_EDO->pnSignEDO->isVisible();
            signEnabled = frm_EDO->SpeedButton3->isEnabled();
            goodsRows = frm_EDO->sgEDO->RowCount();
            codes = int(EdoDocCodes->size());
            totalsShown = frm_EDO->lbItogEDO->isVisible();
            if (c.failure.isEmpty())
                return;
            // The handler itself refuses: no signer dialog comes.
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d != frm_EDO) {
                    signerShown = true;
                    d->reject();
                }
            });
            watch.start(5);
            frm_EDO->SpeedButton3Click();
            refusal = dialogs->Texts();
        });
        QTest::mouseClick(page->sbViewEDO, Qt::LeftButton);
        ASSERT_TRUE(*shown) << c.id.toStdString();
        EXPECT_EQ(signShown, true) << c.id.toStdString();
        if (c.failure.isEmpty()) {
            EXPECT_FALSE(failShown);
            EXPECT_TRUE(signEnabled);
            EXPECT_EQ(goodsRows, 2);
            EXPECT_EQ(codes, 1);
            EXPECT_TRUE(totalsShown);
            continue;
        }
        EXPECT_TRUE(failShown) << c.id.toStdString();
        EXPECT_EQ(failText, c.failure);
        EXPECT_FALSE(signEnabled) << c.id.toStdString();
        EXPECT_FALSE(signerShown) << c.id.toStdString();
        EXPECT_EQ(refusal, QStringList{c.failure + U(". Подписать его нельзя")});
        // Nothing of it is shown, nor taken for the code check.
        EXPECT_EQ(goodsRows, 1) << c.id.toStdString();
        EXPECT_EQ(codes, 0) << c.id.toStdString();
        EXPECT_EQ(frm_EDO->edSeller->text(), QString());
        EXPECT_FALSE(totalsShown) << c.id.toStdString();
    }
    EXPECT_TRUE(docs->EventCreations().isEmpty());

    // The journal's code check of the cut document says why there are no codes.
    ClickRow(rowOf(U("in-cut")));
    dialogs->Clear();
    const QString before = Markirovka->sgKod->Cells(1, 0);
    QTest::mouseClick(page->sbSkanEDO, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{cutText});
    EXPECT_EQ(Markirovka->sgKod->Cells(1, 0), before);
}

// An xml file that does not read whole is named with the place reading stopped; the viewer
// is not shown.
TEST_F(EdoPageTest, AnXmlFileNotReadWholeIsNotShown)
{
    QTemporaryDir folder;
    const QByteArray whole = JournalUpd({upd_window::Kiz(5)});
    const QByteArray cut = whole.left(whole.indexOf(ToCp1251(U("</ТаблСчФакт>"))) + 3);
    const QString path = QDir(folder.path()).filePath(U("обрезанный.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cut);
    }
    OpenJournal();
    dialogs->QueueFile(path);
    const auto shown = CloseViewerWhenShown();
    QTest::mouseClick(page->sbEDOOpen, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(*shown);
    EXPECT_FALSE(frm_EDO->isVisible());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{U("Не удалось прочитать файл ") + path + U(": текст документа обрывается ")
                          + JournalCutPlace(cut)});
    EXPECT_TRUE(EdoDocCodes->isEmpty());
}

// An id the service should never give is refused before any request and named in the
// viewer's line, not taken for the service's silence; it is offered for signing neither in
// the viewer nor from the journal. Dots count: ".." alone would climb a level of the path.
TEST_F(EdoPageTest, AnIdNotOfTheServicesFormIsNamedAndNeverAsked)
{
    const QStringList bad = {U(".."), U("."), U("a.b"), U("../x"), U("../../x"), U("a/b"), U("a%2Fb")};
    QList<ListEntry> entries;
    for (const QString &id : bad)
        entries << JournalEntry(id, 5, 502, 3, kJournalNewYear);
    entries << JournalEntry(QString(), 5, 502, 3, kJournalNewYear);
    entries << JournalEntry(U("5f1c2a3b-77e0-4b1a-9c4d-0123456789ab"), 5, 502, 3, kJournalNewYear);
    docs->SetList(true, JournalIncoming(entries));
    docs->AddDocument(U("5f1c2a3b-77e0-4b1a-9c4d-0123456789ab"), JournalUpd({upd_window::Kiz(3)}));
    OpenJournal();
    PressIncoming();
    ASSERT_EQ(grid->RowCount(), entries.size() + 1);
    // Nothing asked of a document: no path goes below the documents' lists.
    const auto onlyLists = [&] {
        for (const FakeService::Request &r : edo.Received())
            if (r.path.startsWith(EdoLiteFake::kIncomingPrefix)
                || r.path.startsWith(EdoLiteFake::kOutgoingListPath + u'/') || r.path.contains(U("..")))
                return false;
        return true;
    };
    for (int row = 1; row < grid->RowCount(); ++row) {
        const QString id = grid->Cells(9, row);
        if (!bad.contains(id))
            continue;
        ClickRow(row);
        dialogs->Clear();
        QString failText;
        bool signEnabled = true;
        const auto shown = CloseViewerWhenShown([&] {
            failText = frm_EDO->lbFailEDO->isVisible() ? frm_EDO->lbFailEDO->text() : QString();
            signEnabled = frm_EDO->SpeedButton3->isEnabled();
        });
        QTest::mouseClick(page->sbViewEDO, Qt::LeftButton);
        ASSERT_TRUE(*shown) << id.toStdString();
        const QString refusal = U("Недопустимый идентификатор документа ЭДО лайт: «") + id + U("»");
        EXPECT_EQ(failText, refusal);
        EXPECT_FALSE(signEnabled) << id.toStdString();
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << id.toStdString();

        // The journal's own sign button: the refusal, no signer dialog.
        ASSERT_TRUE(page->sbSign_EDO->isEnabled()) << id.toStdString();
        bool signer = false;
        upd_window::ClickWithSigner(suz, page->sbSign_EDO, [&](TSignForm *) { signer = true; });
        EXPECT_FALSE(signer) << id.toStdString();
        EXPECT_EQ(dialogs->Texts(), QStringList{refusal});
    }
    EXPECT_TRUE(onlyLists());

    // The service's own form is asked for.
    const QString good = U("5f1c2a3b-77e0-4b1a-9c4d-0123456789ab");
    for (int row = 1; row < grid->RowCount(); ++row)
        if (grid->Cells(9, row) == good)
            ClickRow(row);
    QString failText = U("not looked at");
    const auto goodShown = CloseViewerWhenShown([&] { failText = frm_EDO->lbFailEDO->text(); });
    QTest::mouseClick(page->sbViewEDO, Qt::LeftButton);
    ASSERT_TRUE(*goodShown);
    EXPECT_EQ(failText, QString());
    EXPECT_EQ(edo.Received(U("GET"), EdoLiteFake::IncomingContentPath(good)).size(), 1);

    // A row without an id opens nothing and asks nothing (last: the watch for the viewer stays).
    for (int row = 1; row < grid->RowCount(); ++row) {
        if (!grid->Cells(9, row).isEmpty())
            continue;
        ClickRow(row);
        const auto shown = CloseViewerWhenShown();
        page->sbViewEDOClick();
        QApplication::processEvents();
        EXPECT_FALSE(*shown);
    }
    EXPECT_EQ(edo.Received(U("GET"), EdoLiteFake::IncomingContentPath(good)).size(), 1);
    int documentCalls = 0;
    for (const FakeService::Request &r : edo.Received())
        documentCalls += r.path.startsWith(EdoLiteFake::kIncomingPrefix) ? 1 : 0;
    EXPECT_EQ(documentCalls, 1);
}

// "Просмотреть и сверить коды": the document's codes go to the main code table and the
// viewer and the window close; a document without codes says so and stays shown.
TEST_F(EdoPageTest, CodeCheckFillsTheMainCodeTable)
{
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-2"), 5, 502, 3, kJournalNewYear),
                                         JournalEntry(U("in-3"), 5, -8, 3, kJournalNewYear)}));
    docs->AddDocument(U("in-1"), JournalUpd({upd_window::Kiz(11), upd_window::Kiz(12)}));
    docs->AddDocument(U("in-2"), JournalUpd({}));
    OpenJournal();
    PressIncoming();

    // A contract: nothing is fetched.
    ClickRow(3);
    QTest::mouseClick(page->sbSkanEDO, Qt::LeftButton);
    EXPECT_FALSE(frm_EDO->isVisible());
    EXPECT_TRUE(edo.Received(U("GET"), EdoLiteFake::IncomingContentPath(U("in-3"))).isEmpty());

    // No codes: the message, the viewer beside the window, the table as it was.
    ClickRow(2);
    const QString before = Markirovka->sgKod->Cells(1, 0);
    QTest::mouseClick(page->sbSkanEDO, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{U("В выбранном документе отсутствуют коды маркировки")});
    EXPECT_TRUE(frm_EDO->isVisible());
    EXPECT_FALSE(frm_EDO->isModal());
    EXPECT_EQ(frm_EDO->edEDO_id->text(), U("in-2"));
    EXPECT_EQ(Markirovka->sgKod->Cells(1, 0), before);
    EXPECT_TRUE(suz->isVisible());

    // The viewer set to one position is set back to the whole document.
    frm_EDO->cbVidEDO->setCurrentIndex(1);
    dialogs->Clear();
    ClickRow(1);
    QTest::mouseClick(page->sbSkanEDO, Qt::LeftButton);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(U("|")).toStdString();
    EXPECT_EQ(frm_EDO->cbVidEDO->currentIndex(), 0);
    EXPECT_EQ(edo.Received(U("GET"), EdoLiteFake::IncomingContentPath(U("in-1"))).size(), 1);
    ASSERT_EQ(Markirovka->sgKod->RowCount(), 2);
    EXPECT_EQ(Markirovka->sgKod->Cells(0, 0), U("1"));
    EXPECT_EQ(Markirovka->sgKod->Cells(1, 0), upd_window::Kiz(11));
    EXPECT_EQ(Markirovka->sgKod->Cells(1, 1), upd_window::Kiz(12));
    EXPECT_FALSE(frm_EDO->isVisible());
    EXPECT_FALSE(suz->isVisible());
}

// "Подписать документ" of an incoming row brings the signer dialog; leaving it sends nothing.
TEST_F(EdoPageTest, SignBringsTheSignerDialog)
{
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear)}));
    OpenJournal();
    PressIncoming();
    ClickRow(1);
    ASSERT_TRUE(page->sbSign_EDO->isEnabled());
    bool signer = false;
    upd_window::ClickWithSigner(suz, page->sbSign_EDO, [&](TSignForm *) { signer = true; });
    EXPECT_TRUE(signer);
    EXPECT_TRUE(docs->EventCreations().isEmpty());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// The PDF view and the downloads of the chosen row, by the list's direction.
TEST_F(EdoPageTest, PdfAndDownloadsOfTheChosenRow)
{
    JournalUrlSink sink;
    QDesktopServices::setUrlHandler(U("file"), &sink, "open");
    QTemporaryDir folder;
    docs->SetList(true, JournalIncoming({JournalEntry(U("in-1"), 5, 502, 3, kJournalNewYear)}));
    docs->SetList(false, JournalOutgoing({JournalEntry(U("out-1"), 5, 504, 1, kJournalNewYear)}));
    docs->AddDocument(U("in-1"), JournalUpd({upd_window::Kiz(1)}));
    docs->SetPdf(QByteArrayLiteral("%PDF-1.4 journal"));
    OpenJournal();
    PressIncoming();
    ClickRow(1);

    // Incoming: the printed form opened, then its event created without a word.
    QTest::mouseClick(page->sbViewPdf, Qt::LeftButton);
    EXPECT_EQ(edo.Received(U("GET"), EdoLiteFake::IncomingPrintPath(U("in-1"))).size(), 1);
    ASSERT_EQ(sink.opened.size(), 1);
    EXPECT_TRUE(sink.opened[0].toLocalFile().endsWith(U("in-1.pdf")));
    EXPECT_EQ(docs->EventCreations().size(), 1);
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    const QString saved = QDir(folder.path()).filePath(U("a"));
    dialogs->QueueFile(saved);
    QTest::mouseClick(page->sbSaveEDO_xml, Qt::LeftButton);
    QFile xml(saved + U(".xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), JournalUpd({upd_window::Kiz(1)}));
    EXPECT_EQ(dialogs->Texts("message"), QStringList{U("Xml-документ успешно сохранен в файл ") + saved + U(".xml")});

    // Outgoing: the same calls on the outgoing documents.
    PressOutgoing();
    ClickRow(1);
    dialogs->Clear();
    QTest::mouseClick(page->sbViewPdf, Qt::LeftButton);
    EXPECT_EQ(edo.Received(U("GET"), U("/api/v1/outgoing-documents/out-1/print")).size(), 1);
    EXPECT_EQ(docs->EventCreations().size(), 1);
    dialogs->QueueFile(QDir(folder.path()).filePath(U("b")));
    QTest::mouseClick(page->sbSaveEDO_xml, Qt::LeftButton);
    EXPECT_EQ(edo.Received(U("GET"), U("/api/v1/outgoing-documents/out-1/content")).size(), 1);
    dialogs->QueueFile(QDir(folder.path()).filePath(U("c")));
    QTest::mouseClick(page->sbSaveEDO_zip, Qt::LeftButton);
    EXPECT_EQ(edo.Received(U("GET"), U("/api/v1/outgoing-documents/out-1")).size(), 1);
    dialogs->QueueFile(QDir(folder.path()).filePath(U("d")));
    QTest::mouseClick(page->sbSaveEDO_pdf, Qt::LeftButton);
    EXPECT_EQ(edo.Received(U("GET"), U("/api/v1/outgoing-documents/out-1/print")).size(), 2);

    // In another mode of the grid the downloads do nothing.
    ZakazGridMode = QStringLiteral("GTIN");
    dialogs->Clear();
    QTest::mouseClick(page->sbSaveEDO_xml, Qt::LeftButton);
    EXPECT_TRUE(dialogs->Log().isEmpty());
    QDesktopServices::unsetUrlHandler(U("file"));
}

#include "edo_page_test.moc"
