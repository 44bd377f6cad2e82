// The follow-up of a sent report: the poll timer, the receipt written into the code
// table, the statuses read again, the report list and its buttons, and a report sent
// from the page as the user does it, through to its receipt.
#include "documents/introduction_page.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "orders/core/report_body.h"
#include "orders/order_station_page.h"
#include "orders/utilisation_page.h"
#include "platform/cp1251.h"
#include "platform/gui/tray_balloon.h"
#include "report_test.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using JsonReplyFake::Json;
using SuzReportsFake::ReportId;

namespace {

// The closing messages of a follow-up, chosen by the final status: this one for SUCCESS and
// PROCESSED, kFailed for REJECTED and FAILED, kPartly for PARTIALLY.
const QString kDone = QStringLiteral("ВНИМАНИЕ!\r\nКвитанция отчета о нанесении успешно получена\r\n\r\nНе забудьте "
                                     "ввести коды в оборот");
const QString kFailed = QStringLiteral("ОШИБКА!\r\nОбработка отчета прервана\r\n\r\nПодробности смотрите в таблице");
const QString kPartly = QStringLiteral("ВНИМАНИЕ!\r\nОтчет обработан частично\r\n\r\nПодробности смотрите в таблице");
const QString kCaption = QStringLiteral("Подтверждение получения квитанции");
// The texts of the receipt document reach the table unchanged, so the tests can compare the cells
// with the same constants they put into the document.
const QString kUtilised = QStringLiteral("Код был нанесен ранее");
const QString kOk = QStringLiteral("Обработка кода завершена успешно");

} // namespace

// Plays the follow-up step by step: the station is given its answers, the page is put into the
// waiting state, and each Tick() stands for one poll.
class ReportFollowTest : public ReportTest
{
protected:
    void SetUp() override
    {
        // The base sets up the page and the fakes, so it has to run first.
        ReportTest::SetUp();
        // Drops the remembered balloon, so that LastTrayBalloon() cannot return one left by an
        // earlier test.
        ForgetTrayBalloon();
    }

    // The follow-up as the page starts it after sending.
    void StartFollowing(const QString &reportId)
    {
        // The poll reads the report from the chosen item of the list, so the choice must be made
        // before the timer starts.
        ChooseReport(reportId);
        // The first poll comes a second after sending; the handler then stretches the interval to
        // 60000 ms.
        m->tsUtilisation->tmOtchet->setInterval(1000);
        m->tsUtilisation->tmOtchet->start();
        // The page locks these controls while it waits. Setting the same state here lets the tests
        // prove that the end of the follow-up unlocks them.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m->tsUtilisation->cbRep, m->tsUtilisation->sbOtchet, m->tsUtilisation->cbCheckUtil,
                 m->tsUtilisation->sbStatusReport, m->tsUtilisation->sbKvitance})
            w->setEnabled(false);
    }
    // The receipt of the report names document d-1, whose list is `codes`.
    void ReceiptOf(const QString &reportId, const QList<QPair<QString, QString>> &codes)
    {
        // The receipt only leads to the document: its id d-1 is needed to ask for the list of
        // codes, so both replies have to be set for the same report.
        station->SetReceipt(reportId, SuzReportsFake::Receipt({{0, QString(), QStringLiteral("d-1")}}));
        station->SetDocument(reportId, QStringLiteral("d-1"), SuzReportsFake::Document(codes));
    }
    bool ControlsEnabled() const
    {
        // These three are enough to see whether the page is locked; sbOtchet is checked separately
        // where it matters.
        for (QWidget *w : std::initializer_list<QWidget *>{m->tsUtilisation->cbRep, m->tsUtilisation->sbStatusReport,
                                                           m->tsUtilisation->sbKvitance})
            if (!w->isEnabled())
                return false;
        return true;
    }
};

// In progress and "CHECK" keep the poll going every minute; a final status fetches the
// receipt into the table, reads the statuses again and ends the follow-up.
TEST_F(ReportFollowTest, PollsUntilProcessedThenWritesTheReceiptIntoTheTable)
{
    // The fourth row repeats the code of the second, to show what happens to duplicates in the
    // table.
    OpenCodes(Lines(3) << Code(1) + Tail());
    const QString id = ReportId(1);
    // One status for each of the three polls below.
    station->SetStatuses(id, {QStringLiteral("IN_PROGRESS"), QStringLiteral("CHECK"), QStringLiteral("SUCCESS")});
    // The document also names a code that is not in the table; it must be passed over without
    // adding a row.
    ReceiptOf(id, {{Code(0), kOk}, {Code(1), kUtilised}, {QStringLiteral("unknown"), QStringLiteral("x")}});
    StartFollowing(id);

    Tick();
    EXPECT_TRUE(m->tsUtilisation->tmOtchet->isActive());
    // Changed by the poll itself from the 1000 ms set at the start.
    EXPECT_EQ(m->tsUtilisation->tmOtchet->interval(), 60000);
    EXPECT_EQ(m->tsUtilisation->edStatUtil->text(), QStringLiteral("IN_PROGRESS"));
    const TrayBalloon balloon = LastTrayBalloon();
    EXPECT_EQ(balloon.title, QStringLiteral("Korvana сообщение!"));
    // The text begins with a Latin C.
    EXPECT_EQ(balloon.text, QStringLiteral("Cтатус отчета о нанесении ") + id + QStringLiteral(": Отчет в обработке"));
    EXPECT_EQ(balloon.msecs, 10000);
    // The receipt is not requested while the report is still being processed.
    EXPECT_TRUE(station->ReceiptsAsked().isEmpty());

    Tick();
    EXPECT_TRUE(m->tsUtilisation->tmOtchet->isActive());
    EXPECT_EQ(m->tsUtilisation->edStatUtil->text(), QStringLiteral("CHECK"));
    // Still locked: unlocking between polls would let the user choose another report while this
    // one is being followed.
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_TRUE(dialogs->Log().isEmpty());

    // SUCCESS ends the wait. Within this one poll the receipt, its document and the statuses of
    // the codes are fetched, and the timer is stopped.
    Tick();
    EXPECT_FALSE(m->tsUtilisation->tmOtchet->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_TRUE(m->tsUtilisation->sbOtchet->isEnabled());
    EXPECT_EQ(station->ReceiptsAsked(), QStringList{id});
    EXPECT_EQ(station->DocumentsAsked(), QStringList{id + QStringLiteral("/d-1")});
    // A code listed twice in the table gets its result in the first row only.
    EXPECT_EQ(Column(4), (QStringList{kOk, kUtilised, QString(), QString()}));
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), QStringLiteral("Статус обработки"));
    // The four rows fit into one request of up to 1000 codes, so the statuses are read in a single
    // block.
    EXPECT_EQ(cis->ShortBlocks().size(), 1);
    EXPECT_FALSE(m->ProgressBar1->isVisible());
    // The closing box is the only dialog of the whole follow-up; the polls before it speak through
    // the balloon and the status fields.
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("box"));
    EXPECT_EQ(dialogs->Log()[0].text, kDone);
    EXPECT_EQ(dialogs->Log()[0].caption, kCaption);
    // After a success the page with the next step, putting the codes into circulation, is opened,
    // as the message advises.
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsIntroduse);
}

// All of these statuses end the poll and write the receipt into the table, even the failures,
// because the details per code are what the message refers to. Only a full success moves on to the
// next page.
TEST_F(ReportFollowTest, FinalStatusesEndWithTheirOwnMessage)
{
    const struct {
        const char *status;
        QString message;
        bool toIntroduce;
    } cases[] = {
        {"PARTIALLY", kPartly, false},
        {"REJECTED", kFailed, false},
        {"FAILED", kFailed, false},
        {"PROCESSED", kDone, true},
    };
    OpenCodes(Lines(2));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Put back for each row, otherwise a page change made by an earlier row could be mistaken
        // for one made by the current row.
        m->PageControl1->setCurrentWidget(m->tsUtilisation);
        dialogs->Clear();
        const QString id = ReportId(2);
        // The same report id is used in every row; setting its statuses again replaces the earlier
        // answer.
        station->SetStatuses(id, {QString::fromLatin1(c.status)});
        ReceiptOf(id, {{Code(1), kUtilised}});
        StartFollowing(id);
        Tick();
        EXPECT_FALSE(m->tsUtilisation->tmOtchet->isActive());
        EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{c.message});
        EXPECT_EQ(m->PageControl1->currentWidget() == m->tsIntroduse, c.toIntroduce);
        EXPECT_EQ(m->sgKod->Cells(4, 1), kUtilised);
        EXPECT_TRUE(ControlsEnabled());
    }
}

// A dropout report is named so in the balloon; a receipt without document ends the
// follow-up without its closing message.
TEST_F(ReportFollowTest, DropoutBalloonAndAMissingDocument)
{
    OpenCodes(Lines(1));
    // Index 1 of cbOtchet is the dropout report. The poll takes the wording of the balloon from
    // this choice, not from the station.
    m->tsUtilisation->cbOtchet->setCurrentIndex(1);
    const QString id = ReportId(3);
    station->SetStatuses(id, {QStringLiteral("SUCCESS")});
    // The receipt names d-9, but no such document is set, so asking for it is answered with 404.
    station->SetReceipt(id, SuzReportsFake::Receipt({{0, QString(), QStringLiteral("d-9")}}));
    StartFollowing(id);
    Tick();
    EXPECT_EQ(LastTrayBalloon().text,
              QStringLiteral("Cтатус отчета о отбраковке ") + id + QStringLiteral(": Отчет обработан успешно"));
    EXPECT_FALSE(m->tsUtilisation->tmOtchet->isActive());
    // The controls must come back although the document failed; otherwise the page would stay
    // locked with no poll left to release it.
    EXPECT_TRUE(ControlsEnabled());
    // The document's own refusal is the only message.
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Ошибка получения документа квитанции (404):\r\nОтчет не найден\r\n")});
    EXPECT_TRUE(Shown(QStringLiteral("box")).isEmpty());
    // The progress bar is hidden on this path too.
    EXPECT_FALSE(m->ProgressBar1->isVisible());
}

// With 2 500 rows the statuses are read in three slices, the last one shorter.
TEST_F(ReportFollowTest, StatusesAreReadAgainInSlicesOfAThousand)
{
    // 2500 codes split into blocks of 1000, 1000 and 500, covering the rows 0 to 999, 1000 to 1999
    // and 2000 to 2499.
    const QStringList lines = Lines(2500);
    OpenCodes(lines);
    // Every code gets a status of its own, so the first and the last row can show whether the
    // answers of all the blocks reached the right cells.
    for (int i = 0; i < lines.size(); ++i)
        cis->SetInfo(Code(i), CisFake::Info(Code(i), QStringLiteral("APPLIED")));
    const QString id = ReportId(4);
    station->SetStatuses(id, {QStringLiteral("SUCCESS")});
    // Only the last code is listed, so its result has to find its row at the very end of the
    // table.
    ReceiptOf(id, {{Code(2499), kOk}});
    StartFollowing(id);
    Tick();
    const QList<QStringList> blocks = cis->ShortBlocks();
    // Stops the test if the count is wrong, as the blocks are indexed next.
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0].size(), 1000);
    EXPECT_EQ(blocks[0].first(), Code(0));
    // The first and last codes of the blocks show that no code is skipped or sent twice where one
    // slice meets the next.
    EXPECT_EQ(blocks[1].first(), Code(1000));
    EXPECT_EQ(blocks[1].last(), Code(1999));
    EXPECT_EQ(blocks[2].size(), 500);
    EXPECT_EQ(blocks[2].last(), Code(2499));
    // APPLIED is shown in the table as its Russian text.
    EXPECT_EQ(m->sgKod->Cells(3, 0), QStringLiteral("НАНЕСЕН"));
    EXPECT_EQ(m->sgKod->Cells(3, 2499), QStringLiteral("НАНЕСЕН"));
    EXPECT_EQ(m->sgKod->Cells(4, 2499), kOk);
    // After the long pass the table stands on its first row again.
    EXPECT_EQ(m->sgKod->Row(), 0);
}

// A station that does not answer says so once; the poll goes on quietly every minute,
// the window shows where it stands, and the follow-up ends when the station answers.
TEST_F(ReportFollowTest, AnUnreachableStationGivesOneMessageNotOneATick)
{
    OpenCodes(Lines(1));
    const QString id = ReportId(5);
    const QString noReply = QStringLiteral("Сервер СУЗ не отвечает или отсутствует интернет");
    // Status 0 with an empty body plays a request that got no HTTP answer at all.
    station->SetInfo(id, {Json(0, "")});
    StartFollowing(id);
    // The timer has to survive each failure: an outage is no final status, and the report may
    // still be processed meanwhile.
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_TRUE(m->tsUtilisation->tmOtchet->isActive());
        EXPECT_EQ(m->tsUtilisation->tmOtchet->interval(), 60000);
    }
    // Three real requests against the one message below: the poll keeps asking and holds back only
    // the repeated dialog.
    EXPECT_EQ(station->InfoAsked().size(), 3);
    EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{noReply});
    // The label gives the reason under the status text, so the user can see the outage after the
    // dialog has been closed.
    EXPECT_EQ(m->tsUtilisation->pReportStatus->text(), QStringLiteral("Ошибка в запросе\r\n") + noReply);
    EXPECT_EQ(m->tsUtilisation->pReportStatus->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The balloon carries the status text alone, without the reason.
    EXPECT_EQ(LastTrayBalloon().text,
              QStringLiteral("Cтатус отчета о нанесении ") + id + QStringLiteral(": Ошибка в запросе"));

    // The whole station gone, the connection check failing too: still nothing new shown.
    const QString settings = QStringLiteral("Korvana.ini");
    // The settings are kept as they were, to be written back when the station returns.
    const QByteArray good = ReadProgramFile(settings);
    // Sends the Suz entry to a port where no station answers, so the failure now happens at the
    // connection and not in a prepared reply.
    const QByteArray gone = QByteArray(good).replace(QByteArray("Suz=") + fake.Host().toLatin1(), "Suz=127.0.0.1:1");
    WriteProgramFile(settings, gone);
    Tick();
    Tick();
    EXPECT_TRUE(m->tsUtilisation->tmOtchet->isActive());
    // Still the one message from the first poll, although the failure now has a different cause.
    EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{noReply});
    // Only the first line is compared, since the reason below it may differ from the earlier one.
    EXPECT_TRUE(m->tsUtilisation->pReportStatus->text().startsWith(QStringLiteral("Ошибка в запросе\r\n")));

    // The station is back (with a client token): the poll shows the status and, at the
    // end, the receipt.
    WriteProgramFile(settings, good);
    // Entered again so that the requests to the returned station carry the client token.
    f->tsSUZ->edToken->setText(SuzFake::kClientToken);
    station->SetStatuses(id, {QStringLiteral("IN_PROGRESS"), QStringLiteral("SUCCESS")});
    ReceiptOf(id, {{Code(0), kOk}});
    // Removes the outage message, so that what follows can be checked on its own.
    dialogs->Clear();
    Tick();
    // The error text is replaced as soon as one status is read.
    EXPECT_EQ(m->tsUtilisation->pReportStatus->text(), QStringLiteral("Отчет в обработке"));
    Tick();
    EXPECT_FALSE(m->tsUtilisation->tmOtchet->isActive());
    EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{kDone});
    // Recovery itself brings no message; only the closing box appears.
    EXPECT_TRUE(Shown(QStringLiteral("message")).isEmpty());

    // The next outage is announced again.
    station->SetInfo(id, {Json(0, "")});
    // The good answers in between have reset the memory of the announced outage, so a new failure
    // must show its dialog again, once.
    dialogs->Clear();
    StartFollowing(id);
    Tick();
    EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{noReply});
}

// The list is read from the register when it drops down, newest first.
TEST_F(ReportFollowTest, ReportListDropsDownNewestFirst)
{
    m->tsUtilisation->cbRep->clear();
    // A recognisable item shows whether the click rebuilt the list or left it alone.
    m->tsUtilisation->cbRep->addItem(QStringLiteral("kept"));
    // No register, or one without reports: the list stays.
    QTest::mouseClick(m->tsUtilisation->cbRep, Qt::LeftButton);
    // The click opens the drop-down list, and it has to be closed before the next click can open
    // it again.
    m->tsUtilisation->cbRep->hidePopup();
    EXPECT_EQ(m->tsUtilisation->cbRep->itemText(0), QStringLiteral("kept"));
    // A register with the section header but no entries counts as empty, just like a missing one.
    WriteProgramFile(QStringLiteral("reports.ini"), "[active report]\r\n");
    QTest::mouseClick(m->tsUtilisation->cbRep, Qt::LeftButton);
    m->tsUtilisation->cbRep->hidePopup();
    EXPECT_EQ(m->tsUtilisation->cbRep->count(), 1);

    // Registered with the older report first, so that the expected order in the list is the
    // reverse.
    report::RegisterReport(report::RegisterFileName(), ReportId(1), QStringLiteral("14.03.2026_09:00:01"));
    report::RegisterReport(report::RegisterFileName(), ReportId(2), QStringLiteral("15.03.2026_10:20:30"));
    QTest::mouseClick(m->tsUtilisation->cbRep, Qt::LeftButton);
    m->tsUtilisation->cbRep->hidePopup();
    ASSERT_EQ(m->tsUtilisation->cbRep->count(), 2);
    // An item is the line of the register as it stands: the report id, an equals sign and the
    // time.
    EXPECT_EQ(m->tsUtilisation->cbRep->itemText(0), ReportId(2) + QStringLiteral("=15.03.2026_10:20:30"));
    EXPECT_EQ(m->tsUtilisation->cbRep->itemText(1), ReportId(1) + QStringLiteral("=14.03.2026_09:00:01"));
    // The newest report is selected once the list has been refilled.
    EXPECT_EQ(m->tsUtilisation->cbRep->currentIndex(), 0);

    // Choosing a report resets the status label and the receipt button.
    m->tsUtilisation->sbKvitance->setEnabled(true);
    m->tsUtilisation->pReportStatus->setText(QStringLiteral("x"));
    m->tsUtilisation->cbRep->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit m->tsUtilisation->cbRep->activated(1);
    EXPECT_EQ(m->tsUtilisation->pReportStatus->text(),
              QStringLiteral("Список отчетов, на которые не получена квитанция"));
    EXPECT_EQ(m->tsUtilisation->pReportStatus->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // The receipt button stays off until the status of the newly chosen report has been asked for.
    EXPECT_FALSE(m->tsUtilisation->sbKvitance->isEnabled());
}

// A click on the status button asks the station once and sets four things from the answer: the
// label text, its colour, the balloon and whether the receipt may be requested.
TEST_F(ReportFollowTest, StatusButtonColoursTheTextAndAllowsTheReceipt)
{
    const QString id = ReportId(6);
    ChooseReport(id);
    // Only REJECTED locks the receipt button. The failed request comes right after it, so the true
    // in that last row shows that the button is switched on again and has not merely kept its
    // state.
    const struct {
        FakeService::Reply reply;
        QString text;
        QColor color;
        bool receipt;
    } cases[] = {
        {SuzReportsFake::Info(id, QStringLiteral("SENT")), QStringLiteral("Отчет отправлен"), Qt::blue, true},
        {SuzReportsFake::Info(id, QStringLiteral("SUCCESS")), QStringLiteral("Отчет обработан успешно"), Qt::black,
         true},
        {SuzReportsFake::Info(id, QStringLiteral("FAILED")), QStringLiteral("Отчет обработан с ошибкой"), Qt::red,
         true},
        {SuzReportsFake::Info(id, QStringLiteral("REJECTED")), QStringLiteral("Отчет отклонен"), Qt::red, false},
        {Json(500, "{}"), QStringLiteral("Ошибка в запросе"), Qt::red, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        station->SetInfo(id, {c.reply});
        m->tsUtilisation->sbStatusReport->click();
        EXPECT_EQ(m->tsUtilisation->pReportStatus->text(), c.text);
        EXPECT_EQ(m->tsUtilisation->pReportStatus->palette().color(QPalette::WindowText), c.color);
        // The button's balloon is worded differently from the poll's and leaves out the report id.
        EXPECT_EQ(LastTrayBalloon().text, QStringLiteral("Cтатус обработки отчета: ") + c.text);
        EXPECT_EQ(m->tsUtilisation->sbKvitance->isEnabled(), c.receipt);
    }

    // An item of 35 characters is no report.
    dialogs->Clear();
    // 35 characters with two blanks on each side make 39, so neither the raw nor the trimmed
    // length is the 36 that a report id must have.
    m->tsUtilisation->cbRep->setItemText(0, QStringLiteral("  ") + id.left(35) + QStringLiteral("  "));
    // The count is taken before the clicks, to prove that the length is checked before any request
    // leaves.
    const int asked = station->InfoAsked().size();
    m->tsUtilisation->sbStatusReport->click();
    // Qt ignores click() on a disabled button, so it is enabled first.
    m->tsUtilisation->sbKvitance->setEnabled(true);
    m->tsUtilisation->sbKvitance->click();
    // One message from each of the two buttons.
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList(2, QStringLiteral("Номер отчета должен содержать 36 символов")));
    EXPECT_EQ(station->InfoAsked().size(), asked);
}

// Unlike the poll, which fills a column beside the existing codes, the button discards the table
// and builds a new one from the receipt document.
TEST_F(ReportFollowTest, ReceiptButtonReplacesTheTableWithTheResults)
{
    OpenCodes(Lines(3));
    const QString id = ReportId(7);
    ChooseReport(id);
    station->SetReceipt(
        id, SuzReportsFake::Receipt({{1, QStringLiteral("Code has already been utilised"), QStringLiteral("d-1")}}));
    // Codes 5 and 6 are not among the three opened (0 to 2), so rows merged into the old table
    // would show at once.
    station->SetDocument(id, QStringLiteral("d-1"),
                         SuzReportsFake::Document({{Code(5), kUtilised}, {Code(6), QStringLiteral("Другое")}}));
    m->tsUtilisation->sbKvitance->setEnabled(true);
    m->tsUtilisation->sbKvitance->click();
    // The overall result from the receipt goes into this message; the results per code go into the
    // table.
    EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{QStringLiteral("Результат обработки: ") + kUtilised});
    // Three rows become two, which shows that the old ones are gone.
    ASSERT_EQ(m->sgKod->RowCount(), 2);
    EXPECT_EQ(m->sgKod->ColCount(), 5);
    // The row number counts from 1. The two middle columns hold a single blank, because the
    // document says nothing about them.
    EXPECT_EQ(m->sgKod->Rows(0),
              (QStringList{QStringLiteral("1"), Code(5), QStringLiteral(" "), QStringLiteral(" "), kUtilised}));
    EXPECT_EQ(m->sgKod->Rows(1), (QStringList{QStringLiteral("2"), Code(6), QStringLiteral(" "), QStringLiteral(" "),
                                              QStringLiteral("Другое")}));
    EXPECT_EQ(m->sgKodZ->Cells(0, 0), QStringLiteral(" № "));
    // The heading differs from the "Статус обработки" that the poll writes over the same column.
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), QStringLiteral("Результат обработки"));
    EXPECT_EQ(m->sgKod->GridLineWidth(), 1);

    // Without a document the table stays.
    dialogs->Clear();
    // The receipt still names d-1, but the document behind it is now refused.
    station->SetDocument(id, QStringLiteral("d-1"), Json(404, "{}"));
    m->tsUtilisation->sbKvitance->click();
    // The table is replaced only once a document has arrived, so a failed request does not cost
    // the user the rows on screen.
    EXPECT_EQ(m->sgKod->RowCount(), 2);
}

// The user fills the table, presses "Отправить отчет о нанесении" and asks for the
// receipt: the exact body reaches the station signed, the report is registered and
// remembered, and its follow-up runs to the receipt.
TEST_F(ReportFollowTest, ASentReportIsPostedRegisteredAndFollowed)
{
    // The INN is also the section of the settings under which the sent report is remembered, as
    // checked further down.
    m->INN_CZ->setText(kOwnerInn);
    m->tsUtilisation->acbFias->setEditText(QStringLiteral("3fa85f64-5717-4562-b3fc-2c963f66afa6"));
    // With this choice the expected body has a production date but no expiry date. The signal is
    // sent by hand because setting the index in code does not count as the user's choice.
    m->tsUtilisation->cbVidSrok->setCurrentIndex(4);
    emit m->tsUtilisation->cbVidSrok->activated(4);
    m->tsUtilisation->cbCheckUtil->setChecked(false);
    // A fixed date, since it appears literally in the expected body.
    m->tsUtilisation->dtpProduce->setDate(QDate(2026, 3, 1));
    OpenCodes(Lines(2));
    const QString id = ReportId(9);
    station->SetUtilisation(SuzReportsFake::Accepted(id));
    // The first status is read right after sending, for the question to the user; the second
    // answers the first poll.
    station->SetStatuses(id, {QStringLiteral("SENT"), QStringLiteral("PARTIALLY")});
    ReceiptOf(id, {{Code(1), kUtilised}});
    // Answers are used in the order they are queued, so the consent to send has to come before the
    // consent to wait.
    dialogs->QueueAnswer(mrOk); // send
    dialogs->QueueAnswer(mrOk); // follow to the receipt
    ASSERT_TRUE(m->tsUtilisation->sbOtchet->isEnabled());
    QTest::mouseClick(m->tsUtilisation->sbOtchet, Qt::LeftButton);

    const QByteArray body =
        QByteArray(R"({"productGroup":"bio","sntins":[")") + Code(0).toUtf8() + R"(\u001d93ab+c",")" + Code(1).toUtf8()
        + R"(\u001d93ab+c"],"attributes":{"productionDate":"2026-03-01","vetisGuid":"3fa85f64-5717-4562-b3fc-2c963f66afa6"}})";
    const auto sent = station->ReportsSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].path, SuzReportsFake::Station::UtilisationPath());
    EXPECT_EQ(sent[0].body, body);
    // Verified against the expected bytes, so the signature has to cover exactly the body that was
    // posted.
    EXPECT_TRUE(TrueApiDocsFake::VerifyCms(sent[0].signature, body).ok);

    // The file is in code page 1251 with Windows line ends.
    const QStringList registered =
        FromCp1251(ReadProgramFile(QStringLiteral("reports.ini"))).split(QStringLiteral("\r\n"));
    // Three parts: the section header, the one report, and an empty piece after the last line
    // break, which shows that the line was closed.
    ASSERT_EQ(registered.size(), 3);
    EXPECT_EQ(registered[0], QStringLiteral("[active report]"));
    EXPECT_EQ(registered[2], QString());
    const QString item = registered[1];
    // The time comes from the clock, so only its form can be checked. The id is escaped and the
    // pattern anchored, so nothing may stand before or after the item.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(id)
                                       + QStringLiteral("=\\d\\d\\.\\d\\d\\.\\d{4}_\\d\\d:\\d\\d:\\d\\d")))
                    .match(item)
                    .hasMatch())
        << item.toStdString();
    TIniFile ini(SettingsFileName());
    // The remembered value is the whole item with its time and not just the id, the same text the
    // list shows.
    EXPECT_EQ(ini.ReadString(kOwnerInn, QStringLiteral("LastReport"), QString()), item);
    EXPECT_EQ(m->tsUtilisation->cbRep->currentText(), item);
    const QString asked = QStringLiteral("Отчет о нанесении ") + id
                          + QStringLiteral(" отправлен. Его статус: Отчет отправлен\r\nОбработка отчета может длиться "
                                           "до 10 минут\r\nВы хотите получить квитанцию по завершению?");
    // The last question is the one about waiting for the receipt; the question before sending came
    // earlier.
    EXPECT_EQ(Shown(QStringLiteral("ask")).last(), asked);
    // Agreeing starts the timer and locks the page, the state that StartFollowing() imitates in
    // the other tests.
    EXPECT_TRUE(m->tsUtilisation->tmOtchet->isActive());
    EXPECT_FALSE(m->tsUtilisation->sbOtchet->isEnabled());
    EXPECT_FALSE(m->tsUtilisation->cbRep->isEnabled());

    dialogs->Clear();
    Tick();
    EXPECT_FALSE(m->tsUtilisation->tmOtchet->isActive());
    // Two requests in all: one straight after sending and one from the poll.
    EXPECT_EQ(station->InfoAsked(), (QStringList{id, id}));
    EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{kPartly});
    // The document lists only the second code, so its result belongs in row 1.
    EXPECT_EQ(m->sgKod->Cells(4, 1), kUtilised);
    EXPECT_TRUE(m->tsUtilisation->sbOtchet->isEnabled());
    EXPECT_TRUE(m->tsUtilisation->cbRep->isEnabled());
}

// A dropout report goes to its own path with the reason chosen; its item joins the
// list and LastReport stays as it was. Declining the follow-up leaves it registered.
TEST_F(ReportFollowTest, ADropoutReportJoinsTheListAndStaysRegistered)
{
    m->INN_CZ->setText(kOwnerInn);
    m->tsUtilisation->cbCheckUtil->setChecked(false);
    // Switches the page to the dropout report; the signal is sent by hand so that the page reacts
    // as it does to a user.
    m->tsUtilisation->cbOtchet->setCurrentIndex(1);
    emit m->tsUtilisation->cbOtchet->activated(1);
    // Position 11 in the list of reasons is CONFISCATION in the body.
    m->tsUtilisation->cbBrak->setCurrentIndex(11);
    m->tsUtilisation->acbFias->setEditText(QStringLiteral("3fa85f64-5717-4562-b3fc-2c963f66afa6"));
    OpenCodes(Lines(1));
    // An older item is already in the list, so the new report has to be added to it and selected,
    // not put in its place.
    ChooseReport(ReportId(1));
    const QString id = ReportId(10);
    station->SetDropout(SuzReportsFake::Accepted(id));
    station->SetStatuses(id, {QStringLiteral("SENT")});
    dialogs->QueueAnswer(mrOk);     // send
    // Declining stops only the waiting: the report has been sent by then and must stay in the
    // register, so its receipt can be asked for later.
    dialogs->QueueAnswer(mrCancel); // no follow-up
    QTest::mouseClick(m->tsUtilisation->sbOtchet, Qt::LeftButton);

    const auto sent = station->ReportsSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].path, SuzReportsFake::Station::DropoutPath());
    // The reason stands before the codes, and the dropout body has no attributes, so neither the
    // production date nor the place entered above appears in it.
    EXPECT_EQ(sent[0].body, QByteArray(R"({"productGroup":"bio","dropoutReason":"CONFISCATION","sntins":[")")
                                + Code(0).toUtf8() + R"(\u001d93ab+c"]})");
    EXPECT_EQ(Shown(QStringLiteral("ask")).last(),
              QStringLiteral("Отчет о отбраковке ") + id
                  + QStringLiteral(" отправлен. Его статус: Отчет отправлен\r\nОбработка отчета может длиться до 10 "
                                   "минут\r\nВы хотите получить квитанцию по завершению?"));
    // The earlier report and the new one; the new one is the current item.
    ASSERT_EQ(m->tsUtilisation->cbRep->count(), 2);
    EXPECT_TRUE(m->tsUtilisation->cbRep->currentText().startsWith(id + QLatin1Char('=')));
    EXPECT_FALSE(m->tsUtilisation->tmOtchet->isActive());
    // Without a follow-up nothing stays locked, and the next report can be sent at once.
    EXPECT_TRUE(m->tsUtilisation->sbOtchet->isEnabled());
    TIniFile ini(SettingsFileName());
    // Nothing was remembered for this INN before, so the key must still be absent.
    EXPECT_FALSE(ini.ValueExists(kOwnerInn, QStringLiteral("LastReport")));
    // The list and the register have to hold the same text, since the list is filled from the
    // register the next time it drops down.
    EXPECT_TRUE(
        FromCp1251(ReadProgramFile(QStringLiteral("reports.ini"))).contains(m->tsUtilisation->cbRep->currentText()));
}
