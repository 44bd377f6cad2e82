#pragma once
#include <QString>

// Secrets never reach a log in the clear. MaskSecrets replaces by "***" every
// registered secret wherever it stands, also written with escapes (%XX of its
// UTF-8 bytes, \uXXXX and the other JSON escapes); the value of every
// credential named in the text: a header line, query parameter, JSON member
// (in double or single quotes) or XML element whose name ends in "token",
// "authorization", "cookie", "apikey", "api_key", "password", "secret" or
// "pin", case aside ("Authorization:", "Set-Cookie:", "clientToken:",
// "X-Auth-Token:", "?token=", "&access_token=", "accessToken",
// "refresh_token", "client_secret", "userPin", <token>); and a token after
// the word "Bearer" in any text. An "Authorization:" line keeps its scheme
// word; JSON is also read inside a JSON string (\"token\":\"...\"); a JSON
// member's array is masked whole, also under a plural name ("tokens": [...]).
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
