/*
 * Moves credentials out of the settings file into the secret store, on reading or when the user
 * types one, registering each trimmed value for masking before it is stored.
 */
#include "services/kept_secret.h"

#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/secret_mask.h"

QString KeptSecret(TCustomIniFile &ini, const QString &section, const QString &key, const QString &secretName)
{
    if (ini.ValueExists(section, key)) {
        const QString typed = ini.ReadString(section, key, QString()).trimmed();
        RegisterSecret(typed);
        // A blank entry skips the store, so it can't replace the secret already kept, which the
        // load below still looks up.
        if (typed.isEmpty() || StoreSecret(secretName, typed))
            ini.DeleteKey(section, key);
    }
    const QString kept = LoadSecret(secretName).trimmed();
    RegisterSecret(kept);
    return kept;
}

QString KeepTypedSecret(TCustomIniFile &ini, const QString &section, const QString &key, const QString &secretName,
                        const QString &typed)
{
    const QString secret = typed.trimmed();
    RegisterSecret(secret);
    if (secret.isEmpty()) {
        DeleteSecret(secretName);
        ini.DeleteKey(section, key);
        return QString();
    }
    if (StoreSecret(secretName, secret)) {
        ini.DeleteKey(section, key);
        return QString();
    }
    // Reached only when the store refused; trimming lets " abc " in the file match a typed "abc".
    if (ini.ValueExists(section, key) && ini.ReadString(section, key, QString()).trimmed() == secret)
        return QString();
    // The file's own key would come back at the next reading in place of the one typed.
    ini.DeleteKey(section, key);
    // Asked for only here, so the earlier returns don't use up the once-a-run notice.
    return TakeMemoryOnlyNotice() ? SecretKeptForThisRunText() : QString();
}

QString SecretKeptForThisRunText()
{
    return QStringLiteral("Ключ сохранен только до закрытия программы: хранилище паролей системы недоступно");
}
