#pragma once
#include <QString>

// Secrets kept between runs (tokens, keys): the system credential store, or
// memory only for this run when none answers. Never the settings file.
// True when the secret is kept beyond this run (or tests keep secrets in
// memory); false when only this run's memory holds it.
bool StoreSecret(const QString &name, const QString &value);
QString LoadSecret(const QString &name);
void DeleteSecret(const QString &name);
// Tests keep secrets in memory only.
void UseMemoryOnlySecrets(bool memoryOnly);
