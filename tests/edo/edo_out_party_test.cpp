/*
 * Drives the seller and buyer fields of the outgoing document window against a fake service. A
 * test gives the fake its answers, types an INN, clicks a look-up button or calls the window's
 * method, then checks the fields, the messages, the requests sent and what the settings file keeps
 * under that INN. SetUp points the hosts at the fake before the program starts, shows the window,
 * and then clears the fake and the dialogs, so counts begin at zero. The window and the token are
 * globals, so TearDown hides the one and empties the other.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "documents/shipment_page.h"
#include "edo/core/counterparty_calls.h"
#include "edo/edo_out_form.h"
#include "fake/edo_party_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "support/program_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

using namespace EdoPartyFake;

namespace {

// Ten digits for a company and twelve for a person. The length decides whether the KPP fields are
// shown.
const QString kCompanyInn = QStringLiteral("7701234567");
const QString kPersonInn = QStringLiteral("770123456789");
// Handed to ReadString as the default, so a key that was never written can be told from one
// written empty.
const QString kNone = QStringLiteral("<none>");
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

QString Kept(const QString &inn, const QString &key)
{
    // The settings file is opened anew for each question, so the answer is what has been saved and
    // not what the window still holds.
    return TIniFile(SettingsFileName()).ReadString(inn, key, kNone);
}

QColor TextColor(const QLabel *label)
{
    // Reads the palette, so it sees a status colour only when that is set through the label's
    // palette.
    return label->palette().color(QPalette::WindowText);
}

void Type(QLineEdit *edit, const QString &text)
{
    // Cleared first, because keyClicks adds to the text already there. Real key events also emit
    // textEdited, which setText would not do, so handlers run as they do for a user.
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

// The window opened as its openers will open it (the mode set, then shown); its
// menu item comes with the window's own work.
class EdoOutPartyTest : public ProgramTest
{
protected:
    FakeService fake;
    // Points at the global window and is not owned here. It stays null if SetUp stops before
    // taking it.
    TEDO_OutForm *w = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        // Written before Start, so the program already finds the fake's hosts as it comes up.
        WriteSettings(TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path() + QStringLiteral("/Certificates")));
        Start();
        CurrentToken = QStringLiteral("token-1");
        w = EDO_OutForm;
        // When this fails, GoogleTest skips the test body but still runs TearDown, which is why
        // TearDown checks w before hiding it.
        ASSERT_NE(w, nullptr);
        // An empty id makes this a new document, and the status is set before the window is shown.
        w->edEDO_id->clear();
        w->edEdoStatus->setText(QStringLiteral("Черновик"));
        w->show();
        // Mouse clicks and focus need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // What the showing did is not under test here.
        fake.Clear();
        dialogs->Clear();
    }
    void TearDown() override
    {
        if (w)
            w->hide();
        CurrentToken.clear();
        ProgramTest::TearDown();
    }

    void Click(const char *button)
    {
        // Asked for by the common base class, so push buttons and tool buttons are both found by
        // object name.
        QAbstractButton *b = Control<QAbstractButton>(w, button);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Counts from the last fake.Clear(), so what the showing in SetUp asked is not included.
    int Asked(const QString &method, const QString &path) const { return int(fake.Received(method, path).size()); }
};

TEST_F(EdoOutPartyTest, PersonBuyerNamedFromFioWithoutKpp)
{
    // Each With sets one value, given by its path, on the stock company reply. Here the three fio
    // parts and the full name turn it into an entrepreneur's; the address values expected below
    // come from Company() itself.
    fake.Answer(QStringLiteral("POST"), kPartyPath,
                Suggestion(With(With(With(With(Company(), QStringLiteral("fio/surname"), QStringLiteral("Петров")),
                                          QStringLiteral("fio/name"), QStringLiteral("Пётр")),
                                     QStringLiteral("fio/patronymic"), QStringLiteral("Петрович")),
                                QStringLiteral("name/full_with_opf"), QStringLiteral("ИП Петров Пётр Петрович"))));
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kPersonInn), EdoId(QStringLiteral("2LT-777")));
    // The id must be empty, as the look-up button goes on to ask for an EDO id only when there is
    // none yet.
    w->edEdoB->clear();
    Type(w->edClientINN, kPersonInn);
    Click("bbInfoClient");

    EXPECT_EQ(w->edClient->text(), QStringLiteral("ИП Петров Пётр Петрович"));
    EXPECT_EQ(w->edSurnameB->text(), QStringLiteral("Петров"));
    EXPECT_EQ(w->edNameB->text(), QStringLiteral("Пётр"));
    EXPECT_EQ(w->edPatronymicB->text(), QStringLiteral("Петрович"));
    EXPECT_TRUE(w->edClientKPP->isHidden());
    EXPECT_TRUE(w->lbClientKPP->isHidden());
    EXPECT_EQ(w->edClientAdres->text(), QStringLiteral("101000, г Москва, ул Мясницкая, д 1, кв 2"));
    EXPECT_EQ(w->edCountryB->text(), QStringLiteral("Россия"));
    EXPECT_EQ(w->edIndexB->text(), QStringLiteral("101000"));
    EXPECT_EQ(w->edRegionKodB->text(), QStringLiteral("77"));
    EXPECT_EQ(w->edRegionB->text(), QStringLiteral("г Москва"));
    EXPECT_EQ(w->edRayonB->text(), QStringLiteral("р-н Центральный"));
    EXPECT_EQ(w->edGorodB->text(), QStringLiteral("Москва"));
    EXPECT_EQ(w->edPunktB->text(), QStringLiteral("пос Внутренний"));
    EXPECT_EQ(w->edUlicaB->text(), QStringLiteral("Мясницкая"));
    EXPECT_EQ(w->edDomB->text(), QStringLiteral("1"));
    EXPECT_EQ(w->edKorpB->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edKvartB->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lbGeoB->text(), QStringLiteral("55.75,37.61"));
    EXPECT_EQ(w->lbStatusB->text(), QStringLiteral("ACTIVE"));
    EXPECT_EQ(TextColor(w->lbStatusB), kGreen);
    // After the look-up the cursor waits in the buyer's address.
    EXPECT_EQ(w->focusWidget(), w->edClientAdres);
    // The EDO id found is kept for the INN even though no document is built.
    EXPECT_EQ(w->edEdoB->text(), QStringLiteral("2LT-777"));
    EXPECT_EQ(Kept(kPersonInn, QStringLiteral("EDO_ID")), QStringLiteral("2LT-777"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    // A company's INN shows the KPP again.
    fake.Answer(QStringLiteral("POST"), kPartyPath, Suggestion(Company()));
    Type(w->edClientINN, kCompanyInn);
    Click("bbInfoClient");
    EXPECT_FALSE(w->edClientKPP->isHidden());
    EXPECT_FALSE(w->lbClientKPP->isHidden());
    EXPECT_EQ(w->edClientKPP->text(), QStringLiteral("770101001"));
    // The buyer's person fields are the entrepreneur's only: emptied, no head split.
    EXPECT_EQ(w->edSurnameB->text(), QString());
    EXPECT_EQ(w->edPatronymicB->text(), QString());
}

TEST_F(EdoOutPartyTest, SellerHeadSplitIntoTheNameFields)
{
    const struct {
        const char *head;
        const char *surname, *name, *patronymic;
    } cases[] = {
        {"Иванов Иван Иванович", "Иванов", "Иван", "Иванович"},
        {"Иванов Иван", "Иванов", "", "Иван"},
    };
    // With an id already in place the company look-up has no reason to ask for one. The fake is
    // given no answer for it, and the count of 0 at the end covers both rounds.
    w->edEdo->setText(QStringLiteral("2LT-1"));
    for (const auto &c : cases) {
        fake.Answer(QStringLiteral("POST"), kPartyPath,
                    Suggestion(With(Company(), QStringLiteral("management/name"), QString::fromUtf8(c.head))));
        // Old values are put in before each round, so a field that ends up empty was emptied by
        // the look-up and had not simply been empty before.
        w->edSurname->setText(QStringLiteral("old"));
        w->edName->setText(QStringLiteral("old"));
        Type(w->edSellerINN, kCompanyInn);
        Click("bbInfoSeller");
        EXPECT_EQ(w->edSurname->text(), QString::fromUtf8(c.surname)) << c.head;
        EXPECT_EQ(w->edName->text(), QString::fromUtf8(c.name)) << c.head;
        EXPECT_EQ(w->edPatronymic->text(), QString::fromUtf8(c.patronymic)) << c.head;
        EXPECT_EQ(w->edOGRN->text(), QStringLiteral("1027700000001")) << c.head;
        EXPECT_EQ(w->edSellerKPP->text(), QStringLiteral("770101001")) << c.head;
        EXPECT_FALSE(w->edSellerKPP->isHidden()) << c.head;
        EXPECT_EQ(w->edRegionKod->text(), QStringLiteral("77")) << c.head;
        EXPECT_EQ(w->lbGeo->text(), QStringLiteral("55.75,37.61")) << c.head;
    }
    // The EDO id already there is kept and not asked for.
    EXPECT_EQ(w->edEdo->text(), QStringLiteral("2LT-1"));
    EXPECT_EQ(Asked(QStringLiteral("GET"), EdoIdPath(kCompanyInn)), 0);
}

TEST_F(EdoOutPartyTest, StatusPaintedRedOnlyWhenLiquidated)
{
    w->edEdoB->setText(QStringLiteral("2LT-2"));
    Type(w->edClientINN, kCompanyInn);
    // ACTIVE comes right after LIQUIDATED, so the red has to be taken back. LIQUIDATING shows that
    // only the exact word is painted red and not a status that begins alike.
    for (const QString &status :
         {QStringLiteral("LIQUIDATED"), QStringLiteral("ACTIVE"), QStringLiteral("LIQUIDATING")}) {
        fake.Answer(QStringLiteral("POST"), kPartyPath,
                    Suggestion(With(Company(), QStringLiteral("state/status"), status)));
        Click("bbInfoClient");
        EXPECT_EQ(w->lbStatusB->text(), status);
        EXPECT_EQ(TextColor(w->lbStatusB), status == QLatin1String("LIQUIDATED") ? kRed : kGreen)
            << status.toStdString();
    }
}

TEST_F(EdoOutPartyTest, NothingFoundOrRefusedLeavesTheFields)
{
    w->edEdoB->setText(QStringLiteral("2LT-2"));
    Type(w->edClientINN, kCompanyInn);
    // The second reply carries a complete company but status 500, so it must be refused for its
    // status and not for a missing body.
    for (const FakeService::Reply &reply : {NothingFound(), Suggestion(Company(), 500)}) {
        for (QLineEdit *e :
             {w->edClient, w->edClientKPP, w->edClientAdres, w->edCountryB, w->edIndexB, w->edRegionKodB, w->edKvartB})
            e->setText(QStringLiteral("kept"));
        w->lbGeoB->setText(QStringLiteral("1,2"));
        w->lbStatusB->setText(QStringLiteral("ACTIVE"));
        fake.Answer(QStringLiteral("POST"), kPartyPath, reply);
        Click("bbInfoClient");
        for (QLineEdit *e :
             {w->edClient, w->edClientKPP, w->edClientAdres, w->edCountryB, w->edIndexB, w->edRegionKodB, w->edKvartB})
            EXPECT_EQ(e->text(), QStringLiteral("kept")) << e->objectName().toStdString() << " " << reply.status;
        EXPECT_EQ(w->lbGeoB->text(), QStringLiteral("1,2"));
        EXPECT_EQ(w->lbStatusB->text(), QStringLiteral("ACTIVE"));
    }
    // One request for each reply. Without this count the unchanged fields could also mean that the
    // clicks asked nothing.
    EXPECT_EQ(Asked(QStringLiteral("POST"), kPartyPath), 2);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(EdoOutPartyTest, FailedEdoIdLookUpTellsTheServiceError)
{
    // Finding no company does not end the click: the EDO id is still asked for, and it is that
    // refusal which gives the message below.
    fake.Answer(QStringLiteral("POST"), kPartyPath, NothingFound());
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kCompanyInn),
                EdoIdRefused(404, QStringLiteral("Участник с ИНН 7701234567 не найден")));
    w->edEdoB->clear();
    Type(w->edClientINN, kCompanyInn);
    Click("bbInfoClient");
    // The message has three lines: the INN that failed, the service's own words, and the request
    // to enter the id by hand.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({QStringLiteral("Не удалось получить идентификатор ЭДО для ИНН 7701234567\r\n"
                                          "Участник с ИНН 7701234567 не найден\r\nВведите его самостоятельно")}));
    EXPECT_EQ(w->edEdoB->text(), QString());
    // A failed look-up writes no EDO_ID for the INN, so a later reading finds no empty id kept for
    // it.
    EXPECT_EQ(Kept(kCompanyInn, QStringLiteral("EDO_ID")), kNone);

    // The id button: a failure keeps what the user typed; a find replaces it.
    dialogs->Clear();
    Type(w->edEdoB, QStringLiteral("typed"));
    // This button asks even when the field is filled, unlike the company look-up. The refusal set
    // above still answers here, until the answer with 2LT-9 takes its place.
    Click("sbIdEdoB");
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).size(), 1);
    EXPECT_EQ(w->edEdoB->text(), QStringLiteral("typed"));
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kCompanyInn), EdoId(QStringLiteral("2LT-9")));
    Click("sbIdEdoB");
    EXPECT_EQ(w->edEdoB->text(), QStringLiteral("2LT-9"));
    EXPECT_EQ(Kept(kCompanyInn, QStringLiteral("EDO_ID")), QStringLiteral("2LT-9"));
}

TEST_F(EdoOutPartyTest, AnInnOfElevenDigitsAsksNothing)
{
    w->edEdo->clear();
    // Eleven digits fit neither a company's 10 nor a person's 12. Both buttons must stop before
    // any request, each with its own message.
    Type(w->edSellerINN, QStringLiteral("77012345678"));
    Click("bbInfoSeller");
    Click("sbIdEdo");
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({WrongInnMessage(QStringLiteral("77012345678")),
                                                                      WrongInnMessage(QStringLiteral("77012345678"))}));
    QStringList sections;
    TIniFile(SettingsFileName()).ReadSections(sections);
    // A wrong INN must not leave a section of its own in the settings either.
    EXPECT_FALSE(sections.contains(QStringLiteral("77012345678")));
}

TEST_F(EdoOutPartyTest, BuyerAddressPartsReplacedAndMapEmptiedWithoutLatitude)
{
    w->lbGeoB->setText(QStringLiteral("1,2"));
    w->edKvartB->setText(QStringLiteral("old flat"));
    w->edCountryB->setText(QStringLiteral("РОССИЯ"));
    // The reply has no flat, no latitude and no country. The old flat and the old map text must
    // therefore go, while the country stays as it was.
    fake.Answer(QStringLiteral("POST"), kAddressPath,
                Suggestion({{QStringLiteral("postal_code"), QStringLiteral("190000")},
                            {QStringLiteral("region_kladr_id"), QStringLiteral("7800000000000")},
                            {QStringLiteral("region_with_type"), QStringLiteral("г Санкт-Петербург")},
                            {QStringLiteral("street"), QStringLiteral("Невский")}}));
    EXPECT_TRUE(w->SuggestAddress(QStringLiteral("Санкт-Петербург, Невский"), true));
    EXPECT_EQ(w->edIndexB->text(), QStringLiteral("190000"));
    // The region code is the first two digits of the KLADR id: 7800000000000 gives 78.
    EXPECT_EQ(w->edRegionKodB->text(), QStringLiteral("78"));
    EXPECT_EQ(w->edUlicaB->text(), QStringLiteral("Невский"));
    EXPECT_EQ(w->edKvartB->text(), QString());
    EXPECT_EQ(w->lbGeoB->text(), QString());
    EXPECT_EQ(w->edCountryB->text(), QStringLiteral("РОССИЯ"));

    // The seller's map label is left to the company look-up.
    w->lbGeo->setText(QStringLiteral("1,2"));
    // The last argument picks the side, true for the buyer and false for the seller. The same
    // answer serves both calls, so the difference in the map label comes from the side alone.
    EXPECT_TRUE(w->SuggestAddress(QStringLiteral("Санкт-Петербург, Невский"), false));
    EXPECT_EQ(w->edRegionKod->text(), QStringLiteral("78"));
    EXPECT_EQ(w->lbGeo->text(), QStringLiteral("1,2"));

    fake.Answer(QStringLiteral("POST"), kAddressPath, NothingFound());
    // With nothing found the method returns false and leaves the fields, so 78 from the earlier
    // answer is still there.
    EXPECT_FALSE(w->SuggestAddress(QStringLiteral("нигде"), true));
    EXPECT_EQ(w->edRegionKodB->text(), QStringLiteral("78"));
}

TEST_F(EdoOutPartyTest, CacheWrittenAndReadBackPerSide)
{
    Type(w->edSellerINN, kCompanyInn);
    w->edSeller->setText(QStringLiteral("ООО \"Ромашка\""));
    w->edOGRN->setText(QStringLiteral("1027700000001"));
    w->edSellerAdres->setText(QStringLiteral("г Москва"));
    w->MyAdrStr->setChecked(true);
    w->edEdo->setText(QStringLiteral("2LT-5"));
    // Set as plain text, without a colour. The red checked further down therefore has to come from
    // reading the cache, which paints the label by the status it finds.
    w->lbStatus->setText(QStringLiteral("LIQUIDATED"));
    w->edCountry->setText(QStringLiteral("РОССИЯ"));
    w->edRegionKod->setText(QStringLiteral("77"));
    w->edKvart->setText(QStringLiteral("2"));
    w->lbGeo->setText(QStringLiteral("55.7,37.6"));
    w->edSurname->setText(QStringLiteral("Иванов"));
    // Saves under the INN that stands in the seller's field, as the check of full_name below
    // shows.
    w->WritePartyCache(false);

    // Everything to be read back is emptied first, except the INN, which has to stay because it
    // tells the reading which section to open.
    for (QLineEdit *e :
         {w->edSeller, w->edOGRN, w->edSellerAdres, w->edEdo, w->edCountry, w->edRegionKod, w->edKvart, w->edSurname})
        e->clear();
    w->MyAdrStr->setChecked(false);
    w->lbGeo->clear();
    w->lbStatus->clear();
    w->ReadPartyCache(false);
    EXPECT_EQ(w->edSeller->text(), QStringLiteral("ООО \"Ромашка\""));
    EXPECT_EQ(w->edOGRN->text(), QStringLiteral("1027700000001"));
    EXPECT_EQ(w->edSellerAdres->text(), QStringLiteral("г Москва"));
    EXPECT_TRUE(w->MyAdrStr->isChecked());
    EXPECT_EQ(w->edEdo->text(), QStringLiteral("2LT-5"));
    EXPECT_EQ(w->lbStatus->text(), QStringLiteral("LIQUIDATED"));
    EXPECT_EQ(TextColor(w->lbStatus), kRed);
    EXPECT_EQ(w->edRegionKod->text(), QStringLiteral("77"));
    EXPECT_EQ(w->edKvart->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lbGeo->text(), QStringLiteral("55.7,37.6"));
    EXPECT_EQ(w->edSurname->text(), QStringLiteral("Иванов"));
    EXPECT_EQ(Kept(kCompanyInn, QStringLiteral("full_name")), QStringLiteral("ООО \"Ромашка\""));

    // A buyer never kept: empty fields, the country Russia.
    Type(w->edClientINN, kPersonInn);
    // A leftover name must not survive for a buyer without a cache, or one party's data would show
    // beside another's INN.
    w->edClient->setText(QStringLiteral("x"));
    w->edCountryB->clear();
    w->ReadPartyCache(true);
    EXPECT_EQ(w->edClient->text(), QString());
    EXPECT_EQ(w->edCountryB->text(), QStringLiteral("РОССИЯ"));
}

// A new document's buyer the cache knows nothing of is looked up by its INN as the window
// shows; a document without a recipient yet asks nothing and says nothing.
TEST_F(EdoOutPartyTest, ShowingLooksUpABuyerTheCacheLacks)
{
    // SetUp has already shown the window, so it is hidden to make the next show() a real one. The
    // recipient is set while it is hidden, since the showing reads it.
    w->hide();
    Markirovka->INN_CZ->clear();
    Markirovka->tsShipment->INN_Resiv->setText(kCompanyInn);
    fake.Answer(QStringLiteral("POST"), kPartyPath, Suggestion(Company()));
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kCompanyInn), EdoId(QStringLiteral("2LT-9")));
    w->show();
    // Lets work queued by the showing run before the requests are counted.
    QCoreApplication::processEvents();
    // Exactly one party request: the showing must look the buyer up, but not twice.
    EXPECT_EQ(fake.Received(QStringLiteral("POST"), kPartyPath).size(), 1);
    EXPECT_EQ(w->edEdoB->text(), QStringLiteral("2LT-9"));
    EXPECT_FALSE(w->edClient->text().isEmpty());
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());

    w->hide();
    // Forgets the requests of the first showing, so the empty list below speaks for the second one
    // alone.
    fake.Clear();
    Markirovka->tsShipment->INN_Resiv->clear();
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
}
