#pragma once
#include <QString>

// Secrets never reach a log in the clear. MaskSecrets replaces by "***" every
// registered secret wherever it stands, and by rule the values of
// - the header lines "Authorization:" (its scheme word kept), "Cookie:",
//   "Set-Cookie:", "apikey:" and every header named "...token:" ("clientToken:",
//   "X-Auth-Token:");
// - the query parameters "apikey", "api_key", "password" and every one named
//   "...token" ("token", "access_token");
// - the JSON members "apikey", "api_key", "password" and every one named
//   "...token" ("token", "clientToken", "accessToken", "refresh_token"), also
//   inside a JSON string that itself holds JSON (\"token\":\"...\").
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
