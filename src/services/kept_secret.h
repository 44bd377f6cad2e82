#pragma once
#include <QString>

class TCustomIniFile;

// A secret the credential store keeps under `secretName`. One found in the settings file
// under [section] key (put there by hand, or by an older program) moves into the store
// first and leaves the file once the store keeps it; a blank one just leaves. While no
// store keeps it, it stays in the file so that it is not lost. The result is trimmed and
// registered with the masks, so no log shows it.
QString KeptSecret(TCustomIniFile &ini, const QString &section, const QString &key, const QString &secretName);
