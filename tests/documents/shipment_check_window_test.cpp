// The code check before a УПД to Wildberries as the user meets it on the page "Отгрузка": the
// requests the fake national system gets, the marks, the questions and the table left.
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/code_table_fill.h"
#include "documents/core/shipment_checks.h"
#include "documents/document_page_window.h"
#include "documents/shipment_page.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "widgets/string_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest/QTest>

using namespace documents;

namespace {

const QString kClothesGroup = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
const QString kBioGroup = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
const QString kMarketplaceInn = QStringLiteral("7721546864");
const QString kOtherInn = QStringLiteral("7701234567");

QString WindowCode(int n)
{
    // The prefix has 19 characters and the number 12, which makes 31, the shortest unit code the
    // check accepts. Adding n to 100000000000 keeps the width the same for small and large n, and
    // the LL suffix is there because the sum does not fit 32 bits.
    return QStringLiteral("0104600000000017215") + QString::number(100000000000LL + n);
}

// Drives the real page against a fake service. Open prepares the page and calls Fill, Known then
// tells the service about codes, and RunCheck comes last. A code not passed to Known is unknown to
// the service.
class ShipmentCheckWindowTest : public DocumentPageTest
{
protected:
    CisFake::CisService cis{fake};

    // The page by its tab, the marketplace typed as the receiver, then the codes.
    void Open(const QString &group, const QStringList &codes)
    {
        StartOnTab(group, QStringLiteral("Отгрузка"));
        // A failed ASSERT leaves only this helper, not the test that called it, so the first
        // failure reported is the one to read.
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), Markirovka->tsShipment);
        QLineEdit *receiver = Markirovka->tsShipment->INN_Resiv;
        // keyClicks adds to the text already in the field, so a receiver left there would end up
        // joined to the typed INN.
        receiver->clear();
        QTest::keyClicks(receiver, kMarketplaceInn);
        Fill(codes);
    }

    // The codes in the table and the grids as wide as the shipment makes them.
    void Fill(const QStringList &codes)
    {
        Markirovka->Codes().Clear();
        PutCodesIntoTable(codes);
        Markirovka->GoodToken();
        Markirovka->sgKod->SetColCount(kShipColumns);
        Markirovka->sgKodZ->SetColCount(kShipColumns);
        // Forgets the dialogs shown while the page was being set up, so a test sees just those of
        // its own check. Answers are therefore queued after this call.
        dialogs->Clear();
    }

    // The code in circulation with its owner.
    void Known(const QString &code, const QString &owner = kInn, const char *status = "INTRODUCED")
    {
        // The owner's name follows from the INN, so a test can predict it from the owner it
        // passes. A second call for the same code replaces the first.
        cis.SetInfo(code, CisFake::Info(code, QString::fromLatin1(status),
                                        {{"ownerInn", owner.toStdString()},
                                         {"ownerName", owner == kInn ? "ООО Ромашка" : "ООО Вектор"},
                                         {"productName", "Платье"}}));
    }

    // The marketplace way of the button runs the check before the УПД window; it is run here
    // as the button runs it (the button's own way is tested with the page).
    static bool RunCheck() { return Markirovka->tsShipment->CheckCodesForShipment(); }

    // Column first, then row, both counted from 0.
    static QString Cell(int col, int row) { return Markirovka->sgKod->Cells(col, row); }
};

TEST_F(ShipmentCheckWindowTest, EveryRowFaultyAndOkEmptiesTheTable)
{
    // Six rows, six faults: row 0 has a wrong status, row 1 repeats it, row 2 is unknown to the
    // service, row 3 belongs to another owner, row 4 is retired and row 5 is too short. This gives
    // the counts in the question: 1 repeat, 1 short, 3 by status and 1 by owner.
    const QStringList codes = {WindowCode(1), WindowCode(1), WindowCode(2),
                               WindowCode(3), WindowCode(4), QStringLiteral("0104600000000017")};
    Open(kClothesGroup, codes);
    Known(WindowCode(1), kInn, "APPLIED");
    Known(WindowCode(3), kOtherInn);
    Known(WindowCode(4), kInn, "RETIRED");
    // Queued beforehand, because the check asks its question and acts on the answer within the one
    // call.
    dialogs->QueueAnswer(mrOk);

    EXPECT_FALSE(RunCheck());

    // The repeat and the short code are never asked about.
    ASSERT_EQ(cis.Blocks().size(), 1);
    EXPECT_EQ(cis.Blocks()[0], QStringList({WindowCode(1), WindowCode(2), WindowCode(3), WindowCode(4)}));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{DeleteFaultyQuestion(QStringLiteral(
                  "Дубликаты 1 кодов;\r\nДлина кода меньше минимальной (31). Всего 1 шт.;\r\n"
                  "Не допустимый статус кода для отгрузки. Всего 3 шт.;\r\nВам не принадлежат 1 кодов\r\n"))});
    EXPECT_EQ(Last("message"), QStringLiteral("Не осталось ни одного кода для отгрузки"));
    // An emptied table keeps one blank row, so the row count is 1 and the blank code shows that
    // nothing is left.
    EXPECT_EQ(Markirovka->sgKod->RowCount(), 1);
    EXPECT_EQ(Cell(1, 0), QString());
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_FALSE(Markirovka->ProgressBar1->isVisible());
}

TEST_F(ShipmentCheckWindowTest, CancelKeepsTheMarksAndOkKeepsTheGoodCodesNumbered)
{
    // Row 2 repeats row 0 and row 3 gets another owner below, so exactly two of the five rows are
    // faulty.
    const QStringList codes = {WindowCode(1), WindowCode(2), WindowCode(1), WindowCode(3), WindowCode(4)};
    Open(kClothesGroup, codes);
    for (const QString &code : codes)
        Known(code);
    Known(WindowCode(3), kOtherInn);
    // Both answers start from the same table: Fill puts all five codes back and clears the marks
    // and the log of the previous pass.
    for (const int answer : {int(mrCancel), int(mrOk)}) {
        SCOPED_TRACE(answer);
        Fill(codes);
        dialogs->QueueAnswer(answer);

        const bool ok = RunCheck();

        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).size(), 1);
        StringGrid *titles = Markirovka->sgKodZ;
        EXPECT_EQ(titles->Cells(3, 0), QStringLiteral("Статус"));
        EXPECT_EQ(titles->Cells(4, 0), QStringLiteral("Описание ошибки"));
        EXPECT_EQ(titles->Cells(11, 0), QStringLiteral("ИНН Владельца"));
        EXPECT_EQ(titles->Cells(12, 0), QStringLiteral("Владелец"));
        EXPECT_EQ(titles->Cells(13, 0), QStringLiteral("Наименование в ЧЗ"));
        if (answer == mrCancel) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(Markirovka->sgKod->RowCount(), 5);
            // 1 marks the repeat and 5 the foreign owner. Cancel makes the check fail but deletes
            // nothing, so the user can look through the marked rows.
            EXPECT_EQ(Markirovka->sgKod->Cols(kShipFaultColumn),
                      QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5"),
                                   QStringLiteral("0")}));
            // Messages number rows from 1 while Cell counts from 0: "строки 1" is row 0 here.
            EXPECT_EQ(Cell(4, 2), QStringLiteral("Повторяющийся код из строки 1"));
            EXPECT_EQ(Cell(4, 3), QStringLiteral("Собственник кода ООО Вектор"));
            // A good row gets the service's data as well, not just the faulty ones.
            EXPECT_EQ(Cell(3, 4), QStringLiteral("В ОБОРОТЕ"));
            EXPECT_EQ(Cell(11, 4), kInn);
            EXPECT_EQ(Cell(13, 4), QStringLiteral("Платье"));
        } else {
            EXPECT_TRUE(ok);
            // The rows marked 1 and 5 are gone, the other codes keep their order, and their
            // numbers run from 1 again without gaps.
            EXPECT_EQ(Markirovka->sgKod->Cols(1), QStringList({WindowCode(1), WindowCode(2), WindowCode(4)}));
            EXPECT_EQ(Markirovka->sgKod->Cols(0),
                      QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
            EXPECT_EQ(Markirovka->lbItog->text(), QStringLiteral("3"));
        }
    }
}

TEST_F(ShipmentCheckWindowTest, FailingSecondRequestKeepsTheFirstBatchsMarks)
{
    QStringList codes;
    // 1500 codes need two requests, one of 1000 and one of 500, so the second can fail after the
    // first has been answered.
    for (int i = 0; i < 1500; ++i)
        codes << WindowCode(i);
    Open(kClothesGroup, codes);
    for (const QString &code : codes)
        Known(code);
    // Requests are counted from 0, so this is the reply to the second one.
    cis.ReplyAt(1, JsonReplyFake::Json(500, QByteArrayLiteral("{\"error_message\":\"Internal\"}")));

    EXPECT_FALSE(RunCheck());

    ASSERT_EQ(cis.Blocks().size(), 2);
    EXPECT_EQ(cis.Blocks()[0].size(), 1000);
    EXPECT_EQ(cis.Blocks()[1].size(), 500);
    // The 500 in the text is the HTTP status, not the size of the second batch. No question about
    // deleting follows, since half the table was never answered.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral(
                  "ОШИБКА (500) при получении информации о кодах\r\nПопробуйте сформировать УПД позже")});
    ASSERT_EQ(Markirovka->sgKod->RowCount(), 1500);
    // The first and last rows of the batch that was answered.
    for (const int row : {0, 999}) {
        EXPECT_EQ(Cell(3, row), QStringLiteral("В ОБОРОТЕ")) << row;
        EXPECT_EQ(Cell(11, row), kInn) << row;
    }
    EXPECT_EQ(Cell(3, 1000), QString());
    // Still the local mark. Had the status step run, this row without a status would carry 4.
    EXPECT_EQ(Cell(kShipFaultColumn, 1499), QStringLiteral("0"));
    EXPECT_FALSE(Markirovka->ProgressBar1->isVisible());
}

TEST_F(ShipmentCheckWindowTest, BiologicallyActiveAdditivesShipCodesOfAnotherOwner)
{
    Open(kBioGroup, {WindowCode(1), WindowCode(2)});
    Known(WindowCode(1));
    Known(WindowCode(2), kOtherInn);

    EXPECT_TRUE(RunCheck());

    // Another owner is no fault for this group, so nothing is asked, yet the owner's name is still
    // written into the row.
    EXPECT_EQ(dialogs->Log().size(), 0);
    EXPECT_EQ(Markirovka->sgKod->Cols(kShipFaultColumn), QStringList({QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(Cell(12, 1), QStringLiteral("ООО Вектор"));
}

TEST_F(ShipmentCheckWindowTest, RefusedWithoutTokenOrReadableReply)
{
    // The repeat gives the local pass something to mark before the missing token stops the check.
    Open(kClothesGroup, {WindowCode(1), WindowCode(1)});
    Known(WindowCode(1));
    // Has to come after Open, because Fill sets up the token again.
    Markirovka->ResetToken();
    EXPECT_FALSE(RunCheck());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral("Для отгрузки по ЭДО необходимо настроить прямой обмен с ГИС МТ")});
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_EQ(Cell(kShipFaultColumn, 1), QStringLiteral("1")); // the local marks are made first

    // A text that is no JSON, an empty array, and an object where an array is expected all end in
    // the same two messages.
    for (const FakeService::Reply &reply : {CisFake::NotJson(), JsonReplyFake::Json(200, QByteArrayLiteral("[]")),
                                            JsonReplyFake::Json(200, QByteArrayLiteral("{\"results\":[1]}"))}) {
        HoldToken();
        Markirovka->GoodToken();
        dialogs->Clear();
        // The number of requests seen so far is the index of the next one, so the reply meets the
        // request of this pass: 0, then 1, then 2.
        cis.ReplyAt(int(cis.Blocks().size()), reply);
        EXPECT_FALSE(RunCheck());
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
                  QStringList({QStringLiteral("ОШИБКА!\r\nНе удалось получить информацию по кодам\r\nПопробуйте "
                                              "проверить позже"),
                               QStringLiteral("Не удалось получить данные из ГИС МТ")}));
        // The repeat stays too: without a readable reply no deletion is offered, even for faults
        // found locally.
        EXPECT_EQ(Markirovka->sgKod->RowCount(), 2);
    }
}

} // namespace
