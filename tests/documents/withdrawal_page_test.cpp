// The withdrawal page as a user drives it: the layout by reason, the field handlers, the
// checks with their questions, the document the fake national system receives and the file.
#include "codes/core/xlsx_writer.h"
#include "connection/suz_form.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "documents/core/documents_texts.h"
#include "documents/introduction_window.h"
#include "documents/places.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_golden.h"
#include "documents/withdrawal_page.h"
#include "fake/fake_services.h"
#include "fake/json_reply_fake.h"
#include "fake/osu_fake.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "support/parsed_xml.h"
#include "support/test_text.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "support/program_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace withdrawal_golden;
using namespace TrueApiDocsFake;

namespace {

const QString kDocumentCreatePath = QStringLiteral("/api/v3/true-api/lk/documents/create");
const QString kModsList = QStringLiteral("/api/v3/true-api/mods/list");
// A group without a place of activity, and one with.
const QString kClothes = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
const QString kShoesGroup = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");

using Sent = TrueApiDocsFake::SentDocument;

// The introduction's window fixture gives the group selection and the choice in a list.
class WithdrawalPageTest : public IntroductionWindowTest
{
protected:
    FakeService fake;
    // Holds the signer's certificate; its path and the certificate's thumbprint go into the
    // settings in SetUp.
    CertificateFolder store;
    QTemporaryDir dir;
    // Null until Open sets it. After a restart within a test the page must be taken from
    // Markirovka again.
    WithdrawalPage *page = nullptr;

    // The base fixture is set up first, then the settings are written, all before Open starts the
    // program. A test therefore must not start the program ahead of this.
    void SetUp() override
    {
        IntroductionWindowTest::SetUp();
        const QString thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});
        WriteSettings(HostSettings(fake, store.Path()) + QStringLiteral("[CRPT]\nThumbPrint=") + thumbprint);
    }
    // CurrentToken is shared by the whole process, and Open puts a token there. It is emptied so
    // that the next test doesn't begin with this one's.
    void TearDown() override
    {
        IntroductionWindowTest::TearDown();
        CurrentToken.clear();
    }

    // Starts the program, selects the group and opens the page by its tab.
    void Open(const QString &group = kClothes)
    {
        // The group is selected before the tab is opened, and the token and the answers are set
        // last, when start-up is over. A test then sees just the requests and dialogs it causes
        // itself.
        Start();
        SelectGroup(group);
        QTabBar *bar = Markirovka->PageControl1->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QStringLiteral("Вывод из оборота"))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        page = Markirovka->tsReceipt;
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
        CurrentToken = QStringLiteral("tok-1");
        Accepting();
    }

    // Forgets the requests and dialogs so far and makes the fake accept the next document:
    // creation returns doc-1 and its status reads CHECKED_OK. As it clears the fake first, an
    // extra answer, such as the list of places, has to be added after this call.
    void Accepting()
    {
        fake.Clear();
        dialogs->Clear();
        fake.Answer(kPost, kDocumentCreatePath, Created(QStringLiteral("doc-1")));
        fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/*"),
                    DocInfo(QStringLiteral("CHECKED_OK"), {}));
    }

    // Leaves exactly `text` in the field where its maximum length allows. Keys are tried first so
    // that the handlers for typing run; if the result differs, the text is set directly. So "abc"
    // gets into the price field although its filter refuses letters.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        // Key clicks take ASCII only; other text, and text the field's filter refuses, is put in.
        bool ascii = true;
        for (const QChar ch : text)
            ascii = ascii && ch.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text);
        // setText does not emit textEdited, but it does emit textChanged and still cuts the text
        // at the maximum length.
        if (edit->text() != text)
            edit->setText(text);
    }

    // The user leaves the field: its exit handler runs.
    static void Leave(QLineEdit *edit)
    {
        // The event is sent straight to the field, so the exit code runs whether or not the field
        // really had the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        // Emitted by hand as well, so that a handler tied to the signal runs whatever the widget
        // made of the event. A handler may thus run twice for one Leave and must give the same
        // result both times.
        emit edit->editingFinished();
    }

    // Fills the main window's code table as a load would: the row number in column 0, the code in
    // its own column and the price, if there is one, in column 3. The previous rows are replaced,
    // since the row count is set to the number of codes.
    static void PutCodes(const QStringList &codes, const QStringList &prices = {})
    {
        StringGrid *grid = Markirovka->sgKod;
        grid->BeginUpdate();
        grid->SetRowCount(int(codes.size()));
        // Prices come in a column of their own, titled as a loaded file titles it.
        if (!prices.isEmpty()) {
            // Column 3 needs four columns. The titles are in a separate grid, sgKodZ, which is
            // widened to match, and the title put there is what the page's list of price columns
            // offers.
            grid->SetColCount(4);
            Markirovka->sgKodZ->SetColCount(4);
            Markirovka->sgKodZ->SetCells(3, 0, QStringLiteral("Цена"));
        }
        for (int row = 0; row < codes.size(); ++row) {
            grid->SetCells(0, row, QString::number(row + 1));
            grid->SetCells(documents::kWithdrawalCodeColumn, row, codes[row]);
            // value() gives an empty string past the end of the list, so fewer prices than codes,
            // or none, is allowed.
            grid->SetCells(3, row, prices.value(row));
        }
        grid->EndUpdate();
        // The rows were put in by code, so the buttons are worked out again here, after the table
        // is filled. The tests then rely on sbVivod being there to click.
        Markirovka->EnableButton();
        Markirovka->GoodToken();
    }

    // A retail sale by cash receipt "15" of 2026-03-14, withdrawn on 2026-03-15.
    void FillRetail()
    {
        // The reason goes in before the kind and the number of the document, because choosing a
        // reason fills the list of kinds anew and lays out the page again.
        Type(Markirovka->INN_CZ, kInn);
        Choose(page->cbPrichina, U("Розничная реализация"));
        Choose(page->cbVidDoc, U("Кассовый чек"));
        Type(page->DocVivod, QStringLiteral("15"));
        page->DateSpisan->setDate(QDate(2026, 3, 14));
        page->DateReceipt->setDate(QDate(2026, 3, 15));
        // Typed with one decimal and completed to 12.50 by the exit handler. The body carries it
        // in hundredths, as 1250.
        Type(page->edPriceWB, QStringLiteral("12.5"));
        Leave(page->edPriceWB);
    }

    // Gives what the fake has received since the last Accepting, so an empty list means that
    // nothing was sent.
    QList<Sent> Received() const { return TrueApiDocsFake::SentDocuments(fake); }
};

TEST_F(WithdrawalPageTest, RetailOfTwoCodesReachesTheSystemAsTheGoldenBody)
{
    Open();
    PutCodes({U(kCode1), U(kCode2)});
    FillRetail();
    EXPECT_EQ(page->edPriceWB->text(), QStringLiteral("12.50"));
    ASSERT_TRUE(page->sbVivod->isVisible());
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    // No answer was queued for this question, and the sending goes on, so an unqueued question
    // counts as agreed to. Tests that need a refusal queue mrCancel first.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).value(0), documents::kWithdrawalSendQuestion);
    const QList<Sent> sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("LK_RECEIPT"));
    EXPECT_EQ(sent[0].document, kRetailBody);
    EXPECT_TRUE(sent[0].signature.ok);
    // The reason is stored once the document goes out; the next test shows that a cancelled
    // sending stores nothing.
    EXPECT_TRUE(Settings().contains(U("VidReceipt=Розничная реализация")));
}

TEST_F(WithdrawalPageTest, CancelOrAFailedCheckSendsNothing)
{
    Open();
    PutCodes({U(kCode1)});
    FillRetail();
    // Meant for the send question, the one dialog that a fully filled page raises here.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_FALSE(Settings().contains(QStringLiteral("VidReceipt")));

    dialogs->Clear();
    // With the number gone the check stops the run before the send question, so its message is the
    // sole dialog.
    page->DocVivod->clear();
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kPrimaryDocumentNumberMissing});
    EXPECT_TRUE(Received().isEmpty());

    dialogs->Clear();
    Type(page->DocVivod, QStringLiteral("15"));
    Choose(page->cbPrichina, U("Безвозмездная передача"));
    // The number is typed again after the change of reason, so that the missing buyer is what
    // stops the sending and not a missing number.
    Type(page->DocVivod, QStringLiteral("15"));
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kWithdrawalDonationBuyerMissing});
    EXPECT_EQ(PaintedColor(page->edPokINN), kRequiredColor);
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(WithdrawalPageTest, EachReasonLaysThePageOut)
{
    Open(kBio);
    // One row for each reason: the kinds of document offered, in order, then which panels show.
    // The flags follow the order of the checks in the loop, and kindEnabled is apart from
    // kindShown because a list with a single kind is shown but locked.
    struct Case {
        const char *reason;
        QStringList kinds;
        bool kindShown, kindEnabled, numberShown, price, country, buyer, description;
    };
    const Case cases[] = {
        {"Розничная реализация",
         {U("Кассовый чек"), U("Товарный чек"), U("Прочее")},
         true,
         true,
         true,
         true,
         false,
         false,
         false},
        {"Трансграничная продажа в страны ЕАЭС", {U("Не указывается")}, true, false, false, false, true, false, false},
        {"Дистанционная продажа", {}, false, true, false, true, false, false, false},
        {"Использование для собственных нужд", {U("Прочее")}, true, false, true, true, false, true, false},
        {"Безвозмездная передача", {U("Товарная накладная"), U("Прочее")}, true, true, true, false, false, true, false},
        {"Продажа по государственному контракту", {U("Не указывается")}, true, false, false, false, false, false, true},
        {"Другое", {U("Прочее")}, true, false, true, false, false, false, true},
        {"Уничтожение", {U("Акт уничтожения"), U("Прочее")}, true, true, true, false, false, false, false},
    };
    // The reasons are chosen one after another on the same page, so each row also shows that the
    // layout of the row before was undone.
    for (const Case &c : cases) {
        Choose(page->cbPrichina, U(c.reason));
        QStringList kinds;
        for (int i = 0; i < page->cbVidDoc->count(); ++i)
            kinds << page->cbVidDoc->itemText(i);
        EXPECT_EQ(kinds, c.kinds) << c.reason;
        EXPECT_EQ(page->cbVidDoc->isVisible(), c.kindShown) << c.reason;
        EXPECT_EQ(page->lbVidDoc->isVisible(), c.kindShown) << c.reason;
        EXPECT_EQ(page->cbVidDoc->isEnabled(), c.kindEnabled) << c.reason;
        EXPECT_EQ(page->pDtNm->isVisible(), c.numberShown) << c.reason;
        EXPECT_EQ(page->pDopKKT->isVisible(), c.price) << c.reason;
        EXPECT_EQ(page->pContry->isVisible(), c.country) << c.reason;
        EXPECT_EQ(page->pPok->isVisible(), c.buyer) << c.reason;
        EXPECT_EQ(page->pOpisan->isVisible(), c.description) << c.reason;
        // "bio" names no place of activity.
        EXPECT_FALSE(page->pFiasAdr->isVisible()) << c.reason;
        // The field for the document's name goes with the kind "Прочее", also where that kind is
        // the single one and the user picked nothing. With an empty list of kinds the current text
        // is empty and the field stays hidden.
        EXPECT_EQ(page->pNameDocVivod->isVisible(), page->cbVidDoc->currentText() == U("Прочее")) << c.reason;
    }
    Choose(page->cbPrichina, U("Безвозмездная передача"));
    EXPECT_EQ(PaintedColor(page->edPokINN), kRequiredColor);
    EXPECT_EQ(page->edPokINN->toolTip(), U("ИНН покупателя (обязателен)"));
    // The buyer's panel is shown for this reason too, but the INN is not required there, so the
    // paint left by the donation must go.
    Choose(page->cbPrichina, U("Использование для собственных нужд"));
    EXPECT_NE(PaintedColor(page->edPokINN), kRequiredColor);
    Choose(page->cbPrichina, U("Другое"));
    EXPECT_EQ(page->lOpisan->text(), U("Описание причин"));
}

TEST_F(WithdrawalPageTest, ContractIdOf24DigitsStaysPaintedAndIsStillSent)
{
    Open();
    // No document number is typed: this reason hides that panel, and the sending must not ask for
    // one.
    PutCodes({U(kCode2)});
    Type(Markirovka->INN_CZ, kInn);
    Choose(page->cbPrichina, U("Продажа по государственному контракту"));
    EXPECT_EQ(page->lOpisan->text(), U("ID контракта"));
    // 29 digits are given and the field keeps 25, the full length, at which the paint comes off.
    Type(page->eOpisan, QStringLiteral("12345678901234567890123456789"));
    EXPECT_EQ(page->eOpisan->text().size(), 25);
    EXPECT_NE(PaintedColor(page->eOpisan), kRequiredColor);
    // With 24 digits, one short, the field is painted again. The paint is a hint to the user here
    // and does not stop the sending, so the short id has to arrive in the body as typed.
    Type(page->eOpisan, QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(PaintedColor(page->eOpisan), kRequiredColor);
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    const QList<Sent> sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].document.contains(R"("state_contract_id":"123456789012345678901234")"));
}

TEST_F(WithdrawalPageTest, ExporterIdTakesTheLengthOfItsCountry)
{
    Open();
    Choose(page->cbPrichina, U("Трансграничная продажа в страны ЕАЭС"));
    ASSERT_TRUE(page->pContry->isVisible());
    // Armenia comes last, so the field is left with a limit of eight digits for the typing after
    // the loop.
    const std::pair<const char *, int> lengths[] = {
        {"Белоруссия", 9}, {"Киргизия", 14}, {"Казахстан", 12}, {"Армения", 8}};
    for (const auto &[country, length] : lengths) {
        Choose(page->cbOKSM, U(country));
        EXPECT_EQ(page->edINNexp->maxLength(), length) << country;
    }
    Type(page->edINNexp, QStringLiteral("12345678"));
    EXPECT_EQ(page->edINNexp->text(), QStringLiteral("12345678"));
    // An id complete for one country is of the wrong length for another, 8 digits against 14, so a
    // change of country empties the field and paints it as required.
    Choose(page->cbOKSM, U("Киргизия"));
    EXPECT_TRUE(page->edINNexp->text().isEmpty());
    EXPECT_EQ(PaintedColor(page->edINNexp), kRequiredColor);
}

TEST_F(WithdrawalPageTest, PriceFieldAndPricesFromATableColumn)
{
    Open();
    Type(page->edPriceWB, QString());
    Leave(page->edPriceWB);
    EXPECT_EQ(page->edPriceWB->text(), QStringLiteral("0.00"));
    // The filter refuses the letters, so Type sets them directly. The exit handler has to turn a
    // text that is no number into zero by itself.
    Type(page->edPriceWB, QStringLiteral("abc"));
    Leave(page->edPriceWB);
    EXPECT_EQ(page->edPriceWB->text(), QStringLiteral("0.00"));

    // One price with a comma, which is a number, and two that are not. The first bad one is in row
    // index 1, which the question names as row 2.
    PutCodes({U(kCode1), U(kCode2), QStringLiteral("0104600439931256215Rr7qX")},
             {QStringLiteral("12,5"), QStringLiteral("abc"), QStringLiteral("x")});
    FillRetail();
    QTest::mouseClick(page->ckbTabPrice, Qt::LeftButton);
    ASSERT_TRUE(page->cbPriceKol->isVisible());
    EXPECT_FALSE(page->edPriceWB->isVisible());
    EXPECT_EQ(page->ckbTabPrice->text(), U("из колонки в таблице"));
    // The list is closed in case it is open, so that the next click goes to the button and not to
    // the list.
    page->cbPriceKol->hidePopup();
    // No column chosen yet.
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kWithdrawalPriceColumnMissing});
    page->cbPriceKol->hidePopup();

    // Cancel at the first price that is no number: nothing goes.
    dialogs->Clear();
    Choose(page->cbPriceKol, QStringLiteral("Цена"));
    // The position in the list equals the column's index in the table, and the page reads the
    // prices from that column.
    EXPECT_EQ(page->cbPriceKol->currentIndex(), 3);
    // Answers the question about row 2. The run ends there, with no question about row 3 and none
    // about sending.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::WithdrawalPriceNotNumberQuestion(2)});
    EXPECT_TRUE(Received().isEmpty());

    // OK, asked once: both become zero.
    dialogs->Clear();
    // The column choice is still there and no answer is queued, so the question is agreed to. One
    // agreement covers both bad prices: the third row raises no question of its own.
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    // Then the sender's report.
    EXPECT_EQ(dialogs->Texts().mid(0, 2),
              QStringList({documents::WithdrawalPriceNotNumberQuestion(2), documents::kWithdrawalSendQuestion}));
    // The table itself is rewritten: "12,5" becomes "12.50" and the two bad prices become "0.00".
    // The body is made from these values, as 1250 and 0.
    EXPECT_EQ(Markirovka->sgKod->Table().Cols(3), QStringList({"12.50", "0.00", "0.00"}));
    const QList<Sent> sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(
        sent[0].document.contains(R"("product_cost":"1250"},{"cis":"0104600439931256215Rr7qM","product_cost":"0"})"))
        << sent[0].document.constData();
}

TEST_F(WithdrawalPageTest, ShoesAskForTheKppOfTheOrganisation)
{
    Open(kShoesGroup);
    PutCodes({U(kCode2)});
    FillRetail();
    EXPECT_TRUE(page->pFiasAdr->isVisible());
    // Answers the question about the place, which comes before the send question. Cancel there
    // ends the run with that single dialog.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::WithdrawalPlaceQuestion(true, false)});
    EXPECT_TRUE(Received().isEmpty());

    dialogs->Clear();
    // With the KPP filled in the same page goes through, so nothing else was holding it back.
    page->acbKppReceipt->setEditText(QStringLiteral("770701001"));
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    ASSERT_EQ(Received().size(), 1);
    // RETAIL names the place on the page only; it is kept for the next time.
    EXPECT_TRUE(Settings().contains(QStringLiteral("kpp_shoes=770701001")));
}

TEST_F(WithdrawalPageTest, ReasonsWithoutAValueAreRefused)
{
    Open();
    PutCodes({U(kCode2)});
    Type(Markirovka->INN_CZ, kInn);
    // The test adds this reason to the list itself, to reach the path of a reason that has no
    // value for the body. It must be refused by name before the send question.
    page->cbPrichina->addItem(U("Фасовка"));
    Choose(page->cbPrichina, U("Фасовка"));
    EXPECT_FALSE(page->pDtNm->isVisible());
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::WithdrawalReasonWithoutValue(U("Фасовка"))});
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(WithdrawalPageTest, FileOfARetailSaleAndNoneForTheEaeuTrade)
{
    Open();
    PutCodes({U(kCode1), U(kCode2)});
    FillRetail();
    // The name is chosen without an extension, and the page adds .xml. The message must show the
    // full name of the file that was really written.
    const QString chosen = dir.filePath(U("Вывод"));
    dialogs->QueueFile(chosen);
    QTest::mouseClick(page->sbVivodXml, Qt::LeftButton);
    const QString written = chosen + QStringLiteral(".xml");
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{documents::WithdrawalFileWritten(written)});
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ParsedXml parsed(file.readAll());
    ASSERT_TRUE(parsed.result);
    // Cost and document type are repeated for each product in the file, while the body names the
    // document type once for the whole withdrawal.
    EXPECT_EQ(parsed.Texts("products_list", "product", "cost"), QStringList({"1250", "1250"}));
    EXPECT_EQ(parsed.Texts("products_list", "product", "primary_document_type"), QStringList({"RECEIPT", "RECEIPT"}));

    dialogs->Clear();
    Choose(page->cbPrichina, U("Трансграничная продажа в страны ЕАЭС"));
    Choose(page->cbOKSM, U("Армения"));
    Type(page->edINNexp, QStringLiteral("12345678"));
    // A file name is queued although none should be needed. If the page went on to write after
    // all, eaeu.xml would appear and the last check would fail.
    dialogs->QueueFile(dir.filePath(QStringLiteral("eaeu")));
    QTest::mouseClick(page->sbVivodXml, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::XmlNotSupported(U("Трансграничная продажа в страны ЕАЭС"))});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("eaeu.xml"))));
}

TEST_F(WithdrawalPageTest, ReasonIsRestoredByItsTextAfterARestart)
{
    Open();
    PutCodes({U(kCode2)});
    Type(Markirovka->INN_CZ, kInn);
    Choose(page->cbPrichina, U("Утрата"));
    Type(page->DocVivod, QStringLiteral("15"));
    Type(page->edNameDoc, U("Акт"));
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    // The reason is kept when a document is sent, so the restart proves nothing unless this
    // sending went through.
    ASSERT_EQ(Received().size(), 1);
    Stop();
    Start();
    // Read through Markirovka, because `page` still points to the page of the program that was
    // stopped. The kind of document was not chosen here: it follows from the restored reason.
    EXPECT_EQ(Markirovka->tsReceipt->cbPrichina->currentText(), U("Утрата"));
    EXPECT_EQ(Markirovka->tsReceipt->cbVidDoc->currentText(), U("Прочее"));
}

// The primary document typed on the page stays while the code table and the volume-sort grid
// change under it: each of these recomputes the main window's buttons, and the withdrawal
// still goes out with the number and the date the user typed.
TEST_F(WithdrawalPageTest, TypedDocumentOutlivesChangesOfTheTables)
{
    // kCode1 and kCode2 both carry this GTIN and otherCode carries another. The volume-sort grid
    // can therefore lose a line and still have one left, which the check after each change needs.
    const QString gtin = QStringLiteral("04600439931256");
    const QString otherCode = QStringLiteral("0104601234567893215ABCDEFGHIJKL");
    QTemporaryDir books;
    // Declared outside the lambda that fills it, so that the fake warehouse lives on while the
    // rest of the case sends requests to the same fake service.
    std::unique_ptr<OsuFake::Warehouse> warehouse;
    // Each case changes the tables in its own way after the document has been typed; everything
    // before and after the change is the same for all of them.
    const struct {
        const char *what;
        std::function<void(VolumeSortPanel *)> act;
    } cases[] = {
        {"Преобразовать для ОСУ", [this](VolumeSortPanel *) { page->sbKmOsu->click(); }},
        {"a line deleted",
         [this](VolumeSortPanel *osu) {
             page->sbKmOsu->click();
             osu->sgOSU->SetRow(2);
             osu->sbDelString->click();
         }},
        {"the grid cleared and filled again",
         [this](VolumeSortPanel *osu) {
             page->sbKmOsu->click();
             osu->sbClearZ->click();
             page->sbKmOsu->click();
         }},
        {"a code deleted from the code table",
         [this](VolumeSortPanel *) {
             // Rows of the code table count from 0, so this is the third code, the one with the
             // other GTIN.
             Markirovka->sgKod->SetRow(2);
             Markirovka->sbDel->click();
             page->sbKmOsu->click();
         }},
        {"balances of the warehouse",
         [this, &gtin, &warehouse](VolumeSortPanel *osu) {
             // Set up inside the case, since the Accepting just before it clears the fake and
             // would wipe the warehouse's answers.
             warehouse = std::make_unique<OsuFake::Warehouse>(fake);
             warehouse->SetBalances({{4, gtin}});
             warehouse->SetCards({OsuFake::Card(QStringLiteral("bio"), gtin, U("Витамин С"))});
             osu->sbSkladOSU->click();
         }},
        {"a workbook",
         [this, &books, &gtin](VolumeSortPanel *osu) {
             const QString book = books.filePath(QStringLiteral("osu.xlsx"));
             WorkbookLayout layout;
             layout.sheetName = QStringLiteral("Лист1");
             layout.titles = QStringList{U("Количество"), QStringLiteral("GTIN")};
             const QStringList line{QStringLiteral("3"), gtin};
             // Two columns and one data row: a quantity of 3 and the GTIN, under the titles given
             // in the layout.
             ASSERT_TRUE(WriteWorkbook(book, layout, 2, 1, [&line](int col, int) { return line.value(col); }));
             dialogs->QueueFile(book);
             osu->sbOpenXls->click();
         }},
    };
    Open(kBio);
    VolumeSortPanel *osu = Markirovka->pOSU;
    for (const auto &c : cases) {
        // A click toggles the box, so it is clicked just when accounting is off. From the second
        // case on it is normally still on.
        SCOPED_TRACE(c.what);
        // Volume-sort accounting on through the shipment page's box, as the user switches it.
        if (!page->cboxOSU->isChecked())
            Markirovka->tsShipment->cbOSU->click();
        ASSERT_TRUE(page->cboxOSU->isChecked());
        Type(Markirovka->INN_CZ, kInn);
        PutCodes({U(kCode1), U(kCode2), otherCode});
        // Drops the lines left by the case before, so that the lines found after the change come
        // from this case.
        osu->sbClearZ->click();
        Choose(page->cbPrichina, U("Корректировка остатков (ОСУ)"));
        Type(page->DocVivod, QStringLiteral("17/3-A"));
        page->DateSpisan->setDate(QDate(2026, 2, 3));
        Type(page->edNameDoc, U("Акт сверки"));

        // Placed after the typing and before the change: it drops the previous case's document, so
        // the count of one below belongs to this case, and it leaves the case free to add its own
        // answers.
        Accepting();
        c.act(osu);
        ASSERT_FALSE(osu->Lines().empty());
        EXPECT_EQ(page->DocVivod->text(), QStringLiteral("17/3-A"));
        EXPECT_EQ(page->DateSpisan->date(), QDate(2026, 2, 3));
        ASSERT_TRUE(page->sbVivod->isVisible());
        QTest::mouseClick(page->sbVivod, Qt::LeftButton);
        EXPECT_FALSE(dialogs->Texts().contains(documents::kPrimaryDocumentNumberMissing))
            << dialogs->Texts().join(QLatin1Char('|')).toStdString();
        const QList<Sent> sent = Received();
        ASSERT_EQ(sent.size(), 1);
        // The table differs from case to case, so the body is parsed and just the fields that must
        // not change are compared, with the date in ISO form.
        const QJsonObject body = QJsonDocument::fromJson(sent[0].document).object();
        EXPECT_EQ(body.value(QStringLiteral("action")).toString(), QStringLiteral("BALANCE_CORRECTION"));
        EXPECT_EQ(body.value(QStringLiteral("document_number")).toString(), QStringLiteral("17/3-A"));
        EXPECT_EQ(body.value(QStringLiteral("document_date")).toString(), QStringLiteral("2026-02-03"));
    }
}

// The withdrawal's own volume-sort box belongs to the groups that withdraw by GTIN.
TEST(WithdrawalVolumeSortBox, OfferedOnlyToTheGroupsThatWithdrawByGtin)
{
    const QStringList offered{"petfood", "milk", "softdrinks", "seafood", "vegetableoil"};
    for (const QString &code : offered)
        EXPECT_TRUE(GroupRulesOf(code).osuWithdrawalBox) << code.toStdString();
    // Shipped by GTIN, withdrawn only through the shipment's box; and groups without any.
    for (const char *code : {"bio", "antiseptic", "chemistry", "conserve", "lp", "water"})
        EXPECT_FALSE(GroupRulesOf(QString::fromLatin1(code)).osuWithdrawalBox) << code;
}

TEST_F(WithdrawalPageTest, NoCaptionShowsTheVolumeSortBoxWhichFollowsTheShipmentBox)
{
    Open();
    QCheckBox *shipmentBox = Markirovka->tsShipment->cbOSU;
    for (const GroupProfile &g : GroupProfiles()) {
        SCOPED_TRACE(g.caption.toStdString());
        SelectGroup(g.caption);
        // None of the selector's groups is one that withdraws by GTIN on this page.
        EXPECT_FALSE(page->cboxOSU->isVisibleTo(page));
        EXPECT_FALSE(page->pSposobOSU->isVisibleTo(page));
        EXPECT_EQ(shipmentBox->isVisibleTo(Markirovka->tsShipment), g.osuShown);
        if (!g.osuShown)
            continue;
        // Two clicks, so the box is off again before the next group is selected. The withdrawal's
        // own box follows both times while it stays hidden.
        shipmentBox->click();
        EXPECT_TRUE(page->cboxOSU->isChecked());
        EXPECT_FALSE(page->cboxOSU->isVisibleTo(page));
        shipmentBox->click();
        EXPECT_FALSE(page->cboxOSU->isChecked());
    }
}

// A retail sale of shoes without a place of activity: the program offers to fetch the places,
// fetches them on OK and asks the user to check or choose one before sending again.
TEST_F(WithdrawalPageTest, PlaceOfActivityIsFetchedWhenMissing)
{
    const QString crLf = QStringLiteral("\r\n");
    const QString ask = crLf + crLf + U("Запросить существующие МОД из профиля честного знака?");
    // The places the service returns, the dialogs expected in order, and what the KPP field holds
    // afterwards.
    struct Case {
        const char *name;
        QByteArray places;
        QStringList texts;
        QString fieldAfter;
    };
    const Case cases[] = {
        {"organisation, one place",
         R"({"result":[{"fiasId":"f-1","address":"Адрес 1","kpp":"770101001"}]})",
         {U("Вы не указали КПП места осуществления деятельности ") + ask,
          U("Место осуществления деятельности (МОД) получено") + crLf + U("Проверьте адрес выбытия и повторите вывод")},
         QStringLiteral("770101001")},
        {"organisation, two places",
         R"({"result":[{"fiasId":"f-1","address":"Адрес 1","kpp":"770101001"},)"
         R"({"fiasId":"f-2","address":"Адрес 2","kpp":"770102001"}]})",
         {U("Вы не указали КПП места осуществления деятельности ") + ask,
          U("У Вас описано 2 существующих МОД") + crLf + U("Выберите нужное по адресу и повторите вывод")},
         QStringLiteral("770101001")},
    };
    Open(kShoesGroup);
    PutCodes({U(kCode2)});
    FillRetail();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Accepting();
        // Added after Accepting, which clears the fake's earlier answers.
        fake.Answer(QStringLiteral("GET"), kModsList, JsonReplyFake::Json(200, c.places));
        // The case before left a KPP in the field. Unless it is emptied, the check finds a place
        // and the program has no reason to offer the fetch.
        Markirovka->places->ClearPlaceCombos();
        QTest::mouseClick(page->sbVivod, Qt::LeftButton);

        // Exactly two dialogs, the offer and the report. The run stops there without the send
        // question, so the user can look at the place first.
        EXPECT_EQ(dialogs->Texts(), c.texts);
        EXPECT_EQ(fake.Received(QStringLiteral("GET"), kModsList).size(), 1);
        EXPECT_TRUE(Received().isEmpty());
        // With two places the first one is put in the field as well, so the field is filled in
        // both cases and it is the message that tells the user to choose.
        EXPECT_EQ(page->acbKppReceipt->currentText(), c.fieldAfter);
    }

    // A person names the place by its FIAS id. Nothing stored yet: the place just fetched
    // stays in the field for the user to check.
    Accepting();
    fake.Answer(QStringLiteral("GET"), kModsList, JsonReplyFake::Json(200, cases[0].places));
    // Twelve digits make it a person's INN; the organisation's has ten. The question then names
    // the FIAS id in place of the KPP, and the fetched id goes to acbFiasReceipt.
    Type(Markirovka->INN_CZ, QStringLiteral("770123456703"));
    Markirovka->places->ChangeYUL_FL();
    Markirovka->places->ClearPlaceCombos();
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(),
              QStringList({U("Вы не указали код ФИАС места осуществления деятельности ") + ask, cases[0].texts.at(1)}));
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), kModsList).size(), 1);
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(page->acbFiasReceipt->currentText(), QStringLiteral("f-1"));

    // Cancel fetches nothing and sends nothing.
    Accepting();
    Markirovka->places->ClearPlaceCombos();
    // Refuses the offer to fetch, so that question is the single dialog and the list of places is
    // not requested.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(fake.Received(QStringLiteral("GET"), kModsList).isEmpty());
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(WithdrawalPageTest, BioSellsWithoutAPlaceOfActivity)
{
    Open(kBio);
    PutCodes({U(kCode2)});
    FillRetail();
    EXPECT_FALSE(page->pFiasAdr->isVisible());
    QTest::mouseClick(page->sbVivod, Qt::LeftButton);
    EXPECT_EQ(Received().size(), 1);
    // The place is not merely hidden for this group: with none given, the document goes out at
    // once and no list of places is requested.
    EXPECT_TRUE(fake.Received(QStringLiteral("GET"), kModsList).isEmpty());
}

} // namespace
