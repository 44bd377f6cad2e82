// The document window as the journals open it: the reply of the document-information request put into reDoc and
// the window shown modally over the national-system window.
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/cis_history_fake.h"
#include "info/doc_info_form.h"
#include "platform/dialogs.h"
#include "support/signed_program.h"
#include "widgets/string_grid.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

using CisHistoryFake::Json;

namespace {

// The colour checks compare with these values exactly, so a slightly different shade of green or
// red fails.
const QColor kGreenRow(0, 128, 0);
const QColor kRedRow(255, 0, 0);
// The quote and the characters %+ are there on purpose: the code has to survive JSON escaping and
// come back unchanged in the table.
const QString kCode1 = QStringLiteral("0104601234567893215Ab\"c%+efgh1");
const QString kDocCode2 = QStringLiteral("010460123456789321XYZ0000000002");
const QString kCode3 = QStringLiteral("010460123456789321XYZ0000000003");
// One test expects this notice in Label4 and the fixture test expects its absence, so both must
// use the same wording.
const QString kNotJson = QStringLiteral("Ответ сервера не является документом JSON");

// Reads the palette role a label paints its text with, so the check does not depend on rendered
// pixels.
QColor TextColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// Builds one entry of a products list. An empty code leaves the uit_code key out altogether
// instead of writing an empty string.
Json Product(const QString &code, const QString &name)
{
    Json p = Json::object();
    if (!code.isEmpty())
        p["uit_code"] = code.toStdString();
    p["product_description"] = name.toStdString();
    return p;
}

// A shipment of two products as the journal's documents come.
Json Shipment(const QString &status)
{
    // Two products make a table of three rows, because the titles take row 0; the row counts
    // expected of a shipment rest on this.
    return CisHistoryFake::Document(QStringLiteral("LP_SHIP_GOODS"), status,
                                    Json{{"products", Json::array({Product(kCode1, QStringLiteral("Витамин С")),
                                                                   Product(kDocCode2, QStringLiteral("Витамин D"))})}});
}

// Turns each row, the title row included, into one string with its cells joined by a bar, so that
// a whole table can be compared at once and a failure prints readable rows.
QStringList GridRows(const StringGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->RowCount(); ++row)
        rows << grid->Rows(row).join(QLatin1Char('|'));
    return rows;
}

} // namespace

// Starts the program with signed settings and a held token, then lets a test fetch a served
// document and open it. Served puts a document into the fake and fetches the reply, and Open shows
// that reply and runs the checks while the window is up. One window serves all the Open calls of a
// test, so anything a document leaves behind is visible to the next one.
class DocInfoWindowTest : public SignedProgramTest<>
{
protected:
    // Taken from the global frmDoc_info in SetUp; the fixture does not own it and never deletes
    // it.
    TfrmDoc_info *w = nullptr;

    // The order matters: the settings are written before the program starts, the fake is cleared
    // before a test serves its documents, and the window pointer is read after Start.
    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings();
        Start();
        HoldToken();
        fake.Clear();
        w = frmDoc_info;
        // A fatal failure here makes the test framework skip the test body, which uses w without
        // checking it again.
        ASSERT_NE(w, nullptr);
        // The same number appears as receiver_inn in the EAS_CROSSBORDER document and as the
        // seller's inn in the transfer document further down.
        Markirovka->INN_CZ->setText(QStringLiteral("7707654321"));
        ProductGroup = QStringLiteral("lp");
        // The journals live in the national-system window; the document window opens over it.
        SUZ_Form->show();
        // Lets the pending show and layout events run, because the header test compares the
        // document window's position and size with this window.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        SignedProgramTest::TearDown();
        // Fetch sets this global; clearing it keeps the mode of one test from leaking into the
        // next.
        ZakazGridMode.clear();
    }

    // The reply of the document-information request for the id, as the journal asks it.
    QString Fetch(const QString &id, bool receipt = false)
    {
        // The request call has no argument for receipts, so the global mode tells it which kind is
        // wanted and must be set before the call.
        ZakazGridMode = receipt ? QStringLiteral("VOUCHER") : QStringLiteral("GTIN");
        QString reply;
        int status = 0;
        SUZ_Form->GetDocForIdTrueApi(id, true, reply, status);
        // EXPECT is used because the fatal ASSERT macros work only in functions returning void. On
        // another status the failure is recorded with the id and the reply is still returned.
        EXPECT_EQ(status, 200) << id.toStdString();
        return reply;
    }
    // Each document is served under the same id, doc-1, and fetched at once. When Served stands as
    // an argument of Open, the request is therefore finished before the window shows.
    QString Served(const Json &document, bool receipt = false)
    {
        CisHistoryFake::ServeDocument(fake, QStringLiteral("doc-1"), document, receipt);
        return Fetch(QStringLiteral("doc-1"), receipt);
    }

    // Opens the window as its callers do and runs `inside` while it is shown; closes it unless `inside` did.
    // False when the window did not show.
    bool Open(const QString &reply, const std::function<void()> &inside)
    {
        // Stays false if the timer finds the window hidden; the callers assert on the result, so
        // skipped checks cannot pass for successful ones.
        bool shown = false;
        w->reDoc->setPlainText(reply);
        // exec blocks until the window closes, so the checks cannot simply follow it. The zero
        // timer is set beforehand and fires in the event loop that exec runs, with the window
        // already up.
        QTimer::singleShot(0, w, [&] {
            shown = w->isVisible();
            if (shown)
                inside();
            // An ASSERT failing in the callback returns from the callback only, so control still
            // arrives here and the window is closed; otherwise exec would never return. The
            // visibility is asked again because the callback may have closed the window itself.
            if (w->isVisible())
                w->SpeedButton1->click();
        });
        w->exec();
        return shown;
    }
};

// The status is green while the document is on its way, red when it was refused; the header names the document.
TEST_F(DocInfoWindowTest, HeaderAndStatusColour)
{
    struct Case {
        const char *status;
        QColor colour;
    };
    // Both statuses go through the same window, so the red of the second has to replace the green
    // of the first.
    for (const Case &c : {Case{"WAIT_ACCEPTANCE", kGreenRow}, Case{"CHECKED_NOT_OK", kRedRow}}) {
        SCOPED_TRACE(c.status);
        const QString status = QString::fromLatin1(c.status);
        ASSERT_TRUE(Open(Served(Shipment(status)), [&] {
            EXPECT_EQ(TextColour(w->Label4), c.colour);
            // The expected status text comes from the same translation function the journal's form
            // offers, followed by two spaces that belong to the label.
            EXPECT_EQ(w->Label4->text(),
                      QStringLiteral("СТАТУС: ") + TSUZ_Form::StatusDocument(status) + QStringLiteral("  "));
            EXPECT_EQ(w->Label1->text(), QStringLiteral("Документ: ")
                                             + TSUZ_Form::TypeDocument(QStringLiteral("LP_SHIP_GOODS"))
                                             + QStringLiteral(" (LP_SHIP_GOODS)  от 05.03.2024 14:07"));
            // The number is the one inside the reply, not the id doc-1 the request was made with.
            EXPECT_EQ(w->Edit1->text(), QStringLiteral("doc-LP_SHIP_  от 05.03.2024 14:07"));
            EXPECT_EQ(w->lbStatus->text(), status);
            EXPECT_EQ(w->lbNameDoc->text(), QStringLiteral("LP_SHIP_GOODS"));
            EXPECT_EQ(w->lbNumberDok->text(), QStringLiteral("doc-LP_SHIP_"));
            // The codes in a titled table; the JSON behind the switch.
            EXPECT_TRUE(w->sgKode->isVisible());
            EXPECT_FALSE(w->reDoc->isVisible());
            // Row 0 holds the titles and the products follow in the order of the list, numbered
            // from 1.
            EXPECT_EQ(GridRows(w->sgKode),
                      QStringList({QStringLiteral("№|КИ (Код идентификации)|Наименование"),
                                   QStringLiteral("1|") + kCode1 + QStringLiteral("|Витамин С"),
                                   QStringLiteral("2|") + kDocCode2 + QStringLiteral("|Витамин D")}));
            EXPECT_EQ(w->sgKode->FixedRows(), 1);
            EXPECT_EQ(w->sgKode->FixedCols(), 1);
            EXPECT_EQ(w->sgKode->GridLineWidth(), 1);
            EXPECT_TRUE(w->sbSave->isVisible());
            EXPECT_TRUE(w->sbSave->isEnabled());
            EXPECT_EQ(w->sbSave->text(), QStringLiteral("Перенести в главную таблицу"));
            // The window takes the national-system window's place.
            EXPECT_EQ(w->pos(), SUZ_Form->pos());
            EXPECT_EQ(w->size(), SUZ_Form->size());
        }));
    }
}

// A shipment without products shows its JSON; there is nothing to move.
TEST_F(DocInfoWindowTest, EmptyShipmentShowsTheJson)
{
    Json doc = CisHistoryFake::Document(QStringLiteral("LP_SHIP_GOODS"), QStringLiteral("CHECKED_OK"));
    // The body is a string that itself contains JSON. It carries two flags and no products list,
    // so there are no rows to build a table from.
    doc["body"] = "{\"withdrawal_from_turnover\":false,\"sale\":false}";
    const QString reply = Served(doc);
    ASSERT_TRUE(Open(reply, [&] {
        EXPECT_TRUE(w->reDoc->isVisible());
        // The text must equal the reply character for character: rendering may not reformat it.
        EXPECT_EQ(w->reDoc->toPlainText(), reply);
        EXPECT_FALSE(w->sgKode->isVisible());
        EXPECT_TRUE(w->sbSave->isVisible());
        // With nothing to move the button stays in its place and is only disabled.
        EXPECT_FALSE(w->sbSave->isEnabled());
        // The first ten characters are the fixed beginning of the header, so the header is filled
        // even when there is no table.
        EXPECT_EQ(w->Label1->text().left(10), QStringLiteral("Документ: "));
    }));

    // The next document shows its table again with the button on.
    ASSERT_TRUE(Open(Served(Shipment(QStringLiteral("CHECKED_OK"))), [&] {
        EXPECT_TRUE(w->sgKode->isVisible());
        EXPECT_FALSE(w->reDoc->isVisible());
        EXPECT_TRUE(w->sbSave->isEnabled());
        // The title row and two products.
        EXPECT_EQ(w->sgKode->RowCount(), 3);
    }));
}

// A text that is no JSON object is shown as it came, with a notice; nothing can be moved.
TEST_F(DocInfoWindowTest, TextThatIsNoDocumentShowsRaw)
{
    // A document first: none of it may stay.
    ASSERT_TRUE(Open(Served(Shipment(QStringLiteral("CHECKED_OK"))), [] {}));
    // The HTML page and the cut-off object do not parse at all. The two arrays and the quoted
    // string are valid JSON but no objects, and they must be treated the same way.
    for (const QString &text : {QStringLiteral("<html><body>502 Bad Gateway</body></html>"), QStringLiteral("[]"),
                                QStringLiteral("[1,2]"), QStringLiteral("\"text\""), QStringLiteral("{\"a\":")}) {
        SCOPED_TRACE(text.toStdString());
        // The text goes straight into the window without the fake, since no document request would
        // be needed to produce it.
        ASSERT_TRUE(Open(text, [&] {
            EXPECT_EQ(w->Label4->text(), kNotJson);
            EXPECT_TRUE(w->reDoc->isVisible());
            EXPECT_EQ(w->reDoc->toPlainText(), text);
            EXPECT_FALSE(w->sgKode->isVisible());
            EXPECT_FALSE(w->sbSave->isEnabled());
            // These three fields were filled by the shipment opened first, so they have to be
            // emptied and not just left alone.
            EXPECT_EQ(w->lbNumberDok->text(), QString());
            EXPECT_EQ(w->lbNameDoc->text(), QString());
            EXPECT_EQ(w->Edit1->text(), QString());
        }));
    }
}

// The switch shows the JSON in place of the table and back.
TEST_F(DocInfoWindowTest, SwitchBetweenTableAndJson)
{
    // Kept for comparison, as both the shown text and the selected text must equal it.
    const QString reply = Served(Shipment(QStringLiteral("CHECKED_OK")));
    ASSERT_TRUE(Open(reply, [&] {
        // The first click brings up the JSON and the second one, below, brings back the table.
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
        EXPECT_TRUE(w->reDoc->isVisible());
        EXPECT_FALSE(w->sgKode->isVisible());
        EXPECT_EQ(w->reDoc->toPlainText(), reply);
        // The JSON's menu: select all, copy, save.
        EXPECT_EQ(w->SelectAll1->text(), QStringLiteral("Выделить все"));
        EXPECT_EQ(w->SelectAll1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        EXPECT_EQ(w->Copy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        w->SelectAll1->trigger();
        // QTextCursor returns paragraph separators in place of line feeds, so this plain
        // comparison holds only while the reply is a single line.
        EXPECT_EQ(w->reDoc->textCursor().selectedText(), reply);
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
        EXPECT_FALSE(w->reDoc->isVisible());
        EXPECT_TRUE(w->sgKode->isVisible());
    }));
}

// The window renders again whenever it becomes active again: after a box over it has closed the table is the
// document's, whatever happened to it in between.
TEST_F(DocInfoWindowTest, RenderedAgainAfterABoxOverIt)
{
    ASSERT_TRUE(Open(Served(Shipment(QStringLiteral("WAIT_ACCEPTANCE"))), [&] {
        // The table as first rendered is the reference for the one rendered after the activation
        // returns.
        const QStringList table = GridRows(w->sgKode);
        ASSERT_EQ(table.size(), 3);
        // The view, a cell and the status are all altered, so that each of them shows whether the
        // window was really rendered again.
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
        w->sgKode->SetCells(1, 1, QStringLiteral("changed"));
        w->Label4->setText(QStringLiteral("changed"));
        // A message over the window: it loses the activation and gets it back once the box is gone.
        CurrentDialogs().ShowMessage(QStringLiteral("Сообщение"));
        // This dialog is what takes the activation away. Its timer fires inside its own exec and
        // accepts only after the box has become active; closing earlier might leave the window
        // active throughout, with no reason to render again.
        QDialog box(w);
        QTimer::singleShot(0, &box, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            box.accept();
        });
        box.exec();
        // Activation is only requested here and arrives later as an event, so the table is
        // compared after the wait has confirmed it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(GridRows(w->sgKode), table);
        EXPECT_TRUE(w->sgKode->isVisible());
        EXPECT_FALSE(w->reDoc->isVisible());
        EXPECT_EQ(TextColour(w->Label4), kGreenRow);
        // The first eight characters are the label's fixed beginning, which the text set above
        // does not have.
        EXPECT_EQ(w->Label4->text().left(8), QStringLiteral("СТАТУС: "));
    }));
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Сообщение")}));
}

// Columns fit their widest text; a column no product fills is hidden.
TEST_F(DocInfoWindowTest, ColumnsFitTheirTexts)
{
    // The second code is lengthened by six characters to 37 against 30 in the first, which makes
    // it the one that decides the column width. Neither product has a production date.
    Json products = Json::array();
    for (const QString &code : {kCode1, kDocCode2 + QStringLiteral("ABCDEF")})
        products.push_back(Json{{"uit_code", code.toStdString()}, {"tnved_code", "6403"}});
    const Json doc = CisHistoryFake::Document(QStringLiteral("LP_INTRODUCE_GOODS"), QStringLiteral("CHECKED_OK"),
                                              Json{{"products", products}});
    ASSERT_TRUE(Open(Served(doc), [&] {
        const StringGrid *g = w->sgKode;
        // Stops the checks before columns 2 and 3 are read if the table has another shape.
        ASSERT_EQ(g->ColCount(), 4);
        // Cells takes the column first and the row second, so this is the title of column 1.
        EXPECT_EQ(g->Cells(1, 0), QStringLiteral("КИ (Код идентификации)"));
        // No production date anywhere: column 2 is gone.
        EXPECT_EQ(g->ColWidths(2), -1);
        // The column is 21 pixels wider than its widest text: a text of 100 pixels gives a width
        // of 121.
        EXPECT_EQ(g->ColWidths(1), g->TextWidth(kDocCode2 + QStringLiteral("ABCDEF")) + 1 + 20);
        // The title counts as a text of the column too, and for a short value such as 6403 it may
        // be the wider one.
        const int tnved = std::max(g->TextWidth(QStringLiteral("6403")), g->TextWidth(g->Cells(3, 0)));
        EXPECT_EQ(g->ColWidths(3), tnved + 1 + 20);
        EXPECT_EQ(g->ColWidths(0), std::max(g->TextWidth(QStringLiteral("№")), g->TextWidth(QStringLiteral("2"))) + 21);
    }));

    // An aggregation's code list gives its code column 20 pixels more; the package code shows above.
    const Json list =
        CisHistoryFake::Document(QStringLiteral("AGGREGATION_DOCUMENT"), QStringLiteral("CHECKED_OK"),
                                 Json{{"cisesList", Json::array({kCode1.toStdString(), kCode3.toStdString()})},
                                      {"products", Json::array({Json{{"cis", "KITU-0001"}}})}});
    // The rows come from cisesList, two codes under a title row, while the package code is the cis
    // of the single products entry.
    ASSERT_TRUE(Open(Served(list), [&] {
        const StringGrid *g = w->sgKode;
        ASSERT_EQ(g->RowCount(), 3);
        const int widest = std::max({g->TextWidth(kCode1), g->TextWidth(kCode3), g->TextWidth(g->Cells(1, 0))});
        // The usual 21 pixels and the 20 extra ones make 41 more than the widest text.
        EXPECT_EQ(g->ColWidths(1), widest + 1 + 20 + 20);
        EXPECT_TRUE(w->Panel5->isVisible());
        EXPECT_EQ(w->edKITU->text(), QStringLiteral("KITU-0001"));
    }));
}

// Titles and numbers in navy, the current row white on the highlight.
TEST_F(DocInfoWindowTest, TableDrawing)
{
    // The drawing is checked on the painted pixels, as colours chosen while a cell is painted
    // cannot be read from the cell's text.
    ASSERT_TRUE(Open(Served(Shipment(QStringLiteral("CHECKED_OK"))), [&] {
        StringGrid *g = w->sgKode;
        // Makes the second product the current row; the events are processed before the grab so
        // that the picture shows the new row.
        g->SetRow(2);
        QApplication::processEvents();
        const QImage image = g->viewport()->grab().toImage();
        // Tells whether at least one pixel of the cell satisfies the condition. It takes the
        // column first like the grid, while the model's index takes the row first. The cell
        // rectangle is in viewport coordinates, which match the image as long as one widget pixel
        // is one image pixel.
        auto has = [&](int col, int row, const std::function<bool(const QColor &)> &like) {
            const QRect cell = g->visualRect(g->model()->index(row, col));
            // The loops include the last row and column of pixels because bottom and right of a
            // QRect lie inside the rectangle.
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (like(image.pixelColor(x, y)))
                        return true;
            return false;
        };
        // Glyph edges are smoothed: navy is what is clearly blue and dark.
        auto navy = [](const QColor &c) { return c.blue() > 90 && c.red() < 60 && c.green() < 60; };
        const QColor highlight = g->palette().color(QPalette::Highlight);
        // Builds an exact colour match. The colour is captured by value because the returned
        // function is used after the argument is gone.
        auto is = [](const QColor &colour) { return [colour](const QColor &c) { return c == colour; }; };
        EXPECT_TRUE(has(1, 0, navy));
        EXPECT_TRUE(has(0, 1, navy));
        // An ordinary cell is the counter-check: if navy were found here too, the two checks above
        // would prove nothing.
        EXPECT_FALSE(has(1, 1, navy));
        EXPECT_TRUE(has(1, 2, is(highlight)));
        EXPECT_TRUE(has(1, 2, is(Qt::white)));
        // Row 1 is not the current one, so the highlight must be confined to row 2.
        EXPECT_FALSE(has(1, 1, is(highlight)));
    }));
}

// The panels a type asks for show with it and go with the next document.
TEST_F(DocInfoWindowTest, PanelsOfTheType)
{
    // The documents of this test are opened one after another in the same window. Each asks for
    // other panels than the one before, so a panel that is not reset shows up in the next block.
    Json eaeu = CisHistoryFake::Document(QStringLiteral("EAS_CROSSBORDER"), QStringLiteral("WAIT_ACCEPTANCE"),
                                         Json{{"exporter_taxpayer_id", "BY100"},
                                              {"exporter_name", "ОАО Экспорт"},
                                              {"sender_inn", "7701"},
                                              {"sender", "Оператор"},
                                              {"receiver_inn", "7707654321"},
                                              {"receiver", "ООО Ромашка"},
                                              {"document_num", "N-1"},
                                              {"document_date", "2024-03-01"},
                                              {"transfer_date", "2024-03-02"},
                                              {"products", Json::array({Json{{"uit_code", kCode1.toStdString()},
                                                                             {"tnved_code", "6403"},
                                                                             {"product_cost", "1000"},
                                                                             {"product_tax", "200"},
                                                                             {"emission_country_code", 2},
                                                                             {"product_description", "Обувь"}}})}});
    ASSERT_TRUE(Open(Served(eaeu), [&] {
        EXPECT_TRUE(w->pSign->isVisible());
        EXPECT_TRUE(w->SpeedButton3->isVisible());
        EXPECT_TRUE(w->pKKT->isVisible());
        // One line for each party, in the order exporter, operator, receiver; the last line labels
        // its number ИНН where the others say ID.
        EXPECT_EQ(w->mKKT->toPlainText(), QStringLiteral("Экспортер:  ОАО Экспорт    ID: BY100\n"
                                                         "Оператор ЕЭАС:  Оператор    ID: 7701\n"
                                                         "Получатель:  ООО Ромашка    ИНН: 7707654321"));
        EXPECT_EQ(w->lbIdTax->text(), QStringLiteral("BY100"));
        EXPECT_EQ(w->lbNameRes->text(), QStringLiteral("ООО Ромашка"));
        EXPECT_EQ(w->lbDocN->text(), QStringLiteral("N-1"));
        // The transfer date differs from the document date by one day, so a mix-up of the two
        // fields would be noticed.
        EXPECT_EQ(w->lbTransDate->text(), QStringLiteral("2024-03-02"));
        // The table shows the country by name for the numeric code 2 in the product.
        EXPECT_EQ(w->sgKode->Cells(5, 1), QStringLiteral("Беларусь"));
    }));

    // Each product of this type carries two codes, new_uin and last_uin, and the panel with the
    // radio buttons is shown for choosing between codes.
    Json remark = CisHistoryFake::Document(
        QStringLiteral("LK_REMARK"), QStringLiteral("CHECKED_OK"),
        Json{{"remarking_cause", "KM_SPOILED"},
             {"products",
              Json::array({Json{{"new_uin", kCode1.toStdString()}, {"last_uin", kDocCode2.toStdString()}}})}});
    ASSERT_TRUE(Open(Served(remark), [&] {
        EXPECT_FALSE(w->pSign->isVisible());
        EXPECT_FALSE(w->pKKT->isVisible());
        EXPECT_TRUE(w->pKode->isVisible());
        // The first choice is preset when the window opens.
        EXPECT_TRUE(w->rb1->isChecked());
        EXPECT_EQ(TextColour(w->Label5), QColor(128, 0, 0));
        EXPECT_EQ(w->Label5->text().left(24), QStringLiteral("Причина перемаркировки: "));
        // Choosing the codes to move leaves the focus in the table.
        QTest::mouseClick(w->rb2, Qt::LeftButton);
        EXPECT_TRUE(w->rb2->isChecked());
        EXPECT_TRUE(w->sgKode->hasFocus());
    }));

    // A document whose action is given but which has no remarking cause, so Label5 must lose the
    // text of the previous document.
    Json withdrawal = CisHistoryFake::Document(
        QStringLiteral("LK_RECEIPT"), QStringLiteral("CHECKED_OK"),
        Json{{"action", "OTHER"},
             {"products", Json::array({Json{{"cis", kCode3.toStdString()}, {"product_cost", "7"}}})}});
    ASSERT_TRUE(Open(Served(withdrawal), [&] {
        EXPECT_FALSE(w->pKode->isVisible());
        EXPECT_TRUE(w->pVozvrat->isVisible());
        EXPECT_TRUE(w->pKKT->isVisible());
        EXPECT_TRUE(w->Label5->text().isEmpty());
        // A product_cost of 7 is shown as 0,07: the amount counts hundredths.
        EXPECT_EQ(w->sgKode->Rows(1), QStringList({QStringLiteral("1"), kCode3, QStringLiteral("0,07")}));
    }));

    // This type keeps its codes under products_list and ki. It uses the panel and the field of the
    // package code, so the label above the field has to change.
    Json atk = CisHistoryFake::Document(
        QStringLiteral("ATK_AGGREGATION"), QStringLiteral("CHECKED_OK"),
        Json{{"atk", "ATK-0001"}, {"products_list", Json::array({Json{{"ki", kCode1.toStdString()}}})}});
    ASSERT_TRUE(Open(Served(atk), [&] {
        EXPECT_FALSE(w->pVozvrat->isVisible());
        EXPECT_TRUE(w->Panel5->isVisible());
        EXPECT_EQ(w->edKITU->text(), QStringLiteral("ATK-0001"));
        EXPECT_EQ(w->Label6->text(), QStringLiteral("Агрегированный таможенный код (АТК):"));
    }));

    // The label must be back to the package wording even though its panel is hidden, or a later
    // aggregation would show the customs wording.
    Json upd = CisHistoryFake::Document(
        QStringLiteral("UNIVERSAL_TRANSFER_DOCUMENT"), QStringLiteral("CHECKED_OK"),
        Json{{"sellerInfo", Json{{"name", "ООО Ромашка"}, {"inn", "7707654321"}}},
             {"products", Json::array({Json{{"code", kCode1.toStdString()}, {"name", "Обувь"}}})}});
    ASSERT_TRUE(Open(Served(upd), [&] {
        EXPECT_FALSE(w->Panel5->isVisible());
        EXPECT_EQ(w->Label6->text(), QStringLiteral("Серийный код транспортной упаковки (КИТУ):"));
        // The header area grows for this type, from the 168 pixels checked for the shipment below
        // to 250.
        EXPECT_EQ(w->pShapka->height(), 250);
        EXPECT_EQ(w->pKKT->height(), 170);
    }));

    // A plain shipment asks for no panel, so it proves that the height and all five panels are
    // reset.
    ASSERT_TRUE(Open(Served(Shipment(QStringLiteral("CHECKED_OK"))), [&] {
        EXPECT_EQ(w->pShapka->height(), 168);
        for (QWidget *panel : {w->pSign, w->pKode, w->pVozvrat, w->Panel5, w->pKKT})
            EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();
    }));
}

// A receipt comes from the receipts' own request and shows its particulars.
TEST_F(DocInfoWindowTest, Receipt)
{
    // codeString is empty, so the code in the table has to come from productId. The price of 100
    // appears as 1,00, and the column without a value stays an empty cell.
    const Json receipt{
        {"fiscalDriveNumber", "9999078900001234"},
        {"items",
         Json::array(
             {Json{{"codeString", ""}, {"productId", kCode1.toStdString()}, {"name", "Витамин С"}, {"price", 100}}})}};
    // The second argument of Served selects the receipt mode for both the served address and the
    // request.
    ASSERT_TRUE(Open(Served(CisHistoryFake::Receipt(QStringLiteral("RECEIPT"), receipt), true), [&] {
        EXPECT_EQ(w->lbNameDoc->text(), QStringLiteral("RECEIPT"));
        EXPECT_TRUE(w->pKKT->isVisible());
        // Only one line is looked for, because the field holds other particulars as well.
        EXPECT_TRUE(w->mKKT->toPlainText().contains(QStringLiteral("Фискальный накопитель №: 9999078900001234")));
        EXPECT_EQ(w->sgKode->Rows(1), QStringList({QStringLiteral("1"), kCode1, QString(), QStringLiteral("Витамин С"),
                                                   QStringLiteral("1,00")}));
    }));
    // Exactly one request went to the receipts' path, which shows that the mode, and not the
    // reply, chose the request.
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), CisHistoryFake::ReceiptInfoPath(QStringLiteral("doc-1"))).size(), 1);
}

// Every reply file the renderers are tested with opens in the window through the fake.
TEST_F(DocInfoWindowTest, EveryServedTypeOpens)
{
    const QStringList ids = CisHistoryFake::ServeDocInfoFixtures(fake);
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        // The ids that begin with RECEIPT have to be fetched in receipt mode; the rest go through
        // the document request.
        const QString reply = Fetch(id, id.startsWith(QLatin1String("RECEIPT")));
        ASSERT_FALSE(reply.isEmpty());
        ASSERT_TRUE(Open(reply, [&] {
            EXPECT_NE(w->Label4->text(), kNotJson);
            EXPECT_FALSE(w->lbNameDoc->text().isEmpty());
            // Two booleans that differ mean that exactly one of the table and the JSON is visible,
            // whichever suits the type.
            EXPECT_NE(w->sgKode->isVisible(), w->reDoc->isVisible());
        }));
    }
}
