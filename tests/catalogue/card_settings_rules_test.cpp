// The card forms' settings without a window: reading and writing by the descriptor's
// keys, the producer's API key in the credential store, the check before a save.
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/secret_mask.h"
#include "support/program_test.h"

namespace {

using nk::SettingPlace;

// The INN that Read uses unless a test passes another. The settings texts and the expected secret
// name repeat it as a literal, so a change here has to be made there too.
const QString kSettingsInn = QStringLiteral("7707083893");

// Looks a key up by its name in the LP descriptor. A name the descriptor lacks fails the test with
// that name in the message and yields an empty key, so nothing dereferences a null pointer.
const nk::CardSettingKey &LpKey(const char *name)
{
    const nk::CardSettingKey *key = nk::FindSettingKey(LpDescriptor(), name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a reference.
    EXPECT_NE(key, nullptr) << name;
    // Static because it is returned by reference and has to outlive the call.
    static const nk::CardSettingKey none;
    return key ? *key : none;
}

class CardSettingsRulesTest : public ProgramTest
{
protected:
    // The optional separates a setting that was not read (nullopt) from one read as empty text.
    // Reading can also change things: an API key found in the file is moved to the credential
    // store by this call.
    std::optional<QString> Read(const char *key, const QString &inn = kSettingsInn)
    {
        TIniFile ini(SettingsFileName());
        return nk::ReadCardSetting(ini, LpKey(key), {inn, QStringLiteral("lp")});
    }
    // Takes the key itself rather than its name, so that a test can pass one it made or altered.
    void Write(const nk::CardSettingKey &key, const SettingPlace &place, const QString &value)
    {
        TIniFile ini(SettingsFileName());
        nk::WriteCardSetting(ini, key, place, value);
    }
};

// Stored texts as a control shows them; a value that does not read gives the default.
TEST_F(CardSettingsRulesTest, ReadsEachTypeWithItsDefault)
{
    // A date must be a real day in day.month.year order, so 31.02.2020 and 2021-03-15 both give
    // 01.01.2020, while blanks around a good date are dropped. A flag reads as a number: 2 becomes
    // 1 although the default of MaterialNK is 0, and "yes" is no number and falls back to the
    // default of BrandNK.
    const struct {
        const char *key;
        const char *stored; // nullptr: no such line
        const char *shown;
    } cases[] = {
        {"dateStartGS", nullptr, "01.01.2020"},
        {"dateStartGS", "", "01.01.2020"},
        {"dateStartGS", "31.02.2020", "01.01.2020"},
        {"dateStartGS", "2021-03-15", "01.01.2020"},
        {"dateStartGS", " 15.03.2021 ", "15.03.2021"},
        {"dateStopGS", "", "15.03.2026"},
        {"dateStopGS", "xx", "15.03.2026"},
        {"dateStopGS", "20.04.2022", "20.04.2022"},
        {"CountNK", nullptr, "25"},
        {"CountNK", "abc", "25"},
        {"CountNK", "7", "7"},
        {"CountNK", "40", "40"}, // the up-down keeps it at its maximum
        {"MaterialNK", nullptr, "0"},
        {"MaterialNK", "2", "1"},
        {"BrandNK", nullptr, "1"},
        {"BrandNK", "0", "0"},
        {"BrandNK", "yes", "1"},
        {"apikeyGS", nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.stored ? c.stored : "(none)"));
        // A nullptr case writes no file, so whatever the case before it wrote has to be gone
        // first.
        ClearProgramHome();
        if (c.stored)
            WriteSettings(QStringLiteral("[7707083893]\n") + QString::fromLatin1(c.key) + QLatin1Char('=')
                          + QString::fromLatin1(c.stored) + QLatin1Char('\n'));
        // The expected value is an optional that holds text, so nullopt fails even where the text
        // is empty.
        EXPECT_EQ(Read(c.key), std::optional<QString>(QString::fromLatin1(c.shown)));
    }
}

// The participant's keys lie in the INN's section, whether the INN was typed with blanks
// or not; without an INN the dates and the key fall back and the rest is not read.
TEST_F(CardSettingsRulesTest, SectionsOfTheParticipant)
{
    // Only the first section has techgtin, so the 0 read for the second INN shows that nothing is
    // taken over from another participant.
    WriteSettings(QStringLiteral("[7707083893]\nCountNK=4\ntechgtin=1\n[7728168971]\nCountNK=6\n"));
    EXPECT_EQ(Read("CountNK", QStringLiteral(" 7707083893")), QStringLiteral("4"));
    EXPECT_EQ(Read("techgtin", QStringLiteral(" 7707083893 ")), QStringLiteral("1"));
    EXPECT_EQ(Read("CountNK", QStringLiteral("7728168971")), QStringLiteral("6"));
    EXPECT_EQ(Read("techgtin", QStringLiteral("7728168971")), QStringLiteral("0"));
    // A null string and one of blanks both count as no INN. For the count and the flags the answer
    // is nullopt and not the default, which lets a form leave its controls as they are.
    for (const QString &none : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(Read("CountNK", none), std::nullopt);
        EXPECT_EQ(Read("BrandNK", none), std::nullopt);
        EXPECT_EQ(Read("dateStartGS", none), QStringLiteral("01.01.2020"));
        EXPECT_EQ(Read("dateStopGS", none), QStringLiteral("15.03.2026"));
        EXPECT_EQ(Read("apikeyGS", none), QString());
    }
}

TEST_F(CardSettingsRulesTest, WritesAsTheTypeIsStored)
{
    const SettingPlace place{QStringLiteral(" 7707083893"), QStringLiteral("lp")};
    Write(LpKey("dateStartGS"), place, QStringLiteral("03.02.2024"));
    Write(LpKey("CountNK"), place, QStringLiteral("12"));
    Write(LpKey("MaterialNK"), place, QStringLiteral("1"));
    Write(LpKey("BrandNK"), place, QStringLiteral("0"));
    // A product group's key goes to the section named by the group in the place, here [lp] and
    // later [bio], and so needs no INN.
    const nk::CardSettingKey groupFlag{.key = "PackNK",
                                       .section = nk::SettingSection::ProductGroup,
                                       .control = "cbPack",
                                       .type = nk::SettingType::Flag};
    // A copy, so that clearing the stored flag leaves the descriptor's own key alone.
    nk::CardSettingKey unstored = LpKey("dateStopGS");
    unstored.stored = false;
    Write(groupFlag, place, QStringLiteral("1"));
    Write(unstored, place, QStringLiteral("01.01.2030"));
    // A participant's key while no INN is typed is not written; the group's is.
    Write(LpKey("CountNK"), {QStringLiteral("  "), QStringLiteral("bio")}, QStringLiteral("9"));
    Write(groupFlag, {QString(), QStringLiteral("bio")}, QStringLiteral("0"));
    // The whole file is compared, so the lines must stand in the order of the writes above. It
    // also proves absences: no dateStopGS from the unstored key and no CountNK=9 from the write
    // without an INN.
    EXPECT_EQ(Settings().toStdString(), "[7707083893]\r\ndateStartGS=03.02.2024\r\nCountNK=12\r\nMaterialNK=1\r\n"
                                        "BrandNK=0\r\n\r\n[lp]\r\nPackNK=1\r\n\r\n[bio]\r\nPackNK=0\r\n");
}

// The key lives in the credential store under the trimmed INN, trimmed; one in the
// file moves there and leaves the file; a blank one just leaves.
TEST_F(CardSettingsRulesTest, TheApiKeyLivesInTheCredentialStore)
{
    EXPECT_EQ(nk::ProducerApiKeyName(QStringLiteral(" 7707083893 ")), QStringLiteral("CatalogueApiKey_7707083893"));
    const QString name = nk::ProducerApiKeyName(kSettingsInn);

    WriteSettings(QStringLiteral("[7707083893]\napikeyGS= in-file \nCountNK=3\n"));
    // This read performs the move, so the checks of the store, the file and the masking have to
    // follow it.
    EXPECT_EQ(Read("apikeyGS"), QStringLiteral("in-file"));
    EXPECT_EQ(LoadSecret(name), QStringLiteral("in-file"));
    EXPECT_EQ(Settings(), QStringLiteral("[7707083893]\r\nCountNK=3\r\n"));
    EXPECT_EQ(MaskSecrets(QStringLiteral("x in-file y")), QStringLiteral("x *** y"));

    // Builds on the step before: the store still holds in-file, and the blank line must not
    // overwrite it.
    WriteSettings(QStringLiteral("[7707083893]\napikeyGS=   \n"));
    EXPECT_EQ(Read("apikeyGS"), QStringLiteral("in-file")); // the store's stays
    EXPECT_FALSE(Settings().contains(QStringLiteral("apikeyGS")));

    const SettingPlace place{kSettingsInn, QStringLiteral("lp")};
    // An old key in the file must go when another is typed, or a later read could bring it back.
    WriteSettings(QStringLiteral("[7707083893]\napikeyGS=old\n"));
    Write(LpKey("apikeyGS"), place, QStringLiteral("  typed-key\t"));
    EXPECT_EQ(LoadSecret(name), QStringLiteral("typed-key"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("apikeyGS")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("typed-key")));
    EXPECT_EQ(MaskSecrets(QStringLiteral("typed-key")), QStringLiteral("***"));

    // Writing a blank key is how a stored one is deleted.
    Write(LpKey("apikeyGS"), place, QStringLiteral("   "));
    EXPECT_EQ(LoadSecret(name), QString());
    EXPECT_EQ(Read("apikeyGS"), QString());
}

TEST_F(CardSettingsRulesTest, DefaultAndStandardValues)
{
    EXPECT_EQ(nk::SettingDefault(LpKey("dateStopGS")), QStringLiteral("15.03.2026"));
    EXPECT_EQ(nk::SettingStandard(LpKey("dateStartGS")), QStringLiteral("01.01.2020"));
    EXPECT_EQ(nk::SettingStandard(LpKey("CountNK")), QStringLiteral("25"));
    // Default and standard agree for these flags, but they are separate values and another
    // descriptor may set them apart.
    const struct {
        const char *key;
        const char *ticked;
    } flags[] = {{"BrandNK", "1"},   {"ColorNK", "1"},   {"SizeNK", "1"}, {"MaterialNK", "0"},
                 {"ArtikulNK", "1"}, {"CountryNK", "0"}, {"PolNK", "1"},  {"RostNK", "0"}};
    for (const auto &f : flags) {
        EXPECT_EQ(nk::SettingDefault(LpKey(f.key)), QString::fromLatin1(f.ticked)) << f.key;
        EXPECT_EQ(nk::SettingStandard(LpKey(f.key)), QString::fromLatin1(f.ticked)) << f.key;
    }
}

TEST_F(CardSettingsRulesTest, SaveChecksTheInnWhereTheFormAsks)
{
    const nk::CardDescriptor &lp = LpDescriptor();
    nk::CardDescriptor unchecked = lp;
    unchecked.checkInnOnSave = false;
    // 7701234567 has the right length but a wrong check digit: its weighted sum is 176, which
    // leaves 0 on division by 11, while the last digit is 7. For 7707083893 the sum is 267, the
    // remainder 3, and the last digit 3. 770708389 is one digit short. The leading blank is
    // refused here, although reading and writing settings trim it. The last case is the
    // twelve-digit form.
    const struct {
        const char *inn;
        const char *message; // "" no problem
    } cases[] = {
        {"", "Вы не указали ИНН участника оборота!"},
        {"7701234567", "Введен некорректный ИНН участника оборота"},
        {"770708389", "Введен некорректный ИНН участника оборота"},
        {" 7707083893", "Введен некорректный ИНН участника оборота"},
        {"7707083893", ""},
        {"500100732259", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inn);
        const FormCheck check = nk::CheckSettingsSave(lp, QString::fromLatin1(c.inn));
        if (!*c.message) {
            EXPECT_FALSE(check.has_value());
        } else {
            // ASSERT, because the lines below dereference the optional.
            ASSERT_TRUE(check.has_value());
            EXPECT_EQ(check->message, QString::fromUtf8(c.message));
            EXPECT_EQ(check->control, QStringLiteral("INN_CZ"));
            EXPECT_EQ(check->kind, FormProblem::Kind::Stop);
        }
        // With the descriptor's flag off, each INN of the table passes, the empty one included.
        EXPECT_FALSE(nk::CheckSettingsSave(unchecked, QString::fromLatin1(c.inn)).has_value());
    }
}

} // namespace
