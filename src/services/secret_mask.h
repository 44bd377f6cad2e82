#pragma once
#include <QString>

// Secrets never reach a log in the clear. Callers register the tokens and keys
// they hold; MaskSecrets replaces each registered secret by "***", and by rule
// the values of "Authorization:" (its scheme word kept), "clientToken:" and "apikey:"
// header lines, "apikey" query parameters and the JSON members "token",
// "clientToken", "access_token", "apikey" and "password".
void RegisterSecret(const QString &secret);
void ForgetSecret(const QString &secret);
QString MaskSecrets(const QString &text);
