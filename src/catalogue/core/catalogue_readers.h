#pragma once
#include "catalogue/core/card_gtin_rules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Readers of the National Catalogue's replies. A reply of another shape (not JSON, no
// `result`, cut off, "{}") reads as empty: no member, no element.

// result.feed_id of an accepted feed.
QString NkFeedId(const QString &reply);

// New or available GTINs: result.drafts[].gtin, those that are GTINs (13 digits, or a 0
// and 13, the last the check digit) as the catalogue wrote them; the others, by their place
// in drafts (from 1), in `wrong`; result.error, the refusal text, when no draft is given.
struct NkDrafts {
    QStringList gtins;
    QString error;
    QList<nk::BadGtin> wrong;
    // The reply held a `result` object. Any other (a page of the server's, a cut-off or
    // empty body, "{}") is no answer at all, least of all a refusal.
    bool read = false;
};
NkDrafts NkReadDrafts(const QString &reply);

// A body that holds something but no JSON: a page of the server's, a cut-off body. (An
// empty one is only empty.)
bool NkReplyUnreadable(const QString &reply);

// Every result.errors[].message of a refusal, each followed by CR LF; empty when there
// is none or the reply can't be read.
QString NkErrorsText(const QString &reply);

// A draft sent to moderation: result.good_id and result.error.
struct NkModeration {
    QString goodId;
    QString error;
    QString feedId;
};
NkModeration NkReadModeration(const QString &reply);

// One card object of a card reply's result.
struct NkIdentifier {
    QString type;
    QString value;
    QString level;
    QString multiplier;
};
struct NkAttr {
    QString id{};
    QString name{};
    QString value{};
    QString valueType{};
    QString gtin{}; // the package level the attribute describes; empty: the card's own
};
struct NkSetGtin {
    QString gtin;
    QString quantity;
};
struct NkCardObject {
    QString goodId;
    QString goodName;
    QString brandName;
    QString goodStatus;
    QStringList goodDetailedStatus; // one code, or the codes of the list
    bool isKit = false;
    bool isSet = false;
    bool isTechGtin = false;
    bool isSim = false; // a card of industrial marking
    QString createDate;
    QString firstSignDate;
    QString updateDate;
    QString goodUrl;
    QString goodImg;
    QList<NkIdentifier> identifiedBy;
    QStringList categories; // cat_name of each
    QList<NkAttr> goodAttrs;
    QList<NkSetGtin> setGtins;
    // The first identifier's value.
    QString Gtin() const { return identifiedBy.isEmpty() ? QString() : identifiedBy.first().value; }
};
struct NkCards {
    bool noCard = false; // the reply was "{}": the catalogue has no such card
    bool read = false;   // the reply was JSON with a `result` list
    QList<NkCardObject> cards;
};
NkCards NkReadCards(const QString &reply);

// A page of the participant's own card list: result.total and result.goods[]; a
// refusal of a too large page (413) carries result.total and result.errors[].message.
struct NkListedCard {
    QString tnved;
    QString gtin;
    QString goodName;
    QString brandName;
    QString goodStatus;
    QString goodDetailedStatus; // as its JSON text when it is a list
    QString goodId;
    QString updatedDate;
};
struct NkProductListPage {
    bool read = false; // the reply was JSON with a `result.goods` list
    int total = 0;
    QList<NkListedCard> goods;
    QStringList errors;
};
NkProductListPage NkReadProductList(const QString &reply);

// The feed-status reply: result.status and result.error_details (commonError, and
// items[] of {gtin, errors[].text}).
struct NkFeedItemErrors {
    QString gtin;
    QStringList errors;
};
struct NkFeedState {
    QString status;
    QString commonError;
    QList<NkFeedItemErrors> items;
    // The reply was what the catalogue sends: JSON whose result.status is a text. Any
    // other reply (a page of the server's, a cut-off body, a number) tells no state.
    bool read = false;
};
NkFeedState NkReadFeedState(const QString &reply);

// The documents to sign, read from the reply's bytes so that each xml is the
// catalogue's own text: result.xmls[] {goodId, xml (UTF-8)} and result.errors[].message.
struct NkDocumentXml {
    QString goodId;
    QByteArray xml;
};
struct NkDocuments {
    QList<NkDocumentXml> xmls;
    QStringList errors;
    bool read = false; // the reply held a `result` object: not a page, a cut-off body or "{}"
};
NkDocuments NkReadDocuments(const QByteArray &reply);

// The publication's answer: result.signed (its JSON text when not a text) and
// result.errors (each message, or each element's text).
struct NkPublication {
    QString signedText;
    QStringList errors;
    // The cards signed: the elements of a list, a number, or a text that reads as one.
    int signedCount = 0;
    bool read = false; // the reply held a `result` object
};
NkPublication NkReadPublication(const QString &reply);

// The wait of a catalogue's rate-limit reply (429), from its header lines (status line
// and header lines, each ended by CR LF): the value of the Retry-After line as a whole
// number of seconds, 0 when it doesn't read as one; nullopt without such a line.
std::optional<int> RetryAfterSeconds(const QString &headerText);
