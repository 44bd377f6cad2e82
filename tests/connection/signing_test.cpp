/*
 * Checks how certificate subject names are read, how a store's certificates are listed and chosen,
 * and how texts are signed with them. One table test calls the parser directly. The fixture tests
 * fill a folder with certificates, write settings that point to it, start the program and then
 * drive SUZ_Form. Signatures are judged by VerifyCms, which also gives the signer's thumbprint to
 * compare with the one store.Add returned. SignData and SignResult are globals shared with the
 * form, so the fixture clears them around each test.
 */
#include "connection/core/certificate_subject.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/sign_state.h"
#include "fake/true_api_docs_fake.h"
#include "orders/order_station_page.h"
#include "platform/ini_file.h"
#include "support/program_test.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest/QTest>

#include <stdexcept>

using namespace TrueApiDocsFake;

namespace {

// Expected from CreateSign and CreateSignTached. Create_X_Signature words the same failure
// differently, so its text is kept apart below.
const QString kSavedNotFound =
    QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново.");
const QString kXSavedNotFound = QStringLiteral("Не найден сертификат сохраненный в настройках");

// Gives the rows in order, so one comparison covers the texts, their order and their number.
QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Noon keeps the calendar day the same in local zones from UTC-12 to just under UTC+12, so an
// expected "31.01.2027" holds on machines in those zones.
QDateTime Utc(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::utc());
}

// Looks for either character alone, since a lone CR or LF would already break a signature that has
// to stay on one line.
bool HasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

} // namespace

// The person is the surname and the given names joined by a space, so a subject with neither
// yields a single space and not an empty string.
TEST(CertificateSubject, OwnerPersonAndInnFromTheSubjectName)
{
    // The organisation's INN wins by its key, not by its place: in one row INN=7701234567 comes
    // first, yet the later OID value 009876543210 is taken and shortened to 9876543210. Zeros are
    // cut from twelve characters only when "00" leads, so 500100732259 stays whole.
    const struct {
        const char *subject;
        const char *owner;
        const char *person;
        const char *inn;
    } cases[] = {
        // Doubled inner quotes, both INNs: the organisation's wins.
        {R"(CN="ООО ""Ромашка""", INNLE=7701234567, INN=007712345678, SN=Иванов, G=Иван Петрович)", R"(ООО "Ромашка")",
         "Иванов Иван Петрович", "7701234567"},
        {R"(CN="""Кавычки""", INN=7701234567)", R"("Кавычки")", " ", "7701234567"},
        // A quoted name may hold a comma.
        {R"(CN="ООО ""Рога, копыта""", SN=Сидоров, G=Сидор)", R"(ООО "Рога, копыта")", "Сидоров Сидор", ""},
        // Empty values fall through to the next key; "00" + 10 digits loses the zeros.
        {"CN=ИП Петров, OID.1.2.643.100.4=, ИНН ЮЛ=, ИНН=001234567890", "ИП Петров", " ", "1234567890"},
        {"CN=X, INN=7701234567, OID.1.2.643.100.4=009876543210", "X", " ", "9876543210"},
        {"CN=X, INN=500100732259, ИНН ЮЛ=7707083893", "X", " ", "7707083893"},
        {"CN=X, ИНН=7707083893, INN=500100732259", "X", " ", "7707083893"},
        {"CN=X, INN=00123456789", "X", " ", "00123456789"}, // 11 characters: kept
        {"INN=500100732259", "", " ", "500100732259"},
        {"", "", " ", ""},
    };
    for (const auto &c : cases) {
        const CertificateSubject s = ReadCertificateSubject(QString::fromUtf8(c.subject));
        EXPECT_EQ(s.owner, QString::fromUtf8(c.owner)) << c.subject;
        EXPECT_EQ(s.person, QString::fromUtf8(c.person)) << c.subject;
        EXPECT_EQ(s.inn, QString::fromUtf8(c.inn)) << c.subject;
    }
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own store
// object and adds the certificates it needs.
class SigningTest : public ProgramTest
{
protected:
    FakeService fake;
    CertificateFolder store;

    // The base set-up comes first; then the two signing globals are emptied, because they outlive
    // a test and a leftover SignResult could make a later comparison pass by accident.
    void SetUp() override
    {
        ProgramTest::SetUp();
        SignData.clear();
        SignResult.clear();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        SignData.clear();
        SignResult.clear();
    }
    // The extra settings are appended as raw ini text, so they have to open with their own section
    // header. Anything the program reads at start must be in them, as Start follows at once.
    void StartWith(const QString &settings)
    {
        WriteSettings(HostSettings(fake, store.Path()) + settings);
        Start();
    }
    // Ends with a line feed so that another section can be appended, as the first listing test
    // does with [Ovner].
    static QString Saved(const QString &thumbprint)
    {
        return QStringLiteral("[CRPT]\nThumbPrint=") + thumbprint + QStringLiteral("\n");
    }
};

// Five certificates go in and three come out: "b" ended on 1 March 2026 and "d" one minute before
// the pinned time, so both are left out.
TEST_F(SigningTest, ListsTheValidCertificatesAndSelectsTheSavedOne)
{
    const QDateTime now = PinnedNow().toUTC();
    const QString company = store.Add(QStringLiteral("a"),
                                      {{"CN", "ООО \"Ромашка\""},
                                       {"1.2.643.100.4", "7701234567"},
                                       {"INN", "007712345678"},
                                       {"SN", "Иванов"},
                                       {"GN", "Иван Петрович"}},
                                      Utc(2027, 1, 31));
    store.Add(QStringLiteral("b"), {{"CN", "Просрочен"}}, Utc(2026, 3, 1), Utc(2025, 3, 1));
    // Ends a minute after the pinned time and must still be listed, while "d" ended a minute
    // before it and must not. Together they show that validity is compared by time and not by
    // whole days.
    const QString person = store.Add(QStringLiteral("c"), {{"CN", "Петров Пётр"}, {"INN", "001234567890"}},
                                     now.addSecs(60), now.addDays(-10));
    store.Add(QStringLiteral("d"), {{"CN", "Минуту назад"}}, now.addSecs(-60), now.addDays(-10));
    const QString comma =
        store.Add(QStringLiteral("e"),
                  {{"CN", "ООО \"Рога, копыта\""}, {"INN", "500100732259"}, {"SN", "Сидоров"}, {"GN", "Сидор"}},
                  Utc(2027, 1, 31));
    // The saved certificate is the third one added but the second one listed. Its row is 1, which
    // can't be mistaken for the default first row.
    StartWith(Saved(person) + QStringLiteral("[Ovner]\nPerson=Иванов И.И.\n"));
    TSUZ_Form *f = SUZ_Form;
    f->ListCertificates();

    // The label shows the local date, and a minute past the pinned time may fall on the next day
    // in some zones, so the date is worked out here and not written as a constant.
    const QString endOfPerson = now.addSecs(60).toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Items(f->TabSheet2->cmbCertificates),
              QStringList({QStringLiteral("ООО \"Ромашка\"   до 31.01.2027"),
                           QStringLiteral("Петров Пётр   до ") + endOfPerson,
                           QStringLiteral("ООО \"Рога, копыта\"   до 31.01.2027")}));
    // The four lists run in parallel: the same row in each belongs to the same certificate. That
    // is why their contents are compared in one order and their current rows must agree.
    EXPECT_EQ(Items(f->TabSheet2->cmbThumbprint), QStringList({company, person, comma}));
    EXPECT_EQ(Items(f->TabSheet2->cmbINN), QStringList({"7701234567", "1234567890", "500100732259"}));
    EXPECT_EQ(Items(f->TabSheet2->cmbPerson), QStringList({"Иванов Иван Петрович", " ", "Сидоров Сидор"}));
    for (QComboBox *list :
         {f->TabSheet2->cmbCertificates, f->TabSheet2->cmbThumbprint, f->TabSheet2->cmbINN, f->TabSheet2->cmbPerson})
        EXPECT_EQ(list->currentIndex(), 1) << list->objectName().toStdString();
    EXPECT_EQ(f->TabSheet2->cmbThumbprint->currentText(), person);
    // The name comes from the settings; the selected certificate has no surname or given names and
    // would give only a space.
    EXPECT_EQ(f->tsSUZ->edFIO->text(), QStringLiteral("Иванов И.И."));
    // isHidden reads the panel's own flag, so the check doesn't depend on the window being on
    // screen, as isVisible would.
    EXPECT_TRUE(f->TabSheet2->Panel12->isHidden());
    EXPECT_FALSE(f->TabSheet2->Panel13->isHidden());
}

TEST_F(SigningTest, SavedThumbprintNotListedSelectsTheFirstAndAnUnreadableStoreKeepsTheLists)
{
    const QString expired = store.Add(QStringLiteral("a"), {{"CN", "Просрочен"}}, Utc(2026, 3, 1), Utc(2025, 3, 1));
    const QString first = store.Add(QStringLiteral("b"), {{"CN", "Первый"}}, Utc(2027, 1, 31));
    const QString second = store.Add(QStringLiteral("c"), {{"CN", "Второй"}}, Utc(2027, 1, 31));
    // The saved thumbprint does exist in the store but has expired, so it matches no listed row
    // and the selection falls to row 0.
    StartWith(Saved(expired));
    TSUZ_Form *f = SUZ_Form;
    f->ListCertificates();
    EXPECT_EQ(Items(f->TabSheet2->cmbThumbprint), QStringList({first, second}));
    for (QComboBox *list :
         {f->TabSheet2->cmbCertificates, f->TabSheet2->cmbThumbprint, f->TabSheet2->cmbINN, f->TabSheet2->cmbPerson})
        EXPECT_EQ(list->currentIndex(), 0);

    // The path is changed while the program runs, and the next ListCertificates call picks it up.
    // The two panels then swap, and the rows read earlier stay.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Crypto"), QStringLiteral("CertStore"), store.Path() + QStringLiteral("/missing"));
    f->ListCertificates();
    EXPECT_FALSE(f->TabSheet2->Panel12->isHidden());
    EXPECT_TRUE(f->TabSheet2->Panel13->isHidden());
    EXPECT_EQ(Items(f->TabSheet2->cmbThumbprint), QStringList({first, second}));
}

// Listing leaves out expired certificates, but signing doesn't look at the date: with no row
// selected, CreateSign takes the saved thumbprint and signs with the expired certificate.
TEST_F(SigningTest, OnlyExpiredCertificatesLeaveTheListsEmptyAndCreateSignUsesTheSavedThumbprint)
{
    const QString expired = store.Add(QStringLiteral("a"), {{"CN", "Просрочен"}}, Utc(2026, 3, 1), Utc(2025, 3, 1));
    StartWith(Saved(expired));
    TSUZ_Form *f = SUZ_Form;
    f->ListCertificates();
    for (QComboBox *list :
         {f->TabSheet2->cmbCertificates, f->TabSheet2->cmbThumbprint, f->TabSheet2->cmbINN, f->TabSheet2->cmbPerson}) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->currentIndex(), -1);
    }
    EXPECT_EQ(f->TabSheet2->cmbThumbprint->currentText(), QString());

    const QString text = QStringLiteral("{\"doc\":\"Документ\"}");
    const QString signature = f->CreateSign(text);
    // A detached signature doesn't carry the text, so the bytes are passed in. The Cyrillic word
    // makes the check fail if anything but UTF-8 was signed.
    const CmsCheck check = VerifyCms(signature, text.toUtf8());
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.detached);
    EXPECT_EQ(check.signerThumbprint, expired);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(SigningTest, PickingAnotherCertificateAsksForTheExchangeToBeSetUpAgain)
{
    const QString first = store.Add(QStringLiteral("a"), {{"CN", "Первый"}, {"INN", "7701234567"}}, Utc(2027, 1, 31));
    const QString second = store.Add(
        QStringLiteral("b"), {{"CN", "Второй"}, {"INN", "7707083893"}, {"SN", "Б"}, {"GN", "В"}}, Utc(2027, 1, 31));
    StartWith(Saved(first));
    TSUZ_Form *f = SUZ_Form;
    f->ListCertificates();
    // The buttons are first put in the opposite state, so the expectations below can pass only if
    // the handler changed them.
    f->TabSheet2->btnToken->show();
    f->TabSheet2->btnGetToken->hide();
    f->TabSheet2->btnGetToken->setEnabled(false);

    // A key press takes the user's path through the list, with no direct call of the handler. The
    // other three lists have to follow to the same row.
    QTest::keyClick(f->TabSheet2->cmbCertificates, Qt::Key_Down);
    EXPECT_EQ(f->TabSheet2->cmbCertificates->currentIndex(), 1);
    EXPECT_EQ(f->TabSheet2->cmbThumbprint->currentText(), second);
    EXPECT_EQ(f->TabSheet2->cmbINN->currentText(), QStringLiteral("7707083893"));
    EXPECT_EQ(f->TabSheet2->cmbPerson->currentText(), QStringLiteral("Б В"));
    EXPECT_FALSE(f->TabSheet2->btnGetToken->isHidden());
    EXPECT_TRUE(f->TabSheet2->btnGetToken->isEnabled());
    EXPECT_TRUE(f->TabSheet2->btnToken->isHidden());
    EXPECT_EQ(f->TabSheet2->cmbCertificates->toolTip(), f->TabSheet2->cmbCertificates->currentText());

    // The hidden thumbprint list leads the visible one back.
    f->TabSheet2->cmbThumbprint->setCurrentIndex(0);
    // The row was set from code, so the test calls the handler itself.
    f->cmbThumbprintChange();
    EXPECT_EQ(f->TabSheet2->cmbCertificates->currentIndex(), 0);
}

TEST_F(SigningTest, SignaturesAreMadeWithTheChosenCertificateAndVerify)
{
    const QString saved = store.Add(QStringLiteral("a"), {{"CN", "Сохранённый"}}, Utc(2027, 1, 31));
    const QString chosen = store.Add(QStringLiteral("b"), {{"CN", "Выбранный"}}, Utc(2027, 1, 31));
    StartWith(Saved(saved));
    TSUZ_Form *f = SUZ_Form;
    f->ListCertificates();
    // The chosen certificate differs from the saved one, so the signer's thumbprint tells which of
    // the two sources a signature was made from.
    f->TabSheet2->cmbCertificates->setCurrentIndex(1);
    f->cmbCertificatesChange();
    ASSERT_EQ(f->TabSheet2->cmbThumbprint->currentText(), chosen);

    // Long enough for Base64 line breaks, with non-ASCII text.
    const QString text = QStringLiteral("Подпись: ") + QString(300, QLatin1Char('x')) + QStringLiteral("\r\nконец");
    const QByteArray bytes = text.toUtf8();

    // All three signatures are made while the table is being filled, before any is checked. The
    // second argument of CreateSignTached picks the source: true takes the thumbprint from the
    // settings, false the one chosen in the list.
    const struct {
        const char *what;
        QString signature;
        bool detached;
        QString signer;
    } cases[] = {
        {"attached, chosen", f->CreateSignTached(text, false), false, chosen},
        {"attached, from settings", f->CreateSignTached(text, true), false, saved},
        {"detached", f->CreateSign(text), true, chosen},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.signature.isEmpty()) << c.what;
        EXPECT_FALSE(HasLineBreak(c.signature)) << c.what;
        // An attached signature holds its own content, so it is verified with empty bytes and the
        // content found inside is compared below.
        const CmsCheck check = VerifyCms(c.signature, c.detached ? bytes : QByteArray());
        EXPECT_TRUE(check.ok) << c.what;
        EXPECT_EQ(check.detached, c.detached) << c.what;
        EXPECT_EQ(check.signerThumbprint, c.signer) << c.what;
        if (!c.detached) {
            EXPECT_EQ(check.content, bytes) << c.what;
        }
    }

    // The order-station signature signs SignData, whatever it is given.
    SignData = QStringLiteral("{\"order\":\"заказ\",\"products\":[]}");
    const QString x = f->Create_X_Signature(QStringLiteral("not this"));
    EXPECT_EQ(SignResult, x);
    EXPECT_FALSE(HasLineBreak(x));
    EXPECT_TRUE(VerifyCms(x, SignData.toUtf8()).ok);
    // The counterpart of the check above: the signature doesn't fit the argument, so the argument
    // was not what got signed.
    EXPECT_FALSE(VerifyCms(x, QByteArrayLiteral("not this")).ok);
    EXPECT_EQ(VerifyCms(x, SignData.toUtf8()).signerThumbprint, chosen);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(SigningTest, AMissingCertificateIsReportedAndSignsNothing)
{
    store.Add(QStringLiteral("a"), {{"CN", "Есть"}}, Utc(2027, 1, 31));
    StartWith(Saved(QStringLiteral("00FF")));
    TSUZ_Form *f = SUZ_Form;
    // Typing into the box gives a thumbprint with no certificate behind it. With 00FF saved in the
    // settings, both sources of a thumbprint now lead nowhere.
    f->TabSheet2->cmbThumbprint->setEditText(QStringLiteral("ABCDEF"));
    SignData = QStringLiteral("data");
    SignResult = QStringLiteral("earlier");

    EXPECT_EQ(f->CreateSign(QStringLiteral("t")), QString());
    EXPECT_EQ(f->CreateSignTached(QStringLiteral("t"), false), QString());
    EXPECT_EQ(f->CreateSignTached(QStringLiteral("t"), true), QString());
    EXPECT_EQ(f->Create_X_Signature(QStringLiteral("t")), QString());
    EXPECT_EQ(SignResult, QStringLiteral("earlier"));
    // The messages stand in the order of the calls: three from the first two methods, then the
    // differently worded one. SignResult keeps its earlier value, so a failed signature doesn't
    // wipe it.
    EXPECT_EQ(dialogs->Texts(), QStringList({kSavedNotFound, kSavedNotFound, kSavedNotFound, kXSavedNotFound}));
}

// CreateSignTached handles the failure itself and writes it to lbErr, while CreateSign and
// Create_X_Signature let the exception out, so their callers have to be ready for it.
TEST_F(SigningTest, ARefusedKeyGoesToTheStatusLineOrToTheCaller)
{
    const QString locked = store.AddLocked(QStringLiteral("a"), {{"CN", "Под паролем"}}, "secret-pin");
    StartWith(Saved(locked));
    TSUZ_Form *f = SUZ_Form;
    f->ListCertificates();
    ASSERT_EQ(f->TabSheet2->cmbThumbprint->currentText(), locked);
    SignData = QStringLiteral("data");
    SignResult = QStringLiteral("earlier");

    // No PIN is given: every prompt is cancelled.
    EXPECT_EQ(f->CreateSignTached(QStringLiteral("t"), false), QString());
    EXPECT_FALSE(f->lbErr->text().isEmpty());
    EXPECT_THROW(f->CreateSign(QStringLiteral("t")), std::runtime_error);
    EXPECT_THROW(f->Create_X_Signature(QStringLiteral("t")), std::runtime_error);
    EXPECT_EQ(SignResult, QStringLiteral("earlier"));
    // A "secret" entry in the log proves that the PIN was asked for, so the failures come from the
    // cancelled prompt and not from an earlier step.
    bool asked = false;
    for (const ScriptedDialogs::Shown &s : dialogs->Log())
        asked |= s.kind == QLatin1String("secret");
    EXPECT_TRUE(asked);
}
