#pragma once
#include <QString>

class TCustomIniFile;

// Keys and tokens are kept in the system's credential store, never in the settings file in the
// clear; where no store answers they live until the program ends.

// A secret the credential store keeps under `secretName`. One found in the settings file
// under [section] key (put there by hand, or by an older program) moves into the store
// first and leaves the file once the store keeps it; a blank one just leaves. While no
// store keeps it, it stays in the file so that it is not lost. The result is trimmed and
// registered with the masks, so no log shows it.
QString KeptSecret(TCustomIniFile &ini, const QString &section, const QString &key, const QString &secretName);

// A secret the user typed, kept under `secretName`: trimmed, registered with the masks, in the
// credential store, or while none answers in this run's memory only; an empty one is removed.
// [section] key leaves the settings file, unless no store answers and the file holds that very
// secret (put there by hand: it stays where the user keeps it). The notice the user is to get
// when the secret lives only until the program ends, once a run; empty otherwise.
QString KeepTypedSecret(TCustomIniFile &ini, const QString &section, const QString &key, const QString &secretName,
                        const QString &typed);

// "Ключ сохранен только до закрытия программы: хранилище паролей системы недоступно"
QString SecretKeptForThisRunText();
