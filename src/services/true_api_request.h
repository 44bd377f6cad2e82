#pragma once
#include "services/web_request.h"

// The header line that carries the national-system token (CurrentToken).
QPair<QString, QString> BearerAuthorization();

// A True API request with the token as its bearer; query "" or "?a=b", already
// percent-encoded.
WebRequest TrueApiRequest(const QString &method, const QString &path, const QString &query = QString());
