#pragma once
#include <QString>

// Secrets never reach a log in the clear. MaskSecrets replaces by "***" every
// registered secret wherever it stands, and the value of every credential
// named in the text: a header line, query parameter or JSON member whose name
// ends in "token", "authorization", "cookie", "apikey", "api_key" or
// "password", case aside ("Authorization:", "Set-Cookie:", "clientToken:",
// "X-Auth-Token:", "?token=", "&access_token=", "accessToken",
// "refresh_token"). An "Authorization:" line keeps its scheme word; JSON is
// also read inside a JSON string (\"token\":\"...\").
//
// Secrets are searched as plain text, never built into a pattern, so any
// characters and any number of them are safe. What is kept:
// - one secret per named slot: a new value of the slot (a renewed token)
//   replaces the old one, which is then no longer masked;
// - the 32 secrets registered last without a slot; registering one again
//   makes it recent, so secrets in use stay while old ones drop out.
void RegisterSecret(const QString &secret);
// The current value of a slot ("TrueApiToken"). An empty value is ignored:
// the slot keeps masking what it held.
void RegisterSecret(const QString &secret, const char *slot);
void ForgetSecret(const QString &secret);
QString MaskSecrets(const QString &text);
