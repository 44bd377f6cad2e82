#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "core/sign_state.h"
#include "services/token_service.h"
#include "services/web_request.h"
#include "fake/true_api_fake.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <thread>

using namespace TrueApiFake;

namespace {

const QString kKey = QStringLiteral("/api/v3/true-api/auth/key");
const QString kSignIn = QStringLiteral("/api/v3/true-api/auth/simpleSignIn");
const QString kRenewFailed = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");

QString IniValue(const QString &key)
{
    return TIniFile(SettingsFileName()).ReadString(QStringLiteral("CRPT"), key, QStringLiteral("<none>"));
}

} // namespace

class TokenStateTest : public ProgramTest
{
protected:
    FakeService fake;
    SignerStore store{{{"CN", "ООО \"Ромашка\""}, {"INN", "7701234567"}}};

    void SetUp() override
    {
        ProgramTest::SetUp();
        Reset();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        Reset();
    }
    void Reset()
    {
        UseMemoryOnlySecrets(true);
        CurrentToken.clear();
        TokenExpiry.clear();
        MchdInn.clear();
        TokenOk = false;
        fake.Clear();
    }

    static QString At(int minutes)
    {
        return PinnedNow().addSecs(minutes * 60).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"));
    }

    // Settings pointing at the fake, the store's certificate as the stored thumbprint.
    void WriteSignInSettings(const QString &crpt)
    {
        WriteSettings(store.Settings(fake) + QStringLiteral("[CRPT]\nThumbPrint=") + store.Thumbprint()
                      + QStringLiteral("\n") + crpt);
    }
};

// The first activation runs before the national-system window exists: the
// renewal then signs with the stored certificate on its own.
TEST_F(TokenStateTest, ActivationRestoresTheStoredTokenOrRenewsItWithTheStoredCertificate)
{
    for (int minutes : {1, -1}) {
        SCOPED_TRACE(minutes);
        Reset();
        ClearProgramHome();
        AnswerSignIn(fake, QStringLiteral("new-token"));
        StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("stored-token"));
        WriteSignInSettings(QStringLiteral("TokenDate=") + At(minutes) + QStringLiteral("\nMCHdINN=5555555555\n"));
        Start();

        EXPECT_TRUE(Markirovka->Timer2->isActive());
        EXPECT_TRUE(TokenOk);
        EXPECT_TRUE(Markirovka->sbSale->isEnabled());
        if (minutes > 0) {
            EXPECT_TRUE(fake.Received().isEmpty());
            EXPECT_EQ(CurrentToken, QStringLiteral("stored-token"));
            EXPECT_EQ(TokenExpiry, At(minutes));
        } else {
            ASSERT_EQ(fake.Received().size(), 2);
            EXPECT_EQ(fake.Received()[0].path, kKey);
            const FakeService::Request signIn = fake.Received()[1];
            EXPECT_EQ(signIn.path, kSignIn);
            EXPECT_EQ(BodyText(signIn.body, "inn"), QStringLiteral("5555555555"));
            EXPECT_EQ(SignedContent(BodyText(signIn.body, "data")), QByteArray("challenge-1"));
            EXPECT_EQ(CurrentToken, QStringLiteral("new-token"));
            EXPECT_EQ(TokenExpiry, QStringLiteral("15.03.2026 20:20:00"));
            EXPECT_EQ(IniValue("TokenDate"), QStringLiteral("15.03.2026 20:20:00"));
            EXPECT_EQ(LoadSecret(QStringLiteral("TokenCRPT")), QStringLiteral("new-token"));
        }
        EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
        Stop();
    }
}

TEST_F(TokenStateTest, TokenLeftInTheSettingsByAnOlderProgramMovesToTheSecretStore)
{
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(5) + QStringLiteral("\nTokenCRPT=clear-token\n"));
    Start();
    EXPECT_EQ(CurrentToken, QStringLiteral("clear-token"));
    EXPECT_EQ(LoadSecret(QStringLiteral("TokenCRPT")), QStringLiteral("clear-token"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
}

TEST_F(TokenStateTest, FailedRenewalIsNotRetriedByTheActivationItsMessageCauses)
{
    // Nothing listens on port 1: every renewal finds no connection.
    WriteSettings(QStringLiteral("[Hosts]\nTrueApi=127.0.0.1:1\n[CRPT]\nThumbPrint=ABC\nTokenDate=") + At(-1)
                  + QStringLiteral("\n"));
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList({kRenewFailed}));
    EXPECT_FALSE(Markirovka->Timer2->isActive());

    Markirovka->FormActivate(); // the message box closed: no new attempt
    EXPECT_EQ(dialogs->Texts().size(), 1);
    Markirovka->FormActivate(); // a later activation tries again
    EXPECT_EQ(dialogs->Texts(), QStringList({kRenewFailed, kRenewFailed}));
}

TEST_F(TokenStateTest, WatchRenewsOnlyOnceTheTokenHasExpired)
{
    struct Case {
        QString expiry;
        bool renews;
    };
    WriteSettings(store.Settings(fake));
    Start();
    TIniFile(SettingsFileName()).WriteString(QStringLiteral("CRPT"), QStringLiteral("ThumbPrint"), store.Thumbprint());
    for (const Case &c : {Case{At(1), false}, Case{At(-1), true}, Case{QStringLiteral("15.03.2026 25:99"), true},
                          Case{QString(), true}}) {
        SCOPED_TRACE(c.expiry.toStdString());
        fake.Clear();
        AnswerSignIn(fake, QStringLiteral("renewed"));
        CurrentToken = QStringLiteral("old");
        TokenExpiry = c.expiry;
        Markirovka->Timer2Timer();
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
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("t"));
    WriteSettings(store.Settings(fake) + QStringLiteral("[CRPT]\nTokenDate=") + At(5) + QStringLiteral("\n"));
    Start();
    ASSERT_TRUE(TokenOk);
    TokenExpiry = At(-1);
    Markirovka->Timer2Timer();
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

    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QApplication::processEvents();
    Markirovka->Timer2Timer();
    modal.hide();
    EXPECT_TRUE(fake.Received().isEmpty());

    fake.Handle(QStringLiteral("GET"), QStringLiteral("/slow"), [](const FakeService::Request &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return Json(200, "{}");
    });
    bool busyAtTick = false;
    QTimer::singleShot(0, Markirovka, [&] {
        busyAtTick = WebBusy();
        Markirovka->Timer2Timer();
    });
    WebRequest slow;
    slow.path = QStringLiteral("/slow");
    slow.log = WebRequest::Log::Never;
    EXPECT_EQ(SendRequest(slow).status, 200);
    EXPECT_TRUE(busyAtTick);
    ASSERT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(CurrentToken, QStringLiteral("renewed"));

    Markirovka->Timer2Timer(); // nothing holds it back any more
    EXPECT_EQ(CurrentToken, QStringLiteral("renewed-again"));
}

TEST_F(TokenStateTest, RefusedChallengeDropsTheTokenWithoutSigningIn)
{
    WriteSignInSettings(QStringLiteral("TokenDate=") + At(-1) + QStringLiteral("\n"));
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("old"));
    fake.Answer(QStringLiteral("GET"), kKey, Json(403, "{}"));
    CurrentToken = QStringLiteral("old");
    TokenExpiry = At(-1);
    EXPECT_FALSE(GetTokenCRPT(QString()));
    EXPECT_TRUE(fake.Received(QStringLiteral("POST"), kSignIn).isEmpty());
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_EQ(TokenExpiry, At(-1));
    EXPECT_TRUE(LoadSecret(QStringLiteral("TokenCRPT")).isEmpty());
    EXPECT_EQ(IniValue("TokenDate"), QString());
}

TEST_F(TokenStateTest, ResetTokenLeavesNoTokenKeysAndHidesTheSendControls)
{
    WriteSettings(QStringLiteral("[CRPT]\nThumbPrint=ABC\n"));
    Start();
    TIniFile ini(SettingsFileName());
    ini.WriteString(QStringLiteral("CRPT"), QStringLiteral("TokenCRPT"), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("CRPT"), QStringLiteral("TokenDate"), At(5));
    StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("x"));
    CurrentToken = QStringLiteral("x");
    TokenExpiry = At(5);
    Markirovka->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abc"));
    Markirovka->GoodToken();
    Markirovka->sbSertGS->setChecked(true);

    Markirovka->ResetToken();
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenCRPT")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("TokenDate")));
    EXPECT_EQ(IniValue("ThumbPrint"), QStringLiteral("ABC"));
    EXPECT_TRUE(LoadSecret(QStringLiteral("TokenCRPT")).isEmpty());
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_TRUE(TokenExpiry.isEmpty());
    EXPECT_FALSE(TokenOk);
    TMarkirovka *m = Markirovka;
    for (QWidget *w : std::initializer_list<QWidget *>{m->btnCheck, m->btnCheckGS, m->btnGisSendVvod, m->sbVivod,
                                                        m->sbKill, m->sbOpisOstGIS, m->btnAgregat, m->btnATK,
                                                        m->sbReturn, m->cbRemark})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{m->btnVvodOborotXML, m->sbVivodXml, m->sbKillXml,
                                                        m->cbtnAgregatXML, m->sbATK_XML, m->sbReturnXML,
                                                        m->sbRemarkXML})
        EXPECT_EQ(w->maximumWidth(), 431) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{m->btnSheepGoods, m->btnSSCCGet, m->sbAtkGet, m->sbSale,
                                                        m->cbCisChange, m->sbCheckSSCC, m->sbSertGS})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(m->sbSertGS->isChecked());
}

TEST_F(TokenStateTest, GoodTokenFollowsTheCodeTableAndSortAccounting)
{
    struct Case {
        const char *name;
        QString code;
        bool sortAccounting;
    };
    Start();
    TMarkirovka *m = Markirovka;
    for (const Case &c : {Case{"empty", QString(), false}, Case{"codes", QStringLiteral("0104600000000000215abc"), false},
                          Case{"sort accounting", QString(), true}}) {
        SCOPED_TRACE(c.name);
        m->ResetToken();
        m->sgKod->SetCells(1, 0, c.code);
        m->cboxOSU->setChecked(c.sortAccounting);
        m->sgOSU->SetColCount(3);
        m->sgOSU->SetRowCount(2);
        m->sgOSU->SetCells(2, 1, c.sortAccounting ? QStringLiteral("4600000000000") : QString());
        m->GoodToken();

        const bool codes = !c.code.isEmpty();
        EXPECT_TRUE(TokenOk);
        for (QWidget *w : std::initializer_list<QWidget *>{m->btnSSCCGet, m->sbAtkGet, m->sbSale})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(m->sbOpisOstGIS->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{m->btnGisSendVvod, m->sbKill, m->btnAgregat, m->btnATK,
                                                            m->sbReturn, m->cbRemark, m->btnCheck, m->btnCheckGS})
            EXPECT_EQ(w->isHidden(), !codes) << w->objectName().toStdString();
        EXPECT_EQ(m->sbVivod->isHidden(), !codes && !c.sortAccounting);
        EXPECT_EQ(m->btnSheepGoods->isEnabled(), codes || c.sortAccounting);
        const int file = codes ? 255 : 431;
        for (QWidget *w : std::initializer_list<QWidget *>{m->btnVvodOborotXML, m->cbtnAgregatXML, m->sbATK_XML,
                                                            m->sbReturnXML})
            EXPECT_EQ(w->maximumWidth(), file) << w->objectName().toStdString();
        EXPECT_EQ(m->sbVivodXml->maximumWidth(), codes || c.sortAccounting ? 255 : 431);
        EXPECT_EQ(m->sbRemarkXML->maximumWidth(), codes ? 255 : 540);
        EXPECT_EQ(m->sbKillXml->maximumWidth(), 431); // kept beside a visible send button
        for (QWidget *w : std::initializer_list<QWidget *>{m->sbOtchet, m->cbCheckUtil, m->cbCisChange, m->sbCheckSSCC,
                                                            m->sbSertGS})
            EXPECT_EQ(w->isEnabled(), codes) << w->objectName().toStdString();
    }
}
