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

// How a renewal of the national-system token ended, for the window that
// asked for it: it shows `text` as the outcome says.
struct TokenRenewal {
    enum class Outcome {
        Renewed,         // CurrentToken and TokenExpiry hold the new token
        AlreadyRunning,  // asked for while a renewal runs: nothing done
        NoConnection,    // the challenge got no connection: the token stays (a message)
        Refused,         // the challenge or the sign-in was refused: the token is dropped
        NotRegistered,   // refused, the organisation is not registered (the window's label)
        NoCertificate,   // no certificate of the thumbprint: the token is dropped (a message)
        SignatureFailed, // the signing failed: the token is dropped (the window's label)
    };
    Outcome outcome = Outcome::Refused;
    QString text;
    bool renewed() const { return outcome == Outcome::Renewed; }
};

// Renews CurrentToken and TokenExpiry: the challenge, its data signed by the
// certificate of thumbprint, the sign-in with mchdInn (the power-of-attorney
// INN, or empty), the token kept. A failed renewal drops the token from memory
// and the settings; TokenExpiry keeps its value. Errors of the request layer
// (an exchange log that can't be written) reach the caller.
TokenRenewal RenewToken(const QString &thumbprint, const QString &mchdInn);
// True while a renewal runs.
bool TokenRenewalRunning();
