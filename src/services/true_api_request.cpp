#include "services/true_api_request.h"

#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "services/token_service.h"

namespace {

// The watch's reading of TokenExpiry: an unreadable end counts as come. A
// token held without any end (none the program obtains) is left as it is.
bool TokenEnded()
{
    if (TokenExpiry.isEmpty())
        return false;
    const std::optional<QDateTime> end = ReadDateTime(TokenExpiry);
    return !end || !(Now() < *end);
}

} // namespace

QPair<QString, QString> BearerAuthorization()
{
    // The watch holds back while a modal window is open, and a request may come
    // between two of its ticks: the request renews for itself.
    if (!CurrentToken.isEmpty() && TokenEnded()) {
        // Without a stored certificate the watch renews nothing either. A
        // failure shows with the request's own reply.
        TIniFile ini(SettingsFileName());
        const QString thumbprint = ReadSetting(ini, keys::ThumbPrint);
        if (!thumbprint.isEmpty())
            RenewToken(thumbprint, ReadSetting(ini, keys::MchdInn));
        if (TokenEnded())
            return {QStringLiteral("Authorization"), QStringLiteral("Bearer ")};
    }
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
