#pragma once
#include "services/web_request.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The National Catalogue's calls. Each is one row of a table: method, path, query
// members, authorisation, keep-alive and whether the exchange log sees it; every
// catalogue request is built here.
enum class NkCall {
    NewGtins,         // POST /v3/generate-gtins?quantity=
    AvailableGtins,   // POST /v3/generate-gtins?exist=1
    ProductList,      // GET /v4/product-list (one page of own cards)
    SendCardFeed,     // POST /v3/feed: the card table's and the sets' feed
    SendFeed,         // POST /v3/feed: one card's feed, the token only
    ModerateDraft,    // GET /v3/feed-moderation?good_id=
    ModerateDrafts,   // the same for each listed draft in turn
    FeedStatus,       // GET /v3/feed-status, the token only
    FeedStatusKeyed,  // the same with the producer's key besides the token
    OwnCard,          // GET /v3/feed-product?gtin=
    PublicCard,       // GET /v3/product?gtin=
    OwnCards,         // GET /v3/feed-product?gtins=
    PublicCards,      // GET /v3/product?gtins=
    ProductDocuments, // POST /v3/feed-product-document for the cards of a list
    CardDocuments,    // POST /v3/feed-product-document for the one card being published
    PublishSigned,    // POST /v3/feed-product-sign-pkcs
};

enum class NkAuth {
    KeyOrBearer,   // the producer's key as `apikey` when there is one, else the token
    Bearer,        // the token; a key is never sent
    BearerPlusKey, // the token, and the key as `apikey` when there is one
};

// A query member: its name and, when fixed, its value; null: the caller's value, in
// the order the members stand. An optional member is left out when its value is empty.
struct NkQueryMember {
    const char *name = "";
    const char *fixed = nullptr;
    bool optional = false;
    bool list = false; // pieces joined by ";": each piece encoded, the ";" kept
};

struct NkEndpoint {
    NkCall call;
    const char *method;
    const char *path;
    QList<NkQueryMember> query = {};
    NkAuth auth = NkAuth::Bearer;
    int keepAlive = 300; // seconds
    bool logged = true;  // written to the exchange log while its switch is on
    // The body is logged as "Document" and the body, without a colon.
    bool documentWithoutColon = false;
    QList<QPair<const char *, const char *>> headers = {}; // extra header lines
};

const NkEndpoint &Endpoint(NkCall call);

// What a card form sends otherwise than a call's row: its authorisation, keep-alive and
// exchange log. Unset members keep the row's.
struct NkCallPolicy {
    NkCall call = NkCall::SendFeed;
    std::optional<NkAuth> auth{};
    int keepAlive = 0; // 0: the row's (or the caller's)
    enum class Log { Row, Both, ReplyOnly, None } log = Log::Row;
    // The logged body after "Document: " where the row writes "Document".
    bool documentColon = false;
    // Without a body the request sends no body type.
    bool typeOnlyWithBody = false;
};
using NkCallPolicies = QList<NkCallPolicy>;

// Every call sends its body type only with a body (the frame of the forms that send none on a
// request without one).
NkCallPolicies TypeOnlyWithBody();

// A producer key as it is kept and sent: without blanks around it; a key of blanks
// is none.
QString NkKey(const QString &apiKey);

// The request of a call. values: the caller's query values in the order of the
// row's members; apiKey: the producer's key or empty (trimmed here, registered as a
// secret so the exchange log masks it); keepAlive 0: the row's. Every query value is
// percent-encoded; body: UTF-8 bytes as sent.
// policies: the form's own for some calls, over the row and keepAlive.
WebRequest CatalogueRequest(NkCall call, const QStringList &values = {}, const QString &apiKey = QString(),
                            const QByteArray &body = QByteArray(), int keepAlive = 0,
                            const NkCallPolicies &policies = {});
