#include "services/kept_secret.h"

#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/secret_mask.h"

QString KeptSecret(TCustomIniFile &ini, const QString &section, const QString &key, const QString &secretName)
{
    if (ini.ValueExists(section, key)) {
        const QString typed = ini.ReadString(section, key, QString()).trimmed();
        RegisterSecret(typed);
        if (typed.isEmpty() || StoreSecret(secretName, typed))
            ini.DeleteKey(section, key);
    }
    const QString kept = LoadSecret(secretName).trimmed();
    RegisterSecret(kept);
    return kept;
}
