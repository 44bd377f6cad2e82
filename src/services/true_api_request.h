#pragma once
#include "services/web_request.h"

// The header line that carries the national-system token (CurrentToken). A
// held token whose end (TokenExpiry) has come is renewed first, as the token
// watch would; when it can't be, the line carries no token rather than the
// expired one. Errors of the renewal reach the caller, whose request is then
// not sent.
QPair<QString, QString> BearerAuthorization();

// A True API request with the token as its bearer; query "" or "?a=b", already
// percent-encoded.
WebRequest TrueApiRequest(const QString &method, const QString &path, const QString &query = QString());
