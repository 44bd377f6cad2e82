#include "connection/core/code_tables.h"
#include "connection/true_api_page.h"
#include "core/sign_state.h"
#include "fake/json_reply_fake.h"
#include "fake/suz_close_fake.h"
#include "fake/suz_list_fake.h"
#include "fake/true_api_docs_fake.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "orders_test.h"
#include "platform/program_dir.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimeZone>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <memory>

using JsonReplyFake::Json;
using SuzCloseFake::ClosedOrders;

namespace {

// One sub-order as the station lists it.
struct SubOrder {
    const char *orderId;
    const char *gtin;
    const char *status; // the buffer status, "ACTIVE", "CLOSED", ...
    const char *ordered;
    const char *available;
};

const char *const kG1 = "04600000000017";
const char *const kG2 = "04600000000024";
const char *const kG3 = "04600000000031";
const char *const kG4 = "04600000000048";

} // namespace

class OrderCloseTest : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        OpenOrderPage();
        dialogs->Clear();
        fake.Clear();
        SuzFake::AnswerPing(fake);
    }

    std::unique_ptr<SuzListFake::Station> station;

    // The station lists these sub-orders, each as an order of its own a minute older
    // than the one before, so the grid keeps them in the order given; the user presses
    // "Получить статус заказов".
    void PutOrderRows(const QList<SubOrder> &orders)
    {
        QList<SuzListFake::Order> listed;
        const qint64 newest = PinnedNow().toSecsSinceEpoch();
        for (const SubOrder &o : orders) {
            SuzListFake::Order order;
            order.orderId = QString::fromUtf8(o.orderId);
            order.productGroup = ProductGroup;
            order.createdTimestamp = (newest - 60 * listed.size()) * 1000;
            SuzListFake::Buffer buffer;
            buffer.gtin = QString::fromUtf8(o.gtin);
            buffer.bufferStatus = QString::fromUtf8(o.status);
            buffer.totalCodes = QByteArray(o.ordered).toInt();
            buffer.availableCodes = QByteArray(o.available).toInt();
            order.buffers << buffer;
            listed << order;
        }
        SuzFake::AnswerPing(fake);
        station = std::make_unique<SuzListFake::Station>(fake);
        station->SetOrders(listed);
        ASSERT_TRUE(f->tsSUZ->btnStatus->isEnabled());
        QTest::mouseClick(f->tsSUZ->btnStatus, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(f->Results().sgZakaz->RowCount(), orders.size() + 1) << f->lbErr->text().toStdString();
        dialogs->Clear();
    }

    // The user picks an item of the grid's pop-up menu, which is offered for the row.
    void Choose(QAction *item)
    {
        ASSERT_TRUE(item->isVisible()) << item->text().toStdString();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    QStringList Statuses() const
    {
        QStringList out;
        for (int r = 1; r < f->Results().sgZakaz->RowCount(); ++r)
            out << f->Results().sgZakaz->Cells(6, r);
        return out;
    }

    // The register of the order list beside the program, with a section per sub-order.
    static QString RegisterFile()
    {
        return ProgramFile(QStringLiteral("Orders_%1_%2.ini").arg(ProductGroup, SuzFake::kInn));
    }
    static void WriteRegister(const QStringList &sections)
    {
        TIniFile ini(RegisterFile());
        for (const QString &s : sections) {
            ini.WriteString(s, QStringLiteral("orderStatus"), QStringLiteral("Активен"));
            ini.WriteString(s, QStringLiteral("availableCodes"), QStringLiteral("10"));
        }
    }
    static QStringList RegisterSections()
    {
        TIniFile ini(RegisterFile());
        QStringList sections;
        ini.ReadSections(sections);
        return sections;
    }

    // The user ticks "Разрешить множественное закрытие заказов" in the order options
    // and saves, which offers "Закрыть все заказы".
    void AllowSeveralCloses()
    {
        QTimer::singleShot(0, [] {
            auto *w = qobject_cast<TOptionSUZform *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            QStyleOptionButton option;
            option.initFrom(w->cbKillZakaz);
            const QRect square =
                w->cbKillZakaz->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w->cbKillZakaz);
            QTest::mouseClick(w->cbKillZakaz, Qt::LeftButton, {}, square.center());
            QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        });
        QTest::mouseClick(f->tsSUZ->sbOptionSuz, Qt::LeftButton);
        ASSERT_FALSE(OptionSUZform->isVisible());
        ASSERT_TRUE(f->tsSUZ->sbClozeAllZakaz->isVisible());
    }

    // The user presses "Закрыть все заказы" and answers its question.
    void CloseAll(int answer = mrYes)
    {
        dialogs->QueueAnswer(answer);
        QTest::mouseClick(f->tsSUZ->sbClozeAllZakaz, Qt::LeftButton);
    }

    // The run is over: the caption is back, the cursor restored, the pages free.
    void ExpectIdle()
    {
        EXPECT_EQ(f->tsSUZ->sbClozeAllZakaz->text(), QStringLiteral("Закрыть все заказы"));
        EXPECT_TRUE(SuzStopped);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

// ordered = available: nothing taken yet; available "0": nothing left to take. Each
// asks its question and a No ends the command before anything is sent.
TEST_F(OrderCloseTest, CloseSubOrderAsksItsQuestions)
{
    const QString nothingTaken = QStringLiteral("Подтверждение закрытия подзаказа");
    const QString nothingLeft = QStringLiteral("Подтверждение закрытия заказа");
    const struct {
        const char *ordered;
        const char *available;
        QList<int> answers;
        QStringList asked;
        bool sent;
    } cases[] = {
        {"0", "0", {mrNo}, {nothingTaken}, false},
        {"0", "0", {mrYes, mrNo}, {nothingTaken, nothingLeft}, false},
        {"0", "0", {mrYes, mrYes}, {nothingTaken, nothingLeft}, true},
        {"10", "10", {mrYes}, {nothingTaken}, true},
        {"10", "0", {mrNo}, {nothingLeft}, false},
        {"10", "4", {}, {}, true},
    };
    QStringList texts;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ordered) + " / " + c.available);
        fake.Clear();
        SuzCloseFake::AnswerCloses(fake);
        dialogs->Clear();
        PutOrderRows({{"o-1", kG1, "ACTIVE", c.ordered, c.available}});
        for (int a : c.answers)
            dialogs->QueueAnswer(a);
        SelectRow(1);
        Choose(f->Results().pmCloseZ);
        QStringList asked;
        for (const auto &shown : dialogs->Log()) {
            if (shown.kind == QLatin1String("box")) {
                asked << shown.caption;
                texts << shown.text;
            }
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ClosedOrders(fake).size(), c.sent ? 1 : 0);
        EXPECT_EQ(Statuses(), QStringList{c.sent ? QStringLiteral("Закрыт") : QStringLiteral("Активен")});
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("ВНИМАНИЕ! Если закрыть подзаказ сейчас, то получить из него коды "
                                              "станет невозможным. Вы действительно хотите закрыть подзаказ?")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!\r\nПри закрытии заказа повторное получение кодов "
                                              "невозможно.\r\nЧерез два дня заказ закроется автоматически и будет не "
                                              "доступен.\r\n\r\nВы уверены, что хотите закрыть заказ прямо сейчас?")));
}

// Closing one sub-order of a three-GTIN order sends that order and GTIN, signed over
// the exact body, and marks only that row; its register section goes, the others
// (one of an order whose id the closed one's is a prefix of) stay.
TEST_F(OrderCloseTest, CloseOneSubOrderOfThree)
{
    SuzCloseFake::AnswerCloses(fake);
    PutOrderRows({{"o-1", kG1, "ACTIVE", "10", "4"},
                  {"o-1", kG2, "ACTIVE", "10", "4"},
                  {"o-1", kG3, "READY", "10", "4"},
                  {"o-10", kG2, "ACTIVE", "10", "4"}});
    const QString closed = QStringLiteral("o-1_") + QString::fromLatin1(kG2);
    WriteRegister({QStringLiteral("o-1_") + QString::fromLatin1(kG1), closed,
                   QStringLiteral("o-10_") + QString::fromLatin1(kG2)});
    f->lbErr->setText(QStringLiteral("прежняя ошибка"));

    SelectRow(2);
    Choose(f->Results().pmCloseZ);

    EXPECT_EQ(Statuses(), (QStringList{QStringLiteral("Активен"), QStringLiteral("Закрыт"), QStringLiteral("Доступен"),
                                       QStringLiteral("Активен")}));
    EXPECT_TRUE(f->lbErr->text().isEmpty());
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_EQ(RegisterSections(), (QStringList{QStringLiteral("o-1_") + QString::fromLatin1(kG1),
                                               QStringLiteral("o-10_") + QString::fromLatin1(kG2)}));

    const auto closes = SuzCloseFake::Closes(fake);
    ASSERT_EQ(closes.size(), 1);
    const QByteArray body = QByteArray(R"({"orderId":"o-1","gtin":")") + kG2 + "\"}";
    EXPECT_EQ(closes[0].body, body);
    EXPECT_EQ(closes[0].query, QStringLiteral("omsId=") + SuzFake::kOmsId);
    EXPECT_EQ(closes[0].headers.value(QStringLiteral("clienttoken")), SuzFake::kClientToken);
    const TrueApiDocsFake::CmsCheck check =
        TrueApiDocsFake::VerifyCms(closes[0].headers.value(QStringLiteral("x-signature")), body);
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.detached);
    EXPECT_EQ(check.signerThumbprint, store.Thumbprint());
    // A signature over other bytes doesn't verify: the check sees the body.
    EXPECT_FALSE(TrueApiDocsFake::VerifyCms(closes[0].headers.value(QStringLiteral("x-signature")),
                                            QByteArray(R"({"orderId":"o-1"})"))
                     .ok);
}

// A blank GTIN closes the order as a whole; ids go into the body escaped.
TEST_F(OrderCloseTest, CloseBodyOfABlankGtinAndAwkwardIds)
{
    SuzCloseFake::AnswerCloses(fake);
    PutOrderRows({{"o-\"1\"\\", "  ", "ACTIVE", "10", "4"}, {"o-2", kG1, "ACTIVE", "10", "4"}});
    SelectRow(1);
    Choose(f->Results().pmCloseZ);
    const auto closes = SuzCloseFake::Closes(fake);
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(closes[0].body, QByteArray(R"({"orderId":"o-\"1\"\\"})"));
    EXPECT_TRUE(TrueApiDocsFake::VerifyCms(closes[0].headers.value(QStringLiteral("x-signature")), closes[0].body).ok);
}

// Without a certificate the close is still asked to be signed (the signing says what
// is missing) and goes out without X-Signature, not with an earlier signature.
TEST_F(OrderCloseTest, CloseWithoutCertificateGoesUnsigned)
{
    SuzCloseFake::AnswerCloses(fake);
    PutOrderRows({{"o-1", kG1, "ACTIVE", "10", "4"}, {"o-2", kG2, "ACTIVE", "10", "4"}});
    SelectRow(1);
    Choose(f->Results().pmCloseZ);
    ASSERT_FALSE(SignResult.isEmpty());

    f->TabSheet2->cmbThumbprint->clear();
    f->TabSheet2->cmbThumbprint->setEditText(QString());
    SelectRow(2);
    Choose(f->Results().pmCloseZ);
    const auto closes = SuzCloseFake::Closes(fake);
    ASSERT_EQ(closes.size(), 2);
    EXPECT_TRUE(closes[0].headers.contains(QStringLiteral("x-signature")));
    EXPECT_FALSE(closes[1].headers.contains(QStringLiteral("x-signature")));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Не найден сертификат сохраненный в настройках")});
    EXPECT_EQ(Statuses(), (QStringList{QStringLiteral("Закрыт"), QStringLiteral("Закрыт")}));
}

// A refused close or none at all leaves the row and its register section as they were.
TEST_F(OrderCloseTest, FailedCloseOfOneSubOrder)
{
    const QString section = QStringLiteral("o-1_") + QString::fromLatin1(kG1);
    const struct {
        const char *name;
        FakeService::Reply reply;
        bool noConnection;
        const char *message;
    } cases[] = {
        {"refused", SuzFake::GlobalError(400, QStringLiteral("Заказ не найден")), false,
         "Ошибка (400) Заказ не найден"},
        {"not json", Json(502, "Bad Gateway"), false, "Ошибка (502) Bad Gateway"},
        {"no connection", {}, true, "Станция управления заказами не доступна. Попробуйте позже"},
    };
    const QString settings = Settings();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Clear();
        dialogs->Clear();
        WriteSettings(settings);
        SuzCloseFake::AnswerCloses(fake, {c.reply});
        WriteRegister({section});
        PutOrderRows({{"o-1", kG1, "ACTIVE", "10", "4"}});
        if (c.noConnection)
            WriteSettings(QString(settings).replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
        SelectRow(1);
        Choose(f->Results().pmCloseZ);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Statuses(), QStringList{QStringLiteral("Активен")});
        EXPECT_EQ(RegisterSections(), QStringList{section});
    }
}

// "Закрыть все заказы": one request per order, in the order of its first open row;
// orders whose rows are all closed are passed over; every row of a closed order is
// marked and its register section erased; at the end the button goes.
TEST_F(OrderCloseTest, CloseAllClosesEachOpenOrderOnce)
{
    SuzCloseFake::AnswerCloses(fake);
    PutOrderRows({{"o-3", kG1, "CLOSED", "10", "0"},
                  {"o-1", kG1, "ACTIVE", "10", "4"},
                  {"o-2", kG1, "CLOSED", "10", "4"},
                  {"o-2", kG2, "READY", "10", "4"},
                  {"o-1", kG2, "PENDING", "10", "10"},
                  {"o-1", kG3, "ACTIVE", "10", "0"}});
    WriteRegister({QStringLiteral("o-1_") + QString::fromLatin1(kG3), QStringLiteral("o-2_") + QString::fromLatin1(kG2),
                   QStringLiteral("o-4_") + QString::fromLatin1(kG4)});
    AllowSeveralCloses();

    QString captionDuringRun;
    bool stoppedDuringRun = true;
    QTimer::singleShot(0, [&] {
        captionDuringRun = f->tsSUZ->sbClozeAllZakaz->text();
        stoppedDuringRun = SuzStopped;
    });
    CloseAll();

    EXPECT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Подтверждение закрытия заказов"));
    EXPECT_EQ(ClosedOrders(fake), (QStringList{QStringLiteral("o-1"), QStringLiteral("o-2")}));
    for (const auto &close : SuzCloseFake::Closes(fake)) {
        const QString sig = close.headers.value(QStringLiteral("x-signature"));
        EXPECT_TRUE(TrueApiDocsFake::VerifyCms(sig, close.body).ok) << close.body.toStdString();
    }
    EXPECT_EQ(SuzCloseFake::Closes(fake)[0].body, QByteArray(R"({"orderId":"o-1"})"));
    EXPECT_EQ(Statuses(), QStringList(6, QStringLiteral("Закрыт")));
    EXPECT_EQ(RegisterSections(), QStringList{QStringLiteral("o-4_") + QString::fromLatin1(kG4)});
    EXPECT_EQ(captionDuringRun, QStringLiteral("Прекратить закрытие заказов"));
    EXPECT_FALSE(stoppedDuringRun);
    // The row that led to the last close is selected.
    EXPECT_EQ(f->Results().sgZakaz->Row(), 4);
    ExpectIdle();
    EXPECT_FALSE(f->tsSUZ->sbClozeAllZakaz->isVisible());
    EXPECT_TRUE(f->lbErr->text().isEmpty());
}

// A No leaves everything as it was; a grid whose rows are all closed sends nothing
// and still ends the run with the button hidden.
TEST_F(OrderCloseTest, CloseAllAnsweredNoOrNothingOpen)
{
    SuzCloseFake::AnswerCloses(fake);
    PutOrderRows({{"o-1", kG1, "ACTIVE", "10", "4"}, {"o-2", kG1, "CLOSED", "10", "4"}});
    AllowSeveralCloses();
    CloseAll(mrNo);
    EXPECT_TRUE(ClosedOrders(fake).isEmpty());
    EXPECT_EQ(Statuses(), (QStringList{QStringLiteral("Активен"), QStringLiteral("Закрыт")}));
    EXPECT_TRUE(f->tsSUZ->sbClozeAllZakaz->isVisible());
    ExpectIdle();

    PutOrderRows({{"o-1", kG1, "CLOSED", "10", "4"}, {"o-2", kG1, "CLOSED", "10", "4"}});
    const qsizetype asked = fake.Received().size();
    CloseAll();
    EXPECT_EQ(fake.Received().size(), asked);
    EXPECT_FALSE(f->tsSUZ->sbClozeAllZakaz->isVisible());
    ExpectIdle();
}

// The button pressed again during the run stops it: the close under way finishes,
// no further one is sent, and the button stays for another run.
TEST_F(OrderCloseTest, StopDuringCloseAll)
{
    SuzCloseFake::AnswerCloses(fake);
    PutOrderRows(
        {{"o-1", kG1, "ACTIVE", "10", "4"}, {"o-2", kG1, "ACTIVE", "10", "4"}, {"o-3", kG1, "ACTIVE", "10", "4"}});
    AllowSeveralCloses();
    // The first moment events run is inside the first close.
    QString captionWhenPressed;
    QTimer::singleShot(0, [&] {
        captionWhenPressed = f->tsSUZ->sbClozeAllZakaz->text();
        QTest::mouseClick(f->tsSUZ->sbClozeAllZakaz, Qt::LeftButton);
    });
    CloseAll();

    EXPECT_EQ(captionWhenPressed, QStringLiteral("Прекратить закрытие заказов"));
    EXPECT_EQ(ClosedOrders(fake), QStringList{QStringLiteral("o-1")});
    EXPECT_EQ(Statuses(),
              (QStringList{QStringLiteral("Закрыт"), QStringLiteral("Активен"), QStringLiteral("Активен")}));
    EXPECT_EQ(dialogs->Log().size(), 1); // the stop asks nothing
    EXPECT_TRUE(f->tsSUZ->sbClozeAllZakaz->isVisible());
    ExpectIdle();

    // A new run takes up the rest.
    CloseAll();
    EXPECT_EQ(ClosedOrders(fake), (QStringList{QStringLiteral("o-1"), QStringLiteral("o-2"), QStringLiteral("o-3")}));
    EXPECT_EQ(Statuses(), QStringList(3, QStringLiteral("Закрыт")));
}

// A refused close ends the run with the reply in the status label: orders closed so
// far stay marked, later ones are neither sent nor touched.
TEST_F(OrderCloseTest, FailedCloseEndsTheRun)
{
    const QByteArray refusal = R"({"globalErrors":[{"error":"Заказ уже закрыт"}],"success":false})";
    SuzCloseFake::AnswerCloses(fake, {SuzCloseFake::Closed(), Json(400, refusal)});
    PutOrderRows({{"o-1", kG1, "ACTIVE", "10", "4"},
                  {"o-2", kG1, "ACTIVE", "10", "4"},
                  {"o-1", kG2, "ACTIVE", "10", "4"},
                  {"o-3", kG1, "ACTIVE", "10", "4"}});
    AllowSeveralCloses();
    CloseAll();
    EXPECT_EQ(ClosedOrders(fake), (QStringList{QStringLiteral("o-1"), QStringLiteral("o-2")}));
    EXPECT_EQ(Statuses(), (QStringList{QStringLiteral("Закрыт"), QStringLiteral("Активен"), QStringLiteral("Закрыт"),
                                       QStringLiteral("Активен")}));
    EXPECT_EQ(f->lbErr->text(), QString::fromUtf8(refusal));
    EXPECT_TRUE(f->tsSUZ->sbClozeAllZakaz->isVisible());
    ExpectIdle();
}

// A station that does not answer ends the run with a text that says so, not an empty label.
TEST_F(OrderCloseTest, UnreachableStationEndsTheRunWithItsMessage)
{
    PutOrderRows({{"o-1", kG1, "ACTIVE", "10", "4"}, {"o-2", kG1, "ACTIVE", "10", "4"}});
    AllowSeveralCloses();
    WriteSettings(Settings().replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
    CloseAll();
    EXPECT_EQ(Statuses(), (QStringList{QStringLiteral("Активен"), QStringLiteral("Активен")}));
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Станция управления заказами не доступна. Попробуйте позже"));
    ExpectIdle();
}

// "Удалить из таблицы" forgets the sub-order here only: nothing is sent, the row and
// its register section go and the entry loses its shortcut.
TEST_F(OrderCloseTest, RemoveFromTableSendsNothing)
{
    PutOrderRows({{"o-1", kG1, "CLOSED", "10", "0"}, {"o-1", kG2, "ACTIVE", "10", "4"}});
    WriteRegister(
        {QStringLiteral("o-1_") + QString::fromLatin1(kG1), QStringLiteral("o-1_") + QString::fromLatin1(kG2)});
    SelectRow(1);
    ASSERT_EQ(f->Results().DelString->shortcut(), QKeySequence(Qt::Key_Delete));
    const qsizetype asked = fake.Received().size();
    Choose(f->Results().DelString);
    EXPECT_EQ(fake.Received().size(), asked);
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->Results().sgZakaz->Cells(3, 1), QString::fromLatin1(kG2));
    EXPECT_EQ(RegisterSections(), QStringList{QStringLiteral("o-1_") + QString::fromLatin1(kG2)});
    EXPECT_EQ(f->Results().DelString->shortcut(), QKeySequence());
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// Delete removes a row only while the chosen row may go: moving from a closed, refused
// or waiting sub-order to an active one takes the key and the menu entry away again.
TEST_F(OrderCloseTest, DeleteKeyFollowsTheChosenRow)
{
    for (const char *status : {"CLOSED", "REJECTED", "PENDING"}) {
        SCOPED_TRACE(status);
        PutOrderRows({{"o-1", kG1, status, "10", "0"}, {"o-2", kG2, "ACTIVE", "10", "4"}});
        SelectRow(1);
        ASSERT_EQ(f->Results().DelString->shortcut(), QKeySequence(Qt::Key_Delete));
        ASSERT_TRUE(f->Results().DelString->isVisible());
        SelectRow(2);
        EXPECT_EQ(f->Results().DelString->shortcut(), QKeySequence());
        EXPECT_FALSE(f->Results().DelString->isVisible());
        QTest::keyClick(f->Results().sgZakaz, Qt::Key_Delete);
        EXPECT_EQ(f->Results().sgZakaz->RowCount(), 3);
    }
}

// "Аннулировать заказ" deletes the order's document at the station; the grid stays
// until the next list load.
TEST_F(OrderCloseTest, AnnulOrder)
{
    const struct {
        const char *name;
        FakeService::Reply reply;
        bool noConnection;
        const char *label;
        const char *message;
    } cases[] = {
        {"annulled", Json(200, R"({"success":true})"), false, "", nullptr},
        {"refused", SuzFake::GlobalError(400, QStringLiteral("Документ не найден")), false,
         "Ошибка удаления заказа (400) Документ не найден", nullptr},
        {"no connection", {}, true, "", "Станция управлениями заказами не доступна или отсутствует интернет"},
    };
    const QString settings = Settings();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Clear();
        dialogs->Clear();
        WriteSettings(settings);
        SuzCloseFake::AnswerAnnul(fake, c.reply);
        PutOrderRows({{"o-9", kG1, "ACTIVE", "10", "4"}, {"o-1&2", kG2, "PENDING", "10", "10"}});
        if (c.noConnection)
            WriteSettings(QString(settings).replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
        f->lbErr->setText(QStringLiteral("прежняя ошибка"));
        SelectRow(2);
        Choose(f->Results().nSignZakaz);
        EXPECT_EQ(f->lbErr->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(Statuses(), (QStringList{QStringLiteral("Активен"), QStringLiteral("Ожидание")}));
        if (!c.noConnection) {
            const auto got = fake.Received(QStringLiteral("DELETE"), QStringLiteral("/api/v3/documents/delete"));
            ASSERT_EQ(got.size(), 1);
            EXPECT_EQ(got[0].query, QStringLiteral("omsId=") + SuzFake::kOmsId + QStringLiteral("&docId=o-1%262"));
            EXPECT_TRUE(got[0].body.isEmpty());
            EXPECT_FALSE(got[0].headers.contains(QStringLiteral("x-signature")));
        }
    }
}
