/*
 * Sends the catalogue's calls: each function hands its parameters, key and body to
 * CatalogueRequest and passes the request through Send, which fixes what a missing reply looks
 * like. Bodies are built as ordered JSON, so members go out in the order written here. Most
 * functions return the raw reply for the caller to parse; NkGetFeedStatus reads it into a text to
 * show, and GetNkProduct and NkGetProductsByGtins split it into status and text.
 */
#include "catalogue/core/catalogue_calls.h"

#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "services/catalogue_request.h"

namespace {

// The reply of a call; without one, no text or bytes either.
WebReply Send(const WebRequest &r)
{
    // Status 0 means no reply. Text and bytes are cleared then, so callers can parse them without
    // testing the status first; the other fields stay as SendRequest set them.
    WebReply answer = SendRequest(r);
    if (answer.status == 0) {
        answer.text.clear();
        answer.body.clear();
    }
    return answer;
}

QByteArray Body(const nlohmann::ordered_json &value)
{
    // Written without indentation, members in insertion order. The JSON library throws on text
    // that is not valid UTF-8, so strings must be put in as UTF-8, as toStdString does.
    return QByteArray::fromStdString(value.dump());
}

// A moment as the card list takes it: "yyyy-MM-dd hh:mm:ss".
QString ListMoment(const QDateTime &moment)
{
    // The moment is written in its own time zone, without conversion or a zone mark, so the caller
    // chooses the zone.
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

nlohmann::ordered_json DocumentsBody(const QStringList &gtins)
{
    // Declared as an array from the start, so an empty GTIN list is sent as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &gtin : gtins)
        list.push_back(gtin.toStdString());
    return {{"gtins", list}, {"publicationAgreement", true}};
}

} // namespace

WebReply GenerateGtin(int quantity, const QString &apiKey, const NkCallPolicies &policies)
{
    return Send(CatalogueRequest(NkCall::NewGtins, {QString::number(quantity)}, apiKey, {}, 0, policies));
}

WebReply NkGetAvailableGtins(const QString &apiKey, const NkCallPolicies &policies)
{
    return Send(CatalogueRequest(NkCall::AvailableGtins, {}, apiKey, {}, 0, policies));
}

WebReply GetProductList(int offset, const QDateTime &from, const QDateTime &to, const QString &goodStatus,
                        const QString &apiKey, const NkCallPolicies &policies)
{
    // An empty status is still passed, so the call gets four parameters in the same order.
    return Send(CatalogueRequest(NkCall::ProductList,
                                 {QString::number(offset), ListMoment(from), ListMoment(to), goodStatus}, apiKey, {}, 0,
                                 policies));
}

WebReply NkSendFeed(const nlohmann::ordered_json &feed, const NkCallPolicies &policies)
{
    // Takes no key and passes an empty one, unlike NkSendCardFeed.
    return Send(CatalogueRequest(NkCall::SendFeed, {}, QString(), Body(feed), 0, policies));
}

WebReply NkSendCardFeed(const nlohmann::ordered_json &feed, const QString &apiKey, const NkCallPolicies &policies)
{
    // Goes through the text version, so a feed built as JSON and one written by the form are sent
    // by the same call.
    return NkSendCardFeedText(Body(feed), apiKey, policies);
}

WebReply NkSendCardFeedText(const QByteArray &text, const QString &apiKey, const NkCallPolicies &policies)
{
    return Send(CatalogueRequest(NkCall::SendCardFeed, {}, apiKey, text, 0, policies));
}

WebReply NkModerateDraft(const QString &goodId, const NkCallPolicies &policies, bool listed)
{
    // `listed` changes only which call is used; the parameter is the good id in both cases.
    return Send(CatalogueRequest(listed ? NkCall::ModerateDrafts : NkCall::ModerateDraft, {goodId}, QString(), {}, 0,
                                 policies));
}

NkFeedStatusAnswer NkGetFeedStatus(const QString &feedId)
{
    // Sent with neither key nor policies; NkGetFeedStatusWithKey is the variant that takes them.
    const WebReply answer = Send(CatalogueRequest(NkCall::FeedStatus, {feedId}));
    NkFeedStatusAnswer status{QString(), answer.status};
    if (answer.status == 0) {
        status.text = QStringLiteral("Не удалось получить статус фида. Национальный каталог не доступен");
    } else if (answer.status == 200) {
        // A 200 has three outcomes: no readable state, the state "Rejected" in exactly this
        // spelling, which shows the reasons, or another state, shown after the prefix. For a
        // status such as 404 the text stays empty, and the caller has to go by `status`.
        const NkFeedState state = NkReadFeedState(answer.text);
        if (!state.read)
            status.text = nk::NkUnreadableReplyText(answer.status, NkCall::FeedStatus);
        else
            status.text = state.status == QLatin1String("Rejected")
                              ? nk::FeedRejectionText(state)
                              : QStringLiteral("Статус фида: ") + nk::NkFeedStatusText(state.status);
    }
    return status;
}

WebReply NkGetFeedStatusWithKey(const QString &feedId, const QString &apiKey, const NkCallPolicies &policies)
{
    return Send(CatalogueRequest(NkCall::FeedStatusKeyed, {feedId}, apiKey, {}, 0, policies));
}

WebReply NkGetOwnCard(const QString &gtin, int keepAlive, const NkCallPolicies &policies, const QString &apiKey)
{
    return Send(CatalogueRequest(NkCall::OwnCard, {gtin}, apiKey, QByteArray(), keepAlive, policies));
}

WebReply NkGetPublicCard(const QString &gtin, int keepAlive, const NkCallPolicies &policies, const QString &apiKey)
{
    return Send(CatalogueRequest(NkCall::PublicCard, {gtin}, apiKey, QByteArray(), keepAlive, policies));
}

void GetNkProduct(const QString &gtin, int &status, QString &reply)
{
    const WebReply answer = NkGetPublicCard(gtin, 300);
    reply.clear();
    // `status` is not written on this path, so a caller that reuses one variable must reset it
    // before the call or it will see the previous call's value.
    if (answer.status == 0)
        return;
    status = answer.status;
    reply = answer.text;
}

WebReply NkGetCards(const QStringList &gtins, bool publicCards, const NkCallPolicies &policies)
{
    // All GTINs travel as one parameter: "A" and "B" become "A;B".
    return Send(CatalogueRequest(publicCards ? NkCall::PublicCards : NkCall::OwnCards, {gtins.join(QLatin1Char(';'))},
                                 QString(), {}, 0, policies));
}

void NkGetProductsByGtins(const QStringList &gtins, bool publicCards, QString &reply, int &status)
{
    const WebReply answer = NkGetCards(gtins, publicCards);
    // Unlike GetNkProduct, this overwrites the status even without a reply, with 0.
    status = answer.status;
    reply = answer.text;
}

WebReply GetProductDocuments(const QStringList &gtins, const QString &apiKey, const NkCallPolicies &policies)
{
    return Send(CatalogueRequest(NkCall::ProductDocuments, {}, apiKey, Body(DocumentsBody(gtins)), 0, policies));
}

WebReply NkGetCardDocuments(const QString &gtin, const NkCallPolicies &policies)
{
    // The single GTIN is wrapped in a list, so the body has the same shape as for several cards.
    return Send(CatalogueRequest(NkCall::CardDocuments, {}, QString(), Body(DocumentsBody({gtin})), 0, policies));
}

WebReply SendSignedProducts(const QList<NkSignedDocument> &documents, const NkCallPolicies &policies)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Three name and value pairs make one JSON object for each document, in the order of
    // `documents`; with no documents the body is [].
    for (const NkSignedDocument &d : documents)
        list.push_back({{"goodId", d.goodId.toStdString()},
                        {"base64Xml", d.base64Xml.toStdString()},
                        {"signature", d.signature.toStdString()}});
    return Send(CatalogueRequest(NkCall::PublishSigned, {}, QString(), Body(list), 0, policies));
}
