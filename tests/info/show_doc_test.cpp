/*
 * Opens the pop-up menu over a row of the code table, picks the item that shows a receipt, and
 * checks the request sent, the text in the document window and the messages. The fixture puts a
 * receipt id in row 0 and none in row 1. PopUpAt leaves the menu open, and PickShowDoc or the test
 * then closes it by a pick or a call. TableMode is a global that decides whether the item is
 * offered, so it must be set before the menu opens.
 */
#include "fake/json_reply_fake.h"
#include "fake/receipt_fake.h"
#include "info/doc_info_form.h"
#include "info/info_test.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest/QTest>

// The receipt behind a row of an unload task, from the code table's pop-up menu.
class ShowDocTest : public InfoTest
{
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        // A failed ASSERT in the base leaves only the base method, so without this check the code
        // below would go on with a program that may not have started.
        if (HasFatalFailure())
            return;
        // A table as an unload task leaves it: the receipt id in column 9.
        StringGrid *g = Grid();
        g->SetColCount(11);
        // The space and the slash are there on purpose: the id has to be escaped before it can
        // stand in a request path.
        g->SetCells(9, 0, QStringLiteral("R 1/2"));
        g->SetCells(9, 1, QString());
        TableMode = QStringLiteral("TASK");
        fake.Clear();
        dialogs->Clear();
    }
    void TearDown() override
    {
        TableMode.clear();
        InfoTest::TearDown();
    }

    // The user right-clicks the row; the pop-up menu opens there.
    QMenu *PopUpAt(int row)
    {
        StringGrid *g = Grid();
        const QPoint at = g->visualRect(g->model()->index(row, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        // The click above makes the row current; the menu event is then sent to the viewport
        // directly, with the same point in local and global coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, g->viewport()->mapToGlobal(at));
        QApplication::sendEvent(g->viewport(), &event);
        QApplication::processEvents();
        return m->pmCZ;
    }
    static bool Offered(QMenu *menu, QAction *item)
    {
        // An item can count as visible and still have no place in the menu, so its rectangle is
        // checked too; PickShowDoc clicks at its centre.
        return menu->isVisible() && menu->actions().contains(item) && item->isVisible()
               && !menu->actionGeometry(item).isEmpty();
    }
    // Picks "Просмотр документа" from the open menu; the document window's text while it
    // is shown (empty when it did not open).
    QString PickShowDoc(QMenu *menu)
    {
        QString shown;
        // Must be in place before the click. It copies the text while the window is open and then
        // closes it, so that the test can go on.
        ShowWatch watch(frmDoc_info, [&] {
            shown = frmDoc_info->reDoc->toPlainText();
            frmDoc_info->reject();
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(m->nShowDoc).center());
        QApplication::processEvents();
        return watch.seen ? shown : QString();
    }
};

TEST_F(ShowDocTest, OfferedOnlyForAnUnloadTaskTable)
{
    // The task table goes first as a control: it shows that the item can appear, so its absence
    // below is due to the mode.
    QMenu *menu = PopUpAt(0);
    EXPECT_TRUE(Offered(menu, m->nShowDoc));
    menu->close();
    for (const char *mode : {"CZ", "Agregat", ""}) {
        TableMode = QString::fromUtf8(mode);
        menu = PopUpAt(0);
        EXPECT_FALSE(Offered(menu, m->nShowDoc)) << mode;
        menu->close();
    }
}

TEST_F(ShowDocTest, TheRowsReceiptIsShownInTheDocumentWindow)
{
    const QByteArray receipt = R"({"receiptId":"R 1/2","body":{"items":[]}})";
    // The space becomes %20 and the slash %2F; a bare slash would split the id into two path
    // segments.
    ReceiptFake::AnswerReceipt(fake, QStringLiteral("R%201%2F2"), JsonReplyFake::Json(200, receipt));
    EXPECT_EQ(PickShowDoc(PopUpAt(0)), QString::fromUtf8(receipt));
    const QList<FakeService::Request> got =
        fake.Received(QStringLiteral("GET"), ReceiptFake::ReceiptInfoPath(QStringLiteral("R%201%2F2")));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].query, QStringLiteral("body=true&content=true"));
    EXPECT_EQ(got[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    EXPECT_TRUE(Messages().isEmpty());

    // A refusal is shown too: the window renders whatever came.
    fake.Clear();
    const QByteArray refusal = R"({"error_message":"Чек не найден"})";
    ReceiptFake::AnswerReceipt(fake, QStringLiteral("R%201%2F2"), JsonReplyFake::Json(404, refusal));
    EXPECT_EQ(PickShowDoc(PopUpAt(0)), QString::fromUtf8(refusal));
}

TEST_F(ShowDocTest, ARowWithoutAReceiptAsksNothing)
{
    EXPECT_EQ(PickShowDoc(PopUpAt(1)), QString());
    // The empty id is caught before any request is made, and the user gets a message instead of a
    // window.
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В строке нет номера документа: просматривать нечего")});
}

TEST_F(ShowDocTest, NoConnectionIsSaid)
{
    // Points the service at a local port where no fake listens, so the request fails to connect
    // instead of getting an error reply.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(PickShowDoc(PopUpAt(0)), QString());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Сервер честного знака не доступен или отсутствует интернет")});
}
