// The keys of [Hosts] kept by the one rule of every key: a key put into the settings file by
// hand moves into the credential store at its next use and leaves the file; where no store
// answers it stays in the file, so that it is not lost, and is still sent.
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/kept_secret.h"
#include "services/service_hosts.h"
#include "support/program_test.h"

namespace {

struct HostKeyCase {
    const char *name;
    Service service;
    const char *key;
};

const HostKeyCase kHostKeys[] = {
    {"suggestion service", Service::Suggestion, "SuggestionKey"},
    {"medical-device register", Service::Registry, "RegistryKey"},
};

const QString kHandKey = QStringLiteral("0b1c2d3e-aaaa-bbbb-cccc-1234567890ab");

class KeptSecretTest : public ProgramTest
{
protected:
    static void PutByHand(const char *key)
    {
        TIniFile(SettingsFileName())
            .WriteString(QStringLiteral("Hosts"), QString::fromLatin1(key), QStringLiteral(" ") + kHandKey);
    }
};

TEST_F(KeptSecretTest, AHostKeyPutByHandMovesToTheStore)
{
    for (const HostKeyCase &c : kHostKeys) {
        SCOPED_TRACE(c.name);
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=127.0.0.1\n"));
        const QString builtIn = ServiceApiKey(c.service);
        EXPECT_FALSE(builtIn.isEmpty());
        PutByHand(c.key);
        EXPECT_EQ(ServiceApiKey(c.service), kHandKey);
        EXPECT_FALSE(Settings().contains(QString::fromLatin1(c.key)));
        EXPECT_FALSE(Settings().contains(kHandKey));
        EXPECT_EQ(LoadSecret(QString::fromLatin1(c.key)), kHandKey);
        EXPECT_EQ(ServiceApiKey(c.service), kHandKey);
    }
}

TEST_F(KeptSecretTest, WithoutAStoreAHostKeyStaysInTheFileAndIsSent)
{
    for (const HostKeyCase &c : kHostKeys) {
        SCOPED_TRACE(c.name);
        UseNoSecretStore();
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=127.0.0.1\n"));
        PutByHand(c.key);
        EXPECT_EQ(ServiceApiKey(c.service), kHandKey);
        EXPECT_TRUE(Settings().contains(kHandKey));
        UseNoSecretStore(); // the next run
        EXPECT_EQ(ServiceApiKey(c.service), kHandKey);
    }
}

// A key the user types: into the store, out of the file; without a store for this run only,
// told once, and never written to the file.
TEST_F(KeptSecretTest, ATypedKeyIsKeptOrTheUserIsToldOnce)
{
    const QString section = QStringLiteral("7707083893");
    const QString key = QStringLiteral("apikeyGS");
    const QString name = QStringLiteral("CatalogueApiKey_7707083893");
    const struct {
        const char *name;
        bool store;
        const char *file; // the file's [7707083893] before
        const char *typed;
        const char *notice;
        const char *fileAfter; // the file's key after, "" none
        const char *kept;      // what this run keeps
    } cases[] = {
        {"store keeps it", true, "", " k-1 ", "", "", "k-1"},
        {"store keeps it, the file's leaves", true, "apikeyGS=k-0\n", "k-1", "", "", "k-1"},
        {"empty removes", true, "apikeyGS=k-0\n", "  ", "", "", ""},
        {"no store: told", false, "", "k-1",
         "Ключ сохранен только до закрытия программы: хранилище паролей системы недоступно", "", "k-1"},
        {"no store, the file's own saved again", false, "apikeyGS= k-0\n", "k-0", "", "k-0", "k-0"},
        {"no store, another typed: the file's leaves", false, "apikeyGS=k-0\n", "k-1",
         "Ключ сохранен только до закрытия программы: хранилище паролей системы недоступно", "", "k-1"},
        {"no store, empty", false, "apikeyGS=k-0\n", "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store)
            UseMemoryOnlySecrets(true);
        else
            UseNoSecretStore();
        WriteSettings(QStringLiteral("[7707083893]\n") + QString::fromUtf8(c.file) + QStringLiteral("CountNK=3\n"));
        TIniFile ini(SettingsFileName());
        EXPECT_EQ(KeepTypedSecret(ini, section, key, name, QString::fromUtf8(c.typed)), QString::fromUtf8(c.notice));
        EXPECT_EQ(ini.ReadString(section, key, QString()), QString::fromUtf8(c.fileAfter));
        EXPECT_EQ(ini.ReadString(section, QStringLiteral("CountNK"), QString()), QStringLiteral("3"));
        EXPECT_EQ(LoadSecret(name), QString::fromUtf8(c.kept));
        // Told once a run.
        if (*c.notice) {
            EXPECT_EQ(KeepTypedSecret(ini, section, key, name, QStringLiteral("k-2")), QString());
        }
    }
}

} // namespace
