#pragma once
#include <QString>

class QDateTime;

// The national-system token kept between runs: the token itself in the secret
// store (never in the settings file), its end as [CRPT] TokenDate.

// Now + 10 hours as "dd.mm.yyyy hh:nn:00", the end of a token obtained now.
QString TokenEndText();
// Keeps the token in the secret store and writes [CRPT] TokenDate.
void StoreToken(const QString &token, const QString &tokenDate);
// The stored token, or empty. A token an older program left in the clear as
// [CRPT] TokenCRPT moves into the secret store and leaves the settings file.
QString LoadStoredToken();
// Drops the stored token: the secret and any [CRPT] TokenCRPT key.
void ForgetStoredToken();

// Renews CurrentToken and TokenExpiry with the certificate of [CRPT] ThumbPrint
// (the argument is not used), without any dialog of the set-up. Callable before
// the national-system window exists: messages go through the dialogs, its lbErr
// is used only when it exists. True when a new token was obtained. A renewal
// asked for while one runs does nothing and returns false. Errors of the
// request layer (an exchange log that can't be written) reach the caller.
bool GetTokenCRPT(const QString &thumbprint);
// True while a renewal runs.
bool TokenRenewalRunning();
