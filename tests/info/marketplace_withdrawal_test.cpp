// The withdrawal of a checked marketplace table as a user drives it: "Вывод" on the withdrawal
// page, one signed LK_RECEIPT per cash receipt at the fake national system, the results read
// after waits through the clock, and the protocol beside the program.
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "documents/document_page_window.h"
#include "documents/withdrawal_page.h"
#include "fake/receipt_fake.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <vector>

using namespace TrueApiDocsFake;

namespace {

// The first question of a run. Texts() lists the dialogs in the order they appeared, so this text
// leads each expected list.
const QString kAsk = QStringLiteral(
    "         Вы уверены, что хотите вывести коды из оборота?\r\nВся работа в программе будет заблокирована, до "
    "окончания вывода");
const QString kAskResults = QStringLiteral("Отправка документов завершена\r\nВы хотите узнать результат их обработки?");
const QString kAskSave = QStringLiteral("Отправка документов завершена\r\nВы хотите сохранить протокол?");
// Shown when a document can't be sent. The same text is also written to column 14 of the receipt
// being sent, so it serves both the dialog and the table checks.
const QString kNoServerMessage = QStringLiteral("Сервер честного знака не доступен или отсутствует интернет");
const QString kNoServerForResults =
    QStringLiteral("Сервер честного знака не доступен. Смотрите результат в журнале документов");
// The name carries the marketplace and the day of the pinned clock. A second protocol of the same
// day gets "(1)" before the extension.
const QString kProtocolFile = QStringLiteral("Protokol_WB_15.03.2026.txt");

// A sold code of the table as the check leaves it.
struct Sold {
    QString code;
    QString receipt;
    // Given either as 2026-03-14 or as 14.03.2026. The sent body carries the first form and the
    // "created" message the second, whichever one the table holds.
    QString date;
    // Text with a decimal comma, perhaps a space between thousands and one or two decimals, so
    // that the tests cover its conversion to hundredths.
    QString price;
    // Goes into the query of the create request, not into the body, so rows of one receipt with
    // different groups can't share a document.
    QString group = QStringLiteral("lp");
    QString reg = QStringLiteral("0000000012345678");
};

// Pads the number to ten digits, so Code(1) ends in 0000000001 and codes of different rows differ
// only in their tail.
QString Code(int i)
{
    return QStringLiteral("0104601234567893215N%1").arg(i, 10, 10, QLatin1Char('0'));
}

QString WithdrawalCreated(const char *id, const char *date)
{
    return QStringLiteral("Документ вывода из оборота № %1 от %2 успешно создан в системе")
        .arg(QString::fromLatin1(id), QString::fromLatin1(date));
}

// Fixture for a run on the withdrawal page. A test first tells the fake how to answer, fills the
// table with PutChecked, then calls ClickVivod. The run is over when the click returns, so the
// table, dialogs, requests and clock can be checked straight after it.
class MarketplaceWithdrawalTest : public DocumentPageTest
{
protected:
    WithdrawalPage *page = nullptr;

    void SetUp() override
    {
        DocumentPageTest::SetUp();
        StartOnTab(QString(), QStringLiteral("Вывод из оборота"));
        page = Markirovka->tsReceipt;
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
        // The journal showed receipts last: documents are read as documents all the same.
        ZakazGridMode = QStringLiteral("VOUCHER");
        // Comes after the start, so that requests and dialogs from opening the program don't count
        // in the lists the tests compare whole.
        fake.Clear();
        dialogs->Clear();
    }

    // Both modes are globals that outlive the fixture. Without the reset the next test would begin
    // with this one's marketplace and journal mode.
    void TearDown() override
    {
        DocumentPageTest::TearDown();
        ZakazGridMode.clear();
        TableMode = QStringLiteral("CZ");
    }

    // The table as the check leaves it: 14 columns, "Вывод" enabled.
    void PutChecked(const std::vector<Sold> &rows, const QString &mode = QStringLiteral("WB"))
    {
        StringGrid *grid = Markirovka->sgKod;
        TableMode = mode;
        grid->BeginUpdate();
        grid->SetColCount(14);
        grid->SetRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const Sold &s = rows[size_t(r)];
            // Receipt, date, registration number and price sit in columns 5 to 8, the INN in 10
            // and the product group in 12. Column 13 is the last one here; the run itself appends
            // 14 and 15 for its results.
            grid->SetRows(r, {QString::number(r + 1), s.code, QString(), QStringLiteral("В ОБОРОТЕ"), QString(),
                              s.receipt, s.date, s.reg, s.price, QStringLiteral("Вывод из оборота"), kInn,
                              QStringLiteral("Платье"), s.group, QString()});
        }
        grid->EndUpdate();
        // The header grid is cut to the same width as the table, so the headers of the two result
        // columns are left for the run to add.
        Markirovka->sgKodZ->SetColCount(14);
        Markirovka->EnableButton();
        // Set after EnableButton(), so that this line has the last word on the button's state.
        page->sbVivodWB->setEnabled(true);
        ASSERT_TRUE(page->sbVivodWB->isVisible());
    }

    void ClickVivod()
    {
        // A disabled button ignores the click, and tests that expect nothing to happen could then
        // pass for the wrong reason. A failed ASSERT leaves only this helper; the test goes on,
        // but is already marked as failed.
        ASSERT_TRUE(page->sbVivodWB->isEnabled());
        QTest::mouseClick(page->sbVivodWB, Qt::LeftButton);
    }

    static QString Cell(int col, int row) { return Markirovka->sgKod->Cells(col, row); }
    static QStringList Column(int col)
    {
        QStringList cells;
        for (int r = 0; r < Markirovka->sgKod->RowCount(); ++r)
            cells << Cell(col, r);
        return cells;
    }
    // The text box separates lines with a bare line feed, while the saved file uses CR LF, so the
    // two are compared separately.
    QStringList Protocol() const { return page->mmWB->toPlainText().split(QLatin1Char('\n')); }

    // The ordered type keeps the keys as they were sent. A body that isn't valid JSON throws and
    // so fails the test.
    static nlohmann::ordered_json Body(const SentDocument &sent)
    {
        return nlohmann::ordered_json::parse(sent.document.toStdString());
    }
    // Every document the fake received, its signature checked; their receipt numbers.
    QStringList SentReceipts() const
    {
        QStringList numbers;
        for (const SentDocument &sent : SentDocuments(fake)) {
            EXPECT_EQ(sent.type, QStringLiteral("LK_RECEIPT"));
            EXPECT_TRUE(sent.signature.ok);
            EXPECT_TRUE(sent.signature.detached);
            // A body without a number adds an empty string instead of throwing, so the comparison
            // of the lists shows which document lacks it.
            numbers << QString::fromStdString(Body(sent).value("document_number", std::string()));
        }
        return numbers;
    }
    // One entry per create request in the order received, in the form "pg=lp".
    QStringList ProductGroupsSent() const
    {
        QStringList groups;
        for (const FakeService::Request &post : fake.Received(QStringLiteral("POST"), kCreatePath))
            groups << post.query;
        return groups;
    }
    QStringList ResultsRead() const
    {
        QStringList paths;
        // Takes every GET, whatever its path, so an empty list proves that nothing at all was
        // read, not just no results.
        for (const FakeService::Request &get : fake.Received())
            if (get.method == QStringLiteral("GET"))
                paths << get.path;
        return paths;
    }
    static bool ProtocolSaved(const QString &name = kProtocolFile) { return QFile::exists(ProgramFile(name)); }
};

// The full run with no answers queued: the dialogs' default answer agrees to each question, so
// sending, reading the results and saving all take place.
TEST_F(MarketplaceWithdrawalTest, OneSignedDocumentPerReceiptTheirResultsAndTheProtocol)
{
    // The empty list means that every receipt is accepted. Documents are numbered as they arrive,
    // so receipt 15 becomes doc-1 and receipt 16 doc-2.
    ReceiptFake::ServeReceipts(fake, {});
    ReceiptFake::AnswerResult(fake, QStringLiteral("doc-1"), DocInfo(QStringLiteral("CHECKED_OK"), {}, true));
    ReceiptFake::AnswerResult(fake, QStringLiteral("doc-2"),
                              DocInfo(QStringLiteral("CHECKED_NOT_OK"), {QStringLiteral("Код не найден")}));
    // Receipt 15 has three rows, the second out of order behind receipt 16.
    PutChecked({{Code(1), "15", "2026-03-14", "1 499,99"},
                {Code(2), "15", "2026-03-14", "0,00"},
                {Code(4), "16", "13.03.2026", "12,5"},
                {Code(3), "15", "2026-03-14", "100,00"}});
    page->acbFiasReceipt->setEditText(QStringLiteral("0c5b2444-70a0-4932-980c-b4dc0d3f02b5"));
    page->acbKppReceipt->setEditText(QStringLiteral("770701001"));
    ClickVivod();

    EXPECT_EQ(dialogs->Texts(), QStringList({kAsk, kAskResults, kAskSave}));
    EXPECT_EQ(SentReceipts(), QStringList({"15", "16"}));
    EXPECT_EQ(ProductGroupsSent(), QStringList({"pg=lp", "pg=lp"}));
    const QList<SentDocument> sent = SentDocuments(fake);
    ASSERT_EQ(sent.size(), 2);
    // Compared as raw text, which fixes the key order and the prices being strings. "1 499,99"
    // loses its space and comma and becomes 149999, while "0,00" becomes 000, not 0. The code of
    // the fourth row joins its receipt as the third product.
    EXPECT_EQ(sent[0].document.toStdString(),
              std::string(R"({"action":"DISTANCE","action_date":"2026-03-14","document_date":"2026-03-14",)"
                          R"("document_number":"15","document_type":"RECEIPT","inn":"7707083893",)"
                          R"("fias_id":"0c5b2444-70a0-4932-980c-b4dc0d3f02b5","kpp":"770701001","products":[)"
                          R"({"cis":"0104601234567893215N0000000001","product_cost":"149999"},)"
                          R"({"cis":"0104601234567893215N0000000002","product_cost":"000"},)"
                          R"({"cis":"0104601234567893215N0000000003","product_cost":"10000"}]})"));
    EXPECT_EQ(Body(sent[1])["action_date"], "2026-03-13");
    // A single decimal is filled up to two before the comma goes: "12,5" is sent as 1250, not 125.
    EXPECT_EQ(Body(sent[1])["products"],
              nlohmann::ordered_json::parse(R"([{"cis":"0104601234567893215N0000000004","product_cost":"1250"}])"));

    EXPECT_EQ(Markirovka->sgKod->ColCount(), 16);
    EXPECT_EQ(Markirovka->sgKodZ->Cells(14, 0), QStringLiteral("Результат создания"));
    EXPECT_EQ(Markirovka->sgKodZ->Cells(15, 0), QStringLiteral("Результат обработки"));
    // The message stands on the first row of a receipt and "+" on its other rows. The last "+"
    // belongs to receipt 15, although it stands below the row of doc-2.
    EXPECT_EQ(Column(14), QStringList({WithdrawalCreated("doc-1", "14.03.2026"), "+",
                                       WithdrawalCreated("doc-2", "13.03.2026"), "+"}));
    // Only the first row of each receipt gets a result; the "+" rows stay empty. The error text
    // follows the colon without a space.
    EXPECT_EQ(Column(15), QStringList({QStringLiteral("Документ успешно обработан"), QString(),
                                       QStringLiteral("Документ обработан с ошибками:Код не найден"), QString()}));
    // Each result is read once, as a document, after its own 8-second wait.
    EXPECT_EQ(ResultsRead(), QStringList({ReceiptFake::ResultPath(QStringLiteral("doc-1")),
                                          ReceiptFake::ResultPath(QStringLiteral("doc-2"))}));
    // The results are read as documents, yet the journal's own mode has to be unchanged after the
    // run.
    EXPECT_EQ(ZakazGridMode, QStringLiteral("VOUCHER"));
    // Two documents at 8000 ms each make 16000 ms. The waits move the pinned clock, so the test
    // doesn't really sleep.
    EXPECT_EQ(Now(), PinnedNow().addMSecs(16000));

    const QStringList lines = {
        QStringLiteral("     ПРОТОКОЛ ВЫВОДА ИЗ ОБОРОТА ПО ОТЧЕТУ WILDBERRIES "),
        QString(),
        QStringLiteral("Выводим из оборота код 0104601234567893215N0000000001 ..."),
        QStringLiteral("   +дополнительный код 0104601234567893215N0000000002"),
        QStringLiteral("   +дополнительный код 0104601234567893215N0000000003"),
        WithdrawalCreated("doc-1", "14.03.2026"),
        QStringLiteral("Выводим из оборота код 0104601234567893215N0000000004 ..."),
        WithdrawalCreated("doc-2", "13.03.2026"),
        QString(),
        QStringLiteral("ПРОВЕРКА РЕЗУЛЬТАТОВ ОБРАБОТКИ ДОКУМЕНТОВ"),
        QString(),
        QStringLiteral("Проверяем результат обработки документа doc-1"),
        QStringLiteral("Документ успешно обработан"),
        QString(),
        QStringLiteral("Проверяем результат обработки документа doc-2"),
        QStringLiteral("Документ обработан с ошибками:Код не найден"),
        QString(),
    };
    const QString path = ProgramFile(kProtocolFile);
    // The line about the saved file appears only on the page. It is added once the file is
    // written, so the file check below expects the lines without it.
    EXPECT_EQ(Protocol(), lines
                              + QStringList{QStringLiteral("Протокол отправки успешно сохранен в файл ")
                                            + QDir::toNativeSeparators(path)});
    // The file is in CP1251 and its last line is terminated too. As the list ends with an empty
    // line, the file ends with two CR LF pairs.
    EXPECT_EQ(ReadProgramFile(kProtocolFile), ToCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // A run that got through all receipts disables the button; one cut short while sending leaves
    // it enabled so that the user can go on.
    EXPECT_FALSE(page->sbVivodWB->isEnabled());
    EXPECT_FALSE(Markirovka->ProgressBar1->isVisible());
    EXPECT_EQ(TableMode, QStringLiteral("WB"));
}

TEST_F(MarketplaceWithdrawalTest, ProductGroupsPartReceiptsAndADayKeepsEveryProtocol)
{
    ReceiptFake::ServeReceipts(fake, {});
    // Two rows differ only in the product group; a person's INN sends no KPP; no place, no FIAS.
    Markirovka->INN_CZ->setText(QStringLiteral("770708389312"));
    // Spaces alone count as no place: the key has to be absent from the body, not sent blank.
    page->acbFiasReceipt->setEditText(QStringLiteral("  "));
    page->acbKppReceipt->setEditText(QStringLiteral("770701001"));
    PutChecked({{Code(1), "15", "14.03.2026", "10,00", "lp"}, {Code(2), "15", "14.03.2026", "10,00", "shoes"}});
    // Answers are used in the order queued: this one agrees to the withdrawal, the next declines
    // reading the results.
    dialogs->QueueAnswer(mrOk);
    dialogs->QueueAnswer(mrCancel); // no results: the protocol is saved without a question
    ClickVivod();

    EXPECT_EQ(dialogs->Texts(), QStringList({kAsk, kAskResults}));
    // Both rows belong to receipt 15, but the group is a parameter of the whole request, so the
    // receipt is sent as two documents.
    EXPECT_EQ(ProductGroupsSent(), QStringList({"pg=lp", "pg=shoes"}));
    for (const SentDocument &sent : SentDocuments(fake)) {
        EXPECT_FALSE(Body(sent).contains("kpp"));
        EXPECT_FALSE(Body(sent).contains("fias_id"));
        EXPECT_EQ(Body(sent)["inn"], "770708389312");
    }
    EXPECT_TRUE(ResultsRead().isEmpty());
    // The wait belongs to reading a result. With none read, the clock stands still.
    EXPECT_EQ(Now(), PinnedNow());
    EXPECT_TRUE(ProtocolSaved());

    // The same table again the same day: nothing is withdrawn twice, the first protocol stays.
    const QByteArray first = ReadProgramFile(kProtocolFile);
    // The first run disabled the button, so it is enabled by hand. The table keeps its messages in
    // column 14, which mark both rows as already withdrawn.
    page->sbVivodWB->setEnabled(true);
    dialogs->Clear();
    dialogs->QueueAnswer(mrOk);
    dialogs->QueueAnswer(mrCancel);
    ClickVivod();
    // The fake isn't cleared between the runs, so the count covers both: still two means that the
    // second run sent nothing.
    EXPECT_EQ(SentDocuments(fake).size(), 2);
    EXPECT_EQ(ReadProgramFile(kProtocolFile), first);
    EXPECT_TRUE(ProtocolSaved(QStringLiteral("Protokol_WB_15.03.2026(1).txt")));
}

TEST_F(MarketplaceWithdrawalTest, ARefusedReceiptIsNotReadAndTheRunGoesOn)
{
    // Refuses the first receipt only. It still uses up a number, which is why the accepted receipt
    // 16 is doc-2.
    ReceiptFake::ServeReceipts(fake, {{1}});
    // A result that isn't found yet is no error: the row is told that the document is still being
    // processed.
    ReceiptFake::AnswerResult(fake, QStringLiteral("doc-2"), ReceiptFake::NotFound());
    PutChecked({{Code(1), "15", "14.03.2026", "0,00"}, {Code(2), "16", "14.03.2026", "0,00"}}, QStringLiteral("OZ"));
    ClickVivod();

    EXPECT_EQ(Column(14),
              QStringList({QStringLiteral("Ошибка создания документа ВЫВОД ИЗ ОБОРОТА  ") + ReceiptFake::kRefusal,
                           WithdrawalCreated("doc-2", "14.03.2026")}));
    EXPECT_EQ(ResultsRead(), QStringList({ReceiptFake::ResultPath(QStringLiteral("doc-2"))}));
    // Only the created document is waited for, so the clock moves by one wait of 8 seconds, not
    // two.
    EXPECT_EQ(Now(), PinnedNow().addMSecs(8000));
    EXPECT_EQ(Column(15), QStringList({QString(), QStringLiteral("Документ в обработке в ГИС МТ. Смотрите результат в "
                                                                 "журнале документов")}));
    // The mode "OZ" turns into OZON both in the heading and in the file name.
    EXPECT_EQ(Protocol().value(0), QStringLiteral("     ПРОТОКОЛ ВЫВОДА ИЗ ОБОРОТА ПО ОТЧЕТУ OZON "));
    EXPECT_TRUE(ProtocolSaved(QStringLiteral("Protokol_OZON_15.03.2026.txt")));
}

TEST_F(MarketplaceWithdrawalTest, NoConnectionWhileReadingResultsAsksNothingMoreAndSavesNothing)
{
    // Both documents are created, then the connection is lost.
    ReceiptFake::ServeReceipts(fake, {{}, 2});
    PutChecked({{Code(1), "15", "14.03.2026", "1,00"}, {Code(2), "16", "14.03.2026", "1,00"}});
    ClickVivod();

    // One message, although two results were due: the first failure ends the reading, and the
    // question about saving is left out.
    EXPECT_EQ(dialogs->Texts(), QStringList({kAsk, kAskResults, kNoServerForResults}));
    EXPECT_EQ(SentReceipts(), QStringList({"15", "16"}));
    EXPECT_EQ(Column(15), QStringList({QString(), QString()}));
    EXPECT_FALSE(ProtocolSaved());
    EXPECT_FALSE(Markirovka->ProgressBar1->isVisible());
}

TEST_F(MarketplaceWithdrawalTest, TheRunAfterALostConnectionSendsOnlyTheReceiptsLeft)
{
    // Only receipt 15 gets through; the connection drops while 16 is being sent.
    ReceiptFake::ServeReceipts(fake, {{}, 1});
    PutChecked({{Code(1), "15", "14.03.2026", "1,00"},
                {Code(2), "15", "14.03.2026", "1,00"},
                {Code(3), "16", "14.03.2026", "1,00"},
                {Code(4), "16", "14.03.2026", "1,00"},
                {Code(5), "17", "14.03.2026", "1,00"}});
    ClickVivod();

    // The run stops at receipt 16: "Вывод" stays, no results, no protocol.
    EXPECT_EQ(dialogs->Texts(), QStringList({kAsk, kNoServerMessage}));
    // Receipt 16 holds the failure on its first row and "+" on its second, as a created one would.
    // Receipt 17 was never tried, so its cell is empty.
    EXPECT_EQ(Column(14),
              QStringList({WithdrawalCreated("doc-1", "14.03.2026"), "+", kNoServerMessage, "+", QString()}));
    EXPECT_TRUE(page->sbVivodWB->isEnabled());
    EXPECT_FALSE(ProtocolSaved());
    EXPECT_FALSE(Markirovka->ProgressBar1->isVisible());

    ReceiptFake::Reconnect(fake);
    ReceiptFake::AnswerResult(fake, QStringLiteral("doc-1"), DocInfo(QStringLiteral("CHECKED_OK"), {}));
    ReceiptFake::AnswerResult(fake, QStringLiteral("doc-2"), DocInfo(QStringLiteral("CHECKED_OK"), {}));
    ReceiptFake::AnswerResult(fake, QStringLiteral("doc-3"), DocInfo(QStringLiteral("CHECKED_OK"), {}));
    // Only the dialogs are cleared, so the texts below are those of the second run, while the
    // requests add up over both.
    dialogs->Clear();
    ClickVivod();

    // Receipt 15 isn't sent again because its row says it was created. Receipt 16 appears once, as
    // its first attempt never reached the fake.
    EXPECT_EQ(SentReceipts(), QStringList({"15", "16", "17"}));
    const QList<SentDocument> sent = SentDocuments(fake);
    ASSERT_EQ(sent.size(), 3);
    // The "+" left by the failed attempt doesn't count as sent: receipt 16 goes out whole, with
    // both of its codes.
    EXPECT_EQ(Body(sent[1])["products"].size(), 2u);
    EXPECT_EQ(Column(14),
              QStringList({WithdrawalCreated("doc-1", "14.03.2026"), "+", WithdrawalCreated("doc-2", "14.03.2026"), "+",
                           WithdrawalCreated("doc-3", "14.03.2026")}));
    // The results of the first run's document are read as well.
    EXPECT_EQ(ResultsRead().size(), 3);
    // Three first rows out of five carry a result; the two "+" rows have none.
    EXPECT_EQ(Column(15).count(QStringLiteral("Документ успешно обработан")), 3);
    EXPECT_EQ(dialogs->Texts(), QStringList({kAsk, kAskResults, kAskSave}));
    EXPECT_TRUE(ProtocolSaved());
}

} // namespace
