// What the company look-up keeps in the settings: the service key and the
// section of each INN.
#include "app/company_lookup.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/secret_mask.h"
#include "support/program_test.h"

using namespace TrueApiDocsFake;

namespace {

const QString kFindPartyPath = QStringLiteral("/suggestions/api/4_1/rs/findById/party");
const QString kBuiltInKey = QStringLiteral("a7e41b0c58d3f926e0b4c71a9d25f803be6c4d17");
const QString kOwnKey = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

// Runs the program against a fake service that answers the look-up with one company name. Tests
// judge the key by the header the service received, and the settings by the file's text.
class SuggestionSettingsTest : public ProgramTest
{
protected:
    FakeService fake;

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(HostSettings(fake, TempProgramHome::Path() + QStringLiteral("/Certificates")));
        Start();
        // Drops what start-up itself requested, so a test counts its own look-ups alone. The
        // answer is registered after the clearing, as KeySent does too.
        fake.Clear();
        fake.Answer(QStringLiteral("POST"), kFindPartyPath, Party(QStringLiteral("ООО \"Ромашка\""), QString()));
    }
    QList<FakeService::Request> Asked() const { return fake.Received(QStringLiteral("POST"), kFindPartyPath); }
    QString KeySent(const QString &inn)
    {
        fake.Clear();
        fake.Answer(QStringLiteral("POST"), kFindPartyPath, Party(QStringLiteral("ООО \"Ромашка\""), QString()));
        Markirovka->SearchNameFromINN(inn);
        return Asked().size() == 1 ? Asked()[0].headers.value(QStringLiteral("authorization"))
                                   : QStringLiteral("<none>");
    }
};

TEST_F(SuggestionSettingsTest, AKeyPutIntoTheSettingsMovesToTheCredentialStore)
{
    EXPECT_EQ(KeySent(QStringLiteral("7701234567")), QStringLiteral("Token ") + kBuiltInKey);

    // Typed into [Hosts] by hand.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("SuggestionKey"),
                     QStringLiteral(" ") + kOwnKey + QStringLiteral(" "));
    // The look-up itself picks up the typed key, without a restart, and drops the spaces around
    // it.
    EXPECT_EQ(KeySent(QStringLiteral("7707083893")), QStringLiteral("Token ") + kOwnKey);
    EXPECT_FALSE(Settings().contains(QStringLiteral("SuggestionKey"), Qt::CaseInsensitive));
    // Neither the name, in whatever letter case, nor the value under another name may stay in the
    // file.
    EXPECT_FALSE(Settings().contains(kOwnKey));
    EXPECT_EQ(LoadSecret(QStringLiteral("SuggestionKey")), kOwnKey);
    EXPECT_EQ(MaskSecrets(QStringLiteral("key ") + kOwnKey), QStringLiteral("key ***"));

    // Kept: later look-ups send it from the store.
    EXPECT_EQ(KeySent(QStringLiteral("500100732259")), QStringLiteral("Token ") + kOwnKey);

    // An empty value in the settings is dropped and changes nothing.
    TIniFile(SettingsFileName()).WriteString(QStringLiteral("Hosts"), QStringLiteral("SuggestionKey"), QString());
    // The empty value must not replace the stored key, nor bring back the built-in one.
    EXPECT_EQ(KeySent(QStringLiteral("7710140679")), QStringLiteral("Token ") + kOwnKey);
    EXPECT_FALSE(Settings().contains(QStringLiteral("SuggestionKey"), Qt::CaseInsensitive));
}

TEST_F(SuggestionSettingsTest, OnlyAnInnsShapeIsLookedUpOrNamesASection)
{
    const QString before = Settings();
    // The first two begin with ten digits, so a check of the beginning alone would accept them.
    // The rest are 9, 11 and 13 characters long, or ten with a letter O among the digits.
    const char *notInns[] = {
        "1111111111\r\n[Hosts]\r\nTrueApi=evil.example", // from a reply
        "1111111111\n[Hosts]",
        "770123456",
        "77012345678",
        "77O1234567",
        "7701234567890",
    };
    for (const char *inn : notInns) {
        EXPECT_EQ(Markirovka->SearchNameFromINN(QString::fromUtf8(inn)), QString()) << inn;
        EXPECT_TRUE(Asked().isEmpty()) << inn;
    }
    // Compares the whole file, so a section added under a refused name would show.
    EXPECT_EQ(Settings(), before);
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    // Twelve digits pass, and spaces around them are tolerated.
    EXPECT_EQ(Markirovka->SearchNameFromINN(QStringLiteral(" 500100732259 ")), QStringLiteral("ООО \"Ромашка\""));
    // Nothing was cleared since SetUp, so this one look-up also confirms that none of the refused
    // values caused a request.
    EXPECT_EQ(Asked().size(), 1);
}

} // namespace
