#pragma once
#include <QString>
#include <QStringList>

// The National Catalogue's card lists: the request of several cards by GTIN and the
// readers of its replies.

// GET /v3/feed-product?gtins= (own cards) or /v3/product?gtins= (public cards) with the
// GTINs joined by ";", the national system's bearer token, keep-alive 120, logged while
// the exchange-log switch is on (the token masked there like every bearer). Status 0 and
// an empty reply when no reply came.
void NkGetProductsByGtins(const QStringList &gtins, bool publicCards, QString &reply, int &status);

// Every `result`.`errors`[].`message` of a refusal, each followed by CR LF; empty when
// there is none or the reply can't be read.
QString NkErrorsText(const QString &reply);

// A permit document's card value: number + ":::" + date "yyyy-mm-dd".
struct PermitValue {
    QString number;
    QString date; // "dd.mm.yyyy"; empty without ":::"
};
// The date is rewritten as "dd.mm.yyyy" when it has the ten characters of "yyyy-mm-dd",
// else kept as it stands.
PermitValue SplitPermitValue(const QString &value);
