/*
 * Drives the documents journal of the SUZ window against a fake server. A test gives the Journal
 * its documents or receipts, opens the window, picks a kind and presses the request button, then
 * reads the results grid, the error label and the requests the fake recorded. Documents come in
 * one answer of up to 1000, receipts page by page with a token from the previous answer.
 * ZakazGridMode tells which of the two the grid holds, and opening a row then shows a document
 * window, the EDO viewer or nothing.
 */
#include "app/markirovka.h"
#include "connection/shell_links.h"
#include "connection/signed_in_test.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "documents/documents_journal.h"
#include "edo/edo_viewer.h"
#include "edo/upd_fixtures.h"
#include "fake/journal_fake.h"
#include "fake/json_reply_fake.h"
#include "info/doc_info_form.h"
#include "support/zoned_clock_scope.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <functional>

using JsonReplyFake::Json;
using namespace JournalFake;

namespace {

// Documents(n) numbers its documents from DOC-1, so this is the request made when the only row of
// Documents(1) is opened.
const QString kDocumentInfo = QStringLiteral("/api/v4/true-api/doc/DOC-1/info");

// A missing or null value becomes an empty string, so a comparison fails with a readable text
// instead of an exception.
QString Str(const nlohmann::json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// With exceptions switched off, a body that is not JSON gives a discarded value.
nlohmann::json Parse(const QByteArray &body)
{
    return nlohmann::json::parse(body.toStdString(), nullptr, false);
}

// Runs on the window thread from a fake's handler, before that reply leaves.
void OnWindowThread(std::function<void()> call)
{
    // The call is queued for the window thread's event loop and not waited for. Widgets may be
    // touched only there, while the handler runs on the fake's side.
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

} // namespace

// Adds the journal's fake data and shortcuts for its controls to the signed-in program. Answers
// must be set before Request(), the window opened before any control is used.
class DocumentsJournalTest : public SignedInTest
{
protected:
    std::unique_ptr<Journal> journal;

    void SetUp() override
    {
        SignedInTest::SetUp();
        // Goes into the documents query as pg=milk.
        ProductGroup = QStringLiteral("milk");
        journal = std::make_unique<Journal>(fake);
    }
    void TearDown() override
    {
        // The Journal was built on the base's fake, so it has to go before the base takes that
        // down.
        journal.reset();
        SignedInTest::TearDown();
        // A global that would otherwise carry this test's mode into the next one.
        ZakazGridMode.clear();
    }

    DocumentsJournal *J() const { return f->TabSheet2->gbDokument; }
    StringGrid *Grid() const { return f->Results().sgZakaz; }

    // The user picks the kind from the list.
    void Choose(int index)
    {
        J()->cbTipDoc->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand.
        emit J()->cbTipDoc->activated(index);
    }
    // The tests read the grid as soon as this returns, so they rely on the click running the whole
    // exchange, all receipt pages included.
    void Request() { QTest::mouseClick(J()->sbAllDok, Qt::LeftButton); }

    QStringList Row(int row) const { return Grid()->Rows(row); }

    static void ClickTab(int index)
    {
        // Clicks the tab bar rather than setting the index, so a locked tab would refuse as it
        // does for the user.
        QTabBar *bar = SUZ_Form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // The document window's text; its text field comes with the window's own layout.
    static QString DocText() { return frmDoc_info->reDoc ? frmDoc_info->reDoc->toPlainText() : QString(); }

    // The point is the middle of column 4 in viewport coordinates, which is why the events go to
    // the viewport and not to the grid. The row must be scrolled into view; the tests use row 1.
    void DoubleClickRow(int row)
    {
        StringGrid *g = Grid();
        const QPoint at = g->visualRect(g->model()->index(row, 4)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }

    // Runs `open`; `look` runs on the modal window it shows, which is then closed. The window shown, or null.
    QWidget *WithModal(const std::function<void()> &open, const std::function<void(QWidget *)> &look)
    {
        QWidget *shown = nullptr;
        // Context of the timers: its end on return cancels a pending shot, which would otherwise
        // run with references to locals that are gone.
        QObject guard;
        int tries = 0;
        // Looks for a modal window and, finding none, schedules itself again a millisecond later,
        // giving up after 2000 tries. The window may appear only after a reply from the fake, so
        // one look is not enough.
        std::function<void()> whenShown = [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w) {
                if (++tries < 2000)
                    QTimer::singleShot(1, &guard, whenShown);
                return;
            }
            shown = w;
            look(w);
            // Ends the modal loop inside open(); without it open() would not return.
            w->close();
        };
        // Has to be scheduled before open(), which blocks while the window is up; the timer then
        // fires within its event loop.
        QTimer::singleShot(0, &guard, whenShown);
        open();
        // Still null when open() came back without showing anything modal.
        return shown;
    }
};

TEST_F(DocumentsJournalTest, KindsAndTheButtonCaption)
{
    OpenWindow();
    QComboBox *kinds = J()->cbTipDoc;
    ASSERT_EQ(kinds->count(), 30);
    EXPECT_EQ(kinds->currentIndex(), 0);
    const QStringList some{"Все документы", "Все кассовые чеки", "Описание остатков"};
    for (int i = 0; i < some.size(); ++i)
        EXPECT_EQ(kinds->itemText(i), some[i]);
    EXPECT_EQ(kinds->itemText(12), QString::fromUtf8("Ра\x63формирование агрегата"));
    EXPECT_EQ(kinds->itemText(28), QStringLiteral("Кассовый чек прихода"));
    EXPECT_EQ(kinds->itemText(29), QStringLiteral("Кассовый чек возврата"));
    EXPECT_EQ(J()->sbAllDok->text(), QStringLiteral("Запросить документы"));
    // The window sets the range as it shows: a month up to today.
    EXPECT_EQ(J()->dtDokE->date(), PinnedNow().date());
    EXPECT_EQ(J()->dtDokN->date(), PinnedNow().date().addMonths(-1));

    // These are the receipt kinds: all, sale and return. Going back to 0 each time shows that the
    // caption changes in both directions.
    for (int i : {1, 28, 29}) {
        Choose(i);
        EXPECT_EQ(J()->sbAllDok->text(), QStringLiteral("Запросить кассовые чеки")) << i;
        Choose(0);
        EXPECT_EQ(J()->sbAllDok->text(), QStringLiteral("Запросить документы"));
    }
    Choose(14);
    EXPECT_EQ(J()->sbAllDok->text(), QStringLiteral("Запросить документы"));
}

TEST_F(DocumentsJournalTest, DocumentsOfAKindWithTheirTwins)
{
    QList<Document> documents = Documents(3);
    // One kind stands for several server types: "Перемаркировка" asks for LK_REMARK and its XML
    // and CSV twins. Of the three documents only DOC-2 has one of these types, so the grid ends
    // with the title and one row.
    documents[1].type = QStringLiteral("LK_REMARK_XML");
    documents[2].type = QStringLiteral("LP_SHIP_GOODS");
    documents[2].receiverName = QStringLiteral("ООО Вега");
    journal->SetDocuments(documents);
    OpenWindow();
    Choose(20); // "Перемаркировка"
    Request();

    ASSERT_EQ(journal->DocumentQueries().size(), 1);
    // An end date of today still ends the documents' range at the day's end.
    EXPECT_EQ(journal->DocumentQueries()[0],
              QStringLiteral("limit=1000&dateFrom=2026-02-15T00:00:00.001Z&dateTo=2026-03-15T23:59:59.999Z&order=DESC"
                             "&orderColumn=docDate&pageDir=NEXT&pg=milk&documentType=LK_REMARK&documentType=LK_REMARK_"
                             "XML&documentType=LK_REMARK_CSV"));
    EXPECT_EQ(journal->DocumentTypes()[0], QStringList({"LK_REMARK", "LK_REMARK_XML", "LK_REMARK_CSV"}));
    ASSERT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Grid()->ColCount(), 8);
    EXPECT_EQ(Grid()->FixedRows(), 1);
    EXPECT_EQ(Grid()->FixedCols(), 1);
    EXPECT_EQ(Row(0), QStringList({"№", "Номер документа", "Дата документа", "Тип документа", "Статус документа",
                                   "Отправитель документа", "Получатель документа", ""}));
    EXPECT_EQ(Row(1)[0], QStringLiteral("1"));
    EXPECT_EQ(Row(1)[1], QStringLiteral("DOC-2"));
    EXPECT_EQ(Row(1)[2], QStringLiteral("01.01.2026  02:00"));
    EXPECT_EQ(Row(1)[4], QStringLiteral("Обработан"));
    EXPECT_EQ(Row(1)[5], QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(ZakazGridMode, QStringLiteral("DOKUMENT"));
    EXPECT_TRUE(f->Results().pKnopki->isVisible());
    EXPECT_TRUE(f->Results().sbSaveGtinXls->isVisible());
    // The results panel serves other grids too; for the journal these buttons are hidden while
    // saving stays.
    for (QToolButton *b : {f->Results().sbClearZ, f->Results().sbDelString, f->Results().sbOpenXls})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    // Documents fill seven of the eight columns. The last has no title and a negative width, which
    // hides it; receipts show the product group there.
    EXPECT_LT(Grid()->ColWidths(7), 0);
    EXPECT_TRUE(f->lbErr->text().isEmpty());
}

TEST_F(DocumentsJournalTest, MoreThanAThousandShowTheNewest)
{
    // The query asks for 1000 with the newest first, so of 1500 documents rows 1 to 1000 hold
    // DOC-1500 down to DOC-501.
    journal->SetDocuments(Documents(1500));
    OpenWindow();
    Request();
    ASSERT_EQ(Grid()->RowCount(), 1001);
    EXPECT_EQ(Grid()->Cells(1, 1), QStringLiteral("DOC-1500"));
    EXPECT_EQ(Grid()->Cells(1, 1000), QStringLiteral("DOC-501"));
    EXPECT_EQ(Grid()->Cells(0, 1000), QStringLiteral("1000"));
    // "Все документы" sends no documentType at all.
    EXPECT_EQ(journal->DocumentTypes()[0], QStringList());
}

TEST_F(DocumentsJournalTest, ATypedKindListsEveryDocument)
{
    journal->SetDocuments(Documents(2));
    OpenWindow();
    // Starts from a receipt kind on purpose: the typed text matches no kind, so the request must
    // go to the documents and not to the receipts.
    Choose(28);
    QLineEdit *edit = J()->cbTipDoc->lineEdit();
    ASSERT_NE(edit, nullptr);
    // The keys then replace the item's text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("my documents"));
    Request();
    ASSERT_EQ(journal->DocumentQueries().size(), 1);
    EXPECT_EQ(journal->DocumentTypes()[0], QStringList());
    EXPECT_TRUE(journal->ReceiptBodies().isEmpty());
    EXPECT_EQ(Grid()->RowCount(), 3);
}

TEST_F(DocumentsJournalTest, DocumentsRequestFailures)
{
    struct Case {
        FakeService::Reply reply;
        QString label;
        QStringList messages;
    };
    // An empty list and an unreadable answer only set the label. A refusal puts error_message with
    // the status code into the label and the texts from errors into a dialog.
    const Case cases[] = {
        {Json(200, R"({"results":[]})"), QStringLiteral(" Документов не найдено"), {}},
        {Json(200, "<html>"), QStringLiteral(" Не удалось разобрать ответ от сервера "), {}},
        {Json(403, R"({"error_message":"Нет доступа","errors":[{"message":"Токен устарел"}]})"),
         QStringLiteral("Ошибка получения журнала документов (403):  Нет доступа"),
         {QStringLiteral("Токен устарел\r\n")}},
    };
    OpenWindow();
    for (const Case &c : cases) {
        // The Journal and the old answers go first so that the case's own reply is the one used;
        // the dialogs are emptied so that the last case counts only its own.
        journal.reset();
        fake.Clear();
        dialogs->Clear();
        fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/doc/list"), c.reply);
        Request();
        EXPECT_EQ(f->lbErr->text(), c.label);
        EXPECT_EQ(dialogs->Texts(), c.messages);
        // In each case only the title row is left, and the buttons under the grid stay hidden.
        EXPECT_EQ(Grid()->RowCount(), 1);
        EXPECT_FALSE(f->Results().pKnopki->isVisible());
    }
}

// 2 500 receipts come in three pages; the count shows each page's end and then the grid's rows.
TEST_F(DocumentsJournalTest, ReceiptsPageByPage)
{
    journal->SetReceipts(Receipts(2500));
    OpenWindow();
    Choose(1);
    QStringList counts;
    // A zero timer fires on each pass of the event loop, so it sees the label change while
    // Request() is still running. Empty and repeated texts are skipped, leaving one entry per
    // change.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString text = f->TabSheet2->lbKol->text();
        if (!text.isEmpty() && (counts.isEmpty() || counts.last() != text))
            counts << text;
    });
    watch.start(0);
    bool lockedWhilePaging = false;
    // Looks at the window during the second page: SuzStopped must be false and the request button
    // disabled. The look is queued because widgets are read on the window thread.
    journal->OnReceiptRequest(
        2, [&] { OnWindowThread([&] { lockedWhilePaging = !SuzStopped && !J()->sbAllDok->isEnabled(); }); });
    Request();
    watch.stop();

    EXPECT_EQ(counts, QStringList({"1000", "2000", "3000", "2502"}));
    EXPECT_TRUE(lockedWhilePaging);
    const QList<QByteArray> bodies = journal->ReceiptBodies();
    ASSERT_EQ(bodies.size(), 3);
    // The first request carries no token; each later one sends the token given with the page
    // before. Pages of 1000, 1000 and 500 make three requests.
    EXPECT_FALSE(Parse(bodies[0])["pagination"].contains("pageToken"));
    EXPECT_EQ(Str(Parse(bodies[1])["pagination"]["pageToken"]), QStringLiteral("page-1"));
    EXPECT_EQ(Str(Parse(bodies[2])["pagination"]["pageToken"]), QStringLiteral("page-2"));
    // Kind 1 means receipts of either type, so the filter names none.
    EXPECT_FALSE(Parse(bodies[0])["filter"]["details"].contains("receiptTypes"));

    ASSERT_EQ(Grid()->RowCount(), 2501);
    EXPECT_EQ(Row(0), QStringList({"№", "Идентификатор кассового чека", "Дата кассового чека", "Тип чека", "Номер чека",
                                   "№ фискального накопителя", "Статус чека", "Товарная группа"}));
    EXPECT_EQ(Row(1), QStringList({"1", "rcpt-1", "01.02.2026  00:01", "Вывод из оборота (ОФД)", "1",
                                   "9999078900001234", "Обработан", "milk"}));
    EXPECT_EQ(Grid()->Cells(1, 2500), QStringLiteral("rcpt-2500"));
    EXPECT_EQ(Grid()->Cells(0, 2500), QStringLiteral("2500"));
    EXPECT_EQ(ZakazGridMode, QStringLiteral("VOUCHER"));
    EXPECT_TRUE(f->Results().pKnopki->isVisible());
    EXPECT_FALSE(f->TabSheet2->pWait->isVisible());
    EXPECT_EQ(f->TabSheet2->Gauge1->value(), 0);
    // The flag is true whenever no paging is under way, and the button is free again.
    EXPECT_TRUE(SuzStopped);
    EXPECT_TRUE(J()->sbAllDok->isEnabled());
}

TEST_F(DocumentsJournalTest, StopKeepsTheRowsAndFreesThePages)
{
    journal->SetReceipts(Receipts(2500));
    OpenWindow();
    Choose(1);
    // Stop is pressed while the second page is being asked for. That page is still listed, giving
    // 2000 rows under the title, and no third request follows.
    journal->OnReceiptRequest(
        2, [this] { OnWindowThread([this] { QTest::mouseClick(f->TabSheet2->sbStop, Qt::LeftButton); }); });
    Request();
    EXPECT_EQ(journal->ReceiptBodies().size(), 2);
    ASSERT_EQ(Grid()->RowCount(), 2001);
    EXPECT_EQ(Grid()->Cells(1, 2000), QStringLiteral("rcpt-2000"));
    EXPECT_EQ(ZakazGridMode, QStringLiteral("VOUCHER"));
    EXPECT_FALSE(f->TabSheet2->pWait->isVisible());
    EXPECT_TRUE(SuzStopped);
    // A click that really changes the page proves that the tabs were unlocked after the stop.
    ClickTab(1);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
}

// A page that fails ends the paging with the rows already listed.
TEST_F(DocumentsJournalTest, AFailedPageKeepsTheRowsBefore)
{
    journal->SetReceipts(Receipts(2500));
    // Only the second request fails, so the first 1000 receipts remain and the third page is not
    // asked for.
    journal->AnswerReceiptRequest(
        2, Json(500, R"({"error_message":"Сбой","errors":[{"message":"Сбой"},{"message":"Повторите"}]})"));
    OpenWindow();
    Choose(28);
    Request();
    EXPECT_EQ(journal->ReceiptBodies().size(), 2);
    EXPECT_EQ(Grid()->RowCount(), 1001);
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Ошибка (500):  Сбой"));
    // Both messages come in one dialog, each on its own line.
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Сбой\r\nПовторите\r\n")}));
    // Kind 28 narrows the filter to RECEIPT.
    EXPECT_EQ(Str(Parse(journal->ReceiptBodies()[0])["filter"]["details"]["receiptTypes"][0]),
              QStringLiteral("RECEIPT"));
}

TEST_F(DocumentsJournalTest, NoReceiptsFound)
{
    OpenWindow();
    Choose(29);
    Request();
    EXPECT_EQ(f->lbErr->text(), QStringLiteral(" Кассовых чеков не найдено"));
    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_FALSE(f->Results().pKnopki->isVisible());
    EXPECT_TRUE(SuzStopped);
    // Kind 29 asks for returns.
    EXPECT_EQ(Str(Parse(journal->ReceiptBodies()[0])["filter"]["details"]["receiptTypes"][0]),
              QStringLiteral("RECEIPT_RETURN"));
}

// An end date of today ends the receipts' range now, in UTC; an earlier one at that day's end.
TEST_F(DocumentsJournalTest, ReceiptsOfTodayEndNow)
{
    // In a POSIX zone name the sign is reversed, so MSK-3 is three hours ahead of UTC. Local
    // 01:30:05.007 on 15 March is 22:30:05.007 on 14 March in UTC, and the range ends on the day
    // before the local date.
    ZonedClockScope zone{"MSK-3", QDateTime(QDate(2026, 3, 15), QTime(1, 30, 5, 7))};
    QList<Receipt> receipts = Receipts(2);
    // A receipt with no date is shown as "Не известно", and several product groups share one cell,
    // joined by a comma.
    receipts[1].documentDateTime = QString();
    receipts[1].productGroups = {QStringLiteral("milk"), QStringLiteral("water")};
    journal->SetReceipts(receipts);
    OpenWindow();
    Choose(1);
    Request();
    const nlohmann::json range = Parse(journal->ReceiptBodies().value(0))["filter"]["sourceDocDate"];
    EXPECT_EQ(Str(range["from"]), QStringLiteral("2026-02-15T00:00:00.001Z"));
    EXPECT_EQ(Str(range["to"]), QStringLiteral("2026-03-14T22:30:05.007Z"));
    ASSERT_EQ(Grid()->RowCount(), 3);
    EXPECT_EQ(Grid()->Cells(2, 2), QStringLiteral("Не известно"));
    EXPECT_EQ(Grid()->Cells(7, 2), QStringLiteral("milk,water"));

    // A past day ends at 23:59:59.999 of the date as chosen, with no shift for the zone.
    J()->dtDokE->setDate(QDate(2026, 3, 10));
    Request();
    EXPECT_EQ(Str(Parse(journal->ReceiptBodies().value(1))["filter"]["sourceDocDate"]["to"]),
              QStringLiteral("2026-03-10T23:59:59.999Z"));
    // Documents keep the day's end for today.
    J()->dtDokE->setDate(QDate(2026, 3, 15));
    Choose(0);
    Request();
    EXPECT_TRUE(journal->DocumentQueries().value(0).contains(QStringLiteral("&dateTo=2026-03-15T23:59:59.999Z&")));
}

// A УПД opens in the EDO viewer, not in the document window.
TEST_F(DocumentsJournalTest, AUpdRowOpensTheViewer)
{
    journal->SetDocuments(Documents(1));
    const QString xml = upd_fixtures::ReadFixture("upd_503_00030.xml");
    ASSERT_FALSE(xml.isEmpty());
    fake.Answer(QStringLiteral("GET"), kDocumentInfo, UpdInfo(QStringLiteral("DOC-1"), xml, true));
    OpenWindow();
    Request();
    ASSERT_EQ(Grid()->RowCount(), 2);
    // Leftovers of an earlier document. The viewer must drop both: afterwards the id is empty and
    // the list holds just the three codes of this УПД.
    EdoDocCodes->append(QStringLiteral("stale"));
    frm_EDO->edEDO_id->setText(QStringLiteral("old-id"));

    // Filled while the viewer is up and compared later, since WithModal closes it before
    // returning.
    QString title, seller, buyer, line, codes, id;
    QStringList edoCodes;
    QWidget *shown = WithModal([this] { DoubleClickRow(1); },
                               [&](QWidget *) {
                                   title = frm_EDO->pNameSF->text();
                                   seller = frm_EDO->edSeller->text();
                                   buyer = frm_EDO->edClientINN->text();
                                   line = frm_EDO->sgEDO->Cells(1, 1);
                                   // Column 10 holds the number of codes in the line, the same
                                   // three that are found in EdoDocCodes.
                                   codes = frm_EDO->sgEDO->Cells(10, 1);
                                   id = frm_EDO->edEDO_id->text();
                                   edoCodes = *EdoDocCodes;
                               });
    EXPECT_EQ(shown, frm_EDO);
    EXPECT_EQ(title, QStringLiteral("  Счет-фактура № B-5 от 16.01.2024"));
    EXPECT_EQ(seller, QStringLiteral("ООО \"Вега\""));
    EXPECT_EQ(buyer, QStringLiteral("7709876543/770901001"));
    EXPECT_EQ(line, QStringLiteral("Куртка"));
    EXPECT_EQ(codes, QStringLiteral("3"));
    EXPECT_TRUE(id.isEmpty());
    ASSERT_EQ(edoCodes.size(), 3);
    EXPECT_TRUE(edoCodes[0].contains(QStringLiteral("0104600000000028215QWE1")));
    EXPECT_TRUE(edoCodes[2].contains(QStringLiteral("0104600000000028215QWE3")));
    // The viewer keeps the document's XML unchanged beside the fields read from it.
    EXPECT_EQ(frm_EDO->EdoDocText(), xml);
    const QList<FakeService::Request> asked = fake.Received(QStringLiteral("GET"), kDocumentInfo);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].query, QStringLiteral("body=true&content=true"));
}

// Another document goes to the document window whole; a receipt is read from the receipts.
TEST_F(DocumentsJournalTest, OtherDocumentsOpenTheDocumentWindow)
{
    journal->SetDocuments(Documents(1));
    const FakeService::Reply info =
        DocumentInfo(QStringLiteral("DOC-1"), QStringLiteral("LP_INTRODUCE_GOODS"), QStringLiteral("CHECKED_OK"));
    fake.Answer(QStringLiteral("GET"), kDocumentInfo, info);
    OpenWindow();
    Request();
    QString text;
    // The grid's pop-up item "Просмотр" opens it too.
    QWidget *shown = WithModal([this] { f->Results().nViewDoc->trigger(); }, [&](QWidget *) { text = DocText(); });
    EXPECT_EQ(shown, frmDoc_info);
    // Without the text field there is no text to compare; the check of which window opened still
    // counts.
    if (frmDoc_info->reDoc) {
        EXPECT_EQ(text, QString::fromUtf8(info.body));
    }

    journal->SetReceipts(Receipts(1));
    const QString receiptInfo = QStringLiteral("/api/v4/true-api/receipt/rcpt-1/info");
    fake.Answer(QStringLiteral("GET"), receiptInfo,
                Json(200, R"([{"did":"rcpt-1","type":"RECEIPT","status":"CHECKED_OK"}])"));
    Choose(1);
    Request();
    // Makes sure the grid now holds receipts, since the same double-click on a document row would
    // ask for a document.
    ASSERT_EQ(ZakazGridMode, QStringLiteral("VOUCHER"));
    shown = WithModal([this] { DoubleClickRow(1); }, [&](QWidget *) { text = DocText(); });
    EXPECT_EQ(shown, frmDoc_info);
    if (frmDoc_info->reDoc) {
        // The server answers with an array of one receipt; the window shows that element without
        // the brackets.
        EXPECT_EQ(text, QStringLiteral(R"({"did":"rcpt-1","type":"RECEIPT","status":"CHECKED_OK"})"));
    }
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), receiptInfo).size(), 1);
}

TEST_F(DocumentsJournalTest, AViewThatFailsOpensNothing)
{
    journal->SetDocuments(Documents(1));
    // The row itself is listed as usual; only the request for its content fails.
    fake.Answer(QStringLiteral("GET"), kDocumentInfo, JsonReplyFake::ErrorReply(404, QStringLiteral("Не найден")));
    OpenWindow();
    Request();
    QWidget *shown = WithModal([this] { DoubleClickRow(1); }, [](QWidget *) {});
    // The failure is told by a message, and neither the document window nor the viewer appears.
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Ошибка получения документа (404) Не найден")}));
}
