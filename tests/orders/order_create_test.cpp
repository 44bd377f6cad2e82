#include "connection/true_api_page.h"
#include "orders/core/order_body.h"

#include "core/sign_state.h"
#include "fake/json_reply_fake.h"
#include "fake/suz_create_fake.h"
#include "fake/suz_form_fake.h"
#include "fake/suz_list_fake.h"
#include "fake/true_api_docs_fake.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "orders_test.h"
#include "services/token_service.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

using JsonReplyFake::Json;
using SuzCreateFake::Posted;
using SuzCreateFake::PostedOrders;

namespace {

const QString kUnitKind = QStringLiteral("Единица товара");
const QString kGroupPackKind = QStringLiteral("Групповая потреб. упаковка");
const QString kSetKind = QStringLiteral("Набор");
const QString kSetWithKind = QStringLiteral("Набор с вложениями");
const QString kChemistry = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ");
const QString kConfirm = QStringLiteral("Вы уверены, что хотите создать заказ в СУЗ?");
const QString kAllCreated = QStringLiteral("Все заказы успешно созданы в СУЗ. Дождитесь их обработки");
const QString kNoStation = QStringLiteral("Станция управления заказами не доступна или отсутствует интернет");
const QString kRichBalance = QStringLiteral("100000000"); // a million roubles

// A line of the new-order grid; lines of one set share a label in `setId`.
struct NewLine {
    NewLine(const QString &gtin, const QString &quantity = QStringLiteral("5"), const QString &kind = kUnitKind,
            const QString &setId = QString())
        : gtin(gtin),
          quantity(quantity),
          kind(kind),
          setId(setId)
    {
    }
    QString gtin;
    QString quantity;
    QString kind;
    QString setId;
};

// 14-digit GTINs 04600000000001, 04600000000002, ...
QString Gtin(int n)
{
    return QStringLiteral("046") + QString::number(n).rightJustified(11, QLatin1Char('0'));
}

QList<NewLine> UnitLines(int count, int first = 1)
{
    QList<NewLine> lines;
    for (int i = 0; i < count; ++i)
        lines << NewLine{Gtin(first + i)};
    return lines;
}

// A set with enclosures as the form adds it: the set line, then its enclosed lines, under
// one label (the form gives the set its id).
QList<NewLine> SetLines(const QString &setId, int setGtin, int enclosures, int firstEnclosure)
{
    QList<NewLine> lines{{Gtin(setGtin), QStringLiteral("2"), kSetWithKind, setId}};
    for (int i = 0; i < enclosures; ++i)
        lines << NewLine{Gtin(firstEnclosure + i), QStringLiteral("2"), kUnitKind, setId};
    return lines;
}

nlohmann::ordered_json Parsed(const QByteArray &body)
{
    return nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size());
}

QStringList ProductGtins(const QByteArray &body)
{
    const nlohmann::ordered_json json = Parsed(body);
    QStringList gtins;
    for (const auto &product : json["products"])
        gtins << QString::fromStdString(product["gtin"].get<std::string>());
    return gtins;
}

QString ProductionOrderId(const QByteArray &body)
{
    const nlohmann::ordered_json attributes = Parsed(body)["attributes"];
    return attributes.contains("productionOrderId")
               ? QString::fromStdString(attributes["productionOrderId"].get<std::string>())
               : QString();
}

} // namespace

class OrderCreateTest : public OrdersTest
{
protected:
    std::unique_ptr<SuzCreateFake::OrderDesk> desk;

    void SetUp() override
    {
        OrdersTest::SetUp();
        desk = std::make_unique<SuzCreateFake::OrderDesk>(fake);
    }
    void TearDown() override
    {
        SignData.clear();
        SignResult.clear();
        OrdersTest::TearDown();
    }

    // The order page opened with the exchange with the national system set up, so
    // the page shows the group's balance as the True API gives it (an empty text:
    // the balance request refused).
    void Open(const QString &balanceKopecks = kRichBalance)
    {
        StoreToken(CurrentToken, TokenEndText());
        if (balanceKopecks.isEmpty())
            fake.Answer(QStringLiteral("GET"), SuzCreateFake::kBalancePath, Json(500, "{}"));
        else
            fake.Answer(QStringLiteral("GET"), SuzCreateFake::kBalancePath, SuzCreateFake::Balance(balanceKopecks));
        OpenOrderPage();
    }

    // The lines added the way the user adds them: the kind picked, GTIN and quantity
    // typed, F2. A set with enclosures is typed as its one line and the catalogue names
    // the lines under its label (their quantities are for all the sets); the form puts
    // them right after the set.
    void PutLines(const QList<NewLine> &lines)
    {
        QList<QPair<QString, FakeService::Reply>> cards;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].kind != kSetWithKind)
                continue;
            QList<SuzFormFake::Enclosed> enclosed;
            for (const NewLine &l : lines)
                if (l.setId == lines[i].setId && l.kind != kSetWithKind)
                    enclosed << SuzFormFake::Enclosed{l.gtin, l.quantity.toInt() / lines[i].quantity.toInt()};
            cards << qMakePair(lines[i].gtin, SuzFormFake::SetCard(lines[i].gtin, enclosed));
        }
        if (!cards.isEmpty())
            SuzFormFake::AnswerCards(fake, cards);
        for (const NewLine &l : lines) {
            if (!l.setId.isEmpty() && l.kind != kSetWithKind)
                continue;
            Pick(f->tsSUZ->cbTipKM, l.kind);
            Add(l.gtin, l.quantity);
        }
        ASSERT_EQ(f->Results().sgNew->RowCount() - 1, lines.size())
            << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    }

    // The lines as a text order file the user opens ("GTIN;quantity" a line), for lines
    // the form itself would refuse; the GTIN list names the first.
    void OpenLinesFile(const QList<NewLine> &lines)
    {
        WriteGtinList({{lines.first().gtin, QStringLiteral("Товар")}});
        QByteArray text;
        for (const NewLine &l : lines)
            text += (l.gtin + QLatin1Char(';') + l.quantity + QStringLiteral("\r\n")).toUtf8();
        const QString path = TempProgramHome::Path() + QStringLiteral("/lines.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        dialogs->QueueFile(path);
        dialogs->QueueFilterIndex(2);
        QTest::mouseClick(f->Results().sbOpenXls, Qt::LeftButton);
        ASSERT_EQ(f->Results().sgNew->RowCount() - 1, lines.size());
        dialogs->Clear();
    }

    void ChooseMethod(const QString &method)
    {
        const int index = f->tsSUZ->cbMetod->findText(method);
        ASSERT_GE(index, 0) << method.toStdString();
        f->tsSUZ->cbMetod->setCurrentIndex(index);
    }

    // The questions of the run are answered in turn; "Создать заказ (ы)" is pressed.
    void Press(std::initializer_list<int> answers = {})
    {
        for (int answer : answers)
            dialogs->QueueAnswer(answer);
        QTest::mouseClick(f->tsSUZ->btnZakasCreate, Qt::LeftButton);
    }

    void DialogsOff(bool off = true) { OptionSUZform->cbDialog->setChecked(off); }

    QStringList LinesLeft() const
    {
        QStringList gtins;
        for (int row = 1; row < f->Results().sgNew->RowCount(); ++row)
            gtins << f->Results().sgNew->Cells(1, row);
        return gtins;
    }
};

// Without a certificate the order goes unsigned and no signature is asked for;
// the run ends with the grid emptied and the form's choices kept for next time.
TEST_F(OrderCreateTest, WithoutACertificateTheOrderGoesUnsigned)
{
    Open();
    for (QComboBox *list :
         {f->TabSheet2->cmbCertificates, f->TabSheet2->cmbThumbprint, f->TabSheet2->cmbINN, f->TabSheet2->cmbPerson})
        list->clear();
    SignResult = QStringLiteral("an earlier signature");
    ChooseMethod(QStringLiteral("Ввезен в РФ (Импорт)"));
    f->tsSUZ->cbOplata->setCurrentIndex(1);
    PutLines({{Gtin(1), QStringLiteral("12")}});
    Press({mrYes, mrNo});

    const QList<Posted> posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_FALSE(posted[0].signedHeader);
    EXPECT_EQ(posted[0].body, QByteArray(R"({"products":[{"gtin":"04600000000001","quantity":12,)"
                                         R"("serialNumberType":"OPERATOR","templateId":"30","cisType":"UNIT"}],)"
                                         R"("productGroup":"bio","attributes":{"releaseMethodType":"IMPORT",)"
                                         R"("createMethodType":"SELF_MADE"}})"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).value(0), kConfirm);
    EXPECT_EQ(f->lbErr->text(), kAllCreated);
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1);
    EXPECT_TRUE(f->Results().pSgNew->isHidden());
    EXPECT_FALSE(f->tsSUZ->btnZakasCreate->isEnabled());
    EXPECT_TRUE(f->TabSheet2->pbStat->isHidden());
    EXPECT_TRUE(f->tsSUZ->edZakaz->text().isEmpty());
    EXPECT_FALSE(f->tsSUZ->tmZakaz->isActive());

    TPlatformIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(SuzFake::kInn, QStringLiteral("PaymentType"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(SuzFake::kInn, QStringLiteral("ReleaseMethod"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(SuzFake::kInn, QStringLiteral("MethodText"), QString()),
              QStringLiteral("Ввезен в РФ (Импорт)"));
}

// With a certificate each body carries a signature of exactly its own bytes.
TEST_F(OrderCreateTest, EachBodyIsSignedOverItsOwnBytes)
{
    Open();
    PutLines(UnitLines(11));
    Press({mrYes, mrYes, mrNo});

    const QList<Posted> posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(posted[i].signedHeader);
        const TrueApiDocsFake::CmsCheck own = TrueApiDocsFake::VerifyCms(posted[i].signature, posted[i].body);
        EXPECT_TRUE(own.ok);
        EXPECT_TRUE(own.detached);
        EXPECT_EQ(own.signerThumbprint, store.Thumbprint());
        EXPECT_FALSE(TrueApiDocsFake::VerifyCms(posted[i].signature, posted[1 - i].body).ok);
    }
}

// A chosen certificate that can't sign stops the run before anything is posted;
// no earlier signature goes out instead.
TEST_F(OrderCreateTest, ASignatureThatFailsPostsNothing)
{
    Open();
    f->TabSheet2->cmbThumbprint->clear();
    f->TabSheet2->cmbThumbprint->addItem(QStringLiteral("ABCDEF0123456789ABCDEF0123456789ABCDEF01"));
    SignResult = QStringLiteral("an earlier signature");
    PutLines(UnitLines(2));
    Press({mrYes});

    EXPECT_TRUE(PostedOrders(fake).isEmpty());
    const QString failed = QStringLiteral("Заказ не отправлен: не удалось подписать его выбранным сертификатом");
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({QStringLiteral("Не найден сертификат сохраненный в настройках"), failed}));
    EXPECT_EQ(f->lbErr->text(), failed);
    EXPECT_EQ(LinesLeft(), QStringList({Gtin(1), Gtin(2)}));
    EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());
    EXPECT_TRUE(f->TabSheet2->pbStat->isHidden());
}

// Bodies byte for byte: member order, payment type by group and payment entry, the
// short-code template, a set with enclosures, the owner's INN and escaped values.
TEST_F(OrderCreateTest, GoldenBodies)
{
    Open();
    DialogsOff();
    const QString setId = QStringLiteral("set-A"); // stands for the id the form gives
    struct Case {
        const char *name;
        std::function<void()> choose;
        QList<NewLine> lines;
        QList<QByteArray> bodies;
        bool fromFile = false; // lines the form refuses come from an order file
    };
    const Case cases[] = {
        {"payment by emission, short code",
         [&] {
             ChooseMethod(QStringLiteral("Производство в РФ"));
             f->tsSUZ->cbOplata->setCurrentIndex(0);
             f->tsSUZ->cbShort->setChecked(true);
             f->tsSUZ->edID->setText(QStringLiteral("ПЗ-1"));
         },
         {{Gtin(1)}, {QStringLiteral("4600000000002"), QStringLiteral("150000"), kGroupPackKind}},
         {R"({"products":[{"gtin":"04600000000001","quantity":5,"serialNumberType":"OPERATOR","templateId":"23",)"
          R"("cisType":"UNIT"},{"gtin":"04600000000002","quantity":150000,"serialNumberType":"OPERATOR",)"
          R"("templateId":"23","cisType":"GROUP"}],"productGroup":"bio","attributes":{"releaseMethodType":)"
          R"("PRODUCTION","createMethodType":"SELF_MADE","paymentType":1,"productionOrderId":"ПЗ-1"}})"}},
        {"payment on application, full code, no production order id",
         [&] {
             f->tsSUZ->cbOplata->setCurrentIndex(1);
             f->tsSUZ->cbShort->setChecked(false);
             f->tsSUZ->edID->clear();
         },
         {{Gtin(3), QStringLiteral("7"), kSetKind}},
         {R"({"products":[{"gtin":"04600000000003","quantity":7,"serialNumberType":"OPERATOR","templateId":"30",)"
          R"("cisType":"SET"}],"productGroup":"bio","attributes":{"releaseMethodType":"PRODUCTION",)"
          R"("createMethodType":"SELF_MADE"}})"}},
        {"values from the user are escaped",
         [&] {
             ChooseMethod(QStringLiteral("Перемаркировка"));
             Pick(f->tsSUZ->cbTipKM, kUnitKind);
             f->tsSUZ->cbOplata->setCurrentIndex(0);
             f->tsSUZ->edID->setText(QStringLiteral("ПЗ \"7\"\\1"));
             f->tsSUZ->edProdInn->setText(QStringLiteral(" 77\"01 ")); // pasted
         },
         {{QStringLiteral("0460\"23456789"), QStringLiteral("3")}},
         {R"({"products":[{"gtin":"00460\"23456789","quantity":3,"serialNumberType":"OPERATOR","templateId":"30",)"
          R"("cisType":"UNIT","attributes":{"producer":"77\"01"}}],"productGroup":"bio","attributes":)"
          R"({"releaseMethodType":"REMARK","createMethodType":"SELF_MADE","paymentType":1,)"
          R"("productionOrderId":"ПЗ \"7\"\\1"}})"},
         true},
        {"lp never pays by emission; a set and a producer",
         [&] {
             // The window shows another group when opened again.
             f->close();
             ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
             OpenOrderPage();
             DialogsOff();
             ChooseMethod(QStringLiteral("Перемаркировка"));
             f->tsSUZ->cbOplata->setCurrentIndex(0);
             f->tsSUZ->edID->setText(QStringLiteral("ПЗ-2"));
             f->tsSUZ->edProdInn->setText(QStringLiteral("7707083893"));
         },
         {{Gtin(17), QStringLiteral("2"), kSetWithKind, setId},
          {Gtin(48), QStringLiteral("1"), QStringLiteral("Комплект")},
          {Gtin(24), QStringLiteral("4"), kUnitKind, setId},
          {Gtin(31), QStringLiteral("6"), kUnitKind, setId}},
         {R"({"products":[{"gtin":"04600000000017","quantity":2,"serialNumberType":"OPERATOR","templateId":"10",)"
          R"("cisType":"SET"},{"gtin":"04600000000024","quantity":4,"serialNumberType":"OPERATOR",)"
          R"("templateId":"10","cisType":"UNIT"},{"gtin":"04600000000031","quantity":6,"serialNumberType":)"
          R"("OPERATOR","templateId":"10","cisType":"UNIT"}],"productGroup":"lp","attributes":)"
          R"({"releaseMethodType":"REMARK","createMethodType":"SELF_MADE","productionOrderId":"set-A"}})",
          R"({"products":[{"gtin":"04600000000048","quantity":1,"serialNumberType":"OPERATOR","templateId":"10",)"
          R"("cisType":"BUNDLE","attributes":{"producer":"7707083893"}}],"productGroup":"lp","attributes":)"
          R"({"releaseMethodType":"REMARK","createMethodType":"SELF_MADE","productionOrderId":"ПЗ-2"}})"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = PostedOrders(fake).size();
        c.choose();
        if (c.fromFile)
            OpenLinesFile(c.lines);
        else
            PutLines(c.lines);
        const QByteArray formSetId = f->Results().sgNew->Cells(9, 1).toUtf8();
        Press();
        const QList<Posted> posted = PostedOrders(fake).mid(before);
        ASSERT_EQ(posted.size(), c.bodies.size()) << f->lbErr->text().toStdString();
        for (int i = 0; i < posted.size(); ++i)
            EXPECT_EQ(posted[i].body.toStdString(), QByteArray(c.bodies[i]).replace("set-A", formSetId).toStdString());
        EXPECT_EQ(f->lbErr->text(), kAllCreated);
        EXPECT_TRUE(f->tsSUZ->edProdInn->text().isEmpty());
    }
}

// A press while a run goes on (its requests and pauses let events through) starts
// no second run over the same lines.
TEST_F(OrderCreateTest, APressDuringARunDoesNothing)
{
    Open();
    DialogsOff();
    PutLines(UnitLines(1));
    QTimer::singleShot(0, f, [this] { QTest::mouseClick(f->tsSUZ->btnZakasCreate, Qt::LeftButton); });
    Press();
    EXPECT_EQ(PostedOrders(fake).size(), 1);
    EXPECT_EQ(f->lbErr->text(), kAllCreated);
}

// Ten lines are one order without the question; eleven ask for two and make
// bodies of ten and one. A set of thirteen products goes in ten and three, and the
// next set starts a body of its own.
TEST_F(OrderCreateTest, TenProductsAnOrder)
{
    ChooseGroup(kChemistry); // a group with sets with enclosures
    Open();
    const QString several = QStringLiteral(
        "Количество позиций в одном заказе не может превышать 10 (Один заказ - 10 GTIN). Создаем 2  заказов?");

    PutLines(UnitLines(10));
    Press({mrYes, mrNo});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).value(0), kConfirm);
    QList<Posted> posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(ProductGtins(posted[0].body).size(), 10);

    fake.Clear();
    SuzFake::AnswerPing(fake);
    desk = std::make_unique<SuzCreateFake::OrderDesk>(fake);
    dialogs->Clear();
    PutLines(UnitLines(11, 20));
    Press({mrNo});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")), QStringList({several}));
    EXPECT_EQ(dialogs->Log().value(0).caption, QStringLiteral("Подтверждение создания нескольких заказов"));
    EXPECT_TRUE(PostedOrders(fake).isEmpty());
    EXPECT_EQ(LinesLeft().size(), 11);

    Press({mrYes, mrYes, mrNo});
    posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(ProductGtins(posted[0].body).size(), 10);
    EXPECT_EQ(ProductGtins(posted[1].body), QStringList({Gtin(30)}));

    fake.Clear();
    SuzFake::AnswerPing(fake);
    desk = std::make_unique<SuzCreateFake::OrderDesk>(fake);
    QList<NewLine> lines = SetLines(QStringLiteral("set-A"), 100, 12, 101);
    lines << NewLine{Gtin(200)};
    lines << SetLines(QStringLiteral("set-B"), 300, 1, 301);
    PutLines(lines);
    const QString first = f->Results().sgNew->Cells(9, 1);
    const QString second = f->Results().sgNew->Cells(9, 15);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    Press({mrYes, mrYes, mrNo});
    posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 4);
    const int sizes[] = {10, 3, 2, 1};
    const QString ids[] = {first, first, second, QString()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ProductGtins(posted[i].body).size(), sizes[i]);
        EXPECT_EQ(ProductionOrderId(posted[i].body), ids[i]);
    }
    EXPECT_EQ(ProductGtins(posted[0].body).value(0), Gtin(100));
    EXPECT_EQ(ProductGtins(posted[2].body), QStringList({Gtin(300), Gtin(301)}));
    EXPECT_EQ(ProductGtins(posted[3].body), QStringList({Gtin(200)}));
}

// The question before several orders names the orders that will go, as the lines are
// cut: two sets and nine plain lines, thirteen lines, make three orders.
TEST_F(OrderCreateTest, SeveralOrdersQuestionNamesTheOrdersThatGo)
{
    ChooseGroup(kChemistry);
    Open();
    QList<NewLine> lines = SetLines(QStringLiteral("set-A"), 100, 1, 101);
    lines << SetLines(QStringLiteral("set-B"), 200, 1, 201);
    lines << UnitLines(9);
    PutLines(lines);
    ASSERT_EQ(LinesLeft().size(), 13);

    Press({mrNo});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")),
              QStringList({QStringLiteral("Количество позиций в одном заказе не может превышать 10 (Один заказ - 10 "
                                          "GTIN). Создаем 3  заказов?")}));
    EXPECT_TRUE(PostedOrders(fake).isEmpty());

    Press({mrYes, mrYes, mrNo});
    EXPECT_EQ(PostedOrders(fake).size(), 3);
}

// Right after an order is made (the readiness question answered No), a click on its
// ready sub-order enables "Скачать массив кодов", and the activation of the window that
// follows the click keeps the button with the row; a row with nothing to download
// keeps it disabled.
TEST_F(OrderCreateTest, DownloadFollowsTheRowClickedAfterCreation)
{
    SuzListFake::Station station(fake);
    SuzListFake::Buffer ready;
    ready.gtin = Gtin(1);
    ready.availableCodes = 5;
    SuzListFake::Buffer taken;
    taken.gtin = Gtin(2);
    taken.availableCodes = 0;
    SuzListFake::Order created;
    created.orderId = QStringLiteral("order-1");
    created.createdTimestamp = PinnedNow().toMSecsSinceEpoch();
    created.buffers = {ready, taken};
    station.SetOrders({created});
    Open();
    PutLines(UnitLines(1));
    Press({mrYes, mrNo});
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 3) << f->lbErr->text().toStdString();
    const int readyRow = f->Results().sgZakaz->Cells(3, 1) == Gtin(1) ? 1 : 2;
    ASSERT_EQ(f->Results().sgZakaz->Cells(6, readyRow), QStringLiteral("Активен"));

    // The question had the focus: the national-system window is not the active one
    // when the user clicks, and becomes active by the click.
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    for (int row : {readyRow, 3 - readyRow, readyRow}) {
        SCOPED_TRACE(row);
        SelectRow(row);
        const bool downloadable = row == readyRow;
        EXPECT_EQ(f->tsSUZ->btnGetKode->isEnabled(), downloadable);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(f->tsSUZ->btnGetKode->isEnabled(), downloadable);
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    }
}

// Without a connection id nothing further is checked: the field is named, painted red
// and takes the focus, and the station hears nothing.
TEST_F(OrderCreateTest, EmptyConnectionIdStopsAtTheField)
{
    Open();
    PutLines(UnitLines(1));
    fake.Clear();
    dialogs->Clear();
    f->tsSUZ->edIdConnect->clear();
    f->tsSUZ->btnZakasCreate->setFocus();
    Press();
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Необходимо заполнить идентификатор соединения")}));
    EXPECT_EQ(PaintedColor(f->tsSUZ->edIdConnect), QColor(255, 0, 0));
    EXPECT_EQ(f->focusWidget(), f->tsSUZ->edIdConnect);
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_EQ(LinesLeft(), QStringList({Gtin(1)}));
}

// The checks of the lines, in their order, each naming the first line at fault;
// a refused run asks nothing of the station.
TEST_F(OrderCreateTest, LineChecks)
{
    Open();
    DialogsOff();
    const QString fix = QStringLiteral("\r\nИсправьте таблицу и загрузите заново");
    const struct {
        const char *gtin;
        const char *quantity;
        QString message; // empty: the line is ordered
        const char *sentGtin = nullptr;
        int sentQuantity = 0;
    } cases[] = {
        {"04600000000009", "150000", {}, "04600000000009", 150000},
        {"04600000000009", "150001", QStringLiteral("Количество кодов по одному GTIN не должно превышать 150 000")},
        {"04600000000009", "пять", QStringLiteral("Количество заказываемых кодов не должно быть нулевым")},
        {"04600000000009", "0", QStringLiteral("Количество заказываемых кодов не должно быть нулевым")},
        {"4600000000009", "1", {}, "04600000000009", 1},
        {" 460000000009 ", "1", {}, "00460000000009", 1},
        {"046000000000091", "1", QStringLiteral("ГТИН должен состоять из 14 цифр (первая строка c ошибкой 2)") + fix},
        {"  ", "1", QStringLiteral("Не во всех строках таблицы заполнен ГТИН (первая строка 2)") + fix},
        {"04600000000009", " ",
         QStringLiteral("Не во всех строках таблицы заполнено количество (первая строка 2)") + fix},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gtin + std::string(" / ") + c.quantity);
        fake.Clear();
        desk = std::make_unique<SuzCreateFake::OrderDesk>(fake);
        SuzFake::AnswerPing(fake);
        dialogs->Clear();
        OpenLinesFile({{Gtin(1)}, {QString::fromUtf8(c.gtin), QString::fromUtf8(c.quantity)}});
        f->Results().sgNew->SetRow(1);
        Press();
        const QList<Posted> posted = PostedOrders(fake);
        if (c.message.isEmpty()) {
            ASSERT_EQ(posted.size(), 1);
            const auto products = Parsed(posted[0].body)["products"];
            EXPECT_EQ(products[1]["gtin"], c.sentGtin);
            EXPECT_EQ(products[1]["quantity"], c.sentQuantity);
            continue;
        }
        EXPECT_EQ(dialogs->Texts(), QStringList({c.message}));
        EXPECT_TRUE(fake.Received().isEmpty());
        EXPECT_EQ(LinesLeft().size(), 2);
        if (c.message.endsWith(fix)) {
            EXPECT_EQ(f->Results().sgNew->Row(), 2);
        }
    }
}

// Technical GTINs: under a method of production the table turns to re-marking
// and the user presses again; in a set they are refused.
TEST_F(OrderCreateTest, TechnicalGtins)
{
    Open();
    fake.Clear();
    ChooseMethod(QStringLiteral("Производство в РФ"));
    OpenLinesFile({{Gtin(1)}, {QStringLiteral("02900000000001")}});
    Press();
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("В таблице присутствуют технические ГТИН. Способ выпуска "
                                                            "для них может быть только \"Перемаркировка\"")}));
    EXPECT_EQ(f->Results().sgNew->Cols(2).mid(1),
              QStringList({QStringLiteral("Перемаркировка"), QStringLiteral("Перемаркировка")}));
    EXPECT_EQ(f->tsSUZ->cbMetod->currentText(), QStringLiteral("Перемаркировка"));
    EXPECT_TRUE(fake.Received().isEmpty());

    dialogs->Clear();
    if (f->tsSUZ->cbTipKM->findText(kSetKind) < 0)
        f->tsSUZ->cbTipKM->addItem(kSetKind);
    f->tsSUZ->cbTipKM->setCurrentIndex(f->tsSUZ->cbTipKM->findText(kSetKind));
    OpenLinesFile({{Gtin(1)}, {QStringLiteral("02900000000001"), QStringLiteral("1"), kSetKind}});
    Press();
    EXPECT_EQ(dialogs->Texts(),
              QStringList(
                  {QStringLiteral("В таблице присутствуют технические ГТИН. Они не могут использоваться в наборах")}));
    EXPECT_EQ(f->tsSUZ->cbTipKM->currentIndex(), 0);
    EXPECT_TRUE(fake.Received().isEmpty());
}

// The warning names what the balance of this participant and group lacks: 100
// codes cost 61 roubles.
TEST_F(OrderCreateTest, BalanceWarningNamesTheShortfall)
{
    Open(QStringLiteral("1000"));
    ASSERT_EQ(f->tsSUZ->lbBalans->text(), QStringLiteral("Баланс: 10,00 руб."));
    PutLines({{Gtin(1), QStringLiteral("100")}});
    Press({mrOk, mrYes, mrNo});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).value(0),
              QStringLiteral("ВНИМАНИЕ!!!\r\nНа Вашем счету не достаточно средств для оплаты заказа\r\nНе забудьте "
                             "пополнить счет на сумму 51,00 руб."));
    EXPECT_EQ(PostedOrders(fake).size(), 1);
}

TEST_F(OrderCreateTest, WithoutABalanceTheWarningNamesTheFullPrice)
{
    Open(QString());
    ASSERT_TRUE(f->tsSUZ->lbBalans->text().isEmpty());
    PutLines({{Gtin(1), QStringLiteral("100")}});
    Press({mrOk, mrYes, mrNo});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).value(0),
              QStringLiteral("ВНИМАНИЕ!!!\r\nНа Вашем счету не достаточно средств для оплаты заказа\r\nНе забудьте "
                             "пополнить счет на сумму 61,00 руб."));
}

// A balance read for another group says nothing of this group's account.
TEST_F(OrderCreateTest, AnotherGroupsBalanceDoesNotCount)
{
    Open();
    ASSERT_EQ(f->tsSUZ->lbBalans->text(), QStringLiteral("Баланс: 1000000,00 руб."));
    PutLines({{Gtin(1), QStringLiteral("100")}});
    Press({mrYes, mrNo});
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask")).isEmpty());

    dialogs->Clear();
    ChooseGroup(QStringLiteral("АНТИСЕПТИКИ"));
    PutLines({{Gtin(2), QStringLiteral("100")}});
    Press({mrOk, mrYes, mrNo});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).value(0),
              QStringLiteral("ВНИМАНИЕ!!!\r\nНа Вашем счету не достаточно средств для оплаты заказа\r\nНе забудьте "
                             "пополнить счет на сумму 61,00 руб."));
}

// The third of five posts is refused: the lines of the two orders the station
// took leave the grid, and pressing again orders each remaining line once.
TEST_F(OrderCreateTest, AFailedPostLeavesNoLineToOrderTwice)
{
    Open();
    desk->ReplyTo(3, SuzFake::GlobalError(400, QStringLiteral("Заказ не принят")));
    PutLines(UnitLines(45));
    Press({mrYes, mrYes});

    ASSERT_EQ(PostedOrders(fake).size(), 3);
    EXPECT_TRUE(f->lbErr->text().startsWith(
        QStringLiteral("Ошибка создания заказа (400). Описание: [{\"error\":\"Заказ не принят\"}]\r\n")))
        << f->lbErr->text().toStdString();
    EXPECT_EQ(f->tsSUZ->edZakaz->text(), QStringLiteral("order-2"));
    QStringList rest;
    for (int n = 21; n <= 45; ++n)
        rest << Gtin(n);
    EXPECT_EQ(LinesLeft(), rest);
    EXPECT_EQ(f->Results().sgNew->Cols(0).mid(1).first(3), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());
    EXPECT_TRUE(f->TabSheet2->pbStat->isHidden());

    Press({mrYes, mrYes, mrNo});
    const QList<Posted> posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 6);
    QStringList ordered;
    for (int i : {0, 1, 3, 4, 5})
        ordered << ProductGtins(posted[i].body);
    QStringList all;
    for (int n = 1; n <= 45; ++n)
        all << Gtin(n);
    EXPECT_EQ(ordered, all);
    EXPECT_EQ(f->lbErr->text(), kAllCreated);
}

// A set cut by a refused post goes on under its id: the next press orders the
// lines of the set left, and nothing of it twice.
TEST_F(OrderCreateTest, ASetCutByAFailureGoesOnUnderItsId)
{
    ChooseGroup(kChemistry); // a group with sets with enclosures
    Open();
    desk->ReplyTo(2, Json(503, "Service Unavailable"));
    QList<NewLine> lines = SetLines(QStringLiteral("set-A"), 100, 12, 101);
    lines << NewLine{Gtin(200)};
    PutLines(lines);
    const QString setId = f->Results().sgNew->Cells(9, 1);
    ASSERT_TRUE(setId.startsWith(QStringLiteral("Nabor1")));
    Press({mrYes, mrYes});
    ASSERT_EQ(PostedOrders(fake).size(), 2);
    EXPECT_TRUE(
        f->lbErr->text().startsWith(QStringLiteral("Ошибка создания заказа (503). Описание: Service Unavailable")));
    EXPECT_EQ(LinesLeft(), QStringList({Gtin(110), Gtin(111), Gtin(112), Gtin(200)}));

    Press({mrYes, mrNo});
    const QList<Posted> posted = PostedOrders(fake);
    ASSERT_EQ(posted.size(), 4);
    EXPECT_EQ(ProductGtins(posted[2].body), QStringList({Gtin(110), Gtin(111), Gtin(112)}));
    EXPECT_EQ(ProductionOrderId(posted[2].body), setId);
    EXPECT_EQ(Parsed(posted[2].body)["attributes"]["releaseMethodType"], "PRODUCTION");
    EXPECT_EQ(ProductGtins(posted[3].body), QStringList({Gtin(200)}));
    EXPECT_EQ(ProductionOrderId(posted[3].body), QString());
}

// Replies that create no order: the status line says why, nothing is reported
// created and the lines stay for another press.
TEST_F(OrderCreateTest, RefusalsReportNoOrder)
{
    Open();
    const struct {
        const char *name;
        FakeService::Reply reply;
        QString label;
    } cases[] = {
        {"field and global errors",
         Json(400, R"({"fieldErrors":[{"fieldName":"products[0].gtin","fieldError":"Неверный GTIN"}],)"
                   R"("globalErrors":[{"error":"Заказ не принят","errorCode":"E1"}],"success":false})"),
         QStringLiteral(
             "Ошибка создания заказа (400). Описание: Неверный GTIN[{\"error\":\"Заказ не принят\",\"errorCode\":"
             "\"E1\"}]")},
        {"empty field errors", Json(400, R"({"fieldErrors":[],"globalErrors":[{"error":"Нет средств"}]})"),
         QStringLiteral("Ошибка создания заказа (400). Описание: [{\"error\":\"Нет средств\"}]")},
        {"not JSON", Json(502, "<html>Bad Gateway</html>"),
         QStringLiteral("Ошибка создания заказа (502). Описание: <html>Bad Gateway</html>")},
        {"taken without an order id", Json(200, R"({"omsId":"oms-7"})"),
         QStringLiteral("Ошибка создания заказа (200). Описание: в ответе станции нет номера заказа. Проверьте список "
                        "заказов, прежде чем создавать заказ снова")},
        {"taken, not JSON", Json(200, "OK"),
         QStringLiteral("Ошибка создания заказа (200). Описание: в ответе станции нет номера заказа. Проверьте список "
                        "заказов, прежде чем создавать заказ снова")},
    };
    int post = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        desk->ReplyTo(++post, c.reply);
        dialogs->Clear();
        PutLines(UnitLines(2));
        Press({mrYes});
        EXPECT_EQ(PostedOrders(fake).size(), post);
        EXPECT_EQ(f->lbErr->text(), c.label);
        EXPECT_EQ(dialogs->Texts(), QStringList({kConfirm}));
        EXPECT_EQ(LinesLeft().size(), 2);
        EXPECT_TRUE(f->tsSUZ->edZakaz->text().isEmpty());
        EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());
        EXPECT_TRUE(f->TabSheet2->pbStat->isHidden());
    }
}

// No reply from the station: the status line and the error box say so.
TEST_F(OrderCreateTest, NoReplyFromTheStation)
{
    Open();
    TrueApiFake::AnswerSignIn(fake, QStringLiteral("suz-client-token-2"));
    WriteSettings(Settings().replace(QStringLiteral("Suz=") + fake.Host(), QStringLiteral("Suz=127.0.0.1:1")));
    PutLines(UnitLines(1));
    Press({mrYes});
    EXPECT_EQ(f->lbErr->text(), kNoStation);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList({QStringLiteral("ПРОБЛЕМА!!!\r\n") + kNoStation}));
    EXPECT_EQ(LinesLeft(), QStringList({Gtin(1)}));
    EXPECT_TRUE(f->tsSUZ->edZakaz->text().isEmpty());
}

// The readiness question names the expected time; "Yes" sets the reminder for the
// time left, and after a second when no time was announced.
TEST_F(OrderCreateTest, ReadinessReminder)
{
    Open();
    PutLines(UnitLines(1));
    Press({mrYes, mrYes});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).value(1),
              QStringLiteral("\r\nУСПЕШНО!!!\r\n\r\nЗаказ order-1 создан в системе\r\nПримерное время подготовки "
                             "заказа \r\n\r\nВы хотите получить сообщение о готовности?"));
    EXPECT_EQ(dialogs->Log().last().caption, QStringLiteral("Предупреждение о готовности заказа"));
    EXPECT_TRUE(f->tsSUZ->tmr2->isActive());
    EXPECT_EQ(f->tsSUZ->tmr2->interval(), 1000);
    f->tsSUZ->tmr2->stop();

    desk = std::make_unique<SuzCreateFake::OrderDesk>(fake, 120000);
    dialogs->Clear();
    PutLines(UnitLines(1));
    Press({mrYes, mrYes});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).value(1),
              QStringLiteral("\r\nУСПЕШНО!!!\r\n\r\nЗаказ order-1 создан в системе\r\nПримерное время подготовки "
                             "заказа 2 мин.\r\n\r\nВы хотите получить сообщение о готовности?"));
    EXPECT_EQ(f->tsSUZ->edZakaz->text(), QStringLiteral("order-1"));
    EXPECT_FALSE(f->tsSUZ->tmZakaz->isActive());
    EXPECT_TRUE(f->tsSUZ->tmr2->isActive());
    // Half a second has passed since the post: the pause after it.
    EXPECT_EQ(f->tsSUZ->tmr2->interval(), 119500);
    f->tsSUZ->tmr2->stop();

    // Answered "No", nothing is timed and the order is forgotten.
    dialogs->Clear();
    PutLines(UnitLines(1));
    Press({mrYes, mrNo});
    EXPECT_FALSE(f->tsSUZ->tmZakaz->isActive());
    EXPECT_FALSE(f->tsSUZ->tmr2->isActive());
    EXPECT_TRUE(f->tsSUZ->edZakaz->text().isEmpty());

    // Without questions nothing is asked or timed.
    dialogs->Clear();
    DialogsOff();
    PutLines(UnitLines(1));
    Press();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_FALSE(f->tsSUZ->tmZakaz->isActive());
    EXPECT_FALSE(f->tsSUZ->tmr2->isActive());
    EXPECT_TRUE(f->tsSUZ->edZakaz->text().isEmpty());
    EXPECT_EQ(f->lbErr->text(), kAllCreated);
}

TEST(OrderBody, TemplateIds)
{
    const struct {
        const char *group;
        bool shortCode;
        const char *id;
    } cases[] = {
        {"bio", true, "23"},      {"bio", false, "30"},  {"petfood", true, "41"},
        {"petfood", false, "26"}, {"meat", true, "32"},  {"meat", false, "74"},
        {"lp", true, "10"},       {"lp", false, "10"},   {"homeware", false, "78"},
        {"furslp", true, "85"},   {"shoes", false, "1"}, {"pharma", false, ""},
        {"", true, ""},           {"BIO", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(order::TemplateIdOf(QString::fromLatin1(c.group), c.shortCode), QString::fromLatin1(c.id))
            << c.group << " " << c.shortCode;
}

TEST(OrderBody, DurationText)
{
    const struct {
        const char *ms;
        QString text;
    } cases[] = {
        {"0", QStringLiteral("0 сек.")},
        {"999", QStringLiteral("0 сек.")},
        {"59999", QStringLiteral("59 сек.")},
        {"60000", QStringLiteral("60 сек.")},
        {"60001", QStringLiteral("1 мин.")},
        {"7199999", QStringLiteral("119 мин.")},
        {"", QString()},
        {"12.5", QString()},
        {"abc", QString()},
        {"1e5", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(order::DurationText(QString::fromLatin1(c.ms)), c.text) << c.ms;
}

TEST(OrderBody, BalanceOfTheLabel)
{
    EXPECT_EQ(order::BalanceKopecks(QStringLiteral("Баланс: 1234,56 руб.")), 123456);
    EXPECT_EQ(order::BalanceKopecks(QStringLiteral("Баланс: -5,00 руб.")), -500);
    EXPECT_EQ(order::BalanceKopecks(QStringLiteral("Баланс: 0,61 руб.")), 61);
    EXPECT_EQ(order::BalanceKopecks(QString()), 0);
    EXPECT_EQ(order::BalanceKopecks(QStringLiteral("Баланс: нет руб.")), 0);
}

// The cutting: sets first, ten products a body, no line twice, and the rest of a
// set whose set line went out earlier only when the run says it goes on.
TEST(OrderBody, Cutting)
{
    const auto line = [](int row, const QString &kind = order::kUnit, const QString &setId = QString()) {
        return order::Line{row, Gtin(row), QStringLiteral("Производство в РФ"), 1, kind, setId};
    };
    const auto rows = [](const QList<order::Body> &bodies) {
        QList<QList<int>> out;
        for (const order::Body &b : bodies)
            out << b.rows;
        return out;
    };
    order::BodyOptions options;
    options.productGroup = QStringLiteral("milk");
    options.method = QStringLiteral("Производство в РФ");

    QList<order::Line> lines;
    for (int row = 1; row <= 11; ++row)
        lines << line(row);
    EXPECT_EQ(rows(order::CutIntoBodies(lines, options)), QList<QList<int>>({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11}}));

    // Enclosures of a set whose set line is gone belong to no ordinary order.
    const QString s = QStringLiteral("Nabor51767225600");
    lines = {line(1), line(2, order::kUnit, s), line(3, order::kUnit, s)};
    EXPECT_EQ(rows(order::CutIntoBodies(lines, options)), QList<QList<int>>({{1}}));
    options.continuedSets = {s};
    QList<order::Body> bodies = order::CutIntoBodies(lines, options);
    EXPECT_EQ(rows(bodies), QList<QList<int>>({{2, 3}, {1}}));
    EXPECT_EQ(bodies[0].setId, s);
    EXPECT_EQ(ProductionOrderId(bodies[0].json), s);
    options.continuedSets.clear();

    // A set line without an id goes out once, alone.
    lines = {line(1), line(2, order::kSetWithEnclosures), line(3)};
    bodies = order::CutIntoBodies(lines, options);
    EXPECT_EQ(rows(bodies), QList<QList<int>>({{2}, {1, 3}}));
    EXPECT_EQ(ProductionOrderId(bodies[0].json), QString());
}
