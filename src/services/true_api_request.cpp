#include "services/true_api_request.h"

#include "core/shared_state.h"

QPair<QString, QString> BearerAuthorization()
{
    return {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + CurrentToken};
}

WebRequest TrueApiRequest(const QString &method, const QString &path, const QString &query)
{
    WebRequest r;
    r.service = Service::TrueApi;
    r.method = method;
    r.path = path;
    r.query = query;
    r.headers = {BearerAuthorization()};
    return r;
}
