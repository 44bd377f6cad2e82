#pragma once
#include "services/web_request.h"

#include <initializer_list>
#include <utility>

// Requests to the order station (СУЗ), built one way for every call: the
// station's host, the JSON content type, logged while the exchange-log switch
// is on, keep-alive time-out 300 s unless the caller sets the call's own.

// A request that carries no client token (the profile call adds the bearer
// token of the national system).
WebRequest SuzRequest(const QString &method, const QString &path, const QString &query = QString());

// A request of the participant's connection: the header line "clientToken"
// with the token (registered as a secret, so no log shows it) and, when the
// body was signed, "X-Signature" with the signature after it.
WebRequest SuzClientRequest(const QString &method, const QString &path, const QString &query,
                            const QString &clientToken, const QString &signature = QString());

// "?key=value&key=value" in the order given, every value one percent-encoded
// piece (an omsId, a GTIN or an id never changes the query).
QString SuzQuery(std::initializer_list<std::pair<const char *, QString>> pairs);
