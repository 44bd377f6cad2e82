#pragma once
#include <QString>

// Secrets kept between runs (tokens, keys): the system credential store, or
// memory only for this run when none answers. Never the settings file.
// True when the secret is kept beyond this run (or tests keep secrets in
// memory); false when only this run's memory holds it.
bool StoreSecret(const QString &name, const QString &value);
QString LoadSecret(const QString &name);
void DeleteSecret(const QString &name);
// True once a run, at the first call after a secret was kept in this run's memory only:
// the user is told of it once.
bool TakeMemoryOnlyNotice();
// Tests keep secrets in memory only.
void UseMemoryOnlySecrets(bool memoryOnly);
// Tests: no credential store answers, so a secret stored lives in this run's memory only.
void UseNoSecretStore();
