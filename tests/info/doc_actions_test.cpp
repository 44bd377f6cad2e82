// The document window's actions as a user drives them: the window opened over the national-system window as the
// journal opens it, its buttons clicked, the documents the fake national system receives through the signed
// document sender, the codes moved into the main table and the JSON saved.
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "documents/introduction_page.h"
#include "fake/cis_history_fake.h"
#include "info/doc_info_form.h"
#include "platform/clock.h"
#include "services/document_rules.h"
#include "support/signed_program.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <functional>

using namespace TrueApiDocsFake;
using CisHistoryFake::Json;

namespace {

// The participant's INN: SetUp writes it to the settings, and the tests expect it in the bodies
// sent.
const QString kDocInn = QStringLiteral("7707083893");

// A document-information reply with its own number.
Json DocJson(const char *type, const char *status, const char *number, const Json &body)
{
    // The number is set after the document is built because the cancelling tests expect it back as
    // the id in the body they send.
    Json doc = CisHistoryFake::Document(QString::fromLatin1(type), QString::fromLatin1(status), body);
    doc["number"] = number;
    return doc;
}

// `count` codes "0104601234567893215N00001"...
QString DocCode(int i)
{
    return QStringLiteral("0104601234567893215N%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Runs the whole program against the fake national system. The tests work on the program's global
// windows and mode strings, so what one step leaves there is seen by the next. A test normally
// fills the main table, shows a document through WithDocument, clicks inside its action and then
// checks MainRows() and Sent().
class DocActionsTest : public SignedProgramTest<>
{
protected:
    QTemporaryDir dir;

    // The settings and the fake's answer are in place before the program starts, and the token is
    // held before the national-system window is opened.
    void SetUp() override
    {
        SignedProgramTest::SetUp();
        // The text starts with a line break so that the section header stands on a line of its
        // own.
        WriteSignedSettings(QStringLiteral("\n[Ovner]\nINN=") + kDocInn);
        AnswerAccepted();
        Start();
        HoldToken();
        // The journal lives on the national-system window, opened by its tool-bar button.
        QTest::mouseClick(Markirovka->sbChZ, Qt::LeftButton);
        // A fatal failure in SetUp skips the test's body, so no test goes on without this window.
        ASSERT_TRUE(SUZ_Form->isVisible());
        // Drops what the dialogs recorded during the start; later tests compare the whole list of
        // messages and look at the first log entry.
        dialogs->Clear();
    }

    // WithDocument leaves its mode in a global that outlives the fixture, so it is emptied for the
    // next test.
    void TearDown() override
    {
        SignedProgramTest::TearDown();
        ZakazGridMode.clear();
    }

    // The journal's road: the document-information reply fetched from the national system, put into the window
    // and shown modally; `act` runs once the window shows the document. The window is closed afterwards unless
    // the action closed it.
    void WithDocument(const Json &document, const std::function<void()> &act, bool receipt = false)
    {
        // The id must be the one asked for below, and `receipt` must fit the document: it selects
        // both how the fake serves it and the mode set for the window.
        CisHistoryFake::ServeDocument(fake, QStringLiteral("shown-1"), document, receipt);
        ZakazGridMode = receipt ? QStringLiteral("VOUCHER") : QStringLiteral("GTIN");
        QString reply;
        int status = 0;
        SUZ_Form->GetDocForIdTrueApi(QStringLiteral("shown-1"), true, reply, status);
        // An ASSERT here leaves only this helper. The calling test goes on, and its own checks
        // then fail because the action did not run.
        ASSERT_EQ(status, 200);

        // A reply without a type gives an empty string here instead of throwing.
        const QString type = QString::fromStdString(document.value("type", std::string()));
        // Shows that the action was reached: if exec() returned before the timer fired, the test
        // would otherwise pass over an action that never ran.
        bool ran = false;
        // exec() blocks until the window closes, so the action is queued beforehand and runs
        // inside the window's own event loop. The references captured stay valid because exec()
        // returns before this method does.
        QTimer::singleShot(0, frmDoc_info, [&] {
            // Being visible is not enough when a test shows a second document: the label could
            // still hold the previous type. A timeout of 5 seconds is recorded as a failure, but
            // the action still runs and the window is still closed.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return frmDoc_info->isVisible() && frmDoc_info->lbNameDoc->text() == type; }, 5000));
            act();
            ran = true;
            // Without this exec() would not return after an action that leaves the window open.
            if (frmDoc_info->isVisible())
                frmDoc_info->close();
        });
        // Must come before exec(), which does not return until the window is closed.
        frmDoc_info->reDoc->setPlainText(reply);
        frmDoc_info->exec();
        EXPECT_TRUE(ran);
    }

    static void Click(QAbstractButton *button)
    {
        // A disabled button ignores a click without a word, so the state is checked first and the
        // failure names its real cause. The ASSERT leaves only Click, not the test.
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The main table's rows, columns 0 to 2.
    static QList<QStringList> MainRows()
    {
        QList<QStringList> rows;
        for (int r = 0; r < Markirovka->sgKod->RowCount(); ++r)
            rows << Markirovka->sgKod->Rows(r).mid(0, 3);
        return rows;
    }

    // Replaces the codes the way the table holds them: no title row, the number from 1 in column 0
    // and the code in column 1.
    static void PutMainCodes(const QStringList &codes)
    {
        StringGrid *grid = Markirovka->sgKod;
        // The row count comes first, so that the cells written below exist.
        grid->SetRowCount(int(codes.size()));
        for (int row = 0; row < codes.size(); ++row) {
            grid->SetCells(0, row, QString::number(row + 1));
            grid->SetCells(1, row, codes[row]);
        }
        // The cells are filled directly here, so the buttons that depend on the table are brought
        // up to date by hand.
        Markirovka->EnableButton();
    }

    // The documents the fake received, each signed by the participant's certificate.
    QList<SentDocument> Sent() const
    {
        const QList<SentDocument> sent = SentDocuments(fake);
        // EXPECT and not ASSERT: ASSERT needs a function returning void, and the list is wanted
        // even when a signature is wrong.
        for (const SentDocument &d : sent)
            EXPECT_TRUE(d.signature.ok) << d.type.toStdString();
        return sent;
    }
};

TEST_F(DocActionsTest, GtinWithdrawalReturnsIntoCirculationWithoutMovingCodes)
{
    // Two codes that must still be there at the end: this document's button sends a cancellation
    // instead of moving codes.
    PutMainCodes({QStringLiteral("kept-1"), QStringLiteral("kept-2")});
    // The blanks around the INN must be gone from the body sent.
    Markirovka->INN_CZ->setText(QStringLiteral(" ") + kDocInn + QStringLiteral(" "));
    // Of the three opening braces the first is the list of array elements, the second one product
    // and the third its first key and value. With one pair fewer the JSON would have another
    // shape.
    const Json body = {{"products", Json::array({{{"gtin", "04601234567893"}, {"gtin_quantity", 3}}})}};
    WithDocument(DocJson("LK_GTIN_RECEIPT", "CHECKED_OK", "a1b2-c3", body), [] {
        EXPECT_EQ(frmDoc_info->sbSave->text(), QStringLiteral("ВЕРНУТЬ В ОБОРОТ"));
        Click(frmDoc_info->sbSave);
        // This action closes the window itself, so WithDocument finds nothing left to close.
        EXPECT_FALSE(frmDoc_info->isVisible());
    });

    const QList<SentDocument> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("LK_GTIN_RECEIPT_CANCEL"));
    // Compared byte by byte, so the order of the keys and the version as a number without quotes
    // count too.
    EXPECT_EQ(sent[0].document, QByteArray(R"({"inn":"7707083893","lk_gtin_receipt_id":"a1b2-c3","version":1})"));
    // The sender reported the result; the main table and the national-system window are as they were.
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).join('\n').contains(QStringLiteral("успешно обработан")));
    EXPECT_EQ(MainRows(), (QList<QStringList>{{"1", "kept-1", ""}, {"2", "kept-2", ""}}));
    EXPECT_TRUE(SUZ_Form->isVisible());
}

TEST_F(DocActionsTest, MovesFiveHundredCodesNumberedAsTheDocumentShowsThemAndClosesBothWindows)
{
    // The old code must disappear: a move replaces the table and does not add to it.
    PutMainCodes({QStringLiteral("old")});
    // Starts from another mode, so that "CZ" at the end can only come from the move.
    TableMode = QStringLiteral("TASK");
    // A shipment whose second product has no code: the rows keep their products' positions.
    Json products = Json::array();
    QList<QStringList> expected;
    // 501 products with the second one lacking a code leave 500 rows, numbered 1, 3, 4 and so on
    // to 501.
    for (int i = 1; i <= 501; ++i) {
        if (i == 2) {
            products.push_back(Json{{"product_description", "без кода"}});
            continue;
        }
        products.push_back(Json{{"uit_code", DocCode(i).toStdString()}, {"product_description", "Платье"}});
        expected << QStringList{QString::number(i), DocCode(i), QString()};
    }
    WithDocument(DocJson("LP_SHIP_GOODS", "CHECKED_OK", "ship-1", {{"products", products}}),
                 [] { Click(frmDoc_info->sbSave); });

    // The last row is "501" with the code ending in N00501, not "500": the numbers are the
    // products' positions, not a fresh count.
    EXPECT_EQ(MainRows(), expected);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(Markirovka->sgKod->GridLineWidth(), 1);
    // The main window's buttons follow the table.
    EXPECT_TRUE(Markirovka->tsIntroduse->btnVvodOborotXML->isEnabled());
    EXPECT_FALSE(frmDoc_info->isVisible());
    EXPECT_FALSE(SUZ_Form->isVisible());
    // Moving codes is local: nothing is sent to the national system.
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(DocActionsTest, ReceiptMovesTheCodeAndItsCheckPart)
{
    // Set before the document is shown, as the codes below are to be split while this group is in
    // force.
    ProductGroup = QStringLiteral("lp");
    // 01, a GTIN of 14 digits, 21 and a serial of 13 characters: 31 in all. What follows in the
    // receipt is the check part.
    const QString code1 = QStringLiteral("0104601234567893215Abcdefghijkl");
    const QString code2 = QStringLiteral("0104601234567893215Zyxwvutsrqpo");
    // Two literals on purpose: a hex escape takes every hex digit after it, so "\x1d93d" in one
    // literal would be read as a single number. The first character is the group separator.
    const QString tail = QStringLiteral("\x1d") + QStringLiteral("93dGVz");
    const Json items = Json::array({{{"codeString", (code1 + tail).toStdString()}, {"name", "Платье"}, {"price", 150}},
                                    {{"codeString", (code2 + tail).toStdString()}, {"name", "Юбка"}, {"price", 7}}});
    WithDocument(
        CisHistoryFake::Receipt(QStringLiteral("RECEIPT"), {{"items", items}}), [] { Click(frmDoc_info->sbSave); },
        true);

    // Column 2 begins with the group separator itself; nothing is lost between the two columns.
    EXPECT_EQ(MainRows(), (QList<QStringList>{{"1", code1, tail}, {"2", code2, tail}}));
    EXPECT_FALSE(SUZ_Form->isVisible());
}

TEST_F(DocActionsTest, OldCodesOfARemarkingMoveColumnTwoAndTheNextDocumentItsCodes)
{
    // new_uin and last_uin are the new and the previous code of each product; the second radio
    // button selects the previous ones for the move.
    const Json remark = {{"remarking_cause", "KM_SPOILED"},
                         {"products", Json::array({{{"new_uin", "new-1"}, {"last_uin", "old-1"}},
                                                   {{"new_uin", "new-2"}, {"last_uin", "old-2"}}})}};
    WithDocument(DocJson("LK_REMARK", "CHECKED_OK", "rm-1", remark), [] {
        ASSERT_TRUE(frmDoc_info->rb2->isVisible());
        QTest::mouseClick(frmDoc_info->rb2, Qt::LeftButton);
        // An ASSERT inside the action ends only the action; WithDocument still closes the window.
        ASSERT_TRUE(frmDoc_info->rb2->isChecked());
        Click(frmDoc_info->sbSave);
    });
    EXPECT_EQ(MainRows(), (QList<QStringList>{{"1", "old-1", ""}, {"2", "old-2", ""}}));

    // A document opened afterwards offers no choice of codes: its own codes are moved.
    QTest::mouseClick(Markirovka->sbChZ, Qt::LeftButton);
    // The move above closed the national-system window, hence the second click on the tool-bar
    // button before this document is shown.
    const Json receipt = {{"action", "RETAIL"}, {"products", Json::array({{{"cis", "cis-1"}, {"product_cost", 100}}})}};
    WithDocument(DocJson("LK_RECEIPT", "CHECKED_OK", "lk-1", receipt), [] {
        // The choice made for the previous document must not carry over: with the panel hidden,
        // the user could not undo it.
        EXPECT_FALSE(frmDoc_info->pKode->isVisible());
        Click(frmDoc_info->sbSave);
    });
    EXPECT_EQ(MainRows(), (QList<QStringList>{{"1", "cis-1", ""}}));
}

TEST_F(DocActionsTest, NoOldCodesToMove)
{
    // Shows at the end that a refused move leaves the table as it was.
    PutMainCodes({QStringLiteral("kept")});
    // Old codes of blanks only: the choice is offered, yet there is nothing to move.
    const Json remark = {{"products", Json::array({{{"new_uin", "new-1"}, {"last_uin", "  "}}})}};
    WithDocument(DocJson("LK_REMARK", "CHECKED_OK", "rm-2", remark), [this] {
        ASSERT_TRUE(frmDoc_info->rb2->isVisible());
        QTest::mouseClick(frmDoc_info->rb2, Qt::LeftButton);
        Click(frmDoc_info->sbSave);
        // The whole list is compared, so exactly one message may appear, with this wording.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                  QStringList{QStringLiteral("В документе нет предыдущих кодов. Переносить не чего")});
        // After the refusal the choice goes back to the new codes and the window stays open, so
        // the user can move those instead.
        EXPECT_TRUE(frmDoc_info->rb1->isChecked());
        EXPECT_TRUE(frmDoc_info->isVisible());
    });
    EXPECT_EQ(MainRows(), (QList<QStringList>{{"1", "kept", ""}}));
    EXPECT_TRUE(SUZ_Form->isVisible());
}

TEST_F(DocActionsTest, AcceptsAnEaeuDelivery)
{
    // The reply and the body sent name things differently: document_num becomes document_number,
    // receiver becomes trade_recipient_name. The empty sender INN is sent empty, the empty sender
    // name is left out, and the country code and description of the product are not sent.
    const Json body = {{"exporter_taxpayer_id", "190000001"},
                       {"exporter_name", "ОДО \"Лён\""},
                       {"sender_inn", ""},
                       {"sender", ""},
                       {"receiver_inn", kDocInn.toStdString()},
                       {"receiver", "ООО Ромашка"},
                       {"document_num", "ТН-5"},
                       {"document_date", "2026-12-01"},
                       {"transfer_date", "2026-12-02"},
                       {"products", Json::array({{{"uit_code", DocCode(1).toStdString()},
                                                  {"tnved_code", "6109100000"},
                                                  {"product_cost", 1500},
                                                  {"product_tax", 250.5},
                                                  {"emission_country_code", 2},
                                                  {"product_description", "Платье"}}})}};
    QString now;
    WithDocument(DocJson("EAS_CROSSBORDER", "WAIT_ACCEPTANCE", "EAS-\"7\"", body), [&now] {
        // Taken right before the click, because acceptance_date is compared with it exactly.
        now = UtcTimeStamp(Now());
        Click(frmDoc_info->SpeedButton3);
        // The window stays on the document.
        EXPECT_TRUE(frmDoc_info->isVisible());
    });

    const QList<SentDocument> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("LP_ACCEPT_GOODS"));
    // The text is cut in two around the time stamp; the rest, order of keys included, is fixed.
    // The number EAS-"7" must arrive with its quotes escaped.
    EXPECT_EQ(QString::fromUtf8(sent[0].document),
              QStringLiteral(R"({"release_order_number":"EAS-\"7\"","trade_sender_inn":"",)"
                             R"("trade_recipient_inn":"7707083893","trade_recipient_name":"ООО Ромашка",)"
                             R"("exporter_taxpayer_id":"190000001","exporter_name":"ОДО \"Лён\"",)"
                             R"("document_number":"ТН-5","document_date":"2026-12-01","transfer_date":"2026-12-02",)"
                             R"("acceptance_date":")")
                  + now
                  + QStringLiteral(R"(","request_type":"ACCEPTANCE","release_method":"CROSSBORDER","products":[)"
                                   R"({"uit_code":"0104601234567893215N00001","accepted":true,)"
                                   R"("tnved_code":"6109100000","product_cost":1500,"product_tax":250.5}]})"));
    EXPECT_TRUE(SUZ_Form->isVisible());
}

TEST_F(DocActionsTest, CancelsAWithdrawalWhateverItsStatus)
{
    // The INN of the cancellation comes from this field of the main window.
    Markirovka->INN_CZ->setText(kDocInn);
    const Json body = {{"action", "RETAIL"}, {"products", Json::array({{{"cis", "cis-1"}}})}};
    WithDocument(DocJson("LK_RECEIPT", "CHECKED_NOT_OK", "lk-\"9\"", body), [] {
        // With the status CHECKED_NOT_OK the codes cannot be moved, yet the withdrawal can still
        // be cancelled.
        EXPECT_FALSE(frmDoc_info->sbSave->isEnabled());
        Click(frmDoc_info->sbReturn);
        EXPECT_TRUE(frmDoc_info->isVisible());
    });

    const QList<SentDocument> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("LK_RECEIPT_CANCEL"));
    // Unlike the GTIN cancellation this body has no version, and the window stays open after
    // sending.
    EXPECT_EQ(sent[0].document, QByteArray(R"({"inn":"7707083893","lk_receipt_id":"lk-\"9\""})"));
}

TEST_F(DocActionsTest, SavesTheJsonAsUtf8)
{
    // Cyrillic in both the code and the description, so that a file saved in another encoding
    // would differ.
    const Json body = {{"products", Json::array({{{"uit_code", "код-1"}, {"product_description", "Платье"}}})}};
    const Json reply = DocJson("LP_SHIP_GOODS", "CHECKED_OK", "ship-2", body);
    // Three cases: a name without an extension gets ".json", one ending in ".JSON" is kept as it
    // is, and one in a folder that does not exist cannot be created.
    const QString named = dir.filePath(QStringLiteral("Документ"));
    const QString upper = dir.filePath(QStringLiteral("copy.JSON"));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/doc"));
    // The queued names answer the save dialogs in this order, one for each of the three triggers
    // below.
    dialogs->QueueFile(named);
    dialogs->QueueFile(upper);
    dialogs->QueueFile(missing);
    QString shown;
    WithDocument(reply, [&shown] {
        // Read from the window, because the file must hold the text as shown there, which need not
        // be laid out like the reply.
        shown = frmDoc_info->reDoc->toPlainText();
        for (int i = 0; i < 3; ++i)
            frmDoc_info->FileSaveAs1->trigger();
    });

    // The saved text ends with one more line break, CR and LF.
    const QByteArray expected = shown.toUtf8() + "\r\n";
    EXPECT_TRUE(expected.contains("Платье"));
    for (const QString &path : {named + QStringLiteral(".json"), upper}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readAll(), expected);
    }
    EXPECT_FALSE(QFile::exists(upper + QStringLiteral(".json")));
    // One message for three saves: only the missing folder is reported.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Ошибка создания файла")});
    // The save dialog offers the document's name and the JSON filter.
    const auto &log = dialogs->Log();
    // first() must not be called on an empty list, so the test stops here if no dialog was logged.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first().kind, QStringLiteral("save"));
    EXPECT_EQ(log.first().fileName, QStringLiteral("Документ"));
    EXPECT_EQ(log.first().filter, QStringLiteral("Текстовый документ|json"));
}

} // namespace
