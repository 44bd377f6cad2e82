/*
 * Drives the main window against a fake service and checks how the access token is restored,
 * renewed, dropped and reflected in the controls. The state lives in the globals CurrentToken,
 * TokenExpiry, MchdInn and TokenOk, beside the settings file and the secret store, so it has to be
 * reset between tests. What start-up should find is written before Start, because the first
 * activation already acts on it; later changes are made directly in the globals and followed by a
 * timer tick or a request. A full renewal shows as two requests, the challenge and then the
 * sign-in.
 */
#include "aggregation/aggregation_page.h"
#include "aggregation/atk_page.h"
#include "aggregation/sscc_list_panel.h"
#include "app/markirovka.h"
#include "app/mod_form.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "core/sign_state.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "documents/return_page.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_page.h"
#include "documents/write_off_page.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "orders/utilisation_page.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/exchange_log.h"
#include "services/token_service.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <chrono>
#include <thread>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

const QString kKeyRequestPath = QStringLiteral("/api/v3/true-api/auth/key");
const QString kSignIn = QStringLiteral("/api/v3/true-api/auth/simpleSignIn");
const QString kRenewFailed = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");

QString CrptValue(const QString &key)
{
    return TIniFile(SettingsFileName()).ReadString(QStringLiteral("CRPT"), key, QStringLiteral("<none>"));
}

} // namespace

class TokenStateTest : public ProgramTest
{
protected:
    FakeService fake;
    // The certificate renewals sign with. Its INN differs from the MCHdINN used in the first test,
    // so the two can be told apart in a sign-in.
    SignerStore store{{{"CN", "ООО \"Ромашка\""}, {"INN", "7701234567"}}};

    void SetUp() override
    {
        ProgramTest::SetUp();
        Reset();
    }
    void TearDown() override
    {
        // The base class goes first, so that nothing it does while tearing down leaves state for
        // the next test.
        ProgramTest::TearDown();
        Reset();
    }
    // Also called between the cases of a single test, where SetUp does not run again.
    void Reset()
    {
        UseMemoryOnlySecrets(true);
        CurrentToken.clear();
        TokenExpiry.clear();
        MchdInn.clear();
        TokenOk = false;
        fake.Clear();
    }

    // The pinned day's 10:20:00 sharp, the second a token of "15.03.2026 10:20:00" ends.
    static QDateTime WholeMinute() { return QDateTime(PinnedNow().date(), QTime(10, 20)); }

    // The seconds are written as 00, so At(1) is the start of the next minute, at most 60 seconds
    // ahead of the clock, and At(-1) is at least 60 seconds behind it. Both stay on their side of
    // the pinned time whatever its seconds are.
    static QString At(int minutes)
    {
        return PinnedNow().addSecs(minutes * 60).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"));
    }

    // Settings pointing at the fake, the store's certificate as the stored thumbprint.
    void WriteSignInSettings(const QString &crpt)
    {
        // The [CRPT] section is opened here and crpt continues it, so callers pass bare
        // "key=value" lines, each with its line break.
        WriteSettings(store.Settings(fake) + QStringLiteral("[CRPT]\nThumbPrint=") + store.Thumbprint()
                      + QStringLiteral("\n") + crpt);
    }
};

// The first activation runs before the national-system window exists: the
// renewal then signs with the stored certificate on its own.
TEST_F(TokenStateTest, ActivationRestoresTheStoredTokenOrRenewsItWithTheStoredCertificate)
{
    struct Case {
        QString date;
        bool restored;
        QDateTime clock = PinnedNow();
    };
    // An unreadable date counts as now: the token it stands for has ended,
    // also where a reader of its beginning alone would see a date a year ahead.
    // A token ends at the start of its second: with the clock on it, it has ended.
    for (const Case &c :
         {Case{At(1), true}, Case{At(-1), false}, Case{QStringLiteral("15.03.2027 25:99"), false},
          Case{QStringLiteral("31.02.2027 10:00:00"), false}, Case{QStringLiteral("15.03.2027 10:00:00 x"), false},
          Case{QStringLiteral("15.03.2026 10:20:00"), false, WholeMinute()}}) {
        SCOPED_TRACE(c.date.toStdString());
        // Each case starts the program afresh: globals, program folder and clock must be set
        // before Start, since the first activation reads them.
        Reset();
        ClearProgramHome();
        PinClock(c.clock);
        // Prepared for the restored case too, so that a needless renewal would succeed and be seen
        // in the received requests.
        AnswerSignIn(fake, QStringLiteral("new-token"));
        StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("stored-token"));
        WriteSignInSettings(QStringLiteral("TokenDate=") + c.date + QStringLiteral("\nMCHdINN=5555555555\n"));
        Start();

        EXPECT_TRUE(Markirovka->Timer2->isActive());
        EXPECT_TRUE(TokenOk);
        if (c.restored) {
            EXPECT_TRUE(fake.Received().isEmpty());
            EXPECT_EQ(CurrentToken, QStringLiteral("stored-token"));
            EXPECT_EQ(TokenExpiry, c.date);
        } else {
            // Exactly two: the challenge is fetched, then its signed text is posted.
            ASSERT_EQ(fake.Received().size(), 2);
            EXPECT_EQ(fake.Received()[0].path, kKeyRequestPath);
            const FakeService::Request signIn = fake.Received()[1];
            EXPECT_EQ(signIn.path, kSignIn);
            // The INN sent is the MCHdINN of the settings, not the 7701234567 of the certificate.
            EXPECT_EQ(BodyText(signIn.body, "inn"), QStringLiteral("5555555555"));
            // The data posted is the challenge of the first reply, signed; a signature over
            // anything else would fail here.
            EXPECT_EQ(SignedContent(BodyText(signIn.body, "data")), QByteArray("challenge-1"));
            EXPECT_EQ(CurrentToken, QStringLiteral("new-token"));
            // Ten hours after the clock, with the seconds as 00: 10:20 gives 20:20:00. The same
            // text must reach the settings, or the next start would judge the new token by the old
            // date.
            EXPECT_EQ(TokenExpiry, QStringLiteral("15.03.2026 20:20:00"));
            EXPECT_EQ(CrptValue("TokenDate"), QStringLiteral("15.03.2026 20:20:00"));
            EXPECT_EQ(LoadSecret(QStringLiteral("TokenCRPT")), QStringLiteral("new-token"));
        }
        // Restored or renewed, the token belongs in the secret store and not in the settings file.
        EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
        Stop();
    }
}

TEST_F(TokenStateTest, TokenLeftInTheSettingsByAnOlderProgramMovesToTheSecretStore)
{
    // The token has five minutes left, so start-up takes it over as it is. No sign-in answer is
    // prepared, so a renewal could not supply the expected value.
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(5) + QStringLiteral("\nTokenCRPT=clear-token\n"));
    Start();
    EXPECT_EQ(CurrentToken, QStringLiteral("clear-token"));
    EXPECT_EQ(LoadSecret(QStringLiteral("TokenCRPT")), QStringLiteral("clear-token"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
}

// The description of leftovers and the receipts' withdrawn codes are done outside this
// program: with a token, with codes in the table or without, their buttons are not there to
// click on the pages the user opens.
TEST_F(TokenStateTest, ControlsForWorkDoneOutsideTheProgramAreNotShown)
{
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("stored-token"));
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(5) + QStringLiteral("\n"));
    Start();
    ASSERT_EQ(CurrentToken, QStringLiteral("stored-token"));
    TMarkirovka *m = Markirovka;
    QTabBar *bar = m->PageControl1->tabBar();
    for (const QString &code : {QString(), QStringLiteral("0104600000000000215abc")}) {
        SCOPED_TRACE(code.toStdString());
        m->sgKod->SetCells(1, 0, code);
        // Called after the cell is set, because it decides what to show by the codes in the table.
        m->GoodToken();
        const struct {
            QWidget *page;
            QWidget *control;
        } pages[] = {{m->tsIntroduse, m->tsIntroduse->sbOpisOstGIS}, {m->tsReceipt, m->tsReceipt->sbSale}};
        for (const auto &p : pages) {
            SCOPED_TRACE(p.control->objectName().toStdString());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(p.page)).center());
            ASSERT_EQ(m->PageControl1->currentWidget(), p.page);
            // A control on a page that is not current is invisible anyway, so the page must be
            // seen to be open before the next check means something.
            EXPECT_TRUE(p.page->isVisible());
            EXPECT_FALSE(p.control->isVisible());
        }
    }
}

TEST_F(TokenStateTest, FailedRenewalIsNotRetriedByTheActivationItsMessageCauses)
{
    // Nothing listens on port 1: every renewal finds no connection.
    WriteSettings(QStringLiteral("[Hosts]\nTrueApi=127.0.0.1:1\n[CRPT]\nThumbPrint=ABC\nTokenDate=") + At(-1)
                  + QStringLiteral("\n"));
    // The stored date has passed, so the first activation tries to renew, fails and shows the
    // message once.
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList({kRenewFailed}));
    // With the watch still running, every tick would repeat the failed attempt and its message.
    EXPECT_FALSE(Markirovka->Timer2->isActive());

    Markirovka->FormActivate(); // the message box closed: no new attempt
    EXPECT_EQ(dialogs->Texts().size(), 1);
    // The failure holds back one activation and no more: the call above used that up, so this one
    // tries again and adds a second message.
    Markirovka->FormActivate(); // a later activation tries again
    EXPECT_EQ(dialogs->Texts(), QStringList({kRenewFailed, kRenewFailed}));
}

TEST_F(TokenStateTest, WatchRenewsOnlyOnceTheTokenHasExpired)
{
    struct Case {
        QString expiry;
        bool renews;
        QDateTime clock = PinnedNow();
    };
    WriteSettings(store.Settings(fake));
    Start();
    // Stored after Start, so start-up has no certificate to renew with and the ticks below are the
    // first that can.
    TIniFile(SettingsFileName()).WriteString(QStringLiteral("CRPT"), QStringLiteral("ThumbPrint"), store.Thumbprint());
    for (const Case &c : {Case{At(1), false}, Case{At(-1), true}, Case{QStringLiteral("15.03.2026 25:99"), true},
                          Case{QString(), true}, Case{QStringLiteral("15.03.2026 10:20:00"), true, WholeMinute()}}) {
        SCOPED_TRACE(c.expiry.toStdString());
        PinClock(c.clock);
        fake.Clear();
        AnswerSignIn(fake, QStringLiteral("renewed"));
        // A running and an ended token both begin as "old", so the value after the tick tells
        // whether it was replaced.
        CurrentToken = QStringLiteral("old");
        TokenExpiry = c.expiry;
        Markirovka->Timer2Timer();
        // Either the full exchange of two requests or none: a token with time left must not even
        // cause a challenge.
        ASSERT_EQ(fake.Received().size(), c.renews ? 2 : 0);
        EXPECT_EQ(CurrentToken, c.renews ? QStringLiteral("renewed") : QStringLiteral("old"));
        if (c.renews) {
            EXPECT_EQ(TokenExpiry, QStringLiteral("15.03.2026 20:20:00"));
            EXPECT_TRUE(TokenOk);
            EXPECT_FALSE(SignedContent(BodyText(fake.Received()[1].body, "data")).isNull());
        }
    }
}

TEST_F(TokenStateTest, WatchWithoutStoredCertificateResetsTheState)
{
    // Start-up restores this token without a certificate because it has five minutes left; the
    // next tick finds it ended.
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("t"));
    WriteSettings(store.Settings(fake) + QStringLiteral("[CRPT]\nTokenDate=") + At(5) + QStringLiteral("\n"));
    Start();
    ASSERT_TRUE(TokenOk);
    TokenExpiry = At(-1);
    Markirovka->Timer2Timer();
    // Without a thumbprint there is nothing to sign with, so the challenge is not asked for
    // either.
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_FALSE(TokenOk);
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_TRUE(TokenExpiry.isEmpty());
}

TEST_F(TokenStateTest, WatchWaitsWhileARequestOrAModalDialogRuns)
{
    WriteSignInSettings(QString());
    AnswerSignIn(fake, QStringLiteral("renewed"));
    Start(); // no token date: the first activation already renewed
    fake.Clear();
    AnswerSignIn(fake, QStringLiteral("renewed-again"));
    TokenExpiry = At(-1);

    // Shown rather than executed, so the test keeps control and can call the tick while the window
    // is modal.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QApplication::processEvents();
    Markirovka->Timer2Timer();
    modal.hide();
    EXPECT_TRUE(fake.Received().isEmpty());

    // The delay keeps the request under way long enough for the queued tick to run before the
    // reply comes.
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/slow"), [](const FakeService::Request &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return Json(200, "{}");
    });
    bool busyAtTick = false;
    // Queued before the request is sent and run by the event loop that turns while SendRequest
    // waits. The flag proves the tick fell within the request; without it the test could pass with
    // the tick run too early or too late.
    QTimer::singleShot(0, Markirovka, [&] {
        busyAtTick = WebBusy();
        Markirovka->Timer2Timer();
    });
    WebRequest slow;
    slow.path = QStringLiteral("/slow");
    slow.log = WebRequest::Log::Never;
    EXPECT_EQ(SendRequest(slow).status, 200);
    EXPECT_TRUE(busyAtTick);
    // The slow request alone: the tick during it asked for no challenge.
    ASSERT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(CurrentToken, QStringLiteral("renewed"));

    Markirovka->Timer2Timer(); // nothing holds it back any more
    EXPECT_EQ(CurrentToken, QStringLiteral("renewed-again"));
}

TEST_F(TokenStateTest, RefusedChallengeDropsTheTokenWithoutSigningIn)
{
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(-1) + QStringLiteral("\n"));
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("old"));
    fake.Answer(QStringLiteral("GET"), kKeyRequestPath, Json(403, "{}"));
    CurrentToken = QStringLiteral("old");
    TokenExpiry = At(-1);
    // Called without Start, so no window takes part and the outcome is read from the globals, the
    // store and the settings.
    EXPECT_FALSE(GetTokenCRPT(QString()));
    EXPECT_TRUE(fake.Received(QStringLiteral("POST"), kSignIn).isEmpty());
    EXPECT_TRUE(CurrentToken.isEmpty());
    // The end in memory stays, while the date in the settings is emptied below. As it has already
    // passed, it still counts as ended.
    EXPECT_EQ(TokenExpiry, At(-1));
    EXPECT_TRUE(LoadSecret(QStringLiteral("TokenCRPT")).isEmpty());
    EXPECT_EQ(CrptValue("TokenDate"), QString());
}

TEST_F(TokenStateTest, ResetTokenLeavesNoTokenKeysAndHidesTheSendControls)
{
    WriteSettings(QStringLiteral("[CRPT]\nThumbPrint=ABC\n"));
    Start();
    // The token is put in all its places, the settings, the secret store and the globals, so that
    // a place ResetToken missed would show.
    TIniFile ini(SettingsFileName());
    ini.WriteString(QStringLiteral("CRPT"), QStringLiteral("TokenCRPT"), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("CRPT"), QStringLiteral("TokenDate"), At(5));
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("x"));
    CurrentToken = QStringLiteral("x");
    TokenExpiry = At(5);
    Markirovka->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abc"));
    // Brings out the send controls first, otherwise the checks for hidden ones could pass without
    // ResetToken doing anything. The box is ticked afterwards to see that it gets cleared.
    Markirovka->GoodToken();
    Markirovka->tsIntroduse->sbSertGS->setChecked(true);

    Markirovka->ResetToken();
    // The keys themselves must be gone, not just their values, unlike the emptied TokenDate a
    // refused challenge leaves. The thumbprint stays, so the token can be renewed later.
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenDate")));
    EXPECT_EQ(CrptValue("ThumbPrint"), QStringLiteral("ABC"));
    EXPECT_TRUE(LoadSecret(QStringLiteral("TokenCRPT")).isEmpty());
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_TRUE(TokenExpiry.isEmpty());
    EXPECT_FALSE(TokenOk);
    TMarkirovka *m = Markirovka;
    // Checks isHidden, not isVisible: a control on a page that is not open is invisible even when
    // nothing has hidden it.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m->btnCheck, m->btnCheckGS, m->tsIntroduse->btnGisSendVvod, m->tsReceipt->sbVivod, m->tsWriteoff->sbKill,
             m->tsIntroduse->sbOpisOstGIS, m->TabSheet6->btnAgregat, m->TabSheet9->btnATK, m->tsReturn->sbReturn,
             m->tsRemark->cbRemark})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // With the send button beside it hidden, the file button takes the full width of 431.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m->tsIntroduse->btnVvodOborotXML, m->tsReceipt->sbVivodXml, m->tsWriteoff->sbKillXml,
             m->TabSheet6->cbtnAgregatXML, m->TabSheet9->sbATK_XML, m->tsReturn->sbReturnXML, m->tsRemark->sbRemarkXML})
        EXPECT_EQ(w->maximumWidth(), 431) << w->objectName().toStdString();
    // These stay in place and are only disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m->tsShipment->btnSheepGoods, m->TabSheet6->btnSSCCGet, m->TabSheet9->sbAtkGet, m->tsReceipt->sbSale,
             m->tsKorrekt->cbCisChange, m->TabSheet6->pSSCCxxx->sbCheckSSCC, m->tsIntroduse->sbSertGS})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(m->tsIntroduse->sbSertGS->isChecked());
}

// Three cases: an empty table, a table with a code, and an empty table with sort accounting on.
// The last one separates the controls that accept either source from those that need codes.
TEST_F(TokenStateTest, GoodTokenFollowsTheCodeTableAndSortAccounting)
{
    struct Case {
        const char *name;
        QString code;
        bool sortAccounting;
    };
    Start();
    TMarkirovka *m = Markirovka;
    for (const Case &c :
         {Case{"empty", QString(), false}, Case{"codes", QStringLiteral("0104600000000000215abc"), false},
          Case{"sort accounting", QString(), true}}) {
        SCOPED_TRACE(c.name);
        // Puts the controls back to the state without a token, so that a case does not inherit
        // what the one before it showed.
        m->ResetToken();
        m->sgKod->SetCells(1, 0, c.code);
        m->tsReceipt->cboxOSU->setChecked(c.sortAccounting);
        // Cell (2, 1) needs at least three columns and two rows. Both the ticked box and a filled
        // cell make up the sort accounting case.
        m->pOSU->sgOSU->SetColCount(3);
        m->pOSU->sgOSU->SetRowCount(2);
        m->pOSU->sgOSU->SetCells(2, 1, c.sortAccounting ? QStringLiteral("4600000000000") : QString());
        m->GoodToken();

        const bool codes = !c.code.isEmpty();
        EXPECT_TRUE(TokenOk);
        // These need the token alone, so they are enabled even with an empty table.
        for (QWidget *w : std::initializer_list<QWidget *>{m->TabSheet6->btnSSCCGet, m->TabSheet9->sbAtkGet})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // What this program does not do is not offered.
        EXPECT_TRUE(m->tsIntroduse->sbOpisOstGIS->isHidden());
        EXPECT_TRUE(m->tsReceipt->sbSale->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m->tsIntroduse->btnGisSendVvod, m->tsWriteoff->sbKill, m->TabSheet6->btnAgregat, m->TabSheet9->btnATK,
                 m->tsReturn->sbReturn, m->tsRemark->cbRemark, m->btnCheck, m->btnCheckGS})
            EXPECT_EQ(w->isHidden(), !codes) << w->objectName().toStdString();
        // Withdrawal and shipment work from either source: with sort accounting and no codes the
        // withdrawal button is shown, though the send buttons above stay hidden.
        EXPECT_EQ(m->tsReceipt->sbVivod->isHidden(), !codes && !c.sortAccounting);
        EXPECT_EQ(m->tsShipment->btnSheepGoods->isEnabled(), codes || c.sortAccounting);
        // 255 leaves room for the send button shown beside it; 431 fills the row when that button
        // is hidden.
        const int file = codes ? 255 : 431;
        for (QWidget *w :
             std::initializer_list<QWidget *>{m->tsIntroduse->btnVvodOborotXML, m->TabSheet6->cbtnAgregatXML,
                                              m->TabSheet9->sbATK_XML, m->tsReturn->sbReturnXML})
            EXPECT_EQ(w->maximumWidth(), file) << w->objectName().toStdString();
        EXPECT_EQ(m->tsReceipt->sbVivodXml->maximumWidth(), codes || c.sortAccounting ? 255 : 431);
        // Its width without codes is 540 here, while ResetToken leaves 431.
        EXPECT_EQ(m->tsRemark->sbRemarkXML->maximumWidth(), codes ? 255 : 540);
        EXPECT_EQ(m->tsWriteoff->sbKillXml->maximumWidth(), 431); // kept beside a visible send button
        // Sort accounting does not enable these: they follow the codes in the table.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m->tsUtilisation->sbOtchet, m->tsUtilisation->cbCheckUtil, m->tsKorrekt->cbCisChange,
                 m->TabSheet6->pSSCCxxx->sbCheckSSCC, m->tsIntroduse->sbSertGS})
            EXPECT_EQ(w->isEnabled(), codes) << w->objectName().toStdString();
    }
}

// The code table's "Проверить в ГИС МТ" goes with the token; "Просмотр документа"
// beside it keeps what the table's mode gave it.
TEST_F(TokenStateTest, CheckItemOfTheCodeTableFollowsTheToken)
{
    Start();
    TMarkirovka *m = Markirovka;
    auto *check = m->findChild<QAction *>(QStringLiteral("N9"));
    auto *showDoc = m->findChild<QAction *>(QStringLiteral("nShowDoc"));
    // Both items are found by object name, so a renamed one stops the test here instead of being
    // used as a null pointer.
    ASSERT_TRUE(check && showDoc);
    EXPECT_EQ(check->text(), QStringLiteral("Проверить в ГИС МТ"));
    m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abc"));
    for (bool docShown : {false, true}) {
        SCOPED_TRACE(docShown);
        // Set before ResetToken and GoodToken, so either of them touching this item shows in one
        // of the two rounds.
        showDoc->setVisible(docShown);
        m->ResetToken();
        EXPECT_FALSE(check->isVisible());
        EXPECT_EQ(showDoc->isVisible(), docShown);
        m->GoodToken();
        EXPECT_TRUE(check->isVisible());
        EXPECT_EQ(showDoc->isVisible(), docShown);
    }
}

// An exchange log that can't be written stops the renewal before its first
// request, with a message; the certificate is not to blame and stays chosen.
TEST_F(TokenStateTest, UnwritableExchangeLogStopsTheRenewalButKeepsTheCertificate)
{
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(-1) + QStringLiteral("\n"));
    AnswerSignIn(fake, QStringLiteral("new-token"));
    // A folder of the log's name: it exists, so the challenge logs, and no one can append to it.
    ASSERT_TRUE(QDir().mkpath(ExchangeLogFileName()));
    Start();

    EXPECT_TRUE(fake.Received().isEmpty());
    // A single message, and it names the log; a second one about the connection or the certificate
    // would fail the test.
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->Texts()[0].startsWith(QStringLiteral("Ошибка записи протокола обмена ")))
        << dialogs->Texts()[0].toStdString();
    EXPECT_EQ(CrptValue("ThumbPrint"), store.Thumbprint());
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_FALSE(TokenOk);

    // With the log writable again the kept certificate renews the token.
    ASSERT_TRUE(QDir(ExchangeLogFileName()).removeRecursively());
    // The tick is called directly, so the test does not depend on whether the timer runs after the
    // failed start.
    Markirovka->Timer2Timer();
    EXPECT_EQ(fake.Received().size(), 2);
    EXPECT_EQ(CurrentToken, QStringLiteral("new-token"));
}

// The watch holds back while a modal window is open: a request sent from it
// renews the ended token first and never carries it.
TEST_F(TokenStateTest, RequestFromAModalWindowRenewsAnEndedTokenFirst)
{
    const QString kAdd = QStringLiteral("/api/v3/true-api/mods/add");
    const QString fias = QStringLiteral("0c5b2444-70a0-4932-980c-b4dc0d3f02b5");
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(5) + QStringLiteral("\n"));
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("old"));
    Start();
    ASSERT_EQ(CurrentToken, QStringLiteral("old"));
    Markirovka->INN_CZ->setText(QStringLiteral("770123456789"));
    AnswerSignIn(fake, QStringLiteral("renewed"));
    fake.Answer(QStringLiteral("POST"), kAdd, Json(200, R"({"results":[{"code":201,"count":1}]})"));
    // Ended only after Start, so the renewal expected below cannot be the one of start-up.
    TokenExpiry = At(-1);
    dialogs->QueueAnswer(mrCancel);

    // Queued before the button is clicked, because that click returns only once the modal window
    // has closed; this code runs in the window's own loop.
    QTimer::singleShot(0, [&] {
        Markirovka->Timer2Timer(); // held back by the modal window
        EXPECT_TRUE(fake.Received().isEmpty());
        ModFrm->edFias12->setText(fias);
        QTest::mouseClick(ModFrm->sbAddMod12, Qt::LeftButton);
        // A window left open would keep the click below from returning.
        if (ModFrm->isVisible())
            ModFrm->reject();
    });
    Markirovka->tsReceipt->bbAddMod->click();

    const QList<FakeService::Request> got = fake.Received();
    // One renewal and the request itself, in that order. A count above three would mean the token
    // was renewed twice or the request repeated.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].path, kKeyRequestPath);
    EXPECT_EQ(got[1].path, kSignIn);
    EXPECT_EQ(got[2].path, kAdd);
    EXPECT_EQ(got[2].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer renewed"));
    EXPECT_EQ(CurrentToken, QStringLiteral("renewed"));
    EXPECT_EQ(TokenExpiry, QStringLiteral("15.03.2026 20:20:00"));
}

TEST_F(TokenStateTest, BearerOfARequestNeverCarriesAnEndedToken)
{
    // The requests field counts what building the request causes: 2 for a full renewal, 1 when the
    // challenge is refused, 0 when the token still runs or there is no certificate.
    struct Case {
        const char *name;
        QString expiry;
        bool thumbprint;
        FakeService::Reply challenge;
        int requests; // made before the request itself
        QString bearer;
    };
    const FakeService::Reply ok = Challenge(QStringLiteral("uuid-1"), QStringLiteral("challenge-1"));
    // An ended token that can't be renewed leaves an empty bearer: the old value must not go out
    // in its place, as the last two cases show.
    const Case cases[] = {
        {"running", At(1), true, ok, 0, QStringLiteral("Bearer old")},
        {"ended", At(-1), true, ok, 2, QStringLiteral("Bearer renewed")},
        {"unreadable end", QStringLiteral("15.03.2027 25:99"), true, ok, 2, QStringLiteral("Bearer renewed")},
        {"ended, challenge refused", At(-1), true, Json(403, "{}"), 1, QStringLiteral("Bearer ")},
        {"ended, no certificate", At(-1), false, ok, 0, QStringLiteral("Bearer ")},
    };
    WriteSettings(store.Settings(fake));
    Start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Clear();
        AnswerSignIn(fake, QStringLiteral("renewed"));
        // Comes after AnswerSignIn, which has already set a challenge reply, so that the reply of
        // the case is the one given.
        fake.Answer(QStringLiteral("GET"), kKeyRequestPath, c.challenge);
        // An empty thumbprint stands for no certificate chosen. It is written in every case, so
        // none keeps the value of the one before.
        TIniFile(SettingsFileName())
            .WriteString(QStringLiteral("CRPT"), QStringLiteral("ThumbPrint"),
                         c.thumbprint ? store.Thumbprint() : QString());
        CurrentToken = QStringLiteral("old");
        TokenExpiry = c.expiry;
        // The request is built and not sent, so whatever the service received came from the
        // renewal made while building it.
        const WebRequest r = TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/x"));
        EXPECT_EQ(fake.Received().size(), c.requests);
        // The header is there even without a token, with nothing after "Bearer ".
        ASSERT_EQ(r.headers.size(), 1);
        EXPECT_EQ(r.headers[0].first, QStringLiteral("Authorization"));
        EXPECT_EQ(r.headers[0].second, c.bearer);
    }
}
