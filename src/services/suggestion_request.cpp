/*
 * Builds the XML request for a company or address lookup and tells whether the reply holds
 * anything. The key is looked up anew for each request, which also registers it for masking.
 */
#include "services/suggestion_request.h"

#include "services/service_hosts.h"

namespace {

QString XmlEscaped(const QString &text)
{
    QString out = text;
    // The ampersand must go first: done last, it would turn the "&lt;" just written into
    // "&amp;lt;". "A&B <C>" becomes "A&amp;B &lt;C&gt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

} // namespace

QString SuggestionKey()
{
    return ServiceApiKey(Service::Suggestion);
}

WebRequest SuggestionRequest(SuggestionKind kind, const QString &query)
{
    WebRequest r;
    r.service = Service::Suggestion;
    r.method = QStringLiteral("POST");
    r.path = kind == SuggestionKind::Party ? QStringLiteral("/suggestions/api/4_1/rs/findById/party")
                                           : QStringLiteral("/suggestions/api/4_1/rs/suggest/address");
    r.contentType = QStringLiteral("application/xml");
    r.keepAlive = 300;
    r.keepAliveOn = true;
    r.headers = {{QStringLiteral("HTTPOptions"), QStringLiteral("[hoKeepOrigProtocol]")},
                 {QStringLiteral("Accept"), QStringLiteral("application/xml")},
                 {QStringLiteral("Authorization"), QStringLiteral("Token ") + SuggestionKey()}};
    // The query is text inside an element: escaped, so it can't change the document.
    r.body = (QStringLiteral("<req><query>") + XmlEscaped(query) + QStringLiteral("</query></req>\r\n")).toUtf8();
    r.log = WebRequest::Log::Never;
    return r;
}

bool SuggestionFound(const WebReply &reply)
{
    // Trimmed first, so a line break around the empty answer does not make it count as a find. No
    // connection, status 0, is also false.
    return reply.status == 200 && reply.text.trimmed() != QLatin1String("<SuggestResponse/>");
}
