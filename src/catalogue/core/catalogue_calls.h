#pragma once
#include "services/catalogue_request.h"
#include "services/web_request.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// The National Catalogue's calls, one function each (services/catalogue_request.h
// holds their rows). Each returns the reply as it came: status (0: none, then the
// text and bytes are empty and `failure` says why), text (the body read as UTF-8),
// bytes, header lines. apiKey: the producer's key in use, or empty for the token.
// policies: the card form's own authorisation, keep-alive and log of some calls.

// New GTINs: POST /v3/generate-gtins?quantity=.
WebReply GenerateGtin(int quantity, const QString &apiKey, const NkCallPolicies &policies = {});
// The participant's available GTINs: POST /v3/generate-gtins?exist=1.
WebReply NkGetAvailableGtins(const QString &apiKey, const NkCallPolicies &policies = {});

// One page (1000 cards from `offset`) of the participant's own cards changed between
// the two moments; goodStatus "published", "draft", "archived" or empty for every one.
WebReply GetProductList(int offset, const QDateTime &from, const QDateTime &to, const QString &goodStatus,
                        const QString &apiKey, const NkCallPolicies &policies = {});

// A feed of cards (text and member order are the caller's): with the token only and
// keep-alive 120 ...
WebReply NkSendFeed(const nlohmann::ordered_json &feed, const NkCallPolicies &policies = {});
// ... and the card table's and the sets' feed, with the key when there is one.
WebReply NkSendCardFeed(const nlohmann::ordered_json &feed, const QString &apiKey, const NkCallPolicies &policies = {});
// The same with the feed's text as the form writes it (UTF-8).
WebReply NkSendCardFeedText(const QByteArray &text, const QString &apiKey, const NkCallPolicies &policies = {});

// A draft to moderation: GET /v3/feed-moderation?good_id= (never logged); `listed`: one of
// the listed drafts sent in turn.
WebReply NkModerateDraft(const QString &goodId, const NkCallPolicies &policies = {}, bool listed = false);

// The feed's state as the card forms and the package dialog show it: the text
// "Не удалось получить статус фида. Национальный каталог не доступен" without a
// reply, "Статус фида: " and the state on 200, the rejection text when the feed was
// rejected, the unreadable-reply text when a 200 tells no state; empty for any other
// status.
struct NkFeedStatusAnswer {
    QString text;
    int status = 0;
};
NkFeedStatusAnswer NkGetFeedStatus(const QString &feedId);
// The card form's feed status: the token and, when there is one, the key.
WebReply NkGetFeedStatusWithKey(const QString &feedId, const QString &apiKey, const NkCallPolicies &policies = {});

// One card: the participant's own (feed-product) or the public one (product).
// keepAlive 120 from the card form, 300 elsewhere. apiKey: the producer's key in use, sent
// only where the form's policy for the call takes a key (the row itself sends the token).
WebReply NkGetOwnCard(const QString &gtin, int keepAlive, const NkCallPolicies &policies = {},
                      const QString &apiKey = QString());
WebReply NkGetPublicCard(const QString &gtin, int keepAlive, const NkCallPolicies &policies = {},
                         const QString &apiKey = QString());
// The public card of one GTIN (keep-alive 300). Without a reply the status is left as
// the caller set it and the reply is empty.
void GetNkProduct(const QString &gtin, int &status, QString &reply);

// Several own (feed-product?gtins=) or public (product?gtins=) cards, the GTINs
// joined by ";". Status 0 and an empty reply when no reply came.
WebReply NkGetCards(const QStringList &gtins, bool publicCards, const NkCallPolicies &policies = {});
void NkGetProductsByGtins(const QStringList &gtins, bool publicCards, QString &reply, int &status);

// The documents to sign for publishing the cards: {"gtins": [...],
// "publicationAgreement": true}. The reply's bytes are what is signed.
WebReply GetProductDocuments(const QStringList &gtins, const QString &apiKey, const NkCallPolicies &policies = {});
// The same for the one card being published, with the token, not logged.
WebReply NkGetCardDocuments(const QString &gtin, const NkCallPolicies &policies = {});

// Signed documents to publish: [{"goodId", "base64Xml", "signature"}, ...].
struct NkSignedDocument {
    QString goodId;
    QString base64Xml;
    QString signature;
};
WebReply SendSignedProducts(const QList<NkSignedDocument> &documents, const NkCallPolicies &policies = {});
