#include "connection/token_service.h"

void GetTokenCRPT(const QString &thumbprint)
{
    // The sign-in road (challenge, signature, simpleSignIn) lands with the
    // certificate store and signing; until then no token is fetched.
    Q_UNUSED(thumbprint);
}
