#pragma once
#include <QString>

// Fetches a new national-system token with the certificate of the thumbprint
// and keeps it in CurrentToken and TokenExpiry. Callable before the
// national-system window exists (the main window's first activation).
void GetTokenCRPT(const QString &thumbprint);
