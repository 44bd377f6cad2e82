/*
 * Recognises a request whose bearer token is missing and defines the error for that case.
 */
#include "services/token_guard.h"

#include "services/service_texts.h"

SignInNeeded::SignInNeeded() : EUserError(kSetUpExchange) { }

bool LacksToken(const WebRequest &r)
{
    for (const auto &[name, value] : r.headers) {
        if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) != 0)
            continue;
        // Trimming turns "Bearer " into "Bearer"; another scheme, or a token after the word, does
        // not match.
        const QString credentials = value.trimmed();
        if (credentials.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
