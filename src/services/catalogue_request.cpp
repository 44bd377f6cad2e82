/*
 * Turns a catalogue call and its values into a complete WebRequest without sending it. A table row
 * per call supplies the method, path, query members, authorisation, keep-alive and logging.
 * CatalogueRequest copies the row, lets the caller's policies override parts of it, and then
 * builds the query, the headers and the log line from the result. The order matters: whether a key
 * is used decides both the end of the query and whether a bearer token is added.
 */
#include "services/catalogue_request.h"

#include "services/json_reply.h"
#include "services/secret_mask.h"
#include "services/true_api_request.h"

#include <stdexcept>

namespace {

using M = NkQueryMember;

// Keep-alive 120 where the program waits on the window for a card or a feed, 300 elsewhere.
const NkEndpoint kEndpoints[] = {
    {.call = NkCall::NewGtins,
     .method = "POST",
     .path = "/v3/generate-gtins",
     .query = {M{.name = "quantity"}},
     .auth = NkAuth::KeyOrBearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::AvailableGtins,
     .method = "POST",
     .path = "/v3/generate-gtins",
     .query = {M{.name = "exist", .fixed = "1"}},
     .auth = NkAuth::KeyOrBearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::ProductList,
     .method = "GET",
     .path = "/v4/product-list",
     .query = {M{.name = "limit", .fixed = "1000"}, M{.name = "offset"}, M{.name = "from_date"}, M{.name = "to_date"},
               M{.name = "good_status", .optional = true}},
     .auth = NkAuth::KeyOrBearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::SendCardFeed,
     .method = "POST",
     .path = "/v3/feed",
     .auth = NkAuth::KeyOrBearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::SendFeed,
     .method = "POST",
     .path = "/v3/feed",
     .auth = NkAuth::Bearer,
     .keepAlive = 120,
     .logged = true},
    // Drafts sent to moderation stay out of the exchange log.
    {.call = NkCall::ModerateDraft,
     .method = "GET",
     .path = "/v3/feed-moderation",
     .query = {M{.name = "good_id"}},
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = false},
    {.call = NkCall::ModerateDrafts,
     .method = "GET",
     .path = "/v3/feed-moderation",
     .query = {M{.name = "good_id"}},
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = false},
    {.call = NkCall::FeedStatus,
     .method = "GET",
     .path = "/v3/feed-status",
     .query = {M{.name = "feed_id"}, M{.name = "verbose", .fixed = "true"}},
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::FeedStatusKeyed,
     .method = "GET",
     .path = "/v3/feed-status",
     .query = {M{.name = "feed_id"}, M{.name = "verbose", .fixed = "true"}},
     .auth = NkAuth::BearerPlusKey,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::OwnCard,
     .method = "GET",
     .path = "/v3/feed-product",
     .query = {M{.name = "gtin"}},
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::PublicCard,
     .method = "GET",
     .path = "/v3/product",
     .query = {M{.name = "gtin"}},
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = true},
    {.call = NkCall::OwnCards,
     .method = "GET",
     .path = "/v3/feed-product",
     .query = {M{.name = "gtins", .list = true}},
     .auth = NkAuth::Bearer,
     .keepAlive = 120,
     .logged = true},
    {.call = NkCall::PublicCards,
     .method = "GET",
     .path = "/v3/product",
     .query = {M{.name = "gtins", .list = true}},
     .auth = NkAuth::Bearer,
     .keepAlive = 120,
     .logged = true},
    {.call = NkCall::ProductDocuments,
     .method = "POST",
     .path = "/v3/feed-product-document",
     .auth = NkAuth::KeyOrBearer,
     .keepAlive = 300,
     .logged = true,
     .documentWithoutColon = true},
    // So do the documents of the one card being published.
    {.call = NkCall::CardDocuments,
     .method = "POST",
     .path = "/v3/feed-product-document",
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = false,
     .documentWithoutColon = true},
    {.call = NkCall::PublishSigned,
     .method = "POST",
     .path = "/v3/feed-product-sign-pkcs",
     .auth = NkAuth::Bearer,
     .keepAlive = 300,
     .logged = true,
     .documentWithoutColon = true,
     .headers = {{"Content-encoding", "base64"}}},
};

} // namespace

// Returns a reference into the constant table. A call without a row is a programming error and
// throws, so a new NkCall value needs its row here before it is used.
const NkEndpoint &Endpoint(NkCall call)
{
    for (const NkEndpoint &e : kEndpoints)
        if (e.call == call)
            return e;
    throw std::logic_error("catalogue call without a row");
}

// Makes one policy for each row with just this flag set. Passed to CatalogueRequest, it turns
// typeWithoutBody off whatever the call.
NkCallPolicies TypeOnlyWithBody()
{
    NkCallPolicies policies;
    for (const NkEndpoint &e : kEndpoints) {
        NkCallPolicy p;
        p.call = e.call;
        p.typeOnlyWithBody = true;
        policies.append(p);
    }
    return policies;
}

// A key made of blanks becomes empty and therefore counts as no key, which sends KeyOrBearer calls
// to the bearer token.
QString NkKey(const QString &apiKey)
{
    return apiKey.trimmed();
}

// The values fill the query members that have no fixed text, in the order of the row. A keepAlive
// of 0 or less means the row's own.
WebRequest CatalogueRequest(NkCall call, const QStringList &values, const QString &apiKey, const QByteArray &body,
                            int keepAlive, const NkCallPolicies &policies)
{
    NkEndpoint e = Endpoint(call);
    bool typeOnlyWithBody = false;
    // Policies are applied in list order, so for two that set the same thing on one call the later
    // wins.
    for (const NkCallPolicy &p : policies) {
        if (p.call != call)
            continue;
        if (p.auth)
            e.auth = *p.auth;
        // A policy beats the argument, and the argument beats the row. For FeedStatus, an argument
        // of 60 gives 60 and 0 gives the row's 300, but a policy of 30 gives 30 in both cases.
        if (p.keepAlive > 0)
            keepAlive = p.keepAlive;
        // Row keeps the table's choice and None switches logging off. Another value switches it
        // on, even for calls such as ModerateDraft whose row says false.
        if (p.log != NkCallPolicy::Log::Row)
            e.logged = p.log != NkCallPolicy::Log::None;
        if (p.documentColon)
            e.documentWithoutColon = false;
        if (p.typeOnlyWithBody)
            typeOnlyWithBody = true;
    }
    WebRequest r;
    r.service = Service::Catalogue;
    r.method = QString::fromLatin1(e.method);
    r.path = QString::fromLatin1(e.path);
    r.keepAlive = keepAlive > 0 ? keepAlive : e.keepAlive;
    r.log = e.logged ? WebRequest::Log::WhileSwitchOn : WebRequest::Log::Never;
    // ReplyOnly needs this second step: the loop above turned logging on for the call, and here
    // the request half is taken out again.
    for (const NkCallPolicy &p : policies)
        if (p.call == call && p.log == NkCallPolicy::Log::ReplyOnly)
            r.logRequest = false;
    r.body = body;
    r.typeWithoutBody = !typeOnlyWithBody;

    // Expects a value that is already encoded. The first member gets "?" and later ones "&",
    // judged by whether the query is still empty.
    const auto add = [&r](const char *name, const QString &encoded) {
        r.query += (r.query.isEmpty() ? QLatin1Char('?') : QLatin1Char('&')) + QLatin1String(name) + QLatin1Char('=')
                   + encoded;
    };
    qsizetype next = 0;
    for (const NkQueryMember &m : e.query) {
        // Fixed members use up no value. For ProductList the values 0, a, b and an empty string
        // give "?limit=1000&offset=0&from_date=a&to_date=b"; the empty optional good_status is
        // left out. A value missing from the end of the list reads as empty, so a member that is
        // not optional is still sent with nothing after "=".
        const QString value = m.fixed ? QString::fromLatin1(m.fixed) : values.value(next++);
        if (m.optional && value.isEmpty())
            continue;
        if (!m.list) {
            add(m.name, PercentEncoded(value));
            continue;
        }
        // Each piece is encoded on its own and the semicolons are put back as they are; encoding
        // the whole value would escape the separators too.
        QStringList pieces = value.split(QLatin1Char(';'));
        for (QString &piece : pieces)
            piece = PercentEncoded(piece);
        add(m.name, pieces.join(QLatin1Char(';')));
    }
    // Bearer calls ignore the key even when the caller passes one.
    const QString key = e.auth == NkAuth::Bearer ? QString() : NkKey(apiKey);
    if (!key.isEmpty()) {
        // Registered before the key becomes part of the query, so the masking knows it by the time
        // the request can be logged.
        RegisterSecret(key);
        add("apikey", PercentEncoded(key));
    }

    // A row's own lines go before the authorisation ("Content-encoding:base64", then the token).
    for (const auto &[name, value] : e.headers)
        r.headers.append({QString::fromLatin1(name), QString::fromLatin1(value)});
    // KeyOrBearer sends the token only when there is no key. Bearer calls always carry it, and
    // BearerPlusKey carries it beside the key in the query.
    if (e.auth != NkAuth::KeyOrBearer || key.isEmpty())
        r.headers.append(BearerAuthorization());
    // An empty body adds no line. The two spellings of the label follow the row unless a policy
    // asks for the colon.
    if (!body.isEmpty())
        r.logLines << (e.documentWithoutColon ? QStringLiteral("Document") : QStringLiteral("Document: "))
                          + QString::fromUtf8(body);
    return r;
}
