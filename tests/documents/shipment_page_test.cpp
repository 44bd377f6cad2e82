// The shipment page as a user drives it through the main window's tab "Отгрузка": the receiver's field, the EAEU
// mode and its settings, the outgoing-УПД window the domestic way opens and the EAEU document the fake national
// system receives.
#include "connection/gtin_list.h"
#include "documents/code_table_fill.h"
#include "documents/core/documents_texts.h"
#include "documents/core/shipment_body.h"
#include "documents/document_page_window.h"
#include "documents/shipment_golden.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_page.h"
#include "edo/edo_out_form.h"
#include "fake/cis_fake.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace shipment_golden;

namespace {

// A product group by its exact caption, handed to StartOnTab by Open; the tests that need another
// group pass their own.
const QString kShoes = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");
const QString kOils = QStringLiteral("МОТОРНЫЕ МАСЛА");
const QString kWildberries = QStringLiteral("7721546864");
// A receiver INN whose control digit is right: the weighted sum of its first nine digits is 190,
// and 190 mod 11 gives the final 3. The tests change that last digit to get a wrong INN.
const QString kBuyer = QStringLiteral("7736207543");
const QString kGtin = QStringLiteral("04600000000011");
const QString kCisInfo = QStringLiteral("/api/v3/true-api/cises/info");

// A whole code for the GTIN with a 13-digit serial: Unit(7) is 01, the GTIN, 21 and 0000000000007.
// The zero padding gives each code the same length of 31 characters and makes text order follow
// the serials' order.
QString Unit(int serial)
{
    return QStringLiteral("01") + kGtin + QStringLiteral("21") + QString::number(serial).rightJustified(13, u'0');
}

struct Entry {
    // Section and key are borrowed pointers, so they must live until AddSettings returns. A
    // temporary such as kBuyer.toLatin1().constData() will do, as it lasts to the end of the
    // calling statement.
    const char *section;
    const char *key;
    QString value;
};

// Entries added to the settings file before the program starts.
void AddSettings(std::initializer_list<Entry> entries)
{
    TIniFile ini(SettingsFileName());
    for (const Entry &e : entries)
        ini.WriteString(QString::fromLatin1(e.section), QString::fromLatin1(e.key), e.value);
}

QString Setting(const char *section, const char *key)
{
    TIniFile ini(SettingsFileName());
    return ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
}

} // namespace

// Open has to come first in a test, after any AddSettings, because it starts the program and sets
// `page`. The fake national system, the recorded dialogs and the main window come from
// DocumentPageTest.
class ShipmentPageTest : public DocumentPageTest
{
protected:
    // Null until Open; afterwards the main window's own page, which the fixture borrows and does
    // not delete.
    ShipmentPage *page = nullptr;

    void Open(const QString &group = kShoes)
    {
        StartOnTab(group, QStringLiteral("Отгрузка"));
        page = Markirovka->tsShipment;
        // A failed ASSERT in a helper leaves only the helper: Accepting is then skipped, yet the
        // test that called Open still runs on.
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
        Accepting();
    }

    // The outgoing window is global and may not exist when a start failed, hence the null check.
    // It is hidden before the base class takes its own things down.
    void TearDown() override
    {
        if (EDO_OutForm)
            EDO_OutForm->hide();
        DocumentPageTest::TearDown();
    }

    static void Type(QLineEdit *edit, const QString &text)
    {
        // QLineEdit reports no change when the same text is set again. Emptying the field first
        // makes a restored value typed once more still raise textChanged.
        edit->clear();
        edit->setText(text);
    }

    // Replaces the table's codes with Unit(1) to Unit(count), in that order, so tests can name a
    // code by its serial.
    static void PutUnits(int count)
    {
        QStringList codes;
        for (int i = 1; i <= count; ++i)
            codes << Unit(i);
        PutCodesIntoTable(codes);
        Markirovka->GoodToken();
    }

    // Switches EAEU mode on and expects it to be off beforehand: the click toggles the box, so a
    // second call would switch the mode off and fail the last check.
    void Eaes()
    {
        ASSERT_TRUE(page->ckbEaES->isVisible());
        // click() emits clicked as a user's press does; setChecked() would change the box without
        // that signal.
        page->ckbEaES->click();
        ASSERT_TRUE(page->ckbEaES->isChecked());
    }

    // The golden shipment typed into the page in EAEU mode.
    void FillBelarus()
    {
        // The mode goes first because switching it brings back that mode's stored receiver, which
        // would overwrite anything typed earlier.
        Eaes();
        Type(page->INN_Resiv, kReceiver);
        // Chosen before the GLN is typed, since the GLN field is on view for Belarus but hidden
        // for the other countries tested here.
        Choose(page->cbContryEAES, documents::kBelarus);
        Type(page->edGln, kGln);
        Type(page->DocNamber, kNumber);
        page->DateDoc->setDate(kDocumentDate);
        page->DateOtgr->setDate(kTransferDate);
    }

    // Clicks the button; when the outgoing-УПД window comes up, `inside` looks at it and it is closed. Whether it
    // came up.
    bool ClickShowingUpd(const std::function<void()> &inside = {})
    {
        bool shown = false;
        // The click does not return while the modal window is open, so the window has to be
        // examined and closed from a timer that fires inside its own event loop.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Closed only once its own loop runs: the window processes events while it is being shown, and a
            // close before exec() waits leaves exec() waiting for good.
            if (shown || !EDO_OutForm->isVisible() || QApplication::activeModalWidget() != EDO_OutForm)
                return;
            // Set before `inside` runs, so that a further tick arriving while `inside` handles
            // events returns at once instead of looking and closing a second time.
            shown = true;
            if (inside)
                inside();
            // Ends the window's exec(), which lets the mouse click below return.
            EDO_OutForm->reject();
        });
        poll.start();
        // Blocks while the window is up. If a check on the page stops the shipment, it returns
        // without the window and `shown` stays false, so no time limit is needed to prove absence.
        QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
        poll.stop();
        return shown;
    }

    QList<TrueApiDocsFake::SentDocument> Sent() const { return TrueApiDocsFake::SentDocuments(fake); }
};

TEST_F(ShipmentPageTest, EaesShipmentSendsTheGoldenDocumentAndStoresTheReceiver)
{
    Open();
    PutCodesIntoTable({U(kCode1), U(kCode2)});
    Markirovka->GoodToken();
    FillBelarus();
    EXPECT_EQ(page->btnSheepGoods->text(), U("Отправить в ГИС МТ"));
    EXPECT_EQ(page->lbINN_Resiv->text(), U("ID получателя"));
    EXPECT_EQ(page->INN_Resiv->maxLength(), 14);
    EXPECT_FALSE(page->edName_Resiv->isVisible());
    EXPECT_TRUE(page->edGln->isVisible());
    // EAEU mode clears this box; the way back to the domestic mode ticks it again, as
    // EachModeRestoresItsReceiver checks.
    EXPECT_FALSE(page->cbEDO->isChecked());

    // No answer is queued for the question, so the test leans on the dialogs' default answer
    // letting the document go.
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    ASSERT_FALSE(dialogs->Texts(QStringLiteral("ask")).isEmpty());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).first(), U("Вы уверены, что хотите отправить документ в ГИС МТ?"));
    const QList<TrueApiDocsFake::SentDocument> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("EAS_CROSSBORDER_EXPORT"));
    EXPECT_EQ(sent[0].document, kBelarusBody);
    EXPECT_TRUE(sent[0].signature.ok);
    EXPECT_EQ(Setting("ShipEAES", "INN_Resiver"), kReceiver);
    // The settings hold "0" for Belarus while the body carries the code 112, so the two must not
    // be mixed up. A stored "1" comes back as Kazakhstan in the restore test.
    EXPECT_EQ(Setting("ShipEAES", "Country"), QStringLiteral("0"));
    EXPECT_EQ(Setting("ShipEAES", "GLN"), kGln);
    EXPECT_EQ(Setting("ShipEAES", "EAES"), QStringLiteral("1"));
}

// A refused document still leaves the receiver for next time; a cancelled question sends and stores nothing.
TEST_F(ShipmentPageTest, EaesReceiverIsStoredWhateverTheSendGivesButNotWhenCancelled)
{
    Open();
    PutUnits(2);
    FillBelarus();
    // Answers the first click's question only; the second click below runs with nothing queued.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_EQ(Setting("ShipEAES", "INN_Resiver"), QStringLiteral("<none>"));

    fake.Clear();
    FakeService::Reply down;
    down.status = 500;
    down.body = R"({"error_message":"down"})";
    // The creation of the document now fails with status 500, so whatever is stored after the
    // second click cannot depend on a successful send.
    fake.Answer(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/lk/documents/create"), down);
    dialogs->Clear();
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    EXPECT_EQ(Setting("ShipEAES", "INN_Resiver"), kReceiver);
    EXPECT_EQ(Setting("ShipEAES", "EAES"), QStringLiteral("1"));
}

// Tests both sides of the limit: 30001 codes are refused and 30000 go out in one document.
TEST_F(ShipmentPageTest, EaesDocumentCarriesAtMostThirtyThousandCodes)
{
    Open();
    FillBelarus();
    PutUnits(30001);
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    // Texts() without a kind covers all dialogs, so this also proves that the question about
    // sending was not asked before the refusal.
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kEaesTooManyCodes});
    EXPECT_TRUE(fake.Received().isEmpty());

    Accepting();
    PutUnits(30000);
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    const QList<TrueApiDocsFake::SentDocument> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    const nlohmann::json body = nlohmann::json::parse(sent[0].document.toStdString());
    ASSERT_EQ(body["products"].size(), 30000u);
    // Products count from 0, so index 29999 must hold the code with serial 0000000030000. Together
    // with the size it shows that the last code was not cut off.
    EXPECT_EQ(body["products"][29999]["cis"], Unit(30000).toStdString());
}

TEST_F(ShipmentPageTest, ArmeniaNeedsNoGlnAndSendsItsCode)
{
    Open(kOils);
    PutUnits(1);
    Eaes();
    // No country is stored, so this is the page's own first choice; the rest of the test relies on
    // it.
    ASSERT_EQ(page->cbContryEAES->currentText(), U("Республика Армения"));
    EXPECT_FALSE(page->edGln->isVisible());
    EXPECT_FALSE(page->lGln->isVisible());
    Type(page->INN_Resiv, kReceiver);
    // Two digits would be refused for Belarus. Here the field is hidden, and its content must
    // neither stop the document nor get into it.
    Type(page->edGln, QStringLiteral("12"));
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    const QList<TrueApiDocsFake::SentDocument> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(sent[0].document.toStdString());
    // The country code is a string: as a number it would lose its leading zero.
    EXPECT_EQ(body["receiver_country_code"], "051");
    EXPECT_FALSE(body.contains("receiver_gln"));
}

TEST_F(ShipmentPageTest, EaesRefusesAnEmptyReceiverAndAShortGln)
{
    Open();
    PutUnits(1);
    FillBelarus();
    // A lone space counts as an empty receiver.
    Type(page->INN_Resiv, QStringLiteral(" "));
    // Takes the mark off first, so that the colour found after the click was painted by the click.
    PaintRequired(page->INN_Resiv, false);
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{U("Вы не указали ID получателя")});
    EXPECT_EQ(PaintedColor(page->INN_Resiv), kRequiredColor);
    EXPECT_TRUE(page->INN_Resiv->hasFocus());

    dialogs->Clear();
    Type(page->INN_Resiv, kReceiver);
    // Twelve digits, one short of a GLN. End changes no text, so the field stays marked until the
    // 7 typed below makes the thirteenth digit.
    Type(page->edGln, QStringLiteral("481000000001"));
    QTest::keyClick(page->edGln, Qt::Key_End);
    EXPECT_EQ(PaintedColor(page->edGln), kRequiredColor);
    QTest::mouseClick(page->btnSheepGoods, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{documents::kEaesGlnLength});
    EXPECT_TRUE(page->edGln->hasFocus());
    QTest::keyClick(page->edGln, Qt::Key_7);
    EXPECT_NE(PaintedColor(page->edGln), kRequiredColor);
    // Covers both refusals above: neither of them reached the national system.
    EXPECT_TRUE(fake.Received().isEmpty());
}

// Each mode brings back its own receiver from the settings.
TEST_F(ShipmentPageTest, EachModeRestoresItsReceiver)
{
    AddSettings({{"Shipment", "Recipient", U("ООО Покупатель")},
                 {"Shipment", "Recipient_INN", kBuyer},
                 {"ShipEAES", "INN_Resiver", QStringLiteral("190000002")},
                 {"ShipEAES", "Country", QStringLiteral("1")},
                 {"ShipEAES", "GLN", QStringLiteral("4810000000024")}});
    Open();
    EXPECT_EQ(page->INN_Resiv->text(), kBuyer);
    EXPECT_EQ(page->edName_Resiv->text(), U("ООО Покупатель"));
    EXPECT_EQ(page->lbINN_Resiv->text(), U("ИНН получателя:"));
    Eaes();
    EXPECT_EQ(page->INN_Resiv->text(), QStringLiteral("190000002"));
    EXPECT_EQ(page->cbContryEAES->currentText(), U("Республика Казахстан"));
    EXPECT_EQ(page->edGln->text(), QStringLiteral("4810000000024"));
    // The stored GLN is put back into the field although Kazakhstan does not show it.
    EXPECT_FALSE(page->edGln->isVisible());
    EXPECT_TRUE(page->pEAES->isVisible());
    EXPECT_FALSE(page->pOsuShip->isVisible());

    page->ckbEaES->click();
    EXPECT_EQ(page->INN_Resiv->text(), kBuyer);
    EXPECT_EQ(page->edName_Resiv->text(), U("ООО Покупатель"));
    // The caption set on the way back has no colon, unlike the one the page starts with, so the
    // two checks differ on purpose of their texts.
    EXPECT_EQ(page->lbINN_Resiv->text(), U("ИНН получателя"));
    // Room for the 12 digits of a person's INN; EAEU mode widens the field to 14.
    EXPECT_EQ(page->INN_Resiv->maxLength(), 12);
    EXPECT_EQ(page->btnSheepGoods->text(), U("Создать УПД на отгрузку"));
    EXPECT_TRUE(page->edName_Resiv->isVisible());
    EXPECT_FALSE(page->pEAES->isVisible());
    EXPECT_TRUE(page->cbEDO->isChecked());
}

TEST_F(ShipmentPageTest, TheTenthDigitOfAValidInnFillsTheNameAndBackspaceClearsIt)
{
    // The name of the INN as an earlier look-up left it.
    AddSettings({{kBuyer.toLatin1().constData(), "short_name", U("ООО Покупатель")}});
    // The name was put under a section named by the INN before the start, so it can be found
    // without asking any service.
    Open();
    page->INN_Resiv->clear();
    page->edName_Resiv->clear();
    // Shown by hand, so that finding it hidden after the tenth digit proves that the page hid it.
    page->cbNameWB->show();
    page->INN_Resiv->setFocus();
    // Real key presses, because setText() would go round the key handling under test. The letter
    // and the hyphen must be swallowed, leaving the nine digits 773620754.
    QTest::keyClicks(page->INN_Resiv, kBuyer.left(9) + QStringLiteral("a-"));
    EXPECT_EQ(page->INN_Resiv->text(), kBuyer.left(9));
    EXPECT_TRUE(page->edName_Resiv->text().isEmpty());
    // The tenth digit, 3, completes a valid INN, and the name appears without the field being
    // left.
    QTest::keyClick(page->INN_Resiv, kBuyer.back().toLatin1());
    EXPECT_EQ(page->edName_Resiv->text(), U("ООО Покупатель"));
    EXPECT_NE(PaintedColor(page->INN_Resiv), kRequiredColor);
    EXPECT_FALSE(page->cbNameWB->isVisible());
    EXPECT_FALSE(page->cbNameWB->isChecked());

    QTest::keyClick(page->INN_Resiv, Qt::Key_Backspace);
    EXPECT_EQ(page->INN_Resiv->text(), kBuyer.left(9));
    EXPECT_TRUE(page->edName_Resiv->text().isEmpty());
    EXPECT_EQ(PaintedColor(page->INN_Resiv), kRequiredColor);

    // A wrong tenth digit marks the field.
    QTest::keyClick(page->INN_Resiv, Qt::Key_0);
    // 7736207540 has ten digits, but its control digit should be 3, so the length alone is not
    // enough to fill the name.
    EXPECT_EQ(PaintedColor(page->INN_Resiv), kRequiredColor);
    EXPECT_TRUE(page->edName_Resiv->text().isEmpty());

    // Leaving the field judges it whole.
    Type(page->INN_Resiv, kBuyer);
    Leave(page->INN_Resiv);
    EXPECT_EQ(page->edName_Resiv->text(), U("ООО Покупатель"));
    // Eight digits can be no INN, so leaving the field drops the name found just before and marks
    // the field.
    Type(page->INN_Resiv, QStringLiteral("77362075"));
    Leave(page->INN_Resiv);
    EXPECT_TRUE(page->edName_Resiv->text().isEmpty());
    EXPECT_EQ(PaintedColor(page->INN_Resiv), kRequiredColor);
}

TEST_F(ShipmentPageTest, DomesticShipmentOpensANewUpdOfTheTableAndStoresTheReceiver)
{
    Open();
    // With the name on the GTIN's card, the goods line can be filled without a request for the
    // codes, which is checked further down.
    TIniFile(GtinCardIniFile()).WriteString(kGtin, QStringLiteral("name"), QStringLiteral("Ботинки"));
    PutUnits(3);
    Type(page->INN_Resiv, kBuyer);
    Type(page->edName_Resiv, U("ООО Покупатель"));
    Type(page->DocNamber, QStringLiteral(" 42 "));
    page->DateDoc->setDate(kDocumentDate);
    // Leftovers of an earlier document: each is set to the opposite of what a new one must show,
    // so the page has to reset them all.
    EDO_OutForm->edEDO_id->setText(QStringLiteral("old-doc"));
    EDO_OutForm->cbNameWB->setChecked(true);
    EDO_OutForm->sbPrice->hide();
    QString client, number, status, id, goods;
    // Both start at the value that would fail, in case the lambda does not run.
    bool actNames = true, price = false;
    const bool shown = ClickShowingUpd([&] {
        client = EDO_OutForm->edClientINN->text();
        number = EDO_OutForm->edNamberSF->text();
        status = EDO_OutForm->edEdoStatus->text();
        id = EDO_OutForm->edEDO_id->text();
        actNames = EDO_OutForm->cbNameWB->isChecked();
        price = !EDO_OutForm->sbPrice->isHidden();
        // Row 1 holds GTIN, name and quantity in columns 1 to 3: three units of one GTIN become a
        // single line with 3.
        goods = EDO_OutForm->sgEDO->Cells(1, 1) + QLatin1Char('|') + EDO_OutForm->sgEDO->Cells(2, 1) + QLatin1Char('|')
                + EDO_OutForm->sgEDO->Cells(3, 1);
    });
    ASSERT_TRUE(shown) << dialogs->Texts().join(u'\n').toStdString();
    EXPECT_EQ(client, kBuyer);
    // The window gets the number as typed, spaces included, while the settings get it trimmed to
    // "42".
    EXPECT_EQ(number, QStringLiteral(" 42 "));
    EXPECT_EQ(status, U("Черновик"));
    EXPECT_TRUE(id.isEmpty());
    EXPECT_FALSE(actNames);
    EXPECT_TRUE(price);
    EXPECT_TRUE(goods.startsWith(kGtin + U("|Ботинки|3"))) << goods.toStdString();
    EXPECT_TRUE(fake.Received(QStringLiteral("POST"), kCisInfo).isEmpty());
    EXPECT_EQ(Setting("Shipment", "Recipient"), U("ООО Покупатель"));
    EXPECT_EQ(Setting("Shipment", "Recipient_INN"), kBuyer);
    EXPECT_EQ(Setting("Shipment", "NumberDok"), QStringLiteral("42"));
}

// The OZON document's own number is not stored.
TEST_F(ShipmentPageTest, NoNumberIsStoredWhileTheUpdWindowHoldsTheOzonDocument)
{
    Open();
    PutUnits(1);
    Type(page->INN_Resiv, kBuyer);
    Type(page->DocNamber, QStringLiteral("77"));
    // This id alone keeps the number 77 out of the settings; the receiver's INN is stored all the
    // same.
    EDO_OutForm->edEDO_id->setText(QStringLiteral("xmlOZ"));
    EXPECT_TRUE(ClickShowingUpd());
    EXPECT_EQ(Setting("Shipment", "Recipient_INN"), kBuyer);
    EXPECT_EQ(Setting("Shipment", "NumberDok"), QStringLiteral("<none>"));
}

TEST_F(ShipmentPageTest, DomesticChecksStopBeforeTheUpdWindow)
{
    Open();
    PutUnits(1);
    Type(page->INN_Resiv, kBuyer);
    // Emptying the number marks the field at once, before any click.
    Type(page->DocNamber, QString());
    EXPECT_EQ(PaintedColor(page->DocNamber), kRequiredColor);
    EXPECT_FALSE(ClickShowingUpd());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{documents::kPrimaryDocumentNumberMissing});
    EXPECT_TRUE(page->DocNamber->hasFocus());
    Type(page->DocNamber, QStringLiteral("5"));
    EXPECT_NE(PaintedColor(page->DocNamber), kRequiredColor);

    // A wrong receiver INN is asked about: Cancel stops at the field, OK goes on.
    dialogs->Clear();
    // Ten digits with a wrong control digit: 4 in place of 3.
    Type(page->INN_Resiv, QStringLiteral("7736207544"));
    dialogs->QueueAnswer(mrCancel);
    EXPECT_FALSE(ClickShowingUpd());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{documents::kShipmentReceiverInnWrongQuestion});
    EXPECT_TRUE(page->INN_Resiv->hasFocus());
    EXPECT_EQ(Setting("Shipment", "Recipient_INN"), QStringLiteral("<none>"));
    dialogs->QueueAnswer(mrOk);
    EXPECT_TRUE(ClickShowingUpd());
    // After OK the doubtful INN is stored as typed.
    EXPECT_EQ(Setting("Shipment", "Recipient_INN"), QStringLiteral("7736207544"));
}

// A УПД to the marketplace checks its codes in the national system first, unless the marketplace's own workbook was
// loaded (cbMono).
TEST_F(ShipmentPageTest, AWildberriesReceiverRunsTheCodeCheckUnlessTheWorkbookIsItsOwn)
{
    Open();
    // Answers requests about codes on top of the same fake; SetInfo decides what it says of each
    // code.
    CisFake::CisService cis(fake);
    TIniFile(GtinCardIniFile()).WriteString(kGtin, QStringLiteral("name"), QStringLiteral("Ботинки"));
    PutUnits(2);
    for (int serial : {1, 2})
        cis.SetInfo(Unit(serial),
                    CisFake::Info(Unit(serial), QStringLiteral("INTRODUCED"), {{"ownerInn", kInn.toStdString()}}));
    Type(page->INN_Resiv, kWildberries);
    Type(page->DocNamber, QStringLiteral("9"));
    EDO_OutForm->cbMono->setChecked(false);
    // Shown first, so that finding it hidden later proves the page's doing; a shipment to the
    // other buyer shows it instead.
    EDO_OutForm->sbPrice->show();
    EXPECT_TRUE(ClickShowingUpd()) << dialogs->Texts().join(u'\n').toStdString();
    // One request carrying both codes in the table's order.
    EXPECT_EQ(cis.Blocks(), (QList<QStringList>{{Unit(1), Unit(2)}}));
    EXPECT_EQ(Markirovka->sgKod->ColCount(), 16);
    EXPECT_EQ(Markirovka->sgKodZ->ColCount(), 16);
    EXPECT_TRUE(EDO_OutForm->sbPrice->isHidden());

    // A code out of circulation refused by the user keeps the window shut.
    cis.SetInfo(Unit(2), CisFake::Info(Unit(2), QStringLiteral("RETIRED"), {{"ownerInn", kInn.toStdString()}}));
    dialogs->Clear();
    dialogs->QueueAnswer(mrCancel);
    EXPECT_FALSE(ClickShowingUpd());
    // The second click asked the national system again, and its reply led to the question that
    // Cancel answered.
    EXPECT_EQ(cis.Blocks().size(), 2);

    EDO_OutForm->cbMono->setChecked(true);
    page->cbNameWB->setChecked(true);
    bool actNames = false;
    EXPECT_TRUE(ClickShowingUpd([&] { actNames = EDO_OutForm->cbNameWB->isChecked(); }));
    EXPECT_TRUE(actNames);
    // Still two requests: with cbMono ticked the codes are not checked, so the code that is still
    // RETIRED does not stop the window.
    EXPECT_EQ(cis.Blocks().size(), 2);
}

// Volume-sort: the quantities of the grid are shipped, through the window's own volume-sort box.
TEST_F(ShipmentPageTest, VolumeSortShipsTheQuantitiesOfTheGrid)
{
    Open(U("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
    page->cbOSU->click();
    // The page's box and the one on the receipt tab move together.
    ASSERT_TRUE(Markirovka->tsReceipt->cboxOSU->isChecked());
    // Replaces the whole grid with a row 0 for titles, left empty, and one line for the GTIN in
    // row 1.
    auto quantity = [](const char *count) {
        StringTable grid(3, 2);
        grid.SetCells(documents::kOsuGtinColumn, 1, kGtin);
        grid.SetCells(documents::kOsuQuantityColumn, 1, QString::fromLatin1(count));
        Markirovka->pOSU->sgOSU->SetTable(std::move(grid));
        Markirovka->GoodToken();
    };
    // A line with quantity 0 ships nothing and is refused like a grid without quantities.
    quantity("0");
    Type(page->INN_Resiv, kBuyer);
    Type(page->DocNamber, QStringLiteral("3"));
    ASSERT_TRUE(page->btnSheepGoods->isEnabled());
    // Cleared beforehand, so that the tick seen in the window comes from this shipment.
    EDO_OutForm->cbOsu->setChecked(false);
    EXPECT_FALSE(ClickShowingUpd());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{documents::kShipmentNoQuantity});

    quantity("4");
    bool osu = false;
    EXPECT_TRUE(ClickShowingUpd([&] { osu = EDO_OutForm->cbOsu->isChecked(); }));
    EXPECT_TRUE(osu);
}
