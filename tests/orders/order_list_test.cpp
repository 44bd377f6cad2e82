/*
 * Drives the order list of the order station page against a fake station and checks what the user
 * sees. A test puts orders, status replies or product data into the fake, opens the page, then
 * clicks the list button and sometimes the check button. The results are read from the visible
 * grid, its hidden copy, the status filter, the error label and the log of requests the fake
 * received. Load and check go through the connection ping and a client token first, so several
 * tests break one of these steps. The visible grid and the hidden copy must be kept apart: a
 * filter or a check narrows the first, while the second still holds the rows of the last load.
 */
#include "connection/true_api_page.h"
#include "fake/json_reply_fake.h"
#include "fake/suz_list_fake.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "orders_test.h"
#include "platform/cp1251.h"
#include "platform/gui/tray_balloon.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>

using JsonReplyFake::Json;
using SuzListFake::Buffer;
using SuzListFake::Order;
using json = nlohmann::json;

namespace {

// INI register with one section per sub-order, named by order id, underscore and GTIN. The check
// may update or erase sections of it but must not create the file.
const QString kRegisterFile = QStringLiteral("Orders_bio_7701234567.ini");
// Saved GTIN list in cp1251 with semicolons and a title row. The grid falls back to it when a
// check leaves no orders.
const QString kGtinListFile = QStringLiteral("Gtin_bio_7701234567.txt");

// How the order station's Moscow time of a stamp reads.
QString MoscowTime(qint64 ms)
{
    // The integer division drops the milliseconds. A fixed offset of 10800 seconds is used instead
    // of a named or local zone, so the expected text doesn't depend on the machine running the
    // tests.
    return QDateTime::fromSecsSinceEpoch(ms / 1000, QTimeZone(3 * 3600)).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// Fields not set here keep the defaults of Buffer, and expected rows rely on them: 100 codes in
// total, 0 passed, 100 available.
Buffer B(const QString &gtin, const QString &status = QStringLiteral("READY"))
{
    Buffer b;
    b.gtin = gtin;
    b.bufferStatus = status;
    return b;
}

// The creation stamp is in milliseconds. The group must equal the one chosen in the program,
// otherwise the order is filtered out of the list; "bio" suits the tests that don't choose a group
// themselves.
Order O(const QString &id, qint64 created, const QList<Buffer> &buffers, const QString &group = QStringLiteral("bio"))
{
    Order o;
    o.orderId = id;
    o.createdTimestamp = created;
    o.buffers = buffers;
    o.productGroup = group;
    return o;
}

} // namespace

class OrderListTest : public OrdersTest
{
protected:
    // Built over the fake service of the base fixture, so it can be made only after the base SetUp
    // has run.
    std::unique_ptr<SuzListFake::Station> station;

    void SetUp() override
    {
        OrdersTest::SetUp();
        station = std::make_unique<SuzListFake::Station>(fake);
        // The last balloon is read through a free function and not from the fixture, so one left
        // by an earlier test could otherwise pass for this test's own.
        ForgetTrayBalloon();
    }

    // A creation stamp in milliseconds, hours before the pinned now.
    static qint64 HoursAgo(double hours)
    {
        // The time is cut to whole seconds first and 789 ms are added afterwards, so each stamp
        // has a part that the division by 1000 must drop. HoursAgo(2) is (now - 7200) * 1000 +
        // 789.
        return (PinnedNow().toSecsSinceEpoch() - qint64(hours * 3600)) * 1000 + 789;
    }

    void Click(QPushButton *button)
    {
        // Qt ignores a mouse click on a disabled button, which would surface later as a puzzling
        // grid mismatch; the assertion names the button at once. It leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // Runs what the click has queued before the caller looks at the page.
        QApplication::processEvents();
    }
    // "Получить статус заказов".
    void LoadList() { Click(f->tsSUZ->btnStatus); }
    // "Проверить доступность КМ".
    void CheckAccess() { Click(f->tsSUZ->btnAccess); }
    void PickFilter(const QString &entry)
    {
        // findText gives -1 for a status that the list doesn't offer, and setting that index would
        // merely clear the selection.
        const int index = f->Results().cbStatusZakaz->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        f->Results().cbStatusZakaz->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user.
        // Emitting it by hand also lets a test pick the entry that is already current, as happens
        // after a check has rebuilt the filter.
        emit f->Results().cbStatusZakaz->activated(index);
    }

    void ClickTab(QWidget *page)
    {
        QTabBar *bar = f->PageControl1->tabBar();
        // Clicks the middle of the real tab, so the page change takes the same path as for a user.
        // The rectangle is in the tab bar's own coordinates.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f->PageControl1->indexOf(page)).center());
        QApplication::processEvents();
        ASSERT_EQ(f->PageControl1->currentWidget(), page);
    }

    // Leaves out the title row, so entry i of the result is grid row i + 1.
    QStringList Column(int col) const { return f->Results().sgZakaz->Cols(col).mid(1); }
    QStringList FilterEntries() const
    {
        QStringList entries;
        for (int i = 0; i < f->Results().cbStatusZakaz->count(); ++i)
            entries << f->Results().cbStatusZakaz->itemText(i);
        return entries;
    }
    // The data row of a GTIN, -1 when it is not listed.
    int RowOf(const QString &gtin) const
    {
        // Column 3 holds the GTIN. The 1 added back is the title row that Column cut off.
        const int i = int(Column(3).indexOf(gtin));
        return i < 0 ? -1 : i + 1;
    }
    // Meant for a GTIN known to be listed: for another one RowOf gives -1, which is passed on as
    // the row.
    QString Cell(int col, const QString &gtin) const { return f->Results().sgZakaz->Cells(col, RowOf(gtin)); }

    // The ping is answered, then the order station goes away: the next order-station
    // call gets no reply.
    void StationGoesAfterPing()
    {
        // Copied into the handler by value, because the handler runs during a later click, when
        // this function has returned.
        const QByteArray host = fake.Host().toLatin1();
        fake.Handle(QStringLiteral("GET"), QStringLiteral("/api/v3/ping"), [host](const FakeService::Request &) {
            const QString settings = QStringLiteral("Korvana.ini");
            // The ping itself succeeds and changes the station's address in the settings while it
            // is being answered, so the connection check passes and the following station call
            // goes to a dead port. The address stays changed, which is why both callers do this as
            // their last step.
            WriteProgramFile(settings, ReadProgramFile(settings).replace(QByteArray("Suz=") + host, "Suz=127.0.0.1:1"));
            return Json(200, R"({"omsId":"oms-7"})");
        });
    }
};

// The list shows the group's orders newest first, one row per sub-order, the time at
// UTC+3; a refused order stays one day; another group's orders never show.
TEST_F(OrderListTest, ListsTheGroupsOrdersAndRefusalsOfTheLastDay)
{
    Buffer rejected = B(g(2), QStringLiteral("REJECTED"));
    // Quotes and a comma in the reason must reach the grid unchanged; column 13 is compared with
    // this very string.
    rejected.rejectionReason = QStringLiteral("Карточка \"Молоко, 1 л\" не \"опубликована\"");
    Buffer ready = B(g(1), QStringLiteral("ACTIVE"));
    ready.totalCodes = 500;
    ready.totalPassed = 200;
    ready.availableCodes = 300;
    Order fresh = O(QStringLiteral("o-fresh"), HoursAgo(2), {ready});
    fresh.productionOrderId = QStringLiteral("PO-17");
    Order refused = O(QStringLiteral("o-refused-23"), HoursAgo(23), {rejected});
    refused.orderStatus = QStringLiteral("REJECTED");
    // Two hours past the refused order of 23 hours, so the pair sits on both sides of the one-day
    // limit. It also shows that DECLINED is aged out like REJECTED.
    Order old = O(QStringLiteral("o-declined-25"), HoursAgo(25), {B(g(3), QStringLiteral("DECLINED"))});
    old.orderStatus = QStringLiteral("DECLINED");
    // The newest order of all: without the group filter it would take row 1.
    Order shoes = O(QStringLiteral("o-shoes"), HoursAgo(1), {B(g(4))}, QStringLiteral("shoes"));
    // Given out of time order on purpose, so that the newest-first rows must come from sorting and
    // not from the reply.
    station->SetOrders({refused, old, shoes, fresh});

    OpenOrderPage();
    LoadList();

    const auto asked = Received(QStringLiteral("GET"), QStringLiteral("/api/v3/order/list"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].query, QStringLiteral("omsId=oms-7"));
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("clienttoken")), SuzFake::kClientToken);

    EXPECT_EQ(ZakazGridMode, QStringLiteral("ZAKAZ"));
    EXPECT_TRUE(f->lbErr->text().isEmpty()) << f->lbErr->text().toStdString();
    // The title row, o-fresh and o-refused-23.
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 3);
    EXPECT_EQ(f->Results().sgZakaz->ColCount(), 18);
    // Columns 6 to 9 are status, total, passed and available; column 10 is the creation time in
    // seconds that serves as sort key, and column 17 takes the production order id.
    EXPECT_EQ(f->Results().sgZakaz->Rows(1),
              QStringList({"1", "o-fresh", MoscowTime(fresh.createdTimestamp), g(1), "500", "", "Активен", "500", "200",
                           "300", QString::number(fresh.createdTimestamp / 1000), "", "", "", "", "", "", "PO-17"}));
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 2), QStringLiteral("o-refused-23"));
    EXPECT_EQ(f->Results().sgZakaz->Cells(2, 2), MoscowTime(refused.createdTimestamp));
    EXPECT_EQ(f->Results().sgZakaz->Cells(6, 2), QStringLiteral("Отклонен"));
    EXPECT_EQ(f->Results().sgZakaz->Cells(13, 2), rejected.rejectionReason);

    // Titles, the hidden order id and sort key.
    const QStringList titles = f->Results().sgZakaz->Rows(0);
    EXPECT_EQ(titles.mid(0, 4), QStringList({"№", "", "Время заказа", "GTIN товара"}));
    EXPECT_EQ(titles[6], QStringLiteral("Статус"));
    EXPECT_EQ(titles[13], QStringLiteral("Причина отклонения заказа"));
    EXPECT_EQ(titles[16], QStringLiteral("Тип кодов"));
    EXPECT_EQ(titles[17], QStringLiteral("Идентификатор заказа"));
    EXPECT_TRUE(titles[5].isEmpty()); // "Тип КМ" stays empty, untitled and hidden
    // A width of -1 marks a hidden column. Its cells stay filled where there is data, so the order
    // id in column 1 can still be read by code.
    for (int col : {1, 5, 10, 11, 12, 14, 15})
        EXPECT_EQ(f->Results().sgZakaz->ColWidths(col), -1) << col;
    EXPECT_GT(f->Results().sgZakaz->ColWidths(13), 20);

    EXPECT_TRUE(f->tsSUZ->btnAccess->isEnabled());
    EXPECT_TRUE(f->tsSUZ->sbClozeAllZakaz->isEnabled());
    EXPECT_FALSE(f->Results().pStatusZ->isHidden());
    // Only statuses present in the list are offered, after the entry for any. They don't follow
    // the rows: the active order is row 1, yet its status comes last.
    EXPECT_EQ(FilterEntries(), QStringList({"Любой", "Отклонен", "Активен"}));
    EXPECT_EQ(f->Results().cbStatusZakaz->currentText(), QStringLiteral("Любой"));
    EXPECT_EQ(f->Results().sgZakazShad->RowCount(), 3);
    // The hidden copy starts equal to the grid; the filter restores rows from it later.
    EXPECT_EQ(f->Results().sgZakazShad->Rows(2), f->Results().sgZakaz->Rows(2));
}

// A short reply, a refusal and no reply end the load with their text on the label and
// an empty grid.
TEST_F(OrderListTest, ShortRefusedOrMissingListReply)
{
    OpenOrderPage();
    // A reply of exactly n characters that holds an empty list.
    const auto emptyList = [](int n) {
        QByteArray body = R"({"orderInfos":[],"omsId":")";
        // The opening part has 26 characters and the closing quote and brace 2, so n = 49 needs 21
        // fillers and n = 50 needs 22. The size is read before anything is appended.
        body += QByteArray(n - body.size() - 2, 'x') + "\"}";
        return body;
    };
    // The first two cases sit on both sides of a length limit: a reply under 50 characters counts
    // as no orders at all, while one of 50 is parsed and found empty, with a different text. A
    // refusal shows its globalErrors list as JSON, or the plain body when there is none.
    const struct {
        const char *name;
        FakeService::Reply reply;
        QString label;
    } cases[] = {
        {"49 characters", Json(200, emptyList(49)), QStringLiteral("У Вас нет ни одного активного заказа!")},
        {"50 characters", Json(200, emptyList(50)), QStringLiteral("У Вас нет ни одного доступного заказа!")},
        {"refused", SuzFake::GlobalError(500, QStringLiteral("Сбой \"СУЗ\"")),
         QStringLiteral(R"(Ошибка (500) [{"error":"Сбой \"СУЗ\""}])")},
        {"refused without globalErrors", Json(503, "Service Unavailable"),
         QStringLiteral("Ошибка (503) Service Unavailable")},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A good load comes first, so that the empty grid below is the work of the failed load and
        // not a leftover of the round before.
        station->SetOrders({O(QStringLiteral("o-1"), HoursAgo(1), {B(g(1))})});
        LoadList();
        ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
        // Replaces a single reply; the next round's first load gets the station's own list again.
        fake.AnswerOnce(QStringLiteral("GET"), SuzListFake::Station::ListPath(), k.reply);
        LoadList();
        EXPECT_EQ(f->lbErr->text(), k.label);
        EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
        // Row 1 is now past the end of the grid and must read as empty, not as the old o-1.
        EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QString());
    }

    StationGoesAfterPing();
    LoadList();
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Станция управления заказами не доступна. Попробуйте позже"));
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
}

// The check asks only for sub-orders still being prepared, writes their new state into
// the grid and the hidden copy, and leaves the settled ones alone.
TEST_F(OrderListTest, CheckAsksOnlyForSubOrdersBeingPrepared)
{
    // One sub-order per status: READY, PENDING and CREATED are still being prepared, ACTIVE and
    // EXHAUSTED are settled. g(3) is given no status reply of its own and must still read as
    // pending after the check.
    station->SetOrders(
        {O(QStringLiteral("o-1"), HoursAgo(3),
           {B(g(1), QStringLiteral("ACTIVE")), B(g(2), QStringLiteral("READY")), B(g(3), QStringLiteral("PENDING")),
            B(g(4), QStringLiteral("EXHAUSTED")), B(g(5), QStringLiteral("CREATED"))})});
    Buffer nowActive = B(g(2), QStringLiteral("ACTIVE"));
    nowActive.totalPassed = 40;
    nowActive.availableCodes = 60;
    station->SetStatus(QStringLiteral("o-1"), g(2), SuzListFake::StatusReply(nowActive));
    station->SetStatus(QStringLiteral("o-1"), g(5), SuzListFake::StatusReply(B(g(5), QStringLiteral("APPROVED"))));

    OpenOrderPage();
    LoadList();
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 6);
    EXPECT_EQ(Cell(6, g(2)), QStringLiteral("Доступен"));
    // The five sub-orders share one creation time, so their order isn't fixed by the test. The
    // expected requests are therefore taken from the grid, and before the check changes it.
    QStringList expected;
    for (int r = 1; r < f->Results().sgZakaz->RowCount(); ++r)
        if (QStringList({g(2), g(3), g(5)}).contains(f->Results().sgZakaz->Cells(3, r)))
            expected << QStringLiteral("o-1/") + f->Results().sgZakaz->Cells(3, r);

    CheckAccess();

    EXPECT_EQ(station->StatusAsked(), expected);
    EXPECT_TRUE(f->lbErr->text().isEmpty()) << f->lbErr->text().toStdString();
    EXPECT_FALSE(f->TabSheet2->pbStat->isVisible());
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 6);
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3", "4", "5"}));
    const int row = RowOf(g(2));
    // The total stays at the default 100, which 40 passed and 60 available add up to.
    EXPECT_EQ(f->Results().sgZakaz->Rows(row).mid(6, 4), QStringList({"Активен", "100", "40", "60"}));
    EXPECT_EQ(Cell(6, g(5)), QStringLiteral("Подтвержден"));
    EXPECT_EQ(Cell(6, g(3)), QStringLiteral("Ожидание"));
    // No filter is on, so the same row number holds in the hidden copy.
    EXPECT_EQ(f->Results().sgZakazShad->Rows(row).mid(6, 4), QStringList({"Активен", "100", "40", "60"}));
    // The check rebuilds the filter: "Доступен" is gone because g(2) was the one sub-order with
    // it, and "Подтвержден" has come in with g(5).
    EXPECT_EQ(FilterEntries(), QStringList({"Любой", "Ожидание", "Подтвержден", "Активен", "Получен"}));
    // No register file: none is made.
    EXPECT_FALSE(QFileInfo::exists(ProgramFile(kRegisterFile)));
}

// Sub-orders that turned closed or refused leave the grid; with none left the saved
// GTIN list shows. The register: a section that exists is updated, a closed one erased,
// a missing one not made.
TEST_F(OrderListTest, CheckDropsClosedAndRefusedAndKeepsTheRegister)
{
    station->SetOrders({O(QStringLiteral("o-1"), HoursAgo(3), {B(g(1)), B(g(2)), B(g(3))})});
    Buffer refused = B(g(2), QStringLiteral("REJECTED"));
    refused.rejectionReason = QStringLiteral("Нет \"карточки\"");
    refused.availableCodes = 0;
    station->SetStatus(QStringLiteral("o-1"), g(1), SuzListFake::StatusReply(B(g(1), QStringLiteral("CLOSED"))));
    station->SetStatus(QStringLiteral("o-1"), g(2), SuzListFake::StatusReply(refused));
    station->SetStatus(QStringLiteral("o-1"), g(3), SuzListFake::StatusReply(B(g(3), QStringLiteral("CLOSED"))));
    const QString section = QStringLiteral("orderStatus=Доступен\r\ntotalCodes=100\r\ntotalPassed=0\r\n"
                                           "availableCodes=100\r\nrejectionReason=\r\n");
    // Three sections for three outcomes: o-1 with g(1) will be closed, o-1 with g(2) refused, and
    // o-1 with g(3) has no section. The third section has the same GTIN g(3) under another order,
    // so a match by GTIN alone would hit it wrongly.
    WriteProgramFile(kRegisterFile, ToCp1251(QStringLiteral("[o-1_") + g(1) + QStringLiteral("]\r\n") + section
                                             + QStringLiteral("[o-1_") + g(2) + QStringLiteral("]\r\n") + section
                                             + QStringLiteral("[o-2_") + g(3) + QStringLiteral("]\r\n") + section));
    WriteProgramFile(kGtinListFile,
                     ToCp1251(QStringLiteral("№;GTIN;Наименование\r\n1;04600000000099;\"Вода \"\"Чистая\"\"\"\r\n")));

    OpenOrderPage();
    LoadList();
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 4);
    CheckAccess();

    EXPECT_EQ(station->StatusAsked().size(), 3);
    // All three rows have left the grid, which makes the page report no active orders and switch
    // the shared grid to the GTIN list.
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Активные заказы отсутствуют"));
    EXPECT_EQ(ZakazGridMode, QStringLiteral("GTIN"));
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QStringLiteral("04600000000099"));

    TIniFile ini(ProgramFile(kRegisterFile));
    QStringList sections;
    ini.ReadSections(sections);
    // g(1) was erased with its closing, g(3) of o-1 was not added, and the section of o-2 stayed
    // although its GTIN was closed elsewhere.
    EXPECT_EQ(sections, QStringList({QStringLiteral("o-1_") + g(2), QStringLiteral("o-2_") + g(3)}));
    QStringList values;
    ini.ReadSectionValues(QStringLiteral("o-1_") + g(2), values);
    // Status, available codes and reason are rewritten: 100 available became 0, and the quotes of
    // the reason are kept.
    EXPECT_EQ(values, QStringList({"orderStatus=Отклонен", "totalCodes=100", "totalPassed=0", "availableCodes=0",
                                   "rejectionReason=Нет \"карточки\""}));
    QStringList untouched;
    ini.ReadSectionValues(QStringLiteral("o-2_") + g(3), untouched);
    EXPECT_EQ(untouched.value(0), QStringLiteral("orderStatus=Доступен"));
}

// The status filter narrows the grid and numbers its rows; "Любой" brings the whole
// list back, with what a check of the narrowed grid found, and also rows the check has
// removed since the load.
TEST_F(OrderListTest, FilterNarrowsAndAnyRestores)
{
    station->SetOrders({O(QStringLiteral("o-1"), HoursAgo(5), {B(g(1), QStringLiteral("ACTIVE"))}),
                        O(QStringLiteral("o-2"), HoursAgo(4), {B(g(2), QStringLiteral("READY"))}),
                        O(QStringLiteral("o-3"), HoursAgo(3), {B(g(3), QStringLiteral("ACTIVE"))})});
    OpenOrderPage();
    LoadList();
    EXPECT_EQ(Column(1), QStringList({"o-3", "o-2", "o-1"}));
    EXPECT_EQ(FilterEntries(), QStringList({"Любой", "Доступен", "Активен"}));

    PickFilter(QStringLiteral("Активен"));
    // The title row and the two active orders; the rows are renumbered from 1 without a gap.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 3);
    EXPECT_EQ(Column(1), QStringList({"o-3", "o-1"}));
    EXPECT_EQ(Column(0), QStringList({"1", "2"}));
    EXPECT_EQ(f->Results().sgZakaz->Cells(6, 0), QStringLiteral("Статус"));

    PickFilter(QStringLiteral("Любой"));
    EXPECT_EQ(Column(1), QStringList({"o-3", "o-2", "o-1"}));
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3"}));

    // Narrowed to o-2, the check finds it approved.
    Buffer approved = B(g(2), QStringLiteral("APPROVED"));
    approved.availableCodes = 7;
    station->SetStatus(QStringLiteral("o-2"), g(2), SuzListFake::StatusReply(approved));
    // The check works on the narrowed grid from here, so its result has to be carried to the
    // matching row of the full copy, where o-2 is row 2 and not row 1.
    PickFilter(QStringLiteral("Доступен"));
    ASSERT_EQ(Column(1), QStringList({"o-2"}));
    CheckAccess();
    EXPECT_EQ(f->Results().sgZakaz->Rows(1).mid(6, 4), QStringList({"Подтвержден", "100", "0", "7"}));
    PickFilter(QStringLiteral("Любой"));
    // Rows run o-3, o-2, o-1, so the middle value is the one the narrowed check found.
    EXPECT_EQ(Column(6), QStringList({"Активен", "Подтвержден", "Активен"}));
    EXPECT_EQ(Column(9), QStringList({"100", "7", "100"}));

    // The check closes o-2: the row goes, the copy keeps it with its new state.
    station->SetStatus(QStringLiteral("o-2"), g(2), SuzListFake::StatusReply(B(g(2), QStringLiteral("CLOSED"))));
    // An approved sub-order still counts as being prepared, so this second check asks for o-2
    // again and learns that it is closed.
    CheckAccess();
    EXPECT_EQ(Column(1), QStringList({"o-3", "o-1"}));
    EXPECT_EQ(Column(0), QStringList({"1", "2"}));
    EXPECT_EQ(FilterEntries(), QStringList({"Любой", "Активен"}));
    // "Любой" is already the current entry; choosing it again still rebuilds the grid from the
    // copy, the removed row included.
    PickFilter(QStringLiteral("Любой"));
    EXPECT_EQ(Column(1), QStringList({"o-3", "o-2", "o-1"}));
    EXPECT_EQ(Cell(6, g(2)), QStringLiteral("Закрыт"));

    // Away to the first page and back: the grid holds no orders and the filter is out of
    // sight, so it can't bring the old rows back.
    ClickTab(f->TabSheet2);
    ClickTab(f->tsSUZ);
    // Only the title row is left after returning to the page.
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 1);
    EXPECT_TRUE(f->Results().pStatusZ->isHidden());
}

// A sub-order the station no longer knows is passed over; another refusal ends the
// check with its text, keeps what was updated so far and removes no row.
TEST_F(OrderListTest, CheckPassesOverUnknownSubOrdersAndStopsAtARefusal)
{
    // The two refusals are worded differently: 400 gets an explanation between the code and the
    // error list, 503 has the list directly after the bracket.
    const struct {
        int status;
        const char *label;
    } cases[] = {
        {400, R"(Ошибка (400) Операция не выполнена. Неверные входные параметры [{"error":"Сбой"}])"},
        {503, R"(Ошибка (503)[{"error":"Сбой"}])"},
    };
    station->SetOrders({O(QStringLiteral("o-1"), HoursAgo(3), {B(g(1))}),
                        O(QStringLiteral("o-2"), HoursAgo(2), {B(g(2))}),
                        O(QStringLiteral("o-3"), HoursAgo(1), {B(g(3))})});
    // Rows run o-3, o-2, o-1.
    station->SetStatus(QStringLiteral("o-3"), g(3),
                       Json(404, R"({"globalErrors":["Идентификатор заказа o-3 не найден"],"success":false})"));
    // Asked second, before the refusal, to show that an update already received is kept.
    station->SetStatus(QStringLiteral("o-2"), g(2), SuzListFake::StatusReply(B(g(2), QStringLiteral("CLOSED"))));
    OpenOrderPage();
    for (const auto &k : cases) {
        SCOPED_TRACE(k.status);
        station->SetStatus(QStringLiteral("o-1"), g(1), SuzFake::GlobalError(k.status, QStringLiteral("Сбой")));
        // Loads the list afresh, which brings o-2 back as READY, so the second round starts from
        // the same state as the first.
        LoadList();
        // The log of requests grows over both rounds; only what follows this mark belongs to the
        // current one.
        const int before = int(station->StatusAsked().size());
        CheckAccess();
        EXPECT_EQ(
            station->StatusAsked().mid(before),
            QStringList({QStringLiteral("o-3/") + g(3), QStringLiteral("o-2/") + g(2), QStringLiteral("o-1/") + g(1)}));
        EXPECT_EQ(f->lbErr->text(), QString::fromUtf8(k.label));
        EXPECT_FALSE(f->TabSheet2->pbStat->isVisible());
        // o-2 is closed by now but its row is still there: rows are removed only by a check that
        // gets to its end.
        EXPECT_EQ(Column(1), QStringList({"o-3", "o-2", "o-1"}));
        EXPECT_EQ(Column(6), QStringList({"Доступен", "Закрыт", "Доступен"}));
    }

    StationGoesAfterPing();
    CheckAccess();
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Станция управления заказами не доступна. Попробуйте позже"));
    // Unlike a failed load, a failed check leaves the rows in place: three orders and the title.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 4);
}

// The products of each order once: name, the group's two attributes and the code kind
// (A: isSim first, B: isSet and isKit, C: isTechGtin only).
TEST_F(OrderListTest, ProductAttributesByGroup)
{
    // The cards combine flags to show which one wins. g(2) has isKit as the text "true" instead of
    // a boolean, g(3) has an explicit false for isSet, and g(4) has both isSim and isSet. Sizes 44
    // and 38 of g(1) tell the two size fields apart.
    const json products = {
        {g(1).toStdString(),
         {{"name", "Платье \"Лето\""}, {"color", "красный"}, {"size", "44"}, {"productSize", "38"}, {"isSet", true}}},
        {g(2).toStdString(),
         {{"name", "Комплект"}, {"color", "синий"}, {"size", "46"}, {"productSize", "39"}, {"isKit", "true"}}},
        {g(3).toStdString(), {{"name", "Тех"}, {"isTechGtin", true}, {"isSet", false}}},
        {g(4).toStdString(), {{"name", "ИМ"}, {"isSim", true}, {"isSet", true}}},
        {g(5).toStdString(), {{"name", "ИМ один"}, {"isSim", true}}},
    };
    // The same five products read differently by group. g(4) is "Набор ИМ" for bio, where isSim is
    // looked at, "Набор" for lp, where isSet decides, and a plain unit for shoes, where neither
    // counts.
    const struct {
        const char *caption;
        const char *group;
        QStringList titles14to16;
        QStringList kinds; // g(1) .. g(5)
        QStringList size;  // column 15 of g(1), g(2)
    } cases[] = {
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ",
         "lp",
         {"Цвет", "Размер", "Тип кодов"},
         {"Набор", "Комплект", "Техническая карточка", "Набор", "Единица товара"},
         {"44", "46"}},
        {"ОБУВНЫЕ ТОВАРЫ",
         "shoes",
         {"Цвет", "Размер", "Тип кодов"},
         {"Единица товара", "Единица товара", "Техническая карточка", "Единица товара", "Единица товара"},
         {"38", "39"}},
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ",
         "bio",
         {"", "", "Тип кодов"},
         {"Набор", "Комплект", "Техническая карточка", "Набор ИМ", "Карточка ИМ"},
         {"", ""}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.group);
        const QString group = QString::fromLatin1(k.group);
        ChooseGroup(QString::fromUtf8(k.caption));
        ASSERT_EQ(ProductGroup, group);
        // The older order is given first, while the product requests are expected newest first.
        station->SetOrders({O(QStringLiteral("o-b"), HoursAgo(2), {B(g(4)), B(g(5))}, group),
                            O(QStringLiteral("o-a"), HoursAgo(1), {B(g(1)), B(g(2)), B(g(3))}, group)});
        // Both orders get all five products, so entries for GTINs an order doesn't contain must
        // add no rows.
        station->SetProducts(QStringLiteral("o-a"), products);
        station->SetProducts(QStringLiteral("o-b"), products);
        OpenOrderPage();
        const int before = int(station->ProductsAsked().size());
        LoadList();

        // One request per order, although o-a has three sub-orders and o-b two.
        EXPECT_EQ(station->ProductsAsked().mid(before), QStringList({"o-a", "o-b"}));
        ASSERT_EQ(f->Results().sgZakaz->RowCount(), 6);
        EXPECT_EQ(f->Results().sgZakaz->Rows(0).mid(14, 3), k.titles14to16);
        EXPECT_EQ(f->Results().sgZakaz->Cells(12, 0), QStringLiteral("Наименование"));
        EXPECT_EQ(Cell(12, g(1)), QStringLiteral("Платье \"Лето\""));
        QStringList kinds;
        for (int n = 1; n <= 5; ++n)
            kinds << Cell(16, g(n));
        EXPECT_EQ(kinds, k.kinds);
        EXPECT_EQ(QStringList({Cell(15, g(1)), Cell(15, g(2))}), k.size);
        if (group != QLatin1String("bio")) {
            EXPECT_EQ(Cell(14, g(2)), QStringLiteral("синий"));
        }
        // Takes the form off the screen before the next round chooses another group and opens the
        // page again.
        f->hide();
    }
}

// Milk lines follow the order options: the name, pack and fat columns while their
// boxes are ticked.
TEST_F(OrderListTest, MilkLinesFollowTheOrderOptions)
{
    OpenOrderPage();
    ProductGroup = QStringLiteral("milk");
    OptionSUZform->cbNameMilk->setChecked(true);
    OptionSUZform->cbPackMilk->setChecked(true);
    // The weight stays off although the product reply has "1 л" for g(1), so column 15 must come
    // out empty.
    OptionSUZform->cbWeightMilk->setChecked(false);
    OptionSUZform->cbFatMilk->setChecked(true);
    station->SetOrders({O(QStringLiteral("o-m"), HoursAgo(1), {B(g(1)), B(g(2))}, QStringLiteral("milk"))});
    station->SetProducts(
        QStringLiteral("o-m"),
        {{g(1).toStdString(),
          {{"name", "Молоко"}, {"packageType", "бутылка"}, {"volumeWeight", "1 л"}, {"fat", "3,2"}, {"isSim", true}}},
         {g(2).toStdString(), {{"name", "Кефир"}, {"packageType", "пакет"}}}});
    LoadList();

    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 3);
    // Columns 12 to 16. Column 16 has two uses: fat content while its box is ticked, the code kind
    // otherwise, so the isSim flag of g(1) doesn't show here.
    EXPECT_EQ(f->Results().sgZakaz->Rows(0).mid(12, 5), QStringList({"Наименование", "", "Упаковка", "", "Жирность"}));
    EXPECT_EQ(f->Results().sgZakaz->Rows(RowOf(g(1))).mid(12, 5), QStringList({"Молоко", "", "бутылка", "", "3,2"}));

    OptionSUZform->cbFatMilk->setChecked(false);
    // The changed option takes effect with the next load, not on the grid already shown.
    LoadList();
    EXPECT_EQ(f->Results().sgZakaz->Cells(16, 0), QStringLiteral("Тип кодов"));
    EXPECT_EQ(Cell(16, g(1)), QStringLiteral("Карточка ИМ"));
    EXPECT_EQ(Cell(16, g(2)), QStringLiteral("Единица товара"));
}

// The readiness reminder announces the last order in a tray balloon, forgets it and
// reloads the list; the preparation timer only stops itself.
TEST_F(OrderListTest, ReminderAnnouncesTheOrderAndReloads)
{
    station->SetOrders({O(QStringLiteral("o-77"), HoursAgo(1), {B(g(1))})});
    OpenOrderPage();
    f->tsSUZ->edZakaz->setText(QStringLiteral("o-77"));
    // Both intervals are far longer than the test runs, so neither timer fires by itself.
    f->tsSUZ->tmr2->start(60000);
    f->tsSUZ->tmZakaz->start(120000);

    // QTimer::timeout is a private signal that other code can't emit, hence the call by name.
    QMetaObject::invokeMethod(f->tsSUZ->tmZakaz, "timeout");
    EXPECT_FALSE(f->tsSUZ->tmZakaz->isActive());
    EXPECT_TRUE(fake.Received(QStringLiteral("GET"), SuzListFake::Station::ListPath()).isEmpty());

    QMetaObject::invokeMethod(f->tsSUZ->tmr2, "timeout");
    QApplication::processEvents();

    // Stopping it matters: a running timer would announce the same order again a minute later.
    EXPECT_FALSE(f->tsSUZ->tmr2->isActive());
    const TrayBalloon balloon = LastTrayBalloon();
    EXPECT_EQ(balloon.title, QStringLiteral("Korvana сообщение!"));
    EXPECT_EQ(balloon.text, QStringLiteral("Заказ o-77 готов к получению"));
    EXPECT_EQ(balloon.icon, QSystemTrayIcon::Information);
    EXPECT_EQ(balloon.msecs, 10000);
    EXPECT_TRUE(f->tsSUZ->edZakaz->text().isEmpty());
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), SuzListFake::Station::ListPath()).size(), 1);
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QStringLiteral("o-77"));
}

// Without a client token, after the connection check could not get one, neither the
// list nor the check asks the order station.
TEST_F(OrderListTest, NoClientTokenNoRequest)
{
    station->SetOrders({O(QStringLiteral("o-1"), HoursAgo(1), {B(g(1))})});
    OpenOrderPage();
    LoadList();
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    const QString noToken = QStringLiteral("Не удалось получить динамический токен СУЗ, попробуйте позже");

    // Cleared after a successful load, so the check has to seek a new token, fails, and must stop
    // before any status request while keeping the rows.
    f->tsSUZ->edToken->clear();
    CheckAccess();
    EXPECT_EQ(f->lbErr->text(), noToken);
    EXPECT_TRUE(station->StatusAsked().isEmpty());
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 2);

    f->tsSUZ->edToken->clear();
    LoadList();
    EXPECT_EQ(f->lbErr->text(), noToken);
    // The one request is that of the first load. Failing here also empties the grid, as other
    // failed loads do.
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), SuzListFake::Station::ListPath()).size(), 1);
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
}
