/*
 * Builds requests to the order station and their query strings; sending them is left to the
 * caller. SuzClientRequest starts from SuzRequest and adds the headers.
 */
#include "services/suz_request.h"

#include "services/json_reply.h"
#include "services/secret_mask.h"

WebRequest SuzRequest(const QString &method, const QString &path, const QString &query)
{
    WebRequest r;
    r.service = Service::Suz;
    r.method = method;
    r.path = path;
    r.query = query;
    r.log = WebRequest::Log::WhileSwitchOn;
    return r;
}

WebRequest SuzClientRequest(const QString &method, const QString &path, const QString &query,
                            const QString &clientToken, const QString &signature)
{
    WebRequest r = SuzRequest(method, path, query);
    RegisterSecret(clientToken);
    r.headers = {{QStringLiteral("clientToken"), clientToken}};
    if (!signature.isEmpty())
        r.headers.append({QStringLiteral("X-Signature"), signature});
    return r;
}

QString SuzQuery(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    QString query;
    // The first pair gets "?", later ones "&"; an empty list gives an empty string. Keys go out
    // unescaped, so they must be plain names: {"omsId", "a&b"}, {"gtin", "1"} gives
    // "?omsId=a%26b&gtin=1".
    for (const auto &[key, value] : pairs)
        query += (query.isEmpty() ? QLatin1Char('?') : QLatin1Char('&')) + QString::fromLatin1(key) + QLatin1Char('=')
                 + PercentEncoded(value);
    return query;
}
