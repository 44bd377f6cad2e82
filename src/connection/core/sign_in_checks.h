#pragma once
#include "core/form_check.h"

#include <QString>

#include <optional>

// The set-up of the exchange with the national system without its window: what the
// window gives it, the check of each step and who the token is for.
namespace signin {

// The chosen certificate's entries of the certificate lists, and what the steps of the
// set-up have got so far (a step not reached yet passes).
struct SignInParams {
    QString thumbprint;  // empty: no certificate chosen, the user pastes a signature
    QString certificate; // the list text, "<owner>   до <date>"
    QString inn;         // of the certificate's owner, may start with "00"
    QString person;
    int keyStatus = 200;              // the challenge request: its HTTP status, 0 without a reply
    bool tlsAvailable = true;         // whether TLS can be used at all
    std::optional<QString> signature; // the challenge's signature once made or pasted
    int signInStatus = 200;           // the sign-in request: its HTTP status, 0 without a reply
};

// The first problem of the steps reached: a failed challenge request, a signature that
// could not be made (a paste the user cancelled stops with no message) or a sign-in
// without a reply. Every problem stops the set-up.
FormCheck CheckSignIn(const SignInParams &params);

// Whom a token got with the certificate itself is for: its owner's INN and name.
struct SignInOwner {
    QString inn;
    QString name;
};
SignInOwner CertificateOwner(const SignInParams &params);

} // namespace signin
