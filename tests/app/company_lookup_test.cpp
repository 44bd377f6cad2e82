/*
 * Checks the look-up of a company's name by its INN, from the keys the field accepts to the
 * request the service receives and the name shown in the main window. A look-up first tries the
 * settings file, where the names found are kept under the INN, and asks the service when no name
 * is there. A fake service stands in for the real one, with the answers set by the test and the
 * requests recorded for counting. Because the cache outlives a single call, a test that expects a
 * second request needs another INN, an erased entry or an INN without a name.
 */
#include "app/company_lookup.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "services/secret_mask.h"
#include "services/web_request.h"
#include "support/program_test.h"
#include "support/text_routes.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace TrueApiDocsFake;

namespace {

const QString kParty = QStringLiteral("/suggestions/api/4_1/rs/findById/party");
// Expected in the authorization header as long as the settings name no other key, and masked in
// log text.
const QString kApiKey = QStringLiteral("a7b94a4c3a8923b68e08c4b946f154b804f71a9a");
const QString kInn = QStringLiteral("7701234567");
// Returned for a missing entry, so that it can be told from an entry stored with an empty name.
const QString kNone = QStringLiteral("<none>");

// Opens the settings file anew on each call, so it sees what the program has written so far. The
// section is the INN itself.
QString Cached(const QString &inn)
{
    return TIniFile(SettingsFileName()).ReadString(inn, QStringLiteral("short_name"), kNone);
}

} // namespace

TEST(SuggestionRequest, EnvelopeWithTheQueryEscaped)
{
    // The query holds the characters XML reserves, so unescaped it would break the envelope: "&"
    // must become "&amp;" and "<" must become "&lt;". The body goes out as UTF-8 and ends with a
    // line break.
    const WebRequest r = SuggestionRequest(SuggestionKind::Address, QStringLiteral("Москва & <Тверская>"));
    EXPECT_EQ(r.method, QStringLiteral("POST"));
    EXPECT_EQ(r.path, QStringLiteral("/suggestions/api/4_1/rs/suggest/address"));
    EXPECT_EQ(r.contentType, QStringLiteral("application/xml"));
    EXPECT_EQ(r.body, QStringLiteral("<req><query>Москва &amp; &lt;Тверская&gt;</query></req>\r\n").toUtf8());
    EXPECT_EQ(r.log, WebRequest::Log::Never);
    // The key never reaches a log in the clear.
    EXPECT_EQ(MaskSecrets(QStringLiteral("key ") + kApiKey), QStringLiteral("key ***"));
}

TEST(InnKeyFilter, DigitsBackspaceCopyAndPasteOnly)
{
    // Editing and moving keys pass although their text isn't a digit, and of the control shortcuts
    // tried copy and paste pass while cut and select-all don't. The last case has key code 0, so
    // the refusal has to come from the text.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        bool allowed;
    } cases[] = {
        {Qt::Key_0, Qt::NoModifier, "0", true},          {Qt::Key_9, Qt::NoModifier, "9", true},
        {Qt::Key_5, Qt::KeypadModifier, "5", true},      {Qt::Key_Backspace, Qt::NoModifier, "\b", true},
        {Qt::Key_C, Qt::ControlModifier, "\x03", true},  {Qt::Key_V, Qt::ControlModifier, "\x16", true},
        {Qt::Key_Left, Qt::NoModifier, "", true},        {Qt::Key_Delete, Qt::NoModifier, "\x7f", true},
        {Qt::Key_Tab, Qt::NoModifier, "\t", true},       {Qt::Key_A, Qt::NoModifier, "a", false},
        {Qt::Key_A, Qt::ShiftModifier, "A", false},      {Qt::Key_Space, Qt::NoModifier, " ", false},
        {Qt::Key_Minus, Qt::NoModifier, "-", false},     {Qt::Key_Exclam, Qt::ShiftModifier, "!", false},
        {Qt::Key_X, Qt::ControlModifier, "\x18", false}, {Qt::Key_A, Qt::ControlModifier, "\x01", false},
        {Qt::Key_Return, Qt::NoModifier, "\r", false},   {0, Qt::NoModifier, "\xd0\x96", false}, // a Cyrillic letter
    };
    for (const auto &c : cases)
        EXPECT_EQ(InnKeyAllowed(c.key, c.modifiers, QString::fromUtf8(c.text)), c.allowed) << c.key << " " << c.text;
}

class CompanyLookupTest : public ProgramTest
{
protected:
    FakeService fake;

    void SetUp() override
    {
        ProgramTest::SetUp();
        // The fake host has to be in the settings before Start(), so that the program meets it
        // from the beginning.
        WriteSettings(HostSettings(fake, TempProgramHome::Path() + QStringLiteral("/Certificates")));
        Start();
        // Drops whatever start-up asked for, so the tests count just their own requests.
        fake.Clear();
    }
    // The name look-ups alone; other requests to the fake service don't disturb the counts.
    QList<FakeService::Request> Asked() const { return fake.Received(QStringLiteral("POST"), kParty); }

    // Moves the focus into INN_CZ and out again to the name field, as a click would.
    static void EnterInn()
    {
        // A widget takes the focus only in the active window, so the test waits for that first. A
        // failed ASSERT here leaves this helper but not the test that called it.
        Markirovka->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Markirovka));
        Markirovka->INN_CZ->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(Markirovka->INN_CZ->hasFocus());
    }
    static void LeaveInn()
    {
        // Moving to the name field makes the INN field lose the focus, which is the event that may
        // start a look-up.
        Markirovka->edPolz->setFocus(Qt::MouseFocusReason);
        ASSERT_FALSE(Markirovka->INN_CZ->hasFocus());
    }
};

TEST_F(CompanyLookupTest, NamesFoundAreCachedAndNotAskedAgain)
{
    // A blank short name gives way to the full one. The two kinds of miss differ in the cache:
    // "nothing found" and a refusal leave no entry, while an unreadable answer leaves an empty
    // one.
    const struct {
        const char *what;
        FakeService::Reply reply;
        QString name;
        QString cached;
    } cases[] = {
        {"short name", Party(QStringLiteral("ООО \"Ромашка\""), QStringLiteral("ОБЩЕСТВО \"РОМАШКА\"")),
         QStringLiteral("ООО \"Ромашка\""), QStringLiteral("ООО \"Ромашка\"")},
        {"full name when the short is blank", Party(QStringLiteral("  "), QStringLiteral("ОБЩЕСТВО \"РОМАШКА\"")),
         QStringLiteral("ОБЩЕСТВО \"РОМАШКА\""), QStringLiteral("ОБЩЕСТВО \"РОМАШКА\"")},
        {"nothing found", Xml("<SuggestResponse/>"), QString(), kNone},
        {"refused", Xml("<error/>", 403), QString(), kNone},
        {"unreadable", Xml("<SuggestResponse><suggestions>"), QString(), QString()},
    };
    for (const auto &c : cases) {
        // All cases use the same INN, so the name cached by the case before would keep this one
        // from asking.
        TIniFile(SettingsFileName()).EraseSection(kInn);
        fake.Clear();
        fake.Answer(QStringLiteral("POST"), kParty, c.reply);
        EXPECT_EQ(Markirovka->SearchNameFromINN(kInn), c.name) << c.what;
        EXPECT_EQ(Cached(kInn), c.cached) << c.what;
        EXPECT_EQ(Asked().size(), 1) << c.what;

        // A name in the cache is not asked for again; a blank one is.
        EXPECT_EQ(Markirovka->SearchNameFromINN(kInn), c.name) << c.what;
        // With a name the count stays at 1, because the second call is served from the cache.
        // Without one it reaches 2, even when an empty entry was stored.
        EXPECT_EQ(Asked().size(), c.name.isEmpty() ? 2 : 1) << c.what;
    }

    fake.Clear();
    // Blanks are trimmed from both the INN and the cached name, and an INN made of blanks gives an
    // empty name. None of these calls reaches the service.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("500100732259"), QStringLiteral("short_name"), QStringLiteral("  ИП Сидоров  "));
    EXPECT_EQ(Markirovka->SearchNameFromINN(QStringLiteral(" 500100732259 ")), QStringLiteral("ИП Сидоров"));
    EXPECT_EQ(Markirovka->SearchNameFromINN(QStringLiteral("  ")), QString());
    EXPECT_TRUE(fake.Received().isEmpty());
}

TEST_F(CompanyLookupTest, TheRequestAsTheServiceReceivesIt)
{
    fake.Answer(QStringLiteral("POST"), kParty, Party(QStringLiteral("ООО \"Ромашка\""), QString()));
    Markirovka->SearchNameFromINN(kInn);
    ASSERT_EQ(Asked().size(), 1);
    const FakeService::Request r = Asked().first();
    EXPECT_EQ(r.headers.value("content-type"), QStringLiteral("application/xml"));
    EXPECT_EQ(r.headers.value("httpoptions"), QStringLiteral("[hoKeepOrigProtocol]"));
    EXPECT_EQ(r.headers.value("accept"), QStringLiteral("application/xml"));
    EXPECT_EQ(r.headers.value("authorization"), QStringLiteral("Token ") + kApiKey);
    EXPECT_EQ(r.headers.value("connection"), QStringLiteral("keep-alive"));
    EXPECT_EQ(r.headers.value("keep-alive"), QStringLiteral("300"));
    // Compared as bytes, because the closing line break is part of what is sent.
    EXPECT_EQ(r.body, QByteArray("<req><query>7701234567</query></req>\r\n"));

    // The key is a setting.
    fake.Clear();
    fake.Answer(QStringLiteral("POST"), kParty, Party(QStringLiteral("x"), QString()));
    // Changed while the program is running and expected in the very next request, so the key is
    // read for each look-up and not once at start-up.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("SuggestionKey"),
                     QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
    // Another INN, since the first one is cached by now and would bring no request.
    Markirovka->SearchNameFromINN(QStringLiteral("7707083893"));
    ASSERT_EQ(Asked().size(), 1);
    EXPECT_EQ(Asked().first().headers.value("authorization"),
              QStringLiteral("Token 0123456789abcdef0123456789abcdef01234567"));
}

TEST_F(CompanyLookupTest, TheInnFieldTakesDigitsAndPastesAndLooksUpOnLeaving)
{
    QLineEdit *inn = Markirovka->INN_CZ;
    inn->clear();
    // The letter, the minus and the blank are dropped, which leaves "77012".
    QTest::keyClicks(inn, QStringLiteral("77a0-1 2"));
    // A Cyrillic letter is sent as an event with key code 0 and its text, the form the key filter
    // has to judge by text alone.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("б"));
    QApplication::sendEvent(inn, &letter);
    EXPECT_EQ(inn->text(), QStringLiteral("77012"));
    QTest::keyClick(inn, Qt::Key_Backspace);
    EXPECT_EQ(inn->text(), QStringLiteral("7701"));

    // A paste passes the same filter as the keys; the change handler judges what is left.
    inn->clear();
    // The third character is a letter O, not a zero. Dropping it leaves nine digits, one short of
    // a ten-digit INN, so the field is painted as still required.
    QApplication::clipboard()->setText(QStringLiteral("77O1234567"));
    QTest::keyClick(inn, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(inn->text(), QStringLiteral("771234567"));
    EXPECT_EQ(PaintedColor(inn), kRequiredColor);

    // Leaving the field with an INN the service doesn't know empties the name.
    fake.Answer(QStringLiteral("POST"), kParty, Xml("<SuggestResponse/>"));
    EnterInn();
    inn->clear();
    QTest::keyClicks(inn, kInn);
    // A name is put in beforehand, so that its disappearance shows the look-up took place.
    Markirovka->edPolz->setText(QStringLiteral("Прежнее имя"));
    LeaveInn();
    EXPECT_EQ(Markirovka->edPolz->text(), QString());
    EXPECT_EQ(Cached(kInn), kNone);
    EXPECT_EQ(Asked().size(), 1);
}

// A paste by the key, by the context menu, by its slot or a drop passes the filter the keys
// do: digits only, then at most 12, the cut told.
TEST_F(CompanyLookupTest, TheInnFieldFiltersEveryPaste)
{
    QLineEdit *inn = Markirovka->INN_CZ;
    // Each route brings the same two texts: one with ten digits among blanks, quotes and a line
    // break, which passes without a message, and one with fourteen digits, which is cut to twelve
    // and reported.
    for (const TextRoute &route : kPasteRoutes) {
        SCOPED_TRACE(route.name);
        dialogs->Clear();
        inn->clear();
        inn->setFocus();
        route.bring(inn, QStringLiteral("77 07-08\"38 93\n"));
        // Lets events still waiting in the queue run before the field is judged.
        QCoreApplication::processEvents();
        EXPECT_EQ(inn->text(), QStringLiteral("7707083893"));
        EXPECT_NE(PaintedColor(inn), kRequiredColor);
        EXPECT_EQ(dialogs->Texts(), QStringList());

        inn->clear();
        route.bring(inn, QStringLiteral("5001-0073-2259-99"));
        QCoreApplication::processEvents();
        EXPECT_EQ(inn->text(), QStringLiteral("500100732259"));
        EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Вставленный текст обрезан до 12 символов")});
    }
}

TEST_F(CompanyLookupTest, TheLookUpButtonWaitsForTheHourglass)
{
    fake.Answer(QStringLiteral("POST"), kParty, Party(QStringLiteral("ООО \"Ромашка\""), QString()));
    Markirovka->INN_CZ->setText(kInn);
    Markirovka->edPolz->setText(QStringLiteral("Прежнее имя"));
    {
        // While the scope lives the click must change neither the name nor the request count; the
        // same click after the closing brace does both.
        HourglassScope busy;
        Markirovka->BitBtn6->click();
    }
    EXPECT_EQ(Markirovka->edPolz->text(), QStringLiteral("Прежнее имя"));
    EXPECT_TRUE(Asked().isEmpty());
    Markirovka->BitBtn6->click();
    EXPECT_EQ(Markirovka->edPolz->text(), QStringLiteral("ООО \"Ромашка\""));
}

// Leaving the field asks for the name only when the user changed the INN since
// its last look-up: passing through keeps the name shown, also for an INN the
// service doesn't know, which would otherwise be asked for at every exit.
TEST_F(CompanyLookupTest, LeavingTheInnFieldLooksUpOnlyAfterAnEdit)
{
    // The service knows no name, so a look-up gives itself away twice: by a request and by an
    // emptied name field.
    fake.Answer(QStringLiteral("POST"), kParty, Xml("<SuggestResponse/>"));
    QLineEdit *inn = Markirovka->INN_CZ;
    inn->setText(kInn); // as the settings and the set-up put it: no edit
    Markirovka->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
    EnterInn();
    LeaveInn();
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_EQ(Markirovka->edPolz->text(), QStringLiteral("ООО \"Ромашка\""));

    EnterInn();
    // Taking off the last digit and typing it again ends with the same text, so the form has to
    // remember the edit itself; comparing the text before and after would miss it.
    QTest::keyClick(inn, Qt::Key_Backspace);
    QTest::keyClicks(inn, kInn.right(1)); // the same INN typed again is still an edit
    LeaveInn();
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_EQ(Markirovka->edPolz->text(), QString());

    // An unknown INN isn't cached, so a needless look-up on either exit, by mouse or by Tab, would
    // raise the count to 2.
    EnterInn();
    LeaveInn();
    EnterInn();
    QTest::keyClick(inn, Qt::Key_Tab);
    EXPECT_FALSE(inn->hasFocus());
    EXPECT_EQ(Asked().size(), 1);

    // The button asks whatever the field went through.
    Markirovka->BitBtn6->click();
    // The second request comes without an edit in between, since the button doesn't depend on one.
    EXPECT_EQ(Asked().size(), 2);
}
