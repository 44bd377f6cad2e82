#pragma once
#include "services/web_request.h"

#include <QString>

// The request's entry in the exchange log as SendRequest writes it, for a caller that
// logs the request itself and decides about the reply.
QString RequestLogEntry(const WebRequest &r);
