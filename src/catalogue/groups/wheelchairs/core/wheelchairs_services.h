#pragma once
#include <QString>
#include <QStringList>

// The rows of the order-station window's GTIN list for the cards of a product-info reply: eighteen
// values, the sequence number (cards left out keep theirs) and the GTIN bare, the rest in double
// quotes, a double quote of the card's own words as "”". False with nothing added when the reply
// has no readable, non-empty `results`.
bool WheelchairsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
